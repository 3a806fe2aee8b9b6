// Test hosts: the plug-in loaded once per test program, as a host loads it,
// and what a test needs around it (a picture, a setting list, the count of
// live drawing objects).
#pragma once

#include "HostCanvas.h"
#include "PluginLibrary.h"
#include "SettingList.h"

#include <gtest/gtest.h>

// The loaded plug-in; a test fails when it does not load.
PluginLibrary &Plugin();

// Drawing objects alive now, where the platform can tell; -1 where not.
long LiveDrawingObjects();

// One preview object for the length of a test.
class PreviewObject {
public:
  PreviewObject() : object_(Plugin().createObject ? Plugin().createObject() : nullptr) {}
  ~PreviewObject() {
    if (object_) Plugin().releaseObject(object_);
  }
  PreviewObject(const PreviewObject &) = delete;
  PreviewObject &operator=(const PreviewObject &) = delete;
  void *get() const { return object_; }
  int Paint(SettingList &list, HDC dc) { return Plugin().paintImage(object_, list.head(), dc); }

private:
  void *object_;
};

// The settings of an A4 portrait sheet, in the renderer's names.
void AddA4Portrait(SettingList &list);
