// What the tool takes from the system, in UTF-8 on both builds: its
// arguments and the files it opens by name. Windows gives the command line
// and file names in UTF-16; Linux passes bytes through unchanged.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// Every argument, the program's own name first.
std::vector<std::string> ProgramArguments(int argc, char **argv);

// fopen for a UTF-8 path; null with errno set when it fails.
FILE *OpenFileUtf8(const std::string &path, const char *mode);
bool RemoveFileUtf8(const std::string &path);

// A file that must not exist yet, opened for writing in binary; null with
// errno set when it exists or cannot be made.
FILE *CreateNewFileUtf8(const std::string &path);
// Renames `from` to `to`, replacing a file there; false with errno set.
bool ReplaceFileUtf8(const std::string &from, const std::string &to);
bool IsFolderUtf8(const std::string &path);

// What a path names once symbolic links are followed.
enum class PathKind {
  Missing,  // nothing there yet (or the system cannot tell)
  Regular,  // a plain file
  Folder,
  Other,    // a device, a pipe, a socket: written to, never replaced
};
PathKind KindOfPathUtf8(const std::string &path);
// The file a chain of symbolic links ends at (which may not exist yet);
// the path itself when it is no link. False with errno set on a loop.
bool FinalPathUtf8(const std::string &path, std::string &final);
// Standard output in binary, so that a picture's bytes pass unchanged.
FILE *BinaryStandardOutput();
unsigned long ProcessId();
