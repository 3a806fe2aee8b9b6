// The dialog speaks: over a preview that is empty or not what the controls
// ask, the line under it gives the preview tool's notes, word for word; a
// file fills in over the defaults or over nothing and is painted as the
// plug-in would paint it, unknown words and all.
#include "DialogTestSupport.h"

#include "DialogDefaults.h"
#include "DialogOptions.h"
#include "DialogResources.h"
#include "PreviewControl.h"
#include "SettingsPage.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Takes a copy, so the caller's list keeps its order. Comparing sorted lists ignores the order of
// the notes but still notices one that is missing or given twice.
std::vector<std::string> Sorted(std::vector<std::string> notes) {
  std::sort(notes.begin(), notes.end());
  return notes;
}

// Gives the first setting of that name, or null when there is none. The pointer leads into the
// list passed in, so with a temporary list it may be used within the same expression only; tests
// that need it longer keep the list in a variable.
const Setting *Find(const std::vector<Setting> &settings, const std::string &name) {
  for (const Setting &setting : settings)
    if (setting.name == name) return &setting;
  return nullptr;
}

// One settings file, given as its pairs, and a title for the failure message. An empty list stands
// for a file without settings.
struct NotesCase {
  const char *title;
  std::vector<Setting> file;
};

// Files that draw nothing, or not what they seem to ask, loaded over
// nothing: the dialog sends what the file says.
const NotesCase kQuietPreviews[] = {
    {"an empty file", {}},
    {"no paper", {{"texttype", "loginname"}, {"size", "36"}}},
    {"a size that reads as 0 and a half paper",
     {{"documentsize_x", "2100"}, {"texttype", "printjobname"}, {"size", "abc"}}},
    {"unknown words",
     {{"documentsize_x", "2100"}, {"documentsize_y", "2970"}, {"texttype", "loginname"}, {"size", "36"},
      {"color", "Cyan"}, {"density", "halfway"}, {"outline", "yes"}}},
    {"a typed text that is only blanks",
     {{"documentsize_x", "2100"}, {"documentsize_y", "2970"}, {"texttype", "userdefined"}, {"text", "   "},
      {"size", "20"}}},
};

TEST(DialogNotes, TheLineUnderThePreviewGivesThePreviewToolsNotesWordForWord) {
  SettingsDialog *dialog = SharedDialog();
  ASSERT_TRUE(dialog);
  for (const NotesCase &test : kQuietPreviews) {
    SCOPED_TRACE(test.title);
    // False loads the file over nothing. An empty answer means the controls could take in
    // everything the file says, so the notes compared below are about the same settings.
    EXPECT_TRUE(dialog->Load(test.file, false).empty());
    const std::vector<std::string> expected = PreviewToolNotes(test.file);
    // With no expected notes the loop below would check nothing, and the case would pass if the
    // dialog were silent as well.
    ASSERT_FALSE(expected.empty()) << "the preview tool gave no note";
    EXPECT_EQ(Sorted(dialog->notes()), Sorted(expected));
    const std::string line = ControlText(GetDlgItem(dialog->window(), IDC_REASON));
    // Each note is looked for as a part of the line, which leaves the order of the notes and what
    // stands between them open.
    for (const std::string &note : expected) EXPECT_NE(line.find(note), std::string::npos) << note;
  }
}

TEST(DialogNotes, TheDefaultsDrawAndGiveNoNote) {
  SettingsDialog *dialog = SharedDialog();
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(dialog->preview()->painted());
  // The first note is read for the failure message alone, which is built when the list is not
  // empty.
  EXPECT_TRUE(dialog->notes().empty()) << dialog->notes()[0];
  EXPECT_EQ(ControlText(GetDlgItem(dialog->window(), IDC_REASON)), "");
}

