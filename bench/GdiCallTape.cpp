// Every call the plug-in imports from GDI32 and USER32 goes through one thunk
// per function, which passes the nine argument registers and stack slots
// on untouched (the Windows x64 convention lets a callee read slots its
// caller did not fill), so that one table of argument kinds serves
// recording, answering and replaying alike.
#include "GdiCallTape.h"

#include "ImportTable.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

namespace bench {
namespace {

using Word = uint64_t;
constexpr int kArgs = 9;

// One letter per argument:
//   v a value           h a handle
//   in:  B CreateBitmap's bits   I a BITMAPINFO   L a LOGFONTW   R a RECT
//        X an XFORM   G ExtTextOutW's code units (argument 6 of them)
//        N its spacing (as many)  T code units, K glyph indices (argument 2)
//   out: O a pointer   r a RECT   s a SIZE   p a POINT   x an XFORM
//        W glyph indices (argument 2)   Y bytes (argument 1)
//   E the enumeration callback, its application value next
struct Function {
  const char *dll;
  const char *name;
  const char *args;
  bool makesHandle;
};

const Function kFunctions[] = {
    {"GDI32.dll", "BitBlt", "hvvvvhvvv", false},
    {"GDI32.dll", "CreateBitmap", "vvvvB", true},
    {"GDI32.dll", "CreateCompatibleBitmap", "hvv", true},
    {"GDI32.dll", "CreateCompatibleDC", "h", true},
    {"GDI32.dll", "CreateDIBSection", "hIvOhv", true},
    {"GDI32.dll", "CreateFontIndirectW", "L", true},
    {"GDI32.dll", "CreatePatternBrush", "h", true},
    {"GDI32.dll", "CreatePen", "vvv", true},
    {"GDI32.dll", "CreateRectRgn", "vvvv", true},
    {"GDI32.dll", "CreateSolidBrush", "v", true},
    {"GDI32.dll", "DeleteDC", "h", false},
    {"GDI32.dll", "DeleteObject", "h", false},
    {"GDI32.dll", "EnumFontFamiliesExW", "hLEvv", false},
    {"GDI32.dll", "ExtTextOutW", "hvvvRGvN", false},
    {"GDI32.dll", "GetClipBox", "hr", false},
    {"GDI32.dll", "GetCurrentObject", "hv", true},
    {"GDI32.dll", "GetDeviceCaps", "hv", false},
    {"GDI32.dll", "GetGlyphIndicesW", "hTvWv", false},
    {"GDI32.dll", "GetGraphicsMode", "h", false},
    {"GDI32.dll", "GetLayout", "h", false},
    {"GDI32.dll", "GetMapMode", "h", false},
    {"GDI32.dll", "GetObjectType", "h", false},
    {"GDI32.dll", "GetObjectW", "hvY", false},
    {"GDI32.dll", "GetTextCharset", "h", false},
    {"GDI32.dll", "GetTextExtentPointI", "hKvs", false},
    {"GDI32.dll", "GetViewportExtEx", "hs", false},
    {"GDI32.dll", "GetViewportOrgEx", "hp", false},
    {"GDI32.dll", "GetWindowExtEx", "hs", false},
    {"GDI32.dll", "GetWindowOrgEx", "hp", false},
    {"GDI32.dll", "GetWorldTransform", "hx", false},
    {"GDI32.dll", "ModifyWorldTransform", "hXv", false},
    {"GDI32.dll", "PatBlt", "hvvvvv", false},
    {"GDI32.dll", "Rectangle", "hvvvv", false},
    {"GDI32.dll", "SelectClipRgn", "hh", false},
    {"GDI32.dll", "SelectObject", "hh", true},
    {"GDI32.dll", "SetBkColor", "hv", false},
    {"GDI32.dll", "SetBkMode", "hv", false},
    {"GDI32.dll", "SetGraphicsMode", "hv", false},
    {"GDI32.dll", "SetLayout", "hv", false},
    {"GDI32.dll", "SetMapMode", "hv", false},
    {"GDI32.dll", "SetPixelV", "hvvv", false},
    {"GDI32.dll", "SetTextColor", "hv", false},
    {"GDI32.dll", "SetViewportExtEx", "hvvs", false},
    {"GDI32.dll", "SetViewportOrgEx", "hvvp", false},
    {"GDI32.dll", "SetWindowExtEx", "hvvs", false},
    {"GDI32.dll", "SetWindowOrgEx", "hvvp", false},
    {"GDI32.dll", "SetWorldTransform", "hX", false},
    {"USER32.dll", "GetDC", "h", true},
    {"USER32.dll", "ReleaseDC", "hh", false},
};
constexpr size_t kFunctionCount = sizeof kFunctions / sizeof kFunctions[0];

// Looked up at every argument of every call: a table, not a search, so that
// answering costs little beside the plug-in's own work.
struct KindTable {
  bool in[128] = {}, out[128] = {};
  KindTable() {
    for (const char *k = "BILRXGNTK"; *k; ++k) in[int(*k)] = true;
    for (const char *k = "OrspxWY"; *k; ++k) out[int(*k)] = true;
  }
};
const KindTable kKinds;
bool IsIn(char kind) { return kKinds.in[kind & 127]; }
bool IsOut(char kind) { return kKinds.out[kind & 127]; }

size_t Count(Word value) { return static_cast<int>(value) > 0 ? static_cast<size_t>(static_cast<int>(value)) : 0; }

// How many bytes the pointer argument of this kind covers.
size_t PointeeSize(char kind, const Word *args, int at) {
  if (!args[at]) return 0;
  switch (kind) {
  case 'B': {
    const size_t row = (Count(args[0]) * Count(args[3]) + 15) / 16 * 2;
    return row * Count(args[1]) * Count(args[2]);
  }
  case 'I': {
    const auto *header = reinterpret_cast<const BITMAPINFOHEADER *>(args[at]);
    size_t colours = header->biClrUsed;
    if (!colours && header->biBitCount <= 8) colours = size_t(1) << header->biBitCount;
    if (header->biCompression == BI_BITFIELDS) colours = 3;
    return header->biSize + colours * sizeof(RGBQUAD);
  }
  case 'L': return sizeof(LOGFONTW);
  case 'R': case 'r': return sizeof(RECT);
  case 'X': case 'x': return sizeof(XFORM);
  case 's': return sizeof(SIZE);
  case 'p': return sizeof(POINT);
  case 'O': return sizeof(void *);
  case 'G': return Count(args[6]) * sizeof(WCHAR);
  case 'N': return Count(args[6]) * sizeof(INT);
  case 'T': case 'K': case 'W': return Count(args[2]) * sizeof(WORD);
  case 'Y': return Count(args[1]);
  default: return 0;
  }
}

struct Face {
  ENUMLOGFONTEXW font;
  NEWTEXTMETRICEXW metrics;
  DWORD type;
};

struct Entry {
  uint16_t function;
  Word args[kArgs];
  Word result;
  size_t firstBlob;  // the pointees of its pointer arguments, in order
  size_t firstFace, faces;
};

struct Blob {
  size_t offset, size;
  bool present;
};

enum class Mode { Pass, Record, Answer };

struct Tape {
  Mode mode = Mode::Pass;
  HMODULE hooked = nullptr;
  HDC hostDc = nullptr;
  std::vector<Entry> entries;
  std::vector<Blob> blobs;
  std::vector<unsigned char> bytes;
  std::vector<Face> faces;
  // Handles the tape met before any call on it made them, with their type.
  std::unordered_map<Word, DWORD> earlier;
  std::unordered_map<Word, bool> made;
  unsigned generation = 0;  // of the recording
  size_t cursor = 0;
  // In answers, the handles the plug-in holds in place of those on the tape
  // (the bitmap of its last paint, which the paint on the tape held
  // before): answered where the tape answers the one it stands for.
  std::vector<std::pair<Word, Word>> answeredFor;
  bool inOrder = true;
  std::array<void *, kFunctionCount> originals{};
  HMODULE slotsOf = nullptr;
  std::vector<std::pair<void **, size_t>> slots;  // with the function's index
};

Tape &TheTape() {
  static Tape tape;
  return tape;
}

using AnyFunction = Word (*)(Word, Word, Word, Word, Word, Word, Word, Word, Word);
using EnumProc = int(CALLBACK *)(const LOGFONTW *, const TEXTMETRICW *, DWORD, LPARAM);

Word CallWith(void *function, const Word *a) {
  return reinterpret_cast<AnyFunction>(function)(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]);
}

size_t Keep(Tape &tape, const void *from, size_t size, bool present) {
  tape.blobs.push_back({tape.bytes.size(), size, present});
  if (present && size) {
    const auto *first = static_cast<const unsigned char *>(from);
    tape.bytes.insert(tape.bytes.end(), first, first + size);
  }
  return tape.blobs.size() - 1;
}

struct EnumWatch {
  EnumProc proc;
  LPARAM value;
};

int CALLBACK WatchFace(const LOGFONTW *font, const TEXTMETRICW *metrics, DWORD type, LPARAM value) {
  Tape &tape = TheTape();
  const auto *watch = reinterpret_cast<const EnumWatch *>(value);
  Face face{};
  std::memcpy(&face.font, font, sizeof face.font);
  std::memcpy(&face.metrics, metrics, sizeof face.metrics);
  face.type = type;
  tape.faces.push_back(face);
  return watch->proc(font, metrics, type, watch->value);
}

int CALLBACK IgnoreFace(const LOGFONTW *, const TEXTMETRICW *, DWORD, LPARAM) { return 1; }

Word RecordCall(Tape &tape, size_t index, Word *args) {
  const Function &f = kFunctions[index];
  Entry entry{};
  entry.function = static_cast<uint16_t>(index);
  std::memcpy(entry.args, args, sizeof entry.args);
  entry.firstBlob = tape.blobs.size();
  for (int at = 0; f.args[at]; ++at) {
    const char kind = f.args[at];
    if (kind == 'h' && args[at] && !tape.made.count(args[at]) && !tape.earlier.count(args[at]))
      tape.earlier[args[at]] = GetObjectType(reinterpret_cast<HGDIOBJ>(args[at]));
    if (IsIn(kind)) Keep(tape, reinterpret_cast<const void *>(args[at]), PointeeSize(kind, args, at), args[at] != 0);
  }
  EnumWatch watch{};
  const size_t entryAt = tape.entries.size();
  tape.entries.push_back(entry);
  for (int at = 0; f.args[at]; ++at)
    if (f.args[at] == 'E') {
      watch = {reinterpret_cast<EnumProc>(args[at]), static_cast<LPARAM>(args[at + 1])};
      args[at] = reinterpret_cast<Word>(&WatchFace);
      args[at + 1] = reinterpret_cast<Word>(&watch);
    }
  const size_t firstFace = tape.faces.size();
  const Word result = CallWith(tape.originals[index], args);
  Entry &kept = tape.entries[entryAt];
  kept.result = result;
  kept.firstFace = firstFace;
  kept.faces = tape.faces.size() - firstFace;
  for (int at = 0; f.args[at]; ++at)
    if (IsOut(f.args[at])) Keep(tape, reinterpret_cast<const void *>(args[at]), PointeeSize(f.args[at], args, at), args[at] != 0);
  if (f.makesHandle && result) tape.made[result] = true;
  return result;
}

Word AnswerCall(Tape &tape, size_t index, Word *args) {
  if (tape.cursor >= tape.entries.size() || tape.entries[tape.cursor].function != index) {
    tape.inOrder = false;
    return CallWith(tape.originals[index], args);
  }
  const Entry &entry = tape.entries[tape.cursor++];
  const Function &f = kFunctions[index];
  size_t blob = entry.firstBlob;
  for (int at = 0; f.args[at]; ++at)
    if (IsIn(f.args[at])) ++blob;
  for (int at = 0; f.args[at]; ++at) {
    const char kind = f.args[at];
    if (kind == 'h' && args[at] != entry.args[at]) tape.answeredFor.push_back({entry.args[at], args[at]});
    if (kind == 'E') {
      // As GDI does, each face is handed over in one buffer that the
      // enumeration fills afresh, not where the tape keeps it.
      const auto proc = reinterpret_cast<EnumProc>(args[at]);
      Face handed;
      for (size_t i = 0; i < entry.faces; ++i) {
        std::memcpy(&handed, &tape.faces[entry.firstFace + i], sizeof handed);
        if (!proc(&handed.font.elfLogFont, reinterpret_cast<const TEXTMETRICW *>(&handed.metrics), handed.type,
                  static_cast<LPARAM>(args[at + 1])))
          break;
      }
    }
    if (!IsOut(kind)) continue;
    const Blob &kept = tape.blobs[blob++];
    if (args[at] && kept.present)
      std::memcpy(reinterpret_cast<void *>(args[at]), tape.bytes.data() + kept.offset,
                  std::min(kept.size, PointeeSize(kind, args, at)));
  }
  if (f.makesHandle)
    for (const auto &pair : tape.answeredFor)
      if (pair.first == entry.result) return pair.second;
  return entry.result;
}

Word OnCall(size_t index, Word *args) {
  Tape &tape = TheTape();
  switch (tape.mode) {
  case Mode::Record: return RecordCall(tape, index, args);
  case Mode::Answer: return AnswerCall(tape, index, args);
  default: return CallWith(tape.originals[index], args);
  }
}

template <size_t I>
Word Thunk(Word a0, Word a1, Word a2, Word a3, Word a4, Word a5, Word a6, Word a7, Word a8) {
  Word args[kArgs] = {a0, a1, a2, a3, a4, a5, a6, a7, a8};
  return OnCall(I, args);
}

template <size_t... I>
std::array<void *, sizeof...(I)> MakeThunks(std::index_sequence<I...>) {
  return {reinterpret_cast<void *>(&Thunk<I>)...};
}

const std::array<void *, kFunctionCount> &Thunks() {
  static const auto thunks = MakeThunks(std::make_index_sequence<kFunctionCount>());
  return thunks;
}

// The slots are found and made writable once, so that switching between the
// plug-in's own GDI and the tape is a few stores, cheap enough to do between
// two timed paints without disturbing either.
void FindSlots(Tape &tape, HMODULE module) {
  tape.slots.clear();
  for (const char *dll : {"GDI32.dll", "USER32.dll"})
    ForEachImportSlot(module, dll, [&](const char *name, void **slot) {
      for (size_t i = 0; i < kFunctionCount; ++i) {
        if (_stricmp(kFunctions[i].dll, dll) != 0 || std::strcmp(kFunctions[i].name, name) != 0) continue;
        DWORD protection = 0;
        if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection)) return;
        tape.originals[i] = *slot;
        tape.slots.push_back({slot, i});
        return;
      }
    });
  tape.slotsOf = module;
}

