// The object that draws the preview. Every drawing concern is a virtual
// operation, in a fixed order, and the operations call one another through
// the virtual table so that a test subclass can record or replace one step.
//
// The declarations below keep the order of the virtual table, which hosts
// and subclasses are built against, so they cannot be grouped by file. The
// operations are defined in one file per concern beside this header:
//   PaintCycle.cpp      CreateRenderer, the destructor, Paint, SetSettings,
//                       OnCreated, DrawPreview, GetCanvasSize, GetSetting
//   PageGeometry.cpp    GetPaperSize, GetPageRect
//   PatternPass.cpp     DrawPattern
//   PatternFont.cpp     MakeLogFont, DescribePatternFont
//   PatternColor.cpp    GetPatternColor, DrawBackground
//   PatternEffects.cpp  UsesBackgroundPattern
//   PatternText.cpp     GetPatternText
//   TextPlacement.cpp   GetTextOrigin, GetTileOrigin, GetCopyStep,
//                       GetLineStep, DrawSingleText, DrawRepeatedText,
//                       DrawTextTiles, DrawRepeatedRotatedText,
//                       DegreesToRadians, MeasureText, GetLineSpaceGap,
//                       LayOutTiles
// The placement arithmetic those call is in TileGeometry.
#pragma once

#include "CallLedger.h"
#include "settings/SettingsMap.h"

#include <boost/shared_ptr.hpp>

class CopyPatternRenderer {
public:
  CopyPatternRenderer() = default;
  CopyPatternRenderer(const CopyPatternRenderer &) = delete;
  CopyPatternRenderer &operator=(const CopyPatternRenderer &) = delete;

  virtual ~CopyPatternRenderer();
  virtual void Paint(HDC target);
  // Replaces the settings whole; a map handed over by move is taken, not
  // copied.
  virtual void SetSettings(SettingsMap settings);
  virtual void OnCreated();
  virtual void DrawPreview(HDC dc);
  virtual void DrawPattern(HDC dc, const RECT &page, const SIZE &paper);
  virtual void GetCanvasSize(HDC dc, SIZE &size);
  virtual void GetPaperSize(SIZE &paper);
  virtual void GetPageRect(const SIZE &canvas, const SIZE &paper, RECT &page);
  virtual LOGFONTW &MakeLogFont(LOGFONTW &font, const RECT &page, const SIZE &paper, const WideString &face,
                                const WideString &style, int size, int angle);
  virtual void GetTextOrigin(POINT &origin, const RECT &page, const SIZE &paper, const WideString &text, int angle);
  virtual void GetTileOrigin(POINT &origin, const RECT &page, const SIZE &paper, const WideString &text, int angle);
  virtual void GetCopyStep(POINT &step, const RECT &page, const SIZE &paper, const WideString &text, int angle);
  virtual COLORREF GetPatternColor();
  virtual WideString GetSetting(const WideString &name);
  virtual void DrawSingleText(HDC dc, const WideString &text, int angle, const RECT &page, const SIZE &paper);
  virtual void DrawRepeatedText(HDC dc, const WideString &text, int angle, const RECT &page, const SIZE &paper);
  virtual void GetLineStep(POINT &step, const RECT &page, const SIZE &paper, const WideString &text, int angle);
  virtual void DrawTextTiles(HDC dc, const WideString &text, const SIZE &textBox, const RECT &page,
                             const SIZE &paper, const POINT &start, const POINT &lineStep, const POINT &copyStep);
  virtual void DrawRepeatedRotatedText(HDC dc, const WideString &text, int angle, const RECT &page,
                                       const SIZE &paper);
  virtual double DegreesToRadians(int degrees);
  virtual WideString GetPatternText();
  virtual void DrawBackground(HDC dc, const RECT &page, const SIZE &paper, COLORREF color);
  virtual bool UsesBackgroundPattern();

  // Whether the last Paint's copy reached its target: false when there was
  // no canvas to draw in or the block transfer failed.
  bool Delivered() const;

protected:
  // The text box of the text in memoryDc's current font; 0 x 0 without one.
  SIZE MeasureText(const WideString &text);
  // The line space setting in pixels of the miniature page.
  int GetLineSpaceGap(const RECT &page, const SIZE &paper);

  struct TileLayout {
    POINT start;
    POINT copyStep;
    POINT lineStep;
    SIZE box;
  };
  // What both tiled modes start from: the tile origin, the copy step and the
  // line step, asked in that order, then the text measured.
  TileLayout LayOutTiles(const WideString &text, int angle, const RECT &page, const SIZE &paper);
  // The pattern font's description at the angle, from the size, fontstyle
  // and font settings, read in that order.
  LOGFONTW DescribePatternFont(const RECT &page, const SIZE &paper, int angle);

  HDC memoryDc = nullptr;
  HBITMAP canvasBitmap = nullptr;
  SettingsMap settings;

private:
  bool PaintCycle(HDC target);
  class KeptHandlesOwed;
  static void DiscardBitmaps(CopyPatternRenderer *&renderer);
  static void DiscardDc(CopyPatternRenderer *&renderer);
  static void DiscardBitmapsLast(CopyPatternRenderer *&renderer);
  static void MarkClipUnknown(CopyPatternRenderer *&renderer);

  // The last paint's bitmap between its replacement and its displacement.
  HGDIOBJ retiredBitmap = nullptr;
  bool delivered = false;
  bool clipUnknown = false;  // a fault came while the page clip may have been set
  call_ledger::Blocks settingsBlocks;  // the blocks of settings
};

// A new renderer with OnCreated run, or an empty pointer: never throws.
boost::shared_ptr<CopyPatternRenderer> CreateRenderer();

// Colours of the frame and the page, shared by the operations that draw them.
constexpr COLORREF kCanvasColor = 0xFEFEFE;
constexpr COLORREF kShadowColor = 0x7F7F7F;
constexpr COLORREF kBorderColor = 0x010101;
constexpr COLORREF kPageColor = 0xFAFAFA;
