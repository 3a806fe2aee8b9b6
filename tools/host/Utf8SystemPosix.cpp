// Linux: arguments and file names are already bytes, taken as UTF-8.
#include "Utf8System.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Gives the tools their arguments, files and path checks through plain POSIX calls, handing each
// path to the system byte for byte. Failures come back as null or false with errno left as the
// system call set it, so a caller must read errno before its next call. OutputFile uses these in
// order: it resolves links, asks what kind of file the path names, creates a new file and finally
// renames it.
std::vector<std::string> ProgramArguments(int argc, char **argv) { return std::vector<std::string>(argv, argv + argc); }

FILE *OpenFileUtf8(const std::string &path, const char *mode) { return std::fopen(path.c_str(), mode); }

bool RemoveFileUtf8(const std::string &path) { return std::remove(path.c_str()) == 0; }

FILE *CreateNewFileUtf8(const std::string &path) {
  // O_EXCL makes an existing name fail with EEXIST, the one error on which OutputFile tries its
  // next temporary name.
  const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (descriptor < 0) return nullptr;
  FILE *file = fdopen(descriptor, "wb");
  // Until fdopen succeeds the descriptor belongs to this function; afterwards fclose closes it.
  if (!file) close(descriptor);
  return file;
}

bool ReplaceFileUtf8(const std::string &from, const std::string &to) { return std::rename(from.c_str(), to.c_str()) == 0; }

bool IsFolderUtf8(const std::string &path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

PathKind KindOfPathUtf8(const std::string &path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return PathKind::Missing;
  if (S_ISREG(info.st_mode)) return PathKind::Regular;
  return S_ISDIR(info.st_mode) ? PathKind::Folder : PathKind::Other;
}

// Link by link, as the kernel follows them, and with its limit of 40.
bool FinalPathUtf8(const std::string &path, std::string &final) {
  final = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info;
    if (lstat(final.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
    // Some links, such as those under /proc, report a size of 0, hence the 4096 fallback.
    std::string target(static_cast<size_t>(info.st_size > 0 ? info.st_size : 4096) + 1, '\0');
    const ssize_t length = readlink(final.c_str(), &target[0], target.size());
    if (length < 0) return false;
    target.resize(static_cast<size_t>(length));
    const size_t slash = final.find_last_of('/');
    // A relative target counts from the link's own folder: out/a.png pointing to b.png becomes
    // out/b.png, while an absolute target replaces the path.
    final = target[0] == '/' || slash == std::string::npos ? target : final.substr(0, slash + 1) + target;
  }
  errno = ELOOP;
  return false;
}

FILE *BinaryStandardOutput() { return stdout; }

unsigned long ProcessId() { return static_cast<unsigned long>(getpid()); }
