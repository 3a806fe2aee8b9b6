// One paint, as a host does it: load the plug-in, hand it the settings and
// a picture, write the picture as a PNG.
#pragma once

#include "PreviewOptions.h"
#include "Setting.h"

#include <vector>

// The tool's exit status (see kPreviewUsage); messages go to stderr.
int RenderPreview(const PreviewOptions &options, const std::vector<Setting> &settings);
