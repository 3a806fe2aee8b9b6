// The settings dialog: the settings page, the live preview, the buttons
// for settings files, the clipboard and PNG export, and the layout that
// follows the window's size and DPI. It loads the plug-in by name, as a
// driver's dialog does.
#pragma once

#include "DialogLayout.h"
#include "PluginLibrary.h"
#include "PreviewControl.h"
#include "Setting.h"

#include <windows.h>

#include <string>
#include <vector>

class SettingsDialog {
public:
  // Interactive dialogs tell problems in message boxes; the others keep
  // them in messages() for whoever runs them.
  explicit SettingsDialog(bool interactive) : interactive_(interactive) {}
  ~SettingsDialog();
  SettingsDialog(const SettingsDialog &) = delete;
  SettingsDialog &operator=(const SettingsDialog &) = delete;

  // Makes the (hidden) window and loads the plug-in; false only when the
  // window cannot be made. A plug-in that does not load is told and leaves
  // the preview empty.
  bool Create(HINSTANCE instance, const std::string &pluginPath);
  HWND window() const { return window_; }
  bool pluginLoaded() const { return pluginLoaded_; }
  const std::string &pluginError() const { return plugin_.error(); }

  // Shows the settings; one note for each setting it cannot show, which
  // is told as well.
  std::vector<std::string> Show(const std::vector<Setting> &settings);
  std::vector<Setting> Current() const;
  // Opens a settings file; false when it cannot be read (told).
  bool Open(const std::string &path);

  // Writes the preview's picture as a PNG; false when it cannot (told).
  bool ExportPreview(const std::string &path);

  void FixPreviewSize(int width, int height);
  PreviewControl *preview() const;
  const std::vector<std::string> &messages() const { return messages_; }
  std::vector<std::string> TakeMessages() {
    std::vector<std::string> taken;
    taken.swap(messages_);
    return taken;
  }
  const DialogLayout &layout() const { return layout_; }

  // The settings every new dialog starts with.
  static std::vector<Setting> StartSettings();

private:
  static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void Initialize();
  void Command(int id, int code);
  void Changed();
  void Tell(const std::string &message, UINT icon);
  void ChangeDpi(int dpi, const RECT *suggested);
  void SaveAs();
  void OpenAsked();
  void CopyToClipboard();
  void ExportPng();
  std::string AskFileName(bool save, const wchar_t *filter, const wchar_t *extension);

  bool interactive_;
  HWND window_ = nullptr;
  std::string pluginPath_;
  PluginLibrary plugin_;
  bool pluginLoaded_ = false;
  DialogLayout layout_;
  bool quiet_ = false;  // while Show sets many controls, one paint at the end
  int dpi_ = 96;
  HFONT ownFont_ = nullptr;
  std::vector<std::string> messages_;
};
