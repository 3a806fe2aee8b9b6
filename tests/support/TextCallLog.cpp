// The record of text calls: the stand-in's own on Linux; on Windows a
// replacement of ExtTextOutW and GetTextExtentPointI in the import tables of
// this program and of the plug-in, which records and then calls GDI.
#include "TextCallLog.h"

#ifndef _WIN32

#include <standin.h>

TextCallLog::TextCallLog() : active_(true) { StandInRecordTextCalls(TRUE); }

TextCallLog::~TextCallLog() {
  StandInRecordTextCalls(FALSE);
  StandInSetTextExtent(nullptr);
}

void TextCallLog::FixExtent(SIZE size) { StandInSetTextExtent(&size); }

std::vector<TextCall> TextCallLog::Calls() const {
  std::vector<TextCall> calls;
  for (size_t i = 0; i < StandInTextCallCount(); ++i) {
    StandInTextCall call{};
    if (!StandInTextCallAt(i, &call)) break;
    // A call's count can exceed the units held for it. Clamping keeps the read inside the array,
    // so a longer text comes back cut to its first STANDIN_TEXT_CALL_UNITS units.
    const size_t kept = call.count < STANDIN_TEXT_CALL_UNITS ? call.count : STANDIN_TEXT_CALL_UNITS;
    calls.push_back({call.x, call.y, call.options, call.escapement,
                     std::u16string(reinterpret_cast<const char16_t *>(call.units), kept)});
  }
  return calls;
}

#else

#include <cstring>
#include <mutex>

namespace {

using ExtTextOutFunction = BOOL(WINAPI *)(HDC, int, int, UINT, const RECT *, LPCWSTR, UINT, const INT *);
using ExtentFunction = BOOL(WINAPI *)(HDC, LPWORD, int, LPSIZE);

// Shared by the log and the replacement functions, whose signatures are GDI's and leave no room
// for a context argument. The lock guards the flags, the extent and the calls; the real addresses
// are set before the imports are redirected and are read without it.
struct Record {
  std::mutex lock;
  bool recording = false;
  bool fixed = false;
  SIZE extent{0, 0};
  std::vector<TextCall> calls;
  ExtTextOutFunction realTextOut = nullptr;
  ExtentFunction realExtent = nullptr;
};

Record &TheRecord() {
  static Record record;
  return record;
}

// In tenths of a degree, so 300 stands for 30 degrees; 0 also when the font cannot be read.
LONG EscapementOf(HDC dc) {
  LOGFONTW font{};
  HGDIOBJ selected = GetCurrentObject(dc, OBJ_FONT);
  return selected && GetObjectW(selected, sizeof font, &font) ? font.lfEscapement : 0;
}

BOOL WINAPI RecordingTextOut(HDC dc, int x, int y, UINT options, const RECT *rect, LPCWSTR text, UINT count,
                             const INT *dx) {
  Record &record = TheRecord();
  {
    // Held only while recording, so GDI itself runs outside the lock. A null text is stored as an
    // empty string whatever its count.
    std::lock_guard<std::mutex> hold(record.lock);
    if (record.recording)
      record.calls.push_back({x, y, options, EscapementOf(dc),
                              std::u16string(reinterpret_cast<const char16_t *>(text), text ? count : 0)});
  }
  return record.realTextOut(dc, x, y, options, rect, text, count, dx);
}

BOOL WINAPI FixedExtent(HDC dc, LPWORD glyphs, int count, LPSIZE size) {
  Record &record = TheRecord();
  {
    std::lock_guard<std::mutex> hold(record.lock);
    // While a size is fixed, the glyphs and their count are ignored. A null size falls through to
    // GDI.
    if (record.fixed && size) {
      *size = record.extent;
      return TRUE;
    }
  }
  return record.realExtent(dc, glyphs, count, size);
}

// Points the module's import of gdi32!name at replacement; false when the
// module does not import it by name.
bool Redirect(HMODULE module, const char *name, void *replacement) {
  // A module handle is the address the image is loaded at, and the offsets in its headers count
  // from there.
  auto *base = reinterpret_cast<BYTE *>(module);
  auto *dos = reinterpret_cast<IMAGE_DOS_HEADER *>(base);
  auto *nt = reinterpret_cast<IMAGE_NT_HEADERS *>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY &imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (!imports.VirtualAddress) return false;
  bool found = false;
  // The descriptor list has no count; an entry without a name ends it.
  for (auto *d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR *>(base + imports.VirtualAddress); d->Name; ++d) {
    if (_stricmp(reinterpret_cast<const char *>(base + d->Name), "gdi32.dll") != 0) continue;
    auto *names = reinterpret_cast<IMAGE_THUNK_DATA *>(base + (d->OriginalFirstThunk ? d->OriginalFirstThunk
                                                                                        : d->FirstThunk));
    auto *slots = reinterpret_cast<IMAGE_THUNK_DATA *>(base + d->FirstThunk);
    // The two arrays run in parallel: entry i of names tells which function's address lies in
    // entry i of slots, so both must advance together, also past skipped entries.
    for (; names->u1.AddressOfData; ++names, ++slots) {
      // An import by ordinal carries a number where the others carry the offset of a name, so it
      // must not be followed.
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      auto *byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME *>(base + names->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<const char *>(byName->Name), name) != 0) continue;
      DWORD old = 0;
      // The import table may be read-only, and writing to it would then fault. The old protection
      // is put back afterwards; that call also needs somewhere to store the previous value.
      VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &old);
      slots->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
      VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, old, &old);
      found = true;
    }
  }
  return found;
}

