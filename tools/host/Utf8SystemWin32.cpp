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

// Devices (NUL, CON, COM1) and pipes open as files whose type is not disk.
PathKind KindOfPathUtf8(const std::string &path) {
  const DWORD attributes = GetFileAttributesW(Native(path).c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return PathKind::Folder;
  HANDLE file = CreateFileW(Native(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return PathKind::Missing;
  const DWORD type = GetFileType(file);
  CloseHandle(file);
  return type == FILE_TYPE_DISK ? PathKind::Regular : PathKind::Other;
}

// The system follows the links when it opens the file and names where it
// ended; a path that opens as nothing is taken as it is.
bool FinalPathUtf8(const std::string &path, std::string &final) {
  final = path;
  HANDLE file = CreateFileW(Native(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return true;
  wchar_t name[32768];
  const DWORD length = GetFileType(file) == FILE_TYPE_DISK
                           ? GetFinalPathNameByHandleW(file, name, 32768, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS)
                           : 0;
  CloseHandle(file);
  if (length == 0 || length >= 32768) return true;
  std::u16string wide(reinterpret_cast<const char16_t *>(name), length);
  if (wide.compare(0, 8, u"\\\\?\\UNC\\") == 0) wide = u"\\" + wide.substr(7);
  else if (wide.compare(0, 4, u"\\\\?\\") == 0) wide = wide.substr(4);
  final = Utf16ToUtf8(wide);
  return true;
}

FILE *BinaryStandardOutput() {
  std::fflush(stdout);
  _setmode(_fileno(stdout), _O_BINARY);
  return stdout;
}

unsigned long ProcessId() { return GetCurrentProcessId(); }
