// The build's plug-in as every benchmark program loads it: from the default
// path, with the loader's message printed when it does not load.
#pragma once

#include "PluginLibrary.h"

#include <cstdio>

namespace bench {

inline bool LoadPlugin(PluginLibrary &plugin) {
  if (plugin.Load(DefaultPluginPath())) return true;
  std::fprintf(stderr, "%s\n", plugin.error().c_str());
  return false;
}

// One plug-in for the whole program, loaded on first use, for benchmarks
// registered from several files; a failed load leaves its exports null.
inline PluginLibrary &SharedPlugin() {
  static PluginLibrary plugin;
  static const bool loaded = LoadPlugin(plugin);
  static_cast<void>(loaded);
  return plugin;
}

}  // namespace bench
