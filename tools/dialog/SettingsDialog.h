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
#include <utility>
#include <vector>

class SettingsDialog {
public:
  // Interactive dialogs tell problems in message boxes; the others keep
  // them in messages() for whoever runs them. `defaults` are the settings
  // it starts with and the base a file fills in.
  SettingsDialog(bool interactive, std::vector<Setting> defaults)
      : interactive_(interactive), defaults_(std::move(defaults)) {}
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

  // Shows exactly these settings; one note for each setting it cannot show
  // as given, which is told as well.
  std::vector<std::string> Show(const std::vector<Setting> &settings);
  // A file's settings filled in over the defaults or over nothing; the
  // preview tool's notes for the file that the line does not give.
  std::vector<std::string> Load(const std::vector<Setting> &file, bool overDefaults);
  std::vector<Setting> Current() const;
  // Opens a settings file over the defaults or over nothing, as the check
  // box beside the Open button says; false when it cannot be read (told).
  bool Open(const std::string &path);
  const std::vector<Setting> &defaults() const { return defaults_; }
  // The preview tool's notes on the settings the controls send, which the
  // line under the preview shows after the reason of an empty preview.
  const std::vector<std::string> &notes() const { return notes_; }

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
  std::vector<Setting> defaults_;
  std::vector<std::string> notes_;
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
