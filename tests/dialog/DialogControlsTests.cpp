// Driving the dialog as a person does, by the messages the controls get,
// changes the preview to what the preview tool draws for the settings the
// person chose; and a long session of resizes and changes keeps the
// process's GDI objects and memory flat.
#include "DialogTestSupport.h"

#include "DialogResources.h"
#include "PreviewControl.h"
#include "SettingsPage.h"

#include <commctrl.h>

#include <cstdio>
#include <functional>

namespace {

// The preview's size in pixels, used both for the dialog and for the preview tool, since the
// pictures are compared pixel by pixel.
constexpr int kWidth = 200, kHeight = 240;

// One thing a person does: drive gets the dialog's window and works its controls, and expected is
// the full list of settings that must result.
struct DrivenCase {
  const char *title;
  std::function<void(HWND)> drive;
  std::vector<Setting> expected;  // the defaults with the person's change
};

// Builds the expected list from the dialog's own defaults, so the cases hold for whatever defaults
// the run has. It is called while the table of cases is built and needs SharedDialog() to give a
// dialog by then.
std::vector<Setting> Start(const std::vector<Setting> &changes) {
  std::vector<Setting> settings = SharedDialog()->defaults();
  for (const Setting &change : changes) PutSetting(settings, change);
  return settings;
}

TEST(DialogControls, DrivingTheControlsChangesThePreviewAsThePreviewToolDrawsIt) {
  const DrivenCase cases[] = {
      {"select a colour", [](HWND d) { SelectChoice(d, IDC_COLOR, L"Magenta"); }, Start({{"color", "magenta"}})},
      {"type an angle", [](HWND d) { TypeInto(d, IDC_ANGLE, "-60"); }, Start({{"angle", "-60"}})},
      {"change the paper", [](HWND d) { SelectChoice(d, IDC_PAPER, L"A5"); },
       Start({{"documentsize_x", "1480"}, {"documentsize_y", "2100"}})},
      {"turn the paper", [](HWND d) { SelectChoice(d, IDC_ORIENTATION, L"Landscape"); },
       Start({{"orientation", "landscape"}})},
      {"custom paper typed in millimetres",
       [](HWND d) {
         // The boxes take millimetres and the settings hold tenths of them: 150 becomes 1500 and
         // 100.5 becomes 1005.
         SelectChoice(d, IDC_PAPER, L"Custom");
         TypeInto(d, IDC_DOCUMENTSIZE_X, "150");
         TypeInto(d, IDC_DOCUMENTSIZE_Y, "100.5");
       },
       Start({{"documentsize_x", "1500"}, {"documentsize_y", "1005"}})},
      {"tick the outline", [](HWND d) { Click(d, IDC_OUTLINE); }, Start({{"outline", "on"}})},
      {"typed text", [](HWND d) {
         // The kind of text is a setting of its own, so this case expects two changes, texttype
         // and text.
         SelectChoice(d, IDC_TEXTTYPE, L"Typed text");
         TypeInto(d, IDC_TEXT, "Draft");
       },
       Start({{"texttype", "userdefined"}, {"text", "Draft"}})},
      {"move the angle slider", [](HWND d) {
         HWND slider = GetDlgItem(d, IDC_ANGLE_SLIDER);
         // TBM_SETPOS moves the thumb without telling the parent. The WM_HSCROLL that a person's
         // drag would cause is therefore sent by hand, with the position in the high word and the
         // slider as the sender.
         SendMessageW(slider, TBM_SETPOS, TRUE, 135);
         SendMessageW(d, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, 135), reinterpret_cast<LPARAM>(slider));
         Pump();
       },
       Start({{"angle", "135"}})},
  };
  for (const DrivenCase &test : cases) {
    SCOPED_TRACE(test.title);
    // Asked for again in each case, because each expected list is the defaults with that case's
    // change alone. A change left over from the case before would spoil the comparison.
    SettingsDialog *dialog = SharedDialog();
    ASSERT_TRUE(dialog);
    dialog->FixPreviewSize(kWidth, kHeight);
    // Taken after the size is fixed, so that before and after differ by the setting and not by
    // their dimensions.
    const Picture before = ShownPreview(*dialog);
    test.drive(dialog->window());
    const Picture after = ShownPreview(*dialog);
    // Without this check, a control that does nothing could pass when its setting makes no visible
    // difference.
    EXPECT_NE(DifferingPixels(before, after), 0u) << "the preview did not change";
    EXPECT_EQ(DifferingPixels(after, PreviewToolPicture(test.expected, kWidth, kHeight)), 0u);
  }
}

