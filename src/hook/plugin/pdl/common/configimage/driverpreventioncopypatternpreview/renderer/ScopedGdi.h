// Drawing objects that must be released on every way out of a paint,
// exceptions included: an object or a DC deleted at scope exit, and a
// selection undone at scope exit.
#pragma once

#include <windows.h>

class ScopedObject {
public:
  explicit ScopedObject(HGDIOBJ object) : object_(object) {}
  ~ScopedObject() {
    if (object_) DeleteObject(object_);
  }
  ScopedObject(const ScopedObject &) = delete;
  ScopedObject &operator=(const ScopedObject &) = delete;
  HGDIOBJ get() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

private:
  HGDIOBJ object_;
};

class ScopedDc {
public:
  explicit ScopedDc(HDC dc) : dc_(dc) {}
  ~ScopedDc() {
    if (dc_) DeleteDC(dc_);
  }
  ScopedDc(const ScopedDc &) = delete;
  ScopedDc &operator=(const ScopedDc &) = delete;
  HDC get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

private:
  HDC dc_;
};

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
