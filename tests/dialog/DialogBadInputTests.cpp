// What the dialog does with what it cannot use: a plug-in that is
// missing, lacks its exports or does not paint; and the
// settings file and clipboard text it writes read back as they were.
#include "DialogTestSupport.h"

#include "DialogResources.h"
#include "PreviewControl.h"
#include "SettingsFile.h"
#include "SettingsPage.h"
#include "SettingsText.h"
#include "Utf.h"

namespace {

// OpenDialog still has to give a window in both cases. The first message and the line under the
// preview carry the reason, and the preview stays unpainted even after a setting changes.
TEST(DialogBadInput, APluginThatIsMissingOrLacksTheExportsLeavesAnEmptyPreviewWithAReason) {
  const struct {
    const char *plugin;
    const char *told;
  } cases[] = {{"no-such-plugin.dll", "cannot load no-such-plugin.dll"},
               {"noexportsplugin.dll", "lacks the exports KVT_CreateObject KVT_PaintImage KVT_ReleaseObject"}};
  for (const auto &test : cases) {
    SCOPED_TRACE(test.plugin);
    std::unique_ptr<SettingsDialog> dialog = OpenDialog(test.plugin);
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->pluginLoaded());
    ASSERT_FALSE(dialog->messages().empty());
    EXPECT_NE(dialog->messages()[0].find(test.told), std::string::npos) << dialog->messages()[0];
    EXPECT_FALSE(dialog->preview()->painted());
    EXPECT_NE(ControlText(GetDlgItem(dialog->window(), IDC_REASON)).find("No preview:"), std::string::npos);
    SelectChoice(dialog->window(), IDC_COLOR, L"Magenta");  // changes go on without a plug-in
    EXPECT_FALSE(dialog->preview()->painted());
  }
}

TEST(DialogBadInput, APaintThatAnswersZeroShowsAnEmptyPreviewAndOneLineWhy) {
  std::unique_ptr<SettingsDialog> dialog = OpenDialog("zeropaintplugin.dll");
  ASSERT_TRUE(dialog);
  // Unlike the plug-ins of the test above, this one loads, so the empty preview can come from the
  // paint's answer and not from a failed load.
  ASSERT_TRUE(dialog->pluginLoaded()) << dialog->pluginError();
  dialog->FixPreviewSize(120, 100);
  const Picture shown = ShownPreview(*dialog);
  ASSERT_EQ(shown.width, 120);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  // A COLORREF holds red in its lowest byte, the picture's pixels hold it in the highest of three.
  // COLORREF 0xC8D0D4 therefore becomes 0xD4D0C8 before the comparison.
  const uint32_t empty = (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
  // Counting gives one failure with a number, where a check per pixel could give 12000 for this
  // 120 by 100 picture.
  size_t notEmpty = 0;
  for (uint32_t pixel : shown.pixels) notEmpty += pixel != empty;
  EXPECT_EQ(notEmpty, 0u);
  const std::string reason = ControlText(GetDlgItem(dialog->window(), IDC_REASON));
  EXPECT_EQ(reason, "No preview: the plug-in answered that it did not paint.");
  EXPECT_EQ(dialog->preview()->reason(), reason);
}

TEST(DialogBadInput, SavedFileAndClipboardTextReadBackAsTheSameSettings) {
  SettingsDialog *dialog = SharedDialog();
  ASSERT_TRUE(dialog);
  // The values are picked to strain the text format: the text has characters outside ASCII and an
  // equals sign with blanks around it, which must not be taken for the one between name and value.
  // The size has a fraction.
  const std::vector<Setting> chosen = {{"documentsize_x", "1480"}, {"documentsize_y", "2100"},
                                       {"orientation", "landscape"},
                                       {"text", "\xE7\xA4\xBE\xE5\xA4\x96\xE7\xA7\x98 = secret"},
                                       {"font", "IPAGothic"},       {"size", "12.5"},
                                       {"color", "magenta"},        {"outline", "on"}};
  EXPECT_TRUE(dialog->Show(chosen).empty());
  // Current() may hold more settings than were chosen, so each chosen one is looked up. The whole
  // list, not just the chosen part, is what the file and the clipboard must give back.
  const std::vector<Setting> shown = dialog->Current();
  for (const Setting &setting : chosen) {
    const bool present = std::find(shown.begin(), shown.end(), setting) != shown.end();
    EXPECT_TRUE(present) << setting.name << "=" << setting.value;
  }
  // The result is not looked at, because the folder may be there from an earlier test. If it could
  // not be made, the write below fails with its own text.
  CreateDirectoryW(L"dialog-test-files", nullptr);
  const std::string path = "dialog-test-files\\saved.txt";
  // Writing, reading and parsing each answer with an error text, and an empty one means success.
  ASSERT_EQ(WriteSettingsFile(path, shown), "");
  std::vector<Setting> read;
  ASSERT_EQ(ReadSettingsFile(path, read), "");
  EXPECT_EQ(read, shown);

  // SendMessage returns after the dialog has handled the click, so the clipboard can be read at
  // once.
  SendMessageW(dialog->window(), WM_COMMAND, MAKEWPARAM(IDC_COPY, BN_CLICKED), 0);
  ASSERT_TRUE(OpenClipboard(dialog->window()));
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  std::string copied;
  // The handle belongs to the clipboard: it is locked and unlocked but not freed, and the text is
  // copied out before CloseClipboard. Without data the copy stays empty, and the comparison at the
  // end fails.
  if (const auto *text = static_cast<const char16_t *>(data ? GlobalLock(data) : nullptr)) {
    copied = Utf16ToUtf8(text);
    GlobalUnlock(data);
  }
  CloseClipboard();
  std::vector<Setting> pasted;
  ASSERT_EQ(ParseSettingsText(copied, pasted), "");
  EXPECT_EQ(pasted, shown);
}

TEST(DialogBadInput, ExportWritesThePreviewAsThePreviewToolWouldAndTellsWhenItCannot) {
  SettingsDialog *dialog = SharedDialog();
  ASSERT_TRUE(dialog);
  dialog->FixPreviewSize(160, 200);
  CreateDirectoryW(L"dialog-test-files", nullptr);
  ASSERT_TRUE(dialog->ExportPreview("dialog-test-files\\exported.png"));
  // The exported file is read back and compared with the preview tool's picture for the same
  // settings and size, so a difference in either the drawing or the PNG writing shows.
  EXPECT_EQ(DifferingPixels(ReadPng("dialog-test-files\\exported.png"),
                            PreviewToolPicture(dialog->Current(), 160, 200)), 0u);
  // This folder is not created here, so the file cannot be written. The call must answer false,
  // and the message must name the path.
  EXPECT_FALSE(dialog->ExportPreview("no-such-folder\\exported.png"));
  ASSERT_EQ(dialog->messages().size(), 1u);
  EXPECT_NE(dialog->messages()[0].find("Cannot export the preview: cannot write no-such-folder"), std::string::npos)
      << dialog->messages()[0];
}

}  // namespace
