// A complete host of the preview plug-in, as small as it can be: load the
// plug-in, build the setting list, give it a picture to paint, read the
// picture back, release everything. Run it with the plug-in's path, or
// beside the plug-in:
//
//   host_example [PLUGIN]
//
// It checks what it painted and exits with 0 when the picture is right.
#include <windows.h>

#include "driverpreventioncopypatternpreview.h"

#include <cstdint>
#include <cstdio>

#ifdef _WIN32
using Module = HMODULE;
static Module OpenPlugin(const char *path) { return LoadLibraryA(path); }
static void *FindExport(Module module, const char *name) {
  return reinterpret_cast<void *>(GetProcAddress(module, name));
}
static void ClosePlugin(Module module) { FreeLibrary(module); }
static const char kDefaultPlugin[] = "driverpreventioncopypatternpreview.dll";
#else
// The Linux build of the plug-in is a shared object drawing through our
// stand-in for GDI; everything below this block is the same on both.
#include <dlfcn.h>
using Module = void *;
static Module OpenPlugin(const char *path) { return dlopen(path, RTLD_NOW | RTLD_LOCAL); }
static void *FindExport(Module module, const char *name) { return dlsym(module, name); }
static void ClosePlugin(Module module) { dlclose(module); }
static const char kDefaultPlugin[] = "./driverpreventioncopypatternpreview.so";
#endif

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 260;

// The host's picture: a 32-bit top-down DIB section in a memory DC, so
// that its pixels can be read straight from memory.
struct Picture {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ previous = nullptr;
  const uint32_t *pixels = nullptr;

  Picture() {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = kWidth;
    info.bmiHeader.biHeight = -kHeight;  // negative: top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    pixels = static_cast<const uint32_t *>(bits);
    dc = CreateCompatibleDC(nullptr);
    if (dc && bitmap) previous = SelectObject(dc, bitmap);
  }
  ~Picture() {
    if (previous) SelectObject(dc, previous);
    if (dc) DeleteDC(dc);
    if (bitmap) DeleteObject(bitmap);
  }
  // 0x00RRGGBB, as a DIB section stores it.
  uint32_t At(int x, int y) const {
    GdiFlush();
    return pixels[y * kWidth + x];
  }
};

// Pixels of the inner page for which `test` holds.
template <class Test>
int CountPixels(const Picture &picture, Test test) {
  int count = 0;
  for (int y = 20; y < kHeight - 30; ++y)
    for (int x = 40; x < kWidth - 40; ++x) count += test(picture.At(x, y));
  return count;
}

}  // namespace

int main(int argc, char **argv) {
  const char *path = argc > 1 ? argv[1] : kDefaultPlugin;
  Module module = OpenPlugin(path);
  if (!module) {
    std::fprintf(stderr, "cannot load %s\n", path);
    return 1;
  }
  auto createObject = reinterpret_cast<KVT_CreateObjectFunction>(FindExport(module, "KVT_CreateObject"));
  auto paintImage = reinterpret_cast<KVT_PaintImageFunction>(FindExport(module, "KVT_PaintImage"));
  auto releaseObject = reinterpret_cast<KVT_ReleaseObjectFunction>(FindExport(module, "KVT_ReleaseObject"));
  if (!createObject || !paintImage || !releaseObject) {
    std::fprintf(stderr, "%s lacks the preview exports\n", path);
    ClosePlugin(module);
    return 1;
  }

  // The whole current setting list, every time: host names or renderer
  // names, UTF-16, linked through next. The host keeps it; the plug-in
  // only reads it during the call.
  const SettingNode settings[] = {
      {TEXT("documentsize_x"), TEXT("2100"), &settings[1]},  // A4, in tenths of a millimetre
      {TEXT("documentsize_y"), TEXT("2970"), &settings[2]},
      {TEXT("pdcc_preventioncopypattern_texttype"), TEXT("loginname"), &settings[3]},
      {TEXT("pdcc_preventioncopypattern_size"), TEXT("48"), &settings[4]},
      {TEXT("pdcc_preventioncopypattern_angle"), TEXT("30"), &settings[5]},
      {TEXT("pdcc_preventioncopypattern_repeat"), TEXT("repeat"), &settings[6]},
      {TEXT("pdcc_preventioncopypattern_color"), TEXT("cyan"), nullptr},
  };

  int failures = 0;
  const auto check = [&failures](bool good, const char *what) {
    std::printf("%s: %s\n", good ? "ok  " : "FAIL", what);
    failures += !good;
  };

  void *preview = createObject();
  check(preview != nullptr, "KVT_CreateObject gives a preview object");
  if (preview) {
    Picture picture;
    check(picture.dc && picture.pixels, "the host made a 200x260 DIB section in a memory DC");
    check(paintImage(preview, settings, picture.dc) == 1, "KVT_PaintImage answers 1");
    check(picture.At(0, 0) == 0xFEFEFE, "the canvas around the page is 0xFEFEFE");
    // Cyan at full density is red 0, green and blue 254; the page is 250
    // grey. Glyph edges may be smoothed, so cyan is any pixel far from red.
    const auto cyan = [](uint32_t rgb) { return (rgb >> 16) < 128 && (rgb & 0xFF) > 200 && ((rgb >> 8) & 0xFF) > 200; };
    const auto page = [](uint32_t rgb) { return rgb == 0xFAFAFA; };
    check(CountPixels(picture, cyan) > 200, "the pattern is drawn in cyan");
    check(CountPixels(picture, page) > 5000, "the page shows between the copies");
    check(paintImage(preview, nullptr, picture.dc) == 0, "a null list answers 0");
    check(paintImage(preview, settings, nullptr) == 0, "a null device context answers 0");
    releaseObject(preview);
  }
  releaseObject(nullptr);  // allowed, and does nothing
  ClosePlugin(module);
  std::printf("%s\n", failures ? "the host example FAILED" : "the host example painted as expected");
  return failures ? 1 : 0;
}
