// Writing settings back in the form the settings file reader takes.
#include "SettingsText.h"

#include "Utf8System.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

// Builds the settings text in memory and writes it to a file in one piece, returning any failure
// as a message.
std::string FormatSettingsText(const std::vector<Setting> &settings) {
  std::string text = "# copy-prevention pattern settings\n";
  for (const Setting &setting : settings) text += setting.name + "=" + setting.value + "\n";
  return text;
}

std::string WriteSettingsFile(const std::string &path, const std::vector<Setting> &settings) {
  // Binary mode keeps the line ends as the text has them.
  FILE *file = OpenFileUtf8(path, "wb");
  if (!file) return "cannot write " + path + ": " + std::strerror(errno);
  const std::string text = FormatSettingsText(settings);
  // Flushing brings out errors of buffered data before the close.
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
  // Saved here because fclose may change errno.
  const int writeError = errno;
  const bool closed = std::fclose(file) == 0;
  if (written && closed) return "";
  return "cannot write " + path + ": " + std::strerror(written ? errno : writeError);
}
