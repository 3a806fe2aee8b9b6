// Prints GDI's figures for the glyph rules kept in wine_glyph_forms.h: the
// advances of every installed face at every em, which file a face name in
// each of its forms draws, where synthetic styles are smoothed and how far
// they thicken and slant, how a vertical ("@") face turns and advances its
// glyphs, that no glyph inks outside its text cell, the dots of 1 pixel
// ems, and where a turned glyph's origin falls. Built with the Windows
// preset as measure_glyph_forms.exe and run under Wine, in a prefix prepared
// by cmake/wine-fonts.sh; its output is the tables of wine_glyph_forms.h. A face's file is told by its size in bytes
// (GetFontData of the whole file), which the printed table names.
#include "MeasuringCanvas.h"

#include <windows.h>
#include <stdio.h>
#include <string.h>
#include <initializer_list>

namespace {

// Main points dc and bits at one canvas, then runs nine measurements that each print rows of C++
// initialisers. Those that only need advances or metrics select a font and ask GDI; the others
// clear the bitmap, draw glyph indices and read the pixels back. All of them use the same dc and
// bits, so each drawing must be read before the next Clear. kSide is both the canvas side and the
// row stride of every scan.
constexpr int kSide = 400;
HDC dc;
DWORD *bits;

// The negated ems that callers pass select by em size, not by cell height. The zeroed LOGFONTW
// keeps the name terminated when wcsncpy stops at 31 characters.
HFONT Make(const WCHAR *face, LONG height, LONG weight, BYTE italic, BYTE charset, LONG escapement = 0) {
  LOGFONTW lf = {};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfItalic = italic;
  lf.lfCharSet = charset;
  lf.lfEscapement = escapement;
  wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirectW(&lf);
}

// Owns the font for one scope: the destructor puts the old font back before deleting, because a
// font still selected into a DC must not be deleted. It must end before the canvas does, as it
// uses dc.
struct Selected {
  HFONT font;
  HGDIOBJ old;
  Selected(HFONT f) : font(f), old(SelectObject(dc, f)) {}
  ~Selected() {
    SelectObject(dc, old);
    DeleteObject(font);
  }
};

// White here has a zero top byte, while GDI may leave anything there, so scans compare the low 24
// bits or the low byte only.
void Clear() {
  for (int i = 0; i < kSide * kSide; ++i) bits[i] = 0xFFFFFF;
}

// Gives one index per code unit, so the buffer needs room for the whole text. With flags 0 a
// character the face lacks yields the default glyph, not 0xFFFF, and still measures and draws.
int Glyphs(const WCHAR *text, WORD *glyphs) {
  return int(GetGlyphIndicesW(dc, text, int(wcslen(text)), glyphs, 0));
}

// The flush is needed because GDI may batch the call, and the callers read the DIB's memory
// directly afterwards.
void Draw(const WORD *glyphs, int n, int x, int y) {
  ExtTextOutW(dc, x, y, ETO_GLYPH_INDEX, nullptr, reinterpret_cast<LPCWSTR>(glyphs), UINT(n), nullptr);
  GdiFlush();
}

// The literal of a text, as \x escapes beyond ASCII.
void Literal(const WCHAR *text) {
  printf("TEXT(\"");
  // True while the last thing printed was a \x escape. Such an escape swallows every hex digit
  // after it, so the next character decides whether the literal has to be split.
  bool escaped = false;
  for (; *text; ++text) {
    const unsigned c = *text;
    const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && !(escaped && hex)) {
      printf("%c", char(c));
      escaped = false;
    } else if (escaped && hex && c < 0x7F) {
      // Closes the literal and opens another: U+4E00 followed by 'a' prints as TEXT("\x4E00")
      // TEXT("a"), where "\x4E00a" would be read as one longer escape.
      printf("\") TEXT(\"%c", char(c));
      escaped = false;
    } else {
      printf("\\x%04X", c);
      escaped = true;
    }
  }
  printf("\")");
}

