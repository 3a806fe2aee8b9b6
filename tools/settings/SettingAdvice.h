// Notes for the person at the preview tool on settings that the plug-in
// will take otherwise than they were likely meant: each says what the
// plug-in will draw and what to set instead. The plug-in itself says
// nothing, so a silent empty preview would leave them guessing.
#pragma once

#include "Setting.h"

#include <functional>
#include <string>
#include <vector>

// What the notes depend on besides the settings; the platform supplies it
// (PlatformAdviceContext), tests may fix it.
struct AdviceContext {
  char16_t decimalSeparator = u'.';
  std::string defaultFace = "Arial";
  // Characters of the text that the face lacks, or -1 when unknown.
  std::function<int(const std::string &face, const std::string &text)> missingCharacters;
  // Whether a face of that name is installed; none: not asked.
  std::function<bool(const std::string &face)> faceInstalled;
};

AdviceContext PlatformAdviceContext();

// The notes, in the order of the settings they concern, one line each.
std::vector<std::string> AdviseOnSettings(const std::vector<Setting> &settings, const AdviceContext &context);
