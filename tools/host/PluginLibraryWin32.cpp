// Loading with LoadLibraryW.
#include "PluginLibrary.h"

#include "Utf.h"

#include <cstdlib>

// Provides the module calls with LoadLibraryW, GetProcAddress and FreeLibrary, turning the UTF-8
// path into UTF-16 for the wide call.
void *PluginLibrary::OpenModule(const std::string &path) {
  const std::u16string wide = Utf8ToUtf16(path);
  HMODULE module = LoadLibraryW(reinterpret_cast<LPCWSTR>(wide.c_str()));
  if (!module) error_ = "cannot load " + path + ": error " + std::to_string(GetLastError());
  return module;
}

void *PluginLibrary::FindExport(const char *name) {
  return reinterpret_cast<void *>(GetProcAddress(static_cast<HMODULE>(module_), name));
}

// The function pointers lead into the module's code, so they are cleared with it. A second call
// does nothing, which lets the destructor follow a failed Load.
void PluginLibrary::CloseModule() {
  if (module_) FreeLibrary(static_cast<HMODULE>(module_));
  module_ = nullptr;
  createObject = nullptr;
  paintImage = nullptr;
  releaseObject = nullptr;
}

const char *PluginFileName() { return "driverpreventioncopypatternpreview.dll"; }

std::string DefaultPluginPath() {
  if (const char *path = std::getenv("PLUGIN_PATH")) return path;
  return PluginFileName();
}
