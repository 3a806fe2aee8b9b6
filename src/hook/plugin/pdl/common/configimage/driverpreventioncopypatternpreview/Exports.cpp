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

// The object keeps every block its making allocated, the registry's entry
// included, so that a release that faults can free them.
CopyPatternPreview *CreateObject() {
  auto preview = std::make_unique<CopyPatternPreview>();
  if (!preview->Initialize()) return nullptr;
  preview_registry::Add(preview.get());
  call_ledger::KeepIn(preview->blocks());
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

// 1 only when the picture reached the host's DC.
int PaintImage(CopyPatternPreview *preview, const SettingNode *list, HDC dc) {
  if (!IsDeviceContext(dc)) return 0;
  SettingsMap settings = ReadHostSettingList(list);
  if (settings.empty()) return 0;
  preview->SetSettings(std::move(settings));
  // The renderer holds the settings now: a fault in the paint must not free
  // them.
  call_ledger::KeepWhatIsMade();
  preview->Paint(dc);
  return preview->Painted() ? 1 : 0;
}

// A paint's claim on its object, owed from the moment it is taken, so that
// a fault or an exception in the paint ends it too.
class Claimed {
public:
  explicit Claimed(void *object)
      : preview_(preview_registry::Claim(object)),
        owed_(preview_ ? call_ledger::Owe<CopyPatternPreview *, End>(preview_) : 0) {}
  ~Claimed() {
    if (preview_) End(preview_);
    call_ledger::Forget(owed_);
  }
  Claimed(const Claimed &) = delete;
  Claimed &operator=(const Claimed &) = delete;
  CopyPatternPreview *get() const { return preview_; }

private:
  static void End(CopyPatternPreview *&preview) { preview_registry::Unclaim(preview); }

  CopyPatternPreview *preview_;
  size_t owed_;
};

int ClaimAndPaint(void *object, const SettingNode *list, HDC dc) {
  const Claimed claimed(object);
  return claimed.get() ? PaintImage(claimed.get(), list, dc) : 0;
}

}  // namespace

PLUGIN_EXPORT void *KVT_CreateObject() {
  return Guarded<void *>(nullptr, [] { return static_cast<void *>(CreateObject()); });
}

PLUGIN_EXPORT int KVT_PaintImage(void *preview, const SettingNode *list, HDC dc) {
  if (!preview || !list || !dc) return 0;
  return Guarded(0, [&] { return ClaimAndPaint(preview, list, dc); });
}

PLUGIN_EXPORT void KVT_ReleaseObject(void *preview) {
  if (!preview) return;
  Guarded(false, [&] {
    preview_registry::Release(preview);
    return true;
  });
}
