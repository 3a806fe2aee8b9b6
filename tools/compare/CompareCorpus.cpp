// Compares the pictures of the two builds case by case: outside the glyphs
// (pixels that the text changes in neither build) they must be identical;
// on glyph pixels it counts those within ±8 levels in every channel; for a
// single copy it measures how far the ink centroids lie apart. Writes a
// table of every case, the figures of each group of cases (a case's ID up
// to its last '-', as make-corpus.sh names them; held-out groups also
// together) and, for the worst ones, the two pictures side by side with
// their difference.
//   compare-corpus CORPUS LINUXDIR WINEDIR OUTDIR [WORST]
#include "CorpusFile.h"
#include "PictureReading.h"
#include "PngFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// Measures how closely two renderings of the same cases agree. For each case main reads four
// pictures, the text and a blank from either build, and Compare uses the blanks to tell glyph
// pixels from the rest and sums both into a Result. The Results then feed the table, the totals,
// the Tally of each group and the choice of worst cases, which WriteSideBySide draws. Results
// point into the vector of cases, and the sorted lists point into the vector of results, so
// neither vector may change once it is pointed into.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  // Does no range check: x and y must lie inside the picture. Rows follow each other without
  // padding, three bytes a pixel, and size_t comes first so that the product is not computed in
  // int.
  const uint8_t *At(int x, int y) const { return &rgb[(size_t(y) * width + x) * 3]; }
};

// Returns false on a read error and then leaves picture as it was; the reason itself is dropped.
bool ReadPpm(const std::string &path, Picture &picture) {
  std::string error;
  const RgbPicture read = ReadPicture(path, error);
  if (!error.empty()) return false;
  picture.width = read.width();
  picture.height = read.height();
  const auto *bytes = reinterpret_cast<const uint8_t *>(read.data());
  picture.rgb.assign(bytes, bytes + size_t(picture.width) * picture.height * 3);
  return true;
}

bool Same(const uint8_t *a, const uint8_t *b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }
// The largest difference of the three channels, not their sum: (10, 20, 30) against (12, 29, 30)
// gives 9, which is beyond the limit of 8.
int Levels(const uint8_t *a, const uint8_t *b) {
  return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

// Holds running sums while ink is added; x and y become a position only after division by weight.
struct Centroid {
  double x = 0, y = 0, weight = 0;
};

struct Result {
  // Points to the caller's case, which must outlive the result.
  const CorpusCase *c = nullptr;
  // within8 includes the pixels counted in equal, and both are parts of glyphPixels.
  long glyphPixels = 0, within8 = 0, equal = 0, nonGlyphDiffering = 0;
  bool singleCopy = false;
  double centroidDistance = -1;  // -1: not determined
  // right and bottom lie one past the last glyph pixel. Without glyph pixels, left and top stay at
  // the picture's size and right and bottom at 0.
  int left = 0, top = 0, right = 0, bottom = 0;  // glyph pixels' box
  // A case without glyph pixels counts as full agreement, which also avoids a division by zero.
  double Share() const { return glyphPixels ? double(within8) / glyphPixels : 1.0; }
};

// A case without a repeat setting, or with another word in it, counts as a single copy.
bool IsSingleCopy(const CorpusCase &c) {
  for (const auto &s : c.settings)
    if (s.first == "repeat" && (s.second == "repeat" || s.second == "repeatandrotatecarriagereturn")) return false;
  return true;
}

// Weighs a pixel by how far the text moved it from the blank, summed over the channels: black on
// white weighs 765, a faint edge pixel much less, so antialiased edges shift the centroid by
// fractions of a pixel.
void AddInk(Centroid &centroid, int x, int y, const uint8_t *full, const uint8_t *blank) {
  const double ink = std::abs(full[0] - blank[0]) + std::abs(full[1] - blank[1]) + std::abs(full[2] - blank[2]);
  centroid.x += ink * x;
  centroid.y += ink * y;
  centroid.weight += ink;
}

Result Compare(const CorpusCase &c, const Picture &own, const Picture &ownBlank, const Picture &wine,
               const Picture &wineBlank) {
  Result r;
  r.c = &c;
  r.singleCopy = IsSingleCopy(c);
  r.left = own.width;
  r.top = own.height;
  Centroid inkOwn, inkWine;
  for (int y = 0; y < own.height; ++y)
    for (int x = 0; x < own.width; ++x) {
      const uint8_t *l = own.At(x, y), *w = wine.At(x, y);
      // Either build suffices, so a letter that one build draws and the other leaves out counts as
      // glyph pixels and not as a difference in the background.
      const bool glyph = !Same(l, ownBlank.At(x, y)) || !Same(w, wineBlank.At(x, y));
      if (!glyph) {
        r.nonGlyphDiffering += !Same(l, w);
        continue;
      }
      ++r.glyphPixels;
      r.within8 += Levels(l, w) <= 8;
      r.equal += Same(l, w);
      r.left = std::min(r.left, x);
      r.top = std::min(r.top, y);
      r.right = std::max(r.right, x + 1);
      r.bottom = std::max(r.bottom, y + 1);
      // Each build is weighed against its own blank; a pixel that its text left alone adds nothing
      // to its centroid.
      AddInk(inkOwn, x, y, l, ownBlank.At(x, y));
      AddInk(inkWine, x, y, w, wineBlank.At(x, y));
    }
  // With several copies a centroid would say little about one text's place. If either build has no
  // ink the distance stays -1, which also keeps the division from a zero weight.
  if (r.singleCopy && inkOwn.weight > 0 && inkWine.weight > 0)
    r.centroidDistance = std::hypot(inkOwn.x / inkOwn.weight - inkWine.x / inkWine.weight,
                                    inkOwn.y / inkOwn.weight - inkWine.y / inkWine.weight);
  return r;
}

// Linux | Wine | difference (red: beyond ±8, yellow: within), cropped to the
// glyphs with a margin and magnified.
bool WriteSideBySide(const std::string &path, const Result &r, const Picture &own, const Picture &wine) {
  const int margin = 6;
  const int left = std::max(0, r.left - margin), top = std::max(0, r.top - margin);
  // The box is taken as at least one pixel wide before the margin is added, then cut off at the
  // picture's edge.
  const int right = std::min(own.width, std::max(r.right, r.left + 1) + margin);
  const int bottom = std::min(own.height, std::max(r.bottom, r.top + 1) + margin);
  const int w = right - left, h = bottom - top;
  // Aims at about 400 pixels for the longer side, between 1 and 8 times: 30 pixels give 13, held
  // to 8; 100 give 4; 500 give 0, raised to 1.
  const int zoom = std::max(1, std::min(8, 400 / std::max(w, h)));
  const int gap = 4, panel = w * zoom, width = panel * 3 + gap * 2, height = h * zoom;
  RgbPicture picture(width, height, {128, 128, 128});
  uint8_t *out = reinterpret_cast<uint8_t *>(picture.data());
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < panel; ++x) {
      const int sx = left + x / zoom, sy = top + y / zoom;
      const uint8_t *l = own.At(sx, sy), *wn = wine.At(sx, sy);
      const int levels = Levels(l, wn);
      // Equal pixels become a pale backdrop for the red and yellow: the mean of both pixels,
      // inverted and cut to a quarter. White gives 255 - 63 = 192, black gives 255.
      const uint8_t grey = uint8_t(255 - (l[0] + l[1] + l[2] + wn[0] + wn[1] + wn[2]) / 6 / 4);
      const uint8_t diff[3] = {levels > 8 ? uint8_t(255) : levels ? uint8_t(255) : grey,
                               levels > 8 ? uint8_t(0) : levels ? uint8_t(200) : grey,
                               levels ? uint8_t(0) : grey};
      const uint8_t *panels[3] = {l, wn, diff};
      for (int p = 0; p < 3; ++p) std::copy_n(panels[p], 3, &out[(size_t(y) * width + p * (panel + gap) + x) * 3]);
    }
  std::string error;
  return WritePngFile(path, picture, error);
}

