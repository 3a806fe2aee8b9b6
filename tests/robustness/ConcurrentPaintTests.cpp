// One preview object painted from two threads at once, which the host guide
// forbids: both paints share the object's memory DC and bitmap, so one may
// delete the bitmap the other is drawing into. Each paint may answer 0 or
// draw a wrong picture; nothing may crash, and a new object paints the right
// picture afterwards.
#include "PaintScenarios.h"
#include "PluginHost.h"

#include <gtest/gtest.h>

#include <thread>

using namespace robustness;

namespace {

void PaintRepeatedly(void *object, const Pairs &settings, int paints, int &answered) {
  HostCanvas canvas(kCanvasWidth / 2, kCanvasHeight / 2);
  SettingList list;
  Fill(list, settings);
  for (int i = 0; i < paints; ++i) {
    const int answer = Plugin().paintImage(object, list.head(), canvas.dc());
    answered += answer == 0 || answer == 1;
  }
}

TEST(ConcurrentPaint, OneObjectFromTwoThreadsSurvives) {
  const Pairs settings = LooksAndRepeatModes().front().settings;
  constexpr int kPaints = 150;
  int answeredHere = 0, answeredThere = 0;
  {
    PreviewObject shared;
    ASSERT_NE(shared.get(), nullptr);
    std::thread other(PaintRepeatedly, shared.get(), std::cref(settings), kPaints, std::ref(answeredThere));
    PaintRepeatedly(shared.get(), settings, kPaints, answeredHere);
    other.join();
  }
  EXPECT_EQ(answeredHere, kPaints);
  EXPECT_EQ(answeredThere, kPaints);
  // The platform and the plug-in are whole: a fresh object's picture is the
  // one a paint on its own gives.
  HostCanvas first(kCanvasWidth, kCanvasHeight), second(kCanvasWidth, kCanvasHeight);
  SettingList list;
  Fill(list, settings);
  PreviewObject a, b;
  ASSERT_EQ(a.Paint(list, first.dc()), 1);
  ASSERT_EQ(b.Paint(list, second.dc()), 1);
  EXPECT_EQ(Snapshot(first), Snapshot(second));
  EXPECT_FALSE(IsUntouched(Snapshot(first)));
}

}  // namespace
