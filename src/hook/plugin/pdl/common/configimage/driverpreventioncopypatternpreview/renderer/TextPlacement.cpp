// The three ways of drawing the text (one copy, upright tiling, tiling with
// every second line turned) and the queries that place the copies. The
// arithmetic lives in TileGeometry; these measure the text and draw.
#include "renderer/CopyPatternRenderer.h"

#include "renderer/PixelMath.h"
#include "renderer/ScopedGdi.h"
#include "renderer/TileGeometry.h"
#include "settings/ParseSettingInt.h"
#include "settings/Vocabulary.h"
#include "text/GlyphText.h"

using namespace vocabulary;

namespace {

// How far the selected font turns its text: its escapement, in radians.
double TurnOfSelectedFont(HDC dc) {
  LOGFONTW font{};
  HGDIOBJ selected = GetCurrentObject(dc, OBJ_FONT);
  // If no font can be read, the text counts as unturned.
  if (!selected || !GetObjectW(selected, sizeof font, &font)) return 0.0;
  // lfEscapement is in tenths of a degree: 900 gives pi/2.
  return font.lfEscapement * 3.141592653589793 / 1800.0;
}

}  // namespace

double CopyPatternRenderer::DegreesToRadians(int degrees) { return degrees * 3.141592653589793 / 180.0; }

SIZE CopyPatternRenderer::MeasureText(const WideString &text) {
  return memoryDc ? MeasureGlyphText(memoryDc, text) : SIZE{0, 0};
}

// The page is a scaled picture of the paper, so the gap shrinks with it. With paper.cy 1100, 96
// dpi and a page 528 high, the scale is 528 / 1056 = 0.5, and a line space of 36 gives 24 pixels.
int CopyPatternRenderer::GetLineSpaceGap(const RECT &page, const SIZE &paper) {
  const int dpi = GetDeviceCaps(memoryDc, LOGPIXELSY);
  return tile_geometry::LineSpaceGap(ParseSettingInt(GetSetting(kLineSpace)), page, paper, dpi);
}

void CopyPatternRenderer::GetTextOrigin(POINT &origin, const RECT &page, const SIZE &, const WideString &text,
                                        int angle) {
  origin = {0, 0};
  const SIZE box = MeasureText(text);
  origin = tile_geometry::TextOrigin(GetSetting(kPosition), page, box, DegreesToRadians(angle));
}

// At angle 0 a 100 by 20 box starts at page.left and 10 above page.top, half a text height up.
// Angles beyond 180 either way start at 0, 0.
void CopyPatternRenderer::GetTileOrigin(POINT &origin, const RECT &page, const SIZE &, const WideString &text,
                                        int angle) {
  origin = {0, 0};
  const SIZE box = MeasureText(text);
  origin = tile_geometry::TileOrigin(page, box, angle, DegreesToRadians(angle));
}

// The step runs along the text. A 100 by 20 box with gap 10 steps by (110, 0) at angle 0 and by
// (96, -55) at 30.
void CopyPatternRenderer::GetCopyStep(POINT &step, const RECT &page, const SIZE &paper, const WideString &text,
                                      int angle) {
  step = {0, 0};
  const SIZE box = MeasureText(text);
  step = tile_geometry::CopyStep(box, GetLineSpaceGap(page, paper), angle, DegreesToRadians(angle));
}

// Lines step straight down, so the height is divided by the cosine to keep their spacing across
// the text: 30 at 60 degrees becomes 60.
void CopyPatternRenderer::GetLineStep(POINT &step, const RECT &page, const SIZE &paper, const WideString &text,
                                      int angle) {
  step = {0, 0};
  const SIZE box = MeasureText(text);
  step = tile_geometry::LineStep(box, GetLineSpaceGap(page, paper), angle, DegreesToRadians(angle));
}

void CopyPatternRenderer::DrawSingleText(HDC dc, const WideString &text, int angle, const RECT &page,
                                         const SIZE &paper) {
  POINT origin{0, 0};
  GetTextOrigin(origin, page, paper, text, angle);
  if (dc) DrawGlyphText(dc, origin.x, origin.y, text);
}