// Expects black text on white: an inked pixel that is not pure black sets grey, which is how
// smoothing is told. Darkness sums 255 minus the low byte, so a pixel of 0x808080 adds 127. The
// box is relative to the origin given, with right and bottom exclusive.
RECT InkBox(int originX, int originY, bool &grey, long &darkness) {
  RECT box = {kSide, kSide, 0, 0};
  grey = false;
  darkness = 0;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const DWORD v = bits[y * kSide + x] & 0xFFFFFF;
      if (v == 0xFFFFFF) continue;
      grey = grey || v != 0;
      darkness += 255 - long(v & 0xFF);
      if (x < box.left) box.left = x;
      if (y < box.top) box.top = y;
      if (x + 1 > box.right) box.right = x + 1;
      if (y + 1 > box.bottom) box.bottom = y + 1;
    }
  // Any inked pixel makes right at least 1, so 0 means a blank bitmap. That case returns an empty
  // box, not the inverted starting limits shifted by the origin.
  if (box.right == 0) return RECT{0, 0, 0, 0};
  return RECT{box.left - originX, box.top - originY, box.right - originX, box.bottom - originY};
}

// The literal is split because 'a' and '1' are hex digits and would otherwise join the \xFF71
// escape. Its seven units fit the eight glyph slots in Advances.
const WCHAR kAdvanceText[] = L"\x884C\x3042\xFF21\xFF71" L"a1 ";

void Advances() {
  struct Face { const WCHAR *name; LONG weight; } faces[] = {
      {L"Arial", 400}, {L"Times New Roman", 400}, {L"Courier New", 400}, {L"Courier New", 700},
      {L"IPAGothic", 400}, {L"IPAGothic", 700}, {L"IPAPGothic", 400}, {L"IPAPGothic", 700},
      {L"IPAMincho", 400}, {L"IPAPMincho", 400}, {L"DejaVu Sans", 400}, {L"DejaVu Sans Mono", 400}};
  for (const Face &face : faces)
    for (int em = 1; em <= 300; ++em) {
      // Every em from 1 to 48 is listed, then seven larger samples, which makes 55 rows for each
      // face and weight.
      if (em > 48 && em != 56 && em != 64 && em != 72 && em != 96 && em != 100 && em != 150 && em != 300) continue;
      Selected font(Make(face.name, -em, face.weight, 0, DEFAULT_CHARSET));
      WORD glyphs[8];
      const int n = Glyphs(kAdvanceText, glyphs);
      printf("    {");
      Literal(face.name);
      printf(", %ld, %d, {", face.weight, em);
      for (int i = 0; i < n; ++i) {
        SIZE size = {};
        // Measured one glyph at a time, so a row holds separate advances in the order of
        // kAdvanceText rather than the extent of a run.
        GetTextExtentPointI(dc, &glyphs[i], 1, &size);
        printf("%s%ld", i ? ", " : "", size.cx);
      }
      printf("}},\n");
    }
}

// The size is the key, so no two entries may share one; the lookup takes the first match.
struct FileName { DWORD size; const char *name; };
const FileName kFiles[] = {
    {759720, "DejaVuSans"}, {708920, "DejaVuSans-Bold"}, {645600, "DejaVuSans-BoldOblique"},
    {355824, "DejaVuSans-ExtraLight"}, {637648, "DejaVuSans-Oblique"}, {682828, "DejaVuSansCondensed"},
    {667844, "DejaVuSansCondensed-Bold"}, {601448, "DejaVuSansCondensed-Oblique"}, {343140, "DejaVuSansMono"},
    {334268, "DejaVuSansMono-Bold"}, {253448, "DejaVuSansMono-Oblique"}, {380660, "DejaVuSerif"},
    {356668, "DejaVuSerif-Bold"}, {348020, "DejaVuSerif-BoldItalic"}, {346544, "DejaVuSerif-Italic"},
    {108172, "LiberationMono-Regular"}, {105460, "LiberationMono-Bold"}, {139512, "LiberationSans-Regular"},
    {137052, "LiberationSans-Bold"}, {135124, "LiberationSans-BoldItalic"}, {162036, "LiberationSans-Italic"},
    {110252, "LiberationSansNarrow-Bold"}, {128468, "LiberationSansNarrow-BoldItalic"},
    {347076, "DejaVuSerifCondensed-BoldItalic"}, {152408, "LiberationSerif-Regular"}, {147132, "LiberationSerif-Bold"},
    {145028, "LiberationSerif-Italic"}, {151452, "LiberationSerif-BoldItalic"}, {6235344, "ipag"},
    {6235712, "ipagp"}, {8046712, "ipam"}, {8046048, "ipamp"}};

