// A host's picture in any of the formats a dialog may select into its DC: DIB
// sections of every depth the plug-in may meet, with their colour tables, and
// a monochrome compatible bitmap. Its pixels are read back through GDI, so
// that every format compares as colours.
#pragma once

#include <windows.h>

#include "SelectedBitmap.h"

#include <string>
#include <vector>

enum class HostFormat { Dib32, Dib24, Dib16, Dib8, Dib4, Dib1, MonochromeBitmap };

const std::vector<HostFormat> &AllHostFormats();
std::string NameOf(HostFormat format);

class HostBitmap {
public:
  using Colours = std::vector<COLORREF>;  // rows top first

  HostBitmap(HostFormat format, int width, int height);
  HostBitmap(const HostBitmap &) = delete;
  HostBitmap &operator=(const HostBitmap &) = delete;

  bool valid() const { return picture_.valid(); }
  HDC dc() const { return picture_.dc(); }
  void Fill(COLORREF color);
  Colours Read() const;
  void WritePpm(const std::string &path) const;

private:
  int width_, height_;
  SelectedBitmap picture_;
};
