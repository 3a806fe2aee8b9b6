/* What a host sees of the plug-in: the setting list record and the three
   exported functions, with C linkage. A host includes this after
   <windows.h>. */
#ifndef DRIVERPREVENTIONCOPYPATTERNPREVIEW_API_H
#define DRIVERPREVENTIONCOPYPATTERNPREVIEW_API_H

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

/* One setting: NUL-terminated UTF-16 name and value; a null next ends the
   list. 24 bytes on x86-64. The host owns the list; the plug-in only reads
   it during a paint. */
typedef struct SettingNode {
  const WCHAR *name;
  const WCHAR *value;
  const struct SettingNode *next;
} SettingNode;

/* The opaque preview object. */
typedef struct CopyPatternPreviewHandle CopyPatternPreviewHandle;

typedef void *(*KVT_CreateObjectFunction)(void);
typedef int (*KVT_PaintImageFunction)(void *preview, const SettingNode *settings, HDC dc);
typedef void (*KVT_ReleaseObjectFunction)(void *preview);

#ifdef __cplusplus
}
#endif

#endif
