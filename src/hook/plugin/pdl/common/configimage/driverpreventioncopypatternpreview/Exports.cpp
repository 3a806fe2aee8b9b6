// The three functions the host calls. Each runs behind the export barrier
// (ExportBarrier.h), and each object pointer is checked against the objects
// handed out before anything of it is read.
#include "CopyPatternPreview.h"
#include "ExportBarrier.h"
#include "HostSettingList.h"
#include "PreviewRegistry.h"
#include "driverpreventioncopypatternpreview.h"

#include <memory>
#include <utility>

#ifdef _WIN32
#define PLUGIN_EXPORT extern "C"
#else
#define PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {

CopyPatternPreview *CreateObject() {
  auto preview = std::make_unique<CopyPatternPreview>();
  if (!preview->Initialize()) return nullptr;
  preview_registry::Add(preview.get());
  return preview.release();
}

// A handle that is not a device context (deleted, or another kind of
// object) is refused like a null one; GDI would only fail every call on it.
bool IsDeviceContext(HDC dc) {
  switch (GetObjectType(dc)) {
  case OBJ_DC:
  case OBJ_MEMDC:
#ifdef OBJ_METADC
  case OBJ_METADC:
  case OBJ_ENHMETADC:
#endif
    return true;
  default:
    return false;
  }
}

int PaintImage(CopyPatternPreview *preview, const SettingNode *list, HDC dc) {
  if (!IsDeviceContext(dc)) return 0;
  SettingsMap settings = ReadHostSettingList(list);
  if (settings.empty()) return 0;
  preview->SetSettings(std::move(settings));
  // The renderer holds the settings now: a fault in the paint must not free
  // them.
  call_ledger::KeepWhatIsMade();
  preview->Paint(dc);
  return 1;
}

}  // namespace

PLUGIN_EXPORT void *KVT_CreateObject() {
  return Guarded<void *>(nullptr, [] { return static_cast<void *>(CreateObject()); });
}

PLUGIN_EXPORT int KVT_PaintImage(void *preview, const SettingNode *list, HDC dc) {
  if (!preview || !list || !dc) return 0;
  // Claimed outside the barrier, so that a fault in the paint still ends
  // the claim.
  CopyPatternPreview *claimed = preview_registry::Claim(preview);
  if (!claimed) return 0;
  const int answer = Guarded(0, [&] { return PaintImage(claimed, list, dc); });
  if (preview_registry::Unclaim(claimed)) Guarded(false, [&] {
      delete claimed;
      return true;
    });
  return answer;
}

PLUGIN_EXPORT void KVT_ReleaseObject(void *preview) {
  if (!preview) return;
  Guarded(false, [&] {
    delete preview_registry::Remove(preview);
    return true;
  });
}
