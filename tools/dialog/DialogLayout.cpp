// Anchors and base units. The anchors are the dialog's only layout data
// beyond the resource script.
#include "DialogLayout.h"

#include "DialogResources.h"

namespace {

// Bit flags that can be combined: kRight and kBottom stretch a control by moving one edge, kMoveX
// and kMoveY shift it whole without changing its size.
enum : unsigned { kRight = 1, kBottom = 2, kMoveX = 4, kMoveY = 8 };

// A control not listed here gets 0 and stays at its distance from the top left corner. A new
// button below the preview needs a case, or it will not follow the bottom edge.
unsigned AnchorsOf(int id) {
  switch (id) {
  case IDC_PREVIEW:
    return kRight | kBottom;
  case IDC_REASON:
    return kRight | kMoveY;
  case IDC_OPEN:
  case IDC_SAVE:
  case IDC_COPY:
  case IDC_EXPORT:
  case IDC_OVER_DEFAULTS:
    return kMoveY;
  case IDCANCEL:
    return kMoveX | kMoveY;
  }
  return 0;
}

struct Gathered {
  HWND dialog;
  std::vector<HWND> *children;
};

BOOL CALLBACK GatherChild(HWND child, LPARAM context) {
  auto *gathered = reinterpret_cast<Gathered *>(context);
  // EnumChildWindows also descends into grandchildren, such as the edit box inside a combo box.
  // Those are placed by their own parent, so they are left out.
  if (GetParent(child) == gathered->dialog) gathered->children->push_back(child);
  return TRUE;
}

std::vector<HWND> Children(HWND dialog) {
  std::vector<HWND> children;
  Gathered gathered{dialog, &children};
  EnumChildWindows(dialog, GatherChild, reinterpret_cast<LPARAM>(&gathered));
  return children;
}

}  // namespace

SIZE FontBaseUnits(HFONT font) {
  // Fallback when no screen DC or no metrics can be had; it keeps the units above zero, since
  // ToPixels divides by the captured ones.
  SIZE base{8, 16};
  HDC dc = GetDC(nullptr);
  if (!dc) return base;
  HGDIOBJ previous = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRICW metrics{};
  SIZE extent{};
  static const wchar_t kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  if (GetTextMetricsW(dc, &metrics) && GetTextExtentPoint32W(dc, kLetters, 52, &extent)) {
    // Dividing by 26 gives twice the average letter width, and adding 1 before halving rounds it:
    // 338 pixels over 52 letters give 13, then 7.
    base.cx = (extent.cx / 26 + 1) / 2;
    base.cy = metrics.tmHeight;
  }
  // The font must be out of the DC before the DC is released; the font itself stays with the
  // caller.
  SelectObject(dc, previous);
  ReleaseDC(nullptr, dc);
  return base;
}

// Scales from the base units at Capture to the current ones, each axis on its own and rounded by
// MulDiv. With a captured width of 7 and a current one of 9, a left edge of 70 becomes 90.
RECT DialogLayout::ToPixels(const RECT &units) const {
  return {MulDiv(units.left, base_.cx, captureBase_.cx), MulDiv(units.top, base_.cy, captureBase_.cy),
          MulDiv(units.right, base_.cx, captureBase_.cx), MulDiv(units.bottom, base_.cy, captureBase_.cy)};
}

SIZE DialogLayout::DesignClient() const {
  const RECT pixels = ToPixels(designUnits_);
  // The design rectangle is a client rectangle and starts at 0, 0, so its right and bottom are its
  // width and height.
  return {pixels.right, pixels.bottom};
}

void DialogLayout::Capture(HWND dialog) {
  base_ = FontBaseUnits(reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0)));
  // Equal units make ToPixels return the places unchanged until UseFont brings another font.
  captureBase_ = base_;
  RECT client{};
  GetClientRect(dialog, &client);
  designUnits_ = client;
  places_.clear();
  for (HWND child : Children(dialog)) {
    RECT rect{};
    GetWindowRect(child, &rect);
    // Taken as two points, the rectangle goes from screen to client coordinates, which
    // DeferWindowPos expects for child windows.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT *>(&rect), 2);
    const int id = GetDlgCtrlID(child);
    places_.push_back({id, rect, AnchorsOf(id)});
  }
}

