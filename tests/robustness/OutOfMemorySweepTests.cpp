// Out of memory at every allocation that the library makes in a paint, one
// allocation at a time, for each look and repeat mode: the answer is the one
// the failure's place calls for, nothing leaks (blocks or drawing objects),
// and the same object then paints the same picture again.
#include "AllocationFailure.h"
#include "HostSettingList.h"
#include "PaintScenarios.h"
#include "PluginHost.h"
#include "driverpreventioncopypatternpreview.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace robustness;
using allocation_failure::AllocationCount;
using allocation_failure::FailAllocation;
using allocation_failure::Failed;
using allocation_failure::LiveAllocations;

namespace {

// The list walk comes first in a paint. allocationsUpTo[k] is what copying
// the first k nodes allocates, and pictures[k] the paint of those k nodes
// alone: a failure inside node k + 1 leaves exactly that paint.
struct WalkExpectations {
  std::vector<size_t> allocationsUpTo;
  std::vector<Picture> pictures;
};

WalkExpectations ExpectationsOfTheWalk(const Pairs &pairs) {
  WalkExpectations walk;
  void *preview = KVT_CreateObject();
  HostCanvas canvas(kCanvasWidth, kCanvasHeight);
  for (size_t k = 0; k <= pairs.size(); ++k) {
    SettingList prefix;
    Fill(prefix, Pairs(pairs.begin(), pairs.begin() + k));
    FailAllocation(0);
    (void)ReadHostSettingList(prefix.head());
    walk.allocationsUpTo.push_back(AllocationCount());
    canvas.Fill(kUntouched);
    if (k > 0) {
      EXPECT_EQ(KVT_PaintImage(preview, prefix.head(), canvas.dc()), 1);
    }
    walk.pictures.push_back(Snapshot(canvas));
  }
  KVT_ReleaseObject(preview);
  return walk;
}

struct Tally {
  size_t allocations = 0;
  size_t keptPrefix = 0;  // failed in the walk: painted with the nodes before
  size_t refused = 0;     // answered 0, the host's bitmap untouched
  size_t absorbed = 0;    // a service fell back inside: painted as usual
};

class OutOfMemorySweep {
public:
  explicit OutOfMemorySweep(const Pairs &pairs) : walk_(ExpectationsOfTheWalk(pairs)) {
    Fill(list_, pairs);
    preview_ = KVT_CreateObject();
  }
  ~OutOfMemorySweep() { KVT_ReleaseObject(preview_); }

  // False at the first allocation that went wrong, with the failure added.
  bool Run(Tally &tally) {
    if (!preview_) return ADD_FAILURE() << "no preview object", false;
    if (!PaintWith(0)) return ADD_FAILURE() << "a paint without failure answered 0", false;
    reference_ = Snapshot(canvas_);
    PaintWith(0);
    tally.allocations = AllocationCount();
    for (size_t n = 1; n <= tally.allocations; ++n)
      if (!Check(n, tally)) return false;
    return true;
  }

private:
  bool PaintWith(size_t failure) {
    canvas_.Fill(kUntouched);
    FailAllocation(failure);
    const int answer = KVT_PaintImage(preview_, list_.head(), canvas_.dc());
    if (failure) {
      EXPECT_TRUE(Failed()) << "allocation " << failure << " was not made";
    }
    return answer == 1;
  }

  // The first round fills whatever the stand-in keeps per process (faces,
  // glyphs) for the picture that the failure leaves; the second must then
  // leave the counts where they were.
  bool Check(size_t n, Tally &tally) {
    bool answer = false;
    Picture failedPicture;
    long long blocks = 0;
    long objects = 0;
    for (int round = 0; round < 2; ++round) {
      blocks = LiveAllocations();
      objects = LiveDrawingObjects();
      answer = PaintWith(n);
      failedPicture = Snapshot(canvas_);
      if (!PaintWith(0) || Snapshot(canvas_) != reference_)
        return ADD_FAILURE() << "allocation " << n << ": the next paint differs", false;
    }
    const long long leakedBlocks = LiveAllocations() - blocks;
    const long leakedObjects = LiveDrawingObjects() - objects;
    EXPECT_EQ(leakedBlocks, 0) << "allocation " << n;
    EXPECT_EQ(leakedObjects, 0) << "allocation " << n;
    return leakedBlocks == 0 && leakedObjects == 0 && Classify(n, answer, failedPicture, tally);
  }