// Serves both ways: the constructor passes the replacements, the destructor the real functions. A
// module that is not loaded is passed over.
void RedirectAll(void *textOut, void *extent) {
  for (HMODULE module : {GetModuleHandleW(nullptr), GetModuleHandleW(L"driverpreventioncopypatternpreview.dll")}) {
    if (!module) continue;
    Redirect(module, "ExtTextOutW", textOut);
    Redirect(module, "GetTextExtentPointI", extent);
  }
}

}  // namespace

TextCallLog::TextCallLog() {
  Record &record = TheRecord();
  HMODULE gdi = GetModuleHandleW(L"gdi32.dll");
  // Taken from gdi32's exports and not from the import slots: a slot might already hold the
  // replacement, which would then call itself without end.
  record.realTextOut = reinterpret_cast<ExtTextOutFunction>(GetProcAddress(gdi, "ExtTextOutW"));
  record.realExtent = reinterpret_cast<ExtentFunction>(GetProcAddress(gdi, "GetTextExtentPointI"));
  // Leaves active_ false with no import touched, so the destructor has nothing to restore.
  if (!record.realTextOut || !record.realExtent) return;
  {
    std::lock_guard<std::mutex> hold(record.lock);
    record.calls.clear();
    record.recording = true;
  }
  // Comes after the real addresses and the flags are set, since a text call may arrive as soon as
  // a slot changes.
  RedirectAll(reinterpret_cast<void *>(&RecordingTextOut), reinterpret_cast<void *>(&FixedExtent));
  active_ = true;
}

// The imports go back first. A call already inside a replacement still finds its real function, as
// the Record outlives the log. Clearing fixed keeps this log's size from the next one.
TextCallLog::~TextCallLog() {
  Record &record = TheRecord();
  if (active_)
    RedirectAll(reinterpret_cast<void *>(record.realTextOut), reinterpret_cast<void *>(record.realExtent));
  std::lock_guard<std::mutex> hold(record.lock);
  record.recording = false;
  record.fixed = false;
}

void TextCallLog::FixExtent(SIZE size) {
  Record &record = TheRecord();
  std::lock_guard<std::mutex> hold(record.lock);
  record.fixed = true;
  record.extent = size;
}

// The copy is made under the lock, so later drawing does not change what the caller holds.
std::vector<TextCall> TextCallLog::Calls() const {
  Record &record = TheRecord();
  std::lock_guard<std::mutex> hold(record.lock);
  return record.calls;
}

#endif
