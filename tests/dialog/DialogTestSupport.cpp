// The dialog tests' helpers. The preview tool runs as its own process, so
// the comparison is with the program users run, not with a copy of its code.
#include "DialogTestSupport.h"

#include "DialogDefaults.h"
#include "PreviewControl.h"
#include "Utf.h"
#include "WindowShot.h"

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

// An empty PLUGIN_PATH counts as unset. The result goes unquoted into the preview tool's command
// line, so it must contain no spaces.
std::string PluginPath() {
  const char *path = std::getenv("PLUGIN_PATH");
  return path && *path ? path : "driverpreventioncopypatternpreview.dll";
}

// Empties this thread's queue and returns without waiting for more. Messages bypass
// IsDialogMessage here, so keyboard navigation has to be tested by calling that directly.
void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// Returns null when the window can't be created. It is shown without being activated, and
// UpdateWindow paints it at once instead of when the queue runs empty.
std::unique_ptr<SettingsDialog> OpenDialog(const std::string &plugin) {
  std::string error;
  auto dialog = std::make_unique<SettingsDialog>(false, ReadDialogDefaults(DefaultsPath(), error));
  if (!dialog->Create(GetModuleHandleW(nullptr), plugin)) return nullptr;
  ShowWindow(dialog->window(), SW_SHOWNOACTIVATE);
  UpdateWindow(dialog->window());
  Pump();
  return dialog;
}

SettingsDialog *SharedDialog() {
  // Made on the first call and released from its owner, so it lives until the process ends. A
  // failed creation is remembered too: every later call returns null without a new try.
  static SettingsDialog *shared = OpenDialog().release();
  if (!shared) return nullptr;
  shared->Load({}, true);
  shared->FixPreviewSize(0, 0);
  // Comes after the two resets, so that messages they cause are dropped as well.
  shared->TakeMessages();
  Pump();
  return shared;
}

namespace {

Picture FromCanvas(const HostCanvas &canvas) {
  Picture picture{canvas.width(), canvas.height(), {}};
  picture.pixels.assign(canvas.bits(), canvas.bits() + static_cast<size_t>(canvas.width()) * canvas.height());
  // ReadPng leaves the top byte 0, and DifferingPixels compares whole values, so the canvas's top
  // byte must go.
  for (uint32_t &pixel : picture.pixels) pixel &= 0xFFFFFF;
  return picture;
}

// wchar_t has 16 bits on Windows, so copying unit by unit keeps surrogate pairs intact.
std::wstring Wide(const std::string &text) {
  const std::u16string wide = Utf8ToUtf16(text);
  return std::wstring(wide.begin(), wide.end());
}

// Standard error goes to `errors` when one is named.
int RunProgram(const std::string &commandLine, const std::string &errors = "") {
  // CreateProcessW may write into its command line, so it needs a buffer of our own.
  std::wstring command = Wide(commandLine);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  // The TRUE makes the file's handle inheritable; without it the child could not write to it.
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  HANDLE errorFile = errors.empty() ? INVALID_HANDLE_VALUE
                                    : CreateFileW(Wide(errors).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                                                  CREATE_ALWAYS, 0, nullptr);
  if (errorFile != INVALID_HANDLE_VALUE) {
    // This flag replaces all three standard handles, so input and output are passed on along with
    // the error file.
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = errorFile;
  }
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessW(nullptr, &command[0], nullptr, nullptr, errorFile != INVALID_HANDLE_VALUE, 0,
                                      nullptr, nullptr, &startup, &process);
  // The child holds its own copy by now. This one is closed whether or not the start succeeded.
  if (errorFile != INVALID_HANDLE_VALUE) CloseHandle(errorFile);
  if (!started) return -1;
  // If the minute runs out, the exit code read below is STILL_ACTIVE, 259, which callers testing
  // for 0 take as a failure.
  WaitForSingleObject(process.hProcess, 60000);
  DWORD status = 1;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(status);
}

}  // namespace

Picture ShownPreview(SettingsDialog &dialog) {
  Pump();
  HWND preview = dialog.preview()->window();
  // RDW_UPDATENOW has the window painted before the call returns, so the shot can't catch an older
  // picture.
  RedrawWindow(preview, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const std::unique_ptr<HostCanvas> shot = ClientShot(preview);
  return shot ? FromCanvas(*shot) : Picture{};
}

Picture ReadPng(const std::string &path) {
  int width = 0, height = 0, channels = 0;
  // The last argument asks for three bytes per pixel whatever the file holds, which the indexing
  // by 3 * i relies on. The bytes FF 80 00 become 0xFF8000.
  unsigned char *rgb = stbi_load(path.c_str(), &width, &height, &channels, 3);
  Picture picture;
  if (!rgb) return picture;
  picture.width = width;
  picture.height = height;
  for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i)
    picture.pixels.push_back((rgb[3 * i] << 16) | (rgb[3 * i + 1] << 8) | rgb[3 * i + 2]);
  stbi_image_free(rgb);
  return picture;
}