// Running figures for one set of cases, used alike for single groups and for the two overall
// lines.
struct Tally {
  long cases = 0, nonGlyphCases = 0, glyphs = 0, within = 0, centroidCases = 0, farCentroids = 0;
  double farthest = 0;
  void Add(const Result &r) {
    ++cases;
    nonGlyphCases += r.nonGlyphDiffering > 0;
    glyphs += r.glyphPixels;
    within += r.within8;
    // A negative distance means not determined; such a case counts for the pixels but not for the
    // centroids.
    if (r.centroidDistance < 0) return;
    ++centroidCases;
    farCentroids += r.centroidDistance > 1.0;
    farthest = std::max(farthest, r.centroidDistance);
  }
  void Print(const std::string &name) const {
    std::printf("  %-28s %5ld cases, non-glyph differing %3ld, within +-8 %5.1f%%, centroids > 1 px %3ld of %4ld "
                "(farthest %5.2f)\n",
                name.c_str(), cases, nonGlyphCases, glyphs ? 100.0 * within / glyphs : 100.0, farCentroids,
                centroidCases, farthest);
  }
};

// Cuts at the last dash, so "a-b-12" belongs to "a-b".
std::string GroupOf(const std::string &id) {
  const size_t dash = id.rfind('-');
  return dash == std::string::npos ? "(ungrouped)" : id.substr(0, dash);
}

// One line a group, then the cases tuned on and the held-out ones together.
void ReportGroups(const std::vector<Result> &results) {
  std::map<std::string, Tally> groups;
  Tally tuned, heldOut;
  for (const Result &r : results) {
    // Whether a case is held out is decided on the group, and the dash is part of the prefix: an
    // ID such as heldout-a-1 qualifies, since its group is heldout-a.
    const std::string group = GroupOf(r.c->id);
    groups[group].Add(r);
    (group.rfind("heldout-", 0) == 0 ? heldOut : tuned).Add(r);
  }
  std::printf("by group:\n");
  for (const auto &g : groups) g.second.Print(g.first);
  tuned.Print("all but held-out");
  if (heldOut.cases) heldOut.Print("held-out");
}

}  // namespace

