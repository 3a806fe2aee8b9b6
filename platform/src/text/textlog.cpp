// What tests can ask of the text calls that Windows does not offer: a record
// of each ExtTextOutW (where, how turned, which units) and a fixed answer of
// GetTextExtentPointI, so that placement can be checked as numbers.
#include <standin.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace standin {
namespace {

// The flags are read without the lock first, so that the text calls of a
// program that never records pay for one load each.
struct TextLog {
  std::mutex lock;
  std::atomic<bool> recording{false};
  std::vector<StandInTextCall> calls;
  std::atomic<bool> fixedExtent{false};
  SIZE extent{0, 0};
};

TextLog &Log() {
  static auto *log = new TextLog;  // never destroyed: DCs may outlive statics
  return *log;
}

}  // namespace

// Called from text.cpp.
void RecordTextCall(int x, int y, UINT options, LONG escapement, const WCHAR *units, UINT count) {
  TextLog &log = Log();
  if (!log.recording) return;
  std::lock_guard<std::mutex> hold(log.lock);
  if (!log.recording) return;
  StandInTextCall call{};
  call.x = x;
  call.y = y;
  call.options = options;
  call.escapement = escapement;
  call.count = count;
  if (units) std::copy_n(units, std::min<UINT>(count, STANDIN_TEXT_CALL_UNITS), call.units);
  try {
    log.calls.push_back(call);
  } catch (...) {
  }
}

bool FixedTextExtent(SIZE &size) {
  TextLog &log = Log();
  if (!log.fixedExtent) return false;
  std::lock_guard<std::mutex> hold(log.lock);
  if (log.fixedExtent) size = log.extent;
  return log.fixedExtent;
}

}  // namespace standin

using namespace standin;

void WINAPI StandInRecordTextCalls(BOOL on) {
  TextLog &log = Log();
  std::lock_guard<std::mutex> hold(log.lock);
  log.recording = on != FALSE;
  if (on) log.calls.clear();
}

size_t WINAPI StandInTextCallCount(void) {
  TextLog &log = Log();
  std::lock_guard<std::mutex> hold(log.lock);
  return log.calls.size();
}

BOOL WINAPI StandInTextCallAt(size_t index, StandInTextCall *call) {
  TextLog &log = Log();
  std::lock_guard<std::mutex> hold(log.lock);
  if (!call || index >= log.calls.size()) return FALSE;
  *call = log.calls[index];
  return TRUE;
}

void WINAPI StandInSetTextExtent(const SIZE *size) {
  TextLog &log = Log();
  std::lock_guard<std::mutex> hold(log.lock);
  if (size) log.extent = *size;
  log.fixedExtent = size != nullptr;
}
