// Glyph figures of real GDI, measured under Wine 8 (wine64) in a prefix
// prepared by cmake/wine-fonts.sh, so that the Windows faces come out as
// the Liberation and IPA faces the stand-in maps them to. The measuring
// program creates each font by the LOGFONTW given here (all other fields 0)
// on a memory DC holding an 800 by 800 32-bit DIB section:
//   cmake --build --preset windows --target measure_glyph_figures
//   cmake/wine-run.sh build/windows/bin/measure_glyph_figures.exe
// (wine-run.sh prepares its prefix with cmake/wine-fonts.sh.)
// Text: "username jobname", turned into glyphs by GetGlyphIndicesW (flags 0).
#pragma once

#include <windows.h>

namespace wine_figures {

constexpr int kTextLength = 16;
#define WINE_FIGURES_TEXT TEXT("username jobname")

struct FontFigures {
  const WCHAR *face;  // lfFaceName; also what GetTextFaceW answers
  LONG height;        // lfHeight
  LONG weight;        // lfWeight
  BYTE charset;       // lfCharSet, and what GetTextCharset answers
  LONG extentCx, extentCy;  // GetTextExtentPointI of the text
  LONG ascent, descent, cellHeight;  // GetTextMetricsW
};

const FontFigures kFonts[] = {
    {TEXT("Arial"), -10, 400, 0, 89, 11, 9, 2, 11},
    {TEXT("Arial"), -20, 400, 0, 171, 22, 18, 4, 22},
    {TEXT("Arial"), -40, 400, 0, 339, 44, 36, 8, 44},
    {TEXT("Arial"), 20, 400, 0, 154, 20, 16, 4, 20},
    {TEXT("Arial"), -10, 700, 0, 94, 11, 9, 2, 11},
    {TEXT("Arial"), -20, 700, 0, 182, 22, 18, 4, 22},
    {TEXT("Arial"), -40, 700, 0, 362, 44, 36, 8, 44},
    {TEXT("Arial"), 20, 700, 0, 164, 20, 16, 4, 20},
    {TEXT("\xFF2D\xFF33 \xFF30\x30B4\x30B7\x30C3\x30AF"), -10, 400, 128, 93, 11, 9, 2, 11},
    {TEXT("\xFF2D\xFF33 \xFF30\x30B4\x30B7\x30C3\x30AF"), -20, 400, 128, 175, 22, 18, 4, 22},
    {TEXT("\xFF2D\xFF33 \xFF30\x30B4\x30B7\x30C3\x30AF"), -40, 400, 128, 359, 43, 35, 8, 43},
    {TEXT("\xFF2D\xFF33 \xFF30\x30B4\x30B7\x30C3\x30AF"), 20, 400, 128, 169, 21, 17, 4, 21},
    {TEXT("\xFF2D\xFF33 \xFF30\x30B4\x30B7\x30C3\x30AF"), -10, 700, 128, 109, 11, 9, 2, 11},
    {TEXT("\xFF2D\xFF33 \xFF30\x30B4\x30B7\x30C3\x30AF"), -20, 700, 128, 191, 22, 18, 4, 22},
    {TEXT("\xFF2D\xFF33 \xFF30\x30B4\x30B7\x30C3\x30AF"), -40, 700, 128, 375, 43, 35, 8, 43},
    {TEXT("\xFF2D\xFF33 \xFF30\x30B4\x30B7\x30C3\x30AF"), 20, 700, 128, 185, 21, 17, 4, 21},
    {TEXT("Times New Roman"), -10, 400, 0, 74, 11, 9, 2, 11},
    {TEXT("Times New Roman"), -20, 400, 0, 153, 22, 18, 4, 22},
    {TEXT("Times New Roman"), -40, 400, 0, 302, 45, 36, 9, 45},
    {TEXT("Times New Roman"), 20, 400, 0, 136, 20, 16, 4, 20},
    {TEXT("Times New Roman"), -10, 700, 0, 81, 11, 9, 2, 11},
    {TEXT("Times New Roman"), -20, 700, 0, 164, 22, 18, 4, 22},
    {TEXT("Times New Roman"), -40, 700, 0, 325, 45, 36, 9, 45},
    {TEXT("Times New Roman"), 20, 700, 0, 147, 20, 16, 4, 20},
    {TEXT("Courier New"), -10, 400, 0, 96, 11, 8, 3, 11},
    {TEXT("Courier New"), -20, 400, 0, 192, 23, 17, 6, 23},
    {TEXT("Courier New"), -40, 400, 0, 384, 45, 33, 12, 45},
    {TEXT("Courier New"), 20, 400, 0, 176, 20, 15, 5, 20},
    {TEXT("Courier New"), -10, 700, 0, 96, 11, 8, 3, 11},
    {TEXT("Courier New"), -20, 700, 0, 192, 23, 17, 6, 23},
    {TEXT("Courier New"), -40, 700, 0, 384, 45, 33, 12, 45},
    {TEXT("Courier New"), 20, 700, 0, 176, 20, 15, 5, 20},
    {TEXT("MS Gothic"), -10, 400, 128, 80, 11, 9, 2, 11},
    {TEXT("MS Gothic"), -20, 400, 128, 160, 22, 18, 4, 22},
    {TEXT("MS Gothic"), -40, 400, 128, 320, 43, 35, 8, 43},
    {TEXT("MS Gothic"), 20, 400, 128, 160, 21, 17, 4, 21},
    {TEXT("MS Gothic"), -10, 700, 128, 96, 11, 9, 2, 11},
    {TEXT("MS Gothic"), -20, 700, 128, 176, 22, 18, 4, 22},
    {TEXT("MS Gothic"), -40, 700, 128, 336, 43, 35, 8, 43},
    {TEXT("MS Gothic"), 20, 700, 128, 176, 21, 17, 4, 21},
};

// Black text on white, reference point (400, 400), face "Arial", weight 400:
// the box of every non-white pixel, relative to the reference point, right
// and bottom exclusive.
struct InkFigures {
  LONG height;      // lfHeight
  LONG escapement;  // lfEscapement
  RECT ink;
};

const InkFigures kInk[] = {
    {-10, 0, {1, 2, 90, 11}},
    {-10, 300, {3, -40, 79, 6}},
    {-10, 900, {2, -88, 11, -1}},
    {-10, 1800, {-88, -11, -1, -2}},
    {-10, 2700, {-11, 1, -2, 88}},
    {-20, 0, {1, 3, 171, 22}},
    {-20, 300, {5, -77, 155, 14}},
    {-20, 900, {3, -171, 22, -1}},
    {-20, 1800, {-171, -22, -1, -3}},
    {-20, 2700, {-22, 1, -3, 171}},
    {-40, 0, {2, 7, 338, 44}},
    {-40, 300, {9, -153, 307, 28}},
    {-40, 900, {7, -338, 44, -2}},
    {-40, 1800, {-338, -44, -2, -7}},
    {-40, 2700, {-44, 2, -7, 338}},
};

}  // namespace wine_figures