const char *FileOfFont() {
  // Table 0, offset 0 and no buffer ask for the size of the whole font file. A failure returns
  // GDI_ERROR, which matches no entry and so prints as "?", as does any file not listed.
  const DWORD size = GetFontData(dc, 0, 0, nullptr, 0);
  for (const FileName &f : kFiles)
    if (f.size == size) return f.name;
  return "?";
}

// Full names, style suffixes, "@" forms, changes of case and width, and stray spaces each test how
// a name is matched. Make keeps 31 characters, so "Liberation Sans Narrow Bold Italic" is asked
// for as "Liberation Sans Narrow Bold Ita", while the row prints the name in full.
const WCHAR *const kNames[] = {
    L"DejaVu Sans", L"DejaVu Sans Bold", L"DejaVu Sans Oblique", L"DejaVu Sans Bold Oblique", L"DejaVu Sans Book",
    L"DejaVu Serif Italic", L"DejaVu Sans Mono Bold", L"DejaVu Sans Condensed", L"DejaVu Sans Condensed Bold",
    L"DejaVu Sans Light", L"DejaVu Sans ExtraLight", L"Liberation Serif Italic", L"Liberation Sans Bold",
    L"Liberation Sans Bold Italic", L"Liberation Sans Italic", L"Liberation Mono Bold",
    L"Liberation Sans Narrow Bold", L"Arial Bold", L"Times New Roman Italic", L"IPAGothic Regular",
    L"IPA\x30B4\x30B7\x30C3\x30AF", L"IPA P\x30B4\x30B7\x30C3\x30AF", L"IPA\x660E\x671D",
    L"@\xFF2D\xFF33 \xFF30\x30B4\x30B7\x30C3\x30AF", L"@IPAGothic", L"@Arial", L"@MS Gothic", L"@IPAPMincho",
    L"@DejaVu Sans Bold", L"@", L"@@IPAGothic", L"@NoSuchFace", L"@\xFF4D\xFF53 \xFF50\x30B4\x30B7\x30C3\x30AF",
    L"@ipamincho", L"arial", L"ARIAL", L"ipagothic", L"\xFF4D\xFF53 \xFF50\x30B4\x30B7\x30C3\x30AF",
    L"\xFF4D\xFF53 \x30B4\x30B7\x30C3\x30AF", L"\xFF4D\xFF53 \xFF50\x660E\x671D", L"ms pgothic", L"dejavu sans bold",
    L"LIBERATION SERIF ITALIC", L"\xFF2C\xFF49\xFF42\xFF45\xFF52\xFF41\xFF54\xFF49\xFF4F\xFF4E \xFF33\xFF45\xFF52\xFF49\xFF46",
    L"\xFF29\xFF30\xFF21\xFF27\xFF4F\xFF54\xFF48\xFF49\xFF43", L"\xFF21\xFF52\xFF49\xFF41\xFF4C",
    L"Liberation Serif ", L" Liberation Serif", L"\xFF2D\xFF33 \xFF30\x30B4\x30B7\x30C3\x30AF ", L"IPAGothic ",
    L"DejaVu Sans Bold ", L"\xFF2D\xFF33\x3000\xFF30\x30B4\x30B7\x30C3\x30AF", L"Liberation Serif\x3000",
    L"\xFF2D\xFF33 \xFF30\x30B4\x30B7\x30C3\x30AF Bold", L"IPAMincho Bold",
    L"Liberation Sans Narrow Bold Italic", L"DejaVu Serif Condensed Bold Italic", L"Liberation Sans Narrow Bold It"};

const WCHAR kUserText[] = L"username";
// Four units, because FaceNames prints exactly four glyph indices.
const WCHAR kJapaneseText[] = L"\x884C\x3042\x30A2\x30FC";

