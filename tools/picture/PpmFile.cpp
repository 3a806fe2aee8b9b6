// Written whole or not at all, as the PNG files are.
#include "PpmFile.h"

#include "OutputFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

// Writes a text header with the size and the maximum value 255, then the packed RGB rows in one
// block. The bytes go through an OutputFile, so a return before Commit leaves an existing regular
// file as it was.
bool WritePpmFile(const std::string &path, const RgbPicture &picture, std::string &error) {
  OutputFile output(path);
  if (!output.file()) {
    error = output.error();
    return false;
  }
  const size_t bytes = static_cast<size_t>(picture.width()) * picture.height() * 3;
  if (std::fprintf(output.file(), "P6\n%d %d\n255\n", picture.width(), picture.height()) < 0 ||
      std::fwrite(picture.data(), 1, bytes, output.file()) != bytes) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  if (!output.Commit()) {
    error = output.error();
    return false;
  }
  return true;
}
