/* A plug-in with every export whose paint always answers 0, so that the
   dialog's empty preview and its reason can be seen. With PAINT_MARKER set,
   every paint it is asked for creates that file, so that a test sees
   whether a refused run painted at all. */
#include <stdio.h>
#include <stdlib.h>

static int object;

__declspec(dllexport) void *KVT_CreateObject(void) { return &object; }
__declspec(dllexport) int KVT_PaintImage(void *preview, const void *settings, void *dc) {
  const char *marker = getenv("PAINT_MARKER");
  FILE *file = marker ? fopen(marker, "w") : NULL;
  if (file) fclose(file);
  return 0;
}
__declspec(dllexport) void KVT_ReleaseObject(void *preview) {}