TEST(DialogControls, TypedAngleMovesTheSliderAndTheSliderFillsTheBox) {
  SettingsDialog *dialog = SharedDialog();
  ASSERT_TRUE(dialog);
  HWND window = dialog->window();
  TypeInto(window, IDC_ANGLE, "-45");
  EXPECT_EQ(SendMessageW(GetDlgItem(window, IDC_ANGLE_SLIDER), TBM_GETPOS, 0, 0), -45);
  // An angle beyond the slider's range leaves the thumb at the end of it: 500 puts it at 180.
  TypeInto(window, IDC_ANGLE, "500");
  EXPECT_EQ(SendMessageW(GetDlgItem(window, IDC_ANGLE_SLIDER), TBM_GETPOS, 0, 0), 180);
  int low = 0, high = 0;
  // The up-down control writes its two limits through the pointers, the lower by wParam and the
  // upper by lParam.
  SendMessageW(GetDlgItem(window, IDC_ANGLE_SPIN), UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low),
               reinterpret_cast<LPARAM>(&high));
  EXPECT_EQ(low, -180);
  EXPECT_EQ(high, 180);
}

TEST(DialogControls, ThePreviewFollowsTheWindowsSize) {
  SettingsDialog *dialog = SharedDialog();
  ASSERT_TRUE(dialog);
  HWND window = dialog->window();
  RECT frame{};
  GetWindowRect(window, &frame);
  const Picture small = ShownPreview(*dialog);
  // The window grows by 150 by 100 pixels and the preview must take up all of it, as the two size
  // checks below demand. The controls around it keep their room.
  ResizeWindow(window, frame.right - frame.left + 150, frame.bottom - frame.top + 100);
  const Picture large = ShownPreview(*dialog);
  EXPECT_EQ(large.width, small.width + 150);
  EXPECT_EQ(large.height, small.height + 100);
  EXPECT_EQ(DifferingPixels(large, PreviewToolPicture(dialog->Current(), large.width, large.height)), 0u);
  RECT close{}, client{};
  GetWindowRect(GetDlgItem(window, IDCANCEL), &close);
  GetClientRect(window, &client);
  // GetWindowRect gives screen coordinates and GetClientRect the window's own. The button's two
  // corners are mapped over together before the distances are taken.
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT *>(&close), 2);
  EXPECT_LT(client.right - close.right, 20) << "the Close button stays at the right edge";
  EXPECT_LT(client.bottom - close.bottom, 20) << "and at the bottom";
}