// Ends with 2 for bad arguments or an unreadable corpus, with 3 for missing or mismatched
// pictures, and with 0 once the comparison has run, however large the differences are.
int main(int argc, char **argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: compare-corpus CORPUS LINUXDIR WINEDIR OUTDIR [WORST]\n");
    return 2;
  }
  std::vector<CorpusCase> cases;
  if (!ReadCorpus(argv[1], cases)) return 2;
  const std::string linuxDir = argv[2], wineDir = argv[3], outDir = argv[4];
  // Text that is not a number gives 0, and then no worst cases are drawn.
  const size_t worst = argc > 5 ? size_t(std::atoi(argv[5])) : 8;
  std::vector<Result> results;
  std::vector<Picture> keptLinux, keptWine;
  for (const CorpusCase &c : cases) {
    // The four pictures live for one turn of the loop, so memory does not grow with the number of
    // cases.
    Picture l, lb, w, wb;
    if (!ReadPpm(linuxDir + "/" + c.id + ".ppm", l) || !ReadPpm(linuxDir + "/" + c.id + "-blank.ppm", lb) ||
        !ReadPpm(wineDir + "/" + c.id + ".ppm", w) || !ReadPpm(wineDir + "/" + c.id + "-blank.ppm", wb) ||
        l.width != w.width || l.height != w.height || lb.width != l.width || wb.width != w.width) {
      std::fprintf(stderr, "compare-corpus: pictures of case %s missing or of different sizes\n", c.id.c_str());
      return 3;
    }
    results.push_back(Compare(c, l, lb, w, wb));
  }
  std::ofstream table(outDir + "/cases.tsv");
  table << "case\tglyph pixels\twithin 8\tequal\tnon-glyph differing\tcentroid distance\tsettings\n";
  long glyphs = 0, within = 0, equal = 0, nonGlyphCases = 0, centroidCases = 0, farCentroids = 0;
  double farthest = 0;
  for (const Result &r : results) {
    glyphs += r.glyphPixels;
    within += r.within8;
    equal += r.equal;
    nonGlyphCases += r.nonGlyphDiffering > 0;
    if (r.centroidDistance >= 0) {
      ++centroidCases;
      farCentroids += r.centroidDistance > 1.0;
      farthest = std::max(farthest, r.centroidDistance);
    }
    // snprintf cuts at 159 characters, so the caption, which can be of any length, is streamed
    // after it. An undetermined centroid appears as -1.00.
    char line[160];
    std::snprintf(line, sizeof line, "%s\t%ld\t%.1f%%\t%.1f%%\t%ld\t%.2f\t", r.c->id.c_str(), r.glyphPixels,
                  100.0 * r.Share(), r.glyphPixels ? 100.0 * r.equal / r.glyphPixels : 100.0, r.nonGlyphDiffering,
                  r.centroidDistance);
    table << line << r.c->Caption() << "\n";
  }
  std::printf("cases: %zu\n", results.size());
  std::printf("cases with non-glyph pixels differing: %ld\n", nonGlyphCases);
  std::printf("glyph pixels: %ld, within +-8 levels: %.1f%%, equal: %.1f%%\n", glyphs,
              glyphs ? 100.0 * within / glyphs : 100.0, glyphs ? 100.0 * equal / glyphs : 100.0);
  std::printf("single copies with a centroid: %ld, farther than 1 px: %ld, farthest: %.2f px\n", centroidCases,
              farCentroids, farthest);
  ReportGroups(results);
  // The worst by share within ±8 (among cases with some ink) and by centroid.
  std::vector<const Result *> order;
  for (const Result &r : results)
    if (r.glyphPixels >= 10) order.push_back(&r);
  std::sort(order.begin(), order.end(), [](const Result *a, const Result *b) { return a->Share() < b->Share(); });
  // Copied out before the second sort puts the same vector into another order.
  std::vector<const Result *> picked(order.begin(), order.begin() + long(std::min(worst, order.size())));
  std::sort(order.begin(), order.end(),
            [](const Result *a, const Result *b) { return a->centroidDistance > b->centroidDistance; });
  // Adds up to half as many by centroid, skipping those already picked: with 8 asked for, at most
  // 8 + 4 = 12 pictures. Undetermined distances are -1 and sort to the end.
  for (size_t i = 0; i < std::min(worst / 2, order.size()); ++i)
    if (std::find(picked.begin(), picked.end(), order[i]) == picked.end()) picked.push_back(order[i]);
  std::printf("worst cases (Linux | Wine | difference) in %s:\n", outDir.c_str());
  for (const Result *r : picked) {
    Picture l, w;
    ReadPpm(linuxDir + "/" + r->c->id + ".ppm", l);
    ReadPpm(wineDir + "/" + r->c->id + ".ppm", w);
    const std::string path = outDir + "/worst-" + r->c->id + ".png";
    WriteSideBySide(path, *r, l, w);
    std::printf("  %-12s within8 %5.1f%%  centroid %5.2f  %s\n", r->c->id.c_str(), 100.0 * r->Share(),
                r->centroidDistance, r->c->Caption().c_str());
  }
  return 0;
}
