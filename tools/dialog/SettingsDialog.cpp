// The dialog's window procedure and its commands.
#include "SettingsDialog.h"

#include "DialogResources.h"
#include "LoadedSettings.h"
#include "PngFile.h"
#include "SettingAdvice.h"
#include "SettingsFile.h"
#include "SettingsPage.h"
#include "SettingsText.h"
#include "Utf.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>

namespace {

std::wstring Wide(const std::string &text) {
  const std::u16string wide = Utf8ToUtf16(text);
  // Copies unit by unit, which keeps surrogate pairs whole because wchar_t is 16 bits on Windows.
  return std::wstring(wide.begin(), wide.end());
}

std::string Narrow(const wchar_t *text) { return Utf16ToUtf8(reinterpret_cast<const char16_t *>(text)); }

// Every line begins with its own line break, so the result can follow a heading directly: "a" and
// "b" give "\n- a\n- b".
std::string JoinLines(const std::vector<std::string> &lines) {
  std::string text;
  for (const std::string &line : lines) text += "\n- " + line;
  return text;
}

// The lines under the preview show a scroll bar only while they hold more
// than they show.
void ShowScrollBarWhenNeeded(HWND lines) {
  ShowScrollBar(lines, SB_VERT, FALSE);
  RECT client{};
  GetClientRect(lines, &client);
  const int lineHeight = FontBaseUnits(reinterpret_cast<HFONT>(SendMessageW(lines, WM_GETFONT, 0, 0))).cy;
  const LRESULT count = SendMessageW(lines, EM_GETLINECOUNT, 0, 0);
  if (lineHeight > 0 && count * lineHeight > client.bottom) ShowScrollBar(lines, SB_VERT, TRUE);
}

}  // namespace

// DestroyWindow sends WM_DESTROY, where the preview gives its object back while plugin_ still
// exists. The font goes last, when no control uses it any more.
SettingsDialog::~SettingsDialog() {
  if (window_) DestroyWindow(window_);
  if (ownFont_) DeleteObject(ownFont_);
}

// The control classes must be registered before the dialog is made from its template. The path is
// stored first because WM_INITDIALOG, and with it Initialize, runs inside CreateDialogParamW.
bool SettingsDialog::Create(HINSTANCE instance, const std::string &pluginPath) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES | ICC_UPDOWN_CLASS};
  InitCommonControlsEx(&controls);
  if (!PreviewControl::Register(instance)) return false;
  pluginPath_ = pluginPath;
  window_ = CreateDialogParamW(instance, MAKEINTRESOURCEW(IDD_SETTINGS), nullptr, Procedure,
                               reinterpret_cast<LPARAM>(this));
  return window_ != nullptr;
}

PreviewControl *SettingsDialog::preview() const { return PreviewControl::From(GetDlgItem(window_, IDC_PREVIEW)); }

