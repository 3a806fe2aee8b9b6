// The font mapper: turns a requested face name, weight and slant into an
// installed font file, through the table of Windows faces and their
// metric-compatible Debian stand-ins, then fontconfig.
#pragma once

#include <windows.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <fontconfig/fontconfig.h>

#include <functional>
#include <string>
#include <vector>

namespace standin {

struct FaceMatch {
  std::string file;
  int index = 0;
  std::u16string family;  // the installed family's name
  bool substituted = false;  // the name was a Windows face from the table
  bool vertical = false;     // the name asked for the face turned for vertical writing
};

// Under FontLock. Always answers some installed face unless fontconfig has
// none at all.
bool MatchFace(const std::u16string &requested, bool bold, bool italic, BYTE charset, FaceMatch &match);

// visit(font) for each font FcFontList finds over that configuration, on a
// stack of its own: the process's one-time listings must fit a host's small
// thread. Takes pattern and objects; lists nothing where either is null.
void ListFonts(FcPattern *pattern, FcObjectSet *objects, const std::function<void(FcPattern *)> &visit);

// The i-th string of a font's object, or empty.
std::u16string PatternString(FcPattern *font, const char *object, int i = 0);

// Under FontLock: the face of a file, opened if no font holds it yet, and
// held until ReleaseFace; null where the file fails.
FT_Face HoldFace(const std::string &file, int index);
// Under FontLock. A face no font holds is closed, so that its file's pages
// and tables go back, but for the last few.
void ReleaseFace(FT_Face face);

// The GDI character sets a face covers, in GDI's order: from the OS/2 code
// page bits, else from which characters its charmap holds.
std::vector<BYTE> FaceCharsets(FT_Face face);

}  // namespace standin
