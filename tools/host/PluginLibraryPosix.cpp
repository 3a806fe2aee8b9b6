// Loading with dlopen.
#include "PluginLibrary.h"

#include <dlfcn.h>

#include <cstdlib>

// Provides the module calls with dlopen, dlsym and dlclose. RTLD_NOW makes an unresolved symbol
// fail here, with a message, rather than at a later call.
void *PluginLibrary::OpenModule(const std::string &path) {
  void *module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    const char *reason = dlerror();
    error_ = "cannot load " + path + ": " + (reason ? reason : "unknown reason");
  }
  return module;
}

void *PluginLibrary::FindExport(const char *name) { return dlsym(module_, name); }

// The pointers lead into the module, so they go with it.
void PluginLibrary::CloseModule() {
  if (module_) dlclose(module_);
  module_ = nullptr;
  createObject = nullptr;
  paintImage = nullptr;
  releaseObject = nullptr;
}

const char *PluginFileName() { return "driverpreventioncopypatternpreview.so"; }

std::string DefaultPluginPath() {
  if (const char *path = std::getenv("PLUGIN_PATH")) return path;
  // Without a slash dlopen would search the library paths instead of the current folder.
  return std::string("./") + PluginFileName();
}
