// A host that unloads the plug-in with objects it never released (a host
// bug, but one that a dialog closed in a hurry makes): the objects go with
// the module, their drawing objects and memory included. A copy of the
// module under its own name is loaded, so that the program's own instance
// does not keep it in.
#include "PluginHost.h"
#include "ProcessMeasures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>
#endif

namespace {

std::string CopyOfThePlugin() {
#ifdef _WIN32
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  const std::string copy = std::string(folder) + "unloaded_plugin_" + std::to_string(GetCurrentProcessId()) + ".dll";
#else
  const std::string copy = "/tmp/unloaded_plugin_" + std::to_string(getpid()) + ".so";
#endif
  std::ifstream source(DefaultPluginPath(), std::ios::binary);
  std::ofstream target(copy, std::ios::binary | std::ios::trunc);
  target << source.rdbuf();
  return source && target ? copy : std::string();
}

bool StillLoaded(const std::string &path) {
#ifdef _WIN32
  return GetModuleHandleA(path.c_str()) != nullptr;
#else
  void *module = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (module) dlclose(module);
  return module != nullptr;
#endif
}

// One dialog's life, ended without a release: load, make and paint the
// objects, unload.
bool CycleLeavingObjects(const std::string &path, int objects) {
  bool painted = true;
  {
    PluginLibrary plugin;
    if (!plugin.Load(path)) return false;
    SettingList list{{u"documentsize_x", u"2100"}, {u"documentsize_y", u"2970"}, {u"text", u"left alive"},
                     {u"repeat", u"repeat"}, {u"angle", u"30"}};
    HostCanvas canvas(120, 160);
    for (int i = 0; i < objects; ++i) {
      void *object = plugin.createObject();
      painted = painted && object && plugin.paintImage(object, list.head(), canvas.dc()) == 1;
    }
  }
  return painted && !StillLoaded(path);
}

TEST(Unload, ObjectsLeftAliveAreReleased) {
  const std::string path = CopyOfThePlugin();
  ASSERT_FALSE(path.empty());
  ASSERT_TRUE(CycleLeavingObjects(path, 1));  // what the process keeps once
  const long liveBefore = LiveDrawingObjects();
  const long freeBefore = FreeGdiObjects();
  const long long memoryBefore = CommittedPrivateBytes();
  const int cycles = CountFromEnvironment("HOSTILE_UNLOAD_CYCLES", 40);
  constexpr int kObjects = 4;
  int good = 0;
  for (int i = 0; i < cycles; ++i) good += CycleLeavingObjects(path, kObjects);
  const long long grown = CommittedPrivateBytes() - memoryBefore;
  const long objectsGained = liveBefore >= 0 ? LiveDrawingObjects() - liveBefore : freeBefore - FreeGdiObjects();
  std::remove(path.c_str());
  EXPECT_EQ(good, cycles) << "each cycle paints and unloads";
  std::printf("%d unloads with %d objects left alive: committed memory %+lld KiB, drawing objects %+ld\n", cycles,
              kObjects, grown >> 10, objectsGained);
  EXPECT_EQ(objectsGained, 0) << "the objects' DCs and bitmaps went with the module";
  // Each object kept held about 0.2 MB.
  if (memoryBefore >= 0) {
    EXPECT_LT(grown, 2ll << 20);
  }
}

}  // namespace
