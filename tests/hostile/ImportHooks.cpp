// The import-table hooks. Each import gets a stub of its own, copied from
// the template below into executable memory with three values patched in:
// the control block, the import's number and where the call goes on (the
// import itself, or a recorder of what it made). The stub changes no stack
// and raises its fault in place, so the unwinder sees the module's own
// frame as the faulting one's caller.
#include "ImportHooks.h"

#ifdef _WIN32

#include <cstring>
#include <map>
#include <unordered_set>

// Swaps slots of a loaded module's import table for generated stubs, so calls can be counted,
// logged and made to fault by number. Install fills the originals, the names and the slots; Arm
// and Disarm open and close the counting through the control block that the stubs read. A stub
// then jumps on to the import or to its recorder. Recorders work whether or not counting is armed,
// and feed the sets that Mark empties and SinceMark counts.
extern "C" const unsigned char sweep_stub_begin[], sweep_stub_end[];

// Control is read by offset: 0 armed, 8 thread, 16 count, 24 and 32 the faulting calls, 64 the
// log. gs:[0x48] holds the current thread's id. Only rax and r11 are touched, which carry no
// arguments and which a Windows x64 callee may destroy, so the import sees its call as made. xadd
// leaves the old count in r11, hence the inc: the first call is 1, and a fault number of 0 matches
// none. From 65536 on, calls are still counted and compared but not logged.
asm(R"(
  .text
  .globl sweep_stub_begin
  .globl sweep_stub_end
  .intel_syntax noprefix
sweep_stub_begin:
  movabs rax, 0x1111111111111111
  cmp qword ptr [rax], 0
  je 2f
  mov r11d, dword ptr gs:[0x48]
  cmp r11d, dword ptr [rax + 8]
  jne 2f
  mov r11, 1
  lock xadd qword ptr [rax + 16], r11
  inc r11
  cmp r11, 65536
  jae 1f
  mov dword ptr [rax + r11*4 + 64], 0x33333333
1:
  cmp r11, qword ptr [rax + 24]
  je 3f
  cmp r11, qword ptr [rax + 32]
  je 3f
2:
  movabs rax, 0x2222222222222222
  jmp rax
3:
  xor r11d, r11d
  mov dword ptr [r11], r11d
  ud2
sweep_stub_end:
  .att_syntax prefix
)");

