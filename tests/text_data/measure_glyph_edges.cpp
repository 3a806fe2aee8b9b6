// Prints where GDI puts the glyph of a turned run after its blanks (their
// advance given, lpDx, or their own), drawn from reference points either
// side of the bitmap's left or top edge and near where the turned ascent's
// sum turns to the next whole pixel: the glyph's ink box relative to the
// reference point; and where a vertical face's glyph lands at every 15
// degrees, and in each synthetic style. Built with the Windows preset as
// measure_glyph_edges.exe and run under Wine, in a prefix prepared by
// cmake/wine-fonts.sh; its output is kBaselineStarts, kVerticalTurns and
// kVerticalStyles of wine_glyph_rules.h.
#include "MeasuringCanvas.h"

#include <windows.h>
#include <stdio.h>
#include <string.h>
#include <initializer_list>

namespace {

constexpr int kSide = 400;
HDC dc;
DWORD *bits;

HFONT Make(const WCHAR *face, LONG height, LONG escapement) {
  LOGFONTW lf = {};
  lf.lfHeight = height;
  lf.lfWeight = FW_NORMAL;
  lf.lfEscapement = escapement;
  lf.lfCharSet = ANSI_CHARSET;
  wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirectW(&lf);
}

RECT InkBox() {
  RECT box = {kSide, kSide, -kSide, -kSide};
  for (int py = 0; py < kSide; ++py)
    for (int px = 0; px < kSide; ++px) {
      if ((bits[py * kSide + px] & 0xFF) == 0xFF) continue;
      if (px < box.left) box.left = px;
      if (py < box.top) box.top = py;
      if (px + 1 > box.right) box.right = px + 1;
      if (py + 1 > box.bottom) box.bottom = py + 1;
    }
  return box;
}

// A run from (x, y) whose blanks advance by step (0: their own); the ink
// box of the glyph after them, relative to (x, y).
RECT Placed(const WCHAR *text, int x, int y, int step) {
  for (int i = 0; i < kSide * kSide; ++i) bits[i] = 0xFFFFFF;
  WORD glyphs[16];
  const int n = int(GetGlyphIndicesW(dc, text, int(wcslen(text)), glyphs, 0));
  INT dx[16];
  for (int i = 0; i < 16; ++i) dx[i] = step;
  ExtTextOutW(dc, x, y, ETO_GLYPH_INDEX, nullptr, reinterpret_cast<LPCWSTR>(glyphs), UINT(n), step ? dx : nullptr);
  GdiFlush();
  RECT box = InkBox();
  OffsetRect(&box, -x, -y);
  return box;
}

struct Case {
  const WCHAR *face;
  const char *name;
  LONG em, escapement;
  const WCHAR *text;
  int step;
  std::initializer_list<int> xs, ys;
};

void Edges(const Case &c) {
  HFONT font = Make(c.face, -c.em, c.escapement);
  HGDIOBJ old = SelectObject(dc, font);
  char text[16] = {};
  for (int i = 0; c.text[i] && i < 15; ++i) text[i] = char(c.text[i]);
  for (int y : c.ys)
    for (int x : c.xs) {
      const RECT box = Placed(c.text, x, y, c.step);
      printf("    {\"%s\", %ld, %ld, \"%s\", %d, %d, %d, {%ld, %ld, %ld, %ld}},\n", c.name, c.em, c.escapement, text,
             c.step, x, y, box.left, box.top, box.right, box.bottom);
    }
  SelectObject(dc, old);
  DeleteObject(font);
}

// One glyph of a vertical ("@") face from (200, 200) at every 15 degrees:
// its ink box relative to the reference point.
void VerticalTurns() {
  struct Face {
    const WCHAR *face;
    const char *name;
    LONG em;
    const WCHAR *text;
    BYTE charset;
  };
  const Face faces[] = {{L"@Arial", "@Arial", 23, L"l", ANSI_CHARSET},
                        {L"@Arial", "@Arial", 40, L"l", ANSI_CHARSET},
                        {L"@MS Gothic", "@MS Gothic", 23, L"\x884C", SHIFTJIS_CHARSET},
                        {L"@MS Gothic", "@MS Gothic", 40, L"\x884C", SHIFTJIS_CHARSET}};
  for (const Face &f : faces)
    for (LONG escapement = 0; escapement < 3600; escapement += 150) {
      LOGFONTW lf = {};
      lf.lfHeight = -f.em;
      lf.lfEscapement = escapement;
      lf.lfCharSet = f.charset;
      wcsncpy(lf.lfFaceName, f.face, LF_FACESIZE - 1);
      HFONT font = CreateFontIndirectW(&lf);
      HGDIOBJ old = SelectObject(dc, font);
      const RECT box = Placed(f.text, 200, 200, 0);
      printf("    {\"%s\", %ld, %ld, {%ld, %ld, %ld, %ld}},\n", f.name, f.em, escapement, box.left, box.top, box.right,
             box.bottom);
      SelectObject(dc, old);
      DeleteObject(font);
    }
}

// One glyph of a vertical face that lacks bold and italic, in each style
// GDI synthesises, from (200, 200) at each quarter turn and one between:
// its ink box and its centroid, weighted by darkness.
void VerticalStyles() {
  struct Glyph {
    const char *name;
    const WCHAR *text;
  };
  const Glyph glyphs[] = {{"l", L"l"}, {"H", L"H"}, {"gyo", L"\x884C"}, {"fullA", L"\xFF21"}, {"g", L"g"},
                         {"fullg", L"\xFF47"}, {"a", L"\x3042"}, {"ichi", L"\x4E00"}, {"maru", L"\x3002"}};
  const LONG escapements[] = {0, 450, 900, 1800, 2700};
  for (LONG em : {23, 40})
    for (const Glyph &g : glyphs)
      for (int style = 0; style < 4; ++style)
        for (LONG escapement : escapements) {
          LOGFONTW lf = {};
          lf.lfHeight = -em;
          lf.lfEscapement = escapement;
          lf.lfWeight = style & 1 ? FW_BOLD : FW_NORMAL;
          lf.lfItalic = style & 2 ? TRUE : FALSE;
          lf.lfCharSet = SHIFTJIS_CHARSET;
          wcsncpy(lf.lfFaceName, L"@MS Gothic", LF_FACESIZE - 1);
          HFONT font = CreateFontIndirectW(&lf);
          HGDIOBJ old = SelectObject(dc, font);
          const RECT box = Placed(g.text, 200, 200, 0);
          double sx = 0, sy = 0, w = 0;
          for (int py = 0; py < kSide; ++py)
            for (int px = 0; px < kSide; ++px) {
              const int dark = 255 - int(bits[py * kSide + px] & 0xFF);
              sx += dark * (px - 200), sy += dark * (py - 200), w += dark;
            }
          printf("    {\"%s\", %ld, %d, %d, %ld, {%ld, %ld, %ld, %ld}, %.2f, %.2f},\n", g.name, em, style & 1,
                 style >> 1, escapement, box.left, box.top, box.right, box.bottom, w ? sx / w : 0, w ? sy / w : 0);
          SelectObject(dc, old);
          DeleteObject(font);
        }
}

}  // namespace

