// The loader calls a host makes, over dlopen, so that one host source loads
// the plug-in on both builds. A name without an extension gets .so where
// Windows would add .dll. A bare file name is looked for beside the
// program first, as Windows looks in the application's folder first; then
// dlopen's own search, which includes this library's folder ($ORIGIN), so
// a plug-in installed beside the stand-in is found from anywhere. The
// thread's last error takes Windows's codes. Modules are handed out and
// taken back only through a table of the loads made here, so that a made-up
// or already freed handle fails instead of reaching dlclose.
#include <windows.h>

#include "Utf.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <string>

namespace {

thread_local DWORD lastError = ERROR_SUCCESS;

// dlopen answers the same handle for a library loaded twice: count the loads.
struct ModuleTable {
  std::mutex lock;
  std::map<void *, size_t> loads;
};

ModuleTable &Modules() {
  static auto *table = new ModuleTable;  // outlives every static destructor
  return *table;
}

bool IsLoaded(HMODULE module) {
  ModuleTable &table = Modules();
  std::lock_guard<std::mutex> hold(table.lock);
  return table.loads.count(module) != 0;
}

// As Windows adds .dll to a name without an extension, this adds .so; a
// trailing dot means "no extension" and goes.
std::string WithDefaultExtension(std::string name) {
  const size_t base = name.find_last_of('/') + 1;
  if (!name.empty() && name.back() == '.') {
    name.pop_back();
  } else if (name.find('.', base) == std::string::npos) {
    name += ".so";
  }
  return name;
}

std::string ProgramFolder() {
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "";
  const std::string program(path, size_t(length));
  return program.substr(0, program.find_last_of('/') + 1);
}

bool IsFile(const std::string &path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void *Open(const std::string &path) { return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); }

}  // namespace

HMODULE WINAPI LoadLibraryW(LPCWSTR lpLibFileName) {
  if (!lpLibFileName || !*lpLibFileName) {
    lastError = ERROR_INVALID_PARAMETER;
    return nullptr;
  }
  // Unpaired surrogates become U+FFFD, which names no file.
  const std::string name = WithDefaultExtension(Utf16ToUtf8(lpLibFileName));
  void *module = nullptr;
  bool found = false;
  if (name.find('/') == std::string::npos) {
    const std::string beside = ProgramFolder() + name;
    found = IsFile(beside);
    if (found) module = Open(beside);
    if (!module) module = Open(name);
  } else {
    module = Open(name);
  }
  // Windows says "not found" for a missing file and "bad format" for one
  // that is there but does not load.
  if (!module) {
    lastError = found || IsFile(name) ? ERROR_BAD_EXE_FORMAT : ERROR_MOD_NOT_FOUND;
    return nullptr;
  }
  ModuleTable &table = Modules();
  std::lock_guard<std::mutex> hold(table.lock);
  ++table.loads[module];
  return static_cast<HMODULE>(module);
}

FARPROC WINAPI GetProcAddress(HMODULE hModule, LPCSTR lpProcName) {
  if (!hModule || !IsLoaded(hModule)) {
    lastError = ERROR_INVALID_HANDLE;
    return nullptr;
  }
  // Names below 0x10000 are ordinals on Windows; the stand-in looks up by name only.
  if (reinterpret_cast<uintptr_t>(lpProcName) < 0x10000) {
    lastError = ERROR_PROC_NOT_FOUND;
    return nullptr;
  }
  void *symbol = dlsym(hModule, lpProcName);
  if (!symbol) {
    lastError = ERROR_PROC_NOT_FOUND;
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(symbol);
}

BOOL WINAPI FreeLibrary(HMODULE hLibModule) {
  ModuleTable &table = Modules();
  {
    std::lock_guard<std::mutex> hold(table.lock);
    const auto entry = table.loads.find(hLibModule);
    if (entry == table.loads.end()) {
      lastError = ERROR_INVALID_HANDLE;
      return FALSE;
    }
    if (--entry->second == 0) table.loads.erase(entry);
  }
  dlclose(hLibModule);
  return TRUE;
}

DWORD WINAPI GetLastError(void) { return lastError; }

void WINAPI SetLastError(DWORD dwErrCode) { lastError = dwErrCode; }
