// The one PNG writer of both builds: Debian's header-only stb_image_write,
// writing through a file the caller opened.
#include "PngWriter.h"

#include <vector>

// Static, so that it cannot clash with another program's copy of stb.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace {

struct Output {
  FILE *file;
  bool failed;
};

void WriteBytes(void *context, void *data, int size) {
  auto *output = static_cast<Output *>(context);
  if (std::fwrite(data, 1, static_cast<size_t>(size), output->file) != static_cast<size_t>(size)) output->failed = true;
}

}  // namespace

bool WritePng(FILE *file, const uint32_t *pixels, int width, int height) {
  if (!file || !pixels || width <= 0 || height <= 0) return false;
  std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
  for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
    rgb[i * 3] = static_cast<unsigned char>(pixels[i] >> 16);
    rgb[i * 3 + 1] = static_cast<unsigned char>(pixels[i] >> 8);
    rgb[i * 3 + 2] = static_cast<unsigned char>(pixels[i]);
  }
  Output output{file, false};
  const bool encoded = stbi_write_png_to_func(WriteBytes, &output, width, height, 3, rgb.data(), width * 3) != 0;
  return encoded && !output.failed;
}
