// The run cache. A mask is built from FreeType's spans of each glyph down the
// glyph road with the reference point on pixel (0, 0), and the cache starts
// again when it outgrows its budget.
#include "speed/runcache.h"

#include "speed/budget.h"


#include "speed/coverageblend.h"
#include "text/glyphoutline.h"
#include "text/glyphraster.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <unordered_map>

namespace standin {
namespace {

constexpr UINT kMaxGlyphs = 256;
constexpr int kMaxPixelsPerEm = 512;
constexpr long kMaxMaskPixels = 1L << 20;  // of a mask's box
// A run of a larger box is made into a mask only after as many draws glyph
// by glyph as it has groups of this many pixels.
constexpr long kPromptMaskPixels = 1L << 16, kPixelsADraw = 1L << 11;
constexpr long kReach = 4096;  // of any span from the reference point, in pixels
constexpr size_t kMaxSpans = size_t(1) << 16;
constexpr size_t kKeptSpans = size_t(1) << 13;  // of a run's spans, kept for the next
constexpr size_t kKeptScratch = size_t(1) << 16;  // bytes of each of the rest of a mask's making
constexpr unsigned kFirstReady = 2, kNextReady = 8;  // blends in a row over one pixel value

struct RunKey {
  FT_Face face = nullptr;
  int ppem = 0, ascent = 0;
  bool bold = false, italic = false, vertical = false;
  double cosine = 1.0, sine = 0.0;
  std::vector<WORD> glyphs;
  std::vector<INT> dx;  // empty: the font's advances
};

bool Matches(const RunKey &key, const Font &font, const RunPlacement &place, const WORD *glyphs, UINT count,
             const INT *dx) {
  return key.face == font.face && key.ppem == font.ppem && key.ascent == font.ascent &&
         key.bold == font.syntheticBold && key.italic == font.syntheticItalic && key.vertical == font.vertical &&
         key.cosine == place.cosine &&
         key.sine == place.sine && key.glyphs.size() == count &&
         std::equal(glyphs, glyphs + count, key.glyphs.begin()) &&
         (dx ? key.dx.size() == count && std::equal(dx, dx + count, key.dx.begin()) : key.dx.empty());
}

uint64_t HashOf(const Font &font, const RunPlacement &place, const WORD *glyphs, UINT count, const INT *dx) {
  uint64_t h = uint64_t(reinterpret_cast<uintptr_t>(font.face));
  auto mix = [&h](uint64_t v) { h = (h ^ v) * 0x9E3779B97F4A7C15ull; h ^= h >> 29; };
  mix(uint64_t(uint32_t(font.ppem)) << 32 | uint32_t(font.ascent));
  mix(uint64_t(font.syntheticBold) | uint64_t(font.syntheticItalic) << 1 | uint64_t(dx != nullptr) << 2 |
      uint64_t(font.vertical) << 3);
  uint64_t bits;
  std::memcpy(&bits, &place.cosine, sizeof bits);
  mix(bits);
  std::memcpy(&bits, &place.sine, sizeof bits);
  mix(bits);
  for (UINT i = 0; i < count; ++i) mix(glyphs[i]);
  if (dx)
    for (UINT i = 0; i < count; ++i) mix(uint32_t(dx[i]));
  return h;
}

struct Entry {
  RunKey key;
  std::unique_ptr<RunMask> mask;  // null: the run is not kept, or not yet
  unsigned waiting = 0;           // draws glyph by glyph before its mask is made
};

struct Cache {
  std::unordered_map<uint64_t, Entry> runs;
  const Entry *last = nullptr;  // a pattern draws one run many times over; never a waiting one
};

void Release();

Cache &TheCache() { return BudgetedCache<Cache>(Release); }

void Release() {
  Cache &cache = TheCache();
  cache.last = nullptr;
  std::unordered_map<uint64_t, Entry>().swap(cache.runs);
}

struct Span {
  int32_t row, x;  // within kReach of the reference point
  uint16_t length;
  uint8_t coverage;
};

// A run's spans, and the box they cover.
struct Collector {
  std::vector<Span> *spans;
  bool failed = false;  // no memory, or more spans than a kept run has
  long left = LONG_MAX, right = LONG_MIN, top = LONG_MAX, bottom = LONG_MIN;
};

void CollectSpans(int y, int count, const FT_Span *spans, void *user) {
  auto &collector = *static_cast<Collector *>(user);
  if (collector.failed || count <= 0) return;
  if (collector.spans->size() + size_t(count) > kMaxSpans) {
    collector.failed = true;
    return;
  }
  const int32_t row = -int32_t(y) - 1;
  collector.top = std::min(collector.top, long(row));
  collector.bottom = std::max(collector.bottom, long(row) + 1);
  try {
    for (int i = 0; i < count; ++i) {
      collector.left = std::min(collector.left, long(spans[i].x));
      collector.right = std::max(collector.right, long(spans[i].x) + spans[i].len);
      collector.spans->push_back({row, int32_t(spans[i].x), spans[i].len, spans[i].coverage});
    }
  } catch (const std::bad_alloc &) {
    collector.failed = true;
  }
}

// The glyph's spans about the reference point, and the box of its outline
// added to reach; false when it cannot be kept.
bool CollectGlyph(Font &font, WORD glyph, double originX, double originY, const FT_Matrix &turn,
                  Collector &collector, FT_BBox &reach) {
  if (std::fabs(originX) > kReach / 2 || std::fabs(originY) > kReach / 2) return false;
  const FT_BBox clip{-kReach, -kReach, kReach, kReach};
  FT_BBox box;
  if (!RasteriseGlyph(font, glyph, turn, FT_Pos(std::lround(originX * 64.0)), FT_Pos(std::lround(-originY * 64.0)),
                      clip, CollectSpans, &collector, &box))
    return true;  // a glyph without an outline draws nothing
  if (box.xMin < box.xMax || box.yMin < box.yMax)
    reach = FT_BBox{std::min(reach.xMin, box.xMin), std::min(reach.yMin, box.yMin), std::max(reach.xMax, box.xMax),
                    std::max(reach.yMax, box.yMax)};
  return !collector.failed;
}

bool CollectRun(Font &font, const RunPlacement &place, const WORD *glyphs, UINT count, const INT *dx,
                Collector &collector, FT_BBox &reach) {
  const FT_Matrix turn = TurnOf(place);
  const RunPlacement about{0, 0, place.cosine, place.sine};
  bool kept = true;
  WalkRun(font, glyphs, count, dx, [&](UINT i, double pen) {
    double originX, originY;
    GlyphOrigin(about, pen, font.ascent, originX, originY);
    kept = CollectGlyph(font, glyphs[i], originX, originY, turn, collector, reach);
    return kept;
  });
  return kept;
}

// Each row's covered columns, rounded up to whole groups of eight, which
// the blending takes at once (the padding weighs 0), one row after another.
void LayOutBand(RunMask &mask, const std::vector<Span> &spans) {
  mask.rowFrom.assign(size_t(mask.height), uint16_t(mask.width));
  mask.rowTo.assign(size_t(mask.height), 0);
  // A glyph's spans come row by row: each row's are taken together.
  for (size_t i = 0; i < spans.size();) {
    const int32_t row = spans[i].row;
    long from = spans[i].x, to = from + spans[i].length;
    for (++i; i < spans.size() && spans[i].row == row; ++i)
      from = std::min(from, long(spans[i].x)), to = std::max(to, long(spans[i].x) + spans[i].length);
    uint16_t &rowFrom = mask.rowFrom[size_t(row - mask.top)], &rowTo = mask.rowTo[size_t(row - mask.top)];
    rowFrom = std::min(rowFrom, uint16_t(from - mask.left));
    rowTo = std::max(rowTo, uint16_t(to - mask.left));
  }
  mask.rowStart.assign(size_t(mask.height), 0);
  for (size_t row = 0; row < size_t(mask.height); ++row) {
    if (mask.rowFrom[row] >= mask.rowTo[row]) continue;
    mask.rowTo[row] = uint16_t(mask.rowFrom[row] + (mask.rowTo[row] - mask.rowFrom[row] + 7) / 8 * 8);
    mask.rowStart[row] = int32_t(mask.band) - mask.rowFrom[row];
    mask.band += size_t(mask.rowTo[row] - mask.rowFrom[row]);
  }
}

size_t BandAt(const RunMask &mask, const Span &s) {
  return size_t(mask.rowStart[size_t(s.row - mask.top)] + (s.x - mask.left));
}

// What making a mask needs for a while, kept warm from run to run (under
// FontLock); let go where one run made it large.
struct Scratch {
  std::vector<uint8_t> shared;  // of each pixel of the band, whether it is one
  struct Layer {
    uint32_t at;  // in the band
    uint16_t row, column;
    uint8_t coverage;
  };
  std::vector<Layer> layers;  // of the shared pixels, in glyph order
  void Trim() {
    if (shared.capacity() > kKeptScratch) std::vector<uint8_t>().swap(shared);
    if (layers.capacity() > kKeptScratch / sizeof(Layer)) std::vector<Layer>().swap(layers);
  }
};

// A coverage that weighs darker and lighter, as every coverage of a level
// does alike: the level's first.
uint8_t CoverageOf(const uint8_t *darkerOf, const uint8_t *lighterOf, uint8_t darker, uint8_t lighter) {
  for (unsigned level = 1; level <= 16; ++level)
    if (darkerOf[15 * level + 1] == darker && lighterOf[15 * level + 1] == lighter) return uint8_t(15 * level + 1);
  return 255;
}

// Each pixel a span covers takes its weights (GDI's two faintest levels
// weigh nothing, and leave any pixel as it is). A pixel that two weigh on
// is a shared pixel: it keeps each one's coverage in glyph order, and what
// the blend of the weights leaves in it is overwritten.
void WeighSpans(RunMask &mask, const std::vector<Span> &spans, Scratch &scratch) {
  const uint8_t *const darkerOf = TextWeights(true), *const lighterOf = TextWeights(false);
  mask.weights.assign(2 * mask.band, 0);
  uint8_t *const darker = mask.weights.data(), *const lighter = darker + mask.band;
  scratch.shared.assign(mask.band, 0);
  std::vector<Scratch::Layer> &layers = scratch.layers;
  layers.clear();
  for (const Span &s : spans) {
    const uint8_t d = darkerOf[s.coverage], l = lighterOf[s.coverage];
    if (!d && !l) continue;
    const size_t at = BandAt(mask, s);
    for (size_t i = at; i < at + s.length; ++i) {
      if (darker[i] | lighter[i]) {
        const uint16_t row = uint16_t(s.row - mask.top), column = uint16_t(s.x - mask.left + long(i - at));
        if (!scratch.shared[i])
          layers.push_back({uint32_t(i), row, column, CoverageOf(darkerOf, lighterOf, darker[i], lighter[i])});
        scratch.shared[i] = 1;
        layers.push_back({uint32_t(i), row, column, s.coverage});
      }
      darker[i] = d;
      lighter[i] = l;
    }
  }
}

void KeepShared(RunMask &mask, std::vector<Scratch::Layer> &layers) {
  std::stable_sort(layers.begin(), layers.end(), [](const auto &a, const auto &b) { return a.at < b.at; });
  mask.sharedCoverage.reserve(layers.size());
  for (size_t i = 0; i < layers.size(); ++i) {
    if (i == 0 || layers[i].at != layers[i - 1].at)
      mask.shared.push_back({layers[i].row, layers[i].column, uint32_t(mask.sharedCoverage.size()), 0});
    mask.sharedCoverage.push_back(layers[i].coverage);
    ++mask.shared.back().count;
  }
  mask.saved.resize(mask.shared.size());
}

std::unique_ptr<RunMask> MaskOf(const Collector &run, Scratch &scratch) {
  const std::vector<Span> &spans = *run.spans;
  auto mask = std::make_unique<RunMask>();
  if (spans.empty()) return mask;
  mask->left = run.left;
  mask->top = run.top;
  // Room for a row's last group of eight past the box.
  mask->width = (run.right - run.left + 7) / 8 * 8 + 8;
  mask->height = run.bottom - run.top;
  if (mask->width > UINT16_MAX || mask->width * mask->height > kMaxMaskPixels) return nullptr;
  LayOutBand(*mask, spans);
  WeighSpans(*mask, spans, scratch);
  KeepShared(*mask, scratch.layers);
  return mask;
}

std::unique_ptr<RunMask> BuildMask(Font &font, const RunPlacement &place, const WORD *glyphs, UINT count,
                                   const INT *dx) {
  // Gathered in memory kept warm from run to run (under FontLock), not
  // grown afresh a run; let go where one run made it large.
  static std::vector<Span> spans;
  spans.clear();
  static Scratch scratch;
  struct Trim {
    ~Trim() {
      if (spans.capacity() > kKeptSpans) std::vector<Span>().swap(spans);
      scratch.Trim();
    }
  } trim;
  FT_BBox reach{LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
  Collector collector{&spans};
  if (!CollectRun(font, place, glyphs, count, dx, collector, reach)) return nullptr;
  std::unique_ptr<RunMask> mask = MaskOf(collector, scratch);
  if (mask) mask->reach = reach;
  if (mask && !StandsFor(*mask, 0, 0)) return nullptr;  // too far out even where it was made
  return mask;
}

size_t BytesOf(const Entry &entry) {
  size_t bytes = sizeof(Entry) + entry.key.glyphs.size() * sizeof(WORD) + entry.key.dx.size() * sizeof(INT);
  if (entry.mask)
    bytes += entry.mask->weights.size() + entry.mask->rowFrom.size() * 8 +
             entry.mask->shared.size() * (sizeof(RunMask::Shared) + 4) + entry.mask->sharedCoverage.size();
  return bytes;
}

void BlendOver(const RunMask &mask, RunMask::Ready &ready, uint32_t under, uint32_t pixel) {
  if (!ready.pixels) ready.pixels.reset(new uint32_t[mask.band]);
  uint32_t *const pixels = ready.pixels.get();
  std::fill_n(pixels, mask.band, under);
  const TextBlendFunction blend = FastestTextBlend();
  const uint8_t *const darker = mask.weights.data(), *const lighter = darker + mask.band;
  for (size_t row = 0; row < size_t(mask.height); ++row) {
    const size_t at = size_t(mask.rowStart[row] + mask.rowFrom[row]);
    if (mask.rowFrom[row] < mask.rowTo[row])
      blend(pixels + at, darker + at, lighter + at, size_t(mask.rowTo[row] - mask.rowFrom[row]), pixel);
  }
  for (const RunMask::Shared &at : mask.shared)
    pixels[size_t(mask.rowStart[at.row] + at.column)] = SharedPixel(mask, at, under, pixel);
  ready.under = under;
  ready.pixel = pixel;
}

// A mask costs its whole box to make and blend once, but a copy blends only
// what the target shows of it: a large turned run (a new size or angle of
// large text) has few copies to share that cost, and its glyphs are drawn
// one by one from the glyph cache until it has been drawn often enough to
// pay (a dialog's repaints at one size and angle). Judged before any glyph
// is rasterised, from the advances and the cell.
unsigned DrawsBeforeMask(Font &font, const RunPlacement &place, const WORD *glyphs, UINT count, const INT *dx) {
  double length = 0.0;
  for (UINT i = 0; i < count; ++i) length += dx ? std::abs(double(dx[i])) : DrawnAdvance(font, glyphs[i]);
  const double height = font.height(), c = std::fabs(place.cosine), s = std::fabs(place.sine);
  const double box = (length * c + height * s) * (length * s + height * c);
  return box <= double(kPromptMaskPixels) ? 0u : unsigned(std::min(box, double(kMaxMaskPixels)) / kPixelsADraw);
}

RunMask *Lookup(Font &font, const RunPlacement &place, const WORD *glyphs, UINT count, const INT *dx) {
  Cache &cache = TheCache();
  if (cache.last && Matches(cache.last->key, font, place, glyphs, count, dx)) return cache.last->mask.get();
  const uint64_t hash = HashOf(font, place, glyphs, count, dx);
  auto found = cache.runs.find(hash);
  const bool seen = found != cache.runs.end();
  if (seen) {
    Entry &entry = found->second;
    if (!Matches(entry.key, font, place, glyphs, count, dx)) return nullptr;  // drawn glyph by glyph
    if (!entry.waiting) {
      cache.last = &entry;
      return entry.mask.get();
    }
    if (--entry.waiting) return nullptr;
    // Its wait is over: made afresh below, holding nothing of the cache.
    GiveBack(BytesOf(entry));
    cache.runs.erase(found);
  }
  Entry entry;
  entry.key = RunKey{font.face, font.ppem, font.ascent, font.syntheticBold, font.syntheticItalic, font.vertical,
                     place.cosine, place.sine, std::vector<WORD>(glyphs, glyphs + count),
                     dx ? std::vector<INT>(dx, dx + count) : std::vector<INT>()};
  entry.waiting = seen ? 0 : DrawsBeforeMask(font, place, glyphs, count, dx);
  if (!entry.waiting) entry.mask = BuildMask(font, place, glyphs, count, dx);
  if (!Reserve(BytesOf(entry))) entry.mask.reset();  // drawn glyph by glyph
  Entry &kept = cache.runs.emplace(hash, std::move(entry)).first->second;
  if (!kept.waiting) cache.last = &kept;
  return kept.mask.get();
}

}  // namespace

RunMask *CachedRun(Font &font, const RunPlacement &place, const WORD *glyphs, UINT count, const INT *dx) {
  if (count == 0 || count > kMaxGlyphs || font.ppem > kMaxPixelsPerEm) return nullptr;
  // Short of memory the run is drawn glyph by glyph.
  try {
    return Lookup(font, place, glyphs, count, dx);
  } catch (const std::bad_alloc &) {
    return nullptr;
  }
}

const uint32_t *ReadyPixels(RunMask &mask, uint32_t under, uint32_t pixel) {
  RunMask::Ready &ready = mask.ready;
  if (ready.pixels && ready.under == under && ready.pixel == pixel) {
    mask.streak = 0;  // the row of blends over another pair is broken
    return ready.pixels.get();
  }
  if (mask.streak && mask.lastUnder == under && mask.lastPixel == pixel) {
    ++mask.streak;
  } else {
    mask.lastUnder = under;
    mask.lastPixel = pixel;
    mask.streak = 1;
  }
  if (mask.streak < (ready.pixels ? kNextReady : kFirstReady) || !mask.band) return nullptr;
  mask.streak = 0;
  // The mask is the cache's: nothing may be let go now.
  if (!ready.pixels && !TryReserve(mask.band * sizeof(uint32_t))) return nullptr;
  try {
    BlendOver(mask, ready, under, pixel);
  } catch (const std::bad_alloc &) {
    ready.pixels.reset();
    return nullptr;
  }
  return ready.pixels.get();
}

}  // namespace standin
