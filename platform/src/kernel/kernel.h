// What the kernel services tell the rest of the stand-in about the user's
// language: the GDI character set of the UI language, for the screen font.
#pragma once

namespace standin {

int UiLanguageCharset();

}  // namespace standin
