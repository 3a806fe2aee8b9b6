// What -o does to each kind of file it may name, as a person expects of a
// tool that writes one: a regular file replaced whole, a link's target
// replaced and the link kept, a device or a pipe written to and left what
// it was, "-" on standard output; and a refusal that names whose fault it
// is. Run as root as CI runs them, where permissions stop nothing, and so
// only ever on files of their own folder.
#include "PluginLibrary.h"
#include "PreviewOptions.h"
#include "PreviewRender.h"
#include "SettingsFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

const std::vector<Setting> kGood = {
    {"documentsize_x", "2100"}, {"documentsize_y", "2970"}, {"texttype", "loginname"}, {"size", "36"}};
const char kOlder[] = "an older picture";

std::string Contents(const fs::path &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool IsPng(const std::string &bytes) { return bytes.compare(0, 8, "\x89PNG\r\n\x1A\n") == 0 && bytes.size() > 100; }

int Render(const std::string &output, std::string &messages) {
  PreviewOptions options;
  options.output = output;
  options.plugin = DefaultPluginPath();
  options.quiet = true;
  ::testing::internal::CaptureStderr();
  const int status = RenderPreview(options, kGood);
  messages = ::testing::internal::GetCapturedStderr();
  return status;
}

bool LeftoverParts(const fs::path &folder) {
  for (const fs::directory_entry &entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().find(".part") != std::string::npos) return true;
  return false;
}

class OutputKinds : public ::testing::Test {
protected:
  void SetUp() override {
    folder_ = fs::current_path() / "output-kinds-tests";
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(folder_, fs::perms::owner_all, ignored);
    fs::remove_all(folder_, ignored);
  }
  fs::path folder_;
};

TEST_F(OutputKinds, ARegularFileIsReplacedWhole) {
  const fs::path file = folder_ / "out.png";
  std::ofstream(file, std::ios::binary) << kOlder;
  std::string messages;
  EXPECT_EQ(Render(file.string(), messages), 0) << messages;
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
  EXPECT_TRUE(IsPng(Contents(file)));
  EXPECT_FALSE(LeftoverParts(folder_));
}

// Standard output sent to a file of the test's own, in binary: a capture
// in text mode would stop at the PNG signature's Ctrl-Z on Windows.
std::string RenderToStandardOutput(const fs::path &capture, int &status, std::string &messages) {
  std::fflush(stdout);
  const int saved = dup(1);
  FILE *file = std::fopen(capture.string().c_str(), "wb");
  if (saved < 0 || !file) return "";
  dup2(fileno(file), 1);
  status = Render("-", messages);
  std::fflush(stdout);
  dup2(saved, 1);
  close(saved);
  std::fclose(file);
  return Contents(capture);
}

TEST_F(OutputKinds, StandardOutputTakesThePicture) {
  int status = -1;
  std::string messages;
  const std::string written = RenderToStandardOutput(folder_ / "standard-output", status, messages);
  EXPECT_EQ(status, 0) << messages;
  EXPECT_TRUE(IsPng(written)) << written.size() << " bytes";
  EXPECT_FALSE(fs::exists(fs::current_path() / "-"));
}

#ifdef _WIN32
TEST_F(OutputKinds, TheNullDeviceIsWrittenToNeverReplaced) {
  std::string messages;
  EXPECT_EQ(Render("NUL", messages), 0) << messages;
  EXPECT_FALSE(fs::exists(fs::current_path() / "NUL.part"));
}
#else
TEST_F(OutputKinds, ALinkIsFollowedAndKept) {
  struct Case {
    const char *what;
    bool targetExists;
    const char *link;    // in the folder
    const char *target;  // as the link names it
  };
  fs::create_directories(folder_ / "pictures");
  const Case cases[] = {
      {"a link to a file", true, "link.png", "real.png"},
      {"a link to a file in a folder", true, "deep.png", "pictures/real.png"},
      {"a link to a link", true, "twice.png", "link.png"},
      {"a link to nothing yet", false, "dangling.png", "new.png"},
  };
  for (const Case &c : cases) {
    const fs::path target = folder_ / c.target;
    if (c.targetExists && !fs::is_symlink(target)) std::ofstream(target, std::ios::binary) << kOlder;
    fs::create_symlink(c.target, folder_ / c.link);
    std::string messages;
    EXPECT_EQ(Render((folder_ / c.link).string(), messages), 0) << c.what << "\n" << messages;
    EXPECT_TRUE(fs::is_symlink(folder_ / c.link)) << c.what << ": the link was replaced";
    EXPECT_EQ(fs::read_symlink(folder_ / c.link), c.target) << c.what;
    EXPECT_TRUE(IsPng(Contents(fs::canonical(folder_ / c.link)))) << c.what << ": the target holds no picture";
    EXPECT_FALSE(LeftoverParts(folder_) || LeftoverParts(folder_ / "pictures")) << c.what;
  }
}

// Device nodes of the test's own, never the system's: a tool that replaced
// what it names would otherwise take the machine's /dev/null with it.
TEST_F(OutputKinds, DevicesAreWrittenToNeverReplaced) {
  struct Case {
    const char *name;
    unsigned major, minor;
    int status;
    const char *message;
  };
  const Case cases[] = {
      {"null", 1, 3, 0, ""},
      {"full", 1, 7, 6, "full: No space left on device"},
  };
  for (const Case &c : cases) {
    const fs::path device = folder_ / c.name;
    if (mknod(device.c_str(), S_IFCHR | 0666, makedev(c.major, c.minor)) != 0)
      GTEST_SKIP() << "cannot make a device node here (not root?)";
    const int probe = open(device.c_str(), O_WRONLY);
    if (probe < 0) GTEST_SKIP() << "device nodes do not open here (a nodev mount?)";
    close(probe);
    std::string messages;
    EXPECT_EQ(Render(device.string(), messages), c.status) << c.name << "\n" << messages;
    EXPECT_NE(messages.find(c.message), std::string::npos) << c.name << "\n" << messages;
    EXPECT_TRUE(fs::is_character_file(fs::symlink_status(device))) << c.name << " is no longer a device";
  }
  // Through a link too.
  fs::create_symlink("null", folder_ / "null.png");
  std::string messages;
  EXPECT_EQ(Render((folder_ / "null.png").string(), messages), 0) << messages;
  EXPECT_TRUE(fs::is_symlink(folder_ / "null.png"));
  EXPECT_TRUE(fs::is_character_file(fs::symlink_status(folder_ / "null")));
  EXPECT_FALSE(LeftoverParts(folder_));
}

// The reader opens first, without waiting, so that the tool's open does
// not wait either; the picture fits in the pipe's buffer.
TEST_F(OutputKinds, APipeIsWrittenToNeverReplaced) {
  const fs::path pipe = folder_ / "pipe.png";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::string messages;
  const int status = Render(pipe.string(), messages);
  std::string read;
  char buffer[4096];
  for (ssize_t got; (got = ::read(reader, buffer, sizeof buffer)) > 0;) read.append(buffer, static_cast<size_t>(got));
  close(reader);
  EXPECT_EQ(status, 0) << messages;
  EXPECT_TRUE(IsPng(read)) << read.size() << " bytes came through the pipe";
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(pipe)));
  EXPECT_FALSE(LeftoverParts(folder_));
}

