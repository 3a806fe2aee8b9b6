// Where a DC's logical coordinates land in its bitmap: the world transform
// (set in GM_ADVANCED, and still applied, as Wine does, after a return to
// GM_COMPATIBLE), the mapping mode's window-to-viewport scaling and the
// right-to-left layout. The answers of the Set/Get calls, the extents of the
// metric modes and the isotropic adjustment are those measured under Wine.
// Block transfers (BitBlt, PatBlt) are placed by it; a known divergence: the
// stand-in's other drawing calls, and a transfer's source, stay in device
// pixels (the plug-in draws only into DCs of its own, in the default state).
#include "gdi/gdi_object.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace standin {

namespace {

// Wine's metric extents for the headless 1024 x 768 screen of 271 x 203 mm.
struct MetricExtent {
  int mode;
  SIZE window;
};
constexpr MetricExtent kMetricExtents[] = {
    {MM_LOMETRIC, {2710, 2030}}, {MM_HIMETRIC, {27100, 20300}}, {MM_LOENGLISH, {1067, 799}},
    {MM_HIENGLISH, {10669, 7992}}, {MM_TWIPS, {15364, 11509}},
};
constexpr SIZE kMetricViewport{kScreenWidth, -kScreenHeight};

bool Scalable(int mode) { return mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC; }

const SIZE *MetricWindow(int mode) {
  for (const MetricExtent &extent : kMetricExtents)
    if (extent.mode == mode) return &extent.window;
  return nullptr;
}

int64_t Round(double value) { return int64_t(std::floor(value + 0.5)); }

// A mapped edge is held where no bitmap reaches (2^29, past the largest
// bitmap's side), so that a host's scale past any coordinate cannot overflow
// the placing of a transfer's pixels; a transform of no number places
// nothing.
int64_t Edge(double value) {
  constexpr double kFarthest = double(int64_t(1) << 29);
  return std::isnan(value) ? 0 : Round(std::clamp(value, -kFarthest, kFarthest));
}

// An isotropic mode keeps logical units square by shrinking the viewport's
// larger scale to the smaller one.
void KeepSquare(DeviceContext &dc) {
  if (dc.mapMode != MM_ISOTROPIC) return;
  const double wx = std::abs(dc.windowExt.cx), wy = std::abs(dc.windowExt.cy);
  const double vx = std::abs(dc.viewportExt.cx), vy = std::abs(dc.viewportExt.cy);
  if (vx / wx < vy / wy) {
    const int64_t y = Round(vx * wy / wx);
    dc.viewportExt.cy = LONG(dc.viewportExt.cy < 0 ? -y : y);
  } else {
    const int64_t x = Round(vy * wx / wy);
    dc.viewportExt.cx = LONG(dc.viewportExt.cx < 0 ? -x : x);
  }
}

template <class T>
BOOL Exchange(HDC hdc, T DeviceContext::*field, T value, T *old) {
  DeviceContext *dc = LookupDc(hdc);
  if (!dc) return FALSE;
  if (old) *old = dc->*field;
  dc->*field = value;
  return TRUE;
}

template <class T>
BOOL Read(HDC hdc, T DeviceContext::*field, T *out) {
  DeviceContext *dc = LookupDc(hdc);
  if (!dc || !out) return FALSE;
  *out = dc->*field;
  return TRUE;
}

// Outside the scalable modes the extents are fixed: GDI accepts the call and
// changes nothing.
BOOL SetExtent(HDC hdc, SIZE DeviceContext::*field, int x, int y, LPSIZE old) {
  DeviceContext *dc = LookupDc(hdc);
  if (!dc || x == 0 || y == 0) return FALSE;
  if (old) *old = dc->*field;
  if (!Scalable(dc->mapMode)) return TRUE;
  dc->*field = SIZE{x, y};
  KeepSquare(*dc);
  return TRUE;
}

bool Turns(const XFORM &t) { return t.eM12 != 0 || t.eM21 != 0; }

XFORM Multiply(const XFORM &a, const XFORM &b) {  // a then b
  return XFORM{a.eM11 * b.eM11 + a.eM12 * b.eM21, a.eM11 * b.eM12 + a.eM12 * b.eM22,
               a.eM21 * b.eM11 + a.eM22 * b.eM21, a.eM21 * b.eM12 + a.eM22 * b.eM22,
               a.eDx * b.eM11 + a.eDy * b.eM21 + b.eDx, a.eDx * b.eM12 + a.eDy * b.eM22 + b.eDy};
}

// One axis from logical to device, before the layout mirrors it.
double PageX(const DeviceContext &dc, double x) {
  return (x - dc.windowOrg.x) * dc.viewportExt.cx / dc.windowExt.cx + dc.viewportOrg.x;
}
double PageY(const DeviceContext &dc, double y) {
  return (y - dc.windowOrg.y) * dc.viewportExt.cy / dc.windowExt.cy + dc.viewportOrg.y;
}

// From two mapped edges: a mirrored span covers the pixels one to the right
// of its mapped edges, as GDI draws a mirrored transfer.
void Span(int64_t from, int64_t to, bool mirrorsContent, int64_t &low, int64_t &high, bool &flip) {
  flip = to < from;
  if (!flip) {
    low = from;
    high = to;
  } else if (mirrorsContent) {
    low = to + 1;
    high = from + 1;
  } else {
    flip = false;
    low = to;
    high = from;
  }
}

}  // namespace

