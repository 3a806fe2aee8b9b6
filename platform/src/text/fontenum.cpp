// EnumFontFamiliesExW over the installed TrueType faces: one callback per
// family and character set it covers, with the family's regular face
// standing for it, as GDI lists families. The list is read from fontconfig
// once per process, as a platform keeps its font list.
#include "text/facenames.h"
#include "text/font.h"
#include "text/fontmapper.h"

#include <fontconfig/fontconfig.h>
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <map>
#include <vector>

namespace standin {
namespace {

struct EnumeratedFace {
  ENUMLOGFONTEXW logfont;
  NEWTEXTMETRICEXW metrics;
};

std::string Utf8OfFile(FcPattern *pattern) {
  FcChar8 *file = nullptr;
  return FcPatternGetString(pattern, FC_FILE, 0, &file) == FcResultMatch ? reinterpret_cast<const char *>(file) : "";
}

struct FaceFile {
  std::u16string family, fullName, style;
  std::string file;
  int index = 0;
  int weight = FC_WEIGHT_REGULAR;
  int slant = FC_SLANT_ROMAN;
};

// The em at which GDI reports enumerated TrueType metrics.
constexpr int kEnumEm = 32;

const std::pair<BYTE, const char16_t *> kScriptNames[] = {
    {ANSI_CHARSET, u"Western"},       {EASTEUROPE_CHARSET, u"Central European"}, {RUSSIAN_CHARSET, u"Cyrillic"},
    {GREEK_CHARSET, u"Greek"},        {TURKISH_CHARSET, u"Turkish"},             {HEBREW_CHARSET, u"Hebrew"},
    {ARABIC_CHARSET, u"Arabic"},      {BALTIC_CHARSET, u"Baltic"},               {VIETNAMESE_CHARSET, u"Vietnamese"},
    {THAI_CHARSET, u"Thai"},          {SHIFTJIS_CHARSET, u"Japanese"},           {GB2312_CHARSET, u"CHINESE_GB2312"},
    {HANGUL_CHARSET, u"Hangul"},      {CHINESEBIG5_CHARSET, u"CHINESE_BIG5"},    {JOHAB_CHARSET, u"Johab"},
    {SYMBOL_CHARSET, u"Symbol"},
};

void CopyName(WCHAR *into, size_t room, const std::u16string &name) {
  size_t n = std::min(name.size(), room - 1);
  std::copy_n(name.data(), n, into);
  into[n] = 0;
}

// How far a face is from the family's regular one.
int Distance(const FaceFile &face) {
  return std::abs(face.weight - FC_WEIGHT_REGULAR) + (face.slant != FC_SLANT_ROMAN ? 1000 : 0);
}

// Under FontLock: the regular face of every TrueType family, by family name.
std::map<std::u16string, FaceFile> TrueTypeFamilies() {
  std::map<std::u16string, FaceFile> families;
  FcPattern *pattern = FcPatternBuild(nullptr, FC_OUTLINE, FcTypeBool, FcTrue, FC_FONTFORMAT, FcTypeString,
                                      "TrueType", static_cast<char *>(nullptr));
  FcObjectSet *objects = FcObjectSetBuild(FC_FAMILY, FC_FULLNAME, FC_STYLE, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT,
                                          static_cast<char *>(nullptr));
  ListFonts(pattern, objects, [&](FcPattern *font) {
    FaceFile face;
    face.family = PatternString(font, FC_FAMILY);
    face.fullName = PatternString(font, FC_FULLNAME);
    face.style = PatternString(font, FC_STYLE);
    face.file = Utf8OfFile(font);
    FcPatternGetInteger(font, FC_INDEX, 0, &face.index);
    FcPatternGetInteger(font, FC_WEIGHT, 0, &face.weight);
    FcPatternGetInteger(font, FC_SLANT, 0, &face.slant);
    if (face.family.empty() || face.file.empty()) return;
    if (face.fullName.empty()) face.fullName = face.family;
    auto it = families.find(face.family);
    if (it == families.end() || Distance(face) < Distance(it->second) ||
        (Distance(face) == Distance(it->second) && face.file < it->second.file))
      families[face.family] = face;
  });
  return families;
}

BYTE PitchAndFamily(FT_Face face, const TT_OS2 *os2) {
  if (FT_IS_FIXED_WIDTH(face)) return FIXED_PITCH | FF_MODERN;
  if (os2 && os2->version != 0xFFFF && os2->panose[0] == 2)  // Latin text: the serif style tells
    return VARIABLE_PITCH | (os2->panose[1] >= 11 && os2->panose[1] <= 13 ? FF_SWISS : FF_ROMAN);
  return VARIABLE_PITCH | FF_DONTCARE;
}

// The record for one family in one character set; metrics at GDI's
// enumeration em.
EnumeratedFace Describe(const FaceFile &file, FT_Face face, BYTE charset) {
  EnumeratedFace out{};
  auto *os2 = static_cast<TT_OS2 *>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  bool hasOs2 = os2 && os2->version != 0xFFFF;
  int upem = face->units_per_EM ? face->units_per_EM : 2048;
  long ascent = hasOs2 ? os2->usWinAscent : face->ascender;
  long descent = hasOs2 ? os2->usWinDescent : -face->descender;
  auto scaled = [&](long units) { return LONG((units * kEnumEm * 2 + upem) / (2 * upem)); };
  NEWTEXTMETRICW &tm = out.metrics.ntmTm;
  SetCellMetrics(tm, scaled(ascent), scaled(descent), kEnumEm);
  tm.tmAveCharWidth = scaled(hasOs2 ? os2->xAvgCharWidth : upem / 2);
  tm.tmMaxCharWidth = scaled(face->bbox.xMax - face->bbox.xMin);
  tm.tmWeight = file.weight >= FC_WEIGHT_DEMIBOLD ? FW_BOLD : FW_NORMAL;
  tm.tmItalic = file.slant != FC_SLANT_ROMAN;
  tm.tmPitchAndFamily = (FT_IS_FIXED_WIDTH(face) ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR | TMPF_TRUETYPE |
                        (PitchAndFamily(face, os2) & 0xF0);
  tm.tmCharSet = charset;
  tm.ntmFlags = tm.tmItalic ? NTM_ITALIC : tm.tmWeight == FW_BOLD ? NTM_BOLD : NTM_REGULAR;
  tm.ntmSizeEM = UINT(upem);
  tm.ntmCellHeight = UINT(ascent + descent);
  tm.ntmAvgWidth = UINT(hasOs2 ? os2->xAvgCharWidth : upem / 2);
  if (hasOs2) {
    out.metrics.ntmFontSig = {{DWORD(os2->ulUnicodeRange1), DWORD(os2->ulUnicodeRange2),
                               DWORD(os2->ulUnicodeRange3), DWORD(os2->ulUnicodeRange4)},
                              {DWORD(os2->ulCodePageRange1), DWORD(os2->ulCodePageRange2)}};
  }
  LOGFONTW &lf = out.logfont.elfLogFont;
  lf.lfHeight = tm.tmHeight;
  lf.lfWidth = tm.tmAveCharWidth;
  lf.lfWeight = tm.tmWeight;
  lf.lfItalic = tm.tmItalic;
  lf.lfCharSet = charset;
  lf.lfOutPrecision = OUT_STROKE_PRECIS;
  lf.lfClipPrecision = CLIP_STROKE_PRECIS;
  lf.lfQuality = PROOF_QUALITY;
  lf.lfPitchAndFamily = PitchAndFamily(face, os2);
  CopyName(lf.lfFaceName, LF_FACESIZE, file.family);
  CopyName(out.logfont.elfFullName, LF_FULLFACESIZE, file.fullName);
  CopyName(out.logfont.elfStyle, LF_FACESIZE, file.style);
  for (const auto &script : kScriptNames)
    if (script.first == charset) CopyName(out.logfont.elfScript, LF_FACESIZE, script.second);
  return out;
}

// Under FontLock: every family and set once, in family order.
const std::vector<EnumeratedFace> &InstalledFaces() {
  static const auto *faces = [] {
    auto *list = new std::vector<EnumeratedFace>;
    // Each face is opened for what the list keeps and closed again: a host
    // draws in few of them, and the font mapper loads those.
    for (const auto &family : TrueTypeFamilies()) {
      FT_Face face = nullptr;
      if (FT_New_Face(FreeTypeLibrary(), family.second.file.c_str(), family.second.index, &face)) continue;
      if (FT_IS_SFNT(face) && FT_IS_SCALABLE(face))
        for (BYTE charset : FaceCharsets(face)) list->push_back(Describe(family.second, face, charset));
      FT_Done_Face(face);
    }
    return list;
  }();
  return *faces;
}

// A LOGFONTW's face name, which need not end before its field does.
bool Wanted(const EnumeratedFace &face, const LOGFONTW &request) {
  if (request.lfCharSet != DEFAULT_CHARSET && request.lfCharSet != face.logfont.elfLogFont.lfCharSet) return false;
  return !request.lfFaceName[0] || SameFaceName(FaceNameOf(request), FaceNameOf(face.logfont.elfLogFont));
}

}  // namespace

}  // namespace standin

using namespace standin;

int WINAPI EnumFontFamiliesExW(HDC hdc, LPLOGFONTW lpLogfont, FONTENUMPROCW lpProc, LPARAM lParam,
                               DWORD /*dwFlags*/) {
  if (!LookupDc(hdc) || !lpLogfont || !lpProc) return 0;
  LOGFONTW request = *lpLogfont;
  const std::vector<EnumeratedFace> *faces = nullptr;
  {
    std::lock_guard<std::recursive_mutex> hold(FontLock());
    faces = &InstalledFaces();
  }
  // The list never changes once made, so the callback runs unlocked over it:
  // it may create fonts or draw.
  int result = 1;
  for (const EnumeratedFace &face : *faces) {
    if (!Wanted(face, request)) continue;
    result = lpProc(&face.logfont.elfLogFont, reinterpret_cast<const TEXTMETRICW *>(&face.metrics),
                    TRUETYPE_FONTTYPE, lParam);
    if (!result) break;
  }
  return result;
}
