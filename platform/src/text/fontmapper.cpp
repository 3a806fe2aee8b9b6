// The font mapper: Windows face names users pick resolve to the metric-
// compatible faces Debian packages; every other name goes to fontconfig as
// it is. A face is open while a font holds it.
#include "text/fontmapper.h"

#include "text/facenames.h"
#include "text/freetype.h"
#include "speed/seam.h"
#include "font_substitutes.h"

#include "Utf.h"

#include <fontconfig/fontconfig.h>
#include <pthread.h>
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <map>
#include <new>
#include <tuple>
#include <utility>

namespace standin {
namespace {

// GDI's default face of a character set: the Gothic substitute for
// SHIFTJIS, the Arial substitute for every other set.
const char *DefaultFamily(BYTE charset) { return charset == SHIFTJIS_CHARSET ? "IPAGothic" : "Liberation Sans"; }

// The family fontconfig should look for: the stand-in of a Windows face, the
// name itself, or, for no name, the default face of the character set.
std::string FamilyToMatch(const std::u16string &requested, BYTE charset, bool &substituted) {
  substituted = false;
  // Compared without letter case, as GDI compares face names.
  for (const FontSubstitute &s : kFontSubstitutes)
    if (SameFaceName(requested, s.windowsFace)) {
      substituted = true;
      return s.installedFamily;
    }
  if (requested.empty()) return DefaultFamily(charset);
  return Utf16ToUtf8(requested);
}

// Whether one of the font's family names is the one asked for, as GDI
// compares names: fontconfig answers every request with some font, and
// matches families with blanks ignored.
bool NamesFamily(FcPattern *font, const std::string &family) {
  const std::u16string wanted = Utf8ToUtf16(family);
  FcChar8 *name = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    if (SameFaceName(Utf8ToUtf16(reinterpret_cast<const char *>(name)), wanted)) return true;
  return false;
}

// fontconfig's first load of its configuration takes some 85 KB of stack,
// and a listing of every font some 40 KB, more than a host's small thread
// may have, while a paint itself takes far less; both run on a thread of
// their own with room to spare. When no thread can be made, the caller's
// stack it is, as before. Neither takes FontLock, which the caller may hold.
constexpr size_t kFontconfigStack = size_t(1) << 20;

template <class Work> void OnLargeStack(Work work) {
  auto run = [](void *context) -> void * {
    (*static_cast<Work *>(context))();
    return nullptr;
  };
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) {
    work();
    return;
  }
  pthread_t worker;
  const bool started = pthread_attr_setstacksize(&attributes, kFontconfigStack) == 0 &&
                       pthread_create(&worker, &attributes, run, &work) == 0;
  pthread_attr_destroy(&attributes);
  if (started)
    pthread_join(worker, nullptr);
  else
    work();
}

// The process's one configuration, for the mapper and the listings alike:
// each configuration made reads every configuration file again, the
// dearest part of a process's first paint.
FcConfig *FontConfig() {
  static FcConfig *config = [] {
    FcConfig *loaded = nullptr;
    OnLargeStack([&] { loaded = FcInitLoadConfigAndFonts(); });
    return loaded;
  }();
  return config;
}

}  // namespace

void ListFonts(FcPattern *pattern, FcObjectSet *objects, const std::function<void(FcPattern *)> &visit) {
  FcConfig *config = FontConfig();
  FcFontSet *set = nullptr;
  if (pattern && objects) OnLargeStack([&] { set = FcFontList(config, pattern, objects); });
  for (int i = 0; set && i < set->nfont; ++i) visit(set->fonts[i]);
  if (set) FcFontSetDestroy(set);
  if (objects) FcObjectSetDestroy(objects);
  if (pattern) FcPatternDestroy(pattern);
}

std::u16string PatternString(FcPattern *font, const char *object, int i) {
  FcChar8 *value = nullptr;
  if (FcPatternGetString(font, object, i, &value) != FcResultMatch) return {};
  return Utf8ToUtf16(reinterpret_cast<const char *>(value));
}

