/* What a host sees of the preview plug-in: the setting list record, the
   three exported functions and the pointer types to hold them after
   GetProcAddress. C linkage; C11 or C++; include it after, or instead of,
   <windows.h>.
   The plug-in compiles against this very file, so it cannot drift from the
   exports. */
#ifndef DRIVERPREVENTIONCOPYPATTERNPREVIEW_H
#define DRIVERPREVENTIONCOPYPATTERNPREVIEW_H

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

/* One setting: NUL-terminated UTF-16 name and value; a null next ends the
   list. 24 bytes on x86-64. The host owns the list; the plug-in reads it
   only during KVT_PaintImage and keeps no pointer into it. A node with a
   null name or value is skipped; of two nodes with the same name, the one
   nearer the head wins. */
typedef struct SettingNode {
  const WCHAR *name;
  const WCHAR *value;
  const struct SettingNode *next;
} SettingNode;

/* A new preview object (opaque), or null when none can be made. */
void *KVT_CreateObject(void);
/* Draws the preview into the bitmap selected in dc, as large as that bitmap.
   1 when it painted; 0 for a null argument, a list with no usable node, or
   any failure inside (the object stays usable). */
int KVT_PaintImage(void *preview, const SettingNode *settings, HDC dc);
/* Ends a preview object; null does nothing. */
void KVT_ReleaseObject(void *preview);

typedef void *(*KVT_CreateObjectFunction)(void);
typedef int (*KVT_PaintImageFunction)(void *preview, const SettingNode *settings, HDC dc);
typedef void (*KVT_ReleaseObjectFunction)(void *preview);
/* GetProcAddress answers a FARPROC. A cast through this type, which
   compilers take to match every function type, keeps -Wcast-function-type
   quiet:
     (KVT_PaintImageFunction)(KVT_AnyFunction)GetProcAddress(module, "KVT_PaintImage") */
typedef void (*KVT_AnyFunction)(void);

#ifdef __cplusplus
}
#endif

#endif
