// Nodes are linked when the head is asked for, so the vector may grow freely
// before.
#include "SettingList.h"

// Keeps copies of names and values, with nodes that point to them, and hands them out as a linked
// list. Call head again after adding, as growth may move the nodes.
SettingList::SettingList(std::initializer_list<std::pair<std::u16string, std::u16string>> pairs) {
  for (const auto &[name, value] : pairs) Add(name, value);
}

const WCHAR *SettingList::Keep(const std::u16string &text) {
  texts_.push_back(text);
  // The pointer leads into the kept string, so texts_ must not move its strings as it grows.
  return reinterpret_cast<const WCHAR *>(texts_.back().c_str());
}

void SettingList::Add(const std::u16string &name, const std::u16string &value) {
  nodes_.push_back(SettingNode{Keep(name), Keep(value), nullptr});
}

void SettingList::AddNullName(const std::u16string &value) {
  nodes_.push_back(SettingNode{nullptr, Keep(value), nullptr});
}

void SettingList::AddNullValue(const std::u16string &name) {
  nodes_.push_back(SettingNode{Keep(name), nullptr, nullptr});
}

const SettingNode *SettingList::head() {
  if (nodes_.empty()) return nullptr;
  for (size_t i = 0; i + 1 < nodes_.size(); ++i) nodes_[i].next = &nodes_[i + 1];
  nodes_.back().next = nullptr;
  return &nodes_.front();
}