TEST(DialogNotes, AnUnknownWordIsKeptShownAndSentAsItIs) {
  SettingsDialog *dialog = SharedDialog();
  ASSERT_TRUE(dialog);
  // The four words looked up below are not ones the controls offer: the colour, for one, is cyan
  // in small letters elsewhere. The other settings make sure that something is drawn.
  const std::vector<Setting> file = {{"documentsize_x", "2100"}, {"documentsize_y", "2970"},
                                     {"texttype", "loginname"},  {"size", "40"},
                                     {"angle", "20"},            {"repeat", "repeat"},
                                     {"color", "Cyan"},          {"density", "halfway"},
                                     {"patterneffects", "textonly"}, {"outline", "yes"}};
  dialog->Load(file, false);
  const std::vector<Setting> sent = dialog->Current();
  for (const char *name : {"color", "density", "patterneffects", "outline"}) {
    SCOPED_TRACE(name);
    const Setting *setting = Find(sent, name);
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->value, Find(file, name)->value);
  }
  // A kept word stands in quotation marks in the list, which sets it apart from the list's own
  // entries such as Magenta.
  EXPECT_EQ(ControlText(GetDlgItem(dialog->window(), IDC_COLOR)), "\"Cyan\"");
  EXPECT_EQ(ControlText(GetDlgItem(dialog->window(), IDC_DENSITY)), "\"halfway\"");
  dialog->FixPreviewSize(200, 260);
  // The preview tool gets the file's words unchanged. Equal pictures show that the dialog did not
  // put a known word in the place of an unknown one on the way to the plug-in.
  EXPECT_EQ(DifferingPixels(ShownPreview(*dialog), PreviewToolPicture(file, 200, 260)), 0u);
  // A person's choice replaces the kept word, and a click the kept switch word.
  SelectChoice(dialog->window(), IDC_COLOR, L"Magenta");
  // Two clicks, so that the setting ends as off: the kept word yes must not come back once the box
  // has been used.
  Click(dialog->window(), IDC_OUTLINE);
  Click(dialog->window(), IDC_OUTLINE);
  EXPECT_EQ(Find(dialog->Current(), "color")->value, "magenta");
  EXPECT_EQ(Find(dialog->Current(), "outline")->value, "off");
}

TEST(DialogNotes, AFileFillsInOverTheDefaultsOrOverNothing) {
  SettingsDialog *dialog = SharedDialog();
  ASSERT_TRUE(dialog);
  // Of a host name and a renderer name for one setting the plug-in keeps
  // the one that sorts first: color.
  const std::vector<Setting> file = {{"pdcc_preventioncopypattern_color", "magenta"}, {"color", "black"},
                                     {"angle", "-15"}};
  // True loads over the defaults: what the file names replaces the default, and every default it
  // does not name must still be there with its value.
  dialog->Load(file, true);
  const std::vector<Setting> over = dialog->Current();
  for (const Setting &setting : dialog->defaults()) {
    SCOPED_TRACE(setting.name);
    const Setting *shown = Find(over, setting.name);
    if (setting.name == "angle") {
      ASSERT_NE(shown, nullptr);
      EXPECT_EQ(shown->value, "-15");
    } else if (setting.name != "color") {
      ASSERT_NE(shown, nullptr);
      EXPECT_EQ(shown->value, setting.value);
    }
  }
  EXPECT_EQ(Find(over, "color"), nullptr) << "black is the colour list's absent entry";
  dialog->FixPreviewSize(180, 240);
  std::vector<Setting> expected = dialog->defaults();
  // The expected list names black outright. Merely leaving colour alone would keep the default's
  // colour in the preview tool's picture.
  PutSetting(expected, {"angle", "-15"});
  PutSetting(expected, {"color", "black"});
  EXPECT_EQ(DifferingPixels(ShownPreview(*dialog), PreviewToolPicture(expected, 180, 240)), 0u);

  // The same file over nothing: size and paper, which the file does not name, must be gone and not
  // linger from the load before.
  dialog->Load(file, false);
  const std::vector<Setting> alone = dialog->Current();
  EXPECT_EQ(Find(alone, "size"), nullptr);
  EXPECT_EQ(Find(alone, "documentsize_x"), nullptr);
  EXPECT_EQ(Find(alone, "angle")->value, "-15");
  EXPECT_EQ(DifferingPixels(ShownPreview(*dialog), PreviewToolPicture(file, 180, 240)), 0u);
}

// Open takes the file over the defaults while the check box beside it is
// ticked, over nothing when it is not.
TEST(DialogNotes, OpenFollowsTheCheckBoxBesideIt) {
  SettingsDialog *dialog = SharedDialog();
  ASSERT_TRUE(dialog);
  CreateDirectoryW(L"dialog-test-files", nullptr);
  const std::string path = "dialog-test-files\\angle-only.txt";
  // Binary mode keeps the line end a single newline; text mode on Windows would write a carriage
  // return before it.
  FILE *file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  // The file holds nothing but an angle, so whether a size is there afterwards tells which base
  // was used.
  std::fputs("angle=75\n", file);
  std::fclose(file);
  HWND box = GetDlgItem(dialog->window(), IDC_OVER_DEFAULTS);
  ASSERT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED) << "a new dialog opens over the defaults";
  ASSERT_TRUE(dialog->Open(path));
  EXPECT_EQ(Find(dialog->Current(), "angle")->value, "75");
  ASSERT_NE(Find(dialog->Current(), "size"), nullptr);
  EXPECT_EQ(Find(dialog->Current(), "size")->value, Find(dialog->defaults(), "size")->value);
  // Unticks the box, so that the second Open of the same file starts from nothing and leaves no
  // size.
  Click(dialog->window(), IDC_OVER_DEFAULTS);
  ASSERT_TRUE(dialog->Open(path));
  EXPECT_EQ(Find(dialog->Current(), "angle")->value, "75");
  EXPECT_EQ(Find(dialog->Current(), "size"), nullptr);
  // Ticks the box again, since the dialog is shared with the other tests.
  Click(dialog->window(), IDC_OVER_DEFAULTS);
  EXPECT_FALSE(dialog->Open("dialog-test-files\\no-such-file.txt"));
  ASSERT_FALSE(dialog->messages().empty());
  // The failure for the missing file is looked for in the last message, as its name followed by a
  // colon.
  EXPECT_NE(dialog->messages().back().find("no-such-file.txt: "), std::string::npos) << dialog->messages().back();
}

