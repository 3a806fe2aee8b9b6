// The vertical forms come from the face's GSUB table: every single
// substitution (lookup type 1, or type 7 holding it) of every 'vert'
// feature, read once per face, bounds-checked against the table's length.
#include "text/verticalforms.h"

#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <new>
#include <unordered_map>
#include <vector>

namespace standin {
namespace {

using Forms = std::unordered_map<WORD, WORD>;

struct Table {
  std::vector<FT_Byte> bytes;
  bool Has(size_t at, size_t length) const { return at <= bytes.size() && length <= bytes.size() - at; }
  unsigned U16(size_t at) const { return Has(at, 2) ? unsigned(bytes[at]) << 8 | bytes[at + 1] : 0; }
  unsigned long U32(size_t at) const { return Has(at, 4) ? (unsigned long)U16(at) << 16 | U16(at + 2) : 0; }
};

// The glyphs a coverage table lists, in coverage order.
std::vector<WORD> Covered(const Table &t, size_t at) {
  std::vector<WORD> glyphs;
  const unsigned format = t.U16(at), count = t.U16(at + 2);
  for (unsigned i = 0; i < count && format == 1 && t.Has(at + 4 + 2 * i, 2); ++i) glyphs.push_back(WORD(t.U16(at + 4 + 2 * i)));
  for (unsigned i = 0; i < count && format == 2 && t.Has(at + 4 + 6 * i, 6); ++i) {
    const unsigned first = t.U16(at + 4 + 6 * i), last = t.U16(at + 6 + 6 * i);
    for (unsigned g = first; g <= last && g <= 0xFFFF; ++g) glyphs.push_back(WORD(g));
  }
  return glyphs;
}

void ReadSingleSubstitution(const Table &t, size_t at, Forms &forms) {
  const std::vector<WORD> covered = Covered(t, at + t.U16(at + 2));
  const unsigned format = t.U16(at);
  for (size_t i = 0; i < covered.size(); ++i) {
    if (format == 1) forms.emplace(covered[i], WORD(covered[i] + t.U16(at + 4)));
    if (format == 2 && i < t.U16(at + 4)) forms.emplace(covered[i], WORD(t.U16(at + 6 + 2 * i)));
  }
}

void ReadLookup(const Table &t, size_t at, Forms &forms) {
  const unsigned type = t.U16(at), subtables = t.U16(at + 4);
  for (unsigned i = 0; i < subtables; ++i) {
    size_t sub = at + t.U16(at + 6 + 2 * i);
    unsigned subType = type;
    if (type == 7) {  // an extension: the real subtable lies further on
      subType = t.U16(sub + 2);
      sub += t.U32(sub + 4);
    }
    if (subType == 1) ReadSingleSubstitution(t, sub, forms);
  }
}

Forms ReadVerticalForms(FT_Face face) {
  Forms forms;
  FT_ULong length = 0;
  if (!FT_IS_SFNT(face) || FT_Load_Sfnt_Table(face, TTAG_GSUB, 0, nullptr, &length) || length < 10) return forms;
  Table t;
  t.bytes.resize(length);
  if (FT_Load_Sfnt_Table(face, TTAG_GSUB, 0, t.bytes.data(), &length)) return forms;
  const size_t features = t.U16(6), lookups = t.U16(8);  // after the version and the script list
  for (unsigned f = 0; f < t.U16(features); ++f) {
    const size_t record = features + 2 + 6 * f;
    if (!t.Has(record, 6) || t.U32(record) != FT_MAKE_TAG('v', 'e', 'r', 't')) continue;
    const size_t feature = features + t.U16(record + 4);
    for (unsigned l = 0; l < t.U16(feature + 2); ++l) {
      const unsigned index = t.U16(feature + 4 + 2 * l);
      if (index < t.U16(lookups)) ReadLookup(t, lookups + t.U16(lookups + 2 + 2 * index), forms);
    }
  }
  return forms;
}

void FreeForms(void *face) {
  auto *generic = &static_cast<FT_Face>(face)->generic;
  delete static_cast<Forms *>(generic->data);
  generic->data = nullptr;
}

// Kept on the face itself and freed with it: a face opened later at the
// same address must not find another face's forms.
const Forms &VerticalFormsOf(FT_Face face) {
  if (!face->generic.data) {
    face->generic.data = new Forms(ReadVerticalForms(face));
    face->generic.finalizer = FreeForms;
  }
  return *static_cast<const Forms *>(face->generic.data);
}

}  // namespace

void UseVerticalForms(FT_Face face, WORD *glyphs, size_t count) {
  try {
    const Forms &forms = VerticalFormsOf(face);
    for (size_t i = 0; i < count; ++i) {
      auto form = forms.find(glyphs[i]);
      if (form != forms.end()) glyphs[i] = form->second;
    }
  } catch (const std::bad_alloc &) {
    // Short of memory the characters keep their upright forms.
  }
}

FT_Pos VerticalAdvance(FT_Face face) {
  return FT_HAS_VERTICAL(face) ? face->glyph->metrics.vertAdvance : face->glyph->metrics.horiAdvance;
}

FT_Pos VerticalCellTop(FT_Face face) { return face->glyph->metrics.vertBearingY + face->glyph->metrics.horiBearingY; }

// GDI does not keep the vertical metrics of a glyph it emboldens: it centres
// the emboldened outline's own height in the glyph's vertical advance.
FT_Pos EmboldenedCellTop(FT_Face face, const FT_Outline &outline) {
  FT_BBox box;
  FT_Outline_Get_CBox(&outline, &box);
  return (VerticalAdvance(face) + box.yMin + box.yMax) / 2;
}

void TurnForVerticalCell(FT_Outline &outline, FT_Pos top, int ascent, int ppem) {
  FT_Matrix left{0, -0x10000, 0x10000, 0};  // (x, y) to (-y, x)
  FT_Outline_Transform(&outline, &left);
  FT_Outline_Translate(&outline, top, FT_Pos(ascent - ppem) * 64);
}

}  // namespace standin
