// The state of the host's device context that would move, scale, turn or
// mirror the copy of the finished picture, or colour a monochrome one:
// mapping mode, window and viewport, world transform, layout, and text and
// background colours. Set to GDI's defaults for the copy, so that the picture
// lands at the bitmap's pixels (0, 0) to (width, height) reading left to
// right, and given back exactly as the host had it. The giving back is owed
// to the call's ledger before the first change, so a fault in the copy, or
// in the giving back, still leaves the host's DC as it was.
#pragma once

#include <windows.h>

class DefaultCopyState {
public:
  explicit DefaultCopyState(HDC dc);
  ~DefaultCopyState();
  DefaultCopyState(const DefaultCopyState &) = delete;
  DefaultCopyState &operator=(const DefaultCopyState &) = delete;

  // What the host had, and what the giving back runs on (a copy of it
  // lives in the ledger).
  struct Saved {
    HDC dc;
    DWORD layout;
    int mapMode;
    SIZE windowExtent, viewportExtent;
    POINT windowOrigin, viewportOrigin;
    int graphicsMode;
    bool transformed;  // the world transform below is not the identity
    XFORM transform;
    COLORREF textColor, backgroundColor;
  };

private:
  Saved saved_;
  size_t owed_;
};
