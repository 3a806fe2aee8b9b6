// The plug-in copies the host's list into a map ordered by name and then
// renames host names without overwriting, so the name that sorts first wins.
#include "LoadedSettings.h"

#include "SettingsCatalogue.h"

#include <algorithm>
#include <map>

namespace {

std::string RendererName(const std::string &name) {
  const SettingEntry *entry = FindSetting(name);
  return entry ? entry->name : name;
}

}  // namespace

std::vector<Setting> AsThePluginHoldsThem(const std::vector<Setting> &settings) {
  std::map<std::string, std::string> byGivenName;
  for (const Setting &setting : settings) byGivenName.emplace(setting.name, setting.value);
  std::map<std::string, bool> taken;
  std::vector<Setting> held;
  for (const auto &[name, value] : byGivenName) {
    const std::string renamed = RendererName(name);
    if (taken.emplace(renamed, true).second) held.push_back({renamed, value});
  }
  return held;
}

std::vector<Setting> FillIn(const std::vector<Setting> &base, const std::vector<Setting> &file) {
  std::vector<Setting> filled = AsThePluginHoldsThem(base);
  for (const Setting &setting : AsThePluginHoldsThem(file)) PutSetting(filled, setting);
  return filled;
}
