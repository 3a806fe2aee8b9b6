// Through Debian's header-only stb_image, from bytes read by UTF-8 name.
#include "PictureReading.h"

#include "Utf8System.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_PNM
#define STBI_NO_STDIO
#include <stb_image.h>

namespace {

// Loads a whole picture file into memory and decodes it there, since stb_image is built here
// without its own file reading. ReadPicture collects the bytes through ReadWholeFile, decodes them
// and copies the result into an RgbPicture, so the decoder's buffer never leaves this code.
bool ReadWholeFile(const std::string &path, std::vector<unsigned char> &bytes) {
  FILE *file = OpenFileUtf8(path, "rb");
  if (!file) return false;
  unsigned char buffer[65536];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.insert(bytes.end(), buffer, buffer + got);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  return !failed;
}

}  // namespace

RgbPicture ReadPicture(const std::string &path, std::string &error) {
  std::vector<unsigned char> bytes;
  if (!ReadWholeFile(path, bytes)) {
    error = "cannot read " + path + ": " + std::strerror(errno);
    return {};
  }
  int width = 0, height = 0, channels = 0;
  // The final 3 asks for RGB whatever the file holds, so a grey or RGBA picture also yields three
  // bytes a pixel, the size copied below; channels receives the file's own count and is not used.
  unsigned char *rgb =
      stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 3);
  if (!rgb) {
    error = path + " is not a PNG or PPM picture";
    return {};
  }
  RgbPicture picture(width, height, {0, 0, 0});
  std::memcpy(picture.data(), rgb, static_cast<size_t>(width) * height * 3);
  stbi_image_free(rgb);
  error.clear();
  return picture;
}
