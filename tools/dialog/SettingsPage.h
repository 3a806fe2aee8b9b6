// The settings half of the dialog: which control shows which setting, the
// labels and choices filled in from the settings catalogue, and the two
// ways between the controls and a list of settings.
#pragma once

#include "Setting.h"

#include <windows.h>

#include <string>
#include <vector>

struct SettingBinding {
  const char *name;  // the catalogue's name
  int control;       // its label is control + 1
  int spin;          // Number, Angle: the spin button; 0 for none
  int slider;        // Angle: the slider; 0 for none
};

const std::vector<SettingBinding> &SettingBindings();

// Labels, choices, spin ranges, the face list and the paper list.
void FillSettingsPage(HWND dialog);

// The settings the controls show, by the catalogue's names; an empty box
// sends nothing, as an empty value reads like an absent one.
std::vector<Setting> ReadSettingsPage(HWND dialog);

// Sets every control to `settings`, a setting that is not there to what
// its absence draws. A word the lists do not offer is kept and sent as it
// is, as the plug-in would get it from the file. Returns one note for each
// setting it cannot show as given: a name the plug-in does not read (left
// out, as the plug-in ignores it) and a paper side that is not all number
// (shown as the number the plug-in reads of it).
std::vector<std::string> ShowOnSettingsPage(HWND dialog, const std::vector<Setting> &settings);

// The paper list's index of "Custom".
int CustomPaperIndex();
// Called when the paper list changes: a named paper fills the size boxes.
void FollowPaperChoice(HWND dialog);
// Called when a face is picked from the list: during CBN_SELCHANGE the
// box still shows the face before, and the settings are read from the box.
void FollowFaceChoice(HWND dialog);
// A click on a check box drops the word it kept.
void ForgetKeptWord(HWND dialog, int id);
// Keeps the angle's slider and box together; `fromSlider` says which moved.
void SyncAngle(HWND dialog, bool fromSlider);

std::string ControlText(HWND control);
void SetControlText(HWND control, const std::string &text);
