// The preview on the screen is, pixel for pixel, what the preview tool
// writes for the same settings and size: the dialog hands the plug-in its
// settings and shows the picture unchanged.
#include "DialogTestSupport.h"

#include "PreviewControl.h"

namespace {

// Each case is drawn twice from the same list, once by the dialog and once by the preview tool.
// The width and height are those of the preview in pixels and say nothing about the paper.
struct PixelCase {
  const char *title;
  int width, height;
  std::vector<Setting> settings;
};

// Paper sides are in tenths of a millimetre: 2100 by 2970 is A4's 210 by 297 mm.
const std::vector<Setting> kA4 = {{"documentsize_x", "2100"}, {"documentsize_y", "2970"}};

// The base is taken by value, so kA4 stays unchanged for the next case that starts from it.
std::vector<Setting> With(std::vector<Setting> base, const std::vector<Setting> &more) {
  for (const Setting &setting : more) PutSetting(base, setting);
  return base;
}

// Built at start-up from kA4, which must therefore stay defined above it in this file.
const PixelCase kCases[] = {
    {"repeated cyan text at 30 degrees", 200, 260,
     With(kA4, {{"texttype", "loginname"}, {"size", "36"}, {"angle", "30"}, {"repeat", "repeat"}, {"color", "cyan"}})},
    {"Letter landscape, cut-out look", 300, 200,
     {{"documentsize_x", "2159"}, {"documentsize_y", "2794"}, {"orientation", "landscape"},
      {"texttype", "printjobtime"}, {"size", "48"}, {"outline", "on"}, {"repeat", "repeat"}}},
    {"one bold italic copy, top left, magenta very light", 240, 240,
     With(kA4, {{"texttype", "loginnameandprintjobname"}, {"size", "60"}, {"fontstyle", "bolditalic"},
                {"position", "topleft"}, {"color", "magenta"}, {"density", "verylight"}})},
    {"every second line turned, line space, negative angle", 260, 320,
     With(kA4, {{"texttype", "printjobname"}, {"size", "30"}, {"angle", "-45"}, {"linespace", "20"},
                {"repeat", "repeatandrotatecarriagereturn"}, {"density", "dark"}})},
    {"typed text in a named face on a square custom paper", 180, 180,
     {{"documentsize_x", "1000"}, {"documentsize_y", "1000"}, {"texttype", "userdefined"},
      {"text", "CONFIDENTIAL"}, {"font", "Liberation Serif"}, {"size", "40"}, {"angle", "90"}}},
    {"background only effect, A3, reverse patterns", 220, 300,
     {{"documentsize_x", "2970"}, {"documentsize_y", "4200"}, {"texttype", "loginname"}, {"size", "72"},
      {"patterneffects", "backgroundonly"}, {"reversepatterns", "on"}, {"position", "centerbottom"}}},
    {"no paper: the canvas only", 120, 90, {{"texttype", "loginname"}, {"size", "36"}}},
};

TEST(DialogPixels, PreviewOnScreenEqualsThePreviewToolsPicture) {
  SettingsDialog *dialog = SharedDialog();
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(dialog->pluginLoaded()) << dialog->pluginError();
  for (const PixelCase &test : kCases) {
    SCOPED_TRACE(test.title);
    // The cases run on one dialog without a reset between them, so each must give every setting it
    // depends on.
    EXPECT_TRUE(dialog->Show(test.settings).empty());
    dialog->FixPreviewSize(test.width, test.height);
    const Picture shown = ShownPreview(*dialog);
    // The sizes are checked first, because DifferingPixels answers a mismatch with a number that
    // says nothing about its cause. A failed ASSERT leaves the whole test, so later cases don't
    // run either.
    ASSERT_EQ(shown.width, test.width);
    ASSERT_EQ(shown.height, test.height);
    // Asked only after ShownPreview, which forces the repaint this reports on.
    EXPECT_TRUE(dialog->preview()->painted());
    const Picture expected = PreviewToolPicture(test.settings, test.width, test.height);
    // A failed run of the tool gives a picture of width 0, and that is caught here.
    ASSERT_EQ(expected.width, test.width) << "the preview tool wrote no picture";
    EXPECT_EQ(DifferingPixels(shown, expected), 0u);
  }
}

}  // namespace
