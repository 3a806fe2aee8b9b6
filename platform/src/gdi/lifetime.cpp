// Object lifetime in one place: what a DC holds and how objects are swapped
// in and out, and deletion, which GDI defers for an object a DC still holds
// until the DC lets go of it. Selecting returns the displaced object; a
// bitmap sits in one DC at a time; stock objects are never deleted.
#include "gdi/gdi_object.h"

namespace standin {
namespace {

void Hold(HGDIOBJ handle) {
  GdiObject *object = LookupObject(handle);
  if (object && !object->stock) ++object->selectedCount;
}

// The last DC to let go of an object whose deletion waited frees it.
void Deselect(HGDIOBJ handle) {
  GdiObject *object = LookupObject(handle);
  if (!object || object->stock) return;
  if (--object->selectedCount == 0 && object->deletePending) DestroyObject(handle);
}

// Puts handle in place of what slot holds and returns that.
template <class H>
HGDIOBJ Swap(H &slot, HGDIOBJ handle) {
  H previous = slot;
  if (previous == handle) return previous;
  Hold(handle);
  slot = static_cast<H>(handle);
  Deselect(previous);
  return previous;
}

HGDIOBJ SelectBitmap(DeviceContext &dc, HGDIOBJ handle, Bitmap &bitmap) {
  // GDI selects a bitmap into memory DCs only, and into one of them at a time.
  if (dc.screen) return nullptr;
  if (dc.bitmap != handle && !bitmap.stock && bitmap.selectedCount > 0) return nullptr;
  return Swap(dc.bitmap, handle);
}

}  // namespace

HGDIOBJ SelectInto(DeviceContext &dc, HGDIOBJ handle, GdiObject &object) {
  switch (object.kind) {
    case ObjectKind::Bitmap: return SelectBitmap(dc, handle, static_cast<Bitmap &>(object));
    case ObjectKind::Pen: return Swap(dc.pen, handle);
    case ObjectKind::Brush: return Swap(dc.brush, handle);
    case ObjectKind::Font: return Swap(dc.font, handle);
    default: return nullptr;
  }
}

void ReleaseSelections(DeviceContext &dc) {
  Swap(dc.bitmap, nullptr);
  Swap(dc.pen, nullptr);
  Swap(dc.brush, nullptr);
  Swap(dc.font, nullptr);
}

BOOL DeleteMemoryDc(HDC hdc) {
  DeviceContext *dc = LookupDc(hdc);
  if (!dc || dc->screen) return FALSE;
  ReleaseSelections(*dc);
  DestroyObject(hdc);
  return TRUE;
}

// Wine deletes a memory DC passed to DeleteObject as DeleteDC would.
BOOL DeleteAnyObject(HGDIOBJ handle) {
  GdiObject *object = LookupObject(handle);
  if (!object) return FALSE;
  if (object->kind == ObjectKind::Dc) return DeleteMemoryDc(static_cast<HDC>(handle));
  if (object->stock) return TRUE;
  if (object->selectedCount > 0) {
    object->deletePending = true;
    return TRUE;
  }
  DestroyObject(handle);
  return TRUE;
}

}  // namespace standin
