// The code-unit map hangs from the face's own user data, so it lives and goes
// with the face (faces live for the process): pages of 256 code units made
// as they are asked, at most 256 KB per face, and the last text converted,
// since a pattern asks for one text many times over.
#include "codeunitmap.h"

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

class CodeUnitMap {
public:
  explicit CodeUnitMap(FT_Face face) : face_(face) {}

  void Glyphs(const char16_t *units, size_t count, WORD *out, bool markMissing) {
    const WORD missing = markMissing ? kMissingGlyph : 0;
    if (count == lastCount_ && count && std::memcmp(units, lastUnits_, count * sizeof *units) == 0) {
      if (!lastLacks_ || !markMissing) {
        std::memcpy(out, lastGlyphs_, count * sizeof *out);  // 0 stands for itself without marking
        return;
      }
      for (size_t i = 0; i < count; ++i) out[i] = lastGlyphs_[i] ? lastGlyphs_[i] : missing;
      return;
    }
    // The glyphs as the face has them (0 where it lacks the character),
    // kept for the next call where the text is short enough.
    WORD *raw = count <= kMaxRemembered ? lastGlyphs_ : out;
    lastCount_ = 0;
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
    for (size_t i = 0; i < count; ++i) {
      lacks |= raw[i] == 0;
      out[i] = raw[i] ? raw[i] : missing;
    }
    if (raw == lastGlyphs_) {
      std::copy_n(units, count, lastUnits_);
      lastCount_ = count;
      lastLacks_ = lacks;
    }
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
  size_t lastCount_ = 0;
  bool lastLacks_ = false;  // the last text has a character the face lacks
  char16_t lastUnits_[kMaxRemembered];
  WORD lastGlyphs_[kMaxRemembered];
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

void GlyphsOfCodeUnits(FT_Face face, const char16_t *units, size_t count, WORD *out, bool markMissing) {
  if (CodeUnitMap *map = MapOf(face)) return map->Glyphs(units, count, out, markMissing);
  for (size_t i = 0; i < count; ++i) {
    const WORD glyph = LookUpGlyph(face, units[i]);
    out[i] = glyph || !markMissing ? glyph : kMissingGlyph;
  }
}

}  // namespace standin
