// The host DC's state that a paint must give back as the host left it,
// read whole, for the tests that compare it before and after.
#pragma once

#include <windows.h>

#include <cstring>
#include <ostream>

struct DcState {
  DWORD layout;
  int mapMode, graphicsMode;
  SIZE windowExtent, viewportExtent;
  POINT windowOrigin, viewportOrigin;
  XFORM transform;
  COLORREF text, background;
};

inline DcState DcStateOf(HDC dc) {
  DcState s{};
  s.layout = GetLayout(dc);
  s.mapMode = GetMapMode(dc);
  s.graphicsMode = GetGraphicsMode(dc);
  GetWindowExtEx(dc, &s.windowExtent);
  GetViewportExtEx(dc, &s.viewportExtent);
  GetWindowOrgEx(dc, &s.windowOrigin);
  GetViewportOrgEx(dc, &s.viewportOrigin);
  GetWorldTransform(dc, &s.transform);
  s.text = GetTextColor(dc);
  s.background = GetBkColor(dc);
  return s;
}

// Bit for bit, as the giving back sets each part from what it read.
static_assert(sizeof(DcState) == 19 * 4, "no padding for the comparison to read");
inline bool operator==(const DcState &a, const DcState &b) { return std::memcmp(&a, &b, sizeof a) == 0; }
inline bool operator!=(const DcState &a, const DcState &b) { return !(a == b); }

inline std::ostream &operator<<(std::ostream &out, const DcState &s) {
  const XFORM &t = s.transform;
  return out << "layout " << s.layout << ", map mode " << s.mapMode << ", graphics mode " << s.graphicsMode
             << ", window " << s.windowOrigin.x << "," << s.windowOrigin.y << " " << s.windowExtent.cx << "x"
             << s.windowExtent.cy << ", viewport " << s.viewportOrigin.x << "," << s.viewportOrigin.y << " "
             << s.viewportExtent.cx << "x" << s.viewportExtent.cy << ", world " << t.eM11 << " " << t.eM12 << " "
             << t.eM21 << " " << t.eM22 << " " << t.eDx << " " << t.eDy << ", text " << std::hex << s.text
             << ", background " << s.background << std::dec;
}
