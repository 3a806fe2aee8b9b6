// Captions drawn into the contact sheet with stb's little quad font: ASCII
// only (other characters show as '?'), wrapped at word breaks.
#pragma once

#include "RgbPicture.h"

#include <string>
#include <vector>

// The lines of `text` that fit in `width` pixels at `scale`.
std::vector<std::string> WrapCaption(const std::string &text, int width, int scale);

// Pixels one line takes downward at `scale`.
int CaptionLineHeight(int scale);

// Draws one line with its top-left at (x, y).
void DrawCaptionLine(RgbPicture &image, int x, int y, const std::string &line, int scale, Rgb color);