void PatchAll(Tape &tape, bool toThunks) {
  for (const auto &slot : tape.slots) *slot.first = toThunks ? Thunks()[slot.second] : tape.originals[slot.second];
}

}  // namespace

bool GdiCallTape::Hook(HMODULE module) {
  Tape &tape = TheTape();
  if (!module) return false;
  if (tape.slotsOf != module) FindSlots(tape, module);
  PatchAll(tape, true);
  tape.hooked = module;
  return !tape.slots.empty();
}

void GdiCallTape::Unhook() {
  Tape &tape = TheTape();
  if (!tape.hooked) return;
  PatchAll(tape, false);
  tape.hooked = nullptr;
  tape.mode = Mode::Pass;
}

void GdiCallTape::Record(HDC hostDc) {
  Tape &tape = TheTape();
  tape.entries.clear(), tape.blobs.clear(), tape.bytes.clear(), tape.faces.clear();
  tape.earlier.clear(), tape.made.clear();
  tape.hostDc = hostDc;
  ++tape.generation;
  tape.mode = Mode::Record;
}

void GdiCallTape::Answer() {
  Tape &tape = TheTape();
  tape.cursor = 0;
  tape.answeredFor.clear();
  tape.mode = Mode::Answer;
}

void GdiCallTape::Pass() { TheTape().mode = Mode::Pass; }

