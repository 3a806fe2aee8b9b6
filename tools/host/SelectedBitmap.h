// A bitmap selected into a memory DC for as long as its owner lives, then
// put back and deleted with the DC: the one lifetime of every picture a
// host or a test makes, whatever the bitmap's format.
#pragma once

#include <windows.h>

class SelectedBitmap {
public:
  SelectedBitmap() = default;
  ~SelectedBitmap();
  SelectedBitmap(const SelectedBitmap &) = delete;
  SelectedBitmap &operator=(const SelectedBitmap &) = delete;

  // Once, with what the owner made in its own order; either may be null
  // (GDI refused it), and the other is still deleted in the end.
  void Take(HDC dc, HBITMAP bitmap);

  bool valid() const { return dc_ && bitmap_ && previous_; }
  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }

private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
};