namespace import_hooks {

namespace {

Control control{};
// A name's index here is the number patched into its stub and written to the log, so entries must
// keep their places.
std::vector<std::string> importNames;

SRWLOCK lock = SRWLOCK_INIT;
std::unordered_set<HGDIOBJ> objectsMade;
std::unordered_set<void *> blocksMade;
// Falls below 0 when a DC taken before Mark is given back after it; SinceMark then counts none.
long screenDcsHeld = 0;

struct Locked {
  Locked() { AcquireSRWLockExclusive(&lock); }
  ~Locked() { ReleaseSRWLockExclusive(&lock); }
};

// Null means the creation failed and is not recorded. Deletions are not followed here; SinceMark
// asks GDI which handles still live.
template <class Handle>
Handle Made(Handle handle) {
  if (handle) {
    const Locked locked;
    objectsMade.insert(handle);
  }
  return handle;
}

void *Allocated(void *block) {
  if (block) {
    const Locked locked;
    blocksMade.insert(block);
  }
  return block;
}

// Erasing a block that is not in the set, such as null or one allocated before Mark, changes
// nothing.
void Freed(void *block) {
  const Locked locked;
  blocksMade.erase(block);
}

// The imports themselves, for the recorders to call on.
std::map<std::string, void *> originals;
// Install stores the import under its name before the slot leads to a recorder. That order
// matters, because each recorder looks its import up once, on its first call, and keeps the
// pointer.
template <class Function>
Function Original(const char *name) {
  return reinterpret_cast<Function>(originals[name]);
}

#define RECORDER(name, result, parameters, arguments)                                             \
  result WINAPI Record##name parameters {                                                        \
    static const auto original = Original<result(WINAPI *) parameters>(#name);                   \
    return Made(original arguments);                                                             \
  }
RECORDER(CreateBitmap, HBITMAP, (int w, int h, UINT p, UINT b, const void *bits), (w, h, p, b, bits))
RECORDER(CreateCompatibleBitmap, HBITMAP, (HDC dc, int w, int h), (dc, w, h))
RECORDER(CreateCompatibleDC, HDC, (HDC dc), (dc))
RECORDER(CreateDIBSection, HBITMAP, (HDC dc, const BITMAPINFO *i, UINT u, void **bits, HANDLE s, DWORD o),
         (dc, i, u, bits, s, o))
RECORDER(CreateFontIndirectW, HFONT, (const LOGFONTW *font), (font))
RECORDER(CreatePatternBrush, HBRUSH, (HBITMAP bitmap), (bitmap))
RECORDER(CreatePen, HPEN, (int style, int width, COLORREF color), (style, width, color))
RECORDER(CreateRectRgn, HRGN, (int l, int t, int r, int b), (l, t, r, b))
RECORDER(CreateSolidBrush, HBRUSH, (COLORREF color), (color))
#undef RECORDER

HDC WINAPI RecordGetDC(HWND window) {
  static const auto original = Original<HDC(WINAPI *)(HWND)>("GetDC");
  HDC dc = original(window);
  if (dc) InterlockedIncrement(&screenDcsHeld);
  return dc;
}

int WINAPI RecordReleaseDC(HWND window, HDC dc) {
  static const auto original = Original<int(WINAPI *)(HWND, HDC)>("ReleaseDC");
  const int released = original(window, dc);
  if (released) InterlockedDecrement(&screenDcsHeld);
  return released;
}

void *__cdecl RecordMalloc(size_t size) {
  static const auto original = Original<void *(__cdecl *)(size_t)>("malloc");
  return Allocated(original(size));
}

void *__cdecl RecordCalloc(size_t count, size_t size) {
  static const auto original = Original<void *(__cdecl *)(size_t, size_t)>("calloc");
  return Allocated(original(count, size));
}

void *__cdecl RecordRealloc(void *block, size_t size) {
  static const auto original = Original<void *(__cdecl *)(void *, size_t)>("realloc");
  void *moved = original(block, size);
  // A null result for a nonzero size is a failure that leaves the old block allocated, so it stays
  // recorded. Size 0 frees it. A block resized in place is erased here and put back by Allocated.
  if (moved || size == 0) Freed(block);
  return Allocated(moved);
}

void __cdecl RecordFree(void *block) {
  static const auto original = Original<void(__cdecl *)(void *)>("free");
  Freed(block);  // before another thread may be handed the same address
  original(block);
}

const std::map<std::string, void *> kRecorders = {
    {"CreateBitmap", reinterpret_cast<void *>(&RecordCreateBitmap)},
    {"CreateCompatibleBitmap", reinterpret_cast<void *>(&RecordCreateCompatibleBitmap)},
    {"CreateCompatibleDC", reinterpret_cast<void *>(&RecordCreateCompatibleDC)},
    {"CreateDIBSection", reinterpret_cast<void *>(&RecordCreateDIBSection)},
    {"CreateFontIndirectW", reinterpret_cast<void *>(&RecordCreateFontIndirectW)},
    {"CreatePatternBrush", reinterpret_cast<void *>(&RecordCreatePatternBrush)},
    {"CreatePen", reinterpret_cast<void *>(&RecordCreatePen)},
    {"CreateRectRgn", reinterpret_cast<void *>(&RecordCreateRectRgn)},
    {"CreateSolidBrush", reinterpret_cast<void *>(&RecordCreateSolidBrush)},
    {"GetDC", reinterpret_cast<void *>(&RecordGetDC)},
    {"ReleaseDC", reinterpret_cast<void *>(&RecordReleaseDC)},
    {"malloc", reinterpret_cast<void *>(&RecordMalloc)},
    {"calloc", reinterpret_cast<void *>(&RecordCalloc)},
    {"realloc", reinterpret_cast<void *>(&RecordRealloc)},
    {"free", reinterpret_cast<void *>(&RecordFree)},
};

// _stricmp gives 0 on a match, so DLL names compare without regard to case and function names
// exactly.
bool Hooked(const char *dll, const char *name) {
  if (!_stricmp(dll, "gdi32.dll") || !_stricmp(dll, "user32.dll")) return true;
  if (_stricmp(dll, "msvcrt.dll")) return false;
  return !std::strcmp(name, "malloc") || !std::strcmp(name, "calloc") || !std::strcmp(name, "realloc") ||
         !std::strcmp(name, "free");
}

// Replaces the first match only, searching byte by byte because the operands lie unaligned within
// the instructions.
void Patch(unsigned char *stub, uint64_t from, uint64_t to, size_t width) {
  const size_t size = sweep_stub_end - sweep_stub_begin;
  for (size_t i = 0; i + width <= size; ++i)
    if (!std::memcmp(stub + i, &from, width)) {
      std::memcpy(stub + i, &to, width);
      return;
    }
}

// Stubs start on 16-byte boundaries: a size of 100 gives a step of 112, so 585 fit in one 64 KiB
// block before the next is allocated. Blocks are never released, since hooked slots go on pointing
// into them.
unsigned char *MakeStub(uint32_t number, void *onward) {
  static unsigned char *page = nullptr;
  static size_t used = 0;
  const size_t size = sweep_stub_end - sweep_stub_begin, step = (size + 15) & ~size_t{15};
  if (!page || used + step > 65536) {
    page = static_cast<unsigned char *>(VirtualAlloc(nullptr, 65536, MEM_COMMIT | MEM_RESERVE, PAGE_EXECUTE_READWRITE));
    used = 0;
  }
  unsigned char *stub = page + used;
  used += step;
  std::memcpy(stub, sweep_stub_begin, size);
  Patch(stub, 0x1111111111111111ull, reinterpret_cast<uint64_t>(&control), 8);
  Patch(stub, 0x2222222222222222ull, reinterpret_cast<uint64_t>(onward), 8);
  Patch(stub, 0x33333333ull, number, 4);
  // The stub was written as data, so the processor must drop any stale instructions for these
  // addresses before it runs.
  FlushInstructionCache(GetCurrentProcess(), stub, size);
  return stub;
}

}  // namespace

bool Install(HMODULE module) {
  auto *base = reinterpret_cast<unsigned char *>(module);
  const auto *dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(base);
  const auto *nt = reinterpret_cast<const IMAGE_NT_HEADERS64 *>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY &imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (!imports.VirtualAddress) return false;
  for (auto *entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR *>(base + imports.VirtualAddress); entry->Name;
       ++entry) {
    const char *dll = reinterpret_cast<const char *>(base + entry->Name);
    // The loader overwrites FirstThunk with the addresses it resolved; the names remain readable
    // through OriginalFirstThunk.
    const DWORD nameTable = entry->OriginalFirstThunk ? entry->OriginalFirstThunk : entry->FirstThunk;
    auto *names = reinterpret_cast<const IMAGE_THUNK_DATA64 *>(base + nameTable);
    auto *slots = reinterpret_cast<IMAGE_THUNK_DATA64 *>(base + entry->FirstThunk);
    for (; names->u1.AddressOfData; ++names, ++slots) {
      // An import by ordinal carries no name to look up or log, so its slot stays as it is.
      if (IMAGE_SNAP_BY_ORDINAL64(names->u1.Ordinal)) continue;
      const auto *byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME *>(base + names->u1.AddressOfData);
      const char *name = reinterpret_cast<const char *>(byName->Name);
      if (!Hooked(dll, name)) continue;
      void *original = reinterpret_cast<void *>(slots->u1.Function);
      originals[name] = original;
      const auto recorder = kRecorders.find(name);
      // The number is the size before push_back, so it equals the index the name is about to get.
      unsigned char *stub = MakeStub(static_cast<uint32_t>(importNames.size()),
                                     recorder == kRecorders.end() ? original : recorder->second);
      importNames.push_back(name);
      DWORD previous = 0;
      // The slot may lie in read-only memory, so it is opened for the write and its protection
      // then put back. The second call needs somewhere to store the old protection too, or it
      // fails.
      VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &previous);
      slots->u1.Function = reinterpret_cast<ULONGLONG>(stub);
      VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, previous, &previous);
    }
  }
  return !importNames.empty();
}

