// The defaults file and the locale's paper. The paper is asked of the
// locale at every start, so that one file serves every country.
#include "DialogDefaults.h"

#include "PaperSizes.h"
#include "SettingsFile.h"
#include "Utf.h"

#include <windows.h>

namespace {

const char kDefaultsFile[] = "dialog-defaults.txt";
constexpr int kLetterPaper = 1;  // LOCALE_IPAPERSIZE's DMPAPER_LETTER

// Returns a reference into the static table of PaperSizes, so it stays valid after the call. An
// unknown name falls back to the first entry, but "Letter" and "A4" are both in the table.
const PaperSize &Named(const std::string &name) {
  for (const PaperSize &paper : PaperSizes())
    if (paper.name == name) return paper;
  return PaperSizes().front();
}

}  // namespace

// Keeps the program's path up to and including its last slash or backslash. GetModuleFileNameW
// returns the full buffer length when it cuts a path short, so a length of MAX_PATH counts as
// failure; the result is then the bare file name, relative to the current directory.
std::string DefaultsPath() {
  wchar_t path[MAX_PATH] = L"";
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::string program = length > 0 && length < MAX_PATH ? Utf16ToUtf8(reinterpret_cast<const char16_t *>(path)) : "";
  const size_t slash = program.find_last_of("/\\");
  return (slash == std::string::npos ? std::string() : program.substr(0, slash + 1)) + kDefaultsFile;
}

std::vector<Setting> LocalePaper() {
  wchar_t kind[8] = L"";
  const bool letter = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IPAPERSIZE, kind, 8) > 0 && _wtoi(kind) == kLetterPaper;
  const PaperSize &paper = Named(letter ? "Letter" : "A4");
  return {{"documentsize_x", std::to_string(paper.width)}, {"documentsize_y", std::to_string(paper.height)}};
}

std::vector<Setting> ReadDialogDefaults(const std::string &path, std::string &error) {
  // The locale's paper goes in first so that the file's own settings are put over it.
  std::vector<Setting> defaults = LocalePaper();
  std::vector<Setting> file;
  error = ReadSettingsFile(path, file);
  for (const Setting &setting : file) PutSetting(defaults, setting);
  return defaults;
}
