// The glyph coverage cache. The glyph road rasterises every glyph about its
// far origin, where a rendering is the same under any whole-pixel shift that
// keeps the outline in the far quadrant: each glyph and phase is rendered
// once, with its origin on device pixel (0, 0), and moved. Only fonts of a
// modest em are cached, and the cache takes back its oldest memory or starts
// again when it outgrows its budget, so memory stays bounded whatever sizes
// and texts the callers draw.
#include "speed/glyphcache.h"

#include "speed/budget.h"

#include "text/glyphoutline.h"
#include "text/glyphraster.h"

#include FT_OUTLINE_H

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <new>
#include <unordered_map>
#include <vector>

namespace standin {
namespace {

constexpr int kMaxCachedPixels = 1024;     // em height

struct GlyphKey {
  FT_Face face;
  int ppem;
  bool bold, italic, vertical;
  WORD glyph;
  FT_Fixed xx, xy, yx, yy;
  int phaseX, phaseY;
  bool operator==(const GlyphKey &o) const {
    return face == o.face && ppem == o.ppem && bold == o.bold && italic == o.italic && vertical == o.vertical &&
           glyph == o.glyph &&
           xx == o.xx && xy == o.xy && yx == o.yx && yy == o.yy && phaseX == o.phaseX && phaseY == o.phaseY;
  }
};

struct GlyphKeyHash {
  size_t operator()(const GlyphKey &k) const {
    size_t h = std::hash<const void *>()(k.face);
    auto mix = [&h](uint64_t v) { h ^= std::hash<uint64_t>()(v) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
    mix(uint64_t(k.ppem) << 32 | uint64_t(k.glyph) << 3 | uint64_t(k.vertical) << 2 | uint64_t(k.bold) << 1 |
        uint64_t(k.italic));
    mix(uint64_t(uint32_t(k.xx)) << 32 | uint32_t(k.xy));
    mix(uint64_t(uint32_t(k.yx)) << 32 | uint32_t(k.yy));
    mix(uint64_t(k.phaseX) << 8 | uint64_t(k.phaseY));
    return h;
  }
};

// One glyph at one phase: its outline's box about the phase origin, and its
// rendering, laid in one of the cache's blocks.
struct GlyphEntry {
  bool loaded = false;  // false: the glyph draws nothing
  bool kept = false;    // false: rendered directly
  FT_BBox box{};
  GlyphCoverage coverage;
  uint32_t block = 0;  // the serial of the block that holds it and counts its node
};

// Memory that entries are laid in end to end, counted in the caches' share
// as a whole. A cold sequence (every paint at a new angle) fills the share
// every few dozen paints; blocks are then taken back oldest first, whose
// pages are warm, rather than flushing every cache and faulting fresh pages
// in. Small enough that the C library keeps them in its heap, whose freed
// memory the next blocks reuse; an entry larger than a block has its own.
struct Block {
  uint8_t *base = nullptr;
  size_t bytes = 0;
  size_t used = 0;   // laid, and the nodes of the entries it holds
  uint32_t serial = 0;
};
constexpr size_t kBlockBytes = size_t(64) << 10;

// Where a glyph's spans are gathered, already as the blend's weights, before
// its entry takes them at their size: memory touched once and kept warm, not
// grown afresh a glyph. Only the first count of each is written.
struct Gathered {
  std::vector<CoverageRun> runs;
  std::vector<uint8_t> darker, lighter;
  size_t runCount = 0, count = 0;
};
// Gathered memory kept for the next glyph, at most, in bytes of weights.
constexpr size_t kGatheredKept = size_t(64) << 10;

using Glyphs = std::unordered_map<GlyphKey, GlyphEntry, GlyphKeyHash>;

struct Cache {
  Glyphs glyphs;
  std::deque<Block> blocks;  // oldest first
  size_t held = 0;           // bytes of the blocks
  uint32_t serial = 0;       // the last block's
  Gathered gathered;
};

void Release();

Cache &TheCache() { return BudgetedCache<Cache>(Release); }

void Release() {
  Cache &cache = TheCache();
  Glyphs().swap(cache.glyphs);
  for (const Block &block : cache.blocks) std::free(block.base);
  std::deque<Block>().swap(cache.blocks);
  cache.held = 0;
}

// The oldest block, its entries forgotten: its memory is kept for the next.
Block TakeOldest(Cache &cache) {
  Block block = cache.blocks.front();
  cache.blocks.pop_front();
  for (auto at = cache.glyphs.begin(); at != cache.glyphs.end();)
    at = at->second.block == block.serial ? cache.glyphs.erase(at) : std::next(at);
  block.used = 0;
  return block;
}

// A block of bytes counted in the share: the cache's oldest while it holds
// half the share or more, else new memory, every cache let go first where the
// share has no room. False where neither can be had.
bool NewBlock(Cache &cache, size_t bytes, Block &block) {
  while (!TryReserve(bytes)) {
    if (cache.held < kCachesShareBytes / 2 || cache.blocks.empty()) {
      if (!Reserve(bytes)) return false;
      break;
    }
    block = TakeOldest(cache);
    if (block.bytes == bytes) return true;
    std::free(block.base);
    GiveBack(block.bytes);
    cache.held -= block.bytes;
  }
  void *memory = std::malloc(bytes);
  if (!memory) {
    GiveBack(bytes);
    return false;
  }
  block = Block{static_cast<uint8_t *>(memory), bytes, 0, 0};
  cache.held += bytes;
  return true;
}

// Room for an entry of laid bytes and its node, in the newest block or a
// new one; null where there is none.
uint8_t *Lay(Cache &cache, size_t laid, size_t node, uint32_t &serial) {
  const size_t need = (laid + node + 15) / 16 * 16;
  if (cache.blocks.empty() || cache.blocks.back().bytes - cache.blocks.back().used < need) {
    Block block;
    if (!NewBlock(cache, std::max(kBlockBytes, need), block)) return nullptr;
    block.serial = ++cache.serial;
    try {
      cache.blocks.push_back(block);
    } catch (const std::bad_alloc &) {
      std::free(block.base);
      GiveBack(block.bytes);
      cache.held -= block.bytes;
      return nullptr;
    }
  }
  Block &block = cache.blocks.back();
  uint8_t *at = block.base + block.used;
  block.used += need;
  serial = block.serial;
  return at;
}

struct Collector {
  Gathered &gathered;
  const uint8_t *darker = TextWeights(true), *lighter = TextWeights(false);
  bool failed = false;  // no memory: nothing may unwind through FreeType
};

template <class T>
void MakeRoom(std::vector<T> &items, size_t need) {
  if (need > items.size()) items.resize(std::max(need, 2 * items.size()));
}

// Short spans' weights are written as two words, 16 bytes from the span's
// start whatever its length, past its end into what the next overwrites.
constexpr size_t kFillSlack = 16;
// Spans of a row this many pixels apart or less join one run, the pixels
// between weighing 0, which the blend leaves as they are: a run costs the
// blend a call and a partial group, more than a few untouched pixels.
constexpr int kJoinedGap = 16;

// Room for a row of spans: what is written next is not cleared first.
bool MakeRoom(Gathered &gathered, int count, const FT_Span *spans) {
  size_t pixels = kFillSlack + size_t(count) * kJoinedGap;
  for (int i = 0; i < count; ++i) pixels += spans[i].len;
  try {
    MakeRoom(gathered.runs, gathered.runCount + size_t(count));
    MakeRoom(gathered.darker, gathered.count + pixels);
    MakeRoom(gathered.lighter, gathered.count + pixels);
  } catch (const std::bad_alloc &) {
    return false;
  }
  return true;
}

// A span's weight over its len bytes: most spans are a pixel long, at the
// outline's edges, and a call of the C library's fill costs more than such
// a span.
inline void FillWeights(uint8_t *to, uint8_t weight, size_t len) {
  if (len > 16) {
    std::memset(to, weight, len);
    return;
  }
  const uint64_t word = weight * 0x0101010101010101ull;
  std::memcpy(to, &word, 8);
  std::memcpy(to + 8, &word, 8);
}

// A row's spans, handed about the far origin: those that touch or nearly
// touch join one run. A row may come in more than one call. The open run
// and the tables are held in locals, as the weights' byte stores may alias
// anything and would have them read again a span.
void CollectSpans(int y, int count, const FT_Span *spans, void *user) {
  auto &collector = *static_cast<Collector *>(user);
  Gathered &gathered = collector.gathered;
  if (collector.failed || (collector.failed = !MakeRoom(gathered, count, spans))) return;
  uint8_t *const darker = gathered.darker.data(), *const lighter = gathered.lighter.data();
  const uint8_t *const toDarker = collector.darker, *const toLighter = collector.lighter;
  CoverageRun *const runs = gathered.runs.data();
  size_t n = gathered.runCount, at = gathered.count;
  const auto row = int16_t(y + kFarOrigin);
  bool open = n && runs[n - 1].row == row;
  int runEnd = open ? runs[n - 1].x + runs[n - 1].length : 0, runLength = open ? runs[n - 1].length : 0;
  for (int i = 0; i < count; ++i) {
    const FT_Span &span = spans[i];
    const int x = int16_t(span.x - kFarOrigin), len = span.len;
    const int gap = open ? x - runEnd : -1;
    if (gap >= 0 && gap <= kJoinedGap && runLength + gap + len <= UINT16_MAX) {
      if (gap) {
        FillWeights(darker + at, 0, size_t(gap));
        FillWeights(lighter + at, 0, size_t(gap));
        at += size_t(gap);
      }
      runLength += gap + len;
    } else {
      if (open) runs[n - 1].length = uint16_t(runLength);
      runs[n++] = {row, int16_t(x), uint16_t(len), uint32_t(at)};
      runLength = len;
      open = true;
    }
    runEnd = x + len;
    FillWeights(darker + at, toDarker[span.coverage], size_t(len));
    FillWeights(lighter + at, toLighter[span.coverage], size_t(len));
    at += size_t(len);
  }
  if (open) runs[n - 1].length = uint16_t(runLength);
  gathered.runCount = n;
  gathered.count = at;
}

// The bytes a map node of an entry takes, about.
constexpr size_t kNodeBytes = sizeof(GlyphKey) + sizeof(GlyphEntry) + 2 * sizeof(void *);

void MeasureExtent(GlyphCoverage &coverage) {
  if (!coverage.runs.size()) return;
  coverage.lowRow = coverage.left = INT32_MAX;
  coverage.highRow = coverage.right = INT32_MIN;
  for (const CoverageRun &run : coverage.runs) {
    coverage.lowRow = std::min<int>(coverage.lowRow, run.row);
    coverage.highRow = std::max<int>(coverage.highRow, run.row);
    coverage.left = std::min<int>(coverage.left, run.x);
    coverage.right = std::max<int>(coverage.right, run.x + run.length);
  }
}

// The gathered runs and weights laid in a block, or the entry drawn directly
// where there is no room.
void TakeCoverage(Cache &cache, GlyphEntry &entry) {
  const Gathered &gathered = cache.gathered;
  const size_t runBytes = gathered.runCount * sizeof(CoverageRun), count = entry.kept ? gathered.count : 0;
  uint8_t *const at = Lay(cache, entry.kept ? runBytes + 2 * count : 0, kNodeBytes, entry.block);
  if (!at || !entry.kept) {
    entry.kept = false;
    return;
  }
  uint8_t *const weights = at + runBytes;
  std::memcpy(at, gathered.runs.data(), runBytes);
  std::memcpy(weights, gathered.darker.data(), count);
  std::memcpy(weights + count, gathered.lighter.data(), count);
  entry.coverage.runs = {reinterpret_cast<const CoverageRun *>(at), gathered.runCount};
  entry.coverage.weights = {weights, 2 * count};
  entry.coverage.lighter = count;
  MeasureExtent(entry.coverage);
}

// A large glyph's gathered memory goes back, not kept warm for the next.
void TrimGathered(Gathered &gathered) {
  if (gathered.darker.size() > kGatheredKept) gathered = Gathered{};
}

// The glyph with its origin at its phase of pixel (0, 0), its whole outline
// in view; not kept where the outline leaves the far quadrant even there,
// or memory ran out.
GlyphEntry MakeEntry(Font &font, const GlyphKey &key, const FT_Matrix &turn) {
  Cache &cache = TheCache();
  GlyphEntry entry;
  cache.gathered.runCount = cache.gathered.count = 0;
  Collector collector{cache.gathered};
  const FT_BBox all{-kFarOrigin, -0x7FFF + kFarOrigin, 0x7FFF - kFarOrigin, kFarOrigin};
  entry.loaded = RasteriseGlyphFar(font, key.glyph, turn, key.phaseX, key.phaseY, all, CollectSpans, &collector, &entry.box);
  entry.kept = entry.loaded && !collector.failed && StaysInFarQuadrant(entry.box, 0, 0);
  TakeCoverage(cache, entry);
  TrimGathered(cache.gathered);
  return entry;
}

GlyphEntry &EntryFor(Font &font, const GlyphKey &key, const FT_Matrix &turn) {
  Cache &cache = TheCache();
  auto found = cache.glyphs.find(key);
  if (found != cache.glyphs.end()) return found->second;
  GlyphEntry entry = MakeEntry(font, key, turn);
  return cache.glyphs.emplace(key, entry).first->second;
}

const GlyphCoverage *Coverage(Font &font, WORD glyph, const FT_Matrix &turn, FT_Pos x, FT_Pos y, long &shiftX,
                             long &shiftY) {
  static const GlyphCoverage nothing;
  const GlyphKey key{font.face, font.ppem, font.syntheticBold, font.syntheticItalic, font.vertical, glyph,
                     turn.xx,   turn.xy,   turn.yx,            turn.yy,              int(x & 63), int(y & 63)};
  const GlyphEntry &entry = EntryFor(font, key, turn);
  if (!entry.loaded) return &nothing;
  shiftX = long(x >> 6);
  shiftY = long(y >> 6);
  return entry.kept && StaysInFarQuadrant(entry.box, shiftX, shiftY) ? &entry.coverage : nullptr;
}

}  // namespace

const GlyphCoverage *CachedCoverage(Font &font, WORD glyph, const FT_Matrix &turn, FT_Pos x, FT_Pos y,
                                    long &shiftX, long &shiftY) {
  if (font.ppem > kMaxCachedPixels) return nullptr;
  // Short of memory the glyph is drawn directly, which allocates nothing.
  try {
    return Coverage(font, glyph, turn, x, y, shiftX, shiftY);
  } catch (const std::bad_alloc &) {
    return nullptr;
  }
}

}  // namespace standin
