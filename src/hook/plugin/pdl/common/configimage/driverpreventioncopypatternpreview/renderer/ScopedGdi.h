// Drawing objects that must be released on every way out of a paint,
// exceptions included: an object or a DC deleted at scope exit, and a
// selection undone at scope exit. Each guard tells the call ledger what it
// owes as soon as the effect exists, and forgets it only once the undoing has
// returned, so that a structured fault, which runs no destructor, settles
// it too, even when it came inside the undoing.
#pragma once

#include "CallLedger.h"

#include <windows.h>

// A handle released by Release at scope exit; a null handle is not released.
template <class Handle, BOOL (*Release)(Handle)>
class ScopedHandle {
public:
  explicit ScopedHandle(Handle handle)
      : handle_(handle), owed_(handle ? call_ledger::Owe<Handle, ReleaseOwed>(handle) : 0) {}
  ~ScopedHandle() {
    if (handle_) Release(handle_);
    call_ledger::Forget(owed_);
  }
  ScopedHandle(const ScopedHandle &) = delete;
  ScopedHandle &operator=(const ScopedHandle &) = delete;
  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }

private:
  static void ReleaseOwed(Handle &handle) { Release(handle); }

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
      : selection_{dc, SelectObject(dc, object)},
        owed_(Selected() ? call_ledger::Owe<Selection, Restore>(selection_) : 0) {}
  ~ScopedSelection() {
    if (Selected()) Restore(selection_);
    call_ledger::Forget(owed_);
  }
  ScopedSelection(const ScopedSelection &) = delete;
  ScopedSelection &operator=(const ScopedSelection &) = delete;

private:
  struct Selection {
    HDC dc;
    HGDIOBJ previous;
  };
  bool Selected() const { return selection_.previous && selection_.previous != HGDI_ERROR; }
  static void Restore(Selection &selection) { SelectObject(selection.dc, selection.previous); }

  Selection selection_;
  size_t owed_;
};

class ScopedClip {
public:
  // Owed before it is set: clearing a clip that never came is harmless.
  ScopedClip(HDC dc, HRGN region) : dc_(dc), owed_(call_ledger::Owe<HDC, Clear>(dc)) { SelectClipRgn(dc, region); }
  ~ScopedClip() {
    Clear(dc_);
    call_ledger::Forget(owed_);
  }
  ScopedClip(const ScopedClip &) = delete;
  ScopedClip &operator=(const ScopedClip &) = delete;

private:
  static void Clear(HDC &dc) { SelectClipRgn(dc, nullptr); }

  HDC dc_;
  size_t owed_;
};
