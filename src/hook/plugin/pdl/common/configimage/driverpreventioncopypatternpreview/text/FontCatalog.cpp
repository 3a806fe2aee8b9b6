// The font catalogue: one enumeration of every face in every character set,
// kept for one font set-up only.
#include "text/FontCatalog.h"

#include "CallLedger.h"

#include <algorithm>
#include <new>
#include <string_view>

namespace {
// Room for the faces of a usual system at once, instead of growing the list
// a face at a time on every paint.
constexpr size_t kUsualFaceCount = 256;
}  // namespace

namespace {
void ReleaseScreenDc(HDC &dc) { ReleaseDC(nullptr, dc); }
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

BYTE FontCatalog::GetCharset(WideString faceName) {
  if (!enumerated || faces.empty()) return ANSI_CHARSET;
  // One pass, with no list of the face's sets: growing one took a heap block
  // or more at every font set-up.
  const std::basic_string_view<WCHAR> wanted(faceName);
  bool listed = false, hasSystem = false, hasAnsi = false;
  BYTE first = ANSI_CHARSET;
  for (const FontFaceEntry &face : faces) {
    if (face.fullName != wanted) continue;
    if (!listed) first = face.charSet;
    listed = true;
    hasSystem = hasSystem || face.charSet == systemCharSet;
    hasAnsi = hasAnsi || face.charSet == ANSI_CHARSET;
  }
  if (!listed) return ANSI_CHARSET;
  if (hasSystem) return systemCharSet;
  if (hasAnsi) return ANSI_CHARSET;
  return first;
}

int CALLBACK CollectFontFace(const LOGFONTW *font, const TEXTMETRICW *, DWORD fontType, LPARAM value) {
  auto *catalog = reinterpret_cast<FontCatalog *>(value);
  if (fontType != TRUETYPE_FONTTYPE || !catalog || !font) return 1;
  // The enumeration hands an ENUMLOGFONTEXW behind the LOGFONTW.
  const auto *entry = reinterpret_cast<const ENUMLOGFONTEXW *>(font);
  try {
    const WCHAR *name = entry->elfFullName;
    const size_t length = std::find(name, name + LF_FULLFACESIZE, WCHAR{0}) - name;
    const std::basic_string_view<WCHAR> fullName = catalog->names.KeepFullName(entry->elfFullName, length);
    FontFaceEntry &face = catalog->faces.emplace_back();
    face.fullName = fullName;
    face.charSet = font->lfCharSet;
  } catch (...) {
    catalog->outOfMemory = true;
    return 0;
  }
  return 1;
}
