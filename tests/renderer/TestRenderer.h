// A renderer for tests: settings from a list, a memory DC of its own before
// any paint, and the arguments of every tiling it lays.
#pragma once

#include "renderer/CopyPatternRenderer.h"

#include <vector>

class TestRenderer : public CopyPatternRenderer {
public:
  TestRenderer() = default;
  explicit TestRenderer(const SettingsMap &initial) { SetSettings(initial); }

  // MakeLogFont and the placement queries read memoryDc; a paint makes it.
  void MakeMemoryDc() {
    if (!memoryDc) memoryDc = CreateCompatibleDC(nullptr);
  }
  HDC dc() const { return memoryDc; }
  SIZE Measure(const WideString &text) { return MeasureText(text); }

  struct Tiling {
    SIZE box;
    POINT start, lineStep, copyStep;
    LONG escapement;
    BYTE charSet;  // of the font selected to draw them
  };
  std::vector<Tiling> tilings;
  bool recordOnly = false;

  void DrawTextTiles(HDC dc, const WideString &text, const SIZE &box, const RECT &page, const SIZE &paper,
                     const POINT &start, const POINT &lineStep, const POINT &copyStep) override {
    LOGFONTW font{};
    GetObjectW(GetCurrentObject(memoryDc, OBJ_FONT), sizeof font, &font);
    tilings.push_back({box, start, lineStep, copyStep, font.lfEscapement, font.lfCharSet});
    if (!recordOnly) CopyPatternRenderer::DrawTextTiles(dc, text, box, page, paper, start, lineStep, copyStep);
  }
};
