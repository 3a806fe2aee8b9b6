// The plug-in's drawing calls written down: each GDI and USER call of one
// paint with its arguments, what its pointers pointed to and its answer. The
// tape can then be played against real GDI with no plug-in (what the paint
// costs GDI alone), or answer the plug-in's own calls with no GDI at all (what
// the paint costs the plug-in alone). One tape at a time per process.
#pragma once

#include <windows.h>

#include <cstddef>

namespace bench {

class GdiCallTape {
public:
  GdiCallTape() = default;
  GdiCallTape(const GdiCallTape &) = delete;
  GdiCallTape &operator=(const GdiCallTape &) = delete;
  ~GdiCallTape() { Unhook(); }

  // Points the module's GDI32 and USER32 imports at the tape, or back.
  bool Hook(HMODULE module);
  void Unhook();

  // Calls pass through, written down from empty (hostDc: the host's DC,
  // which a replay keeps).
  void Record(HDC hostDc);
  // Calls are answered from the tape, from its start, without GDI.
  void Answer();
  // Calls pass through, unwritten.
  void Pass();

  size_t calls() const;
  // Whether every answered call was the one on the tape at its place.
  bool answeredInOrder() const;

  // The tape against real GDI: handles it made map to those the replay
  // makes, the plug-in's memory DC and its bitmap to replayDc and the
  // bitmap selected in it; the host's DC stays.
  void Replay(HDC replayDc) const;
  // The tape answering its own calls, made from here with no plug-in: what
  // answering costs, to be taken off the answered paint.
  void AnswerAlone();
};

}  // namespace bench
