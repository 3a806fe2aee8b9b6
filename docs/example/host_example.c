/* A complete host of the preview plug-in, one source for both builds: load
   the plug-in, build the setting list, give it a picture to paint, check the
   picture, save it as a BMP file, release everything.

     host_example [PICTURE.bmp]

   The plug-in is loaded by name: the loader adds .dll on Windows (.so on
   Linux) and looks beside the program first. The program prints one line a
   check and exits with 0 when the picture is right. It compiles as C11 and
   as C++. */
#include <windows.h>

#include "driverpreventioncopypatternpreview.h"

#include <stdint.h>
#include <stdio.h>
#include <string.h>

enum { kWidth = 200, kHeight = 260 };

typedef char SettingNodeIs24Bytes[sizeof(SettingNode) == 24 ? 1 : -1];
typedef char BitmapFileHeaderIs14Bytes[sizeof(BITMAPFILEHEADER) == 14 ? 1 : -1];

/* The host's picture: a 32-bit top-down DIB section in a memory DC, so that
   its pixels can be read straight from memory. */
typedef struct Picture {
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ previous;
  const uint32_t *pixels; /* 0x00RRGGBB, top row first */
} Picture;

static int MakePicture(Picture *picture) {
  BITMAPINFO info;
  void *bits = NULL;
  memset(&info, 0, sizeof info);
  memset(picture, 0, sizeof *picture);
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = kWidth;
  info.bmiHeader.biHeight = -kHeight; /* negative: top row first */
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  picture->bitmap = CreateDIBSection(NULL, &info, DIB_RGB_COLORS, &bits, NULL, 0);
  picture->pixels = (const uint32_t *)bits;
  picture->dc = CreateCompatibleDC(NULL);
  if (picture->dc && picture->bitmap) picture->previous = SelectObject(picture->dc, picture->bitmap);
  return picture->previous != NULL && picture->pixels != NULL;
}

static void FreePicture(Picture *picture) {
  if (picture->previous) SelectObject(picture->dc, picture->previous);
  if (picture->dc) DeleteDC(picture->dc);
  if (picture->bitmap) DeleteObject(picture->bitmap);
}

static uint32_t PixelAt(const Picture *picture, int x, int y) {
  GdiFlush();
  return picture->pixels[y * kWidth + x];
}

/* Cyan at full density is red 0, green and blue 254; glyph edges may be
   smoothed, so cyan is any pixel far from red. */
static int IsCyan(uint32_t rgb) { return (rgb >> 16) < 128 && (rgb & 0xFF) > 200 && ((rgb >> 8) & 0xFF) > 200; }
static int IsPage(uint32_t rgb) { return rgb == 0xFAFAFA; }

/* Pixels of the inner page for which `test` holds. */
static int CountPixels(const Picture *picture, int (*test)(uint32_t)) {
  int count = 0;
  for (int y = 20; y < kHeight - 30; ++y)
    for (int x = 40; x < kWidth - 40; ++x) count += test(PixelAt(picture, x, y));
  return count;
}

/* A bottom-up 32-bit BMP file, which every viewer opens. */
static int SaveBmp(const Picture *picture, const char *path) {
  BITMAPFILEHEADER file;
  BITMAPINFOHEADER info;
  const DWORD rowBytes = 4 * kWidth;
  FILE *out = fopen(path, "wb");
  int written = out != NULL;
  memset(&file, 0, sizeof file);
  memset(&info, 0, sizeof info);
  file.bfType = 0x4D42; /* "BM" */
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + rowBytes * kHeight;
  info.biSize = sizeof info;
  info.biWidth = kWidth;
  info.biHeight = kHeight;
  info.biPlanes = 1;
  info.biBitCount = 32;
  info.biCompression = BI_RGB;
  GdiFlush();
  written = written && fwrite(&file, sizeof file, 1, out) == 1 && fwrite(&info, sizeof info, 1, out) == 1;
  for (int y = kHeight - 1; written && y >= 0; --y)
    written = fwrite(picture->pixels + y * kWidth, rowBytes, 1, out) == 1;
  if (out && fclose(out) != 0) written = 0;
  return written;
}

static int failures = 0;

static void Check(int good, const char *what) {
  printf("%s: %s\n", good ? "ok  " : "FAIL", what);
  failures += !good;
}

int main(int argc, char **argv) {
  HMODULE module = LoadLibraryW(TEXT("driverpreventioncopypatternpreview"));
  if (!module) {
    fprintf(stderr, "cannot load the plug-in: error %lu\n", (unsigned long)GetLastError());
    return 1;
  }
  KVT_CreateObjectFunction createObject =
      (KVT_CreateObjectFunction)(KVT_AnyFunction)GetProcAddress(module, "KVT_CreateObject");
  KVT_PaintImageFunction paintImage =
      (KVT_PaintImageFunction)(KVT_AnyFunction)GetProcAddress(module, "KVT_PaintImage");
  KVT_ReleaseObjectFunction releaseObject =
      (KVT_ReleaseObjectFunction)(KVT_AnyFunction)GetProcAddress(module, "KVT_ReleaseObject");
  if (!createObject || !paintImage || !releaseObject) {
    fprintf(stderr, "the plug-in lacks the preview exports: error %lu\n", (unsigned long)GetLastError());
    FreeLibrary(module);
    return 1;
  }

  /* The whole current setting list, every time: host names or renderer
     names, UTF-16, linked through next. The host keeps it; the plug-in only
     reads it during the call. */
  const SettingNode settings[] = {
      {TEXT("documentsize_x"), TEXT("2100"), &settings[1]}, /* A4, in tenths of a millimetre */
      {TEXT("documentsize_y"), TEXT("2970"), &settings[2]},
      {TEXT("pdcc_preventioncopypattern_texttype"), TEXT("loginname"), &settings[3]},
      {TEXT("pdcc_preventioncopypattern_size"), TEXT("48"), &settings[4]},
      {TEXT("pdcc_preventioncopypattern_angle"), TEXT("30"), &settings[5]},
      {TEXT("pdcc_preventioncopypattern_repeat"), TEXT("repeat"), &settings[6]},
      {TEXT("pdcc_preventioncopypattern_color"), TEXT("cyan"), NULL},
  };

  void *preview = createObject();
  Check(preview != NULL, "KVT_CreateObject gives a preview object");
  if (preview) {
    Picture picture;
    Check(MakePicture(&picture), "the host made a 200x260 DIB section in a memory DC");
    if (picture.pixels) {
      Check(paintImage(preview, settings, picture.dc) == 1, "KVT_PaintImage answers 1");
      Check(PixelAt(&picture, 0, 0) == 0xFEFEFE, "the canvas around the page is 0xFEFEFE");
      Check(CountPixels(&picture, IsCyan) > 200, "the pattern is drawn in cyan");
      Check(CountPixels(&picture, IsPage) > 5000, "the page shows between the copies");
      Check(paintImage(preview, NULL, picture.dc) == 0, "a null list answers 0");
      Check(paintImage(preview, settings, NULL) == 0, "a null device context answers 0");
      if (argc > 1) Check(SaveBmp(&picture, argv[1]), "the picture is saved as a BMP file");
    }
    FreePicture(&picture);
    releaseObject(preview);
  }
  releaseObject(NULL); /* allowed, and does nothing */
  FreeLibrary(module);
  printf("%s\n", failures ? "the host example FAILED" : "the host example painted as expected");
  return failures ? 1 : 0;
}
