// Saving, resetting and giving back the host DC's state around the copy.
#include "renderer/HostCopyState.h"

namespace {

bool IsIdentity(const XFORM &t) {
  return t.eM11 == 1 && t.eM12 == 0 && t.eM21 == 0 && t.eM22 == 1 && t.eDx == 0 && t.eDy == 0;
}

}  // namespace

DefaultCopyState::DefaultCopyState(HDC dc) : dc_(dc) {
  layout_ = GetLayout(dc);
  if (layout_ != GDI_ERROR && layout_ != 0) SetLayout(dc, 0);
  mapMode_ = GetMapMode(dc);
  GetWindowExtEx(dc, &windowExtent_);
  GetViewportExtEx(dc, &viewportExtent_);
  GetWindowOrgEx(dc, &windowOrigin_);
  GetViewportOrgEx(dc, &viewportOrigin_);
  // A world transform set in GM_ADVANCED may outlive a return to
  // GM_COMPATIBLE and still apply; it can only be reset in GM_ADVANCED.
  graphicsMode_ = GetGraphicsMode(dc);
  if (GetWorldTransform(dc, &transform_) && !IsIdentity(transform_)) {
    if (graphicsMode_ != GM_ADVANCED) SetGraphicsMode(dc, GM_ADVANCED);
    transformed_ = ModifyWorldTransform(dc, nullptr, MWT_IDENTITY) != 0;
    if (graphicsMode_ != GM_ADVANCED) SetGraphicsMode(dc, graphicsMode_);
  }
  // MM_TEXT also sets both extents to 1.
  if (mapMode_ != 0 && mapMode_ != MM_TEXT) SetMapMode(dc, MM_TEXT);
  SetWindowOrgEx(dc, 0, 0, nullptr);
  SetViewportOrgEx(dc, 0, 0, nullptr);
  // A monochrome picture copied into a bitmap of colours takes these two.
  textColor_ = SetTextColor(dc, RGB(0, 0, 0));
  backgroundColor_ = SetBkColor(dc, RGB(255, 255, 255));
}

DefaultCopyState::~DefaultCopyState() {
  if (backgroundColor_ != CLR_INVALID) SetBkColor(dc_, backgroundColor_);
  if (textColor_ != CLR_INVALID) SetTextColor(dc_, textColor_);
  if (mapMode_ != 0 && mapMode_ != MM_TEXT) {
    SetMapMode(dc_, mapMode_);
    // The window first: an isotropic DC fits the viewport to it.
    if (mapMode_ == MM_ISOTROPIC || mapMode_ == MM_ANISOTROPIC) {
      SetWindowExtEx(dc_, windowExtent_.cx, windowExtent_.cy, nullptr);
      SetViewportExtEx(dc_, viewportExtent_.cx, viewportExtent_.cy, nullptr);
    }
  }
  SetWindowOrgEx(dc_, windowOrigin_.x, windowOrigin_.y, nullptr);
  SetViewportOrgEx(dc_, viewportOrigin_.x, viewportOrigin_.y, nullptr);
  if (transformed_) {
    if (graphicsMode_ != GM_ADVANCED) SetGraphicsMode(dc_, GM_ADVANCED);
    SetWorldTransform(dc_, &transform_);
    if (graphicsMode_ != GM_ADVANCED) SetGraphicsMode(dc_, graphicsMode_);
  }
  if (layout_ != GDI_ERROR && layout_ != 0) SetLayout(dc_, layout_);
}
