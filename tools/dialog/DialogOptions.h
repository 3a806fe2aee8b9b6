// The dialog's command line. With no arguments it is an ordinary window;
// --screenshot makes it a tool that paints once, writes pictures and ends.
#pragma once

#include <string>
#include <vector>

struct DialogOptions {
  std::string plugin = "driverpreventioncopypatternpreview.dll";  // by name, as a driver's dialog loads it
  std::string settings;    // a settings file to open; empty for the defaults alone
  bool overDefaults = true;  // the file fills in over the defaults, or over nothing
  int width = 0;           // the preview's client size; 0 follows the window
  int height = 0;
  std::string screenshot;  // the preview's client area as a PNG
  std::string windowShot;  // the whole dialog as a PNG
  bool help = false;
};

// The preview's client size in a new window at 96 dpi, as the usage states it.
extern const char kFirstPreviewSize[];

// The usage text, stating every flag, the size range and the default size.
std::string DialogUsage();

// An error message, or empty when the arguments are good.
std::string ParseDialogArguments(const std::vector<std::string> &arguments, DialogOptions &options);
