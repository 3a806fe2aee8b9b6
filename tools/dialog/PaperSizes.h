// The papers the dialog offers, with their upright sizes in tenths of a
// millimetre as documentsize_x and documentsize_y take them.
#pragma once

#include <string>
#include <vector>

struct PaperSize {
  const char *name;
  int width;   // tenths of a millimetre, upright
  int height;
};

// A3 to Legal, in the order the paper list shows them; "Custom" follows.
const std::vector<PaperSize> &PaperSizes();

// The index of the paper of these sides, or -1 when none has them.
int FindPaper(int width, int height);

// Tenths of a millimetre as the custom boxes show millimetres ("210",
// "215.9"), and back; false when the text is not a number of millimetres.
std::string TenthsToMillimetres(int tenths);
bool MillimetresToTenths(const std::string &text, int &tenths);
