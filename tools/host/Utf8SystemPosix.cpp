// Linux: arguments and file names are already bytes, taken as UTF-8.
#include "Utf8System.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::vector<std::string> ProgramArguments(int argc, char **argv) { return std::vector<std::string>(argv, argv + argc); }

FILE *OpenFileUtf8(const std::string &path, const char *mode) { return std::fopen(path.c_str(), mode); }

bool RemoveFileUtf8(const std::string &path) { return std::remove(path.c_str()) == 0; }

FILE *CreateNewFileUtf8(const std::string &path) {
  const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (descriptor < 0) return nullptr;
  FILE *file = fdopen(descriptor, "wb");
  if (!file) close(descriptor);
  return file;
}

bool ReplaceFileUtf8(const std::string &from, const std::string &to) { return std::rename(from.c_str(), to.c_str()) == 0; }

bool IsFolderUtf8(const std::string &path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

unsigned long ProcessId() { return static_cast<unsigned long>(getpid()); }
