// The DLL's entry routine. Structured exceptions are caught at the exports'
// barrier, so nothing is installed on the loading thread. At unload the
// C++ runtime linked into the module gives back what it keeps for the
// process (its emergency exception pool); at process exit (reserved not
// null) the process's memory goes as a whole and nothing needs freeing.
#include <windows.h>

namespace __gnu_cxx {
void __freeres();
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) DisableThreadLibraryCalls(instance);
  if (reason == DLL_PROCESS_DETACH && reserved == nullptr) __gnu_cxx::__freeres();
  return TRUE;
}
