// libFuzzer target over the three exported functions, driven as a host
// would drive them by the script in HostScript.h: several objects live at
// once, the user's locale and UI language switched between paints, every
// host string in an allocation of exactly its size so that a read past its
// terminator is seen. Beyond the sanitizers' findings, a unit fails when a
// paint answers other than the list allows, when an object that has painted
// before paints other pixels than a fresh one, or when a drawing object
// outlives the unit.
#include "HostCanvas.h"
#include "HostScript.h"
#include "driverpreventioncopypatternpreview.h"

#include <standin.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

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
    auto copy = std::make_unique<char16_t[]>(text->size() + 1);
    std::memcpy(copy.get(), text->c_str(), (text->size() + 1) * sizeof(char16_t));
    texts_.push_back(std::move(copy));
    return reinterpret_cast<const WCHAR *>(texts_.back().get());
  }

  std::vector<std::unique_ptr<char16_t[]>> texts_;
  std::vector<SettingNode> nodes_;
  bool usable_ = false;
};

// Locales the switches choose from; 0 is the process's own.
const char *const kLocales[] = {nullptr, "de_DE", "ja_JP", "fr_FR", "C", "en_US", "ar_SA"};

const char *LocaleChoice(int choice) { return kLocales[choice % (sizeof kLocales / sizeof kLocales[0])]; }

bool SamePixels(const HostCanvas &a, const HostCanvas &b) {
  const size_t pixels = static_cast<size_t>(a.width()) * static_cast<size_t>(std::abs(a.height()));
  return std::memcmp(a.bits(), b.bits(), pixels * sizeof(uint32_t)) == 0;
}

// A fresh object given the same list and canvas must paint the same pixels:
// nothing of an earlier paint may reach the next one.
void CompareWithFresh(const HostList &list, const HostCanvas &painted, const fuzz::ScriptPaint &paint) {
  void *fresh = KVT_CreateObject();
  if (!fresh) Finding("KVT_CreateObject answered null", 1, 0);
  HostCanvas canvas(paint.width, paint.height);
  const int answer = KVT_PaintImage(fresh, list.head(), canvas.dc());
  KVT_ReleaseObject(fresh);
  if (answer != 1) Finding("a fresh object's paint", 1, answer);
  if (!SamePixels(painted, canvas)) Finding("a reused object painted other pixels than a fresh one", 1, 0);
}

void RunScript(const std::vector<fuzz::ScriptPaint> &paints) {
  void *objects[fuzz::kObjectSlots] = {};
  bool hasPainted[fuzz::kObjectSlots] = {};
  for (const fuzz::ScriptPaint &paint : paints) {
    if (paint.locale >= 0) StandInSetUserLocale(LocaleChoice(paint.locale));
    if (paint.uiLanguage >= 0) StandInSetUILanguage(LocaleChoice(paint.uiLanguage));
    void *&preview = objects[paint.slot];
    if (!preview || paint.newObject) {
      KVT_ReleaseObject(preview);
      preview = KVT_CreateObject();
      hasPainted[paint.slot] = false;
      if (!preview) Finding("KVT_CreateObject answered null", 1, 0);
    }
    HostCanvas canvas(paint.width, paint.height);
    const HostList list(paint);
    const int expected = list.usable() && canvas.dc() ? 1 : 0;
    const int answer = KVT_PaintImage(preview, list.head(), canvas.dc());
    if (answer != expected) Finding("KVT_PaintImage", expected, answer);
    if (answer == 1 && hasPainted[paint.slot] && canvas.valid()) CompareWithFresh(list, canvas, paint);
    hasPainted[paint.slot] = hasPainted[paint.slot] || answer == 1;
  }
  for (void *preview : objects) KVT_ReleaseObject(preview);
  StandInSetUserLocale(nullptr);
  StandInSetUILanguage(nullptr);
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
