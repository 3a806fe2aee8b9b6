// The preview tool's command line: what to do, the picture's size, where
// the plug-in and the output are, and the settings in the order given.
#pragma once

#include "Setting.h"

#include <string>
#include <vector>

enum class PreviewAction { Render, Help, ListSettings };

// One --set pair, or one --settings file to read in its turn.
struct SettingSource {
  bool isFile = false;
  Setting setting;   // for --set
  std::string path;  // for --settings
};

struct PreviewOptions {
  PreviewAction action = PreviewAction::Render;
  std::string plugin;  // empty: the plug-in beside the program
  std::string output;
  int width = 300;
  int height = 200;
  bool quiet = false;
  std::vector<SettingSource> sources;
};

extern const char kPreviewUsage[];

// The largest side of the picture, the same on both builds: 8192 x 8192 is
// the largest bitmap the Linux stand-in makes (Wine makes larger ones).
constexpr int kMaxPictureSide = 8192;

// Fills `options` from the arguments after the program's name. Returns an
// error message, or empty when the arguments are good.
std::string ParsePreviewArguments(const std::vector<std::string> &arguments, PreviewOptions &options);

// The settings of every source in order, files read as they come; a later
// value for a name replaces an earlier one. Returns an error message, or
// empty.
std::string GatherSettings(const std::vector<SettingSource> &sources, std::vector<Setting> &settings);
