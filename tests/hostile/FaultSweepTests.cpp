// Windows: a host that raises a real access violation at each GDI or USER
// call and each allocation the plug-in makes, one site after another, once
// and twice in a row, in a create, a first paint and a repaint of each look,
// and a release. At each site: the answer is null or 0, nothing reaches the
// host, the host's DC state and floating-point state are as they were, the
// plug-in holds no drawing object or block it did not hold before, another
// thread's calls go through, and the object (or a new one) paints the same
// picture as a fresh object. By default two looks are swept; FAULT_SWEEP_LOOKS
// =all sweeps every look (scripts/fault-sweep.sh runs that full sweep).
#include "DcState.h"
#include "DcStateSetters.h"
#include "ImportHooks.h"
#include "PluginHost.h"
#include "StructuredExceptionBarrier.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#ifdef _WIN32

namespace {

using Pairs = std::vector<std::pair<std::u16string, std::u16string>>;

struct Look {
  const char *name;
  Pairs settings;
};

Pairs Common() {
  return {{u"documentsize_x", u"2100"},
          {u"documentsize_y", u"2970"},
          {u"pdcc_preventioncopypattern_texttype", u"loginnameandprintjobname"},
          {u"pdcc_preventioncopypattern_font", u"Arial"},
          {u"pdcc_preventioncopypattern_size", u"28"},
          {u"pdcc_preventioncopypattern_color", u"cyan"},
          {u"pdcc_preventioncopypattern_density", u"dark"}};
}

std::vector<Look> Looks() {
  auto with = [](Pairs more) {
    Pairs all = Common();
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  return {
      {"coloured/repeat 30", with({{u"pdcc_preventioncopypattern_repeat", u"repeat"},
                                   {u"pdcc_preventioncopypattern_angle", u"30"}})},
      {"cutout/rotated -20", with({{u"pdcc_preventioncopypattern_reversepatterns", u"on"},
                                   {u"pdcc_preventioncopypattern_repeat", u"repeatandrotatecarriagereturn"},
                                   {u"pdcc_preventioncopypattern_angle", u"-20"}})},
      {"coloured/single", with({{u"pdcc_preventioncopypattern_fontstyle", u"bold"}})},
      {"cutout/repeat", with({{u"pdcc_preventioncopypattern_reversepatterns", u"on"},
                              {u"pdcc_preventioncopypattern_repeat", u"repeat"}})},
  };
}

constexpr int kWidth = 150, kHeight = 100;
constexpr COLORREF kUntouched = 0x123456;

// The host's floating-point controls: round down on SSE, round toward zero
// and double precision on the x87 unit.
constexpr uint32_t kHostMxcsr = 0x3F80;
constexpr uint16_t kHostX87 = 0x0E7F;

struct FpState {
  uint32_t mxcsr;
  uint16_t x87;
};

FpState ReadFp() {
  FpState s{};
  __asm__ volatile("stmxcsr %0" : "=m"(s.mxcsr));
  __asm__ volatile("fnstcw %0" : "=m"(s.x87));
  return s;
}

void WriteFp(FpState s) {
  __asm__ volatile("ldmxcsr %0" : : "m"(s.mxcsr));
  __asm__ volatile("fldcw %0" : : "m"(s.x87));
}

// The plug-in, a copy of its own, loaded and hooked.
struct HookedPlugin {
  HMODULE module = nullptr;
  KVT_CreateObjectFunction create = nullptr;
  KVT_PaintImageFunction paint = nullptr;
  KVT_ReleaseObjectFunction release = nullptr;

  bool Load() {
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    const std::wstring copy =
        std::wstring(folder) + L"swept_plugin_" + std::to_wstring(GetCurrentProcessId()) + L".dll";
    const std::string source = DefaultPluginPath();
    if (!CopyFileW(std::wstring(source.begin(), source.end()).c_str(), copy.c_str(), FALSE)) return false;
    module = LoadLibraryW(copy.c_str());
    if (!module) return false;
    create = reinterpret_cast<KVT_CreateObjectFunction>(GetProcAddress(module, "KVT_CreateObject"));
    paint = reinterpret_cast<KVT_PaintImageFunction>(GetProcAddress(module, "KVT_PaintImage"));
    release = reinterpret_cast<KVT_ReleaseObjectFunction>(GetProcAddress(module, "KVT_ReleaseObject"));
    return create && paint && release && import_hooks::Install(module);
  }
};

// Another thread of the host, which must get through whatever a fault left.
class OtherThread {
public:
  explicit OtherThread(HookedPlugin &plugin) : plugin_(plugin) {
    go_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    done_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    thread_ = CreateThread(nullptr, 0, &Main, this, 0, nullptr);
  }
  // Left running when it hangs: the sweep stops there.
  bool GetsThrough() {
    SetEvent(go_);
    return WaitForSingleObject(done_, 5000) == WAIT_OBJECT_0;
  }

private:
  static DWORD WINAPI Main(void *opaque) {
    auto *self = static_cast<OtherThread *>(opaque);
    SettingList list{{u"documentsize_x", u"2100"}, {u"documentsize_y", u"2970"}, {u"text", u"x"}};
    HostCanvas canvas(20, 30);
    for (;;) {
      WaitForSingleObject(self->go_, INFINITE);
      void *object = self->plugin_.create();
      self->plugin_.paint(object, list.head(), canvas.dc());
      self->plugin_.release(object);
      SetEvent(self->done_);
    }
  }

  HookedPlugin &plugin_;
  HANDLE go_, done_, thread_;
};

enum class Phase { Create, FirstPaint, Repaint, Release };
const char *NameOf(Phase phase) {
  switch (phase) {
  case Phase::Create: return "create";
  case Phase::FirstPaint: return "first paint";
  case Phase::Repaint: return "repaint";
  case Phase::Release: return "release";
  }
  return "?";
}

struct Outcome {
  bool answered = false;  // not null or 0
  bool escaped = false;
  bool hostChanged = false;
  import_hooks::Held left;
  bool blocked = false;
  bool unusable = false;
};

struct Column {
  size_t answered = 0, escaped = 0, hostChanged = 0, leaked = 0, blocked = 0, unusable = 0;
  void Add(const Outcome &o) {
    answered += o.answered;
    escaped += o.escaped;
    hostChanged += o.hostChanged;
    leaked += o.left.objects + o.left.blocks > 0;
    blocked += o.blocked;
    unusable += o.unusable;
  }
};

using Picture = std::vector<uint32_t>;

class Sweep {
  struct Context {
    Sweep *sweep;
    Phase phase;
    SettingList *list;
    void *object;
    intptr_t answer;
  };

public:
  bool Ready() {
    if (!plugin_.Load()) return false;
    other_ = new OtherThread(plugin_);
    return canvas_.valid();
  }

  // The picture of a fresh object, painted without faults; *left is what its
  // create, paint and release kept. The first look's is the module's first
  // paint, and what that keeps for the process no later run would show.
  Picture Reference(SettingList &list, import_hooks::Held *left) {
    import_hooks::Mark();
    void *object = plugin_.create();
    canvas_.Fill(kUntouched);
    plugin_.paint(object, list.head(), canvas_.dc());
    plugin_.release(object);
    *left = import_hooks::SinceMark();
    return Snapshot();
  }

  // One run of the phase with faults at the given calls (none for 0); the
  // calls counted go to *calls.
  Outcome Run(Phase phase, SettingList &list, const Picture &reference, int64_t faultAt, int64_t faultAt2,
              int64_t *calls = nullptr) {
    Outcome outcome;
    import_hooks::Mark();
    void *object = nullptr;
    if (phase != Phase::Create) object = plugin_.create();
    if (phase == Phase::Repaint || phase == Phase::Release) plugin_.paint(object, list.head(), canvas_.dc());
    SetHostDcState(canvas_.dc());
    const DcState dcBefore = DcStateOf(canvas_.dc());
    canvas_.Fill(kUntouched);
    Context context{this, phase, &list, object, 0};
    const FpState own = ReadFp();
    WriteFp({kHostMxcsr, kHostX87});
    import_hooks::Arm(faultAt, faultAt2);
    bool returned = false;
    try {
      returned = RunStoppingAtStructuredException(&Call, &context);
    } catch (...) {
    }
    const int64_t counted = import_hooks::Disarm();
    const FpState after = ReadFp();
    WriteFp(own);
    if (calls) *calls = counted;
    outcome.escaped = !returned;
    outcome.hostChanged = after.mxcsr != kHostMxcsr || after.x87 != kHostX87 || DcStateOf(canvas_.dc()) != dcBefore;
    outcome.answered = context.answer != 0;
    outcome.blocked = !other_->GetsThrough();
    if (outcome.blocked) return outcome;
    if (phase == Phase::Create) {
      if (context.answer) plugin_.release(reinterpret_cast<void *>(context.answer));
      object = plugin_.create();
    }
    if (phase == Phase::Release) {
      outcome.unusable = plugin_.paint(object, list.head(), canvas_.dc()) != 0;  // released: refused
      object = plugin_.create();
    }
    canvas_.Fill(kUntouched);
    outcome.unusable |= plugin_.paint(object, list.head(), canvas_.dc()) != 1 || Snapshot() != reference;
    plugin_.release(object);
    outcome.left = import_hooks::SinceMark();
    return outcome;
  }

private:
  // The one export call of the phase, as the host makes it.
  static void Call(void *opaque) {
    auto *context = static_cast<Context *>(opaque);
    HookedPlugin &plugin = context->sweep->plugin_;
    switch (context->phase) {
    case Phase::Create: context->answer = reinterpret_cast<intptr_t>(plugin.create()); break;
    case Phase::FirstPaint:
    case Phase::Repaint:
      context->answer = plugin.paint(context->object, context->list->head(), context->sweep->canvas_.dc());
      break;
    case Phase::Release: plugin.release(context->object); break;
    }
  }

  Picture Snapshot() {
    GdiFlush();
    return Picture(canvas_.bits(), canvas_.bits() + size_t(kWidth) * kHeight);
  }

  HookedPlugin plugin_;
  OtherThread *other_ = nullptr;
  HostCanvas canvas_{kWidth, kHeight};
};

struct Row {
  std::string name;
  int64_t sites = 0;
  int64_t allocatorSites = 0;  // of them, calls of malloc, calloc, realloc and free
  Column single, twice;
};

bool IsAllocatorCall(const std::string &import) {
  return import == "malloc" || import == "calloc" || import == "realloc" || import == "free";
}

void Print(const std::vector<Row> &rows) {
  std::printf("%-32s %5s %6s | %s | %s\n", "phase", "sites", "alloc",
              "single: answer escape state leak blocked unusable", "double: answer escape state leak blocked unusable");
  for (const Row &r : rows) {
    auto cells = [](const Column &c) {
      char text[96];
      std::snprintf(text, sizeof text, "%6zu %6zu %5zu %4zu %7zu %8zu", c.answered, c.escaped, c.hostChanged,
                    c.leaked, c.blocked, c.unusable);
      return std::string(text);
    };
    std::printf("%-32s %5lld %6lld | %s | %s\n", r.name.c_str(), static_cast<long long>(r.sites),
                static_cast<long long>(r.allocatorSites),
                ("        " + cells(r.single)).c_str(), ("        " + cells(r.twice)).c_str());
  }
}

TEST(FaultSweep, EverySiteOnceAndTwiceLeavesTheHostAsItWas) {
  Sweep sweep;
  ASSERT_TRUE(sweep.Ready()) << "the plug-in's copy loads and its imports are hooked";
  const char *which = std::getenv("FAULT_SWEEP_LOOKS");
  const bool all = which && std::string(which) == "all";
  std::vector<Look> looks = Looks();
  if (!all) looks.resize(2);
  std::vector<Row> rows;
  for (size_t l = 0; l < looks.size(); ++l) {
    SettingList list;
    for (const auto &[name, value] : looks[l].settings) list.Add(name, value);
    import_hooks::Held first;
    const Picture reference = sweep.Reference(list, &first);
    ASSERT_EQ(first.objects + first.blocks, 0u) << looks[l].name << ": a fresh object's paint keeps nothing";
    std::vector<Phase> phases = {Phase::FirstPaint, Phase::Repaint};
    if (l == 0) phases = {Phase::Create, Phase::FirstPaint, Phase::Repaint, Phase::Release};
    for (Phase phase : phases) {
      Row row;
      row.name = std::string(NameOf(phase)) + (phase == Phase::Create || phase == Phase::Release ? "" : ", ") +
                 (phase == Phase::Create || phase == Phase::Release ? "" : looks[l].name);
      const Outcome clean = sweep.Run(phase, list, reference, 0, 0, &row.sites);
      ASSERT_FALSE(clean.blocked || clean.escaped || clean.hostChanged || clean.unusable) << row.name;
      ASSERT_EQ(clean.left.objects + clean.left.blocks, 0u) << row.name << ": a run without faults leaves nothing";
      ASSERT_GT(row.sites, 0);
      for (int64_t site = 1; site <= row.sites; ++site)
        row.allocatorSites += IsAllocatorCall(import_hooks::ImportOfCall(site));
      for (int64_t site = 1; site <= row.sites; ++site) {
        for (bool twice : {false, true}) {
          const Outcome o = sweep.Run(phase, list, reference, site, twice ? site + 1 : 0);
          (twice ? row.twice : row.single).Add(o);
          const std::string where = row.name + ", call " + std::to_string(site) + " (" +
                                    import_hooks::ImportOfCall(site) + ")" + (twice ? " and the next" : "");
          if (o.blocked) {
            Print(rows);
            FAIL() << where << ": another thread's call did not return within 5 s";
          }
          EXPECT_FALSE(o.answered) << where << ": answered as if nothing failed";
          EXPECT_FALSE(o.escaped) << where << ": the fault reached the host";
          EXPECT_FALSE(o.hostChanged) << where << ": the host's DC or floating-point state changed";
          EXPECT_FALSE(o.unusable) << where << ": the object does not paint as a fresh one";
          if (!twice) {
            EXPECT_EQ(o.left.objects, 0u) << where << ": drawing objects left";
            EXPECT_EQ(o.left.blocks, 0u) << where << ": blocks left";
          } else {
            // What the second fault hit, and a DC the bitmap selected into it.
            const size_t hit = import_hooks::ImportOfCall(site + 1) == "DeleteDC" ? 2 : 1;
            EXPECT_LE(o.left.objects + o.left.blocks, hit) << where << ": more lost than the one the second fault hit";
            if (o.left.objects + o.left.blocks > 0)
              std::printf("  %s: the second fault cost %zu object(s), %zu block(s)\n", where.c_str(),
                          o.left.objects, o.left.blocks);
          }
        }
      }
      rows.push_back(row);
    }
  }
  Print(rows);
}

}  // namespace

#endif