void Arm(int64_t faultAt, int64_t faultAt2) {
  control.thread = GetCurrentThreadId();
  control.count = 0;
  control.faultAt = faultAt;
  control.faultAt2 = faultAt2;
  // Everything else must be in place before armed is set, since a stub tests armed first.
  MemoryBarrier();
  control.armed = 1;
}

int64_t Disarm() {
  control.armed = 0;
  control.faultAt = control.faultAt2 = 0;
  MemoryBarrier();
  return control.count;
}

// Valid for 1 to 65535. Arm does not clear the log, so an n above what Disarm returned can name a
// call of an earlier run.
std::string ImportOfCall(int64_t n) {
  if (n < 1 || n >= static_cast<int64_t>(std::size(control.log))) return "?";
  const uint32_t number = control.log[n];
  return number < importNames.size() ? importNames[number] : "?";
}

void Mark() {
  const Locked locked;
  objectsMade.clear();
  blocksMade.clear();
  screenDcsHeld = 0;
}

Held SinceMark() {
  const Locked locked;
  Held held;
  // GetObjectType gives 0 for a handle that has been deleted, which leaves it out of the count.
  for (HGDIOBJ object : objectsMade) held.objects += GetObjectType(object) != 0;
  held.objects += screenDcsHeld > 0 ? static_cast<size_t>(screenDcsHeld) : 0;
  held.blocks = blocksMade.size();
  return held;
}

}  // namespace import_hooks

#endif
