// The test host's plug-in, loaded on first use and kept for the program.
#include "PluginHost.h"

#ifndef _WIN32
#include <standin.h>
#endif

PluginLibrary &Plugin() {
  static PluginLibrary *plugin = [] {
    auto *loaded = new PluginLibrary();
    if (!loaded->Load(DefaultPluginPath())) ADD_FAILURE() << loaded->error();
    return loaded;
  }();
  return *plugin;
}

long LiveDrawingObjects() {
#ifdef _WIN32
  return -1;
#else
  return static_cast<long>(StandInLiveObjectCount());
#endif
}

void AddA4Portrait(SettingList &list) {
  list.Add(u"documentsize_x", u"2100");
  list.Add(u"documentsize_y", u"2970");
}
