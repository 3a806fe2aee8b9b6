// The speed work's memory budget: the kept pixel blocks and the caches
// together stay within the one budget, and a flush of the caches (one
// passing its share, or a face forgotten) leaves the blocks' share as it
// was, so that the next paint still finds its blocks; and, through the
// stand-in itself, that it does find them; and that a forgotten face gives
// freed memory back to the system.
#include "speed/budget.h"

#include <standin.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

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

// Resident bytes of the process, from the kernel's count of its pages.
size_t ResidentBytes() {
  FILE *statm = std::fopen("/proc/self/statm", "r");
  long size = 0, resident = 0;
  if (!statm) return 0;
  const bool read = std::fscanf(statm, "%ld %ld", &size, &resident) == 2;
  std::fclose(statm);
  return read ? size_t(resident) * size_t(sysconf(_SC_PAGESIZE)) : 0;
}

// Memory a cache freed in the middle of the heap, which the C library keeps
// unless asked: a forgotten face gives it back at once, even just after a
// full share's flush, which waits a second to give it back.
TEST_F(Budget, AForgottenFaceGivesFreedMemoryBackAtOnce) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "freed memory is kept by the sanitizer's allocator, not the C library's";
#endif
  ASSERT_TRUE(Reserve(kSpeedBudgetBytes - kKeptPixelsBytes));
  ASSERT_TRUE(Reserve(kSpeedBudgetBytes - kKeptPixelsBytes));  // full: the caches let go
  constexpr size_t kFreed = 100, kBytes = size_t(64) << 10;  // under the size the C library maps alone
  std::vector<char *> freed, kept;  // kept ones between, so that the freed ones stay in the heap
  for (size_t i = 0; i < kFreed; ++i) {
    freed.push_back(static_cast<char *>(std::malloc(kBytes)));
    kept.push_back(static_cast<char *>(std::malloc(kBytes)));  // as large: from the same free memory, not a list of small ones
    ASSERT_TRUE(freed.back() && kept.back());
    std::memset(freed.back(), 1, kBytes);
  }
  for (char *block : freed) std::free(block);
  const size_t before = ResidentBytes();
  LetAllGo();
  const size_t after = ResidentBytes();
  for (char *block : kept) std::free(block);
  EXPECT_GT(before, after + kFreed * kBytes / 2) << before << " resident before, " << after << " after";
}

class KeptPixelBlocks : public ::testing::Test {
protected:
  void TearDown() override {
    const char *plain = std::getenv("STANDIN_PLAIN_ROAD");
    StandInSetPlainRoad(plain && std::strcmp(plain, "1") == 0);
  }
};

HBITMAP CanvasSection(void **bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = 600;
  info.bmiHeader.biHeight = -800;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

long PageFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// On the plain road only two faces that no font holds stay open: a third
// font made and deleted closes one, and the speed work forgets what it knew
// of it, letting every cache go.
void CloseAFace() {
  StandInSetPlainRoad(TRUE);
  for (const WCHAR *face : {u"Liberation Mono", u"Liberation Serif", u"Liberation Sans Bold"}) {
    LOGFONTW lf{};
    lf.lfHeight = -20;
    std::memcpy(lf.lfFaceName, face, (std::char_traits<char16_t>::length(face) + 1) * sizeof(WCHAR));
    DeleteObject(CreateFontIndirectW(&lf));
  }
  StandInSetPlainRoad(FALSE);
}

// Four canvases freed, the caches let go, four made again: they come from
// the kept blocks (the newest first) and cost no page fault, where fresh
// ones would cost one a page, 469 a canvas.
TEST_F(KeptPixelBlocks, OutliveTheCachesLettingGo) {
  StandInSetPlainRoad(FALSE);
  void *freed[4] = {};
  HBITMAP made[4] = {};
  for (int i = 0; i < 4; ++i) ASSERT_NE(made[i] = CanvasSection(&freed[i]), nullptr);
  for (HBITMAP bitmap : made) DeleteObject(bitmap);
  CloseAFace();
  const long before = PageFaults();
  for (int i = 3; i >= 0; --i) {
    void *bits = nullptr;
    made[i] = CanvasSection(&bits);
    EXPECT_EQ(bits, freed[i]) << "canvas " << i;
  }
  EXPECT_LT(PageFaults() - before, 469);
  for (HBITMAP bitmap : made) DeleteObject(bitmap);
}

}  // namespace
