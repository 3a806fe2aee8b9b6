// Saving, resetting and giving back the host DC's state around the copy.
// Everything is read before anything changes; the giving back sets each
// part from what was read, so it may run at any point of the reset, or
// twice, and leaves the same state.
#include "renderer/HostCopyState.h"

#include "CallLedger.h"
#include "StructuredExceptionBarrier.h"

namespace {

bool IsIdentity(const XFORM &t) {
  return t.eM11 == 1 && t.eM12 == 0 && t.eM21 == 0 && t.eM22 == 1 && t.eDx == 0 && t.eDy == 0;
}

bool Scaled(int mapMode) { return mapMode != 0 && mapMode != MM_TEXT; }

DefaultCopyState::Saved Read(HDC dc) {
  DefaultCopyState::Saved s{dc, 0, 0, {1, 1}, {1, 1}, {0, 0}, {0, 0}, 0, false, {1, 0, 0, 1, 0, 0}, 0, 0};
  s.layout = GetLayout(dc);
  s.mapMode = GetMapMode(dc);
  GetWindowExtEx(dc, &s.windowExtent);
  GetViewportExtEx(dc, &s.viewportExtent);
  GetWindowOrgEx(dc, &s.windowOrigin);
  GetViewportOrgEx(dc, &s.viewportOrigin);
  s.graphicsMode = GetGraphicsMode(dc);
  s.transformed = GetWorldTransform(dc, &s.transform) && !IsIdentity(s.transform);
  s.textColor = GetTextColor(dc);
  s.backgroundColor = GetBkColor(dc);
  return s;
}

// A world transform set in GM_ADVANCED may outlive a return to
// GM_COMPATIBLE and still apply; it can only be changed in GM_ADVANCED.
void ResetTransform(const DefaultCopyState::Saved &s) {
  if (s.graphicsMode != GM_ADVANCED) SetGraphicsMode(s.dc, GM_ADVANCED);
  ModifyWorldTransform(s.dc, nullptr, MWT_IDENTITY);
  if (s.graphicsMode != GM_ADVANCED) SetGraphicsMode(s.dc, s.graphicsMode);
}

// The giving back, one GDI call a step. After a fault each step runs behind
// a guard of its own, and a step that a second fault ends is run once more:
// the host's state is the host's, and each step sets it whole.
using Step = void (*)(const DefaultCopyState::Saved &);
const Step kGiveBack[] = {
    [](const DefaultCopyState::Saved &s) {
      if (s.backgroundColor != CLR_INVALID) SetBkColor(s.dc, s.backgroundColor);
    },
    [](const DefaultCopyState::Saved &s) {
      if (s.textColor != CLR_INVALID) SetTextColor(s.dc, s.textColor);
    },
    [](const DefaultCopyState::Saved &s) {
      if (Scaled(s.mapMode)) SetMapMode(s.dc, s.mapMode);
    },
    // The window first: an isotropic DC fits the viewport to it.
    [](const DefaultCopyState::Saved &s) {
      if (s.mapMode == MM_ISOTROPIC || s.mapMode == MM_ANISOTROPIC)
        SetWindowExtEx(s.dc, s.windowExtent.cx, s.windowExtent.cy, nullptr);
    },
    [](const DefaultCopyState::Saved &s) {
      if (s.mapMode == MM_ISOTROPIC || s.mapMode == MM_ANISOTROPIC)
        SetViewportExtEx(s.dc, s.viewportExtent.cx, s.viewportExtent.cy, nullptr);
    },
    [](const DefaultCopyState::Saved &s) { SetWindowOrgEx(s.dc, s.windowOrigin.x, s.windowOrigin.y, nullptr); },
    [](const DefaultCopyState::Saved &s) {
      SetViewportOrgEx(s.dc, s.viewportOrigin.x, s.viewportOrigin.y, nullptr);
    },
    [](const DefaultCopyState::Saved &s) {
      if (s.transformed && s.graphicsMode != GM_ADVANCED) SetGraphicsMode(s.dc, GM_ADVANCED);
    },
    [](const DefaultCopyState::Saved &s) {
      if (s.transformed) SetWorldTransform(s.dc, &s.transform);
    },
    [](const DefaultCopyState::Saved &s) {
      if (s.transformed && s.graphicsMode != GM_ADVANCED) SetGraphicsMode(s.dc, s.graphicsMode);
    },
    [](const DefaultCopyState::Saved &s) {
      if (s.layout != GDI_ERROR && s.layout != 0) SetLayout(s.dc, s.layout);
    },
};

struct GuardedStep {
  Step step;
  const DefaultCopyState::Saved *saved;
};

void RunStep(void *context) {
  const auto *guarded = static_cast<GuardedStep *>(context);
  guarded->step(*guarded->saved);
}

bool RanWhole(GuardedStep &guarded) {
  try {
    return RunStoppingAtStructuredException(&RunStep, &guarded);
  } catch (...) {
    return false;
  }
}

void GiveBackAfterFault(DefaultCopyState::Saved &s) {
  for (Step step : kGiveBack) {
    GuardedStep guarded{step, &s};
    if (!RanWhole(guarded)) RanWhole(guarded);
  }
}

}  // namespace

DefaultCopyState::DefaultCopyState(HDC dc)
    : saved_(Read(dc)), owed_(call_ledger::Owe<Saved, GiveBackAfterFault>(saved_)) {
  if (saved_.layout != GDI_ERROR && saved_.layout != 0) SetLayout(dc, 0);
  if (saved_.transformed) ResetTransform(saved_);
  // MM_TEXT also sets both extents to 1.
  if (Scaled(saved_.mapMode)) SetMapMode(dc, MM_TEXT);
  SetWindowOrgEx(dc, 0, 0, nullptr);
  SetViewportOrgEx(dc, 0, 0, nullptr);
  // A monochrome picture copied into a bitmap of colours takes these two.
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkColor(dc, RGB(255, 255, 255));
}

DefaultCopyState::~DefaultCopyState() {
  for (Step step : kGiveBack) step(saved_);
  call_ledger::Forget(owed_);
}
