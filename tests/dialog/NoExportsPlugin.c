/* A DLL that loads but lacks the plug-in's exports. */
#include <windows.h>

__declspec(dllexport) int SomethingElse(void) { return 1; }