// A file that may be written in a folder that takes no new file: the
// folder is at fault, and the file stays as it was. Root passes every
// permission, so the check runs as nobody for the while, in the system's
// temporary folder, which nobody can reach wherever the build lies.
TEST_F(OutputKinds, AFolderThatTakesNoNewFileIsNamed) {
  const fs::path base = fs::temp_directory_path() / ("output-kinds-" + std::to_string(getpid()));
  const fs::path folder = base / "locked";
  fs::remove_all(base);
  fs::create_directories(folder);
  fs::permissions(base, fs::perms::all);
  const fs::path file = folder / "out.png";
  std::ofstream(file, std::ios::binary) << kOlder;
  fs::permissions(file, fs::perms::all);
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(seteuid(65534), 0);
  }
  std::string messages;
  const int status = Render(file.string(), messages);
  if (root) {
    ASSERT_EQ(seteuid(0), 0);
  }
  EXPECT_EQ(status, 6) << messages;
  EXPECT_NE(messages.find("cannot write " + file.string() + ": its folder " + folder.string() + " takes no new file"),
            std::string::npos)
      << messages;
  EXPECT_NE(messages.find("Permission denied"), std::string::npos) << messages;
  EXPECT_EQ(Contents(file), kOlder);
  fs::permissions(folder, fs::perms::owner_all);
  fs::remove_all(base);
}
#endif

TEST_F(OutputKinds, ALinkToAFolderIsRefused) {
  fs::create_directories(folder_ / "a-folder");
  std::string messages;
  EXPECT_EQ(Render((folder_ / "a-folder").string(), messages), 6);
  EXPECT_NE(messages.find("a-folder: Is a directory"), std::string::npos) << messages;
#ifndef _WIN32
  fs::create_symlink("a-folder", folder_ / "to-folder.png");
  EXPECT_EQ(Render((folder_ / "to-folder.png").string(), messages), 6);
  EXPECT_NE(messages.find("to-folder.png: Is a directory"), std::string::npos) << messages;
  EXPECT_TRUE(fs::is_symlink(folder_ / "to-folder.png"));
#endif
}

// A folder given as a settings file says why it cannot be read.
TEST(SettingsFileRefusal, AFolderGivesItsReason) {
  std::vector<Setting> settings;
  const std::string error = ReadSettingsFile(fs::current_path().string(), settings);
  EXPECT_NE(error.find("cannot open settings file " + fs::current_path().string() + ": Is a directory"),
            std::string::npos)
      << error;
}

}  // namespace
