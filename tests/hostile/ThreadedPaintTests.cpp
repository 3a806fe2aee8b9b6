// A host that keeps the thread rule but paints on several threads at once,
// one preview object and one picture each: the process's fonts and caches
// are shared, and no thread's picture may take anything from another's.
#include "PluginHost.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using Settings = std::vector<std::pair<std::u16string, std::u16string>>;

// Different faces, styles, sizes, angles and looks, so that the threads
// fill and read different entries of the same caches at the same time.
const Settings kThreadSettings[] = {
    {{u"texttype", u"loginname"}, {u"size", u"36"}, {u"repeat", u"repeat"}, {u"angle", u"30"}},
    {{u"text", u"MMMM"}, {u"size", u"150"}, {u"fontstyle", u"bold"}, {u"color", u"cyan"}},
    {{u"texttype", u"loginnameandprintjobname"}, {u"size", u"12"}, {u"repeat", u"repeatandrotatecarriagereturn"},
     {u"angle", u"-45"}, {u"fontstyle", u"italic"}},
    {{u"text", u"jobname"}, {u"size", u"72"}, {u"repeat", u"repeat"}, {u"patterneffects", u"reversepatterns"},
     {u"font", u"Times New Roman"}, {u"density", u"middle"}},
    {{u"text", u"W\u3042W"}, {u"size", u"48"}, {u"angle", u"90"}, {u"fontstyle", u"bolditalic"},
     {u"font", u"Courier New"}},
};

std::vector<uint32_t> PaintAlone(PreviewObject &object, const Settings &settings, int width, int height) {
  SettingList list;
  AddA4Portrait(list);
  for (const auto &setting : settings) list.Add(setting.first, setting.second);
  HostCanvas canvas(width, height);
  canvas.Fill(0x123456);
  if (object.Paint(list, canvas.dc()) != 1) return {};
  return {canvas.bits(), canvas.bits() + size_t(width) * height};
}

TEST(ThreadedPaint, ThreadsWithTheirOwnObjectsDrawWhatEachDrawsAlone) {
  constexpr int kRounds = 40;
  const int sizes[][2] = {{120, 160}, {200, 250}, {90, 120}, {160, 120}, {140, 180}};
  constexpr size_t kThreads = std::size(kThreadSettings);
  std::vector<std::vector<uint32_t>> expected(kThreads);
  for (size_t i = 0; i < kThreads; ++i) {
    PreviewObject object;
    expected[i] = PaintAlone(object, kThreadSettings[i], sizes[i][0], sizes[i][1]);
    ASSERT_FALSE(expected[i].empty()) << "setting " << i << " paints alone";
  }
  const long liveBefore = LiveDrawingObjects();
  std::atomic<int> wrong[kThreads] = {};
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (size_t i = 0; i < kThreads; ++i)
    threads.emplace_back([&, i] {
      PreviewObject object;  // made on its own thread, as a second dialog's would be
      while (!go) std::this_thread::yield();
      for (int round = 0; round < kRounds; ++round)
        if (PaintAlone(object, kThreadSettings[i], sizes[i][0], sizes[i][1]) != expected[i]) ++wrong[i];
    });
  go = true;
  for (std::thread &thread : threads) thread.join();
  for (size_t i = 0; i < kThreads; ++i) EXPECT_EQ(wrong[i].load(), 0) << "setting " << i;
  EXPECT_EQ(LiveDrawingObjects(), liveBefore) << "every thread's paints deleted what they made";
}

}  // namespace
