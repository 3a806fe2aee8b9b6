/* A plug-in with every export whose paint always answers 0, so that the
   dialog's empty preview and its reason can be seen. */
static int object;

__declspec(dllexport) void *KVT_CreateObject(void) { return &object; }
__declspec(dllexport) int KVT_PaintImage(void *preview, const void *settings, void *dc) { return 0; }
__declspec(dllexport) void KVT_ReleaseObject(void *preview) {}
