/* The host header compiled as C, as a C host includes it (Windows build
   only: the Linux stand-in's windows.h is C++). */
#include <windows.h>

#include "driverpreventioncopypatternpreview.h"

typedef char SettingNodeIs24Bytes[sizeof(SettingNode) == 24 ? 1 : -1];

int HostHeaderIsC(const SettingNode *node, KVT_PaintImageFunction paint) {
  return node && paint ? paint(0, node, 0) : 0;
}
