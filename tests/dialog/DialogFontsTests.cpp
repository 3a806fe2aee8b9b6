// The controls draw Japanese, and the scripts of the other installed faces,
// in a proportional face under the interface language the tests run in
// (scripts/test-dialog.sh runs them under an English and a Japanese one):
// the text and face fields with such text look otherwise than with as many
// characters that no installed face has, which draw as the same boxes that
// Japanese drew as before the prefix had faces for it.
#include "DialogTestSupport.h"

#include "DialogResources.h"
#include "SettingsPage.h"
#include "WindowShot.h"

#include <cstdlib>

namespace {

const char kJapanese[] = "\xE7\xA4\xBE\xE5\xA4\x96\xE7\xA7\x98";                  // 社外秘
const char kNoFaceHasThem[] = "\xCD\xB8\xCD\xB9\xCE\x80";                         // U+0378 U+0379 U+0380, unassigned
const char kJapaneseFace[] = "\xEF\xBC\xAD\xEF\xBC\xB3 \xEF\xBC\xB0\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF";  // ＭＳ Ｐゴシック
const char kHebrew[] = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";                           // שלום, in DejaVu Sans
const char kFourNoFaceHas[] = "\xCD\xB8\xCD\xB9\xCE\x80\xCE\x81";                    // U+0378 U+0379 U+0380 U+0381
const char kBoxes[] = "\xCD\xB8\xCD\xB9 \xCE\x80\xCD\xB8\xCD\xB9\xCE\x80\xCD\xB8";

std::vector<uint32_t> ControlPixels(HWND control) {
  RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  Pump();
  const std::unique_ptr<HostCanvas> shot = ClientShot(control);
  if (!shot) return {};
  return std::vector<uint32_t>(shot->bits(), shot->bits() + static_cast<size_t>(shot->width()) * shot->height());
}

// EXPECT_UI_LANGUAGE says which interface the run is meant to have, so
// that a run that did not get it fails instead of passing twice in English.
TEST(DialogFonts, TheRunHasTheInterfaceLanguageItIsMeantFor) {
  const char *expected = std::getenv("EXPECT_UI_LANGUAGE");
  if (!expected) GTEST_SKIP() << "EXPECT_UI_LANGUAGE is not set";
  EXPECT_EQ(GetUserDefaultUILanguage(), std::strtoul(expected, nullptr, 0));
}

TEST(DialogFonts, JapaneseAndHebrewInTheTextAndFaceFieldsAreDrawnNotBoxed) {
  SettingsDialog *dialog = SharedDialog();
  ASSERT_TRUE(dialog);
  HWND window = dialog->window();
  SelectChoice(window, IDC_TEXTTYPE, L"Typed text");
  const struct {
    int id;
    const char *text, *boxes;
  } fields[] = {{IDC_TEXT, kJapanese, kNoFaceHasThem}, {IDC_FONT, kJapaneseFace, kBoxes},
                {IDC_TEXT, kHebrew, kFourNoFaceHas}};
  for (const auto &field : fields) {
    SCOPED_TRACE(field.text);
    HWND control = GetDlgItem(window, field.id);
    if (field.id == IDC_FONT) control = GetWindow(control, GW_CHILD);  // the combo box's edit field
    ASSERT_NE(control, nullptr);
    SetControlText(control, field.boxes);
    const std::vector<uint32_t> boxed = ControlPixels(control);
    SetControlText(control, field.text);
    const std::vector<uint32_t> drawn = ControlPixels(control);
    ASSERT_FALSE(drawn.empty());
    EXPECT_NE(drawn, boxed) << "the text draws as the boxes of characters no face has";
  }
}

TEST(DialogFonts, TheControlsFaceIsProportional) {
  SettingsDialog *dialog = SharedDialog();
  ASSERT_TRUE(dialog);
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(GetDlgItem(dialog->window(), IDC_TEXT), WM_GETFONT, 0, 0));
  HDC dc = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
  SIZE narrow{}, wide{};
  GetTextExtentPoint32W(dc, L"iiiiiiiiii", 10, &narrow);
  GetTextExtentPoint32W(dc, L"WWWWWWWWWW", 10, &wide);
  SelectObject(dc, previous);
  ReleaseDC(nullptr, dc);
  EXPECT_LT(narrow.cx * 2, wide.cx) << "i and W of the same width: a monospaced face";
}

}  // namespace