void FaceNames() {
  struct Style { LONG weight; BYTE italic; } styles[] = {{400, 0}, {700, 0}, {400, 1}};
  for (const WCHAR *name : kNames)
    for (const Style &style : styles)
      for (BYTE charset : {BYTE(ANSI_CHARSET), BYTE(SHIFTJIS_CHARSET)}) {
        Selected font(Make(name, -20, style.weight, style.italic, charset));
        TEXTMETRICW tm = {};
        GetTextMetricsW(dc, &tm);
        // "username" fills all eight slots, so a longer sample text needs a larger array.
        WORD glyphs[8];
        SIZE user = {}, japanese = {};
        // Glyphs fills the array while the arguments are evaluated, before GetTextExtentPointI
        // reads it.
        GetTextExtentPointI(dc, glyphs, Glyphs(kUserText, glyphs), &user);
        // Overwrites the Latin indices, so the Latin extent has to be taken first. The indices
        // printed in the row are the Japanese ones.
        const int n = Glyphs(kJapaneseText, glyphs);
        GetTextExtentPointI(dc, glyphs, n, &japanese);
        printf("    {");
        Literal(name);
        printf(", %ld, %d, %d, \"%s\", %ld, %ld, %ld, %ld, %ld, {%d, %d, %d, %d}},\n", style.weight, style.italic,
               charset, FileOfFont(), tm.tmWeight, tm.tmAscent, tm.tmHeight, user.cx, japanese.cx, glyphs[0],
               glyphs[1], glyphs[2], glyphs[3]);
      }
}

// Aliased: every inked pixel is the text colour itself.
void StyledSmoothing() {
  struct Style { const WCHAR *face; LONG weight; BYTE italic; } styles[] = {
      {L"IPAGothic", 400, 0}, {L"IPAGothic", 700, 0}, {L"IPAGothic", 400, 1}, {L"IPAGothic", 700, 1},
      {L"IPAPGothic", 700, 0}, {L"IPAPGothic", 400, 1}, {L"IPAMincho", 700, 0}, {L"IPAMincho", 400, 1},
      {L"Liberation Sans Italic", 700, 0}, {L"DejaVu Sans Oblique", 700, 0}, {L"Liberation Sans", 700, 1}};
  // InkBox takes any colour but black as smoothing, so the text must be pure black.
  SetTextColor(dc, RGB(0, 0, 0));
  for (const Style &style : styles)
    for (LONG escapement : {0L, 450L}) {
      // 0 stands for no aliased em found. Only the ends of the range are kept: aliased ems 5, 6
      // and 9 would print 5, 9 and say nothing of the gap.
      int first = 0, last = 0;
      for (int em = 1; em <= 24; ++em) {
        Selected font(Make(style.face, -em, style.weight, style.italic, DEFAULT_CHARSET, escapement));
        Clear();
        WORD glyphs[32];
        Draw(glyphs, Glyphs(L"username jobname", glyphs), 20, 200);
        bool grey;
        long darkness;
        InkBox(0, 0, grey, darkness);
        // Blank output has no grey either, so ink is required before an em counts as aliased.
        if (darkness && !grey) {
          if (!first) first = em;
          last = em;
        }
      }
      printf("    {");
      Literal(style.face);
      printf(", %ld, %d, %ld, %d, %d},\n", style.weight, style.italic, escapement, first, last);
    }
}

// One glyph at a time, from (100, 100): its advance, the box of its ink and
// the sum of its darkness, regular, synthetic bold and synthetic italic.
void SyntheticInk() {
  SetTextColor(dc, RGB(0, 0, 0));
  for (int em : {8, 10, 12, 13, 16, 20, 24, 30, 40, 60, 80, 100})
    for (int style = 0; style < 3; ++style) {
      // Style 0 is regular, 1 bold and 2 italic; the two are never combined here.
      Selected font(Make(L"IPAGothic", -em, style == 1 ? 700 : 400, style == 2, SHIFTJIS_CHARSET));
      for (const WCHAR *text : {L"l", L"\x4E00", L"I"}) {
        // Room for one index only, so each text in the list must be a single code unit.
        WORD glyph;
        Glyphs(text, &glyph);
        SIZE size = {};
        GetTextExtentPointI(dc, &glyph, 1, &size);
        Clear();
        Draw(&glyph, 1, 100, 100);
        bool grey;
        long darkness;
        // The origin must be the point given to Draw, or the box is no longer relative to the
        // glyph's reference point.
        const RECT ink = InkBox(100, 100, grey, darkness);
        printf("    {%d, %d, %d, 0x%04X, %ld, {%ld, %ld, %ld, %ld}, %ld},\n", em, style == 1 ? 700 : 400, style == 2,
               text[0], size.cx, ink.left, ink.top, ink.right, ink.bottom, darkness);
      }
    }
}

