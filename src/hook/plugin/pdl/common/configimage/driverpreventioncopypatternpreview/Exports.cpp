// The three functions the host calls. Each is closed against every failure:
// C++ exceptions and, on Windows, structured exceptions end in a catch-all
// here and the host gets the neutral answer.
#include "CopyPatternPreview.h"
#include "HostSettingList.h"
#include "StructuredExceptionBarrier.h"
#include "driverpreventioncopypatternpreview.h"

#include <new>

#ifdef _WIN32
#define PLUGIN_EXPORT extern "C"
#else
#define PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {

// Runs work behind both barriers and gives its result, or neutral when
// anything failed.
template <class Result, class Work>
Result Guarded(Result neutral, Work work) {
  struct Call {
    Work *work;
    Result result;
  } call{&work, neutral};
  try {
    RunBehindStructuredExceptionBarrier([](void *context) {
      auto *current = static_cast<Call *>(context);
      current->result = (*current->work)();
    }, &call);
    return call.result;
  } catch (...) {
    return neutral;
  }
}

CopyPatternPreview *CreateObject() {
  auto *preview = new CopyPatternPreview();
  if (!preview->Initialize()) {
    delete preview;
    return nullptr;
  }
  return preview;
}

int PaintImage(CopyPatternPreview *preview, const SettingNode *list, HDC dc) {
  const SettingsMap settings = ReadHostSettingList(list);
  if (settings.empty()) return 0;
  preview->SetSettings(settings);
  preview->Paint(dc);
  return 1;
}

}  // namespace

PLUGIN_EXPORT void *KVT_CreateObject() {
  return Guarded<void *>(nullptr, [] { return static_cast<void *>(CreateObject()); });
}

PLUGIN_EXPORT int KVT_PaintImage(void *preview, const SettingNode *list, HDC dc) {
  if (!preview || !list || !dc) return 0;
  return Guarded(0, [&] { return PaintImage(static_cast<CopyPatternPreview *>(preview), list, dc); });
}

PLUGIN_EXPORT void KVT_ReleaseObject(void *preview) {
  if (!preview) return;
  Guarded(false, [&] {
    delete static_cast<CopyPatternPreview *>(preview);
    return true;
  });
}