// Each query measures on memoryDc, so the upright font must still be selected there.
CopyPatternRenderer::TileLayout CopyPatternRenderer::LayOutTiles(const WideString &text, int angle,
                                                                 const RECT &page, const SIZE &paper) {
  TileLayout tiles{};
  GetTileOrigin(tiles.start, page, paper, text, angle);
  GetCopyStep(tiles.copyStep, page, paper, text, angle);
  GetLineStep(tiles.lineStep, page, paper, text, angle);
  tiles.box = MeasureText(text);
  return tiles;
}

void CopyPatternRenderer::DrawRepeatedText(HDC dc, const WideString &text, int angle, const RECT &page,
                                           const SIZE &paper) {
  TileLayout tiles = LayOutTiles(text, angle, page, paper);
  // ForEachCopy walks a column only downwards, so the start must lie a text width above the page.
  // With limit -95, start -5 and step 30, three steps raise it to -95.
  tiles.start.y =
      tile_geometry::RaiseStart(tiles.start.y, ClampToLong(int64_t{page.top} - tiles.box.cx), tiles.lineStep.y);
  DrawTextTiles(dc, text, tiles.box, page, paper, tiles.start, tiles.lineStep, tiles.copyStep);
}

void CopyPatternRenderer::DrawTextTiles(HDC dc, const WideString &text, const SIZE &box, const RECT &page,
                                        const SIZE &, const POINT &start, const POINT &lineStep,
                                        const POINT &copyStep) {
  if (!dc) return;
  // Copies that cannot reach the visible part of the page would be cut away
  // whole by the clip; they are not drawn at all, so the work follows what
  // can be seen, not the text, nor a page that absurd paper sizes make far
  // larger than the canvas.
  RECT visible = page;
  if (GetClipBox(dc, &visible) == NULLREGION) return;
  // The turn comes from the font now on dc, so the upright and the turned pass each get their own
  // reach.
  const tile_geometry::CopyReach reach(box, TurnOfSelectedFont(dc), visible);
  tile_geometry::ForEachCopy({start, lineStep, copyStep}, box, page, &reach,
                             [&](LONG x, LONG y) { DrawGlyphText(dc, x, y, text); });
}

void CopyPatternRenderer::DrawRepeatedRotatedText(HDC dc, const WideString &text, int angle, const RECT &page,
                                                  const SIZE &paper) {
  TileLayout tiles = LayOutTiles(text, angle, page, paper);
  // Upright copies take every second line and leave the ones between for the turned pass.
  const POINT doubleStep{0, ClampToLong(int64_t{tiles.lineStep.y} * 2)};
  tiles.start.y =
      tile_geometry::RaiseStart(tiles.start.y, ClampToLong(int64_t{page.top} - tiles.box.cx), doubleStep.y);
  DrawTextTiles(dc, text, tiles.box, page, paper, tiles.start, doubleStep, tiles.copyStep);

  const LOGFONTW description =
      DescribePatternFont(page, paper, static_cast<int>(ClampToLong(int64_t{angle} + 180)));
  ScopedObject turnedFont(CreateFontIndirectW(&description));
  // Selected only after the upright pass and all measuring. It goes on memoryDc, so dc must be
  // that same DC for the turn to show.
  ScopedSelection selection(memoryDc, turnedFont.get());
  // Needs the raised start, and the single line step. At angle 0, start (10, -10), box 100 by 20
  // and step 30 give (110, 40): the turned copy covers 10 to 110 across and 20 to 40 down, one
  // line below.
  const POINT turnedStart =
      tile_geometry::TurnedLineStart(tiles.start, tiles.box, tiles.lineStep.y, DegreesToRadians(angle));
  DrawTextTiles(dc, text, tiles.box, page, paper, turnedStart, doubleStep, tiles.copyStep);
}
