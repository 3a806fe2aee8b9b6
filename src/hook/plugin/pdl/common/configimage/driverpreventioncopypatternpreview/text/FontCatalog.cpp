// The font catalogue: one enumeration of every face in every character set,
// for one font set-up, keeping what it says of the set-up's face.
#include "text/FontCatalog.h"

#include "CallLedger.h"

#include <algorithm>

namespace {
void ReleaseScreenDc(HDC &dc) { ReleaseDC(nullptr, dc); }

bool HoldsNoNul(std::basic_string_view<WCHAR> name) { return name.find(WCHAR{0}) == name.npos; }
}  // namespace

void FaceCharsets::Add(BYTE charSet, BYTE systemCharSet) {
  if (!any) first = charSet;
  any = true;
  system = system || charSet == systemCharSet;
  ansi = ansi || charSet == ANSI_CHARSET;
}

FontCatalog::FontCatalog(std::basic_string_view<WCHAR> faceName)
    : face(faceName), listable(faceName.size() <= LF_FULLFACESIZE && HoldsNoNul(faceName)) {}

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
  EnumFontFamiliesExW(screenDC, &everything, CollectFontFace, reinterpret_cast<LPARAM>(this), 0);
  enumerated = true;
  return true;
}

BYTE FontCatalog::GetCharset(std::basic_string_view<WCHAR> faceName) const {
  if (!enumerated || !charsets.any || faceName != face) return ANSI_CHARSET;
  if (charsets.system) return systemCharSet;
  if (charsets.ansi) return ANSI_CHARSET;
  return charsets.first;
}

// A field holds a name up to its first NUL, or all of its units. The unit
// after the face's length is read first: for most other faces it is not the
// end, and that one read settles it.
bool FontCatalog::Names(const WCHAR (&field)[LF_FULLFACESIZE]) const {
  if (!listable) return false;
  const size_t length = face.size();
  if (length < LF_FULLFACESIZE && field[length] != 0) return false;
  return std::equal(face.begin(), face.end(), field);
}

int CALLBACK CollectFontFace(const LOGFONTW *font, const TEXTMETRICW *, DWORD fontType, LPARAM value) {
  auto *catalog = reinterpret_cast<FontCatalog *>(value);
  if (fontType != TRUETYPE_FONTTYPE || !catalog || !font) return 1;
  // The enumeration hands an ENUMLOGFONTEXW behind the LOGFONTW.
  const auto &fullName = reinterpret_cast<const ENUMLOGFONTEXW *>(font)->elfFullName;
  if (!catalog->Names(fullName)) return 1;
  catalog->charsets.Add(font->lfCharSet, catalog->systemCharSet);
  // The screen's set wins over anything listed later, so the list ends here.
  return catalog->charsets.system ? 0 : 1;
}
