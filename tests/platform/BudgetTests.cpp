// The speed work's memory budget: the kept pixel blocks and the caches
// together stay within the one budget, and a flush of the caches (one
// passing its share, or a face forgotten) leaves the blocks' share as it
// was, so that the next paint still finds its blocks.
#include "speed/budget.h"

#include <gtest/gtest.h>

using namespace standin;

namespace {

// A 600x800 canvas of 32-bit pixels; a turned paint there frees four.
constexpr size_t kCanvasBytes = 600 * 800 * 4;

int releases = 0;
void CountRelease() { ++releases; }

// One budget for the process: each test starts with both shares empty.
class Budget : public ::testing::Test {
protected:
  static void SetUpTestSuite() { JoinBudget(CountRelease); }
  void SetUp() override {
    LetAllGo();
    GiveBack(kSpeedBudgetBytes, Share::kKeptPixels);
    releases = 0;
  }
};

size_t FillInSteps(Share share, size_t step) {
  size_t taken = 0;
  while (TryReserve(step, share)) taken += step;
  return taken;
}

TEST_F(Budget, BothSharesTogetherStayWithinTheBudget) {
  for (int block = 0; block < 4; ++block) EXPECT_TRUE(TryReserve(kCanvasBytes, Share::kKeptPixels)) << block;
  const size_t step = size_t(64) << 10;
  const size_t taken = 4 * kCanvasBytes + FillInSteps(Share::kKeptPixels, step) + FillInSteps(Share::kCaches, step);
  EXPECT_LE(taken, kSpeedBudgetBytes);
  EXPECT_GT(taken, kSpeedBudgetBytes - 2 * step);  // and no part of it is left to nobody
  EXPECT_FALSE(Reserve(kSpeedBudgetBytes - 4 * kCanvasBytes));  // a cache never takes the blocks' room
}

TEST_F(Budget, FlushingTheCachesLeavesTheKeptBlocks) {
  const struct {
    const char *name;
    void (*flush)();
  } flushes[] = {
      {"a cache passing its share", [] { EXPECT_TRUE(Reserve(kSpeedBudgetBytes - kKeptPixelsBytes)); }},
      {"a face forgotten", LetAllGo},
  };
  for (const auto &flush : flushes) {
    SetUp();
    for (int block = 0; block < 4; ++block) ASSERT_TRUE(TryReserve(kCanvasBytes, Share::kKeptPixels));
    ASSERT_TRUE(Reserve(size_t(1) << 20));
    flush.flush();
    EXPECT_EQ(releases, 1) << flush.name;
    EXPECT_FALSE(TryReserve(kCanvasBytes, Share::kKeptPixels)) << flush.name << ": the four blocks no longer counted";
    GiveBack(kCanvasBytes, Share::kKeptPixels);
    EXPECT_TRUE(TryReserve(kCanvasBytes, Share::kKeptPixels)) << flush.name;
  }
}

}  // namespace
