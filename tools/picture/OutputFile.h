// The picture's file, written whole or not at all: the bytes go to a
// temporary file beside it, which replaces it only once they are all out.
// A failed run leaves no file behind and an existing file as it was.
#pragma once

#include <cstdio>
#include <string>

class OutputFile {
public:
  // Makes the temporary file at once, so that a path that cannot be written
  // is known before any work; error() says why, in the system's words.
  explicit OutputFile(const std::string &path);
  ~OutputFile();  // removes the temporary file unless committed
  OutputFile(const OutputFile &) = delete;
  OutputFile &operator=(const OutputFile &) = delete;

  FILE *file() const { return file_; }
  const std::string &error() const { return error_; }
  // Closes the temporary file and puts it in place; false with error().
  bool Commit();

private:
  bool Fail(const std::string &what);

  std::string path_;
  std::string temporary_;
  FILE *file_ = nullptr;
  std::string error_;
};
