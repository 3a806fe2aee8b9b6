// A host thread with a small stack may make the process's first paint: the
// stand-in's first font configuration load must not need more of its stack
// than any later paint does. Each case runs in a process of its own (a
// death test re-executed from the start), so that its paint is the first.
#include "PaintScenarios.h"

#include "SettingList.h"
#include "driverpreventioncopypatternpreview.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <cstdlib>

namespace {

// What the later paints use is 8 to 28 KB; 40 KB leaves room for the
// thread's own set-up, and fails when the first listing of the installed
// fonts (some 40 KB) runs on it. The sanitizers' frames are
// several times larger, so their build gives the same paints more room;
// there the first load's need no longer stands out.
#if defined(__SANITIZE_ADDRESS__)
constexpr size_t kSmallStack = 256 * 1024;
#else
constexpr size_t kSmallStack = 40 * 1024;
#endif

// Two tiled paints, each of which sets up the font and its catalogue; the
// answer is 1 when both drew.
void *PaintTwice(void *answer) {
  SettingList list;
  robustness::Fill(list, {{u"documentsize_x", u"2100"},
                          {u"documentsize_y", u"2970"},
                          {u"texttype", u"loginnameandprintjobname"},
                          {u"size", u"36"},
                          {u"angle", u"30"},
                          {u"repeat", u"repeatandrotatecarriagereturn"}});
  HostCanvas canvas(robustness::kCanvasWidth, robustness::kCanvasHeight);
  void *preview = KVT_CreateObject();
  const int first = KVT_PaintImage(preview, list.head(), canvas.dc());
  const int second = KVT_PaintImage(preview, list.head(), canvas.dc());
  KVT_ReleaseObject(preview);
  *static_cast<int *>(answer) = first == 1 && second == 1;
  return nullptr;
}

// Exits 0 when the paints on a thread of the given stack answered 1, 2 when
// they answered otherwise, 3 when no such thread could be made; a stack
// overflow ends the process with SIGSEGV.
[[noreturn]] void ExitAfterPaintsOnStack(size_t stack) {
  int answer = 0;
  pthread_attr_t attributes;
  pthread_t painter;
  if (pthread_attr_init(&attributes) != 0 || pthread_attr_setstacksize(&attributes, stack) != 0 ||
      pthread_create(&painter, &attributes, PaintTwice, &answer) != 0)
    std::_Exit(3);
  pthread_join(painter, nullptr);
  std::_Exit(answer == 1 ? 0 : 2);
}

TEST(SmallStack, TheProcessFirstPaintFitsASmallThread) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(ExitAfterPaintsOnStack(kSmallStack), testing::ExitedWithCode(0), "");
}

}  // namespace
