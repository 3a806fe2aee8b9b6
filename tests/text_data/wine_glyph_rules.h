// Glyph rules of real GDI, measured under Wine 8 (wine64) in a prefix
// prepared by cmake/wine-fonts.sh, for DEFAULT_QUALITY fonts (all LOGFONTW
// fields not named here 0), on a memory DC holding a 400 by 400 32-bit DIB
// section, transparent background:
//   cmake --build --preset windows --target measure_glyph_rules
//   cmake/wine-run.sh build/windows/bin/measure_glyph_rules.exe
// Text "username" (or as named), turned into glyphs by GetGlyphIndicesW.
#pragma once

#include <windows.h>

namespace wine_rules {

#define WINE_RULES_PGOTHIC TEXT("\xFF2D\xFF33 \xFF30\x30B4\x30B7\x30C3\x30AF")

// The face a name falls back to: CreateFontIndirectW of the name at height
// -20 with the character set; what GetTextFaceW and GetTextCharset answer
// and the extent of "username". A name no family answers takes the
// character set's default face, as does a family that lacks the set.
struct FallbackFace {
  const WCHAR *requested;
  BYTE charset;
  const WCHAR *face;
  BYTE answeredCharset;
  LONG width;
};

const FallbackFace kFallbackFaces[] = {
    {TEXT(" "), 0, TEXT("Liberation Sans"), 0, 89},
    {TEXT(" "), 1, TEXT("Liberation Sans"), 0, 89},
    {TEXT(" "), 128, TEXT("IPAGothic"), 128, 80},
    {TEXT(" "), 204, TEXT("Liberation Sans"), 204, 89},
    {TEXT("%s%n%d%x"), 0, TEXT("Liberation Sans"), 0, 89},
    {TEXT("%s%n%d%x"), 1, TEXT("Liberation Sans"), 0, 89},
    {TEXT("%s%n%d%x"), 128, TEXT("IPAGothic"), 128, 80},
    {TEXT("%s%n%d%x"), 204, TEXT("Liberation Sans"), 204, 89},
    {TEXT("NoSuchFamilyWithAVeryLongNameT"), 0, TEXT("Liberation Sans"), 0, 89},
    {TEXT("NoSuchFamilyWithAVeryLongNameT"), 1, TEXT("Liberation Sans"), 0, 89},
    {TEXT("NoSuchFamilyWithAVeryLongNameT"), 128, TEXT("IPAGothic"), 128, 80},
    {TEXT("NoSuchFamilyWithAVeryLongNameT"), 204, TEXT("Liberation Sans"), 204, 89},
    {TEXT("NoSuchFace Zq"), 0, TEXT("Liberation Sans"), 0, 89},
    {TEXT("NoSuchFace Zq"), 1, TEXT("Liberation Sans"), 0, 89},
    {TEXT("NoSuchFace Zq"), 128, TEXT("IPAGothic"), 128, 80},
    {TEXT("NoSuchFace Zq"), 204, TEXT("Liberation Sans"), 204, 89},
    {TEXT(""), 0, TEXT("Liberation Sans"), 0, 89},
    {TEXT(""), 1, TEXT("Liberation Sans"), 0, 89},
    {TEXT(""), 128, TEXT("IPAGothic"), 128, 80},
    {TEXT(""), 204, TEXT("Liberation Sans"), 204, 89},
    {TEXT("Liberation Serif"), 0, TEXT("Liberation Serif"), 0, 78},
    {TEXT("Liberation Serif"), 1, TEXT("Liberation Serif"), 0, 78},
    {TEXT("Liberation Serif"), 128, TEXT("IPAGothic"), 128, 80},
    {TEXT("Liberation Serif"), 204, TEXT("Liberation Serif"), 204, 78},
};

// Ems at which "username jobname" in black on white is drawn aliased (every
// inked pixel black), from first to last; at every other em from 1 to 24 it
// is smoothed. The fonts' gasp tables ask for exactly this.
struct AliasedEms {
  const WCHAR *face;
  LONG weight;
  LONG escapement;
  int first, last;
};

const AliasedEms kAliasedEms[] = {
    {TEXT("Arial"), 400, 0, 9, 17},
    {TEXT("Arial"), 400, 450, 9, 17},
    {TEXT("Arial"), 700, 0, 9, 10},
    {TEXT("Arial"), 700, 450, 9, 10},
    {TEXT("Times New Roman"), 400, 0, 9, 17},
    {TEXT("Times New Roman"), 400, 450, 9, 17},
    {WINE_RULES_PGOTHIC, 400, 0, 9, 16},
    {WINE_RULES_PGOTHIC, 400, 450, 9, 16},
};

// Every pixel value the glyph 'W' of Arial at em 40 leaves, in grey text
// over a grey background (one channel shown; the three are equal). GDI keeps
// 17 levels of coverage, the faintest of which paints nothing.
struct Levels {
  int text, background;
  int values[16];
};

const Levels kLevels[] = {
    {0, 255, {0, 77, 104, 124, 140, 154, 167, 178, 189, 199, 208, 217, 225, 233, 240, 255}},
    {255, 0, {0, 104, 124, 140, 154, 167, 178, 189, 199, 208, 217, 225, 233, 240, 248, 255}},
    {1, 250, {1, 75, 101, 121, 137, 150, 163, 174, 185, 195, 203, 212, 220, 228, 235, 250}},
    {100, 250, {100, 144, 160, 172, 182, 190, 197, 204, 210, 216, 221, 226, 231, 236, 240, 250}},
    {250, 100, {100, 161, 173, 183, 190, 198, 205, 211, 217, 222, 228, 232, 237, 241, 246, 250}},
    {60, 200, {60, 101, 116, 127, 136, 144, 151, 157, 163, 169, 174, 178, 183, 187, 191, 200}},
    {128, 0, {0, 52, 62, 70, 77, 83, 89, 94, 99, 104, 108, 112, 116, 120, 124, 128}},
    {128, 255, {128, 166, 179, 189, 197, 204, 211, 216, 222, 227, 231, 236, 240, 244, 247, 255}},
};

// Two glyphs 'l' of Arial at em 23 drawn with lpDx {step, 0}: how far the
// second's ink goes from the first's, in whole pixels, for steps 1 to 16.
struct PenSteps {
  LONG escapement;
  int offsets[16][2];
};

const PenSteps kPenSteps[] = {
    {300, {{0, 0}, {1, -0}, {2, -1}, {3, -1}, {4, -2}, {5, -2}, {6, -3}, {6, -3}, {7, -4}, {8, -4}, {9, -5}, {10, -5}, {11, -6}, {12, -6}, {12, -7}, {13, -7}}},
    {450, {{0, -0}, {1, -1}, {2, -2}, {2, -2}, {3, -3}, {4, -4}, {4, -4}, {5, -5}, {6, -6}, {7, -7}, {7, -7}, {8, -8}, {9, -9}, {9, -9}, {10, -10}, {11, -11}}},
    {600, {{0, 0}, {1, -1}, {1, -2}, {2, -3}, {2, -4}, {3, -5}, {3, -6}, {4, -6}, {4, -7}, {5, -8}, {5, -9}, {6, -10}, {6, -11}, {7, -12}, {7, -12}, {8, -13}}},
    {1200, {{0, -0}, {-0, -1}, {-1, -2}, {-1, -3}, {-2, -4}, {-2, -5}, {-3, -6}, {-3, -6}, {-4, -7}, {-4, -8}, {-5, -9}, {-5, -10}, {-6, -11}, {-6, -12}, {-7, -12}, {-7, -13}}},
    {1500, {{0, -0}, {-1, -0}, {-2, -1}, {-3, -1}, {-4, -2}, {-5, -2}, {-6, -3}, {-6, -3}, {-7, -4}, {-8, -4}, {-9, -5}, {-10, -5}, {-11, -6}, {-12, -6}, {-12, -7}, {-13, -7}}},
    {2100, {{-0, -0}, {-1, 0}, {-2, 1}, {-3, 1}, {-4, 2}, {-5, 2}, {-6, 3}, {-6, 3}, {-7, 4}, {-8, 4}, {-9, 5}, {-10, 5}, {-11, 6}, {-12, 6}, {-12, 7}, {-13, 7}}},
    {2400, {{-0, -0}, {-1, 1}, {-1, 2}, {-2, 3}, {-2, 4}, {-3, 5}, {-3, 6}, {-4, 6}, {-4, 7}, {-5, 8}, {-5, 9}, {-6, 10}, {-6, 11}, {-7, 12}, {-7, 12}, {-8, 13}}},
    {3300, {{-0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 3}, {6, 3}, {7, 4}, {8, 4}, {9, 5}, {10, 5}, {11, 6}, {12, 6}, {12, 7}, {13, 7}}},
    {-1200, {{-0, -0}, {-0, 1}, {-1, 2}, {-1, 3}, {-2, 4}, {-2, 5}, {-3, 6}, {-3, 6}, {-4, 7}, {-4, 8}, {-5, 9}, {-5, 10}, {-6, 11}, {-6, 12}, {-7, 12}, {-7, 13}}},
};

// "username" in Arial, black on white, reference point (200, 200), at every
// 15 degrees up to a whole turn (which is drawn as turned text): the box
// of every inked pixel (right and bottom exclusive) and the ink-weighted
// centroid, relative to the reference point.
struct TurnedRun {
  LONG em;
  LONG escapement;
  RECT ink;
  double centroidX, centroidY;
};

const TurnedRun kTurnedRuns[] = {
    {9, 0, {0, 3, 40, 8}, 19.75, 4.97},
    {9, 150, {1, -7, 40, 7}, 20.23, -0.80},
    {9, 300, {2, -17, 38, 5}, 19.23, -6.04},
    {9, 450, {1, -26, 32, 4}, 16.36, -10.98},
    {9, 600, {2, -32, 25, 3}, 13.32, -14.94},
    {9, 750, {2, -37, 17, 2}, 8.83, -18.12},
    {9, 900, {3, -40, 8, 0}, 4.97, -20.75},
    {9, 1050, {-7, -41, 7, -2}, -0.81, -22.23},
    {9, 1200, {-17, -38, 5, -2}, -5.97, -20.12},
    {9, 1350, {-26, -33, 4, -2}, -10.98, -18.36},
    {9, 1500, {-32, -25, 3, -3}, -14.94, -14.76},
    {9, 1650, {-37, -18, 2, -3}, -18.12, -10.83},
    {9, 1800, {-40, -8, 0, -3}, -20.75, -5.97},
    {9, 1950, {-41, -8, -2, 6}, -22.23, -1.19},
    {9, 2100, {-38, -6, -2, 16}, -20.23, 4.04},
    {9, 2250, {-33, -5, -2, 25}, -18.36, 8.98},
    {9, 2400, {-26, -3, -3, 32}, -15.32, 13.94},
    {9, 2550, {-18, -3, -3, 36}, -10.83, 16.12},
    {9, 2700, {-8, 0, -3, 40}, -5.97, 19.75},
    {9, 2850, {-8, 1, 6, 40}, -1.20, 20.23},
    {9, 3000, {-6, 2, 17, 38}, 4.52, 19.12},
    {9, 3150, {-5, 1, 25, 32}, 8.98, 16.36},
    {9, 3300, {-3, 2, 32, 24}, 13.94, 12.76},
    {9, 3450, {-3, 2, 36, 17}, 16.12, 8.83},
    {9, 3600, {0, 3, 40, 8}, 19.75, 4.97},
    {12, 0, {1, 4, 56, 11}, 28.41, 6.89},
    {12, 150, {1, -10, 53, 9}, 27.34, -0.86},
    {12, 300, {2, -22, 50, 8}, 25.93, -7.80},
    {12, 450, {3, -34, 43, 6}, 23.28, -15.33},
    {12, 600, {4, -44, 35, 3}, 19.45, -21.25},
    {12, 750, {4, -51, 23, 1}, 12.85, -25.83},
    {12, 900, {4, -54, 11, -1}, 6.89, -28.51},
    {12, 1050, {-10, -54, 9, -2}, -0.86, -29.34},
    {12, 1200, {-22, -51, 8, -3}, -7.80, -27.93},
    {12, 1350, {-34, -44, 6, -4}, -15.33, -25.28},
    {12, 1500, {-44, -35, 3, -5}, -21.25, -20.93},
    {12, 1650, {-51, -24, 1, -5}, -25.85, -14.85},
    {12, 1800, {-54, -11, -1, -4}, -28.51, -7.89},
    {12, 1950, {-54, -10, -2, 9}, -29.34, -1.14},
    {12, 2100, {-51, -9, -3, 21}, -27.93, 5.80},
    {12, 2250, {-44, -7, -4, 33}, -25.28, 13.33},
    {12, 2400, {-36, -4, -5, 43}, -21.45, 19.25},
    {12, 2550, {-24, -2, -5, 50}, -14.85, 23.85},
    {12, 2700, {-11, 1, -4, 54}, -7.89, 27.51},
    {12, 2850, {-10, 1, 9, 53}, -1.14, 27.34},
    {12, 3000, {-9, 2, 22, 50}, 6.27, 25.93},
    {12, 3150, {-7, 3, 33, 43}, 13.33, 23.28},
    {12, 3300, {-4, 4, 43, 34}, 19.25, 18.93},
    {12, 3450, {-2, 4, 50, 23}, 23.83, 12.85},
    {12, 3600, {1, 4, 54, 11}, 27.51, 6.89},
    {16, 0, {1, 5, 68, 14}, 34.26, 8.85},
    {16, 150, {2, -13, 69, 12}, 35.81, -1.06},
    {16, 300, {4, -29, 66, 11}, 34.45, -9.83},
    {16, 450, {4, -45, 57, 7}, 30.93, -20.60},
    {16, 600, {5, -56, 46, 5}, 25.69, -27.10},
    {16, 750, {5, -65, 30, 1}, 17.15, -33.47},
    {16, 900, {5, -70, 14, -1}, 8.85, -36.61},
    {16, 1050, {-13, -70, 12, -3}, -1.06, -37.81},
    {16, 1200, {-29, -66, 11, -4}, -9.83, -35.45},
    {16, 1350, {-45, -58, 7, -5}, -20.60, -32.93},
    {16, 1500, {-56, -46, 5, -6}, -27.10, -27.35},
    {16, 1650, {-65, -31, 1, -6}, -33.47, -19.15},
    {16, 1800, {-70, -14, -1, -5}, -36.61, -9.85},
    {16, 1950, {-70, -13, -3, 12}, -37.81, -0.94},
    {16, 2100, {-66, -12, -4, 28}, -35.45, 7.83},
    {16, 2250, {-58, -8, -5, 44}, -32.81, 18.46},
    {16, 2400, {-47, -5, -6, 56}, -27.70, 26.10},
    {16, 2550, {-31, -2, -6, 64}, -19.15, 31.47},
    {16, 2700, {-14, 1, -5, 70}, -9.85, 35.61},
    {16, 2850, {-13, 2, 12, 69}, -0.94, 35.81},
    {16, 3000, {-12, 4, 29, 66}, 8.18, 34.45},
    {16, 3150, {-8, 4, 44, 57}, 18.46, 30.81},
    {16, 3300, {-5, 5, 56, 45}, 26.10, 25.35},
    {16, 3450, {-2, 5, 64, 30}, 31.47, 17.15},
    {16, 3600, {1, 5, 70, 14}, 35.61, 8.85},
    {23, 0, {1, 8, 103, 21}, 52.68, 13.79},
    {23, 150, {3, -18, 102, 19}, 53.53, -0.22},
    {23, 300, {5, -43, 97, 16}, 51.50, -14.17},
    {23, 450, {6, -66, 85, 12}, 45.70, -28.14},
    {23, 600, {7, -83, 67, 8}, 37.96, -39.22},
    {23, 750, {8, -96, 45, 3}, 26.20, -47.87},
    {23, 900, {8, -103, 21, -1}, 13.79, -53.69},
    {23, 1050, {-18, -103, 19, -4}, -0.23, -55.51},
    {23, 1200, {-43, -98, 16, -6}, -14.20, -53.55},
    {23, 1350, {-66, -86, 12, -7}, -28.15, -47.71},
    {23, 1500, {-83, -68, 8, -8}, -39.22, -39.60},
    {23, 1650, {-96, -46, 3, -9}, -47.89, -28.20},
    {23, 1800, {-103, -21, -1, -8}, -53.69, -14.79},
    {23, 1950, {-103, -20, -4, 17}, -55.54, -1.76},
    {23, 2100, {-98, -17, -6, 42}, -53.53, 12.18},
    {23, 2250, {-86, -13, -7, 65}, -47.70, 26.12},
    {23, 2400, {-68, -9, -8, 82}, -39.95, 37.22},
    {23, 2550, {-46, -4, -9, 95}, -28.21, 45.86},
    {23, 2700, {-21, 1, -8, 103}, -14.79, 52.69},
    {23, 2850, {-20, 3, 17, 102}, -1.77, 53.54},
    {23, 3000, {-17, 5, 42, 97}, 12.52, 51.51},
    {23, 3150, {-13, 6, 65, 85}, 26.11, 45.68},
    {23, 3300, {-9, 7, 82, 67}, 37.24, 37.62},
    {23, 3450, {-4, 8, 95, 45}, 45.85, 26.21},
    {23, 3600, {1, 8, 103, 21}, 52.68, 13.79},
};

// The glyph after a run's blanks (their advance given, lpDx, or their own;
// step 0), black on white, from reference points either side of the
// bitmap's left or top edge and near where the turned ascent's sum turns to
// the next whole pixel: the glyph's ink box (right and bottom exclusive)
// relative to the reference point. From measure_glyph_edges.cpp.
struct BaselineStartCase {
  const char *face;
  LONG em;
  LONG escapement;
  const char *text;
  int step;
  int x, y;
  RECT ink;
};

const BaselineStartCase kBaselineStarts[] = {
    {"Times New Roman", 40, 300, "          l", 0, -40, 200, {91, -46, 113, -18}},
    {"Times New Roman", 40, 300, "          l", 0, -18, 200, {91, -46, 113, -18}},
    {"Times New Roman", 40, 300, "          l", 0, -17, 200, {90, -46, 112, -18}},
    {"Times New Roman", 40, 300, "          l", 0, 0, 200, {90, -46, 112, -18}},
    {"Times New Roman", 40, 300, "          l", 0, 14, 200, {90, -46, 112, -18}},
    {"Times New Roman", 40, 300, "          l", 0, 15, 200, {91, -46, 113, -18}},
    {"Times New Roman", 40, 300, "          l", 0, 40, 200, {91, -46, 113, -18}},
    {"Times New Roman", 40, 300, "          l", 0, 200, 200, {91, -46, 113, -18}},
    {"Times New Roman", 40, 3300, "          l", 0, 0, 200, {70, 56, 89, 85}},
    {"Times New Roman", 40, 3300, "          l", 0, 17, 200, {70, 56, 89, 85}},
    {"Times New Roman", 40, 3300, "          l", 0, 18, 200, {69, 56, 88, 85}},
    {"Times New Roman", 40, 3300, "          l", 0, 200, 200, {69, 56, 88, 85}},
    {"Times New Roman", 40, 3300, "          l", 0, 200, -40, {69, 57, 88, 86}},
    {"Times New Roman", 40, 3300, "          l", 0, 200, -32, {69, 57, 88, 86}},
    {"Times New Roman", 40, 3300, "          l", 0, 200, -31, {69, 56, 88, 85}},
    {"Times New Roman", 40, 3300, "          l", 0, 200, 0, {69, 56, 88, 85}},
    {"Arial", 23, 300, " l", 77, -11, 200, {70, -37, 80, -21}},
    {"Arial", 23, 300, " l", 77, -10, 200, {69, -37, 79, -21}},
    {"Arial", 23, 300, " l", 77, 200, 200, {69, -37, 79, -21}},
    {"Arial", 23, 300, " W", 77, -85, 200, {85, -45, 92, -27}},
    {"Arial", 23, 300, " W", 77, -77, 200, {77, -45, 92, -22}},
    {"Arial", 23, 300, " W", 77, -70, 200, {70, -45, 92, -22}},
    {"Arial", 23, 3300, " l", 77, 10, 200, {57, 42, 68, 58}},
    {"Arial", 23, 3300, " l", 77, 11, 200, {56, 42, 67, 58}},
    {"Arial", 23, 3300, " l", 77, 200, -19, {56, 43, 67, 59}},
    {"Arial", 23, 3300, " l", 77, 200, -18, {56, 42, 67, 58}},
    {"Arial", 23, 450, " l", 77, -15, 200, {58, -55, 72, -41}},
    {"Arial", 23, 450, " l", 77, -14, 200, {57, -55, 71, -41}},
    {"Arial", 23, 2700, " W", 30, 150, 0, {-21, 30, -5, 52}},
    {"Arial", 23, 2700, " W", 30, 150, 1, {-21, 29, -5, 51}},
    {"Arial", 23, 2700, " W", 30, 150, 40, {-21, 29, -5, 51}},
};

// Fonts of 1 to 3 pixels: how many pixels "username" inks, black on white,
// and the darkest value.
struct TinyFont {
  bool gothic;  // the MS P Gothic substitute with SHIFTJIS_CHARSET, else Arial
  LONG em;
  LONG escapement;
  int inked;
  int darkest;
};

const TinyFont kTinyFonts[] = {
    {false, 1, 0, 2, 240},
    {false, 1, 450, 0, 255},
    {false, 2, 0, 9, 199},
    {false, 2, 450, 12, 211},
    {false, 3, 0, 31, 199},
    {false, 3, 450, 26, 190},
    {true, 1, 0, 6, 177},
    {true, 1, 450, 7, 172},
    {true, 2, 0, 9, 0},
    {true, 2, 450, 14, 104},
    {true, 3, 0, 30, 0},
    {true, 3, 450, 30, 0},
};

}  // namespace wine_rules