size_t GdiCallTape::calls() const { return TheTape().entries.size(); }

bool GdiCallTape::answeredInOrder() const {
  const Tape &tape = TheTape();
  return tape.inOrder && tape.cursor == tape.entries.size();
}

namespace {

// The arguments of a call on the tape, its pointers to what the tape kept
// (and to scratch for what the call writes), its handles mapped.
void ArgumentsOf(const Tape &tape, const Entry &entry, const std::unordered_map<Word, Word> &handles,
                 std::vector<unsigned char> &scratch, Word *args) {
  const Function &f = kFunctions[entry.function];
  std::memcpy(args, entry.args, sizeof entry.args);
  size_t blob = entry.firstBlob;
  for (int at = 0; f.args[at]; ++at) {
    const char kind = f.args[at];
    if (kind == 'h') {
      const auto mapped = handles.find(args[at]);
      if (mapped != handles.end()) args[at] = mapped->second;
    } else if (IsIn(kind)) {
      const Blob &kept = tape.blobs[blob++];
      args[at] = kept.present ? reinterpret_cast<Word>(tape.bytes.data() + kept.offset) : 0;
    } else if (kind == 'E') {
      args[at] = reinterpret_cast<Word>(&IgnoreFace);
      args[at + 1] = 0;
    }
  }
  for (int at = 0; f.args[at]; ++at) {
    if (!IsOut(f.args[at])) continue;
    const Blob &kept = tape.blobs[blob++];
    if (!kept.present) continue;
    if (scratch.size() < kept.size) scratch.resize(kept.size);
    args[at] = reinterpret_cast<Word>(scratch.data());
  }
}

}  // namespace