TEST(DialogControls, FontAndLayoutScaleWithANewDpi) {
  std::unique_ptr<SettingsDialog> dialog = OpenDialog();  // its fonts change for good
  ASSERT_TRUE(dialog);
  HWND window = dialog->window();
  auto heightOf = [&](int id) {
    RECT rect{};
    GetWindowRect(GetDlgItem(window, id), &rect);
    return rect.bottom - rect.top;
  };
  const int comboBefore = heightOf(IDC_COLOR), buttonBefore = heightOf(IDC_OPEN);
  const SIZE baseBefore = dialog->layout().baseUnits();
  RECT frame{};
  GetWindowRect(window, &frame);
  // With WM_DPICHANGED, Windows passes a proposed window rectangle. This one keeps the top left
  // corner and doubles both sides, to go with 192 DPI, twice the usual 96. The factors of 2 below
  // count on a dialog that opened at 96.
  RECT suggested{frame.left, frame.top, frame.left + 2 * (frame.right - frame.left),
                 frame.top + 2 * (frame.bottom - frame.top)};
  SendMessageW(window, 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
  Pump();
  const SIZE baseAfter = dialog->layout().baseUnits();
  // Font measures and layout positions are rounded to whole pixels, so a doubled value may be off
  // by a little.
  EXPECT_NEAR(baseAfter.cy, 2 * baseBefore.cy, 2);
  EXPECT_NEAR(baseAfter.cx, 2 * baseBefore.cx, 2);
  EXPECT_NEAR(heightOf(IDC_OPEN), 2 * buttonBefore, 3);
  // A looser bound than for the button: the height must grow by more than half, so 21 pixels must
  // become at least 32.
  EXPECT_GT(heightOf(IDC_COLOR), comboBefore * 3 / 2) << "the combo box follows its font";
}

// A leak of one object or a few bytes a paint shows after this many.
TEST(DialogControls, ResizesAndChangesLeaveGdiObjectsAndMemoryFlat) {
  SettingsDialog *dialog = SharedDialog();
  ASSERT_TRUE(dialog);
  HWND window = dialog->window();
  RECT frame{};
  GetWindowRect(window, &frame);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  const wchar_t *colours[] = {L"Black", L"Cyan", L"Magenta"};
  auto resizes = [&](int count) {
    // The steps 37 and 53 share no factor with 300 and 200, so the widths repeat after 300 turns
    // and the heights after 200. The window is never smaller than at the start: turn 9 adds 33 and
    // 77 pixels.
    for (int i = 0; i < count; ++i) ResizeWindow(window, width + (i * 37) % 300, height + (i * 53) % 200);
  };
  auto changes = [&](int count) {
    for (int i = 0; i < count; ++i) {
      // Odd turns choose a colour and even ones type an angle. The odd turns 1, 3 and 5 give Cyan,
      // Black and Magenta, and the angles stay within -180 and 180: turn 0 types -180, turn 360
      // types 180.
      if (i % 2) {
        SelectChoice(window, IDC_COLOR, colours[i % 3]);
      } else {
        SetControlText(GetDlgItem(window, IDC_ANGLE), std::to_string(i % 361 - 180));
        Pump();
      }
    }
  };
  // Measured at the same window size, so that the picture held is the same.
  auto bytes = [&] {
    ResizeWindow(window, width, height);
    return PrivateBytes();
  };
  resizes(100);  // the heap and the system's own caches settle first
  changes(40);
  // bytes() comes before the slot count because it also puts the window back to its first size.
  // Every later pair of measurements keeps this order.
  const size_t bytesBefore = bytes();
  const size_t slotsBefore = FreeGdiSlots();
  resizes(500);
  const size_t bytesAfterResizes = bytes();
  const size_t slotsAfterResizes = FreeGdiSlots();
  changes(2000);
  const size_t bytesAfter = bytes();
  const size_t slotsAfter = FreeGdiSlots();
  std::printf("free GDI slots: %zu before, %zu after 500 resizes, %zu after 2000 changes\n", slotsBefore,
              slotsAfterResizes, slotsAfter);
  std::printf("private bytes: %zu before, %zu after 500 resizes, %zu after 2000 changes\n", bytesBefore,
              bytesAfterResizes, bytesAfter);
  // Free slots go down when objects leak. Four may go missing, while one object lost per resize
  // would cost 500. Adding 4 on the left avoids a subtraction that could wrap below zero.
  EXPECT_GE(slotsAfterResizes + 4, slotsBefore);
  EXPECT_GE(slotsAfter + 4, slotsBefore);
  // One mebibyte is left for the heap's own movement. Over 500 resizes that comes to about 2 KiB
  // each, over all 2500 steps to about 420 bytes each.
  EXPECT_LT(bytesAfterResizes, bytesBefore + (1u << 20));
  EXPECT_LT(bytesAfter, bytesBefore + (1u << 20));
}

}  // namespace
