// Walks the import descriptors of a loaded module and offers the slots of one
// DLL's functions, named by the parallel lookup table.
#include "ImportTable.h"

#include <string.h>

namespace bench {

// The module must be one the loader has mapped, since each offset in its headers is added straight
// to its base.
int ForEachImportSlot(HMODULE module, const char *dll, const std::function<void(const char *name, void **slot)> &visit) {
  auto *base = reinterpret_cast<unsigned char *>(module);
  const auto *dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(base);
  const auto *nt = reinterpret_cast<const IMAGE_NT_HEADERS *>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY &imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (!imports.VirtualAddress) return 0;
  int offered = 0;
  // A match does not end the walk, so a DLL listed in two descriptors has both offered.
  for (auto *entry = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR *>(base + imports.VirtualAddress); entry->Name; ++entry) {
    if (_stricmp(reinterpret_cast<const char *>(base + entry->Name), dll) != 0) continue;
    const DWORD lookup = entry->OriginalFirstThunk ? entry->OriginalFirstThunk : entry->FirstThunk;
    auto *names = reinterpret_cast<IMAGE_THUNK_DATA *>(base + lookup);
    // The loader has written addresses over this table, so it yields the slots, not the names.
    auto *slots = reinterpret_cast<IMAGE_THUNK_DATA *>(base + entry->FirstThunk);
    for (; names->u1.AddressOfData; ++names, ++slots) {
      // An import by ordinal has no name to offer and goes uncounted: five imports, two by
      // ordinal, answer 3.
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const auto *byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME *>(base + names->u1.AddressOfData);
      visit(reinterpret_cast<const char *>(byName->Name), reinterpret_cast<void **>(&slots->u1.Function));
      // Counted whether or not the visitor changed the slot.
      ++offered;
    }
  }
  return offered;
}

}  // namespace bench