void DialogLayout::UseFont(HWND dialog, HFONT font) {
  // The new units must be in place before Apply, which reads them through ToPixels. The controls
  // get the font without redrawing, and one invalidation at the end repaints the dialog.
  base_ = FontBaseUnits(font);
  for (HWND child : Children(dialog)) SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  Apply(dialog);
  InvalidateRect(dialog, nullptr, TRUE);
}

void DialogLayout::Apply(HWND dialog) {
  RECT client{};
  GetClientRect(dialog, &client);
  const SIZE design = DesignClient();
  // The surplus over the design size at the current font; it is negative when the client area is
  // smaller.
  const int dx = client.right - design.cx, dy = client.bottom - design.cy;
  HDWP batch = BeginDeferWindowPos(static_cast<int>(places_.size()));
  for (const Place &place : places_) {
    RECT rect = ToPixels(place.units);
    if (place.anchors & kRight) rect.right += dx;
    if (place.anchors & kBottom) rect.bottom += dy;
    if (place.anchors & kMoveX) OffsetRect(&rect, dx, 0);
    if (place.anchors & kMoveY) OffsetRect(&rect, 0, dy);
    // A fixed preview overrides its anchors: its window gets the wanted client size plus its
    // frame, which is the outer size less the client size. A width of 0 leaves the anchors in
    // force.
    if (place.id == previewId_ && fixedPreview_.cx > 0) {
      HWND preview = GetDlgItem(dialog, previewId_);
      RECT outer{}, inner{};
      GetWindowRect(preview, &outer);
      GetClientRect(preview, &inner);
      rect.right = rect.left + fixedPreview_.cx + (outer.right - outer.left - inner.right);
      rect.bottom = rect.top + fixedPreview_.cy + (outer.bottom - outer.top - inner.bottom);
    }
    HWND child = GetDlgItem(dialog, place.id);
    // DeferWindowPos returns null when it fails and the batch is then lost, so the remaining
    // controls are skipped and EndDeferWindowPos is not called.
    if (batch && child)
      batch = DeferWindowPos(batch, child, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                             SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (batch) EndDeferWindowPos(batch);
}

SIZE DialogLayout::MinimumWindowSize(HWND dialog) const {
  const SIZE design = DesignClient();
  RECT window{0, 0, design.cx, design.cy};
  AdjustWindowRectEx(&window, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)));
  return {window.right - window.left, window.bottom - window.top};
}

void DialogLayout::FixPreviewSize(HWND dialog, int previewId, int width, int height) {
  previewId_ = previewId;
  fixedPreview_ = {width, height};
  RECT designPreview{};
  for (const Place &place : places_)
    if (place.id == previewId) designPreview = ToPixels(place.units);
  HWND preview = GetDlgItem(dialog, previewId);
  RECT outer{}, inner{};
  GetWindowRect(preview, &outer);
  GetClientRect(preview, &inner);
  const int frameX = outer.right - outer.left - inner.right, frameY = outer.bottom - outer.top - inner.bottom;
  const SIZE design = DesignClient();
  // How much the design must grow to hold the preview and its frame: 600 wanted, a frame of 4 and
  // 443 in the design give 161. A negative result counts as 0 below, so the window does not go
  // under the design size.
  const int growX = width + frameX - (designPreview.right - designPreview.left);
  const int growY = height + frameY - (designPreview.bottom - designPreview.top);
  RECT window{0, 0, design.cx + (growX > 0 ? growX : 0), design.cy + (growY > 0 ? growY : 0)};
  AdjustWindowRectEx(&window, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)));
  SetWindowPos(dialog, nullptr, 0, 0, window.right - window.left, window.bottom - window.top,
               SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
  // WM_SIZE comes only when the size really changes, so the controls are placed here in any case.
  Apply(dialog);
}
