// The settings dialog program: an ordinary window without arguments, and
// with --screenshot a tool that paints the given settings once, writes
// the preview (and the whole dialog) as PNGs and says what went wrong.
#include "DialogOptions.h"
#include "PngFile.h"
#include "SettingsDialog.h"
#include "SettingsFile.h"
#include "Utf.h"
#include "Utf8System.h"
#include "WindowShot.h"

#include <algorithm>
#include <cstdio>

namespace {

void Complain(const std::string &message) {
  std::fprintf(stderr, "dialog: %s\n", message.c_str());
  std::fflush(stderr);
}

// Delivers what is queued (the paints above all) until the preview has
// shown its latest picture, or a few seconds have gone.
bool WaitUntilShown(SettingsDialog &dialog) {
  RedrawWindow(dialog.window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  const ULONGLONG deadline = GetTickCount64() + 10000;
  while (dialog.preview()->shownPaints() == 0 && GetTickCount64() < deadline) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    UpdateWindow(dialog.preview()->window());
    if (dialog.preview()->shownPaints() == 0) Sleep(10);
  }
  return dialog.preview()->shownPaints() > 0;
}

bool WriteShot(const std::unique_ptr<HostCanvas> &shot, const std::string &path) {
  return shot && WritePngFile(path, shot->bits(), shot->width(), shot->height());
}

int Screenshot(SettingsDialog &dialog, const DialogOptions &options) {
  if (!dialog.pluginLoaded()) {
    Complain("the preview plug-in is not usable: " + dialog.pluginError());
    return 3;
  }
  ShowWindow(dialog.window(), SW_SHOWNOACTIVATE);
  if (!WaitUntilShown(dialog)) {
    Complain("the preview was not painted on the screen");
    return 6;
  }
  if (!WriteShot(ClientShot(dialog.preview()->window()), options.screenshot)) {
    Complain("cannot read the preview back or write " + options.screenshot);
    return 6;
  }
  if (!options.windowShot.empty() && !WriteShot(ClientShot(dialog.window()), options.windowShot)) {
    Complain("cannot read the dialog back or write " + options.windowShot);
    return 6;
  }
  if (!dialog.preview()->painted()) {
    Complain(dialog.preview()->reason());
    return 5;
  }
  return 0;
}

int Run(SettingsDialog &dialog) {
  ShowWindow(dialog.window(), SW_SHOW);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (dialog.window() && IsDialogMessageW(dialog.window(), &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  const std::vector<std::string> all = ProgramArguments(argc, argv);
  const std::vector<std::string> arguments(all.begin() + (all.empty() ? 0 : 1), all.end());
  DialogOptions options;
  const std::string error = ParseDialogArguments(arguments, options);
  // Asked for automation even when the arguments are wrong: no message box.
  const bool automated = std::find(arguments.begin(), arguments.end(), "--screenshot") != arguments.end();
  if (!error.empty() || options.help) {
    const std::string text = error.empty() ? kDialogUsage : "dialog: " + error + "\n" + kDialogUsage;
    if (automated || !error.empty()) std::fputs(text.c_str(), stderr);
    if (!automated) MessageBoxW(nullptr, reinterpret_cast<LPCWSTR>(Utf8ToUtf16(text).c_str()), L"dialog", MB_OK);
    return error.empty() ? 0 : 2;
  }
  std::vector<Setting> settings;
  if (!options.settings.empty()) {
    const std::string fileError = ReadSettingsFile(options.settings, settings);
    if (!fileError.empty()) {
      Complain(fileError);
      if (!automated) MessageBoxW(nullptr, reinterpret_cast<LPCWSTR>(Utf8ToUtf16(fileError).c_str()), L"dialog", MB_ICONERROR);
      return 2;
    }
  }
  SettingsDialog dialog(!automated);
  if (!dialog.Create(GetModuleHandleW(nullptr), options.plugin)) {
    Complain("cannot make the dialog window: error " + std::to_string(GetLastError()));
    return 4;
  }
  if (!options.settings.empty()) {
    for (const std::string &note : dialog.Show(settings)) Complain("note: " + note);
  }
  if (options.width > 0) dialog.FixPreviewSize(options.width, options.height);
  if (automated) return Screenshot(dialog, options);
  return Run(dialog);
}
