// The preview window class. The plug-in paints only when the settings or
// the size change; WM_PAINT copies the held picture, so covering and
// uncovering the window costs one BitBlt.
#include "PreviewControl.h"

#include "SettingList.h"
#include "SettingsCatalogue.h"
#include "Utf.h"

namespace {

// Shown where there is no preview: the dialog's own face colour.
COLORREF EmptyColor() { return GetSysColor(COLOR_BTNFACE); }

// A driver's dialog sends the host names; the plug-in's own names go
// where a setting has none.
std::u16string NameToSend(const Setting &setting) {
  const SettingEntry *entry = FindSetting(setting.name);
  return Utf8ToUtf16(entry && entry->hostName[0] ? entry->hostName : setting.name);
}

}  // namespace

bool PreviewControl::Register(HINSTANCE instance) {
  WNDCLASSEXW type{};
  type.cbSize = sizeof type;
  type.lpfnWndProc = Procedure;
  type.hInstance = instance;
  type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  type.lpszClassName = kClassName;
  // A class that is already registered counts as success, so a second dialog in the same process
  // can call this again.
  return RegisterClassExW(&type) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// Null before WM_NCCREATE has stored the object and after WM_NCDESTROY has cleared it; callers
// must check.
PreviewControl *PreviewControl::From(HWND window) {
  return reinterpret_cast<PreviewControl *>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// The object goes back to the plug-in that made it, so that plug-in must still be loaded here, or
// UsePlugin(nullptr, ...) must have run before.
PreviewControl::~PreviewControl() {
  if (object_ && plugin_) plugin_->releaseObject(object_);
}

void PreviewControl::UsePlugin(PluginLibrary *plugin, const std::string &missingReason) {
  // The old object is released through the old plug-in, before plugin_ is replaced.
  if (object_ && plugin_) plugin_->releaseObject(object_);
  object_ = nullptr;
  plugin_ = plugin;
  missingReason_ = missingReason;
  if (plugin_) {
    object_ = plugin_->createObject();
    if (!object_) missingReason_ = "the plug-in made no preview object";
  }
  Repaint();
}

void PreviewControl::Show(const std::vector<Setting> &settings) {
  settings_ = settings;
  Repaint();
}

void PreviewControl::Resize() {
  RECT client{};
  GetClientRect(window_, &client);
  const int width = client.right, height = client.bottom;
  // An unchanged size keeps the picture and spares the plug-in a paint. Otherwise the old canvas
  // is dropped first, and a size of zero or a failed canvas leaves none, which Repaint reports.
  if (canvas_ && canvas_->width() == width && canvas_->height() == height) return;
  canvas_.reset();
  if (width > 0 && height > 0) {
    canvas_ = std::make_unique<HostCanvas>(width, height);
    if (!canvas_->valid()) canvas_.reset();
  }
  Repaint();
}

// Makes the held picture anew and sets painted_ and reason_ to match it. The plug-in is called
// only when there is both a canvas and an object; each way through ends by asking for a WM_PAINT.
void PreviewControl::Repaint() {
  painted_ = false;
  // A new result is waiting to be shown, even an empty one; WM_PAINT clears the flag.
  fresh_ = true;
  if (!canvas_) {
    reason_ = "the preview has no picture of its size";
  } else {
    // Clears the previous picture, so that nothing of it shows where the plug-in does not draw.
    canvas_->Fill(EmptyColor());
    if (!object_) {
      reason_ = "No preview: " + missingReason_ + ".";
    } else {
      SettingList list;
      for (const Setting &setting : settings_) list.Add(NameToSend(setting), Utf8ToUtf16(setting.value));
      painted_ = plugin_->paintImage(object_, list.head(), canvas_->dc()) != 0;
      if (!painted_) {
        // Wipes whatever the plug-in may have drawn before it answered 0.
        canvas_->Fill(EmptyColor());
        reason_ = settings_.empty() ? "No preview: no setting is set."
                                    : "No preview: the plug-in answered that it did not paint.";
      } else {
        reason_.clear();
      }
    }
  }
  // No erasing is asked for, since Blit covers the client area.
  InvalidateRect(window_, nullptr, FALSE);
}

void PreviewControl::Blit(HDC target) {
  RECT client{};
  GetClientRect(window_, &client);
  if (canvas_) {
    GdiFlush();
    BitBlt(target, 0, 0, canvas_->width(), canvas_->height(), canvas_->dc(), 0, 0, SRCCOPY);
  } else {
    HBRUSH brush = CreateSolidBrush(EmptyColor());
    FillRect(target, &client, brush);
    DeleteObject(brush);
  }
}

LRESULT CALLBACK PreviewControl::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  PreviewControl *self = From(window);
  switch (message) {
  case WM_NCCREATE:
    // The window owns its object, from this message to WM_NCDESTROY. The break leads on to
    // DefWindowProcW, whose answer lets the creation continue.
    self = new PreviewControl(window);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    break;
  case WM_NCDESTROY:
    // Cleared before the delete, so that From cannot return a deleted object.
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    delete self;
    self = nullptr;
    break;
  case WM_SIZE:
    if (self) self->Resize();
    return 0;
  case WM_ERASEBKGND:
    return 1;  // WM_PAINT covers every pixel
  case WM_PAINT: {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (self) {
      self->Blit(dc);
      // Counts a picture once, at its first WM_PAINT; uncovering the window later does not add to
      // the count, nor does WM_PRINTCLIENT.
      if (self->fresh_) ++self->shownPaints_;
      self->fresh_ = false;
    }
    EndPaint(window, &paint);
    return 0;
  }
  case WM_PRINTCLIENT:
    if (self) self->Blit(reinterpret_cast<HDC>(wParam));
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}
