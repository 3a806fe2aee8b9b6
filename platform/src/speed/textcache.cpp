// The remembered text lives in each thread's storage, plain data that needs
// no destructor; a face is known by its address and the count of faces
// closed before it was remembered. Advance tables are shared by every font of one face, em and
// weight, and start again rather than grow without end; fonts alive keep
// theirs.
#include "speed/textcache.h"

#include "text/codeunitmap.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <new>
#include <tuple>

namespace standin {
namespace {

constexpr size_t kMaxRemembered = 256;  // code units of the last text kept
constexpr size_t kMaxTables = 256;

// Faces closed so far: a thread's last text from before a face closed is
// stale, for a new face may have the closed one's address.
std::atomic<unsigned long> facesClosed{0};

struct LastText {
  FT_Face face;
  unsigned long closedBefore;
  size_t count;
  char16_t units[kMaxRemembered];
  WORD glyphs[kMaxRemembered];  // 0 where the face lacks the character
};
thread_local LastText lastText;

using AdvanceKey = std::tuple<FT_Face, int, bool, bool, bool>;

std::map<AdvanceKey, std::shared_ptr<AdvanceTable>> &Tables() {
  static auto *tables = new std::map<AdvanceKey, std::shared_ptr<AdvanceTable>>;
  return *tables;
}

std::shared_ptr<AdvanceTable> SharedTable(const Font &font, bool drawn) {
  auto *tables = &Tables();
  if (tables->size() >= kMaxTables) tables->clear();
  auto &table = (*tables)[AdvanceKey{font.face, font.ppem, font.syntheticBold, font.vertical, drawn}];
  if (!table) table = std::make_shared<AdvanceTable>();
  return table;
}

}  // namespace

bool RememberedGlyphs(FT_Face face, const char16_t *units, size_t count, WORD *out, bool markMissing) {
  const LastText &last = lastText;
  if (!count || last.face != face || last.closedBefore != facesClosed.load(std::memory_order_acquire) ||
      last.count != count || std::memcmp(units, last.units, count * sizeof *units))
    return false;
  std::copy_n(last.glyphs, count, out);
  MarkMissing(out, count, markMissing);
  return true;
}

void RememberGlyphs(FT_Face face, const char16_t *units, size_t count, const WORD *glyphs) {
  if (count > kMaxRemembered) return;
  LastText &last = lastText;
  last.face = face;
  last.closedBefore = facesClosed.load(std::memory_order_acquire);
  last.count = count;
  std::copy_n(units, count, last.units);
  std::copy_n(glyphs, count, last.glyphs);
}

// The font's table, found once per font: a font made afresh at every paint
// finds the advances its face, em and weight measured before.
AdvanceTable *TableOf(Font &font, bool drawn) {
  auto &table = font.keptAdvances[drawn];
  if (!table) table = SharedTable(font, drawn);
  return table.get();
}

bool KeptAdvance(Font &font, WORD glyph, bool drawn, int &advance) {
  try {
    const AdvanceTable *table = TableOf(font, drawn);
    auto found = table->find(glyph);
    if (found == table->end()) return false;
    advance = found->second;
    return true;
  } catch (const std::bad_alloc &) {
    return false;
  }
}

void KeepAdvance(Font &font, WORD glyph, bool drawn, int advance) {
  try {
    TableOf(font, drawn)->emplace(glyph, advance);
  } catch (const std::bad_alloc &) {
    // Not kept: measured again next time.
  }
}

void ForgetFaceTexts() {
  facesClosed.fetch_add(1, std::memory_order_release);
  Tables().clear();
}

}  // namespace standin
