// The dialog offers every setting of the catalogue with the catalogue's
// label and words, and a person can reach every control by its letter.
#include "DialogTestSupport.h"

#include "DialogResources.h"
#include "SettingsCatalogue.h"
#include "SettingsPage.h"
#include "Utf.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace {

TEST(DialogResources, EveryCatalogueSettingHasItsControlLabelAndChoices) {
  SettingsDialog *dialog = SharedDialog();
  ASSERT_TRUE(dialog);
  HWND window = dialog->window();
  for (const SettingEntry &entry : SettingsCatalogue()) {
    SCOPED_TRACE(entry.name);
    // Stays null when no binding has the entry's name. The std::string in the comparison makes it
    // compare characters, not pointers.
    const SettingBinding *binding = nullptr;
    for (const SettingBinding &candidate : SettingBindings())
      if (std::string(candidate.name) == entry.name) binding = &candidate;
    ASSERT_NE(binding, nullptr) << "the dialog has no control for this setting";
    HWND control = GetDlgItem(window, binding->control);
    ASSERT_NE(control, nullptr);
    // A switch carries its own text. Other controls have their label in a separate window whose ID
    // is one higher, so the resource IDs must keep these pairs.
    HWND label = entry.control == SettingControl::Switch ? control : GetDlgItem(window, binding->control + 1);
    EXPECT_EQ(ControlText(label), entry.label);
    if (entry.control == SettingControl::Choice) {
      const std::vector<SettingChoice> choices = SettingChoices(entry);
      // The count must match before the loop, which uses one index for both lists: the combo box
      // has to hold the choices in the catalogue's order.
      ASSERT_EQ(SendMessageW(control, CB_GETCOUNT, 0, 0), static_cast<LRESULT>(choices.size()));
      for (size_t i = 0; i < choices.size(); ++i) {
        EXPECT_NE(choices[i].label, choices[i].word) << "a word without a label of its own";
        // CB_GETLBTEXT is given no buffer length, so a choice's label must fit in 127 units and
        // the terminator.
        wchar_t text[128] = L"";
        SendMessageW(control, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        EXPECT_EQ(Utf16ToUtf8(reinterpret_cast<const char16_t *>(text)), choices[i].label);
      }
    }
  }
}

// Files a control's text under the lower-case letter after its first ampersand, so "&Size" goes
// under 's'. Edit controls are left out because an ampersand there is content. Returning TRUE
// keeps the enumeration going.
BOOL CALLBACK CollectMnemonic(HWND child, LPARAM mnemonics) {
  const std::string text = ControlText(child);
  const size_t amp = text.find('&');
  wchar_t type[32] = L"";
  GetClassNameW(child, type, 32);
  if (amp != std::string::npos && amp + 1 < text.size() && std::wstring(type) != L"Edit")
    (*reinterpret_cast<std::multimap<char, std::string> *>(mnemonics))
        .insert({static_cast<char>(std::tolower(static_cast<unsigned char>(text[amp + 1]))), text});
  return TRUE;
}

TEST(DialogResources, EveryMnemonicLetterIsUsedOnce) {
  SettingsDialog *dialog = SharedDialog();
  ASSERT_TRUE(dialog);
  // A multimap keeps both controls when two share a letter; a plain map would drop the second and
  // hide the clash.
  std::multimap<char, std::string> mnemonics;
  EnumChildWindows(dialog->window(), CollectMnemonic, reinterpret_cast<LPARAM>(&mnemonics));
  // Without this lower bound, an enumeration that collected nothing would pass the loop below.
  EXPECT_GE(mnemonics.size(), SettingsCatalogue().size());
  for (auto it = mnemonics.begin(); it != mnemonics.end(); ++it)
    EXPECT_EQ(mnemonics.count(it->first), 1u) << "'" << it->first << "' in " << it->second;
}

TEST(DialogResources, TabOrderReachesEverySettingControl) {
  SettingsDialog *dialog = SharedDialog();
  ASSERT_TRUE(dialog);
  HWND window = dialog->window();
  std::vector<HWND> order;
  HWND first = GetNextDlgTabItem(window, nullptr, FALSE);
  // GetNextDlgTabItem wraps round at the end, so the walk stops on meeting the first control
  // again. The limit of 100 ends it if the chain never comes back to that control.
  for (HWND item = first; item && order.size() < 100;) {
    order.push_back(item);
    item = GetNextDlgTabItem(window, item, FALSE);
    if (item == first) break;
  }
  for (const SettingBinding &binding : SettingBindings()) {
    HWND control = GetDlgItem(window, binding.control);
    // The tab order skips disabled controls, so a control that is disabled at the defaults is
    // accepted without being found.
    const bool reachable = std::find(order.begin(), order.end(), control) != order.end() || !IsWindowEnabled(control);
    EXPECT_TRUE(reachable) << binding.name;
  }
}

}  // namespace

