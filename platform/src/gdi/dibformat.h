// DIB sections of 1, 4, 8, 16 and 24 bits: the host's bits in their own
// format beside the 32-bit pixels the stand-in draws into. Drawing works on
// the 32-bit pixels; the host's bits receive them, mapped to the format as
// GDI maps colours in a copy, at the end of every block transfer into the
// section and at GdiFlush, and are read back before the section is next
// drawn into or read after such a flush (the host may have written them).
// Known divergence: Wine maps each drawing call's colour into the format as
// it draws (on a 1-bit section a brush is white only in white); the
// stand-in maps the drawn pixels, blends included, by the copy's rule.
#pragma once

#include "gdi/gdi_object.h"

namespace standin {

struct PackedBits {
  int bitsPerPixel = 24;
  std::vector<RGBQUAD> colours;  // 2^bits entries for 8 bits and fewer
  std::vector<uint8_t> data;     // what the host addresses, DIB rows padded to 32 bits
  size_t rowBytes = 0;
  bool bottomUp = false;
  bool drawnSinceFlush = false;  // the 32-bit pixels are newer than data
};

// Null when the format is not one of these or the size is refused.
std::unique_ptr<PackedBits> NewPackedBits(int width, int height, int bitsPerPixel, const RGBQUAD *colours,
                                          int colourCount, bool bottomUp);
std::unique_ptr<PackedBits> CopyFormat(const PackedBits &model, int width, int height);

// Before the bitmap is drawn into (and recorded for this thread's GdiFlush,
// as is a 32-bit section whose pixels are not written yet).
void PrepareToDraw(HBITMAP handle, Bitmap &bitmap);
// Before its pixels are read.
void PrepareToRead(Bitmap &bitmap);
// One pixel as the host's bits hold it (after publishing what was drawn).
uint32_t ReadPixel(Bitmap &bitmap, int x, int y);
// The 32-bit pixels into the host's bits.
void Publish(Bitmap &bitmap);
// Every section this thread drew into since its last flush: the host's bits
// hold what was drawn.
void PublishThreadsSections();

}  // namespace standin
