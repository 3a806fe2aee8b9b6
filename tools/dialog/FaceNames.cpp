// Listing families: one enumeration over every character set reports a
// family once per set it covers, so the names are gathered in a set.
#include "FaceNames.h"

#include "Utf.h"

#include <windows.h>

#include <set>

namespace {

int CALLBACK AddFamily(const LOGFONTW *font, const TEXTMETRICW *, DWORD, LPARAM names) {
  const std::u16string face(reinterpret_cast<const char16_t *>(font->lfFaceName));
  if (!face.empty() && face[0] != u'@') reinterpret_cast<std::set<std::string> *>(names)->insert(Utf16ToUtf8(face));
  return 1;
}

}  // namespace

std::vector<std::string> InstalledFaceNames() {
  std::set<std::string> names;
  LOGFONTW any{};
  any.lfCharSet = DEFAULT_CHARSET;
  HDC screen = GetDC(nullptr);
  if (screen) {
    EnumFontFamiliesExW(screen, &any, AddFamily, reinterpret_cast<LPARAM>(&names), 0);
    ReleaseDC(nullptr, screen);
  }
  return std::vector<std::string>(names.begin(), names.end());
}
