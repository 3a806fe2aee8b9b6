// Windows: a structured exception raised inside an export, where the host
// handed a corrupt object pointer, ends in the export's neutral answer, and
// the library goes on serving real objects. The fake objects' virtual
// tables lead to unmapped memory, to null, or to a function that divides by
// zero, so each export meets an access violation and a division by zero.
#include "PaintScenarios.h"
#include "PluginHost.h"

#include <gtest/gtest.h>

#ifdef _WIN32

namespace {

// Any slot of the fake table may be called, with any arguments. Both
// operands are read at run time, so the processor itself divides.
int DivideByZero() {
  volatile int one = 1, zero = 0;
  return one / zero;
}

const void *UnmappedPage() {
  void *page = VirtualAlloc(nullptr, 4096, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  VirtualFree(page, 0, MEM_RELEASE);
  return page;
}

// An object is a pointer to its virtual table.
struct FakeObject {
  const void *table;
};

struct CorruptObjects {
  void *dividingTable[16];
  FakeObject dividing{dividingTable};
  FakeObject nullTable{nullptr};
  FakeObject unmappedTable{UnmappedPage()};
  CorruptObjects() {
    for (void *&slot : dividingTable) slot = reinterpret_cast<void *>(&DivideByZero);
  }
  std::vector<std::pair<const char *, void *>> All() {
    return {{"object in unmapped memory", const_cast<void *>(UnmappedPage())},
            {"table at null", &nullTable},
            {"table in unmapped memory", &unmappedTable},
            {"table that divides by zero", &dividing}};
  }
};

TEST(StructuredFault, CorruptObjectPointerInEachExport) {
  PreviewObject survivor;
  ASSERT_NE(survivor.get(), nullptr);
  robustness::Pairs pairs = robustness::LooksAndRepeatModes().front().settings;
  SettingList list;
  robustness::Fill(list, pairs);
  HostCanvas canvas(robustness::kCanvasWidth, robustness::kCanvasHeight);
  ASSERT_EQ(survivor.Paint(list, canvas.dc()), 1);
  const robustness::Picture whole = robustness::Snapshot(canvas);

  CorruptObjects corrupt;
  for (const auto &[what, object] : corrupt.All()) {
    SCOPED_TRACE(what);
    canvas.Fill(robustness::kUntouched);
    EXPECT_EQ(Plugin().paintImage(object, list.head(), canvas.dc()), 0);
    EXPECT_TRUE(robustness::IsUntouched(robustness::Snapshot(canvas)));
    Plugin().releaseObject(object);  // returns: the fault stays inside

    EXPECT_EQ(survivor.Paint(list, canvas.dc()), 1) << "an object made before still paints";
    EXPECT_TRUE(robustness::Snapshot(canvas) == whole);
    PreviewObject fresh;
    ASSERT_NE(fresh.get(), nullptr) << "and new objects can be made";
    EXPECT_EQ(fresh.Paint(list, canvas.dc()), 1);
  }
}

}  // namespace

#endif