namespace {

// Where a replayed call's handle argument comes from: as on the tape, the
// replay's DC or bitmap, or what an earlier replayed call answered.
enum : int32_t { kAsTaped = -1, kReplayDc = -2, kReplayBitmap = -3 };

struct HandleFix {
  uint32_t entry;
  int32_t at;
  int32_t source;  // an entry's index, or one of the above
};

// Every call's arguments made once per recording, and the handles each
// replay must put in, so that a replay does no work of its own beyond
// copying nine words a call: its own overhead would be charged to GDI and
// taken off the plug-in's share.
struct Prepared {
  unsigned generation = 0;
  std::vector<std::array<Word, kArgs>> calls;
  std::vector<HandleFix> fixes;
  std::vector<unsigned char> scratch;
  std::vector<Word> results;
};

void PrepareArguments(const Tape &tape, Prepared &prepared) {
  static const std::unordered_map<Word, Word> none;
  size_t largest = 0;
  for (const Blob &blob : tape.blobs) largest = std::max(largest, blob.size);
  // Sized first, so that no call's pointer into it moves.
  prepared.scratch.assign(std::max<size_t>(largest, 1), 0);
  prepared.calls.assign(tape.entries.size(), {});
  for (size_t i = 0; i < tape.entries.size(); ++i)
    ArgumentsOf(tape, tape.entries[i], none, prepared.scratch, prepared.calls[i].data());
}

void PrepareHandles(const Tape &tape, Prepared &prepared) {
  std::unordered_map<Word, int32_t> source;
  for (const auto &earlier : tape.earlier) {
    if (reinterpret_cast<HDC>(earlier.first) == tape.hostDc) continue;
    if (earlier.second == OBJ_MEMDC) source[earlier.first] = kReplayDc;
    if (earlier.second == OBJ_BITMAP) source[earlier.first] = kReplayBitmap;
  }
  prepared.fixes.clear();
  for (size_t i = 0; i < tape.entries.size(); ++i) {
    const Entry &entry = tape.entries[i];
    const char *kinds = kFunctions[entry.function].args;
    for (int at = 0; kinds[at]; ++at) {
      if (kinds[at] != 'h') continue;
      const auto found = source.find(entry.args[at]);
      if (found != source.end()) prepared.fixes.push_back({uint32_t(i), at, found->second});
    }
    if (kFunctions[entry.function].makesHandle && entry.result) source[entry.result] = int32_t(i);
  }
  prepared.results.assign(tape.entries.size(), 0);
}

Prepared &PreparedFor(const Tape &tape) {
  static Prepared prepared;
  if (prepared.generation != tape.generation) {
    PrepareArguments(tape, prepared);
    PrepareHandles(tape, prepared);
    prepared.generation = tape.generation;
  }
  return prepared;
}

}  // namespace

