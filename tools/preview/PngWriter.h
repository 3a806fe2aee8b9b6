// Writes a picture of 0x00RRGGBB rows as an RGB PNG file.
#pragma once

#include <cstdint>
#include <string>

bool WritePng(const std::string &path, const uint32_t *pixels, int width, int height);
