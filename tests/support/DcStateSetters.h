// Ways a host leaves its device context, for the tests that check where
// drawing lands and what a copy into such a DC does.
#pragma once

#include <windows.h>

inline void Anisotropic(HDC dc, int windowX, int windowY, int viewportX, int viewportY) {
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, windowX, windowY, nullptr);
  SetViewportExtEx(dc, viewportX, viewportY, nullptr);
}

inline void World(HDC dc, XFORM transform) {
  SetGraphicsMode(dc, GM_ADVANCED);
  SetWorldTransform(dc, &transform);
}
