// Comparison and printing of the Win32 geometry records, for assertions.
#pragma once

#include <windows.h>

#include <ostream>

// These operators stay in the global namespace, where the Win32 records live, so that GoogleTest's
// templates find them by argument-dependent lookup.
inline bool operator==(const POINT &a, const POINT &b) { return a.x == b.x && a.y == b.y; }
// Edges are compared as they stand: two empty rectangles at different places are unequal.
inline bool operator==(const RECT &a, const RECT &b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline bool operator==(const SIZE &a, const SIZE &b) { return a.cx == b.cx && a.cy == b.cy; }
inline std::ostream &operator<<(std::ostream &out, const POINT &p) { return out << "(" << p.x << ", " << p.y << ")"; }
inline std::ostream &operator<<(std::ostream &out, const SIZE &s) { return out << s.cx << " x " << s.cy; }
// Prints the four edges, not a width and height.
inline std::ostream &operator<<(std::ostream &out, const RECT &r) {
  return out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
