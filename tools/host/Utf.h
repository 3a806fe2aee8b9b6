// UTF-8 (command lines, files) to UTF-16 (what the plug-in reads) and back.
// Malformed input becomes U+FFFD rather than an error.
#pragma once

#include <string>

std::u16string Utf8ToUtf16(const std::string &text);
std::string Utf16ToUtf8(const std::u16string &text);
