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

// A host's own mapping, layout and colours: none of them GDI's default.
inline void SetHostMappingAndColours(HDC dc) {
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowOrgEx(dc, 5, 7, nullptr);
  SetWindowExtEx(dc, 400, 520, nullptr);
  SetViewportOrgEx(dc, 3, 4, nullptr);
  SetViewportExtEx(dc, 200, 260, nullptr);
  SetLayout(dc, LAYOUT_RTL);
  SetTextColor(dc, RGB(12, 200, 40));
  SetBkColor(dc, RGB(90, 10, 160));
}

// The same under a world transform of its own, set first.
inline void SetHostDcState(HDC dc) {
  World(dc, XFORM{1, 0, 0, 1, 0.5f, 0});
  SetHostMappingAndColours(dc);
}
