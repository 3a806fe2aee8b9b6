// Windows: main's argv is in the ANSI code page, which cannot hold a
// Japanese face name on a Western system, so the arguments are read again
// from the UTF-16 command line, and files are opened by UTF-16 name.
#include "Utf8System.h"

#include "Utf.h"

#include <windows.h>
#include <shellapi.h>

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

namespace {

std::u16string Wide(const wchar_t *text) { return std::u16string(reinterpret_cast<const char16_t *>(text)); }

std::wstring Native(const std::string &utf8) {
  const std::u16string wide = Utf8ToUtf16(utf8);
  return std::wstring(wide.begin(), wide.end());
}

}  // namespace

std::vector<std::string> ProgramArguments(int argc, char **argv) {
  int count = 0;
  wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!wide) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(Utf16ToUtf8(Wide(wide[i])));
  LocalFree(wide);
  return arguments;
}

FILE *OpenFileUtf8(const std::string &path, const char *mode) {
  return _wfopen(Native(path).c_str(), Native(mode).c_str());
}

bool RemoveFileUtf8(const std::string &path) { return _wremove(Native(path).c_str()) == 0; }

FILE *CreateNewFileUtf8(const std::string &path) {
  const int descriptor = _wopen(Native(path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
  if (descriptor < 0) return nullptr;
  FILE *file = _fdopen(descriptor, "wb");
  if (!file) _close(descriptor);
  return file;
}

// rename() refuses an existing target on Windows; MoveFileExW replaces it.
bool ReplaceFileUtf8(const std::string &from, const std::string &to) {
  if (MoveFileExW(Native(from).c_str(), Native(to).c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
  const DWORD error = GetLastError();
  errno = error == ERROR_ACCESS_DENIED ? EACCES : error == ERROR_PATH_NOT_FOUND ? ENOENT : EIO;
  return false;
}

bool IsFolderUtf8(const std::string &path) {
  const DWORD attributes = GetFileAttributesW(Native(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

unsigned long ProcessId() { return GetCurrentProcessId(); }
