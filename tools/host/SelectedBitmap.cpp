// A picture's DC and bitmap, released in GDI's order: the bitmap leaves the
// DC before either is deleted, as GDI will not delete a selected bitmap.
#include "SelectedBitmap.h"

void SelectedBitmap::Take(HDC dc, HBITMAP bitmap) {
  dc_ = dc;
  bitmap_ = bitmap;
  if (dc_ && bitmap_) previous_ = SelectObject(dc_, bitmap_);
}

SelectedBitmap::~SelectedBitmap() {
  if (dc_ && previous_) SelectObject(dc_, previous_);
  if (dc_) DeleteDC(dc_);
  if (bitmap_) DeleteObject(bitmap_);
}
