// Prints GDI's figures for the font test data: extents, metrics, face and
// ink boxes. Built with the Windows preset as measure_glyph_figures.exe;
// its output, taken under Wine, is wine_glyph_metrics.h.
#include <windows.h>
#include <stdio.h>
#include <string.h>
#include <initializer_list>

// Two sweeps share one 800 by 800 memory bitmap. The first measures this text without drawing it,
// for each face, weight and height, and prints one table row per font. The second draws it in
// Arial from the centre at five angles and scans the bitmap for the ink box. Both turn the text
// into glyph indices first, so extents and drawing speak of the same glyphs.
static const WCHAR kText[] = L"username jobname";

static void Face(HDC dc, char *out) {
  WCHAR face[64] = {0};
  GetTextFaceW(dc, 64, face);
  int i = 0;
  for (; face[i] && i < 63; ++i) out[i] = face[i] < 128 ? (char)face[i] : '?';
  out[i] = 0;
}

int main() {
  const WCHAR *faces[] = {L"Arial", L"\xFF2D\xFF33 \xFF30\x30B4\x30B7\x30C3\x30AF", L"Times New Roman", L"Courier New", L"MS Gothic"};
  // A negative height asks for an em of that many pixels, a positive one for a text cell of that
  // height, so -20 and 20 give different fonts.
  int heights[] = {-10, -20, -40, 20};
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = 800;
  bi.bmiHeader.biHeight = -800;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void *bits = 0;
  HDC dc = CreateCompatibleDC(0);
  HBITMAP bm = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, 0, 0);
  HGDIOBJ oldBm = SelectObject(dc, bm);
  for (int f = 0; f < 5; ++f)
    for (int weight = 400; weight <= 700; weight += 300)
      for (int h : heights) {
        LOGFONTW lf = {};
        lf.lfHeight = h;
        lf.lfWeight = weight;
        lf.lfCharSet = f == 1 || f == 4 ? SHIFTJIS_CHARSET : ANSI_CHARSET;
        wcscpy(lf.lfFaceName, faces[f]);
        HFONT font = CreateFontIndirectW(&lf);
        HGDIOBJ old = SelectObject(dc, font);
        WORD glyphs[32];
        // 16 is the length of kText and must change with it.
        DWORD n = GetGlyphIndicesW(dc, kText, 16, glyphs, 0);
        SIZE size = {};
        GetTextExtentPointI(dc, glyphs, n, &size);
        TEXTMETRICW tm = {};
        GetTextMetricsW(dc, &tm);
        char face[64];
        Face(dc, face);
        printf("{%d, %d, %d, \"%s\", %ld, %ld, %ld, %ld, %ld, %d}, // %d glyphs, first %u\n", f, weight, h, face,
               size.cx, size.cy, tm.tmAscent, tm.tmDescent, tm.tmHeight, GetTextCharset(dc), (int)n, glyphs[0]);
        SelectObject(dc, old);
        DeleteObject(font);
      }
  for (int h : {-10, -20, -40})
    for (int esc : {0, 300, 900, 1800, 2700}) {
      LOGFONTW lf = {};
      lf.lfHeight = h;
      lf.lfEscapement = esc;
      lf.lfWeight = 400;
      wcscpy(lf.lfFaceName, L"Arial");
      HFONT font = CreateFontIndirectW(&lf);
      HGDIOBJ old = SelectObject(dc, font);
      // All bytes 0xFF make every pixel white. The scan below ignores the top byte, which is no
      // part of the colour.
      memset(bits, 0xFF, 800 * 800 * 4);
      SetTextColor(dc, RGB(0, 0, 0));
      SetBkMode(dc, TRANSPARENT);
      WORD glyphs[32];
      DWORD n = GetGlyphIndicesW(dc, kText, 16, glyphs, 0);
      ExtTextOutW(dc, 400, 400, ETO_GLYPH_INDEX, 0, (LPCWSTR)glyphs, n, 0);
      GdiFlush();
      // The limits start inverted so that the first inked pixel sets all four. A blank bitmap
      // would print 400, 400, -400, -400.
      int l = 800, t = 800, r = -1, b = -1;
      const DWORD *p = (const DWORD *)bits;
      for (int y = 0; y < 800; ++y)
        for (int x = 0; x < 800; ++x)
          if ((p[y * 800 + x] & 0xFFFFFF) != 0xFFFFFF) {
            if (x < l) l = x; if (x > r) r = x; if (y < t) t = y; if (y > b) b = y;
          }
      // Right and bottom are exclusive and relative to the reference point: ink in columns 400 to
      // 409 prints 0 and 10.
      printf("{%d, %d, {%d, %d, %d, %d}},\n", h, esc, l - 400, t - 400, r + 1 - 400, b + 1 - 400);
      SelectObject(dc, old);
      DeleteObject(font);
    }
  SelectObject(dc, oldBm);
  DeleteObject(bm);
  DeleteDC(dc);
  return 0;
}
