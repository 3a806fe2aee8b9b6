// The live preview: a child window that owns a DIB section as large as its
// client area, has the plug-in paint the current settings into it at every
// change, and shows it in WM_PAINT with one BitBlt.
#pragma once

#include "HostCanvas.h"
#include "PluginLibrary.h"
#include "Setting.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

class PreviewControl {
public:
  static constexpr const wchar_t *kClassName = L"CopyPatternPreview";
  static bool Register(HINSTANCE instance);
  static PreviewControl *From(HWND window);

  // The plug-in to paint with; null, or one that made no preview object,
  // leaves the preview empty with `reason` saying why.
  void UsePlugin(PluginLibrary *plugin, const std::string &missingReason);
  // Paints the settings into the picture and has the window show it.
  void Show(const std::vector<Setting> &settings);

  bool painted() const { return painted_; }
  // One line on why the preview is empty; empty when it painted.
  const std::string &reason() const { return reason_; }
  // WM_PAINTs that put the latest picture on the screen.
  int shownPaints() const { return shownPaints_; }
  const HostCanvas *canvas() const { return canvas_.get(); }
  HWND window() const { return window_; }

private:
  explicit PreviewControl(HWND window) : window_(window) {}
  ~PreviewControl();
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Resize();
  void Repaint();
  void Blit(HDC target);

  HWND window_;
  PluginLibrary *plugin_ = nullptr;
  void *object_ = nullptr;
  std::string missingReason_ = "no plug-in is loaded";
  std::unique_ptr<HostCanvas> canvas_;
  std::vector<Setting> settings_;
  bool painted_ = false;
  std::string reason_;
  int shownPaints_ = 0;
  bool fresh_ = false;
};
