// The settings dialog program: an ordinary window without arguments, and
// with --screenshot a tool that paints the given settings once, writes
// the preview (and the whole dialog) as PNGs and says what went wrong.
// Everything it refuses is told before a window is made.
#include "DialogDefaults.h"
#include "DialogOptions.h"
#include "OutputFile.h"
#include "PngFile.h"
#include "PreviewControl.h"
#include "SettingsDialog.h"
#include "SettingsFile.h"
#include "Utf.h"
#include "Utf8System.h"
#include "WindowShot.h"

#include <cstdio>
#include <memory>

namespace {

// A program of the windows subsystem started from the desktop has no
// standard error; one started from a terminal, a script or a pipe has.
bool HasStandardError() {
  HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
  return handle && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

void Complain(const std::string &message) {
  std::fprintf(stderr, "dialog: %s\n", message.c_str());
  std::fflush(stderr);
}

// Told on standard error, or in a message box to a person who started the
// dialog without one; automation never gets a box.
void Tell(const std::string &message, bool automated, UINT icon) {
  if (HasStandardError()) {
    Complain(message);
  } else if (!automated) {
    MessageBoxW(nullptr, reinterpret_cast<LPCWSTR>(Utf8ToUtf16(message).c_str()), L"dialog", MB_OK | icon);
  }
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

// The outputs of a --screenshot run, claimed before anything is painted.
struct Shots {
  std::unique_ptr<OutputFile> preview;
  std::unique_ptr<OutputFile> window;
};

std::string ClaimShots(const DialogOptions &options, Shots &shots) {
  shots.preview = std::make_unique<OutputFile>(options.screenshot);
  if (!shots.preview->file()) return shots.preview->error();
  if (options.windowShot.empty()) return "";
  shots.window = std::make_unique<OutputFile>(options.windowShot);
  return shots.window->file() ? "" : shots.window->error();
}

bool OnTheScreen(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT *>(&client), 2);
  const RECT screen{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                    GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                    GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
  return client.left >= screen.left && client.top >= screen.top && client.right <= screen.right &&
         client.bottom <= screen.bottom;
}

std::string WritePicture(const HostCanvas &picture, OutputFile &output, const char *what) {
  if (!WritePng(output.file(), picture.bits(), picture.width(), picture.height()) || !output.Commit())
    return output.error().empty() ? std::string("cannot write ") + what : output.error();
  return "";
}

std::string WriteShot(HWND window, OutputFile &output, const char *what) {
  const std::unique_ptr<HostCanvas> shot = ClientShot(window);
  if (!shot) return std::string("cannot read ") + what + " back from the screen";
  return WritePicture(*shot, output, what);
}

// The screen holds no pixels beyond its edges: a preview larger than the
// screen is written from the picture that its WM_PAINT copies there.
std::string WritePreviewShot(SettingsDialog &dialog, OutputFile &output) {
  PreviewControl &preview = *dialog.preview();
  if (OnTheScreen(preview.window()) || !preview.canvas()) return WriteShot(preview.window(), output, "the preview");
  GdiFlush();
  return WritePicture(*preview.canvas(), output, "the preview");
}

int Screenshot(SettingsDialog &dialog, Shots &shots) {
  if (!dialog.pluginLoaded()) {
    Complain("the preview plug-in is not usable: " + dialog.pluginError());
    return 3;
  }
  ShowWindow(dialog.window(), SW_SHOWNOACTIVATE);
  if (!WaitUntilShown(dialog)) {
    Complain("the preview was not painted on the screen");
    return 6;
  }
  std::string error = WritePreviewShot(dialog, *shots.preview);
  if (error.empty() && shots.window) error = WriteShot(dialog.window(), *shots.window, "the dialog");
  if (!error.empty()) {
    Complain(error);
    return 6;
  }
  if (!dialog.preview()->painted()) Complain(dialog.preview()->reason());
  for (const std::string &note : dialog.notes()) Complain("note: " + note);
  return dialog.preview()->painted() ? 0 : 5;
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
  if (options.help) {
    std::fputs(DialogUsage().c_str(), stderr);
    return 0;
  }
  bool automated = !options.screenshot.empty();
  for (const std::string &argument : arguments) automated = automated || argument == "--screenshot";
  if (!error.empty()) {
    Tell(error + "\n(dialog --help shows the arguments)", automated, MB_ICONERROR);
    return 2;
  }
  Shots shots;
  if (automated) {
    const std::string claimError = ClaimShots(options, shots);
    if (!claimError.empty()) {
      Complain(claimError);
      return 6;
    }
  }
  std::vector<Setting> settings;
  if (!options.settings.empty()) {
    const std::string fileError = ReadSettingsFile(options.settings, settings);
    if (!fileError.empty()) {
      Tell(fileError, automated, MB_ICONERROR);
      return 2;
    }
  }
  std::string defaultsError;
  std::vector<Setting> defaults = ReadDialogDefaults(DefaultsPath(), defaultsError);
  if (!defaultsError.empty()) Tell(defaultsError + "; the defaults are the paper alone", automated, MB_ICONWARNING);
  SettingsDialog dialog(!automated, std::move(defaults));
  if (!dialog.Create(GetModuleHandleW(nullptr), options.plugin)) {
    Complain("cannot make the dialog window: error " + std::to_string(GetLastError()));
    return 4;
  }
  if (!options.settings.empty())
    for (const std::string &note : dialog.Load(settings, options.overDefaults))
      if (automated || HasStandardError()) Complain("note: " + note);
  if (options.width > 0) dialog.FixPreviewSize(options.width, options.height);
  if (automated) return Screenshot(dialog, shots);
  return Run(dialog);
}
