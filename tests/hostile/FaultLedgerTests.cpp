// Windows: a structured fault inside an export skips the destructors of
// every frame between it and the barrier; what those frames held (memory,
// drawing objects, selections, clip regions) is released all the same, and
// the host's process keeps every byte and object it had. Faults are planted
// in work of the test's own making and inside a real paint, through a
// renderer that faults in the middle of the pattern pass.
#include "CallLedger.h"
#include "CopyPatternPreview.h"
#include "ExportBarrier.h"
#include "PluginHost.h"
#include "PreviewRegistry.h"
#include "ProcessMeasures.h"
#include "driverpreventioncopypatternpreview.h"
#include "renderer/ScopedGdi.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#ifdef _WIN32

namespace {

enum class Fault { AccessViolation, DivideByZero };

[[gnu::noinline]] int Raise(Fault fault) {
  if (fault == Fault::AccessViolation) {
    volatile int *nowhere = nullptr;
    return *nowhere;
  }
  volatile int one = 1, zero = 0;
  return one / zero;
}

constexpr size_t kBlockBytes = 4u << 20;
constexpr long long kMemorySlack = 16ll << 20;

TEST(FaultLedger, CountsOnlyWhatTheOpenCallMadeAndDidNotKeep) {
  EXPECT_EQ(call_ledger::BlocksHeld(), 0u) << "no call open";
  call_ledger::Call call;
  auto *kept = new int(1);
  auto *more = new int(2);
  EXPECT_EQ(call_ledger::BlocksHeld(), 2u);
  call_ledger::KeepWhatIsMade();
  EXPECT_EQ(call_ledger::BlocksHeld(), 0u);
  auto *later = new int(3);
  EXPECT_EQ(call_ledger::BlocksHeld(), 1u);
  delete later;
  EXPECT_EQ(call_ledger::BlocksHeld(), 0u) << "a freed block leaves the ledger";
  delete kept;
  delete more;
}

TEST(FaultLedger, FaultReleasesMemoryObjectsAndSelectionsOfTheCall) {
  HostCanvas host(16, 16);
  const HGDIOBJ hostPen = GetCurrentObject(host.dc(), OBJ_PEN);
  for (const Fault fault : {Fault::AccessViolation, Fault::DivideByZero}) {
    SCOPED_TRACE(fault == Fault::AccessViolation ? "access violation" : "divide by zero");
    const long long before = CommittedPrivateBytes();
    HGDIOBJ pen = nullptr, dc = nullptr, region = nullptr;
    for (int round = 0; round < 32; ++round) {
      const int answer = Guarded(7, [&] {
        ScopedDc work(CreateCompatibleDC(nullptr));
        ScopedObject madePen(CreatePen(PS_SOLID, 1, 0x0000FF));
        ScopedObject clip(CreateRectRgn(0, 0, 4, 4));
        ScopedSelection selection(host.dc(), madePen.get());
        ScopedClip clipping(host.dc(), static_cast<HRGN>(clip.get()));
        std::vector<char> block(kBlockBytes, 1);
        pen = madePen.get();
        dc = work.get();
        region = clip.get();
        return Raise(fault) + block[7];
      });
      ASSERT_EQ(answer, 7) << "the neutral answer";
      EXPECT_EQ(GetObjectType(pen), 0u) << "the call's pen is deleted";
      EXPECT_EQ(GetObjectType(dc), 0u) << "the call's DC is deleted";
      EXPECT_EQ(GetObjectType(region), 0u) << "the call's region is deleted";
      EXPECT_EQ(GetCurrentObject(host.dc(), OBJ_PEN), hostPen) << "the host's pen is back";
      HRGN probe = CreateRectRgn(0, 0, 0, 0);
      EXPECT_EQ(GetClipRgn(host.dc(), probe), 0) << "no clip left on the host's DC";
      DeleteObject(probe);
    }
    const long long grown = CommittedPrivateBytes() - before;
    std::printf("32 faults holding %zu MiB each: committed memory grew %lld KiB\n", kBlockBytes >> 20, grown >> 10);
    EXPECT_LT(grown, kMemorySlack);
  }
}

// A renderer that faults, when told to, in the middle of the pattern pass:
// the pass's font is selected and its clip set; it adds a block and a pen
// of its own, selected too.
bool faultNextPaint = false;

class FaultingRenderer : public CopyPatternRenderer {
public:
  WideString GetPatternText() override {
    if (faultNextPaint) {
      std::vector<char> block(kBlockBytes, 1);
      ScopedObject pen(CreatePen(PS_SOLID, 3, 0x00FF00));
      ScopedSelection selection(memoryDc, pen.get());
      Raise(Fault::AccessViolation);
    }
    return CopyPatternRenderer::GetPatternText();
  }
};

boost::shared_ptr<CopyPatternRenderer> MakeFaultingRenderer() {
  return boost::shared_ptr<CopyPatternRenderer>(new FaultingRenderer());
}

void *CreateFaultingObject() {
  auto *preview = new CopyPatternPreview(&MakeFaultingRenderer);
  if (!preview->Initialize()) return nullptr;
  preview_registry::Add(preview);
  return preview;
}

struct Pixels {
  std::vector<uint32_t> bits;
  explicit Pixels(const HostCanvas &canvas)
      : bits(canvas.bits(), canvas.bits() + static_cast<size_t>(canvas.width()) * canvas.height()) {}
  bool operator==(const Pixels &other) const { return bits == other.bits; }
};

TEST(FaultingPaint, LeavesNothingBehindAndTheObjectPaintsOn) {
  SettingList list{{u"documentsize_x", u"2100"}, {u"documentsize_y", u"2970"}, {u"texttype", u"loginname"},
                   {u"size", u"40"}, {u"angle", u"30"}, {u"repeat", u"repeat"}};
  HostCanvas canvas(120, 160);
  void *fresh = KVT_CreateObject();
  ASSERT_EQ(KVT_PaintImage(fresh, list.head(), canvas.dc()), 1);
  const Pixels reference(canvas);
  KVT_ReleaseObject(fresh);

  void *faulting = CreateFaultingObject();
  ASSERT_NE(faulting, nullptr);
  ASSERT_EQ(KVT_PaintImage(faulting, list.head(), canvas.dc()), 1);
  faultNextPaint = true;
  ASSERT_EQ(KVT_PaintImage(faulting, list.head(), canvas.dc()), 0);  // the first one fills what is kept per process
  const long long memoryBefore = CommittedPrivateBytes();
  const long objectsBefore = FreeGdiObjects();
  canvas.Fill(0x123456);
  const Pixels untouched(canvas);
  const int kPaints = CountFromEnvironment("HOSTILE_FAULTING_PAINTS", 100);
  int zeros = 0;
  for (int i = 0; i < kPaints; ++i) zeros += KVT_PaintImage(faulting, list.head(), canvas.dc()) == 0;
  const long long grown = CommittedPrivateBytes() - memoryBefore;
  const long objectsLost = objectsBefore - FreeGdiObjects();
  faultNextPaint = false;
  std::printf("%d faulting paints: committed memory grew %lld KiB, %ld GDI objects lost\n", kPaints, grown >> 10,
              objectsLost);
  EXPECT_EQ(zeros, kPaints);
  EXPECT_TRUE(Pixels(canvas) == untouched) << "a faulting paint copies nothing to the host";
  EXPECT_LT(grown, kMemorySlack);
  EXPECT_EQ(objectsLost, 0);

  ASSERT_EQ(KVT_PaintImage(faulting, list.head(), canvas.dc()), 1);
  EXPECT_TRUE(Pixels(canvas) == reference) << "the same object paints as a fresh one once the faults stop";
  KVT_ReleaseObject(faulting);
}

// The fault the host itself can cause: a corrupt object pointer, painted
// with a large list. The pointer is refused before the list is read.
TEST(FaultingPaint, CorruptObjectPointerWithALargeListStaysFlat) {
  SettingList list;
  AddA4Portrait(list);
  for (int i = 0; i < 20000; ++i) {
    const std::string name = "a_setting_name_long_enough_to_allocate_" + std::to_string(i);
    list.Add(std::u16string(name.begin(), name.end()), u"value");
  }
  HostCanvas canvas(50, 50);
  void *tableInUnmappedMemory[1] = {VirtualAlloc(nullptr, 4096, MEM_RESERVE, PAGE_NOACCESS)};
  const int paints = CountFromEnvironment("HOSTILE_CORRUPT_PAINTS", 100);
  const long long before = CommittedPrivateBytes();
  int zeros = 0;
  for (int i = 0; i < paints; ++i) zeros += KVT_PaintImage(tableInUnmappedMemory, list.head(), canvas.dc()) == 0;
  const long long grown = CommittedPrivateBytes() - before;
  VirtualFree(tableInUnmappedMemory[0], 0, MEM_RELEASE);
  std::printf("%d paints of a corrupt object with %zu nodes: committed memory grew %lld KiB\n", paints,
              size_t{20002}, grown >> 10);
  EXPECT_EQ(zeros, paints);
  EXPECT_LT(grown, kMemorySlack);
}

}  // namespace

#endif
