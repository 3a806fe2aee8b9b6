// The host's pairs are copied once per paint, by the list walk: the
// translation renames the copy in place and the renderer takes it over, so a
// long list costs one map node and its two strings a pair, not three maps.
#include "AllocationFailure.h"
#include "PluginHost.h"
#include "driverpreventioncopypatternpreview.h"

#include <gtest/gtest.h>

#include <string>

using allocation_failure::AllocationCount;
using allocation_failure::FailAllocation;

namespace {

// Allocations of one paint of the list, on an object that has painted it.
size_t AllocationsOfAPaint(SettingList &list) {
  void *preview = KVT_CreateObject();
  HostCanvas canvas(40, 50);
  EXPECT_EQ(KVT_PaintImage(preview, list.head(), canvas.dc()), 1);
  FailAllocation(0);
  EXPECT_EQ(KVT_PaintImage(preview, list.head(), canvas.dc()), 1);
  const size_t made = AllocationCount();
  KVT_ReleaseObject(preview);
  return made;
}

TEST(SettingsCopy, EachPairIsCopiedOnce) {
  SettingList small;
  AddA4Portrait(small);
  small.Add(u"pdcc_preventioncopypattern_text", u"a text long enough to live on the heap");
  const size_t base = AllocationsOfAPaint(small);

  constexpr size_t kExtra = 2000;
  SettingList large;
  AddA4Portrait(large);
  large.Add(u"pdcc_preventioncopypattern_text", u"a text long enough to live on the heap");
  for (size_t i = 0; i < kExtra; ++i) {
    const std::string name = "an unknown setting name, long enough " + std::to_string(i);
    large.Add(std::u16string(name.begin(), name.end()), u"and a value long enough for the heap too");
  }
  const size_t made = AllocationsOfAPaint(large);
  std::printf("a paint of %zu more pairs makes %zu more allocations\n", kExtra, made - base);
  // A node, a name and a value a pair; a second copy would add as many.
  EXPECT_LE(made - base, 3 * kExtra);
  EXPECT_GE(made - base, 3 * kExtra) << "every pair is copied";
}

}  // namespace
