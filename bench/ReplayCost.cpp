// What share of a paint is the plug-in's own work, under Wine, measured two
// ways in one run for each scenario and canvas of the paint benchmarks:
//   by replay: the paint's own GDI and USER calls, written down once and
//     played again with no plug-in; the plug-in's share is what the paint
//     takes beyond its calls, (paint - replay) / paint;
//   by answer: the paint with every GDI and USER call answered from that
//     tape, with no GDI at all, less what answering the same calls costs
//     with no plug-in; the share is (answered - answering) / paint.
// The share by replay is a small difference of two large times, so a burst
// of load from elsewhere that falls on one and not the other moves it by
// more than it is. Each sample therefore times one of each of the four, one
// call each, back to back, in an order that changes from sample to sample; the
// differences are taken within a sample and their median taken over the
// round. The table gives the median share over the rounds and its spread
// (the rounds' lower and upper quartiles), and says where the two
// measures' spreads do not meet.
// Scenario E (a new size and angle at every paint) has no one tape to
// replay and is left out.
//
//   replay_cost [--rounds N] [--sample-seconds S] [--filter TEXT]
//               [--answered-only SECONDS]
//
// --sample-seconds is about how long one round of a case lasts.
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
  int rounds = 21;
  double sampleSeconds = 0.1;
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

// Nanoseconds one run of `work` takes.
template <typename Work> double TimeOnce(Work &&work) {
  const double from = Now();
  work();
  return (Now() - from) * 1e9;
}

double Quantile(std::vector<double> values, double q) {
  std::sort(values.begin(), values.end());
  return values[size_t(q * double(values.size() - 1) + 0.5)];
}
double Median(const std::vector<double> &values) { return Quantile(values, 0.5); }

struct Spread {
  double low, median, high;
};
Spread SpreadOf(const std::vector<double> &values) {
  return {Quantile(values, 0.25), Quantile(values, 0.5), Quantile(values, 0.75)};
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

struct Sample {
  double paint, replay, answered, answering;
};

// The four things one sample times, each once. Only the real paint needs the
// plug-in's imports as they are, and only the answered one needs them on the
// tape; the switch is a few stores, made outside the timing.
struct Timings {
  Host &painted, &taped;
  bench::GdiCallTape &tape;
  HMODULE module;
  HDC replayDc;
  bool inOrder = true;

  double Paint() {
    tape.Unhook();
    return TimeOnce([&] { painted.Paint(); });
  }
  double Replay() {
    return TimeOnce([&] { tape.Replay(replayDc); });
  }
  double Answered() {
    tape.Hook(module);
    tape.Answer();
    const double spent = TimeOnce([&] { inOrder = taped.Paint() == 1 && tape.answeredInOrder() && inOrder; });
    tape.Pass();
    return spent;
  }
  double Answering() {
    return TimeOnce([&] { tape.AnswerAlone(); });
  }
  // The orders of a balanced Latin square, in turn: over four samples each
  // of the four comes first once and follows each other one once, so that
  // what a call leaves in the caches favours none of them.
  Sample Sample(int number) {
    static const int kOrders[4][4] = {{0, 1, 3, 2}, {1, 2, 0, 3}, {2, 3, 1, 0}, {3, 0, 2, 1}};
    struct Sample sample {};
    for (int k : kOrders[number % 4]) switch (k) {
      case 0: sample.paint = Paint(); break;
      case 1: sample.replay = Replay(); break;
      case 2: sample.answered = Answered(); break;
      default: sample.answering = Answering(); break;
      }
    tape.Unhook();
    return sample;
  }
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

  Timings timings{painted, taped, tape, module, replay.dc};
  timings.inOrder = recorded == 1;
  const double pairSeconds = 1e-9 * (timings.Sample(0).paint + timings.Sample(1).replay);
  const int samples = std::clamp(int(options.sampleSeconds / std::max(pairSeconds, 1e-6)) / 4 * 4, 12, 4000);
  std::vector<double> paint, replayed, answered, answering, byReplay, byAnswer;
  for (int round = 0; round < options.rounds; ++round) {
    std::vector<double> paints, replayGaps, answerGaps;
    for (int i = 0; i < samples; ++i) {
      const Sample sample = timings.Sample(round * samples + i);
      paints.push_back(sample.paint);
      replayGaps.push_back(sample.paint - sample.replay);
      answerGaps.push_back(sample.answered - sample.answering);
      paint.push_back(sample.paint), replayed.push_back(sample.replay);
      answered.push_back(sample.answered), answering.push_back(sample.answering);
    }
    byReplay.push_back(100 * Median(replayGaps) / Median(paints));
    byAnswer.push_back(100 * Median(answerGaps) / Median(paints));
  }
  const Spread r = SpreadOf(byReplay), a = SpreadOf(byAnswer);
  const bool meet = r.low <= a.high && a.low <= r.high;
  std::printf("%-12s %6zu %5d %9.1f %9.1f %9.1f %9.1f  %5.2f [%5.2f %5.2f]  %5.2f [%5.2f %5.2f]%s%s\n", name.c_str(),
              tape.calls(), samples, Median(paint) / 1000, Median(replayed) / 1000, Median(answered) / 1000,
              Median(answering) / 1000, r.median, r.low, r.high, a.median, a.low, a.high, meet ? "" : "  apart",
              timings.inOrder ? "" : "  (answers left the tape)");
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
  std::printf("%-12s %6s %5s %9s %9s %9s %9s  %-19s  %-19s\n", "case", "calls", "samp.", "paint us", "replay",
              "answered", "answering", "own % by replay", "own % by answer");
  for (const bench::Canvas &canvas : bench::Canvases())
    for (const bench::Scenario &scenario : bench::Scenarios()) Measure(plugin, module, scenario, canvas, options);
  return 0;
}
