// Both are made on first use and never destroyed: static destructors (the
// handle table's fonts among them) may still reach them at exit.
#include "text/freetype.h"

namespace standin {

std::recursive_mutex &FontLock() {
  static auto *lock = new std::recursive_mutex;
  return *lock;
}

FT_Library FreeTypeLibrary() {
  static FT_Library library = [] {
    FT_Library made = nullptr;
    return FT_Init_FreeType(&made) == 0 ? made : nullptr;
  }();
  return library;
}

}  // namespace standin