  bool Classify(size_t n, bool answer, const Picture &picture, Tally &tally) {
    const std::vector<size_t> &upTo = walk_.allocationsUpTo;
    if (n <= upTo.back()) {
      size_t kept = 0;
      while (upTo[kept + 1] < n) ++kept;
      const bool expected = kept > 0;
      EXPECT_EQ(answer, expected) << "allocation " << n << " copies node " << kept + 1;
      EXPECT_TRUE(picture == walk_.pictures[kept]) << "allocation " << n << ": not the paint of the first " << kept
                                                   << " nodes";
      ++(expected ? tally.keptPrefix : tally.refused);
      return answer == expected && picture == walk_.pictures[kept];
    }
    // Past the walk a failure ends the paint with 0 before anything reaches
    // the host, unless a service with a fallback caught it (the font
    // catalogue, the decimal separator); for these settings their fallbacks
    // draw the very same picture.
    if (!answer) {
      EXPECT_TRUE(IsUntouched(picture)) << "allocation " << n << ": answered 0 but drew";
      ++tally.refused;
      return IsUntouched(picture);
    }
    EXPECT_TRUE(picture == reference_) << "allocation " << n << ": answered 1 with another picture";
    ++tally.absorbed;
    return picture == reference_;
  }

  WalkExpectations walk_;
  SettingList list_;
  HostCanvas canvas_{kCanvasWidth, kCanvasHeight};
  void *preview_ = nullptr;
  Picture reference_;
};

std::vector<PaintScenario> SweptScenarios() {
  std::vector<PaintScenario> scenarios = LooksAndRepeatModes();
  // The case of three nodes: a failure in the second paints with the first.
  scenarios.push_back({"three-nodes", {{u"documentsize_x", u"2100"}, {u"documentsize_y", u"2970"},
                                       {u"pdcc_preventioncopypattern_text", u"sample text"}}});
  return scenarios;
}

TEST(OutOfMemorySweep, EveryAllocationOfEveryLookAndRepeatMode) {
  for (const PaintScenario &scenario : SweptScenarios()) {
    SCOPED_TRACE(scenario.name);
    Tally tally;
    OutOfMemorySweep sweep(scenario.settings);
    const bool passed = sweep.Run(tally);
    std::printf("%-16s %4zu allocations swept: %3zu kept the nodes before, %3zu answered 0, %3zu absorbed%s\n",
                scenario.name.c_str(), tally.allocations, tally.keptPrefix, tally.refused, tally.absorbed,
                passed ? "" : " (stopped at a failure)");
    EXPECT_GT(tally.allocations, 0u);
  }
}

// Creating the object: null, or an object that paints; either way nothing
// is left behind once the object is released.
TEST(OutOfMemorySweep, EveryAllocationOfCreatingAnObject) {
  FailAllocation(0);
  KVT_ReleaseObject(KVT_CreateObject());
  const size_t allocations = AllocationCount();
  ASSERT_GT(allocations, 0u);
  HostCanvas canvas(kCanvasWidth, kCanvasHeight);
  SettingList list{{u"documentsize_x", u"2100"}, {u"documentsize_y", u"2970"}};
  size_t nulls = 0;
  for (size_t n = 1; n <= allocations; ++n) {
    const long long blocks = LiveAllocations();
    FailAllocation(n);
    void *preview = KVT_CreateObject();
    FailAllocation(0);
    if (preview) {
      EXPECT_EQ(KVT_PaintImage(preview, list.head(), canvas.dc()), 1) << "allocation " << n;
      KVT_ReleaseObject(preview);
    } else {
      ++nulls;
    }
    EXPECT_EQ(LiveAllocations(), blocks) << "allocation " << n;
  }
  // Object, renderer and the renderer's owner count all fail the creation.
  EXPECT_EQ(nulls, allocations);
  std::printf("creating an object: %zu allocations swept, %zu answered null\n", allocations, nulls);
}

}  // namespace