namespace {

// Wine reports per-monitor awareness whatever a program asks for, so the
// check is on what the program asks: the manifest linked into it (and into
// these tests, from the same resource script).
TEST(DialogResources, TheLinkedManifestAsksForPerMonitorDpiAwareness) {
  // A null module means the running program itself, and 1 is the ID under which Windows looks for
  // a program's manifest.
  HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
  ASSERT_NE(found, nullptr) << "no manifest linked";
  const char *text = static_cast<const char *>(LockResource(LoadResource(nullptr, found)));
  ASSERT_NE(text, nullptr);
  // Resource data has no terminating zero, so the length has to come from SizeofResource.
  const std::string manifest(text, SizeofResource(nullptr, found));
  // The open end lets a list such as "PerMonitorV2, PerMonitor" match, while the next check wants
  // the element's whole content.
  EXPECT_NE(manifest.find(">PerMonitorV2"), std::string::npos);
  EXPECT_NE(manifest.find(">true/pm<"), std::string::npos);
  EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos);
}

}  // namespace

namespace {

// Alt and a label's letter, as IsDialogMessage gets it from the message
// loop, moves the focus to the control after the label.
TEST(DialogResources, ALabelsLetterMovesTheFocusToItsControl) {
  SettingsDialog *dialog = SharedDialog();
  ASSERT_TRUE(dialog);
  HWND window = dialog->window();
  // The dialog has to be the active window for the focus changes below to be seen through
  // GetFocus.
  SetForegroundWindow(window);
  SetActiveWindow(window);
  Pump();
  for (const SettingEntry &entry : SettingsCatalogue()) {
    if (entry.control == SettingControl::PaperSide) continue;  // enabled for a custom paper only
    const std::string label = entry.label;
    const size_t amp = label.find('&');
    ASSERT_NE(amp, std::string::npos) << entry.name;
    const SettingBinding *binding = nullptr;
    for (const SettingBinding &candidate : SettingBindings())
      if (std::string(candidate.name) == entry.name) binding = &candidate;
    ASSERT_NE(binding, nullptr);
    // Every round starts from the same button, so focus left by the previous setting can't pass
    // for a result.
    SetFocus(GetDlgItem(window, IDC_OPEN));
    // Bit 29 of lParam says that Alt is held. The message is handed straight to IsDialogMessage
    // and never enters the queue.
    MSG message{window, WM_SYSCHAR, static_cast<WPARAM>(std::tolower(static_cast<unsigned char>(label[amp + 1]))),
                1 << 29, 0, {}};
    EXPECT_TRUE(IsDialogMessageW(window, &message));
    Pump();
    HWND focus = GetFocus();
    HWND control = GetDlgItem(window, binding->control);
    // A combo box with an edit field passes the focus to that inner child, so the parent is
    // compared too.
    EXPECT_TRUE(focus == control || GetParent(focus) == control) << entry.name << ": " << label;
  }
}

}  // namespace
