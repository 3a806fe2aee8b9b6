// A face's vertical forms belong to that face: FreeType may give a face
// opened after another closed the very same address, and it must then find
// no forms of the closed one.
#include "text/freetype.h"
#include "text/verticalforms.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

using namespace standin;

namespace {

constexpr const char *kWithForms = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
constexpr const char *kWithout = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
constexpr size_t kGlyphs = 4096;

std::vector<WORD> EveryGlyph() {
  std::vector<WORD> glyphs(kGlyphs);
  std::iota(glyphs.begin(), glyphs.end(), WORD(0));
  return glyphs;
}

FT_Face Open(const char *file) {
  FT_Face face = nullptr;
  return FT_New_Face(FreeTypeLibrary(), file, 0, &face) == 0 ? face : nullptr;
}

TEST(VerticalForms, AFaceAtAClosedFacesAddressFindsNoneOfItsForms) {
  std::lock_guard<std::recursive_mutex> hold(FontLock());
  FT_Face closed = Open(kWithForms);
  ASSERT_NE(closed, nullptr);
  std::vector<WORD> glyphs = EveryGlyph();
  UseVerticalForms(closed, glyphs.data(), glyphs.size());
  ASSERT_NE(glyphs, EveryGlyph()) << "the face has vertical forms among its first glyphs";
  FT_Done_Face(closed);

  // Faces kept open until one takes the closed face's address.
  std::vector<FT_Face> others;
  FT_Face reused = nullptr;
  for (int i = 0; i < 16 && !reused; ++i) {
    FT_Face face = Open(kWithout);
    ASSERT_NE(face, nullptr);
    (face == closed ? reused : others.emplace_back()) = face;
  }
  glyphs = EveryGlyph();
  if (reused) UseVerticalForms(reused, glyphs.data(), glyphs.size());
  for (FT_Face face : others) FT_Done_Face(face);
  if (!reused) GTEST_SKIP() << "no face opened at the closed face's address";
  FT_Done_Face(reused);
  EXPECT_EQ(glyphs, EveryGlyph());
}

}  // namespace
