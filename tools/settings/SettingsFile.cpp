// Reading settings files, line by line, with a message that points at the
// first line that is wrong.
#include "SettingsFile.h"

#include "Utf.h"
#include "Utf8System.h"

#include <cerrno>
#include <cstring>

namespace {

const char kByteOrderMark[] = "\xEF\xBB\xBF";
const char kBlanks[] = " \t";

std::string Trim(const std::string &text) {
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// An error for one line, or empty; a setting line fills `setting`.
std::string ParseLine(std::string line, Setting &setting, bool &isSetting) {
  isSetting = false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.find('\0') != std::string::npos) return "holds a NUL byte";
  if (!IsValidUtf8(line)) return "is not valid UTF-8";
  const std::string trimmed = Trim(line);
  if (trimmed.empty() || trimmed[0] == '#') return "";
  const size_t equals = line.find('=');
  if (equals == std::string::npos) return "has no '=': want NAME=VALUE, got \"" + trimmed + "\"";
  setting.name = Trim(line.substr(0, equals));
  if (setting.name.empty()) return "has an empty name before '='";
  setting.value = line.substr(equals + 1);
  isSetting = true;
  return "";
}

}  // namespace

std::string ParseSettingsText(const std::string &bytes, std::vector<Setting> &settings) {
  // Notepad's "Unicode" is UTF-16, which a byte-wise reader would only see
  // as NUL bytes.
  if (bytes.compare(0, 2, "\xFF\xFE") == 0 || bytes.compare(0, 2, "\xFE\xFF") == 0)
    return "is UTF-16: save it as UTF-8";
  const size_t start = bytes.compare(0, 3, kByteOrderMark) == 0 ? 3 : 0;
  std::vector<Setting> read;
  size_t lineNumber = 0;
  for (size_t begin = start; begin < bytes.size();) {
    size_t end = bytes.find('\n', begin);
    if (end == std::string::npos) end = bytes.size();
    ++lineNumber;
    Setting setting;
    bool isSetting = false;
    const std::string error = ParseLine(bytes.substr(begin, end - begin), setting, isSetting);
    if (!error.empty()) return "line " + std::to_string(lineNumber) + " " + error;
    if (isSetting) read.push_back(std::move(setting));
    begin = end + 1;
  }
  for (Setting &setting : read) PutSetting(settings, std::move(setting));
  return "";
}

std::string ReadSettingsFile(const std::string &path, std::vector<Setting> &settings) {
  // Linux opens a folder and fails at the first read; Windows refuses it as
  // "permission denied": both would hide the reason.
  if (IsFolderUtf8(path)) return "cannot open settings file " + path + ": " + std::strerror(EISDIR);
  FILE *file = OpenFileUtf8(path, "rb");
  if (!file) return "cannot open settings file " + path + ": " + std::strerror(errno);
  std::string bytes;
  char buffer[4096];
  size_t got = 0;
  while (bytes.size() <= kMaxSettingsFileBytes && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
    bytes.append(buffer, got);
  const bool failed = std::ferror(file) != 0;
  const int reason = errno;
  std::fclose(file);
  if (failed) return "cannot read settings file " + path + ": " + std::strerror(reason);
  if (bytes.size() > kMaxSettingsFileBytes)
    return "settings file " + path + " is larger than " + std::to_string(kMaxSettingsFileBytes) + " bytes";
  const std::string error = ParseSettingsText(bytes, settings);
  return error.empty() ? "" : path + ": " + error;
}
