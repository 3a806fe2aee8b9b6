// The temporary name carries the process id, so two runs writing the same
// picture do not share one.
#include "OutputFile.h"

#include "Utf8System.h"

#include <cerrno>
#include <cstring>

OutputFile::OutputFile(const std::string &path) : path_(path) {
  if (IsFolderUtf8(path)) {
    errno = EISDIR;
    Fail("cannot write " + path);
    return;
  }
  for (int attempt = 0; attempt < 100 && !file_; ++attempt) {
    temporary_ = path + ".part" + std::to_string(ProcessId()) + "-" + std::to_string(attempt);
    file_ = CreateNewFileUtf8(temporary_);
    if (!file_ && errno != EEXIST) break;
  }
  if (!file_) {
    temporary_.clear();
    Fail("cannot write " + path);
  }
}

OutputFile::~OutputFile() {
  if (file_) std::fclose(file_);
  if (!temporary_.empty()) RemoveFileUtf8(temporary_);
}

bool OutputFile::Fail(const std::string &what) {
  error_ = what + ": " + std::strerror(errno);
  return false;
}

bool OutputFile::Commit() {
  if (!file_) return false;
  const bool flushed = std::fflush(file_) == 0 && !std::ferror(file_);
  const int flushError = errno;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!flushed || !closed) {
    errno = flushed ? errno : flushError;
    return Fail("cannot write " + path_);
  }
  if (!ReplaceFileUtf8(temporary_, path_)) return Fail("cannot put the picture in place as " + path_);
  temporary_.clear();
  return true;
}
