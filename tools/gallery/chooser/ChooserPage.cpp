// Cards of both builds are on the page at once; the checkbox shows one set.
#include "ChooserPage.h"

#include "Utf8System.h"

#include <cstdio>
#include <sstream>

namespace {

// Builds the whole page as one string in memory and writes it to the file in one go. The fixed
// head with the style rules comes first, then the links to the groups, then a figure for each tile
// under its group's heading. Group names and titles go through the escaping helper on their way
// into text and attributes. Tiles of one group must stand next to each other, since a group starts
// wherever the name differs from the tile before.
std::string Escape(const std::string &text) {
  std::string out;
  // Each character of the input is looked at once, so the & of an entity just added is not escaped
  // again.
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// The rule #wine:checked~main matches only a main that comes after the checkbox under the same
// parent, so the checkbox is written before main and outside it. With no checkbox on the page the
// .windows images stay hidden.
const char kHead[] =
    "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
    "<title>Copy-prevention pattern: choosing a pattern</title>\n"
    "<style>body{font-family:sans-serif;margin:2em;color:#222;background:#f4f4f4}"
    ".tiles{display:flex;flex-wrap:wrap;gap:12px;align-items:flex-start}"
    "figure{margin:0}figure img{display:block;border:1px solid #ccc}"
    "figcaption{font-size:.8em;padding:.2em 0}nav a{margin-right:1em}"
    ".windows{display:none}#wine:checked~main .windows{display:block}#wine:checked~main .linux{display:none}"
    "</style>\n</head>\n<body>\n<h1>Choosing a copy-prevention pattern</h1>\n"
    "<p>Each picture is what the preview plug-in paints for the settings under it. The dark lines are the "
    "choice the tile shows, the grey ones the rest of its settings. Where the text is too small to read on "
    "the card, the card adds the middle of the page painted larger. Click a picture for its settings file, "
    "which <code>preview --settings FILE</code> and a host take as it is.</p>\n";

}  // namespace

bool WriteChooserPage(const std::string &path, const std::vector<ChooserTile> &tiles, bool withWindows) {
  std::ostringstream page;
  page << kHead;
  if (withWindows)
    page << "<input type=\"checkbox\" id=\"wine\"><label for=\"wine\"> show the Windows build, painted under Wine "
            "(unticked: the Linux build)</label>\n";
  page << "<main>\n<nav>";
  std::vector<std::string> groups;
  // Only neighbours are compared: groups A, A, B, A give three links, and the tile loop below
  // gives three headings, numbered from 1 in the same order, so each link finds its anchor.
  for (const ChooserTile &tile : tiles)
    if (groups.empty() || groups.back() != tile.group) groups.push_back(tile.group);
  for (size_t g = 0; g < groups.size(); ++g)
    page << "<a href=\"#group" << g + 1 << "\">" << Escape(groups[g]) << "</a>";
  page << "</nav>\n";
  size_t group = 0;
  for (size_t i = 0; i < tiles.size(); ++i) {
    const ChooserTile &tile = tiles[i];
    if (i == 0 || tiles[i - 1].group != tile.group) {
      if (i > 0) page << "</div>\n";
      page << "<h2 id=\"group" << ++group << "\">" << Escape(tile.group) << "</h2>\n<div class=\"tiles\">\n";
    }
    const std::string settings = SettingsFileOf(tile.id);
    page << "<figure><a href=\"" << settings << "\">"
         << "<img class=\"linux\" src=\"cards/" << tile.id << "-linux.png\" alt=\"" << Escape(tile.title) << "\">";
    if (withWindows)
      page << "<img class=\"windows\" src=\"cards/" << tile.id << "-windows.png\" alt=\"" << Escape(tile.title)
           << ", Windows build\">";
    page << "</a><figcaption><a href=\"" << settings << "\">" << Escape(tile.title) << ": settings</a></figcaption></figure>\n";
  }
  page << "</div>\n</main>\n</body>\n</html>\n";
  const std::string text = page.str();
  FILE *file = OpenFileUtf8(path, "wb");
  if (!file) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // fclose stands first so that the file is closed even after a short write; its own failure
  // counts too, as buffered bytes may reach the disk only then.
  return std::fclose(file) == 0 && written;
}
