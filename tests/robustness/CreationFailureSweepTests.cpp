// A drawing object that cannot be made, at every creation of a paint (device
// contexts, bitmaps, pens, brushes, fonts, regions), one at a time, for each
// look and repeat mode: the paint still answers 1, what that object would
// have drawn is missing and the rest of the picture is there, nothing leaks,
// and the next paint of the same object is whole again. Without the
// off-screen DC or its bitmap nothing reaches the host, and the paint says
// so: 0, the host's bitmap as it was. The stand-in makes
// the creation fail, so this runs on Linux only.
#include "AllocationFailure.h"
#include "PaintScenarios.h"
#include "PluginHost.h"
#include "driverpreventioncopypatternpreview.h"

#ifndef _WIN32
#include <standin.h>

#include <gtest/gtest.h>

#include <cstdio>

using namespace robustness;
using allocation_failure::LiveAllocations;

namespace {

// Where a picture differs from the whole one: nowhere, only outside the
// page (canvas, shadow), only on the page (the page itself, the pattern), or
// both, which no single missing object explains.
enum class Damage { None, Frame, Page, Both };

Damage DamageOf(const Picture &picture, const Picture &whole) {
  const RECT page = ScenarioPage();
  bool frame = false, onPage = false;
  for (int y = 0; y < kCanvasHeight; ++y)
    for (int x = 0; x < kCanvasWidth; ++x) {
      const size_t i = static_cast<size_t>(y) * kCanvasWidth + x;
      if (picture[i] == whole[i]) continue;
      const bool inside = x >= page.left && x < page.right && y >= page.top && y < page.bottom;
      (inside ? onPage : frame) = true;
    }
  return frame && onPage ? Damage::Both : frame ? Damage::Frame : onPage ? Damage::Page : Damage::None;
}

struct Tally {
  size_t creations = 0;
  size_t nothingCopied = 0;  // the off-screen DC or bitmap: the host's bitmap untouched, answer 0
  size_t frameMissing = 0;
  size_t pageOrPatternMissing = 0;
  size_t unchanged = 0;      // the font catalogue's screen DC: Arial falls back to the charset it has
};

class CreationFailureSweep {
public:
  explicit CreationFailureSweep(const Pairs &pairs) { Fill(list_, pairs); }

  bool Run(Tally &tally) {
    void *preview = KVT_CreateObject();
    if (!preview) return ADD_FAILURE() << "no preview object", false;
    const size_t before = StandInCreationCount();
    const bool painted = Paint(preview, 0) == 1;
    tally.creations = StandInCreationCount() - before;
    whole_ = Snapshot(canvas_);
    KVT_ReleaseObject(preview);
    if (!painted) return ADD_FAILURE() << "a paint without failure answered 0", false;
    for (size_t n = 1; n <= tally.creations; ++n)
      if (!Check(n, tally)) return false;
    return true;
  }

private:
  int Paint(void *preview, size_t failure) {
    canvas_.Fill(kUntouched);
    StandInFailCreation(failure);
    const int answer = KVT_PaintImage(preview, list_.head(), canvas_.dc());
    StandInFailCreation(0);
    return answer;
  }

  // A new object each time, so that its first paint makes the off-screen
  // DC too. Two rounds, as the stand-in's per-process caches may take the
  // first round's glyphs.
  bool Check(size_t n, Tally &tally) {
    Picture picture;
    long long blocks = 0;
    long objects = 0;
    for (int round = 0; round < 2; ++round) {
      blocks = LiveAllocations();
      objects = LiveDrawingObjects();
      void *preview = KVT_CreateObject();
      const int answer = Paint(preview, n);
      picture = Snapshot(canvas_);
      if (answer != (IsUntouched(picture) ? 0 : 1))
        return ADD_FAILURE() << "creation " << n << ": answered " << answer << " for a picture that "
                             << (IsUntouched(picture) ? "never reached the host" : "reached the host"),
               false;
      const bool whole = Paint(preview, 0) == 1 && Snapshot(canvas_) == whole_;
      KVT_ReleaseObject(preview);
      if (!whole) return ADD_FAILURE() << "creation " << n << ": the next paint is not whole", false;
    }
    EXPECT_EQ(LiveDrawingObjects(), objects) << "creation " << n;
    EXPECT_EQ(LiveAllocations(), blocks) << "creation " << n;
    if (LiveDrawingObjects() != objects || LiveAllocations() != blocks) return false;
    if (IsUntouched(picture)) return ++tally.nothingCopied, true;
    switch (DamageOf(picture, whole_)) {
    case Damage::None: return ++tally.unchanged, true;
    case Damage::Frame: return ++tally.frameMissing, true;
    case Damage::Page: return ++tally.pageOrPatternMissing, true;
    case Damage::Both: break;
    }
    return ADD_FAILURE() << "creation " << n << ": both the frame and the page lost pixels", false;
  }

  SettingList list_;
  HostCanvas canvas_{kCanvasWidth, kCanvasHeight};
  Picture whole_;
};

TEST(CreationFailureSweep, EveryCreationOfEveryLookAndRepeatMode) {
  for (const PaintScenario &scenario : LooksAndRepeatModes()) {
    SCOPED_TRACE(scenario.name);
    Tally tally;
    CreationFailureSweep sweep(scenario.settings);
    const bool passed = sweep.Run(tally);
    std::printf("%-16s %2zu creations swept: %zu copied nothing, %zu frame part missing, %zu page or pattern part "
                "missing, %zu unchanged%s\n",
                scenario.name.c_str(), tally.creations, tally.nothingCopied, tally.frameMissing,
                tally.pageOrPatternMissing, tally.unchanged, passed ? "" : " (stopped at a failure)");
    // The off-screen DC and bitmap, three rectangles' pens and brushes, the
    // font and the clip at the least.
    EXPECT_GE(tally.creations, 10u);
    EXPECT_EQ(tally.nothingCopied, 2u) << "only the off-screen DC and its bitmap leave the host's bitmap as it was";
  }
}

}  // namespace

#endif
