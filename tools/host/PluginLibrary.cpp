// Resolving the exports, the same on every platform.
#include "PluginLibrary.h"

// Loads a module and resolves its three exports through the platform's own open, find and close
// methods. Load drops an earlier module first and closes the new one when an export is missing, so
// afterwards the function pointers are either all set or all null.
PluginLibrary::~PluginLibrary() { CloseModule(); }

bool PluginLibrary::Load(const std::string &path) {
  CloseModule();
  error_.clear();
  module_ = OpenModule(path);
  if (!module_) return false;
  createObject = reinterpret_cast<KVT_CreateObjectFunction>(FindExport("KVT_CreateObject"));
  paintImage = reinterpret_cast<KVT_PaintImageFunction>(FindExport("KVT_PaintImage"));
  releaseObject = reinterpret_cast<KVT_ReleaseObjectFunction>(FindExport("KVT_ReleaseObject"));
  std::string missing;
  if (!createObject) missing += " KVT_CreateObject";
  if (!paintImage) missing += " KVT_PaintImage";
  if (!releaseObject) missing += " KVT_ReleaseObject";
  if (missing.empty()) return true;
  error_ = path + " lacks the exports" + missing;
  CloseModule();
  return false;
}
