// UTF-8 (command lines, files, fontconfig, file paths) to UTF-16 (what
// Win32 and the plug-in read) and back, for the stand-in and the hosts
// alike. Malformed input becomes U+FFFD rather than an error.
#pragma once

#include <string>

std::u16string Utf8ToUtf16(const std::string &text);
std::string Utf16ToUtf8(const std::u16string &text);

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates
// or code points past U+10FFFF).
bool IsValidUtf8(const std::string &bytes);
