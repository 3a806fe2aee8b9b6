// Packing and unpacking the host's bits of a DIB section of fewer than 32
// bits. A colour goes to a colour table the way Wine maps it (measured): each
// channel is first cut to 5 bits and taken at the middle of its step, then
// the nearest entry wins; 16 bits are 5-5-5 and read back with the top bits
// repeated below.
#include "gdi/dibformat.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace standin {

namespace {

uint32_t FromQuad(const RGBQUAD &q) { return (uint32_t(q.rgbRed) << 16) | (uint32_t(q.rgbGreen) << 8) | q.rgbBlue; }

int Channel(uint32_t pixel, int shift) { return int((pixel >> shift) & 0xFF); }

// The pixel is cut to steps before matching, so a table colour need not find its own entry: with
// entries 0x000000 and 0x040404, black becomes 4, 4, 4 and takes the second. On equal distances
// the lowest index wins.
unsigned NearestEntry(const PackedBits &format, uint32_t pixel) {
  const int r = (Channel(pixel, 16) & 0xF8) | 4, g = (Channel(pixel, 8) & 0xF8) | 4, b = (Channel(pixel, 0) & 0xF8) | 4;
  unsigned best = 0;
  long bestDistance = -1;
  for (unsigned i = 0; i < format.colours.size(); ++i) {
    const RGBQUAD &q = format.colours[i];
    const long dr = r - q.rgbRed, dg = g - q.rgbGreen, db = b - q.rgbBlue;
    const long distance = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

// The top bits fill the low ones so that the range ends stay exact: 31 gives 248 | 7 = 255, and 0
// stays 0.
int Expand5(unsigned v) { return int((v << 3) | (v >> 2)); }

// y counts from the top of the picture and must lie within the height; in a bottom-up section of
// 10 rows, row 0 is the tenth in memory.
uint8_t *DataRow(PackedBits &format, int height, int y) {
  return format.data.data() + size_t(format.bottomUp ? height - 1 - y : y) * format.rowBytes;
}

uint32_t Unpack(const PackedBits &format, const uint8_t *row, int x) {
  switch (format.bitsPerPixel) {
    case 24: return (uint32_t(row[x * 3 + 2]) << 16) | (uint32_t(row[x * 3 + 1]) << 8) | row[x * 3];
    case 16: {
      const unsigned v = row[x * 2] | (unsigned(row[x * 2 + 1]) << 8);
      return (uint32_t(Expand5((v >> 10) & 31)) << 16) | (uint32_t(Expand5((v >> 5) & 31)) << 8) | uint32_t(Expand5(v & 31));
    }
    default: {
      const int bits = format.bitsPerPixel, perByte = 8 / bits;
      // The leftmost pixel sits in the highest bits: at 4 bits, x = 2 reads the high half of byte
      // 1 and x = 3 the low half.
      const unsigned index = (row[x / perByte] >> ((perByte - 1 - x % perByte) * bits)) & ((1u << bits) - 1);
      return index < format.colours.size() ? FromQuad(format.colours[index]) : 0;
    }
  }
}

void Pack(PackedBits &format, uint8_t *row, int x, uint32_t pixel) {
  switch (format.bitsPerPixel) {
    case 24:
      row[x * 3] = uint8_t(pixel);
      row[x * 3 + 1] = uint8_t(pixel >> 8);
      row[x * 3 + 2] = uint8_t(pixel >> 16);
      return;
    case 16: {
      // 0xFF8040 becomes 31, 16, 8, stored as 0x7E08 with the low byte first. Bit 15 is written as
      // 0.
      const unsigned v = (unsigned(Channel(pixel, 16) >> 3) << 10) | (unsigned(Channel(pixel, 8) >> 3) << 5) | unsigned(Channel(pixel, 0) >> 3);
      row[x * 2] = uint8_t(v);
      row[x * 2 + 1] = uint8_t(v >> 8);
      return;
    }
    default: {
      const int bits = format.bitsPerPixel, perByte = 8 / bits, shift = (perByte - 1 - x % perByte) * bits;
      const unsigned mask = ((1u << bits) - 1) << shift;
      // Pixels share this byte, so only the masked bits change and the neighbours keep theirs.
      row[x / perByte] = uint8_t((row[x / perByte] & ~mask) | (NearestEntry(format, pixel) << shift));
    }
  }
}

void Load(Bitmap &bitmap) {
  PackedBits &format = *bitmap.packed;
  bitmap.MarkWhollyWritten();
  for (int y = 0; y < bitmap.height; ++y) {
    const uint8_t *in = DataRow(format, bitmap.height, y);
    uint32_t *out = bitmap.row(y);
    for (int x = 0; x < bitmap.width; ++x) out[x] = Unpack(format, in, x);
  }
}

// Handles rather than pointers, since a bitmap may be deleted while it is listed; each use looks
// the handle up again. The list is per thread, so a flush covers only sections its own thread
// listed.
thread_local std::vector<HBITMAP> drawnSections;

bool AwaitsFlush(const Bitmap *bitmap) {
  return bitmap && (bitmap->packed ? bitmap->packed->drawnSinceFlush : bitmap->unwritten);
}

// A host that never flushes must not grow the list without end: sections
// deleted, flushed by a copy or written since leave it when it doubles.
void Remember(HBITMAP handle) {
  // After a pass that keeps 40 the next comes at 80 entries, so the cost of scanning stays in
  // proportion to the additions.
  thread_local size_t compactAt = 64;
  if (drawnSections.size() >= compactAt) {
    size_t kept = 0;
    for (HBITMAP h : drawnSections) {
      // Stays false when the visit reaches no bitmap, which drops the handle.
      bool awaits = false;
      VisitObject(h, [&awaits](GdiObject &object) {
        if (object.kind != ObjectKind::Bitmap) return;
        auto &bitmap = static_cast<Bitmap &>(object);
        awaits = AwaitsFlush(&bitmap);
        // Cleared for a dropped section, or PrepareToDraw would take it as still listed and not
        // remember it again.
        bitmap.awaitsFlush = awaits;
      });
      if (awaits) drawnSections[kept++] = h;
    }
    drawnSections.resize(kept);
    compactAt = std::max<size_t>(64, 2 * kept);
  }
  try {
    drawnSections.push_back(handle);
  } catch (const std::bad_alloc &) {
  }
}

}  // namespace

std::unique_ptr<PackedBits> NewPackedBits(int width, int height, int bitsPerPixel, const RGBQUAD *colours,
                                          int colourCount, bool bottomUp) {
  if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 16 && bitsPerPixel != 24)
    return nullptr;
  auto format = std::make_unique<PackedBits>();
  format->bitsPerPixel = bitsPerPixel;
  format->bottomUp = bottomUp;
  // Rows are padded to 32 bits: 3 pixels of 24 bits need 9 bytes and take 12.
  format->rowBytes = (size_t(width) * size_t(bitsPerPixel) + 31) / 32 * 4;
  try {
    if (bitsPerPixel <= 8) {
      format->colours.assign(size_t(1) << bitsPerPixel, RGBQUAD{0, 0, 0, 0});
      // Surplus colours are ignored, and entries the caller does not supply stay black.
      for (int i = 0; i < colourCount && i < int(format->colours.size()); ++i) format->colours[size_t(i)] = colours[i];
    }
    format->data.assign(format->rowBytes * size_t(height), 0);
  } catch (const std::bad_alloc &) {
    return nullptr;
  }
  return format;
}

// Takes over the layout and colour table but not the picture: the new bits are all zero.
std::unique_ptr<PackedBits> CopyFormat(const PackedBits &model, int width, int height) {
  return NewPackedBits(width, height, model.bitsPerPixel, model.colours.data(), int(model.colours.size()), model.bottomUp);
}

void PrepareToDraw(HBITMAP handle, Bitmap &bitmap) {
  if (!bitmap.packed) {
    if (bitmap.dibSection && bitmap.unwritten && !bitmap.awaitsFlush) {
      bitmap.awaitsFlush = true;
      Remember(handle);
    }
    return;
  }
  // Only the first draw after a flush loads, picking up what the host wrote into its bits. Loading
  // again on a later draw would wipe out drawing not yet packed.
  if (!bitmap.packed->drawnSinceFlush) {
    Load(bitmap);
    bitmap.packed->drawnSinceFlush = true;
    Remember(handle);
  }
}

void PrepareToRead(Bitmap &bitmap) {
  if (!bitmap.packed) return;
  // Unpacked drawing has to be packed first, because Load alone would replace it with the older
  // host bits. Either way the 32-bit pixels end up agreeing with the packed ones.
  if (bitmap.packed->drawnSinceFlush)
    Publish(bitmap);
  else
    Load(bitmap);
}

uint32_t ReadPixel(Bitmap &bitmap, int x, int y) {
  if (!bitmap.packed) return bitmap.row(y)[x];
  if (bitmap.packed->drawnSinceFlush) Publish(bitmap);
  // Reads the host's bits directly, so one pixel does not cost a Load of the whole bitmap.
  return Unpack(*bitmap.packed, DataRow(*bitmap.packed, bitmap.height, y), x);
}

void Publish(Bitmap &bitmap) {
  if (!bitmap.packed) return;
  PackedBits &format = *bitmap.packed;
  for (int y = 0; y < bitmap.height; ++y) {
    uint8_t *out = DataRow(format, bitmap.height, y);
    const uint32_t *in = bitmap.row(y);
    for (int x = 0; x < bitmap.width; ++x) Pack(format, out, x, in[x]);
  }
  format.drawnSinceFlush = false;
  // At 16 bits a drawn 0x123456 comes back as 0x103152, so later reads see the rounded colour.
  Load(bitmap);  // the 32-bit pixels now hold what the format kept
}

void PublishThreadsSections() {
  std::vector<HBITMAP> sections;
  sections.swap(drawnSections);
  for (HBITMAP handle : sections)
    if (Bitmap *bitmap = LookupBitmap(handle)) {
      bitmap->awaitsFlush = false;
      // A section can be listed twice, when a copy published it between two draws; the flag makes
      // the second visit do nothing.
      if (bitmap->packed && bitmap->packed->drawnSinceFlush) Publish(*bitmap);
      // Called for its effect, not its result: the section was listed while its pixels were
      // unwritten, and the host holds a pointer straight to them.
      if (!bitmap->packed) bitmap->pixels();
    }
}

}  // namespace standin
