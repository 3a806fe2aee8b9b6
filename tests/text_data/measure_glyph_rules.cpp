// Prints GDI's figures for the glyph rules kept in wine_glyph_rules.h: the
// face a name falls back to, the ems at which each face is drawn aliased,
// the levels of smoothed text over a few colours, where the glyphs of turned
// runs go, and the ink of 1 to 3 pixel fonts. Built with the Windows preset
// as measure_glyph_rules.exe and run under Wine, in a prefix prepared by
// cmake/wine-fonts.sh; its output is the tables of wine_glyph_rules.h.
#include "MeasuringCanvas.h"

#include <windows.h>
#include <stdio.h>
#include <string.h>
#include <initializer_list>

namespace {

constexpr int kSide = 400;
HDC dc;
DWORD *bits;

const WCHAR kPGothic[] = L"\xFF2D\xFF33 \xFF30\x30B4\x30B7\x30C3\x30AF";

HFONT Make(const WCHAR *face, LONG height, LONG weight, LONG escapement, BYTE charset) {
  LOGFONTW lf = {};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfEscapement = escapement;
  lf.lfCharSet = charset;
  wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirectW(&lf);
}

void Clear(DWORD pixel) {
  for (int i = 0; i < kSide * kSide; ++i) bits[i] = pixel;
}

void DrawRun(const WCHAR *text, int x, int y, const INT *dx = nullptr) {
  WORD glyphs[64];
  const int n = int(GetGlyphIndicesW(dc, text, int(wcslen(text)), glyphs, 0));
  ExtTextOutW(dc, x, y, ETO_GLYPH_INDEX, nullptr, reinterpret_cast<LPCWSTR>(glyphs), UINT(n), dx);
  GdiFlush();
}

void Ascii(const WCHAR *in, char *out) {
  int i = 0;
  for (; in[i] && i < 63; ++i) out[i] = in[i] < 128 ? char(in[i]) : '?';
  out[i] = 0;
}

void FallbackFaces() {
  const WCHAR *names[] = {L" ", L"%s%n%d%x", L"NoSuchFamilyWithAVeryLongNameT", L"NoSuchFace Zq", L"", L"Liberation Serif"};
  for (const WCHAR *name : names)
    for (BYTE charset : {BYTE(ANSI_CHARSET), BYTE(DEFAULT_CHARSET), BYTE(SHIFTJIS_CHARSET), BYTE(RUSSIAN_CHARSET)}) {
      HFONT font = Make(name, -20, FW_NORMAL, 0, charset);
      HGDIOBJ old = SelectObject(dc, font);
      WCHAR face[64] = {};
      GetTextFaceW(dc, 64, face);
      WORD glyphs[8];
      GetGlyphIndicesW(dc, L"username", 8, glyphs, 0);
      SIZE size = {};
      GetTextExtentPointI(dc, glyphs, 8, &size);
      char a[64], f[64];
      Ascii(name, a);
      Ascii(face, f);
      printf("    {TEXT(\"%s\"), %d, TEXT(\"%s\"), %d, %ld},\n", a, charset, f, GetTextCharset(dc), size.cx);
      SelectObject(dc, old);
      DeleteObject(font);
    }
}

// Aliased: every inked pixel is the text colour itself.
void AliasedEms() {
  struct Face { const WCHAR *name; LONG weight; BYTE charset; } faces[] = {
      {L"Arial", FW_NORMAL, ANSI_CHARSET}, {L"Arial", FW_BOLD, ANSI_CHARSET},
      {L"Times New Roman", FW_NORMAL, ANSI_CHARSET}, {kPGothic, FW_NORMAL, SHIFTJIS_CHARSET}};
  for (const Face &face : faces)
    for (LONG escapement : {0L, 450L}) {
      printf("    // weight %ld escapement %ld:", face.weight, escapement);
      for (int em = 1; em <= 24; ++em) {
        HFONT font = Make(face.name, -em, face.weight, escapement, face.charset);
        HGDIOBJ old = SelectObject(dc, font);
        Clear(0xFFFFFF);
        SetTextColor(dc, RGB(0, 0, 0));
        DrawRun(L"username jobname", 20, 200);
        bool inked = false, grey = false;
        for (int i = 0; i < kSide * kSide; ++i) {
          const DWORD v = bits[i] & 0xFFFFFF;
          inked = inked || v != 0xFFFFFF;
          grey = grey || (v != 0xFFFFFF && v != 0);
        }
        printf(" %d%s", em, inked && !grey ? "A" : "");
        SelectObject(dc, old);
        DeleteObject(font);
      }
      printf("\n");
    }
}

// Every value that smoothed text leaves, black on white and so on, from the
// glyph 'W' of Arial at an em of 40.
void Levels() {
  const int pairs[][2] = {{0, 255}, {255, 0}, {1, 250}, {100, 250}, {250, 100}, {60, 200}, {128, 0}, {128, 255}};
  HFONT font = Make(L"Arial", -40, FW_NORMAL, 0, ANSI_CHARSET);
  HGDIOBJ old = SelectObject(dc, font);
  for (const auto &pair : pairs) {
    Clear(DWORD(pair[1]) * 0x010101);
    SetTextColor(dc, RGB(pair[0], pair[0], pair[0]));
    DrawRun(L"W", 50, 50);
    bool seen[256] = {};
    for (int i = 0; i < kSide * kSide; ++i) seen[bits[i] & 0xFF] = true;
    printf("    {%d, %d, {", pair[0], pair[1]);
    int n = 0;
    for (int v = 0; v < 256; ++v)
      if (seen[v]) printf("%s%d", n++ ? ", " : "", v);
    printf("}},\n");
  }
  SelectObject(dc, old);
  DeleteObject(font);
}

void InkCentroid(double &x, double &y, int &ink, RECT &box) {
  double sx = 0, sy = 0, sw = 0;
  ink = 0;
  box = {kSide, kSide, 0, 0};
  for (int py = 0; py < kSide; ++py)
    for (int px = 0; px < kSide; ++px) {
      const int v = 255 - int(bits[py * kSide + px] & 0xFF);
      if (!v) continue;
      ++ink;
      sx += v * px;
      sy += v * py;
      sw += v;
      if (px < box.left) box.left = px;
      if (py < box.top) box.top = py;
      if (px + 1 > box.right) box.right = px + 1;
      if (py + 1 > box.bottom) box.bottom = py + 1;
    }
  x = sw ? sx / sw : 0;
  y = sw ? sy / sw : 0;
}

// How far the second of two glyphs 'l' goes from the first for a given
// advance (lpDx), in whole pixels, at an em of 23.
void PenSteps() {
  SetTextColor(dc, RGB(0, 0, 0));
  for (LONG escapement : {300L, 450L, 600L, 1200L, 1500L, 2100L, 2400L, 3300L, -1200L}) {
    HFONT font = Make(L"Arial", -23, FW_NORMAL, escapement, ANSI_CHARSET);
    HGDIOBJ old = SelectObject(dc, font);
    Clear(0xFFFFFF);
    DrawRun(L"l", 200, 200);
    double x1, y1, x2, y2;
    int ink;
    RECT box;
    InkCentroid(x1, y1, ink, box);
    printf("    {%ld, {", escapement);
    for (int step = 1; step <= 16; ++step) {
      const INT dx[2] = {step, 0};
      Clear(0xFFFFFF);
      DrawRun(L"ll", 200, 200, dx);
      InkCentroid(x2, y2, ink, box);
      printf("%s{%.0f, %.0f}", step > 1 ? ", " : "", 2 * (x2 - x1) + 0.0, 2 * (y2 - y1) + 0.0);
    }
    printf("}},\n");
    SelectObject(dc, old);
    DeleteObject(font);
  }
}

// "username" from (200, 200), black on white, at every 15 degrees up to a
// whole turn, which GDI draws as turned text.
void TurnedRuns() {
  SetTextColor(dc, RGB(0, 0, 0));
  for (int em : {9, 12, 16, 23})
    for (LONG escapement = 0; escapement <= 3600; escapement += 150) {
      HFONT font = Make(L"Arial", -em, FW_NORMAL, escapement, ANSI_CHARSET);
      HGDIOBJ old = SelectObject(dc, font);
      Clear(0xFFFFFF);
      DrawRun(L"username", 200, 200);
      double x, y;
      int ink;
      RECT box;
      InkCentroid(x, y, ink, box);
      printf("    {%d, %ld, {%ld, %ld, %ld, %ld}, %.2f, %.2f},\n", em, escapement, box.left - 200, box.top - 200,
             box.right - 200, box.bottom - 200, x - 200, y - 200);
      SelectObject(dc, old);
      DeleteObject(font);
    }
}

// Fonts of 1 to 3 pixels: how many pixels "username" inks, and the darkest.
void TinyFonts() {
  SetTextColor(dc, RGB(0, 0, 0));
  for (int face = 0; face < 2; ++face)
    for (int em = 1; em <= 3; ++em)
      for (LONG escapement : {0L, 450L}) {
        HFONT font = Make(face ? kPGothic : L"Arial", -em, FW_NORMAL, escapement, face ? SHIFTJIS_CHARSET : ANSI_CHARSET);
        HGDIOBJ old = SelectObject(dc, font);
        Clear(0xFFFFFF);
        DrawRun(L"username", 200, 200);
        int ink = 0, darkest = 255;
        for (int i = 0; i < kSide * kSide; ++i) {
          const int v = int(bits[i] & 0xFF);
          if (v != 255) ++ink;
          if (v < darkest) darkest = v;
        }
        printf("    {%s, %d, %ld, %d, %d},\n", face ? "true" : "false", em, escapement, ink, darkest);
        SelectObject(dc, old);
        DeleteObject(font);
      }
}

}  // namespace

int main() {
  const MeasuringCanvas canvas(kSide);
  dc = canvas.dc;
  bits = canvas.bits;
  printf("kFallbackFaces:\n");
  FallbackFaces();
  printf("kAliasedEms:\n");
  AliasedEms();
  printf("kLevels:\n");
  Levels();
  printf("kPenSteps:\n");
  PenSteps();
  printf("kTurnedRuns:\n");
  TurnedRuns();
  printf("kTinyFonts:\n");
  TinyFonts();
  return 0;
}