bool MapToDevice(DeviceContext &dc, int64_t x, int64_t y, int64_t width, int64_t height, DeviceRect &out) {
  double x0 = double(x), y0 = double(y), x1 = double(x + width), y1 = double(y + height);
  {
    const XFORM &t = dc.transform;
    if (Turns(t)) return false;
    x0 = x0 * t.eM11 + t.eDx;
    x1 = x1 * t.eM11 + t.eDx;
    y0 = y0 * t.eM22 + t.eDy;
    y1 = y1 * t.eM22 + t.eDy;
  }
  int64_t left = Edge(PageX(dc, x0)), right = Edge(PageX(dc, x1));
  const int64_t top = Edge(PageY(dc, y0)), bottom = Edge(PageY(dc, y1));
  bool layoutMirrorsContent = true;
  if (dc.layout & LAYOUT_RTL) {
    // GDI mirrors about the last column of the bitmap.
    const int64_t last = DeviceBounds(dc).right - 1;
    left = last - left;
    right = last - right;
    layoutMirrorsContent = !(dc.layout & LAYOUT_BITMAPORIENTATIONPRESERVED);
  }
  const bool viewMirrors = (dc.viewportExt.cx < 0) != (dc.windowExt.cx < 0) ||
                           dc.transform.eM11 < 0;
  Span(left, right, viewMirrors || layoutMirrorsContent, out.left, out.right, out.flipX);
  Span(top, bottom, true, out.top, out.bottom, out.flipY);
  return true;
}

}  // namespace standin

using namespace standin;

int WINAPI SetMapMode(HDC hdc, int mode) {
  DeviceContext *dc = LookupDc(hdc);
  if (!dc || mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
  const int previous = dc->mapMode;
  if (mode == previous) return previous;
  dc->mapMode = mode;
  if (mode == MM_TEXT) {
    dc->windowExt = dc->viewportExt = SIZE{1, 1};
  } else if (const SIZE *window = MetricWindow(mode == MM_ISOTROPIC ? MM_LOMETRIC : mode)) {
    // An anisotropic DC keeps the extents it had; an isotropic one starts metric.
    dc->windowExt = *window;
    dc->viewportExt = kMetricViewport;
  }
  return previous;
}

int WINAPI GetMapMode(HDC hdc) { return ReadAttribute(hdc, &DeviceContext::mapMode, 0); }

BOOL WINAPI SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT old) {
  return Exchange(hdc, &DeviceContext::windowOrg, POINT{x, y}, old);
}
BOOL WINAPI GetWindowOrgEx(HDC hdc, LPPOINT point) { return Read(hdc, &DeviceContext::windowOrg, point); }
BOOL WINAPI SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old) {
  return Exchange(hdc, &DeviceContext::viewportOrg, POINT{x, y}, old);
}
BOOL WINAPI GetViewportOrgEx(HDC hdc, LPPOINT point) { return Read(hdc, &DeviceContext::viewportOrg, point); }

BOOL WINAPI SetWindowExtEx(HDC hdc, int x, int y, LPSIZE old) {
  return SetExtent(hdc, &DeviceContext::windowExt, x, y, old);
}
BOOL WINAPI GetWindowExtEx(HDC hdc, LPSIZE size) { return Read(hdc, &DeviceContext::windowExt, size); }
BOOL WINAPI SetViewportExtEx(HDC hdc, int x, int y, LPSIZE old) {
  return SetExtent(hdc, &DeviceContext::viewportExt, x, y, old);
}
BOOL WINAPI GetViewportExtEx(HDC hdc, LPSIZE size) { return Read(hdc, &DeviceContext::viewportExt, size); }

// Wine keeps the world transform, and applies it, when the mode goes back to
// GM_COMPATIBLE.
int WINAPI SetGraphicsMode(HDC hdc, int mode) {
  if (mode != GM_COMPATIBLE && mode != GM_ADVANCED) return 0;
  return ExchangeAttribute(hdc, &DeviceContext::graphicsMode, mode, 0);
}

int WINAPI GetGraphicsMode(HDC hdc) { return ReadAttribute(hdc, &DeviceContext::graphicsMode, 0); }

BOOL WINAPI SetWorldTransform(HDC hdc, const XFORM *xform) {
  DeviceContext *dc = LookupDc(hdc);
  if (!dc || !xform || dc->graphicsMode != GM_ADVANCED) return FALSE;
  dc->transform = *xform;
  return TRUE;
}

BOOL WINAPI GetWorldTransform(HDC hdc, LPXFORM xform) { return Read(hdc, &DeviceContext::transform, xform); }

BOOL WINAPI ModifyWorldTransform(HDC hdc, const XFORM *xform, DWORD mode) {
  DeviceContext *dc = LookupDc(hdc);
  if (!dc || dc->graphicsMode != GM_ADVANCED) return FALSE;
  if (mode == MWT_IDENTITY) {
    dc->transform = XFORM{1, 0, 0, 1, 0, 0};
    return TRUE;
  }
  if (!xform || (mode != MWT_LEFTMULTIPLY && mode != MWT_RIGHTMULTIPLY)) return FALSE;
  dc->transform = mode == MWT_LEFTMULTIPLY ? Multiply(*xform, dc->transform) : Multiply(dc->transform, *xform);
  return TRUE;
}

DWORD WINAPI SetLayout(HDC hdc, DWORD layout) {
  return ExchangeAttribute(hdc, &DeviceContext::layout, layout, DWORD(GDI_ERROR));
}

DWORD WINAPI GetLayout(HDC hdc) { return ReadAttribute(hdc, &DeviceContext::layout, DWORD(GDI_ERROR)); }
