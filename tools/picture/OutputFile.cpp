// The temporary name carries the process id, so two runs writing the same
// picture do not share one; it lies beside the file it replaces, because a
// rename cannot cross file systems.
#include "OutputFile.h"

#include "Utf8System.h"

#include <cerrno>
#include <cstring>

namespace {

std::string FolderOf(const std::string &path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? "." : slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

}  // namespace

OutputFile::OutputFile(const std::string &path) : path_(path) {
  if (path == "-") {
    file_ = BinaryStandardOutput();
    standardOutput_ = true;
    return;
  }
  if (!FinalPathUtf8(path, target_)) {
    Fail("cannot follow the links of " + path);
    return;
  }
  switch (KindOfPathUtf8(target_)) {
    case PathKind::Folder:
      errno = EISDIR;
      Fail("cannot write " + path);
      return;
    case PathKind::Other:
      OpenDirectly(target_);
      return;
    case PathKind::Regular:
    case PathKind::Missing:
      OpenBeside(target_);
      return;
  }
}

OutputFile::~OutputFile() {
  if (file_ && !standardOutput_) std::fclose(file_);
  if (!temporary_.empty()) RemoveFileUtf8(temporary_);
}

void OutputFile::OpenDirectly(const std::string &target) {
  file_ = OpenFileUtf8(target, "wb");
  if (!file_) Fail("cannot write " + path_);
}

void OutputFile::OpenBeside(const std::string &target) {
  for (int attempt = 0; attempt < 100 && !file_; ++attempt) {
    temporary_ = target + ".part" + std::to_string(ProcessId()) + "-" + std::to_string(attempt);
    file_ = CreateNewFileUtf8(temporary_);
    if (!file_ && errno != EEXIST) break;
  }
  if (file_) return;
  temporary_.clear();
  const int reason = errno;
  // The file is there but no new one can be made beside it: the folder is
  // at fault, not the file, which may well be writable.
  if (KindOfPathUtf8(target) == PathKind::Regular) {
    errno = reason;
    Fail("cannot write " + path_ + ": its folder " + FolderOf(target) +
         " takes no new file, and the picture is written beside it first, to replace it whole");
    return;
  }
  errno = reason;
  Fail("cannot write " + path_);
}

bool OutputFile::Fail(const std::string &what) {
  error_ = what + ": " + std::strerror(errno);
  return false;
}

bool OutputFile::Commit() {
  if (!file_) return false;
  const bool flushed = std::fflush(file_) == 0 && !std::ferror(file_);
  const int flushError = errno;
  const bool closed = standardOutput_ || std::fclose(file_) == 0;
  file_ = nullptr;
  if (!flushed || !closed) {
    errno = flushed ? errno : flushError;
    return Fail("cannot write " + path_);
  }
  if (temporary_.empty()) return true;
  if (!ReplaceFileUtf8(temporary_, target_)) return Fail("cannot put the picture in place as " + path_);
  temporary_.clear();
  return true;
}
