// The stand-in's speed work against its plain road: every scene drawn with
// the speed work, then on the plain road alone, then with the speed work
// again (its caches and kept blends warm by then) must give the same pixels
// and the same answers. The scenes are the shapes a pattern paint takes: a
// run tiled over a page, a dither or the edge of a clip, turned, bold, in
// two colours by turns, on colour and monochrome bitmaps.
#include "FontFixture.h"

#include <cstdlib>
#include <cstring>

namespace {

using font_test::LogFont;
using font_test::SelectedFont;
using gdi_test::Canvas;

constexpr COLORREF kPage = RGB(250, 250, 250);
constexpr int kWidth = 180, kHeight = 140;

enum class Under { Page, Dither, Mono };

struct Scene {
  const char *name;
  const WCHAR *face;
  LONG height;  // negative: the em
  LONG weight;
  BYTE italic;
  LONG escapement;
  Under under;
  COLORREF colours[2];  // drawn by turns; the same twice for one colour
  int copies;
  bool clipped;  // to an inner box whose edges cut copies
  int bkMode;
  const WCHAR *text = u"Wave fi";  // a long one overlaps its neighbours and, bold, itself
  int squeeze = 0;  // pen steps of this many pixels, so that the glyphs overlap
};

constexpr const WCHAR *kLong = u"username ffi WAVE";
constexpr const WCHAR *kJapanese = u"\u884C\u3042\u30FC\u3001\uFF71\uFF21 1";
constexpr const WCHAR *kBeyondTheCell = u"\u2588gjp_|\u00C5";

const Scene kScenes[] = {
    {"tiled on a page", u"Liberation Sans", -14, FW_NORMAL, 0, 0, Under::Page, {RGB(0, 160, 230), RGB(0, 160, 230)}, 40, false, TRANSPARENT},
    {"turned 30, bold, clipped", u"Liberation Sans", -22, FW_BOLD, 0, 300, Under::Page, {RGB(230, 0, 126), RGB(230, 0, 126)}, 30, true, TRANSPARENT, kLong, 7},
    {"synthetic italic turned 200", u"Liberation Serif", -18, FW_NORMAL, 1, 2000, Under::Page, {RGB(40, 40, 40), RGB(40, 40, 40)}, 30, false, TRANSPARENT, kLong},
    {"squeezed, lighter than all under it: shared pixels by the lighter curve", u"Liberation Sans", -22, FW_BOLD, 0, 300, Under::Dither, {RGB(255, 255, 255), RGB(255, 255, 255)}, 30, false, TRANSPARENT, kLong, 7},
    {"squeezed hard: three glyphs and more on one pixel", u"Liberation Sans", -22, FW_BOLD, 0, 300, Under::Page, {RGB(40, 40, 40), RGB(40, 40, 40)}, 30, false, TRANSPARENT, kLong, 2},
    {"two colours by turns", u"Liberation Sans", -16, FW_BOLD, 0, 0, Under::Page, {RGB(0, 160, 230), RGB(230, 0, 126)}, 40, false, TRANSPARENT},
    {"over a dither", u"Liberation Sans", -20, FW_NORMAL, 0, 150, Under::Dither, {RGB(250, 250, 250), RGB(250, 250, 250)}, 30, false, TRANSPARENT},
    {"aliased em (gasp), upright", u"Liberation Sans", -12, FW_NORMAL, 0, 0, Under::Page, {RGB(0, 0, 0), RGB(0, 0, 0)}, 40, true, TRANSPARENT},
    {"large, few copies", u"Liberation Sans", -90, FW_BOLD, 0, 450, Under::Page, {RGB(0, 160, 230), RGB(0, 160, 230)}, 4, false, TRANSPARENT},
    {"large, lighter than all under it", u"Liberation Sans", -90, FW_BOLD, 0, 450, Under::Dither, {RGB(255, 255, 255), RGB(255, 255, 255)}, 4, false, TRANSPARENT},
    {"large, few copies, at a new angle", u"Liberation Sans", -90, FW_BOLD, 0, 3150, Under::Page, {RGB(0, 160, 230), RGB(0, 160, 230)}, 4, false, TRANSPARENT},
    {"large, many copies: a mask once drawn often enough", u"Liberation Sans", -90, FW_BOLD, 0, 450, Under::Page, {RGB(0, 160, 230), RGB(0, 160, 230)}, 48, true, TRANSPARENT},
    {"opaque cells", u"Liberation Mono", -15, FW_NORMAL, 0, 900, Under::Page, {RGB(20, 20, 120), RGB(20, 20, 120)}, 12, true, OPAQUE},
    {"monochrome bitmap", u"Liberation Serif", -30, FW_BOLD, 1, 300, Under::Mono, {RGB(0, 0, 0), RGB(0, 0, 0)}, 30, false, TRANSPARENT, kLong, 9},
    {"monochrome bitmap, large", u"Liberation Serif", -70, FW_BOLD, 1, 300, Under::Mono, {RGB(0, 0, 0), RGB(0, 0, 0)}, 6, false, TRANSPARENT, kLong},
    {"an em past the run masks", u"Liberation Sans", -600, FW_NORMAL, 0, 100, Under::Page, {RGB(0, 160, 230), RGB(0, 160, 230)}, 3, false, TRANSPARENT},
    {"vertical face, turned 270", u"@IPAPGothic", -21, FW_NORMAL, 0, 2700, Under::Page, {RGB(0, 160, 230), RGB(230, 0, 126)}, 20, true, TRANSPARENT, kJapanese},
    {"fixed pitch at an odd em, synthetic bold in the gasp band", u"IPAGothic", -13, FW_BOLD, 0, 0, Under::Page, {RGB(40, 40, 40), RGB(40, 40, 40)}, 40, false, TRANSPARENT, kJapanese},
    {"the same em unstyled, aliased by the gasp band", u"IPAGothic", -13, FW_NORMAL, 0, 0, Under::Page, {RGB(40, 40, 40), RGB(40, 40, 40)}, 40, false, TRANSPARENT, kJapanese},
    {"full name, its style kept, a slant added", u"Liberation Sans Bold", -19, FW_NORMAL, 1, 450, Under::Page, {RGB(230, 0, 126), RGB(230, 0, 126)}, 30, false, TRANSPARENT, kLong},
    {"ink held to the cell, clipped", u"Liberation Sans", -17, FW_NORMAL, 0, 0, Under::Dither, {RGB(20, 20, 120), RGB(20, 20, 120)}, 30, true, TRANSPARENT, kBeyondTheCell},
    {"ink held to the turned cell", u"Liberation Sans", -17, FW_NORMAL, 0, 3300, Under::Dither, {RGB(20, 20, 120), RGB(20, 20, 120)}, 30, false, TRANSPARENT, kBeyondTheCell},
    {"1 pixel em", u"Liberation Sans", -1, FW_NORMAL, 0, 0, Under::Page, {RGB(0, 0, 0), RGB(0, 0, 0)}, 40, false, TRANSPARENT, kLong},
};

// The background a pattern's text lies on.
void LayUnder(HDC dc, Under under) {
  HBRUSH brush = CreateSolidBrush(kPage);
  if (under == Under::Dither) {
    const DWORD cells[4] = {gdi_test::DibPixel(kPage), gdi_test::DibPixel(RGB(0, 160, 230)),
                            gdi_test::DibPixel(RGB(0, 160, 230)), gdi_test::DibPixel(kPage)};
    HBITMAP pattern = CreateBitmap(2, 2, 1, 32, cells);
    DeleteObject(brush);
    brush = CreatePatternBrush(pattern);
    DeleteObject(pattern);
  }
  HGDIOBJ old = SelectObject(dc, brush);
  PatBlt(dc, 0, 0, kWidth, kHeight, PATCOPY);
  SelectObject(dc, old);
  DeleteObject(brush);
}

// Copies in rows and columns from outside the top-left corner, so that the
// edges cut some of them, as a tiled pattern's are; apart, as a pattern's
// copies are, so that most lie on the background alone.
void DrawCopies(HDC dc, const Scene &scene) {
  LOGFONTW lf = LogFont(scene.face, scene.height, scene.weight, scene.escapement);
  lf.lfItalic = scene.italic;
  SelectedFont font(dc, lf);
  ASSERT_TRUE(font.ok());
  SetBkMode(dc, scene.bkMode);
  SetBkColor(dc, RGB(255, 255, 0));
  if (scene.clipped) {
    HRGN region = CreateRectRgn(17, 11, kWidth - 23, kHeight - 9);
    SelectClipRgn(dc, region);
    DeleteObject(region);
  }
  for (int i = 0; i < scene.copies; ++i) {
    SetTextColor(dc, scene.colours[(i / 4) % 2]);
    const int x = -25 + (i % 4) * 64, y = -15 + (i / 4) * 28;
    if (!scene.squeeze) {
      EXPECT_TRUE(font_test::Draw(dc, x, y, scene.text));
      continue;
    }
    const std::vector<WORD> glyphs = font_test::Glyphs(dc, scene.text);
    const std::vector<INT> steps(glyphs.size(), scene.squeeze);
    EXPECT_TRUE(ExtTextOutW(dc, x, y, ETO_GLYPH_INDEX, nullptr, reinterpret_cast<LPCWSTR>(glyphs.data()),
                            UINT(glyphs.size()), steps.data()));
  }
  SelectClipRgn(dc, nullptr);
}

// The scene's pixels, read back as 0x00RRGGBB.
std::vector<DWORD> Paint(const Scene &scene) {
  Canvas canvas(kWidth, kHeight, kPage);
  EXPECT_TRUE(canvas.ok());
  if (scene.under != Under::Mono) {
    LayUnder(canvas.dc(), scene.under);
    DrawCopies(canvas.dc(), scene);
  } else {
    HDC mono = CreateCompatibleDC(canvas.dc());
    HBITMAP bitmap = CreateCompatibleBitmap(mono, kWidth, kHeight);  // 1 bit, from the DC's stock bitmap
    HGDIOBJ old = SelectObject(mono, bitmap);
    PatBlt(mono, 0, 0, kWidth, kHeight, WHITENESS);
    DrawCopies(mono, scene);
    BitBlt(canvas.dc(), 0, 0, kWidth, kHeight, mono, 0, 0, SRCCOPY);
    SelectObject(mono, old);
    DeleteObject(bitmap);
    DeleteDC(mono);
  }
  GdiFlush();
  return std::vector<DWORD>(canvas.bits(), canvas.bits() + kWidth * kHeight);
}

// What the text calls answer for the scene's font and text.
std::vector<LONG> Answers(const Scene &scene) {
  Canvas canvas(8, 8);
  LOGFONTW lf = LogFont(scene.face, scene.height, scene.weight, scene.escapement);
  lf.lfItalic = scene.italic;
  SelectedFont font(canvas.dc(), lf);
  std::vector<LONG> answers;
  for (const WCHAR *text : {u"username ffi WAVE", u"\u3042x\uFFFF"}) {
    const std::vector<WORD> marked = font_test::Glyphs(canvas.dc(), text, GGI_MARK_NONEXISTING_GLYPHS);
    answers.insert(answers.end(), marked.begin(), marked.end());
    const SIZE extent = font_test::Extent(canvas.dc(), text);
    answers.insert(answers.end(), {extent.cx, extent.cy});
  }
  TEXTMETRICW metrics{};
  GetTextMetricsW(canvas.dc(), &metrics);
  answers.insert(answers.end(), {metrics.tmHeight, metrics.tmAscent, metrics.tmAveCharWidth});
  return answers;
}

// The pixels that differ, with the first of them described.
size_t Differences(const std::vector<DWORD> &plain, const std::vector<DWORD> &fast, std::string &first) {
  size_t count = 0;
  for (size_t i = 0; i < plain.size() && i < fast.size(); ++i)
    if (plain[i] != fast[i] && count++ == 0)
      first = "(" + std::to_string(i % kWidth) + ", " + std::to_string(i / kWidth) + "): plain " +
              std::to_string(plain[i]) + ", speed " + std::to_string(fast[i]);
  return count + (plain.size() != fast.size());
}

class Roads : public gdi_test::RoadSwitchTest {};

TEST_F(Roads, SpeedWorkGivesThePlainRoadsPixels) {
  for (const Scene &scene : kScenes) {
    SCOPED_TRACE(scene.name);
    StandInSetPlainRoad(FALSE);
    const std::vector<DWORD> cold = Paint(scene);
    StandInSetPlainRoad(TRUE);
    const std::vector<DWORD> plain = Paint(scene);
    StandInSetPlainRoad(FALSE);
    const std::vector<DWORD> warm = Paint(scene);
    std::string first;
    EXPECT_EQ(Differences(plain, cold, first), 0u) << "first paint " << first;
    EXPECT_EQ(Differences(plain, warm, first), 0u) << "second paint " << first;
    EXPECT_NE(std::count(plain.begin(), plain.end(), plain.front()), long(plain.size())) << "nothing drawn";
  }
}

// A vertical font draws the glyphs of its face's upright font, turned: what
// the speed work keeps of the upright ones must not stand for them.
TEST_F(Roads, VerticalFontIsNotItsUprightFontKept) {
  constexpr const WCHAR *kNoVerticalForms = u"\u884Ca\u793E\u5916\u79D8 1";
  const Scene upright{"upright", u"IPAGothic", -21, FW_NORMAL, 0, 0, Under::Page, {RGB(0, 0, 0), RGB(0, 0, 0)}, 20, false, TRANSPARENT, kNoVerticalForms};
  Scene vertical = upright;
  vertical.face = u"@IPAGothic";
  StandInSetPlainRoad(TRUE);
  const std::vector<DWORD> plain = Paint(vertical);
  StandInSetPlainRoad(FALSE);
  for (int round = 0; round < 3; ++round) Paint(upright);
  std::string first;
  EXPECT_EQ(Differences(plain, Paint(vertical), first), 0u) << first;
  EXPECT_NE(Paint(upright), plain) << "the two fonts draw differently";
}

// The plain road closes a face no font holds once two others no font holds
// were used after it, and a face opened next may take its address: what
// the speed work kept of the closed one must not stand for the new one.
TEST_F(Roads, FaceOpenedAfterOneClosedIsNotTheClosedOneKept) {
  const Scene closed{"closed", u"Liberation Mono", -20, FW_NORMAL, 0, 0, Under::Page, {RGB(0, 0, 0), RGB(0, 0, 0)}, 20, false, TRANSPARENT};
  Scene opened = closed;
  opened.face = u"Liberation Serif";
  StandInSetPlainRoad(TRUE);
  const std::vector<DWORD> plain = Paint(opened);
  StandInSetPlainRoad(FALSE);
  for (int round = 0; round < 3; ++round) Paint(closed);
  StandInSetPlainRoad(TRUE);
  Paint(closed);
  for (const WCHAR *face : {u"Liberation Sans Bold", u"Liberation Serif Bold"}) {
    Scene other = closed;
    other.face = face;
    Paint(other);
  }
  StandInSetPlainRoad(FALSE);
  std::string first;
  EXPECT_EQ(Differences(plain, Paint(opened), first), 0u) << first;
  EXPECT_NE(Paint(closed), plain) << "the two faces draw differently";
}

// Large turned text at more new angles than the caches' share holds, as a
// user turning a large pattern step by step: the glyph cache then takes back
// its oldest memory for new glyphs, and must forget what it kept there. The
// plain road paints first: it closes the faces no font holds, which makes
// the speed work let go of everything.
TEST_F(Roads, GlyphsPastTheCachesShareAreDrawnAfresh) {
  Scene scene{"", u"Liberation Sans", -90, FW_BOLD, 0, 0, Under::Page, {RGB(0, 160, 230), RGB(0, 160, 230)}, 4, false, TRANSPARENT};
  constexpr LONG kFirst = 3000, kLast = 3300, kChecked = 15;  // 300 to 330 degrees: a large box, glyphs in view
  std::vector<std::vector<DWORD>> plain;
  StandInSetPlainRoad(TRUE);
  for (LONG angle = kFirst; angle < kLast; angle += kChecked) {
    scene.escapement = angle;
    plain.push_back(Paint(scene));
  }
  StandInSetPlainRoad(FALSE);
  for (LONG angle = kFirst; angle < kLast; ++angle) {
    scene.escapement = angle;
    Paint(scene);
  }
  size_t differing = 0;
  for (LONG angle = kFirst; angle < kLast; angle += kChecked) {
    scene.escapement = angle;
    std::string first;
    const size_t count = Differences(plain[size_t((angle - kFirst) / kChecked)], Paint(scene), first);
    if (count && !differing++) ADD_FAILURE() << "at " << angle / 10.0 << " degrees, " << count << " pixels, first " << first;
  }
  EXPECT_EQ(differing, 0u) << "angles drawn otherwise than on the plain road";
}

TEST_F(Roads, SpeedWorkGivesThePlainRoadsAnswers) {
  for (const Scene &scene : kScenes) {
    SCOPED_TRACE(scene.name);
    StandInSetPlainRoad(TRUE);
    const std::vector<LONG> plain = Answers(scene);
    StandInSetPlainRoad(FALSE);
    EXPECT_EQ(Answers(scene), plain);
    EXPECT_EQ(Answers(scene), plain) << "asked again";
  }
}

}  // namespace
