// libFuzzer target over the three exported functions, driven as a host
// would drive them by the script in HostScript.h. Beyond the sanitizers'
// findings, a unit fails when a paint answers other than the list allows or
// when a drawing object outlives the unit.
#include "HostCanvas.h"
#include "HostScript.h"
#include "driverpreventioncopypatternpreview.h"

#include <standin.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>

namespace {

[[noreturn]] void Finding(const char *what, long expected, long seen) {
  std::fprintf(stderr, "finding: %s (expected %ld, got %ld)\n", what, expected, seen);
  std::abort();
}

// The host's list for one paint: nodes linked in order, the last one led
// back into the list when the script asks for a loop.
class HostList {
public:
  explicit HostList(const fuzz::ScriptPaint &paint) : nodes_(paint.nodes.size()) {
    for (size_t i = 0; i < nodes_.size(); ++i) {
      nodes_[i].name = Keep(paint.nodes[i].name);
      nodes_[i].value = Keep(paint.nodes[i].value);
      nodes_[i].next = i + 1 < nodes_.size() ? &nodes_[i + 1] : nullptr;
      usable_ = usable_ || (nodes_[i].name && nodes_[i].value);
    }
    if (!nodes_.empty() && paint.loopTo >= 0) nodes_.back().next = &nodes_[paint.loopTo % nodes_.size()];
  }
  const SettingNode *head() const { return nodes_.empty() ? nullptr : &nodes_.front(); }
  bool usable() const { return usable_; }

private:
  const WCHAR *Keep(const std::optional<std::u16string> &text) {
    if (!text) return nullptr;
    texts_.push_back(*text);
    return texts_.back().c_str();
  }

  std::deque<std::u16string> texts_;
  std::vector<SettingNode> nodes_;
  bool usable_ = false;
};

void RunScript(const std::vector<fuzz::ScriptPaint> &paints) {
  void *preview = nullptr;
  for (const fuzz::ScriptPaint &paint : paints) {
    if (!preview || paint.newObject) {
      KVT_ReleaseObject(preview);
      preview = KVT_CreateObject();
      if (!preview) Finding("KVT_CreateObject answered null", 1, 0);
    }
    HostCanvas canvas(paint.width, paint.height);
    const HostList list(paint);
    const int expected = list.usable() && canvas.dc() ? 1 : 0;
    const int answer = KVT_PaintImage(preview, list.head(), canvas.dc());
    if (answer != expected) Finding("KVT_PaintImage", expected, answer);
  }
  KVT_ReleaseObject(preview);
}

}  // namespace

// fontconfig loses a few hundred bytes of its configuration parse once per
// process. The stand-in names that leak for GCC's shared sanitizer runtime;
// clang links its runtime into this program, whose own default wins.
extern "C" const char *__lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::vector<fuzz::ScriptPaint> paints = fuzz::ReadHostScript(reinterpret_cast<const char *>(data), size);
  const size_t before = StandInLiveObjectCount();
  RunScript(paints);
  const size_t after = StandInLiveObjectCount();
  if (after != before) Finding("drawing objects alive after the unit", static_cast<long>(before), static_cast<long>(after));
  return 0;
}
