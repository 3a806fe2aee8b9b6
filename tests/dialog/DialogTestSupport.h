// What the dialog tests share: a dialog made in the test's own process
// and shown, pictures from the screen and from the preview tool, and the
// ways a person's input reaches the controls, sent as messages.
#pragma once

#include "Setting.h"
#include "SettingsDialog.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Failures show a setting as its line of a settings file.
inline void PrintTo(const Setting &setting, std::ostream *out) { *out << setting.name << "=" << setting.value; }

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, top row first
};

// The plug-in beside the tests, or PLUGIN_PATH.
std::string PluginPath();

// A dialog in this process, shown; every message queued is handled.
std::unique_ptr<SettingsDialog> OpenDialog(const std::string &plugin = PluginPath());
void Pump();
// The one dialog most tests share, back at the defaults and size with
// no messages: without a window manager Wine takes seconds to take a
// window down.
SettingsDialog *SharedDialog();

// The preview's client area as WM_PAINT left it on the screen.
Picture ShownPreview(SettingsDialog &dialog);
// What the preview tool writes for these settings at this size.
Picture PreviewToolPicture(const std::vector<Setting> &settings, int width, int height);
Picture ReadPng(const std::string &path);
// The notes the preview tool prints for these settings, in its order.
std::vector<std::string> PreviewToolNotes(const std::vector<Setting> &settings);
// Pixels that differ; a size mismatch counts every pixel.
size_t DifferingPixels(const Picture &a, const Picture &b);

// Input as the controls get it from a person.
void SelectChoice(HWND dialog, int id, const wchar_t *label);
void TypeInto(HWND dialog, int id, const std::string &text);
void Click(HWND dialog, int id);
void ResizeWindow(HWND dialog, int width, int height);

// Live GDI objects, counted the only way Wine allows: the free slots found
// by making regions until creation fails. Fewer free slots, more objects.
size_t FreeGdiSlots();
// Committed private memory of the process, from a VirtualQuery walk.
size_t PrivateBytes();