Picture PreviewToolPicture(const std::vector<Setting> &settings, int width, int height) {
  // Numbers the files, so each call in a run has its own and they remain for inspection
  // afterwards.
  static int serial = 0;
  CreateDirectoryW(L"dialog-test-files", nullptr);
  const std::string stem = "dialog-test-files\\expected-" + std::to_string(++serial);
  FILE *file = std::fopen((stem + ".txt").c_str(), "wb");
  if (!file) return {};
  for (const Setting &setting : settings) std::fprintf(file, "%s=%s\n", setting.name.c_str(), setting.value.c_str());
  std::fclose(file);
  const std::string command = "preview.exe --quiet --plugin " + PluginPath() + " --size " + std::to_string(width) +
                              "x" + std::to_string(height) + " --settings " + stem + ".txt -o " + stem + ".png";
  // Checking the status first keeps a picture left by an earlier run from being read as this
  // one's.
  if (RunProgram(command) != 0) return {};
  return ReadPng(stem + ".png");
}

// Runs the tool without --quiet and ignores its exit status, since the notes are wanted either
// way. Trouble with the files comes back as a single entry, so a failed comparison shows the
// reason.
std::vector<std::string> PreviewToolNotes(const std::vector<Setting> &settings) {
  static int serial = 0;
  CreateDirectoryW(L"dialog-test-files", nullptr);
  const std::string stem = "dialog-test-files\\notes-" + std::to_string(++serial);
  FILE *file = std::fopen((stem + ".txt").c_str(), "wb");
  if (!file) return {"cannot write " + stem + ".txt"};
  for (const Setting &setting : settings) std::fprintf(file, "%s=%s\n", setting.name.c_str(), setting.value.c_str());
  std::fclose(file);
  RunProgram("preview.exe --plugin " + PluginPath() + " --settings " + stem + ".txt -o " + stem + ".png", stem + ".err");
  std::vector<std::string> notes;
  FILE *errors = std::fopen((stem + ".err").c_str(), "rb");
  if (!errors) return {"no standard error from the preview tool"};
  const std::string lead = "preview: note: ";
  for (char line[4096]; std::fgets(line, sizeof line, errors);) {
    std::string text = line;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // "preview: note: abc" is kept as "abc"; lines with another start are dropped.
    if (text.compare(0, lead.size(), lead) == 0) notes.push_back(text.substr(lead.size()));
  }
  std::fclose(errors);
  return notes;
}

// A mismatch gives the larger pixel count plus one, so it is never 0: 100 against 200 pixels gives
// 201. Two empty pictures do count as equal, so callers must check the size themselves.
size_t DifferingPixels(const Picture &a, const Picture &b) {
  if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size())
    return std::max(a.pixels.size(), b.pixels.size()) + 1;
  size_t differing = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) differing += a.pixels[i] != b.pixels[i];
  return differing;
}

void SelectChoice(HWND dialog, int id, const wchar_t *label) {
  HWND combo = GetDlgItem(dialog, id);
  // Starting at -1 searches the whole list, and only an entry equal to the full label matches. A
  // failed ASSERT here leaves this helper, not the calling test.
  const LRESULT index = SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(label));
  ASSERT_NE(index, CB_ERR) << "no entry " << Utf16ToUtf8(reinterpret_cast<const char16_t *>(label));
  SendMessageW(combo, CB_SETCURSEL, index, 0);
  // CB_SETCURSEL sends the parent no notification, so the one a person's choice would cause is
  // sent by hand.
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
  Pump();
}

// Selects the old text, deletes it with a backspace and sends the new text one UTF-16 unit at a
// time, so the edit control handles it as typing.
void TypeInto(HWND dialog, int id, const std::string &text) {
  HWND edit = GetDlgItem(dialog, id);
  SendMessageW(edit, EM_SETSEL, 0, -1);
  SendMessageW(edit, WM_CHAR, VK_BACK, 0);
  for (char16_t unit : Utf8ToUtf16(text)) SendMessageW(edit, WM_CHAR, unit, 0);
  Pump();
}

void Click(HWND dialog, int id) {
  SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
  Pump();
}

// The size is that of the whole window with its frame, not of the client area.
void ResizeWindow(HWND dialog, int width, int height) {
  SetWindowPos(dialog, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Pump();
}

size_t FreeGdiSlots() {
  std::vector<HRGN> made;
  // Reserved up front so that the vector seldom has to grow while GDI handles are running out.
  made.reserve(1 << 16);
  // The cap ends the loop even where creation never fails.
  while (made.size() < (1u << 20)) {
    HRGN region = CreateRectRgn(0, 0, 1, 1);
    if (!region) break;
    made.push_back(region);
  }
  for (HRGN region : made) DeleteObject(region);
  return made.size();
}

size_t PrivateBytes() {
  size_t total = 0;
  MEMORY_BASIC_INFORMATION region{};
  for (const char *address = nullptr; VirtualQuery(address, &region, sizeof region) == sizeof region;) {
    // Reserved address space, mapped files and program images are left out.
    if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) total += region.RegionSize;
    const char *next = static_cast<const char *>(region.BaseAddress) + region.RegionSize;
    // Stops the walk should the address wrap round at the top of the address space.
    if (next <= address) break;
    address = next;
  }
  return total;
}
