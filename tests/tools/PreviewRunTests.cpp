// The preview tool's runs as a person sees them: the exit status, the
// messages on standard error and the file left behind, for each case.
// Notes never change the exit status; a run that does not paint leaves no
// file and an existing one as it was; a path that cannot be written is
// refused before the plug-in is even loaded.
#include "PluginLibrary.h"
#include "PreviewOptions.h"
#include "PreviewRender.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

const std::vector<Setting> kGood = {
    {"documentsize_x", "2100"}, {"documentsize_y", "2970"}, {"texttype", "loginname"}, {"size", "36"}};

std::string Contents(const fs::path &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool LeftoverParts(const fs::path &folder) {
  for (const fs::directory_entry &entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().find(".part") != std::string::npos) return true;
  return false;
}

struct RunCase {
  const char *what;
  std::vector<Setting> settings;
  std::string output;  // in the test's folder
  std::string plugin;  // empty: the build's plug-in
  bool existing;       // an older file is there before the run
  int status;
  std::vector<std::string> messages;  // parts of standard error, in order
  bool written;                       // a new PNG is in place afterwards
};

class PreviewRun : public ::testing::Test {
protected:
  void SetUp() override {
    folder_ = fs::current_path() / "preview-run-tests";
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "a-folder");
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

TEST_F(PreviewRun, StatusMessagesAndFile) {
  std::vector<Setting> noPaper(kGood.begin() + 2, kGood.end());
  std::vector<Setting> cyanWithBlanks = kGood;
  cyanWithBlanks.push_back({"color", "cyan   "});
  const RunCase cases[] = {
      {"good settings", kGood, "out.png", "", false, 0, {}, true},
      {"a good run replaces an older file", kGood, "out.png", "", true, 0, {}, true},
      {"no paper: a note, the same status", noPaper, "out.png", "", false, 0, {"note: no documentsize_x/documentsize_y: no page is drawn"}, true},
      {"a word with blanks: a note", cyanWithBlanks, "out.png", "", false, 0, {"note: \"cyan   \" is not a word of color", "did you mean cyan?"}, true},
      {"nothing painted: no file", {}, "out.png", "", false, 7, {"did not paint", "out.png not written"}, false},
      {"nothing painted: the older file stays", {}, "out.png", "", true, 7, {"not written"}, false},
      {"no such folder, checked before loading", kGood, "no-such-folder/out.png", "no-such-plugin", false, 6,
       {"cannot write", "no-such-folder/out.png: No such file or directory"}, false},
      {"a folder as output", kGood, "a-folder", "", false, 6, {"cannot write", "a-folder: Is a directory"}, false},
      {"no plug-in", kGood, "out.png", "no-such-plugin", true, 3, {"cannot load no-such-plugin"}, false},
  };
  const std::string older = "an older picture";
  for (const RunCase &c : cases) {
    const fs::path output = folder_ / c.output;
    if (c.output != "a-folder") fs::remove(output);
    if (c.existing) std::ofstream(output, std::ios::binary) << older;
    PreviewOptions options;
    options.output = output.string();
    options.plugin = c.plugin.empty() ? DefaultPluginPath() : c.plugin;
    ::testing::internal::CaptureStderr();
    const int status = RenderPreview(options, c.settings);
    const std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, c.status) << c.what << "\n" << messages;
    size_t at = 0;
    for (const std::string &part : c.messages) {
      at = messages.find(part, at);
      EXPECT_NE(at, std::string::npos) << c.what << ": wants \"" << part << "\" in\n" << messages;
      if (at == std::string::npos) break;
    }
    if (c.messages.empty()) {
      EXPECT_EQ(messages, "") << c.what;
    }
    if (c.written) {
      EXPECT_EQ(Contents(output).substr(0, 4), "\x89PNG") << c.what;
    } else if (c.existing) {
      EXPECT_EQ(Contents(output), older) << c.what << ": the older file was touched";
    } else if (c.output != "a-folder") {
      EXPECT_FALSE(fs::exists(output)) << c.what << ": a file was left";
    }
    EXPECT_FALSE(LeftoverParts(folder_)) << c.what << ": a temporary file was left";
  }
}

}  // namespace
