// A host's setting list: owns its strings and nodes, and hands out the head
// of the linked list that the plug-in walks.
#pragma once

#include "driverpreventioncopypatternpreview.h"

#include <deque>
#include <string>
#include <utility>
#include <vector>

class SettingList {
public:
  SettingList() = default;
  SettingList(std::initializer_list<std::pair<std::u16string, std::u16string>> pairs);
  SettingList(const SettingList &) = delete;
  SettingList &operator=(const SettingList &) = delete;

  void Add(const std::u16string &name, const std::u16string &value);
  // A node with a null name or value, which the plug-in skips.
  void AddNullName(const std::u16string &value);
  void AddNullValue(const std::u16string &name);

  // The head, or null when the list is empty.
  const SettingNode *head();
  size_t size() const { return nodes_.size(); }

private:
  const WCHAR *Keep(const std::u16string &text);

  std::deque<std::u16string> texts_;
  std::vector<SettingNode> nodes_;
};
