// Which character set goes into the pattern font for a face name: what the
// installed TrueType faces, listed anew for every font set-up in every
// character set they cover, say of that one face.
#pragma once

#include "settings/SettingsMap.h"

#include <string_view>

// What the entries of one face say of its character sets.
struct FaceCharsets {
  bool any = false, system = false, ansi = false;
  BYTE first = ANSI_CHARSET;

  void Add(BYTE charSet, BYTE systemCharSet);
};

class FontCatalog {
public:
  // The catalogue of one set-up's face; the name must outlive it.
  explicit FontCatalog(std::basic_string_view<WCHAR> faceName);
  FontCatalog(const FontCatalog &) = delete;
  FontCatalog &operator=(const FontCatalog &) = delete;
  virtual ~FontCatalog();

  bool Enumerate();
  // The screen's character set if the face has it, else ANSI if it has that,
  // else its first one; ANSI for a face that is not listed, and for any name
  // but the catalogue's own.
  BYTE GetCharset(std::basic_string_view<WCHAR> faceName) const;

private:
  friend int CALLBACK CollectFontFace(const LOGFONTW *, const TEXTMETRICW *, DWORD, LPARAM);
  bool Names(const WCHAR (&field)[LF_FULLFACESIZE]) const;

  // Only the face the set-up asks about is kept: a system lists a hundred
  // faces and more, and keeping every one cost more than the rest of a
  // paint's own work. A name no full-name field can hold (too long, or with
  // a NUL in it) is listed nowhere.
  std::basic_string_view<WCHAR> face;
  bool listable = false;
  bool enumerated = false;
  FaceCharsets charsets;
  BYTE systemCharSet = ANSI_CHARSET;
  HDC screenDC = nullptr;
  size_t screenOwed = 0;
};

// The enumeration callback; the application value is the catalog. It ends
// the enumeration (answers 0) once the face is listed in the screen's
// character set.
int CALLBACK CollectFontFace(const LOGFONTW *font, const TEXTMETRICW *metrics, DWORD fontType, LPARAM catalog);