// What the dialog cannot carry in its controls is told in the preview
// tool's words when the file is loaded.
TEST(DialogNotes, WhatTheControlsCannotCarryIsToldInThePreviewToolsWords) {
  SettingsDialog *dialog = SharedDialog();
  ASSERT_TRUE(dialog);
  // Two entries cannot be carried: a paper width with letters after the digits, and colour, which
  // is not the name of the setting color. These give the two notes expected below.
  const std::vector<Setting> file = {{"documentsize_x", "2100abc"}, {"documentsize_y", "2970"},
                                     {"texttype", "loginname"},     {"size", "36"},
                                     {"colour", "cyan"}};
  const std::vector<std::string> told = dialog->Load(file, false);
  const std::vector<std::string> tool = PreviewToolNotes(file);
  ASSERT_EQ(told.size(), 2u);
  // The preview tool may have further notes on this file, so each note told is looked for among
  // the tool's instead of comparing the lists.
  for (const std::string &note : told) EXPECT_NE(std::find(tool.begin(), tool.end(), note), tool.end()) << note;
  // The digits before the letters count: 2100 tenths of a millimetre are shown as 210.
  EXPECT_EQ(ControlText(GetDlgItem(dialog->window(), IDC_DOCUMENTSIZE_X)), "210");
  dialog->FixPreviewSize(150, 200);
  // The preview tool gets the file as written and the dialog sends what its controls hold, and
  // both must still draw the same picture.
  EXPECT_EQ(DifferingPixels(ShownPreview(*dialog), PreviewToolPicture(file, 150, 200)), 0u);
}

// EXPECT_PAPER names the paper of the locale the tests run in (Letter for
// en-US, A4 for ja-JP).
TEST(DialogDefaults, ANewDialogTakesTheFileBesideItAndTheLocalesPaper) {
  const char *paper = std::getenv("EXPECT_PAPER");
  if (!paper) GTEST_SKIP() << "EXPECT_PAPER is not set";
  // Opens a dialog of its own, because the test is about what a new one starts with.
  std::unique_ptr<SettingsDialog> dialog = OpenDialog();
  ASSERT_TRUE(dialog);
  HWND list = GetDlgItem(dialog->window(), IDC_PAPER);
  EXPECT_EQ(ControlText(list), paper);
  const bool letter = std::string(paper) == "Letter";
  // Letter is 8.5 by 11 inches. At 254 tenths of a millimetre to the inch that is 2159 by 2794.
  EXPECT_EQ(Find(dialog->Current(), "documentsize_x")->value, letter ? "2159" : "2100");
  EXPECT_EQ(Find(dialog->Current(), "documentsize_y")->value, letter ? "2794" : "2970");
  EXPECT_EQ(Find(dialog->Current(), "color")->value, "cyan") << "dialog-defaults.txt sets color=cyan";
  std::string error;
  // The returned settings are not needed here. A defaults file that cannot be read must be
  // reported through error, with the file's name in it.
  ReadDialogDefaults("no-such-defaults.txt", error);
  EXPECT_NE(error.find("no-such-defaults.txt"), std::string::npos) << error;
}

TEST(DialogDefaults, TheFirstPreviewSizeIsTheOneTheHelpStates) {
  std::unique_ptr<SettingsDialog> dialog = OpenDialog();
  ASSERT_TRUE(dialog);
  RECT client{};
  GetClientRect(dialog->preview()->window(), &client);
  // A client rectangle starts at 0, 0, so right and bottom are the width and height. A preview of
  // 300 by 400 would read 300x400.
  EXPECT_EQ(std::to_string(client.right) + "x" + std::to_string(client.bottom), kFirstPreviewSize);
  // The same constant is compared with the real window and looked for in the help text. If the
  // layout changes the first size, the constant has to follow, or this test fails.
  EXPECT_NE(DialogUsage().find(kFirstPreviewSize), std::string::npos);
}

}  // namespace
