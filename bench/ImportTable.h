// A module's import address table: the slots through which its calls into
// another DLL go, which a bench can point elsewhere to watch or answer them.
#pragma once

#include <windows.h>

#include <functional>

namespace bench {

// Offers every slot of the module's imports from `dll` (by name, any letter
// case) to `visit`, which may make it writable and change it. Answers how
// many slots there were.
int ForEachImportSlot(HMODULE module, const char *dll, const std::function<void(const char *name, void **slot)> &visit);

}  // namespace bench
