// Every text drawn while a log is alive: the reference point, the options,
// the selected font's escapement and the code units of each ExtTextOutW,
// from the test program and from the loaded plug-in alike. A log can also
// make every run measure a fixed size, so that placement is checked against
// worked numbers. On Linux the stand-in keeps the record; on Windows the
// calls are caught in the import tables of the program and of the plug-in,
// which must be loaded before the log is made.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct TextCall {
  int x, y;
  UINT options;
  LONG escapement;
  std::u16string units;  // glyph indices when options hold ETO_GLYPH_INDEX
};

class TextCallLog {
public:
  TextCallLog();
  ~TextCallLog();
  TextCallLog(const TextCallLog &) = delete;
  TextCallLog &operator=(const TextCallLog &) = delete;

  // From now on GetTextExtentPointI answers this size for every run.
  void FixExtent(SIZE size);
  std::vector<TextCall> Calls() const;
  // False where the calls cannot be caught.
  bool active() const { return active_; }

private:
  bool active_ = false;
};
