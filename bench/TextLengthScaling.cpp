// How a paint grows with the length of the text: the text tiled at 30
// degrees, from 2k to 512k characters, one row per length with the fastest
// and the median paint, the fastest's ratio to the row before (a linear
// paint doubles at each row; the fastest is the least disturbed by other
// work on a shared machine) and a hash of the picture, so that two
// plug-ins' rows can be compared pixel for pixel. One source for both
// builds.
//
//   text_length_scaling [--canvas WxH] [--paints N] [--limit SECONDS]
//                       [--from CHARS] [--to CHARS]
//
// A row whose first paint takes longer than the limit (default 60 s) is the
// last: the next, twice as long, would take at least twice that.
#include "HostCanvas.h"
#include "LoadedPlugin.h"
#include "SettingList.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Options {
  int width = 300, height = 200;
  int paints = 3;
  double limit = 60;
  long from = 2048, to = 524288;
};

bool ReadOptions(int argc, char **argv, Options &options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const char *name = argv[i], *value = argv[i + 1];
    if (!std::strcmp(name, "--canvas")) {
      if (std::sscanf(value, "%dx%d", &options.width, &options.height) != 2) return false;
    } else if (!std::strcmp(name, "--paints")) {
      options.paints = std::max(1, std::atoi(value));
    } else if (!std::strcmp(name, "--limit")) {
      options.limit = std::atof(value);
    } else if (!std::strcmp(name, "--from")) {
      options.from = std::max(1L, std::atol(value));
    } else if (!std::strcmp(name, "--to")) {
      options.to = std::atol(value);
    } else {
      return false;
    }
  }
  return argc % 2 == 1;
}

// "username jobname " over and over, cut to the length.
std::u16string TextOfLength(long length) {
  static const std::u16string unit = u"username jobname ";
  std::u16string text;
  text.reserve(static_cast<size_t>(length));
  while (static_cast<long>(text.size()) < length) text += unit;
  text.resize(static_cast<size_t>(length));
  return text;
}

uint64_t PictureHash(const HostCanvas &canvas) {
  uint64_t hash = 1469598103934665603ull;
  const uint32_t *bits = canvas.bits();
  for (size_t i = 0, n = size_t(canvas.width()) * canvas.height(); i < n; ++i) {
    hash ^= bits[i];
    hash *= 1099511628211ull;
  }
  return hash;
}

double SecondsOfOnePaint(PluginLibrary &plugin, void *object, SettingList &list, HostCanvas &canvas, int &answer) {
  const auto from = std::chrono::steady_clock::now();
  answer = plugin.paintImage(object, list.head(), canvas.dc());
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

}  // namespace

int main(int argc, char **argv) {
  Options options;
  if (!ReadOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: %s [--canvas WxH] [--paints N] [--limit SECONDS] [--from CHARS] [--to CHARS]\n",
                 argv[0]);
    return 2;
  }
  PluginLibrary plugin;
  if (!bench::LoadPlugin(plugin)) return 1;
  std::printf("%9s %10s %10s %7s %17s\n", "chars", "fastest s", "median s", "x prev", "picture");
  double previous = 0;
  for (long length = options.from; length <= options.to; length *= 2) {
    HostCanvas canvas(options.width, options.height);
    SettingList list;
    list.Add(u"documentsize_x", u"2100");
    list.Add(u"documentsize_y", u"2970");
    list.Add(u"text", TextOfLength(length));
    list.Add(u"size", u"36");
    list.Add(u"angle", u"30");
    list.Add(u"repeat", u"repeat");
    void *object = plugin.createObject();
    if (!object || !canvas.valid()) {
      std::printf("%9ld error: no preview object or canvas\n", length);
      return 1;
    }
    int answer = 0;
    std::vector<double> seconds{SecondsOfOnePaint(plugin, object, list, canvas, answer)};
    const bool last = seconds[0] > options.limit;
    for (int i = 1; i < options.paints && !last; ++i)
      seconds.push_back(SecondsOfOnePaint(plugin, object, list, canvas, answer));
    plugin.releaseObject(object);
    std::sort(seconds.begin(), seconds.end());
    const double fastest = seconds.front(), median = seconds[seconds.size() / 2];
    std::printf("%9ld %10.4f %10.4f %7s %016llx%s\n", length, fastest, median,
                previous > 0 ? std::to_string(fastest / previous).substr(0, 5).c_str() : "-",
                static_cast<unsigned long long>(PictureHash(canvas)), answer ? "" : " (answered 0)");
    std::fflush(stdout);
    previous = fastest;
    if (last) {
      std::printf("stopped: one paint took more than %.0f s\n", options.limit);
      break;
    }
  }
  return 0;
}
