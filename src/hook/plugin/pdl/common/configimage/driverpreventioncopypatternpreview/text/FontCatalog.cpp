// The font catalogue: one enumeration of every face in every character set,
// kept for one font set-up only.
#include "text/FontCatalog.h"

#include "CallLedger.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>

namespace {
// Room for the faces of a usual system at once, instead of growing the list
// a face at a time on every paint.
constexpr size_t kUsualFaceCount = 256;
}  // namespace

namespace {
void ReleaseScreenDc(HDC &dc) { ReleaseDC(nullptr, dc); }

// Views of one kept copy; an empty name and the next one may start at the
// same place, so the length counts too.
bool SameKeptName(std::basic_string_view<WCHAR> a, std::basic_string_view<WCHAR> b) {
  return a.data() == b.data() && a.size() == b.size();
}

// Names are read and compared four code units at a time: the library's own
// wide comparison goes a unit at a time through a call, and the enumeration
// hands over hundreds of names at every font set-up.
static_assert(sizeof(WCHAR) == 2, "four code units to a 64-bit word");

uint64_t FourUnits(const WCHAR *at) {
  uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// The length of a full-name field, which is always LF_FULLFACESIZE units
// long and so can be read whole. The lowest unit the bit trick marks is the
// first zero one; a mark above it may be false.
size_t FieldLength(const WCHAR (&field)[LF_FULLFACESIZE]) {
  for (size_t at = 0; at < LF_FULLFACESIZE; at += 4) {
    const uint64_t word = FourUnits(field + at);
    const uint64_t zeros = (word - 0x0001000100010001u) & ~word & 0x8000800080008000u;
    if (zeros) {
      size_t unit = 0;
      while (!(zeros >> (16 * unit) & 0x8000u)) ++unit;
      return at + unit;
    }
  }
  return LF_FULLFACESIZE;
}

bool SameText(std::basic_string_view<WCHAR> a, std::basic_string_view<WCHAR> b) {
  if (a.size() != b.size()) return false;
  size_t at = 0;
  for (; at + 4 <= a.size(); at += 4)
    if (FourUnits(a.data() + at) != FourUnits(b.data() + at)) return false;
  for (; at < a.size(); ++at)
    if (a[at] != b[at]) return false;
  return true;
}
}  // namespace

// Owed to the call's ledger while held, so that a fault anywhere in the
// font set-up gives the screen DC back.
FontCatalog::~FontCatalog() {
  ReleaseDC(nullptr, screenDC);
  call_ledger::Forget(screenOwed);
}

bool FontCatalog::Enumerate() {
  screenDC = GetDC(nullptr);
  if (screenDC) screenOwed = call_ledger::Owe<HDC, ReleaseScreenDc>(screenDC);
  systemCharSet = static_cast<BYTE>(GetTextCharset(screenDC));
  if (!screenDC) return false;
  LOGFONTW everything{};
  everything.lfCharSet = DEFAULT_CHARSET;
  try {
    faces.reserve(kUsualFaceCount);
  } catch (...) {
    return false;
  }
  EnumFontFamiliesExW(screenDC, &everything, CollectFontFace, reinterpret_cast<LPARAM>(this), 0);
  // Running out of memory ends the list early; a partial list is no answer.
  if (outOfMemory) {
    faces.clear();
    return false;
  }
  enumerated = true;
  return true;
}

namespace {
// What the entries of one face say of its character sets.
struct SetsListed {
  bool any = false, system = false, ansi = false;
  BYTE first = ANSI_CHARSET;

  void Add(BYTE charSet, BYTE systemCharSet) {
    if (!any) first = charSet;
    any = true;
    system = system || charSet == systemCharSet;
    ansi = ansi || charSet == ANSI_CHARSET;
  }
};
}  // namespace

BYTE FontCatalog::GetCharset(WideString faceName) {
  if (!enumerated || faces.empty()) return ANSI_CHARSET;
  // One pass, with no list of the face's sets: growing one took a heap block
  // or more at every font set-up. A run of one face's entries shares one
  // kept name, which is compared once for the run.
  const std::basic_string_view<WCHAR> wanted(faceName);
  SetsListed sets;
  std::basic_string_view<WCHAR> sameAs, otherThan;
  for (const FontFaceEntry &face : faces) {
    if (SameKeptName(face.fullName, otherThan)) continue;
    if (!SameKeptName(face.fullName, sameAs)) {
      if (!SameText(face.fullName, wanted)) {
        otherThan = face.fullName;
        continue;
      }
      sameAs = face.fullName;
    }
    sets.Add(face.charSet, systemCharSet);
  }
  if (!sets.any) return ANSI_CHARSET;
  if (sets.system) return systemCharSet;
  if (sets.ansi) return ANSI_CHARSET;
  return sets.first;
}

int CALLBACK CollectFontFace(const LOGFONTW *font, const TEXTMETRICW *, DWORD fontType, LPARAM value) {
  auto *catalog = reinterpret_cast<FontCatalog *>(value);
  if (fontType != TRUETYPE_FONTTYPE || !catalog || !font) return 1;
  // The enumeration hands an ENUMLOGFONTEXW behind the LOGFONTW.
  const auto *entry = reinterpret_cast<const ENUMLOGFONTEXW *>(font);
  try {
    const size_t length = FieldLength(entry->elfFullName);
    std::basic_string_view<WCHAR> fullName(entry->elfFullName, length);
    // The enumeration lists a face once for each of its character sets, one
    // after another: the name is kept once for the run, and the run's
    // entries share that copy.
    if (catalog->faces.empty() || !SameText(catalog->faces.back().fullName, fullName))
      fullName = catalog->names.KeepFullName(entry->elfFullName, length);
    else
      fullName = catalog->faces.back().fullName;
    FontFaceEntry &face = catalog->faces.emplace_back();
    face.fullName = fullName;
    face.charSet = font->lfCharSet;
  } catch (...) {
    catalog->outOfMemory = true;
    return 0;
  }
  return 1;
}
