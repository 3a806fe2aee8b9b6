// Pictures of windows for automation and documentation: a window's client
// area as it is on the screen. Under Wine 8, PrintWindow draws a dialog's
// background and none of its controls, so the whole dialog is read back
// from the screen too, children and all.
#pragma once

#include "HostCanvas.h"

#include <windows.h>

#include <memory>

// The client area's pixels read back from the window's DC; null when the
// window has no area or cannot be read.
std::unique_ptr<HostCanvas> ClientShot(HWND window);
