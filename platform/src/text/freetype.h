// The process's one FreeType library and the lock that every FreeType and
// fontconfig call holds: neither is safe to use from two threads at once.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>

namespace standin {

std::recursive_mutex &FontLock();
FT_Library FreeTypeLibrary();  // under FontLock

}  // namespace standin