// Split before 'a', which the \x3001 escape would otherwise take as a further hex digit.
const WCHAR kVerticalText[] = L"\x884C\x3042\x30FC\x3001" L"aW1\xFF71\xFF21";

// Each glyph of a vertical face alone at (200, 200): its index, advance and ink.
void VerticalGlyphs() {
  SetTextColor(dc, RGB(0, 0, 0));
  for (const WCHAR *face : {L"@IPAGothic", L"@IPAPGothic", L"@\xFF2D\xFF33 \xFF30\x30B4\x30B7\x30C3\x30AF"})
    for (int em : {40, 15, 7})
      for (LONG escapement : {0L, 900L, 2700L}) {
        Selected font(Make(face, -em, FW_NORMAL, 0, SHIFTJIS_CHARSET, escapement));
        WORD glyphs[16];
        // One index per code unit lets the row below pair kVerticalText[i] with glyphs[i].
        const int n = Glyphs(kVerticalText, glyphs);
        for (int i = 0; i < n; ++i) {
          SIZE size = {};
          GetTextExtentPointI(dc, &glyphs[i], 1, &size);
          Clear();
          Draw(&glyphs[i], 1, 200, 200);
          bool grey;
          long darkness;
          const RECT ink = InkBox(200, 200, grey, darkness);
          printf("    {");
          Literal(face);
          printf(", %d, %ld, 0x%04X, %d, %ld, {%ld, %ld, %ld, %ld}},\n", em, escapement, kVerticalText[i], glyphs[i],
                 size.cx, ink.left, ink.top, ink.right, ink.bottom);
        }
      }
}

const WCHAR kCellText[] = L"\x00C5\x00C7gjpqy|[]_\x884C\x3042\x30FC\x3001\xFF71\x2588\x0416\x00D1\x0151\x7FB2";

// Pixels inked above the text cell or below it, "the cell" being the rows
// from the reference point down by tmHeight, upright, at ems 1 to 48.
void CellInk() {
  SetTextColor(dc, RGB(0, 0, 0));
  for (const WCHAR *face : {L"Arial", L"Times New Roman", L"Courier New", L"IPAGothic", L"IPAPGothic", L"IPAMincho",
                            L"DejaVu Sans", L"DejaVu Serif"}) {
    // Summed over all 48 ems, so 0 says that no drawn pixel left the cell at any of them.
    long outside = 0;
    for (int em = 1; em <= 48; ++em) {
      Selected font(Make(face, -em, FW_NORMAL, 0, DEFAULT_CHARSET));
      TEXTMETRICW tm = {};
      GetTextMetricsW(dc, &tm);
      Clear();
      WORD glyphs[32];
      // Under the default top alignment y = 200 is the first row of the cell. With a tmHeight of
      // 23 the cell is rows 200 to 222, and ink in row 199 or 223 counts as outside.
      Draw(glyphs, Glyphs(kCellText, glyphs), 20, 200);
      for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
          if ((bits[y * kSide + x] & 0xFF) != 0xFF && (y < 200 || y >= 200 + tm.tmHeight)) ++outside;
    }
    printf("    {");
    Literal(face);
    printf(", 1, 48, %ld},\n", outside);
  }
}

// Every pixel of a 1 pixel em, from (200, 200).
void TinyDots() {
  SetTextColor(dc, RGB(0, 0, 0));
  for (const WCHAR *face : {L"Arial", L"Times New Roman", L"IPAGothic", L"IPAPGothic", L"DejaVu Sans"})
    for (LONG escapement : {0L, 450L, 900L})
      for (const WCHAR *text : {kUserText, L"\x884C\x3042\x30A2\x884C\x3042\x30A2"}) {
        Selected font(Make(face, -1, FW_NORMAL, 0, DEFAULT_CHARSET, escapement));
        Clear();
        WORD glyphs[16];
        Draw(glyphs, Glyphs(text, glyphs), 200, 200);
        printf("    {");
        Literal(face);
        int n = 0;
        // The row prints the number of dots before the dots themselves, hence a counting pass
        // first. n is then reset and serves to put a comma before every dot but the first.
        for (int i = 0; i < kSide * kSide; ++i) n += (bits[i] & 0xFF) != 0xFF;
        // Compares addresses, not characters: it works because the loop's list holds kUserText
        // itself. The flag is true for the Japanese text.
        printf(", %ld, %s, %d, {", escapement, text == kUserText ? "false" : "true", n);
        n = 0;
        for (int y = 0; y < kSide; ++y)
          for (int x = 0; x < kSide; ++x) {
            const int v = int(bits[y * kSide + x] & 0xFF);
            if (v != 255) printf("%s{%d, %d, %d}", n++ ? ", " : "", x - 200, y - 200, v);
          }
        printf("}},\n");
      }
}

