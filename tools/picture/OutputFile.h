// The picture's file, written as people expect of a tool that writes one.
// A regular file (or one yet to be made) is replaced whole or not at all:
// the bytes go to a temporary file beside it, which replaces it only once
// they are all out, so a failed run leaves no file and an existing file as
// it was. A symbolic link is followed and its target replaced the same way.
// A device, a pipe or any other file that is not regular is written to
// directly, never replaced; "-" is standard output.
#pragma once

#include <cstdio>
#include <string>

class OutputFile {
public:
  // Opens the file (or the temporary file) at once, so that a path that
  // cannot be written is known before any work; error() says why, in the
  // system's words.
  explicit OutputFile(const std::string &path);
  ~OutputFile();  // removes the temporary file unless committed
  OutputFile(const OutputFile &) = delete;
  OutputFile &operator=(const OutputFile &) = delete;

  FILE *file() const { return file_; }
  const std::string &error() const { return error_; }
  // Finishes the file and, for a replaced one, puts it in place; false
  // with error().
  bool Commit();

private:
  bool Fail(const std::string &what);
  void OpenDirectly(const std::string &target);
  void OpenBeside(const std::string &target);

  std::string path_;       // as given, for messages
  std::string target_;     // the file written or replaced
  std::string temporary_;  // empty when writing directly
  FILE *file_ = nullptr;
  bool standardOutput_ = false;
  std::string error_;
};
