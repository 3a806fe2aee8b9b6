// The comparison corpus: one case a line, "ID<TAB>WIDTHxHEIGHT" followed by
// tab-separated NAME=VALUE settings (UTF-8); '#' lines are comments.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct CorpusCase {
  std::string id;
  int width = 0, height = 0;
  std::vector<std::pair<std::string, std::string>> settings;
  std::string Caption() const;  // the settings, joined by blanks
};

// False with a message on stderr when the file cannot be read or a line is bad.
bool ReadCorpus(const std::string &path, std::vector<CorpusCase> &cases);

// The same settings with the text made empty: the picture without glyphs.
std::vector<std::pair<std::string, std::string>> WithoutText(const CorpusCase &c);
