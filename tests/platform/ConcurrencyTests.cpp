// Objects used from two threads at once, which GDI's rules forbid for one DC
// and its bitmap: a bitmap deleted on one thread while the other draws into
// it through a shared DC must not be freed under that call. A wrong picture
// or a failed call is acceptable; a crash (under AddressSanitizer, a
// use-after-free) is not, and the platform must work as before afterwards.
#include "GdiFixture.h"

#include <atomic>
#include <thread>

using namespace gdi_test;

namespace {

// One thread's turn: make a bitmap, select it into the shared DC, draw,
// copy out, select back and delete it, while the other thread does the same
// to the same DC.
void Churn(HDC shared, HDC model, int rounds, std::atomic<int> &calls) {
  Canvas own(8, 8);
  for (int i = 0; i < rounds; ++i) {
    HBITMAP bitmap = CreateCompatibleBitmap(model, 8, 8);
    HGDIOBJ old = SelectObject(shared, bitmap);
    HBRUSH brush = CreateSolidBrush(i % 2 ? kRed : kBlue);
    HGDIOBJ oldBrush = SelectObject(shared, brush);
    PatBlt(shared, 0, 0, 8, 8, PATCOPY);
    Rectangle(shared, 1, 1, 7, 7);
    SetPixelV(shared, 3, 3, kGreen);
    BitBlt(own.dc(), 0, 0, 8, 8, shared, 0, 0, SRCCOPY);
    if (oldBrush) SelectObject(shared, oldBrush);
    if (old) SelectObject(shared, old);
    DeleteObject(brush);
    DeleteObject(bitmap);
    calls += 7;
  }
}

TEST(Concurrency, TwoThreadsDrawingThroughOneDcDoNotCrash) {
  Canvas model(2, 2);
  HDC shared = CreateCompatibleDC(model.dc());
  std::atomic<int> calls{0};
  constexpr int kRounds = 20000;
  std::thread other(Churn, shared, model.dc(), kRounds, std::ref(calls));
  Churn(shared, model.dc(), kRounds, calls);
  other.join();
  EXPECT_EQ(calls.load(), 2 * 7 * kRounds);
  EXPECT_TRUE(DeleteDC(shared));
  // Whatever the race left behind, the platform draws as before.
  Canvas after(4, 2);
  Tools tools(after.dc(), CreatePen(PS_SOLID, 1, kRed), CreateSolidBrush(kBlue));
  EXPECT_TRUE(Rectangle(after.dc(), 0, 0, 4, 2));
  EXPECT_EQ(after.Picture(), (Picture{"RRRR", "RRRR"}));
}

#ifndef _WIN32
// An object this thread still holds, deleted by another thread, is gone for
// every handle and for the live count at once, though its memory waits for
// this thread (LeakSanitizer sees it freed by the end).
TEST(Concurrency, ObjectDeletedOnAnotherThreadIsGoneAtOnce) {
  HDC dc = CreateCompatibleDC(nullptr);
  const size_t before = StandInLiveObjectCount();
  HBRUSH brush = CreateSolidBrush(kRed);
  // This thread finds the brush (as a call does) and keeps its pin.
  HGDIOBJ old = SelectObject(dc, brush);
  SelectObject(dc, old);
  std::thread([&] { EXPECT_TRUE(DeleteObject(brush)); }).join();
  EXPECT_EQ(StandInLiveObjectCount(), before);
  EXPECT_EQ(GetObjectType(brush), 0u);
  EXPECT_EQ(SelectObject(dc, brush), nullptr);
  DeleteDC(dc);
}
#endif

}  // namespace
