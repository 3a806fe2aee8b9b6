// The merge rule of collected settings.
#include "Setting.h"

#include <algorithm>

// The search compares exact bytes, so a list built only through here holds each name once, in
// first-seen order.
void PutSetting(std::vector<Setting> &settings, Setting setting) {
  const auto same =
      std::find_if(settings.begin(), settings.end(), [&](const Setting &held) { return held.name == setting.name; });
  if (same == settings.end()) {
    settings.push_back(std::move(setting));
  } else {
    same->value = std::move(setting.value);
  }
}
