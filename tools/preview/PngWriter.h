// Writes a picture of 0x00RRGGBB rows as an RGB PNG file.
#pragma once

#include <cstdint>
#include <cstdio>

// Into an open file, which stays open; false when a write fails.
bool WritePng(FILE *file, const uint32_t *pixels, int width, int height);
