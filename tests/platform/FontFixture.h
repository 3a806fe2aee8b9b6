// Shared by the font and text conformance tests: a font made from a
// LOGFONTW and selected for the length of a test, and helpers that measure
// and draw a string as glyph indices, as the plug-in does.
#pragma once

#include "GdiFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace font_test {

inline LOGFONTW LogFont(const WCHAR *face, LONG height, LONG weight = FW_NORMAL, LONG escapement = 0,
                        BYTE charset = ANSI_CHARSET) {
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfEscapement = escapement;
  lf.lfWeight = weight;
  lf.lfCharSet = charset;
  for (int i = 0; face[i] && i < LF_FACESIZE - 1; ++i) lf.lfFaceName[i] = face[i];
  return lf;
}

class SelectedFont {
 public:
  SelectedFont(HDC dc, const LOGFONTW &lf) : dc_(dc), font_(CreateFontIndirectW(&lf)) {
    if (font_) old_ = SelectObject(dc, font_);
  }
  ~SelectedFont() {
    if (old_) SelectObject(dc_, old_);
    if (font_) DeleteObject(font_);
  }
  SelectedFont(const SelectedFont &) = delete;
  SelectedFont &operator=(const SelectedFont &) = delete;
  bool ok() const { return font_ && old_; }
  HFONT font() const { return font_; }

 private:
  HDC dc_;
  HFONT font_;
  HGDIOBJ old_ = nullptr;
};

inline std::vector<WORD> Glyphs(HDC dc, const std::basic_string<WCHAR> &text, DWORD flags = 0) {
  std::vector<WORD> glyphs(text.size() + 1, 0x5555);
  DWORD n = GetGlyphIndicesW(dc, text.c_str(), int(text.size()), glyphs.data(), flags);
  glyphs.resize(n == GDI_ERROR ? 0 : n);
  return glyphs;
}

inline SIZE Extent(HDC dc, const std::basic_string<WCHAR> &text) {
  std::vector<WORD> glyphs = Glyphs(dc, text);
  SIZE size{-1, -1};
  if (!GetTextExtentPointI(dc, glyphs.data(), int(glyphs.size()), &size)) size = SIZE{-1, -1};
  return size;
}

inline BOOL Draw(HDC dc, int x, int y, const std::basic_string<WCHAR> &text) {
  std::vector<WORD> glyphs = Glyphs(dc, text);
  return ExtTextOutW(dc, x, y, ETO_GLYPH_INDEX, nullptr, reinterpret_cast<LPCWSTR>(glyphs.data()),
                     UINT(glyphs.size()), nullptr);
}

inline std::basic_string<WCHAR> FaceOf(HDC dc) {
  WCHAR face[LF_FACESIZE + 1] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  return face;
}

// The box of every pixel that is not the given colour; empty when none is.
inline RECT InkBox(const gdi_test::Canvas &canvas, int width, int height, COLORREF paper) {
  RECT box{width, height, 0, 0};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (canvas.At(x, y) != paper) {
        box.left = std::min<LONG>(box.left, x);
        box.top = std::min<LONG>(box.top, y);
        box.right = std::max<LONG>(box.right, x + 1);
        box.bottom = std::max<LONG>(box.bottom, y + 1);
      }
  return box;
}

}  // namespace font_test
