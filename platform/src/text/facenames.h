// How GDI reads the face name of a logical font: names compare with letter
// case folded, blanks kept; a name that is no family may be the full name of
// one face, style and all ("DejaVu Sans Bold"); a leading "@" asks for the
// face turned for vertical writing.
#pragma once

#include <windows.h>

#include <string>

namespace standin {

// A logical font's face name, up to its first NUL or LF_FACESIZE characters.
std::u16string FaceNameOf(const LOGFONTW &font);

// Equal as GDI compares face names: A-Z and the full-width Ａ-Ｚ fold to
// their small letters, and nothing else folds (no blank is trimmed, no
// full-width letter is its ASCII one).
bool SameFaceName(const std::u16string &a, const std::u16string &b);

// The name without its vertical mark, and whether it had one.
std::u16string WithoutVerticalMark(const std::u16string &name, bool &vertical);

struct NamedFace {
  std::string file;
  int index = 0;
  std::u16string family;
};

// Under FontLock: the installed face that gives this full name in one of
// its languages, a full name longer than a LOGFONTW holds by its first 31
// characters; false where none does.
bool FaceOfFullName(const std::u16string &name, NamedFace &face);

}  // namespace standin
