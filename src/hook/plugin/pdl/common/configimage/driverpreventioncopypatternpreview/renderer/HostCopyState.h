// The state of the host's device context that would move, scale, turn or
// mirror the copy of the finished picture, or colour a monochrome one:
// mapping mode, window and viewport, world transform, layout, and text and
// background colours. Set to GDI's defaults for the copy, so that the picture
// lands at the bitmap's pixels (0, 0) to (width, height) reading left to
// right, and given back exactly as the host had it.
#pragma once

#include <windows.h>

class DefaultCopyState {
public:
  explicit DefaultCopyState(HDC dc);
  ~DefaultCopyState();
  DefaultCopyState(const DefaultCopyState &) = delete;
  DefaultCopyState &operator=(const DefaultCopyState &) = delete;

private:
  HDC dc_;
  DWORD layout_;
  int mapMode_;
  SIZE windowExtent_{1, 1}, viewportExtent_{1, 1};
  POINT windowOrigin_{0, 0}, viewportOrigin_{0, 0};
  int graphicsMode_;
  bool transformed_ = false;  // the world transform below was reset
  XFORM transform_{1, 0, 0, 1, 0, 0};
  COLORREF textColor_, backgroundColor_;
};
