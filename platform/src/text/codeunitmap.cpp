// The code-unit map hangs from the face's own user data, so it lives and goes
// with the face (faces live for the process): pages of 256 code units made
// as they are asked, at most 256 KB per face; and each thread keeps the last
// text it converted, since a pattern asks for one text many times over.
#include "text/codeunitmap.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace standin {
namespace {

constexpr WORD kMissingGlyph = 0xFFFF;
constexpr size_t kMaxRemembered = 256;  // code units of the last text kept

bool IsSymbolFace(FT_Face face) { return face->charmap && face->charmap->encoding == FT_ENCODING_MS_SYMBOL; }

WORD LookUpGlyph(FT_Face face, char16_t unit) {
  FT_UInt glyph = FT_Get_Char_Index(face, unit);
  if (!glyph && IsSymbolFace(face) && unit < 0x100) glyph = FT_Get_Char_Index(face, 0xF000 | unit);
  return glyph > 0xFFFF ? 0 : WORD(glyph);
}

// The last text each thread converted, with the face it was converted in:
// a pattern asks for one text many times over, and the answer then needs
// neither the face's map nor the lock. Faces live for the process, so a face
// is known by its address.
struct LastText {
  FT_Face face;
  size_t count;
  bool lacks;  // has a character the face lacks
  char16_t units[kMaxRemembered];
  WORD glyphs[kMaxRemembered];  // 0 where the face lacks the character
};
thread_local LastText lastText;  // zero before first use, nothing to destroy

void Answer(const WORD *raw, bool lacks, size_t count, WORD *out, bool markMissing) {
  if (!lacks || !markMissing) {
    if (raw != out) std::memcpy(out, raw, count * sizeof *out);  // 0 stands for itself without marking
    return;
  }
  for (size_t i = 0; i < count; ++i) out[i] = raw[i] ? raw[i] : kMissingGlyph;
}

class CodeUnitMap {
public:
  explicit CodeUnitMap(FT_Face face) : face_(face) {}

  void Glyphs(const char16_t *units, size_t count, WORD *out, bool markMissing) {
    // The glyphs as the face has them, kept for the thread's next call where
    // the text is short enough.
    LastText &last = lastText;
    WORD *raw = count <= kMaxRemembered ? last.glyphs : out;
    if (raw == last.glyphs) last.count = 0;
    for (size_t i = 0; i < count;) {
      const unsigned pageNumber = units[i] >> 8;
      const std::array<int32_t, 256> *page = pages_[pageNumber].get();
      if (!page) {  // the first look-up makes the page
        raw[i] = Glyph(units[i]);
        ++i;
        continue;
      }
      for (; i < count && unsigned(units[i] >> 8) == pageNumber; ++i) {
        const int32_t glyph = (*page)[units[i] & 0xFF];
        raw[i] = glyph < 0 ? Glyph(units[i]) : WORD(glyph);
      }
    }
    bool lacks = false;
    for (size_t i = 0; i < count; ++i) lacks |= raw[i] == 0;
    if (raw == last.glyphs) {
      std::copy_n(units, count, last.units);
      last.face = face_;
      last.count = count;
      last.lacks = lacks;
    }
    Answer(raw, lacks, count, out, markMissing);
  }

private:
  WORD Glyph(char16_t unit) {
    auto &page = pages_[unit >> 8];
    if (!page) {
      page.reset(new (std::nothrow) std::array<int32_t, 256>);
      if (!page) return LookUpGlyph(face_, unit);  // no memory: asked afresh
      page->fill(-1);
    }
    int32_t &glyph = (*page)[unit & 0xFF];
    if (glyph < 0) glyph = LookUpGlyph(face_, unit);
    return WORD(glyph);
  }

  FT_Face face_;
  std::array<std::unique_ptr<std::array<int32_t, 256>>, 256> pages_;
};

void Finalise(void *face) {
  auto *owner = static_cast<FT_Face>(face);
  delete static_cast<CodeUnitMap *>(owner->generic.data);
  owner->generic.data = nullptr;
}

// Null when there is no memory for the map.
CodeUnitMap *MapOf(FT_Face face) {
  if (!face->generic.data) {
    face->generic.data = new (std::nothrow) CodeUnitMap(face);
    face->generic.finalizer = Finalise;
  }
  return static_cast<CodeUnitMap *>(face->generic.data);
}

}  // namespace

bool RememberedGlyphs(FT_Face face, const char16_t *units, size_t count, WORD *out, bool markMissing) {
  const LastText &last = lastText;
  if (!count || last.face != face || last.count != count || std::memcmp(units, last.units, count * sizeof *units))
    return false;
  Answer(last.glyphs, last.lacks, count, out, markMissing);
  return true;
}

void GlyphsOfCodeUnits(FT_Face face, const char16_t *units, size_t count, WORD *out, bool markMissing) {
  if (RememberedGlyphs(face, units, count, out, markMissing)) return;
  if (CodeUnitMap *map = MapOf(face)) return map->Glyphs(units, count, out, markMissing);
  for (size_t i = 0; i < count; ++i) {
    const WORD glyph = LookUpGlyph(face, units[i]);
    out[i] = glyph || !markMissing ? glyph : kMissingGlyph;
  }
}

}  // namespace standin
