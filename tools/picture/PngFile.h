// PNG files as every tool writes them: through the one encoder, to an open
// file or, by path, whole or not at all (see OutputFile).
#pragma once

#include "RgbPicture.h"

#include <cstdint>
#include <cstdio>
#include <string>

// Into an open file, which stays open; false when a write fails.
bool WritePng(FILE *file, const RgbPicture &picture);
bool WritePng(FILE *file, const uint32_t *pixels, int width, int height);  // rows of 0x00RRGGBB

// By path; false with `error` (naming the path and the system's reason).
bool WritePngFile(const std::string &path, const RgbPicture &picture, std::string &error);
bool WritePngFile(const std::string &path, const uint32_t *pixels, int width, int height, std::string &error);
inline bool WritePngFile(const std::string &path, const uint32_t *pixels, int width, int height) {
  std::string error;
  return WritePngFile(path, pixels, width, height, error);
}