int main() {
  const MeasuringCanvas canvas(kSide);
  dc = canvas.dc;
  bits = canvas.bits;
  SetTextColor(dc, RGB(0, 0, 0));
  const WCHAR *const blanks = L"          l";
  const Case cases[] = {
      {L"Times New Roman", "Times New Roman", 40, 300, blanks, 0, {-40, -18, -17, 0, 14, 15, 40, 200}, {200}},
      {L"Times New Roman", "Times New Roman", 40, 3300, blanks, 0, {0, 17, 18, 200}, {200}},
      {L"Times New Roman", "Times New Roman", 40, 3300, blanks, 0, {200}, {-40, -32, -31, 0}},
      {L"Arial", "Arial", 23, 300, L" l", 77, {-11, -10, 200}, {200}},
      {L"Arial", "Arial", 23, 300, L" W", 77, {-85, -77, -70}, {200}},
      {L"Arial", "Arial", 23, 3300, L" l", 77, {10, 11}, {200}},
      {L"Arial", "Arial", 23, 3300, L" l", 77, {200}, {-19, -18}},
      {L"Arial", "Arial", 23, 450, L" l", 77, {-15, -14}, {200}},
      {L"Arial", "Arial", 23, 2700, L" W", 30, {150}, {0, 1, 40}},
  };
  printf("kBaselineStarts:\n");
  for (const Case &c : cases) Edges(c);
  printf("kVerticalTurns:\n");
  VerticalTurns();
  printf("kVerticalStyles:\n");
  VerticalStyles();
  return 0;
}
