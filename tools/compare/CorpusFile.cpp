// Reading the corpus; shared by the renderer of both builds and the comparer.
#include "CorpusFile.h"

#include <cstdio>
#include <fstream>
#include <sstream>

// Turns a tab-separated corpus into cases and derives two things from a case: a caption that joins
// its settings, and the same settings with an empty text. ReadCorpus skips blank lines and
// comments and stops at the first malformed line; cases read before it stay in the vector.
std::string CorpusCase::Caption() const {
  std::string out;
  for (const auto &s : settings) out += (out.empty() ? "" : " ") + s.first + "=" + s.second;
  return out;
}

bool ReadCorpus(const std::string &path, std::vector<CorpusCase> &cases) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    return false;
  }
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // The file is opened in binary, so a CRLF line still carries its '\r', which would otherwise
    // end up in the last value.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::stringstream split(line);
    for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
    CorpusCase c;
    if (fields.size() < 2 || std::sscanf(fields[1].c_str(), "%dx%d", &c.width, &c.height) != 2 || c.width <= 0 ||
        c.height <= 0 || c.width > 4000 || c.height > 4000) {
      std::fprintf(stderr, "%s:%d: want ID<TAB>WxH<TAB>NAME=VALUE...\n", path.c_str(), number);
      return false;
    }
    c.id = fields[0];
    for (size_t i = 2; i < fields.size(); ++i) {
      const size_t equals = fields[i].find('=');
      if (equals == std::string::npos) continue;
      // Splits at the first '=', so text=a=b gives the value a=b. Fields without one are passed
      // over silently.
      c.settings.emplace_back(fields[i].substr(0, equals), fields[i].substr(equals + 1));
    }
    cases.push_back(c);
  }
  return true;
}

std::vector<std::pair<std::string, std::string>> WithoutText(const CorpusCase &c) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto &s : c.settings)
    if (s.first != "texttype" && s.first != "text") out.push_back(s);
  out.emplace_back("texttype", "userdefined");  // no key of the text table: the empty "text" wins
  out.emplace_back("text", "");
  return out;
}
