// Object lifetime in one place: what a DC holds and how objects are swapped
// in and out, and deletion, which GDI defers for an object a DC still holds
// until the DC lets go of it. Selecting returns the displaced object; a
// bitmap sits in one DC at a time; stock objects are never deleted.
#include "gdi/gdi_object.h"

#include <utility>

namespace standin {
namespace {

// The last DC to let go of an object whose deletion waited frees it.
void Deselect(HGDIOBJ handle) {
  GdiObject *object = LookupObject(handle);
  if (!object || object->stock) return;
  if (--object->selectedCount == 0 && object->deletePending) DestroyObject(handle);
}

// Puts handle (naming object) in place of what slot holds and returns that.
// The displaced object is looked up anew: another thread may have swapped
// it since this call found the DC.
template <class H>
HGDIOBJ Swap(H &slot, HGDIOBJ handle, GdiObject &object) {
  H displaced = slot;
  if (displaced == handle) return displaced;
  if (!object.stock) ++object.selectedCount;
  slot = static_cast<H>(handle);
  Deselect(displaced);
  return displaced;
}

HGDIOBJ SelectBitmap(DeviceContext &dc, HGDIOBJ handle, Bitmap &bitmap) {
  // GDI selects a bitmap into memory DCs only, and into one of them at a time.
  if (dc.screen) return nullptr;
  if (dc.bitmap != handle && !bitmap.stock && bitmap.selectedCount > 0) return nullptr;
  return Swap(dc.bitmap, handle, bitmap);
}

// Puts a bitmap, pen, brush or font into the DC and answers what it
// displaced (null where GDI refuses).
HGDIOBJ SelectInto(DeviceContext &dc, HGDIOBJ handle, GdiObject &object) {
  switch (object.kind) {
    case ObjectKind::Bitmap: return SelectBitmap(dc, handle, static_cast<Bitmap &>(object));
    case ObjectKind::Pen: return Swap(dc.pen, handle, object);
    case ObjectKind::Brush: return Swap(dc.brush, handle, object);
    case ObjectKind::Font: return Swap(dc.font, handle, object);
    default: return nullptr;
  }
}

}  // namespace

void DestroyDc(HDC hdc, DeviceContext &dc) {
  const HGDIOBJ held[] = {std::exchange(dc.bitmap, nullptr), std::exchange(dc.pen, nullptr),
                          std::exchange(dc.brush, nullptr), std::exchange(dc.font, nullptr)};
  for (HGDIOBJ handle : held) Deselect(handle);
  DestroyObject(hdc);
}

}  // namespace standin

using namespace standin;

HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h) {
  const DcObjects found = LookupDcWith(hdc, 0, h);
  if (!found.dc || !found.also) return nullptr;
  // GDI answers a region with the clip's type in place of a handle.
  if (found.also->kind == ObjectKind::Region)
    return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(SelectClipRgn(hdc, static_cast<HRGN>(h))));
  return SelectInto(*found.dc, h, *found.also);
}

BOOL WINAPI DeleteDC(HDC hdc) {
  DeviceContext *dc = LookupDc(hdc);
  if (!dc || dc->screen) return FALSE;
  DestroyDc(hdc, *dc);
  return TRUE;
}

// Wine deletes a memory DC passed to DeleteObject as DeleteDC would.
BOOL WINAPI DeleteObject(HGDIOBJ ho) {
  GdiObject *object = LookupObject(ho);
  if (!object) return FALSE;
  if (object->kind == ObjectKind::Dc) return DeleteDC(static_cast<HDC>(ho));
  if (object->stock) return TRUE;
  if (object->selectedCount > 0) {
    object->deletePending = true;
    return TRUE;
  }
  DestroyObject(ho);
  return TRUE;
}