// The ink centroid of 'l' (Times New Roman, em 29) from (200, 200) at
// escapements near the axes in tenths of a degree and across the turn in
// steps of 0.7 degree: where GDI puts a turned glyph's origin.
void TurnedOrigins() {
  SetTextColor(dc, RGB(0, 0, 0));
  for (LONG escapement = 0; escapement < 3600; ++escapement) {
    // Within 30 tenths of a degree of an axis every escapement is measured, elsewhere only
    // multiples of 7. So 30 is kept, 31 is skipped, 35 is kept, and from 870 each one is kept
    // again.
    const LONG nearAxis = escapement % 900;
    if (nearAxis > 30 && nearAxis < 870 && escapement % 7) continue;
    Selected font(Make(L"Times New Roman", -29, FW_NORMAL, 0, ANSI_CHARSET, escapement));
    WORD glyph;
    Glyphs(L"l", &glyph);
    Clear();
    Draw(&glyph, 1, 200, 200);
    double sx = 0, sy = 0, sw = 0;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const int v = 255 - int(bits[y * kSide + x] & 0xFF);
        // Weighting by darkness finds the position to a fraction of a pixel, which an ink box
        // cannot: two equally dark pixels in columns 203 and 204 print 3.5.
        sx += v * x, sy += v * y, sw += v;
      }
    printf("    {%ld, %.3f, %.3f},\n", escapement, sx / sw - 200, sy / sw - 200);
  }
}

// Synthetic italic in a vertical face: each glyph alone at (200, 200), its
// ink box, at ems 10 to 96.
void VerticalItalic() {
  SetTextColor(dc, RGB(0, 0, 0));
  for (const WCHAR *face : {L"@IPAGothic", L"@IPAPMincho"})
    for (int em : {10, 16, 24, 30, 36, 40, 48, 60, 72, 96})
      for (const WCHAR *text : {L"\x793E", L"l", L"\xFF21"}) {
        // Only the italic flag is set, at normal weight and without escapement, so the slant is
        // not mixed with emboldening or a turn.
        Selected font(Make(face, -em, FW_NORMAL, 1, SHIFTJIS_CHARSET));
        WORD glyph;
        Glyphs(text, &glyph);
        Clear();
        Draw(&glyph, 1, 200, 200);
        bool grey;
        long darkness;
        const RECT ink = InkBox(200, 200, grey, darkness);
        printf("    {");
        Literal(face);
        printf(", %d, 0x%04X, {%ld, %ld, %ld, %ld}},\n", em, text[0], ink.left, ink.top, ink.right, ink.bottom);
      }
}

}  // namespace

int main() {
  // Owns the DC and the bitmap behind the two globals, so it has to live until the last table is
  // printed.
  const MeasuringCanvas canvas(kSide);
  dc = canvas.dc;
  bits = canvas.bits;
  // Each heading names the table whose rows follow. The functions that draw set the text colour
  // themselves, so none depends on another having run before it.
  printf("kAdvances:\n");
  Advances();
  printf("kFaceNames:\n");
  FaceNames();
  printf("kStyledSmoothing:\n");
  StyledSmoothing();
  printf("kSyntheticInk:\n");
  SyntheticInk();
  printf("kVerticalGlyphs:\n");
  VerticalGlyphs();
  printf("kCellInk:\n");
  CellInk();
  printf("kTinyDots:\n");
  TinyDots();
  printf("kTurnedOrigins:\n");
  TurnedOrigins();
  printf("kVerticalItalic:\n");
  VerticalItalic();
  return 0;
}
