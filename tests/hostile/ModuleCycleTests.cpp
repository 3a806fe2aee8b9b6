// Windows: a host that loads the plug-in, uses it and unloads it, over and
// over (a dialog opened and closed all day). A copy of the DLL under its own
// name is loaded, so that the program's own instance does not keep it in.
#include "PluginHost.h"
#include "ProcessMeasures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#ifdef _WIN32

namespace {

std::wstring CopyOfThePlugin() {
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  const std::wstring copy = std::wstring(folder) + L"cycled_plugin_" + std::to_wstring(GetCurrentProcessId()) + L".dll";
  const std::string source = DefaultPluginPath();
  const std::wstring wideSource(source.begin(), source.end());
  return CopyFileW(wideSource.c_str(), copy.c_str(), FALSE) ? copy : std::wstring();
}

// One dialog's life: load, one paint, release, unload.
bool Cycle(const std::wstring &path) {
  HMODULE module = LoadLibraryW(path.c_str());
  if (!module) return false;
  auto create = reinterpret_cast<KVT_CreateObjectFunction>(GetProcAddress(module, "KVT_CreateObject"));
  auto paint = reinterpret_cast<KVT_PaintImageFunction>(GetProcAddress(module, "KVT_PaintImage"));
  auto release = reinterpret_cast<KVT_ReleaseObjectFunction>(GetProcAddress(module, "KVT_ReleaseObject"));
  bool painted = false;
  if (create && paint && release) {
    SettingList list{{u"documentsize_x", u"2100"}, {u"documentsize_y", u"2970"}, {u"text", u"x"}};
    HostCanvas canvas(20, 30);
    void *preview = create();
    painted = paint(preview, list.head(), canvas.dc()) == 1;
    release(preview);
  }
  FreeLibrary(module);
  return painted && !GetModuleHandleW(path.c_str());
}

TEST(ModuleCycles, FiveHundredLoadsAndUnloadsKeepMemoryFlat) {
  const std::wstring path = CopyOfThePlugin();
  ASSERT_FALSE(path.empty());
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(Cycle(path));  // what the process keeps once
  const long long before = CommittedPrivateBytes();
  const int kCycles = CountFromEnvironment("HOSTILE_MODULE_CYCLES", 500);
  int good = 0;
  for (int i = 0; i < kCycles; ++i) good += Cycle(path);
  const long long grown = CommittedPrivateBytes() - before;
  DeleteFileW(path.c_str());
  std::printf("%d load/paint/unload cycles: committed memory %+lld KiB\n", kCycles, grown >> 10);
  EXPECT_EQ(good, kCycles) << "each cycle loads, paints and unloads";
  // A module that leaked its runtime's pool would grow about 70 KB a cycle.
  EXPECT_LT(grown, 2ll << 20);
}

}  // namespace

#endif
