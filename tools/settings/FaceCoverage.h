// Which face the plug-in will draw with and whether it has the text's
// characters, asked of the platform's own font mapper (the stand-in on
// Linux, GDI on Windows), as the plug-in's glyph lookup will ask it.
#pragma once

#include <string>

// The face an empty `font` setting gives: it follows the user's UI language.
std::string DefaultFaceName();

// Whether the platform lists a family of that name (any character set);
// a face it does not list is left to the font mapper, which draws another.
bool FaceInstalled(const std::string &face);

// The characters (code points) of `text` that the face the mapper picks for
// `face` has no glyph for; -1 when the platform cannot tell.
int MissingCharacters(const std::string &face, const std::string &text);