namespace {

FcPattern *BestFont(const std::string &family, bool bold, bool italic) {
  FcPattern *pattern = FcPatternCreate();
  if (!pattern) return nullptr;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
  FcConfigSubstitute(FontConfig(), pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern *found = FcFontMatch(FontConfig(), pattern, &result);
  FcPatternDestroy(pattern);
  return found;
}

bool TakeFont(FcPattern *found, FaceMatch &match) {
  if (!found) return false;
  FcChar8 *file = nullptr, *name = nullptr;
  int index = 0;
  bool ok = FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch;
  if (ok) {
    FcPatternGetInteger(found, FC_INDEX, 0, &index);
    match.file = reinterpret_cast<const char *>(file);
    match.index = index;
    if (FcPatternGetString(found, FC_FAMILY, 0, &name) == FcResultMatch)
      match.family = Utf8ToUtf16(reinterpret_cast<const char *>(name));
  }
  FcPatternDestroy(found);
  return ok;
}

// The family's face nearest the weight and slant: the Windows face's
// stand-in, or the family of that name.
bool FamilyFace(const std::u16string &name, bool bold, bool italic, BYTE charset, FaceMatch &match) {
  std::string family = FamilyToMatch(name, charset, match.substituted);
  FcPattern *found = BestFont(family, bold, italic);
  if (found && !NamesFamily(found, family)) {
    FcPatternDestroy(found);
    return false;
  }
  return TakeFont(found, match);
}

// GDI takes a name that is no family for the full name of one face, whose
// own style it keeps (and adds to where the font asks for more).
bool FullNameFace(const std::u16string &name, FaceMatch &match) {
  NamedFace face;
  if (!FaceOfFullName(name, face)) return false;
  match.file = face.file;
  match.index = face.index;
  match.family = face.family;
  match.substituted = false;
  return true;
}

// A vertical face is one with vertical metrics; for a name that has none GDI
// turns the Gothic substitute, whatever the character set.
bool HasVerticalMetrics(const FaceMatch &match) {
  FT_Face face = HoldFace(match.file, match.index);
  const bool vertical = face && FT_HAS_VERTICAL(face);
  ReleaseFace(face);
  return vertical;
}

// A name that no installed family answers, no substitute and no full name
// takes the character set's default face, never the desktop's preferred one.
bool AskFontconfig(const std::u16string &requested, bool bold, bool italic, BYTE charset, FaceMatch &match) {
  bool vertical = false;
  const std::u16string name = WithoutVerticalMark(requested, vertical);
  bool found = FamilyFace(name, bold, italic, charset, match) || FullNameFace(name, match) ||
               TakeFont(BestFont(DefaultFamily(charset), bold, italic), match);
  if (found && vertical && !HasVerticalMetrics(match)) {
    match.substituted = false;
    found = TakeFont(BestFont(DefaultFamily(SHIFTJIS_CHARSET), bold, italic), match);
  }
  match.vertical = vertical;
  return found;
}

// The name, weight, slant and character set asked for.
using MatchRequest = std::tuple<std::u16string, bool, bool, BYTE>;

struct MatchAnswer {
  bool found;
  FaceMatch match;
};

// Names come from hosts: the cache starts again rather than grow without end.
constexpr size_t kMaxRememberedMatches = 256;

}  // namespace

// fontconfig's configuration is read once, so its answer to a request never
// changes: asked once, remembered, as a platform's font mapper does.
bool MatchFace(const std::u16string &requested, bool bold, bool italic, BYTE charset, FaceMatch &match) {
  static auto *answers = new std::map<MatchRequest, MatchAnswer>;
  MatchRequest request{requested, bold, italic, charset};
  auto known = answers->find(request);
  if (known != answers->end()) {
    if (known->second.found) match = known->second.match;
    return known->second.found;
  }
  const bool found = AskFontconfig(requested, bold, italic, charset, match);
  if (answers->size() >= kMaxRememberedMatches) answers->clear();
  try {
    answers->emplace(std::move(request), MatchAnswer{found, match});
  } catch (const std::bad_alloc &) {
    // Not remembered: asked again next time.
  }
  return found;
}

namespace {

// A face is open while a font holds it, and the last two no font holds
// stay open, for a caller that makes and deletes one font again and again;
// the speed work may keep more (its caches know a face by its address).
struct OpenFace {
  FT_Face face = nullptr;  // null for a file that fails: it stays failed
  long holds = 0;
  unsigned long lastHeld = 0;  // when a font last took it, for closing the oldest
};

constexpr size_t kUnheldFacesOpen = 2;

using FaceKey = std::pair<std::string, int>;

std::map<FaceKey, OpenFace> &OpenFaces() {
  static auto *faces = new std::map<FaceKey, OpenFace>;  // outlives the static handle table
  return *faces;
}

FT_Face OpenScalableFace(const std::string &file, int index) {
  FT_Face face = nullptr;
  if (FT_New_Face(FreeTypeLibrary(), file.c_str(), index, &face) != 0) return nullptr;
  if (FT_IS_SCALABLE(face)) return face;
  FT_Done_Face(face);
  return nullptr;
}

// Closes the faces no font holds, the least lately held first, past the
// number kept open.
void CloseUnheldFaces() {
  auto &faces = OpenFaces();
  for (;;) {
    size_t unheld = 0;
    auto oldest = faces.end();
    for (auto it = faces.begin(); it != faces.end(); ++it) {
      if (!it->second.face || it->second.holds) continue;
      ++unheld;
      if (oldest == faces.end() || it->second.lastHeld < oldest->second.lastHeld) oldest = it;
    }
    if (unheld <= std::max(kUnheldFacesOpen, SpeedUnheldFacesKept())) return;
    SpeedForgetFace(oldest->second.face);
    FT_Done_Face(oldest->second.face);
    faces.erase(oldest);
  }
}

}  // namespace

FT_Face HoldFace(const std::string &file, int index) {
  static unsigned long clock = 0;
  auto &faces = OpenFaces();
  FaceKey key(file, index);
  auto it = faces.find(key);
  if (it == faces.end()) it = faces.emplace(std::move(key), OpenFace{OpenScalableFace(file, index)}).first;
  if (!it->second.face) return nullptr;
  ++it->second.holds;
  it->second.lastHeld = ++clock;
  return it->second.face;
}

void ReleaseFace(FT_Face face) {
  if (!face) return;
  auto &faces = OpenFaces();
  auto open = std::find_if(faces.begin(), faces.end(), [&](const auto &entry) {
    return entry.second.face == face;
  });
  if (open != faces.end() && --open->second.holds == 0) CloseUnheldFaces();
}

namespace {

// OS/2 code page bits in GDI's order of character sets.
const std::pair<int, BYTE> kCodePageBits[] = {
    {0, ANSI_CHARSET},         {1, EASTEUROPE_CHARSET},  {2, RUSSIAN_CHARSET}, {3, GREEK_CHARSET},
    {4, TURKISH_CHARSET},      {5, HEBREW_CHARSET},      {6, ARABIC_CHARSET},  {7, BALTIC_CHARSET},
    {8, VIETNAMESE_CHARSET},   {16, THAI_CHARSET},       {17, SHIFTJIS_CHARSET}, {18, GB2312_CHARSET},
    {19, HANGUL_CHARSET},      {20, CHINESEBIG5_CHARSET}, {21, JOHAB_CHARSET}, {31, SYMBOL_CHARSET},
};

// Without an OS/2 table: a character typical of each set stands for it.
const std::pair<FT_ULong, BYTE> kProbeCharacters[] = {
    {0x00E9, ANSI_CHARSET},     {0x0151, EASTEUROPE_CHARSET}, {0x0416, RUSSIAN_CHARSET},
    {0x03A9, GREEK_CHARSET},    {0x011F, TURKISH_CHARSET},    {0x05D0, HEBREW_CHARSET},
    {0x0627, ARABIC_CHARSET},   {0x0173, BALTIC_CHARSET},     {0x1EA0, VIETNAMESE_CHARSET},
    {0x0E01, THAI_CHARSET},     {0x3042, SHIFTJIS_CHARSET},   {0xAC00, HANGUL_CHARSET},
};

}  // namespace

std::vector<BYTE> FaceCharsets(FT_Face face) {
  std::vector<BYTE> sets;
  auto *os2 = static_cast<TT_OS2 *>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 && os2->version != 0xFFFF && (os2->ulCodePageRange1 || os2->ulCodePageRange2)) {
    for (const auto &bit : kCodePageBits)
      if (os2->ulCodePageRange1 & (1ul << bit.first)) sets.push_back(bit.second);
    return sets;
  }
  for (int i = 0; i < face->num_charmaps; ++i)
    if (face->charmaps[i]->encoding == FT_ENCODING_MS_SYMBOL) return {SYMBOL_CHARSET};
  for (const auto &probe : kProbeCharacters)
    if (FT_Get_Char_Index(face, probe.first)) sets.push_back(probe.second);
  if (sets.empty()) sets.push_back(ANSI_CHARSET);
  return sets;
}

}  // namespace standin
