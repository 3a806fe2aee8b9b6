// The DLL's entry routine. Structured exceptions are caught at the exports'
// barrier, so nothing is installed on the loading thread. At unload the
// objects a host left alive are released, behind the same barrier, and the
// C++ runtime linked into the module gives back what it keeps for the
// process (its emergency exception pool); at process exit (reserved not
// null) the process's memory and objects go as a whole and nothing is
// released.
#include "ExportBarrier.h"
#include "PreviewRegistry.h"

#include <windows.h>

namespace __gnu_cxx {
void __freeres();
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) DisableThreadLibraryCalls(instance);
  if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
    Guarded(false, [] {
      preview_registry::ReleaseAll();
      return true;
    });
    __gnu_cxx::__freeres();
  }
  return TRUE;
}
