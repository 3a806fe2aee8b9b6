// The forms of a face name, and the full names of the installed faces as
// fontconfig lists them (every language a face gives), gathered once per
// process: fontconfig's configuration is read once, so the list never
// changes.
#include "text/facenames.h"

#include "text/fontmapper.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <vector>

namespace standin {

std::u16string FaceNameOf(const LOGFONTW &font) {
  return std::u16string(font.lfFaceName, std::find(font.lfFaceName, font.lfFaceName + LF_FACESIZE, 0));
}

namespace {

// A LOGFONTW holds 31 characters of a name: GDI matches a longer full name
// by as much of it ("Liberation Sans Narrow Bold Ita").
constexpr size_t kFaceNameUnits = 31;

char16_t FoldCase(char16_t c) {
  if ((c >= u'A' && c <= u'Z') || (c >= 0xFF21 && c <= 0xFF3A)) return char16_t(c + 32);
  return c;
}

struct FullNamedFace {
  NamedFace face;
  std::vector<std::u16string> fullNames;
};

std::vector<FullNamedFace> ListFullNames() {
  std::vector<FullNamedFace> faces;
  FcObjectSet *objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FAMILY, FC_FULLNAME, nullptr);
  ListFonts(FcPatternCreate(), objects, [&](FcPattern *font) {
    FcChar8 *file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return;
    FullNamedFace named;
    named.face.file = reinterpret_cast<const char *>(file);
    FcPatternGetInteger(font, FC_INDEX, 0, &named.face.index);
    named.face.family = PatternString(font, FC_FAMILY);
    for (int n = 0; !PatternString(font, FC_FULLNAME, n).empty(); ++n) named.fullNames.push_back(PatternString(font, FC_FULLNAME, n));
    faces.push_back(std::move(named));
  });
  return faces;
}

}  // namespace

bool SameFaceName(const std::u16string &a, const std::u16string &b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char16_t x, char16_t y) { return FoldCase(x) == FoldCase(y); });
}

std::u16string WithoutVerticalMark(const std::u16string &name, bool &vertical) {
  vertical = !name.empty() && name[0] == u'@';
  return vertical ? name.substr(1) : name;
}

bool FaceOfFullName(const std::u16string &name, NamedFace &face) {
  static const auto *faces = new std::vector<FullNamedFace>(ListFullNames());
  if (name.empty()) return false;
  for (const FullNamedFace &named : *faces)
    for (const std::u16string &full : named.fullNames)
      if (SameFaceName(name, full.substr(0, kFaceNameUnits))) {
        face = named.face;
        return true;
      }
  return false;
}

}  // namespace standin