void GdiCallTape::Replay(HDC replayDc) const {
  const Tape &tape = TheTape();
  Prepared &prepared = PreparedFor(tape);
  const Word dc = reinterpret_cast<Word>(replayDc);
  const Word bitmap = reinterpret_cast<Word>(GetCurrentObject(replayDc, OBJ_BITMAP));
  const HandleFix *fix = prepared.fixes.data();
  const HandleFix *const lastFix = fix + prepared.fixes.size();
  for (size_t i = 0; i < tape.entries.size(); ++i) {
    Word args[kArgs];
    std::memcpy(args, prepared.calls[i].data(), sizeof args);
    for (; fix != lastFix && fix->entry == i; ++fix)
      args[fix->at] = fix->source == kReplayDc       ? dc
                      : fix->source == kReplayBitmap ? bitmap
                                                     : prepared.results[size_t(fix->source)];
    prepared.results[i] = CallWith(tape.originals[tape.entries[i].function], args);
  }
}

void GdiCallTape::AnswerAlone() {
  Tape &tape = TheTape();
  const Prepared &prepared = PreparedFor(tape);
  Answer();
  for (size_t i = 0; i < prepared.calls.size(); ++i)
    CallWith(Thunks()[tape.entries[i].function], prepared.calls[i].data());
  Pass();
}

}  // namespace bench
