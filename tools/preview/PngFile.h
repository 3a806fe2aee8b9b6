// A picture written to a PNG file by path, whole or not at all.
#pragma once

#include "OutputFile.h"
#include "PngWriter.h"

#include <cstdint>
#include <string>

inline bool WritePngFile(const std::string &path, const uint32_t *pixels, int width, int height) {
  OutputFile output(path);
  return output.file() && WritePng(output.file(), pixels, width, height) && output.Commit();
}
