// Caption text drawn through the platform's own GDI (the stand-in on
// Linux, Wine's or Windows's GDI in the Windows build), so that any script
// shows: each line takes the first face of its style that has all its
// characters.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

struct TextStyle {
  int pixels;                       // em height
  int weight;                       // FW_NORMAL or FW_BOLD
  std::vector<std::string> faces;   // in order of preference
};

class GdiText {
public:
  explicit GdiText(HDC dc);
  ~GdiText();  // every font made is deselected and deleted
  GdiText(const GdiText &) = delete;
  GdiText &operator=(const GdiText &) = delete;

  int Width(const std::string &line, const TextStyle &style);
  int LineHeight(const TextStyle &style);
  void Draw(const std::string &line, int x, int y, const TextStyle &style, COLORREF color);

  // `line` cut into pieces that fit `width`, each after the first led by
  // `indent`: at blanks or after "=", within a word only when it must.
  std::vector<std::string> Wrap(const std::string &line, int width, const TextStyle &style, const std::string &indent);

private:
  // The line's glyphs in the first face that has them all (or the first).
  HFONT Shape(const std::u16string &line, const TextStyle &style, std::vector<WORD> &glyphs);
  HFONT FontOf(const std::string &face, const TextStyle &style);

  HDC dc_;
  HGDIOBJ original_ = nullptr;
  std::map<std::string, HFONT> fonts_;
};
