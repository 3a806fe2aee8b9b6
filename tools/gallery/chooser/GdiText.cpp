// Text as the plug-in draws it: glyph indices looked up with missing
// glyphs marked, measured and drawn by index.
#include "GdiText.h"

#include "Utf.h"

// Measures and draws text on a DC that the caller owns, with fonts made on first use and kept
// until the end. Width, LineHeight and Draw all go through Shape, which leaves the chosen font
// selected in the DC and gives glyph indices; the GDI call after it relies on that selection, as
// an index has meaning only in its own font. Wrap measures its pieces with Width. The DC must
// outlive this object, whose destructor selects the original font back into it.
GdiText::GdiText(HDC dc) : dc_(dc) {}

GdiText::~GdiText() {
  if (original_) SelectObject(dc_, original_);
  for (const auto &font : fonts_)
    if (font.second) DeleteObject(font.second);
}

HFONT GdiText::FontOf(const std::string &face, const TextStyle &style) {
  const std::string key = face + "/" + std::to_string(style.pixels) + "/" + std::to_string(style.weight);
  const auto found = fonts_.find(key);
  // A face that GDI refused is found here as null, so it is not tried again.
  if (found != fonts_.end()) return found->second;
  LOGFONTW description{};
  // A negative height asks for the em height; a positive one would mean the cell height, internal
  // leading included.
  description.lfHeight = -style.pixels;
  description.lfWeight = style.weight;
  description.lfCharSet = DEFAULT_CHARSET;
  description.lfQuality = ANTIALIASED_QUALITY;
  const std::u16string wide = Utf8ToUtf16(face);
  // The structure starts zeroed and its last character is never written, so a name too long is cut
  // but still terminated.
  for (size_t i = 0; i < wide.size() && i + 1 < LF_FACESIZE; ++i) description.lfFaceName[i] = wide[i];
  HFONT font = CreateFontIndirectW(&description);
  fonts_[key] = font;
  return font;
}

HFONT GdiText::Shape(const std::u16string &line, const TextStyle &style, std::vector<WORD> &glyphs) {
  glyphs.assign(line.size(), 0);
  HFONT first = nullptr;
  for (const std::string &face : style.faces) {
    HFONT font = FontOf(face, style);
    if (!font) continue;
    HGDIOBJ previous = SelectObject(dc_, font);
    // Only the first selection hands back the DC's own font; later ones hand back fonts made here,
    // which the destructor is about to delete.
    if (!original_) original_ = previous;
    if (!first) first = font;
    GetGlyphIndicesW(dc_, reinterpret_cast<LPCWSTR>(line.c_str()), static_cast<int>(line.size()), glyphs.data(),
                     GGI_MARK_NONEXISTING_GLYPHS);
    bool whole = true;
    for (WORD glyph : glyphs) whole = whole && glyph != 0xFFFF;
    if (whole) return font;
  }
  if (!first) return nullptr;
  SelectObject(dc_, first);
  // No face has every character, so the first one is asked again without the marking flag: missing
  // characters now get its default glyph instead of 0xFFFF.
  GetGlyphIndicesW(dc_, reinterpret_cast<LPCWSTR>(line.c_str()), static_cast<int>(line.size()), glyphs.data(), 0);
  return first;
}

int GdiText::Width(const std::string &line, const TextStyle &style) {
  std::vector<WORD> glyphs;
  if (!Shape(Utf8ToUtf16(line), style, glyphs) || glyphs.empty()) return 0;
  SIZE size{};
  GetTextExtentPointI(dc_, glyphs.data(), static_cast<int>(glyphs.size()), &size);
  return size.cx;
}

int GdiText::LineHeight(const TextStyle &style) {
  std::vector<WORD> glyphs;
  if (!Shape(u"M", style, glyphs)) return style.pixels;
  TEXTMETRICW metrics{};
  return GetTextMetricsW(dc_, &metrics) ? metrics.tmHeight : style.pixels;
}

void GdiText::Draw(const std::string &line, int x, int y, const TextStyle &style, COLORREF color) {
  std::vector<WORD> glyphs;
  if (!Shape(Utf8ToUtf16(line), style, glyphs) || glyphs.empty()) return;
  SetBkMode(dc_, TRANSPARENT);
  SetTextColor(dc_, color);
  ExtTextOutW(dc_, x, y, ETO_GLYPH_INDEX, nullptr, reinterpret_cast<LPCWSTR>(glyphs.data()),
              static_cast<UINT>(glyphs.size()), nullptr);
}

std::vector<std::string> GdiText::Wrap(const std::string &line, int width, const TextStyle &style,
                                       const std::string &indent) {
  std::vector<std::string> pieces;
  std::u16string rest = Utf8ToUtf16(line);
  std::u16string lead;
  while (!rest.empty()) {
    size_t fits = rest.size();
    // At least one unit is taken even when it is wider than the line, so that the outer loop
    // always moves on.
    while (fits > 1 && Width(Utf16ToUtf8(lead + rest.substr(0, fits)), style) > width) {
      --fits;
      if (fits > 1 && rest[fits] >= 0xDC00 && rest[fits] <= 0xDFFF) --fits;  // keep a surrogate pair whole
    }
    // Between words: at a blank, which goes, or after a NAME=, which stays;
    // within a word only when the word alone is wider than the line.
    const size_t blank = fits < rest.size() ? rest.find_last_of(u' ', fits) : std::u16string::npos;
    // The search starts at fits - 1 because the "=" stays on the line and must fit, while a blank
    // may sit at fits itself, as it is dropped. For "size=12 bold" with fits 7 the cut is at the
    // blank, giving "size=12" and "bold"; with fits 6 it falls after the "=", giving "size=" and
    // "12 bold".
    const size_t equals = fits < rest.size() ? rest.find_last_of(u'=', fits - 1) : std::u16string::npos;
    // A blank at position 0 does not count, as cutting there would give an empty piece.
    const bool atBlank = blank != std::u16string::npos && blank > 0 && (equals == std::u16string::npos || blank > equals);
    const bool afterEquals = !atBlank && equals != std::u16string::npos && equals > 0;
    const size_t cut = atBlank ? blank : afterEquals ? equals + 1 : fits;
    pieces.push_back(Utf16ToUtf8(lead + rest.substr(0, cut)));
    rest.erase(0, atBlank ? blank + 1 : cut);
    lead = Utf8ToUtf16(indent);
  }
  return pieces;
}
