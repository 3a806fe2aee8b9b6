// Objects used from two threads at once, which GDI's rules forbid for one DC
// and its bitmap: a bitmap deleted on one thread while the other draws into
// it through a shared DC must not be freed under that call. A wrong picture
// or a failed call is acceptable; a crash (under AddressSanitizer, a
// use-after-free) is not, and the platform must work as before afterwards.
#include "FontFixture.h"

#include <atomic>
#include <thread>

using namespace gdi_test;
using namespace font_test;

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

// Every text call through the shared DC, each counted when it answers as a
// DC with a font does.
void MeasureAndDraw(HDC shared, int rounds, std::atomic<int> &answered) {
  const WCHAR text[] = TEXT("Ag");
  for (int i = 0; i < rounds; ++i) {
    WORD glyphs[2];
    SIZE size;
    TEXTMETRICW metrics;
    WCHAR face[LF_FACESIZE];
    answered += GetGlyphIndicesW(shared, text, 2, glyphs, 0) == 2;
    answered += GetTextExtentPointI(shared, glyphs, 2, &size) && size.cx > 0;
    answered += ExtTextOutW(shared, 2, 2, ETO_GLYPH_INDEX, nullptr, reinterpret_cast<LPCWSTR>(glyphs), 2, nullptr);
    answered += GetTextMetricsW(shared, &metrics) && metrics.tmHeight > 0;
    answered += GetTextFaceW(shared, LF_FACESIZE, face) > 1;
  }
}

// Fonts of changing sizes selected into the shared DC one after another,
// each deleted while selected, so that the next one's selection frees it.
void SwapFonts(HDC shared, int rounds) {
  HGDIOBJ original = nullptr;
  for (int i = 0; i < rounds; ++i) {
    const LOGFONTW lf = LogFont(TEXT("Arial"), -8 - i % 24);
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ displaced = SelectObject(shared, font);
    if (!original) original = displaced;
    DeleteObject(font);
  }
  if (original) SelectObject(shared, original);
}

// A font found with the DC must last the call that draws or measures with
// it, while another thread deletes it.
TEST(Concurrency, FontDeletedOnAnotherThreadWhileDrawnWith) {
  Canvas canvas(48, 24, kWhite);
  ASSERT_TRUE(canvas.ok());
  const LOGFONTW arial = LogFont(TEXT("Arial"), -12);
  SIZE before;
  {
    SelectedFont font(canvas.dc(), arial);
    before = Extent(canvas.dc(), TEXT("Ag"));
  }
  constexpr int kRounds = 3000;
  std::atomic<int> answered{0};
  std::thread swapper(SwapFonts, canvas.dc(), kRounds);
  MeasureAndDraw(canvas.dc(), kRounds, answered);
  swapper.join();
#ifndef _WIN32
  // Wine refuses a call on a DC that another thread is in; the stand-in
  // answers it with either font.
  EXPECT_EQ(answered.load(), 5 * kRounds);
#endif
  SelectedFont after(canvas.dc(), arial);
  const SIZE extent = Extent(canvas.dc(), TEXT("Ag"));
  EXPECT_TRUE(extent.cx == before.cx && extent.cy == before.cy) << "the platform measures as before";
}

#ifndef _WIN32
// DCs holding a bitmap, a font and a brush, each deleted while selected,
// then the DC itself: a call on another thread finds the DC with what it
// holds, or with its selections already let go, or nothing; never memory
// freed under it (AddressSanitizer), and everything is freed in the end.
TEST(Concurrency, DcDeletedOnAnotherThreadWhileDrawnOn) {
  Canvas model(2, 2);
  const size_t before = StandInLiveObjectCount();
  std::atomic<HDC> published{nullptr};
  std::atomic<bool> done{false};
  std::thread maker([&] {
    const LOGFONTW lf = LogFont(TEXT("Arial"), -10);
    for (int i = 0; i < 2000; ++i) {
      HDC dc = CreateCompatibleDC(model.dc());
      const HGDIOBJ held[] = {CreateCompatibleBitmap(model.dc(), 16, 16), CreateFontIndirectW(&lf),
                              CreateSolidBrush(kRed)};
      for (HGDIOBJ object : held) SelectObject(dc, object);
      for (HGDIOBJ object : held) DeleteObject(object);
      published = dc;
      DeleteDC(dc);
    }
    done = true;
  });
  int calls = 0;
  for (; !done; ++calls) {
    HDC dc = published;
    WORD glyphs[2] = {36, 74};
    SIZE size;
    ExtTextOutW(dc, 1, 1, ETO_GLYPH_INDEX | ETO_OPAQUE, nullptr, reinterpret_cast<LPCWSTR>(glyphs), 2, nullptr);
    GetTextExtentPointI(dc, glyphs, 2, &size);
    Rectangle(dc, 0, 0, 8, 8);
    SetPixelV(dc, 9, 9, kBlue);
  }
  maker.join();
  EXPECT_GT(calls, 0);
  EXPECT_EQ(StandInLiveObjectCount(), before);
}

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