// Windows rescales a per-monitor dialog by itself unless told not to; the
// layout here does it, from the font made for the new DPI.
static void TakeOverDpiScaling(HWND dialog) {
  using SetBehavior = BOOL(WINAPI *)(HWND, int, int);
  constexpr int kDisableAll = 1;  // DDC_DISABLE_ALL
  // Looked up at run time, since older Windows versions do not export the function; without it
  // nothing is done.
  auto set = reinterpret_cast<SetBehavior>(
      reinterpret_cast<void *>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetDialogDpiChangeBehavior")));
  if (set) set(dialog, kDisableAll, kDisableAll);
}

// Runs once from WM_INITDIALOG: fills the lists, records the layout, loads the plug-in, shows the
// defaults and paints. A plug-in that fails to load is told, and the dialog goes on with an empty
// preview.
void SettingsDialog::Initialize() {
  TakeOverDpiScaling(window_);
  FillSettingsPage(window_);
  HDC screen = GetDC(nullptr);
  if (screen) {
    // The DPI that ChangeDpi first scales from.
    dpi_ = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
  }
  // Records the places while the controls are still where the template put them. Until now there
  // were no places, so a WM_SIZE moved nothing.
  layout_.Capture(window_);
  pluginLoaded_ = plugin_.Load(pluginPath_);
  if (!pluginLoaded_) Tell("The preview plug-in is not usable: " + plugin_.error(), MB_ICONERROR);
  // Controls send change notifications when code sets them too. quiet_ makes Changed ignore those,
  // so that no half-filled page is painted; it must be false again before the one Changed at the
  // end.
  quiet_ = true;
  // Filling in nothing still brings the defaults under the renderer's names.
  ShowOnSettingsPage(window_, FillIn(defaults_, {}));
  SendMessageW(GetDlgItem(window_, IDC_OVER_DEFAULTS), BM_SETCHECK, BST_CHECKED, 0);
  quiet_ = false;
  if (PreviewControl *control = preview()) control->UsePlugin(pluginLoaded_ ? &plugin_ : nullptr, plugin_.error());
  Changed();
}

// Replaces what the page shows and paints once. The returned notes are the page's own, on settings
// it could not show.
std::vector<std::string> SettingsDialog::Show(const std::vector<Setting> &settings) {
  quiet_ = true;
  const std::vector<std::string> notes = ShowOnSettingsPage(window_, settings);
  quiet_ = false;
  Changed();
  if (!notes.empty()) Tell("Some settings are not shown, and the preview leaves them out:" + JoinLines(notes), MB_ICONWARNING);
  return notes;
}

// What the controls cannot carry (a name the plug-in does not read, a
// paper side that is not all number) is told in the notes the preview tool
// gives for the file; the line under the preview gives the rest.
std::vector<std::string> SettingsDialog::Load(const std::vector<Setting> &file, bool overDefaults) {
  // Without the defaults the base is empty, so the list holds only what the file names.
  const std::vector<Setting> filled = FillIn(overDefaults ? defaults_ : std::vector<Setting>{}, file);
  quiet_ = true;
  ShowOnSettingsPage(window_, filled);
  quiet_ = false;
  // Must come before the comparison below, because it renews notes_ from what the controls now
  // hold.
  Changed();
  std::vector<std::string> untold;
  // Advises on the whole list rather than on the controls, and keeps just the notes that are not
  // already under the preview.
  for (const std::string &note : AdviseOnSettings(filled, PlatformAdviceContext()))
    if (std::find(notes_.begin(), notes_.end(), note) == notes_.end()) untold.push_back(note);
  if (!untold.empty()) Tell("Notes on the opened file:" + JoinLines(untold), MB_ICONWARNING);
  return untold;
}

std::vector<Setting> SettingsDialog::Current() const { return ReadSettingsPage(window_); }

// A file that cannot be read is told and leaves the controls as they were. The check box decides
// at this moment whether the defaults lie beneath.
bool SettingsDialog::Open(const std::string &path) {
  std::vector<Setting> settings;
  const std::string error = ReadSettingsFile(path, settings);
  if (!error.empty()) {
    Tell(error, MB_ICONERROR);
    return false;
  }
  Load(settings, SendMessageW(GetDlgItem(window_, IDC_OVER_DEFAULTS), BM_GETCHECK, 0, 0) == BST_CHECKED);
  return true;
}

void SettingsDialog::FixPreviewSize(int width, int height) { layout_.FixPreviewSize(window_, IDC_PREVIEW, width, height); }

// A message box would wait for a user, so without one the messages are collected in messages_
// instead.
void SettingsDialog::Tell(const std::string &message, UINT icon) {
  if (interactive_) {
    MessageBoxW(window_, Wide(message).c_str(), L"Copy-prevention pattern settings", MB_OK | icon);
  } else {
    messages_.push_back(message);
  }
}

// The one path from the controls to the preview: reads the page, has the preview paint it and
// renews the lines below. It does nothing while quiet_ is set.
void SettingsDialog::Changed() {
  if (quiet_) return;
  PreviewControl *control = preview();
  if (!control) return;
  const std::vector<Setting> current = Current();
  // Comes before reason() is read, since the painting sets it.
  control->Show(current);
  notes_ = AdviseOnSettings(current, PlatformAdviceContext());
  std::string line = control->reason();
  // The break goes in only when something stands before it, so an empty reason leaves no blank
  // first line. Edit controls need "\r\n" for a new line.
  for (const std::string &note : notes_) line += (line.empty() ? "" : "\r\n") + note;
  HWND lines = GetDlgItem(window_, IDC_REASON);
  SetControlText(lines, line);
  ShowScrollBarWhenNeeded(lines);
}

// Controls send many notifications, such as focus changes; the code is tested so that only a real
// change repaints. A new setting's control needs a case here, or the preview will not follow it.
void SettingsDialog::Command(int id, int code) {
  switch (id) {
  case IDC_TEXT:
  case IDC_TEXTSIZE:
  case IDC_LINESPACE:
  case IDC_DOCUMENTSIZE_X:
  case IDC_DOCUMENTSIZE_Y:
    if (code == EN_CHANGE) Changed();
    return;
  case IDC_ANGLE:
    if (code == EN_CHANGE) {
      // False when the number box changed, true when the slider moved (WM_HSCROLL); the sync comes
      // before Changed reads the page.
      SyncAngle(window_, false);
      Changed();
    }
    return;
  case IDC_FONT:
    if (code == CBN_SELCHANGE) {
      // Following the new face may set other controls, whose notifications are held back; the
      // Changed below then paints once for all of them.
      quiet_ = true;
      FollowFaceChoice(window_);
      quiet_ = false;
    }
    // Typing in the box counts as well as picking from the list.
    if (code == CBN_SELCHANGE || code == CBN_EDITCHANGE) Changed();
    return;
  case IDC_PAPER:
    if (code == CBN_SELCHANGE) {
      quiet_ = true;
      FollowPaperChoice(window_);
      quiet_ = false;
      Changed();
    }
    return;
  case IDC_TEXTTYPE:
  case IDC_FONTSTYLE:
  case IDC_COLOR:
  case IDC_DENSITY:
  case IDC_POSITION:
  case IDC_REPEAT:
  case IDC_PATTERNEFFECTS:
  case IDC_ORIENTATION:
    if (code == CBN_SELCHANGE) Changed();
    return;
  case IDC_OUTLINE:
  case IDC_REVERSEPATTERNS:
    if (code == BN_CLICKED) {
      // Must come before Changed, which reads the page again.
      ForgetKeptWord(window_, id);
      Changed();
    }
    return;
  case IDC_OPEN:
    OpenAsked();
    return;
  case IDC_SAVE:
    SaveAs();
    return;
  case IDC_COPY:
    CopyToClipboard();
    return;
  case IDC_EXPORT:
    ExportPng();
    return;
  case IDCANCEL:
    // The dialog manager also sends IDCANCEL for the Esc key.
    DestroyWindow(window_);
    return;
  }
}

std::string SettingsDialog::AskFileName(bool save, const wchar_t *filter, const wchar_t *extension) {
  // The buffer must start empty, because the file dialog takes its content as the name to offer.
  // Cancelling and a failed dialog both return an empty string.
  wchar_t name[MAX_PATH] = L"";
  OPENFILENAMEW ask{};
  ask.lStructSize = sizeof ask;
  ask.hwndOwner = window_;
  ask.lpstrFilter = filter;
  ask.lpstrFile = name;
  ask.nMaxFile = MAX_PATH;
  ask.lpstrDefExt = extension;
  ask.Flags = OFN_EXPLORER | (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
  const BOOL chosen = save ? GetSaveFileNameW(&ask) : GetOpenFileNameW(&ask);
  return chosen ? Narrow(name) : "";
}

void SettingsDialog::OpenAsked() {
  // The filter is a list of pairs, each string ended by a null; the literal's own final null gives
  // the second one that closes the list.
  const std::string path = AskFileName(false, L"Settings files (*.txt)\0*.txt\0All files\0*.*\0", L"txt");
  if (!path.empty()) Open(path);
}

void SettingsDialog::SaveAs() {
  const std::string path = AskFileName(true, L"Settings files (*.txt)\0*.txt\0All files\0*.*\0", L"txt");
  if (path.empty()) return;
  const std::string error = WriteSettingsFile(path, Current());
  if (!error.empty()) Tell(error, MB_ICONERROR);
}

void SettingsDialog::CopyToClipboard() {
  const std::wstring text = Wide(FormatSettingsText(Current()));
  // Includes the closing null that CF_UNICODETEXT requires: one letter takes 4 bytes.
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  // The clipboard requires movable memory, which is why it is locked to be filled and unlocked
  // before it is handed over.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (!memory) return Tell("There is no memory for the clipboard.", MB_ICONERROR);
  if (void *target = GlobalLock(memory)) {
    memcpy(target, text.c_str(), bytes);
    GlobalUnlock(memory);
  }
  if (!OpenClipboard(window_)) {
    GlobalFree(memory);
    return Tell("The clipboard is in use; try again.", MB_ICONERROR);
  }
  EmptyClipboard();
  // On success the system owns the memory and it must not be freed here; it is freed only when the
  // handover fails.
  if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
  CloseClipboard();
}

void SettingsDialog::ExportPng() {
  const PreviewControl *control = preview();
  // Tested before asking, so that nobody picks a name for a picture that does not exist.
  if (!control || !control->canvas()) return Tell("There is no preview to export.", MB_ICONERROR);
  const std::string path = AskFileName(true, L"PNG pictures (*.png)\0*.png\0", L"png");
  if (!path.empty()) ExportPreview(path);
}

bool SettingsDialog::ExportPreview(const std::string &path) {
  const PreviewControl *control = preview();
  const HostCanvas *canvas = control ? control->canvas() : nullptr;
  // GDI may still hold drawing calls in its batch; they must be finished before the pixels are
  // read straight from memory.
  GdiFlush();
  // The text for a missing canvas; the writer gets the same string for its own error.
  std::string error = "there is no preview";
  if (canvas && WritePngFile(path, canvas->bits(), canvas->width(), canvas->height(), error)) return true;
  Tell("Cannot export the preview: " + error, MB_ICONERROR);
  return false;
}

// Makes a font for the new DPI and has the layout scale from it. An unchanged DPI, or a font that
// cannot be read or made, leaves the dialog as it is.
void SettingsDialog::ChangeDpi(int dpi, const RECT *suggested) {
  if (dpi <= 0 || dpi == dpi_) return;
  LOGFONTW font{};
  HFONT current = reinterpret_cast<HFONT>(SendMessageW(window_, WM_GETFONT, 0, 0));
  if (!current || !GetObjectW(current, sizeof font, &font)) return;
  // Scales from the current font and DPI: a height of -12 at 96 dpi becomes -18 at 144. dpi_ must
  // therefore change together with the font, or the next change would start from the wrong base.
  font.lfHeight = MulDiv(font.lfHeight, dpi, dpi_);
  HFONT scaled = CreateFontIndirectW(&font);
  if (!scaled) return;
  dpi_ = dpi;
  SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(scaled), FALSE);
  if (suggested)
    SetWindowPos(window_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                 suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
  layout_.UseFont(window_, scaled);
  // The old font is deleted only after UseFont has given the controls the new one. The font the
  // dialog manager made is never stored in ownFont_, so it is not deleted here.
  if (ownFont_) DeleteObject(ownFont_);
  ownFont_ = scaled;
}

INT_PTR SettingsDialog::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_COMMAND:
    Command(LOWORD(wParam), HIWORD(wParam));
    return TRUE;
  case WM_HSCROLL:
    // Other controls can send WM_HSCROLL too, so the sender is compared with the slider.
    if (reinterpret_cast<HWND>(lParam) == GetDlgItem(window_, IDC_ANGLE_SLIDER)) SyncAngle(window_, true);
    return TRUE;
  case WM_SIZE:
    layout_.Apply(window_);
    return TRUE;
  case WM_GETMINMAXINFO: {
    const SIZE minimum = layout_.MinimumWindowSize(window_);
    // Computed at each request, so the limit follows the current font after a DPI change.
    reinterpret_cast<MINMAXINFO *>(lParam)->ptMinTrackSize = {minimum.cx, minimum.cy};
    return TRUE;
  }
  case 0x02E0:  // WM_DPICHANGED
    ChangeDpi(LOWORD(wParam), reinterpret_cast<const RECT *>(lParam));
    return TRUE;
  case WM_CLOSE:
    // The dialog is modeless, so it is ended by DestroyWindow and not by EndDialog.
    DestroyWindow(window_);
    return TRUE;
  case WM_DESTROY:
    // The parent gets WM_DESTROY while its children still exist, so the preview can be reached
    // here and release its object before the plug-in goes.
    if (PreviewControl *control = preview()) control->UsePlugin(nullptr, "the dialog is closing");
    if (interactive_) PostQuitMessage(0);
    return TRUE;
  case WM_NCDESTROY:
    // The last message to the window; clearing the handle keeps the destructor from destroying it
    // again.
    window_ = nullptr;
    return FALSE;
  }
  return FALSE;
}

INT_PTR CALLBACK SettingsDialog::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto *self = reinterpret_cast<SettingsDialog *>(lParam);
    SetWindowLongPtrW(window, DWLP_USER, lParam);
    // CreateDialogParamW has not returned yet, so window_ is set here for Initialize to use.
    self->window_ = window;
    self->Initialize();
    return TRUE;
  }
  auto *self = reinterpret_cast<SettingsDialog *>(GetWindowLongPtrW(window, DWLP_USER));
  // Messages that arrive before WM_INITDIALOG find no object and are left to the dialog manager.
  return self ? self->Handle(message, wParam, lParam) : FALSE;
}
