// What a paint asks of the heap, where the heap is slowest (a host's C
// runtime under Wine takes tens of nanoseconds a block): a tiled paint's
// blocks do not grow with its copies, and one font set-up does not take a
// block per installed face.
#include "AllocationFailure.h"
#include "PaintScenarios.h"
#include "driverpreventioncopypatternpreview.h"

#include <gtest/gtest.h>

#include <string>

using namespace robustness;
using allocation_failure::AllocationCount;
using allocation_failure::FailAllocation;

namespace {

// The library's blocks in the second paint of the settings (the first makes
// what a preview object keeps between paints).
size_t BlocksOfAPaint(const Pairs &pairs) {
  SettingList list;
  Fill(list, pairs);
  HostCanvas canvas(kCanvasWidth, kCanvasHeight);
  void *preview = KVT_CreateObject();
  EXPECT_EQ(KVT_PaintImage(preview, list.head(), canvas.dc()), 1);
  FailAllocation(0);
  EXPECT_EQ(KVT_PaintImage(preview, list.head(), canvas.dc()), 1);
  const size_t blocks = AllocationCount();
  KVT_ReleaseObject(preview);
  return blocks;
}

Pairs Tiled(const std::u16string &size, const std::u16string &text) {
  return {{u"documentsize_x", u"2100"}, {u"documentsize_y", u"2970"}, {u"text", text},
          {u"size", size},              {u"angle", u"30"},            {u"repeat", u"repeat"}};
}

int CALLBACK CountFace(const LOGFONTW *, const TEXTMETRICW *, DWORD type, LPARAM count) {
  if (type == TRUETYPE_FONTTYPE) ++*reinterpret_cast<size_t *>(count);
  return 1;
}

size_t InstalledTrueTypeFaces() {
  size_t faces = 0;
  HDC screen = GetDC(nullptr);
  LOGFONTW everything{};
  everything.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesExW(screen, &everything, CountFace, reinterpret_cast<LPARAM>(&faces), 0);
  ReleaseDC(nullptr, screen);
  return faces;
}

// Size 36 draws a few copies of the text, size 6 some forty times as many;
// on Linux the stand-in's own blocks are counted too, and it keeps what it
// renders, so the second paint of each asks it for nothing per copy either.
TEST(PaintAllocations, ATiledPaintTakesNoBlockPerCopy) {
  for (const std::u16string text : {u"username", u"username jobname username jobname username jobname"}) {
    const size_t few = BlocksOfAPaint(Tiled(u"36", text)), many = BlocksOfAPaint(Tiled(u"6", text));
    EXPECT_EQ(many, few) << std::string(text.begin(), text.end());
  }
}

// A paint sets up its font once, and the alternating mode twice; each set-up
// lists every installed face, so the second set-up (with the second tiling
// it serves) is what one set-up costs.
TEST(PaintAllocations, AFontSetUpTakesNoBlockPerFace) {
  const size_t faces = InstalledTrueTypeFaces();
  ASSERT_GT(faces, 10u) << "too few faces to tell";
  Pairs alternating = Tiled(u"36", u"username");
  alternating.back().second = u"repeatandrotatecarriagereturn";
  const size_t once = BlocksOfAPaint(Tiled(u"36", u"username")), twice = BlocksOfAPaint(alternating);
  ASSERT_GT(twice, once);
  EXPECT_LT(twice - once, faces / 4) << faces << " faces";
}

}  // namespace

namespace {

Pairs OneCopy(const std::u16string &repeat) {
  return {{u"documentsize_x", u"2100"}, {u"documentsize_y", u"2970"}, {u"texttype", u"loginnameandprintjobname"},
          {u"size", u"36"}, {u"angle", u"0"}, {u"repeat", repeat}};
}

// The blocks of a paint of one copy and of the alternating tiling, as they
// stand: the map of the settings with its longer names and values, the copy
// of the long text type read, the text, and the font set-up's catalogue; the
// names and value words the renderer looks up and the face's character set
// take none. On Linux the stand-in's own are counted too.
#ifdef _WIN32
constexpr size_t kOneCopyBlocks = 14, kAlternatingBlocks = 18;
#else
constexpr size_t kOneCopyBlocks = 15, kAlternatingBlocks = 20;
#endif

TEST(PaintAllocations, APaintTakesNoMoreBlocksThanItsSettingsTextAndCatalogue) {
  EXPECT_LE(BlocksOfAPaint(OneCopy(u"none")), kOneCopyBlocks);
  EXPECT_LE(BlocksOfAPaint(OneCopy(u"repeat")), kOneCopyBlocks);
  EXPECT_LE(BlocksOfAPaint(OneCopy(u"repeatandrotatecarriagereturn")), kAlternatingBlocks);
}

}  // namespace
