// Drawing objects that must be released on every way out of a paint,
// exceptions included: an object or a DC deleted at scope exit, and a
// selection undone at scope exit. Each guard tells the call ledger what it
// owes, so that a structured fault, which runs no destructor, settles it too.
#pragma once

#include "CallLedger.h"

#include <windows.h>

// A handle released by Release at scope exit; a null handle is not released.
template <class Handle, BOOL (*Release)(Handle)>
class ScopedHandle {
public:
  explicit ScopedHandle(Handle handle)
      : handle_(handle), owed_(handle ? call_ledger::Remember(&ReleaseOwed, nullptr, handle) : 0) {}
  ~ScopedHandle() {
    call_ledger::Forget(owed_);
    if (handle_) Release(handle_);
  }
  ScopedHandle(const ScopedHandle &) = delete;
  ScopedHandle &operator=(const ScopedHandle &) = delete;
  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }

private:
  static void ReleaseOwed(HDC, HGDIOBJ object) { Release(static_cast<Handle>(object)); }

  Handle handle_;
  size_t owed_;
};

inline BOOL ReleaseObject(HGDIOBJ object) { return DeleteObject(object); }
inline BOOL ReleaseDc(HDC dc) { return DeleteDC(dc); }

using ScopedObject = ScopedHandle<HGDIOBJ, ReleaseObject>;
using ScopedDc = ScopedHandle<HDC, ReleaseDc>;

class ScopedSelection {
public:
  ScopedSelection(HDC dc, HGDIOBJ object)
      : dc_(dc), previous_(SelectObject(dc, object)),
        owed_(Selected() ? call_ledger::Remember(&Restore, dc, previous_) : 0) {}
  ~ScopedSelection() {
    call_ledger::Forget(owed_);
    if (Selected()) Restore(dc_, previous_);
  }
  ScopedSelection(const ScopedSelection &) = delete;
  ScopedSelection &operator=(const ScopedSelection &) = delete;

private:
  bool Selected() const { return previous_ && previous_ != HGDI_ERROR; }
  static void Restore(HDC dc, HGDIOBJ previous) { SelectObject(dc, previous); }

  HDC dc_;
  HGDIOBJ previous_;
  size_t owed_;
};

class ScopedClip {
public:
  ScopedClip(HDC dc, HRGN region) : dc_(dc) {
    SelectClipRgn(dc, region);
    owed_ = call_ledger::Remember(&Clear, dc, nullptr);
  }
  ~ScopedClip() {
    call_ledger::Forget(owed_);
    Clear(dc_, nullptr);
  }
  ScopedClip(const ScopedClip &) = delete;
  ScopedClip &operator=(const ScopedClip &) = delete;

private:
  static void Clear(HDC dc, HGDIOBJ) { SelectClipRgn(dc, nullptr); }

  HDC dc_;
  size_t owed_ = 0;
};
