// Drawing objects that must be released on every way out of a paint,
// exceptions included: an object or a DC deleted at scope exit, and a
// selection undone at scope exit.
#pragma once

#include <windows.h>

// A handle released by Release at scope exit; a null handle is not released.
template <class Handle, BOOL (*Release)(Handle)>
class ScopedHandle {
public:
  explicit ScopedHandle(Handle handle) : handle_(handle) {}
  ~ScopedHandle() {
    if (handle_) Release(handle_);
  }
  ScopedHandle(const ScopedHandle &) = delete;
  ScopedHandle &operator=(const ScopedHandle &) = delete;
  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }

private:
  Handle handle_;
};

inline BOOL ReleaseObject(HGDIOBJ object) { return DeleteObject(object); }
inline BOOL ReleaseDc(HDC dc) { return DeleteDC(dc); }

using ScopedObject = ScopedHandle<HGDIOBJ, ReleaseObject>;
using ScopedDc = ScopedHandle<HDC, ReleaseDc>;

class ScopedSelection {
public:
  ScopedSelection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ~ScopedSelection() {
    if (previous_ && previous_ != HGDI_ERROR) SelectObject(dc_, previous_);
  }
  ScopedSelection(const ScopedSelection &) = delete;
  ScopedSelection &operator=(const ScopedSelection &) = delete;

private:
  HDC dc_;
  HGDIOBJ previous_;
};

class ScopedClip {
public:
  ScopedClip(HDC dc, HRGN region) : dc_(dc) { SelectClipRgn(dc, region); }
  ~ScopedClip() { SelectClipRgn(dc_, nullptr); }
  ScopedClip(const ScopedClip &) = delete;
  ScopedClip &operator=(const ScopedClip &) = delete;

private:
  HDC dc_;
};
