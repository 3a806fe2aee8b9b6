// The one PNG encoder of both builds: Debian's header-only stb_image_write,
// writing through a file the caller opened.
#include "PngFile.h"

#include "OutputFile.h"

#include <cerrno>
#include <cstring>

// Static, so that it cannot clash with another program's copy of stb.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace {

// Encodes pictures as PNG and sends the bytes to an open stream. stb hands its output to
// WriteBytes, which reaches the stream through an Output passed as context. The overloads taking
// raw pixels convert them to an RgbPicture first, and those taking a path wrap the encoder in an
// OutputFile, committed only after a successful encode.
struct Output {
  FILE *file;
  bool failed;
};

// The callback cannot return an error to the encoder, so a short write is remembered in the flag
// and checked once encoding ends.
void WriteBytes(void *context, void *data, int size) {
  auto *output = static_cast<Output *>(context);
  if (std::fwrite(data, 1, static_cast<size_t>(size), output->file) != static_cast<size_t>(size)) output->failed = true;
}

}  // namespace

bool WritePng(FILE *file, const RgbPicture &picture) {
  if (!file || picture.empty()) return false;
  Output output{file, false};
  // The last argument is the row stride in bytes: rows are packed, so 300 pixels take 900.
  const bool encoded = stbi_write_png_to_func(WriteBytes, &output, picture.width(), picture.height(), 3,
                                              picture.data(), picture.width() * 3) != 0;
  return encoded && !output.failed;
}

bool WritePng(FILE *file, const uint32_t *pixels, int width, int height) {
  if (!pixels || width <= 0 || height <= 0) return false;
  return WritePng(file, RgbPicture::FromPixels(pixels, width, height));
}

bool WritePngFile(const std::string &path, const RgbPicture &picture, std::string &error) {
  OutputFile output(path);
  if (!output.file()) {
    error = output.error();
    return false;
  }
  if (!WritePng(output.file(), picture)) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    // Returning without Commit leaves the temporary file for OutputFile's destructor to remove.
    return false;
  }
  if (!output.Commit()) {
    error = output.error();
    return false;
  }
  return true;
}

bool WritePngFile(const std::string &path, const uint32_t *pixels, int width, int height, std::string &error) {
  // Checked before FromPixels, which sizes its buffer from these numbers and reads the pixels.
  if (!pixels || width <= 0 || height <= 0) {
    error = "no picture to write to " + path;
    return false;
  }
  return WritePngFile(path, RgbPicture::FromPixels(pixels, width, height), error);
}
