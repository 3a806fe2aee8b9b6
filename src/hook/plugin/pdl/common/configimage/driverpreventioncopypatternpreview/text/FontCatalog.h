// Which character set goes into the pattern font for a face name: the
// installed TrueType faces with each character set they cover, listed anew
// for every font set-up.
#pragma once

#include "settings/SettingsMap.h"
#include "text/FaceNamePool.h"

#include <string_view>
#include <vector>

// The full name is kept in the catalogue's pool of names.
struct FontFaceEntry {
  std::basic_string_view<WCHAR> fullName;
  BYTE charSet = ANSI_CHARSET;
};

class FontCatalog {
public:
  FontCatalog() = default;
  FontCatalog(const FontCatalog &) = delete;
  FontCatalog &operator=(const FontCatalog &) = delete;
  virtual ~FontCatalog();

  bool Enumerate();
  // The screen's character set if the face has it, else ANSI if it has that,
  // else its first one; ANSI for a face that is not listed.
  BYTE GetCharset(WideString faceName);

private:
  friend int CALLBACK CollectFontFace(const LOGFONTW *, const TEXTMETRICW *, DWORD, LPARAM);

  bool enumerated = false;
  FaceNamePool names;
  std::vector<FontFaceEntry> faces;
  BYTE systemCharSet = ANSI_CHARSET;
  HDC screenDC = nullptr;
  size_t screenOwed = 0;
  bool outOfMemory = false;
};

// The enumeration callback; the application value is the catalog.
int CALLBACK CollectFontFace(const LOGFONTW *font, const TEXTMETRICW *metrics, DWORD fontType, LPARAM catalog);
