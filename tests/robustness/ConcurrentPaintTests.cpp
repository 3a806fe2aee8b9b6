// One preview object painted from two threads at once, which the host guide
// forbids: both paints share the object's memory DC and bitmap, so one may
// delete the bitmap the other is drawing into. Each paint may answer 0 or
// draw a wrong picture; nothing may crash, and the object paints the right
// picture again afterwards.
#include "PaintScenarios.h"
#include "PluginHost.h"

#include <gtest/gtest.h>

#include <cstdio>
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
  SettingList list;
  Fill(list, settings);
  HostCanvas afterwards(kCanvasWidth, kCanvasHeight), fresh(kCanvasWidth, kCanvasHeight);
  const long objects = LiveDrawingObjects();
  {
    PreviewObject shared;
    ASSERT_NE(shared.get(), nullptr);
    std::thread other(PaintRepeatedly, shared.get(), std::cref(settings), kPaints, std::ref(answeredThere));
    PaintRepeatedly(shared.get(), settings, kPaints, answeredHere);
    other.join();
    // The object is still usable: one thread's paint is right again.
    EXPECT_EQ(shared.Paint(list, afterwards.dc()), 1);
  }
  EXPECT_EQ(answeredHere, kPaints);
  EXPECT_EQ(answeredThere, kPaints);
  std::printf("drawing objects left by the racing paints: %ld\n", LiveDrawingObjects() - objects);
  PreviewObject object;
  ASSERT_EQ(object.Paint(list, fresh.dc()), 1);
  EXPECT_EQ(Snapshot(afterwards), Snapshot(fresh));
  EXPECT_FALSE(IsUntouched(Snapshot(fresh)));
}

}  // namespace
