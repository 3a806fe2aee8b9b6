// What share of a paint is the plug-in's own work, under Wine, measured two
// ways in one run for each scenario and canvas of the paint benchmarks:
//   by replay: the paint's own GDI and USER calls, written down once and
//     played again with no plug-in; the plug-in's share is what the paint
//     takes beyond its calls, 1 - replay / paint;
//   by answer: the paint with every GDI and USER call answered from that
//     tape, with no GDI at all, less what answering the same calls costs
//     with no plug-in; the share is (answered - answering) / paint.
// They are timed in turns, round after round, so that a burst of load from
// elsewhere falls on all of them; the table gives each one's median and the
// median of the shares taken round by round.
// Scenario E (a new size and angle at every paint) has no one tape to
// replay and is left out.
//
//   replay_cost [--rounds N] [--sample-seconds S] [--filter TEXT]
//               [--answered-only SECONDS]
//
// --answered-only paints each case answered from its tape for that long and
// times nothing, for a profiler to see where the plug-in's own time goes.
#include "GdiCallTape.h"
#include "LoadedPlugin.h"
#include "PaintScenarios.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Options {
  int rounds = 15;
  double sampleSeconds = 0.05;
  std::string filter;
  double answeredOnly = 0;
};

Options ReadOptions(int argc, char **argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--rounds")) options.rounds = std::max(1, std::atoi(argv[i + 1]));
    else if (!std::strcmp(argv[i], "--sample-seconds")) options.sampleSeconds = std::atof(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--filter")) options.filter = argv[i + 1];
    else if (!std::strcmp(argv[i], "--answered-only")) options.answeredOnly = std::atof(argv[i + 1]);
  }
  return options;
}

double Now() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return double(now.QuadPart) / double(frequency.QuadPart);
}

// Nanoseconds per run of `work`, over a batch that lasts about `seconds`.
double TimeBatch(const std::function<void()> &work, double seconds, long &batch) {
  if (batch == 0) {
    batch = 1;
    for (;;) {
      const double from = Now();
      for (long i = 0; i < batch; ++i) work();
      const double spent = Now() - from;
      if (spent >= seconds / 4 || batch >= (1L << 20)) {
        batch = std::max(1L, long(seconds / std::max(spent / double(batch), 1e-9)));
        break;
      }
      batch *= 2;
    }
  }
  const double from = Now();
  for (long i = 0; i < batch; ++i) work();
  return (Now() - from) * 1e9 / double(batch);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// A preview object with its host picture and setting list.
struct Host {
  Host(PluginLibrary &plugin, const bench::Scenario &scenario, const bench::Canvas &canvas)
      : plugin(plugin), canvas(canvas.width, canvas.height), object(plugin.createObject()) {
    bench::FillSettings(list, scenario);
  }
  ~Host() {
    if (object) plugin.releaseObject(object);
  }
  int Paint() { return plugin.paintImage(object, list.head(), canvas.dc()); }
  PluginLibrary &plugin;
  HostCanvas canvas;
  SettingList list;
  void *object;
};

// A memory DC with a bitmap of the canvas's size, as the plug-in's own is
// between paints, for the replay to draw into.
struct ReplayDc {
  explicit ReplayDc(const HostCanvas &canvas)
      : dc(CreateCompatibleDC(canvas.dc())),
        previous(SelectObject(dc, CreateCompatibleBitmap(canvas.dc(), canvas.width(), canvas.height()))) {}
  ~ReplayDc() {
    HGDIOBJ last = SelectObject(dc, previous);
    DeleteObject(last);
    DeleteDC(dc);
  }
  HDC dc;
  HGDIOBJ previous;
};

void Measure(PluginLibrary &plugin, HMODULE module, const bench::Scenario &scenario, const bench::Canvas &canvas,
             const Options &options) {
  const std::string name = std::string(scenario.id) + "/" + bench::CanvasName(canvas);
  if (!options.filter.empty() && name.find(options.filter) == std::string::npos) return;
  Host painted(plugin, scenario, canvas), taped(plugin, scenario, canvas);
  bench::GdiCallTape tape;
  if (!painted.Paint() || !taped.Paint() || !tape.Hook(module)) {
    std::printf("%-12s error: no paint or no imports to hook\n", name.c_str());
    return;
  }
  tape.Record(taped.canvas.dc());
  const int recorded = taped.Paint();
  tape.Pass();
  tape.Unhook();
  ReplayDc replay(taped.canvas);
  if (options.answeredOnly > 0) {
    tape.Hook(module);
    long paints = 0;
    for (const double until = Now() + options.answeredOnly; Now() < until; ++paints) {
      tape.Answer();
      taped.Paint();
    }
    tape.Pass();
    tape.Unhook();
    std::printf("%-12s %ld answered paints\n", name.c_str(), paints);
    return;
  }

  std::vector<double> paint, replayed, answered, answering;
  long paintBatch = 0, replayBatch = 0, answerBatch = 0, aloneBatch = 0;
  bool inOrder = recorded == 1;
  for (int round = 0; round < options.rounds; ++round) {
    paint.push_back(TimeBatch([&] { painted.Paint(); }, options.sampleSeconds, paintBatch));
    replayed.push_back(TimeBatch([&] { tape.Replay(replay.dc); }, options.sampleSeconds, replayBatch));
    tape.Hook(module);
    answered.push_back(TimeBatch(
        [&] {
          tape.Answer();
          inOrder = taped.Paint() == 1 && tape.answeredInOrder() && inOrder;
        },
        options.sampleSeconds, answerBatch));
    answering.push_back(TimeBatch([&] { tape.AnswerAlone(); }, options.sampleSeconds, aloneBatch));
    tape.Pass();
    tape.Unhook();
  }
  // The shares are taken round by round, each from figures timed moments
  // apart, and their median given.
  std::vector<double> byReplay, byAnswer;
  for (size_t i = 0; i < paint.size(); ++i) {
    byReplay.push_back(1 - replayed[i] / paint[i]);
    byAnswer.push_back((answered[i] - answering[i]) / paint[i]);
  }
  std::printf("%-12s %6zu %10.1f %10.1f %10.1f %10.1f %9.2f %9.2f%s\n", name.c_str(), tape.calls(),
              Median(paint) / 1000, Median(replayed) / 1000, Median(answered) / 1000, Median(answering) / 1000,
              100 * Median(byReplay), 100 * Median(byAnswer), inOrder ? "" : "  (answers left the tape)");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char **argv) {
  const Options options = ReadOptions(argc, argv);
  PluginLibrary plugin;
  if (!bench::LoadPlugin(plugin)) return 1;
  HMODULE module = GetModuleHandleA(PluginFileName());
  if (!module) {
    std::fprintf(stderr, "the plug-in is loaded but not found by name\n");
    return 1;
  }
  std::printf("%-12s %6s %10s %10s %10s %10s %9s %9s\n", "case", "calls", "paint us", "replay us", "answered",
              "answering", "own % (r)", "own % (a)");
  for (const bench::Canvas &canvas : bench::Canvases())
    for (const bench::Scenario &scenario : bench::Scenarios()) Measure(plugin, module, scenario, canvas, options);
  return 0;
}
