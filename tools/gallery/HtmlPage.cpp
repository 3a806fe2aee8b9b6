// One page, no scripts and no styles from elsewhere, so it opens from disk.
#include "HtmlPage.h"

#include "Utf8System.h"

#include <cstdio>
#include <sstream>

namespace {

// Builds the gallery page as one string and writes it to disk in a single call. Titles, captions
// and the sheet's file name are escaped one character at a time, so the ampersands of the entities
// it adds are not escaped again. Each table row pairs a tile with the comparison at the same
// index, so the comparisons need an entry for every tile, in the same order.
std::string Escape(const std::string &text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// 1200 of 480000 gives "1200 pixels (0.25%)". A total of zero, as for an empty picture, shows
// 0.00% and avoids dividing by zero.
std::string Share(const TileComparison &comparison) {
  char text[64];
  std::snprintf(text, sizeof text, "%ld pixels (%.2f%%)", comparison.differing,
                comparison.total ? 100.0 * comparison.differing / comparison.total : 0.0);
  return text;
}

const char kHead[] =
    "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
    "<title>Copy-prevention pattern preview: gallery</title>\n"
    "<style>body{font-family:sans-serif;margin:2em;color:#222}"
    "img{max-width:100%;border:1px solid #ccc}td,th{padding:.2em .6em;text-align:left;vertical-align:top}"
    "tr:nth-child(even){background:#f4f4f4}code{white-space:pre-wrap}</style>\n</head>\n<body>\n"
    "<h1>Copy-prevention pattern preview: gallery</h1>\n"
    "<p>Each tile shows the same settings painted three ways: by the Linux build, by the Windows build "
    "under Wine, and the pixels in which the two differ (red; the rest faded). "
    "They should differ only where glyph shapes do.</p>\n";

}  // namespace

bool WriteHtmlPage(const std::string &path, const std::string &sheetFile, const std::vector<GalleryTile> &tiles,
                   const std::vector<TileComparison> &comparisons) {
  std::ostringstream page;
  page << kHead << "<p><img src=\"" << Escape(sheetFile) << "\" alt=\"contact sheet of every tile\"></p>\n"
       << "<table>\n<tr><th>#</th><th>Tile</th><th>Settings</th><th>Linux and Wine differ in</th></tr>\n";
  for (size_t i = 0; i < tiles.size(); ++i) {
    // Counting from 1 matches the number drawn before each title on the contact sheet.
    page << "<tr><td>" << i + 1 << "</td><td>" << Escape(tiles[i].title) << "</td><td><code>"
         << Escape(tiles[i].caption) << "</code></td><td>" << Share(comparisons[i]) << "</td></tr>\n";
  }
  page << "</table>\n</body>\n</html>\n";
  const std::string text = page.str();
  FILE *file = OpenFileUtf8(path, "wb");
  if (!file) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // fclose stands first so that the file is closed even after a short write; its result counts
  // too, because buffered data may fail to reach the disk only then.
  return std::fclose(file) == 0 && written;
}
