// The plug-in as a host loads it: by file name, with its three exports
// resolved, or a message that says what went wrong.
#pragma once

#include "driverpreventioncopypatternpreview.h"

#include <string>

class PluginLibrary {
public:
  PluginLibrary() = default;
  ~PluginLibrary();
  PluginLibrary(const PluginLibrary &) = delete;
  PluginLibrary &operator=(const PluginLibrary &) = delete;

  // False with error() filled when the file does not load or lacks exports.
  bool Load(const std::string &path);
  const std::string &error() const { return error_; }

  KVT_CreateObjectFunction createObject = nullptr;
  KVT_PaintImageFunction paintImage = nullptr;
  KVT_ReleaseObjectFunction releaseObject = nullptr;

private:
  void *OpenModule(const std::string &path);
  void *FindExport(const char *name);
  void CloseModule();

  void *module_ = nullptr;
  std::string error_;
};

// The plug-in's file name on this platform, and where the tests find it.
const char *PluginFileName();
std::string DefaultPluginPath();
