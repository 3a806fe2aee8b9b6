// The resizable layout: every control keeps the place the resource script
// gives it, and an anchor rule says which edges follow the window's right
// and bottom edges. Places scale with the base units of the dialog's
// current font, so a font made for a new DPI scales the whole layout.
#pragma once

#include <windows.h>

#include <vector>

class DialogLayout {
public:
  // Records the controls' places as the dialog manager put them.
  void Capture(HWND dialog);
  // A new font for a new DPI: base units from it, then Apply.
  void UseFont(HWND dialog, HFONT font);
  // Places every control for the dialog's current client size.
  void Apply(HWND dialog);
  // The smallest window: the script's size at the current base units.
  SIZE MinimumWindowSize(HWND dialog) const;
  // Fixes the preview's client area to width x height (0 x 0: follows the
  // window) and grows the window to hold it.
  void FixPreviewSize(HWND dialog, int previewId, int width, int height);

  SIZE baseUnits() const { return base_; }

private:
  struct Place {
    int id;
    RECT units;  // pixels at the base units of Capture
    unsigned anchors;
  };
  RECT ToPixels(const RECT &units) const;
  SIZE DesignClient() const;

  std::vector<Place> places_;
  RECT designUnits_{};
  SIZE base_{};
  SIZE captureBase_{1, 1};
  int previewId_ = 0;
  SIZE fixedPreview_{};
};

// The base units of a font, the dialog manager's way: the average width of
// the 52 Latin letters and the font's height.
SIZE FontBaseUnits(HFONT font);
