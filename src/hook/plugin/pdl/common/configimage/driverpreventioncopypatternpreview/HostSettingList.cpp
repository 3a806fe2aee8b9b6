// The list walk. Each node is read behind the structured-exception barrier
// before anything is copied, so a corrupt node ends the walk instead of the
// host; a loop in the list is caught by Brent's cycle detection, which
// costs one comparison a node.
#include "HostSettingList.h"

#include "StructuredExceptionBarrier.h"

namespace {

struct NodeView {
  const SettingNode *node = nullptr;
  const WCHAR *name = nullptr;
  const WCHAR *value = nullptr;
  size_t nameLength = 0;
  size_t valueLength = 0;
  const SettingNode *next = nullptr;
};

size_t LengthOf(const WCHAR *text) {
  size_t length = 0;
  while (text[length] != 0) ++length;
  return length;
}

// Touches every byte that the copy will read; holds no object that needs
// unwinding, so a fault inside leaves nothing behind.
void ReadNode(void *context) {
  auto *view = static_cast<NodeView *>(context);
  view->name = view->node->name;
  view->value = view->node->value;
  view->next = view->node->next;
  if (view->name) view->nameLength = LengthOf(view->name);
  if (view->value) view->valueLength = LengthOf(view->value);
}

// Brent: a marker that jumps ahead at powers of two meets any loop.
class LoopDetector {
public:
  bool ComesRound(const SettingNode *node) {
    if (node == marker_) return true;
    if (++steps_ == limit_) {
      marker_ = node;
      limit_ *= 2;
      steps_ = 0;
    }
    return false;
  }

private:
  const SettingNode *marker_ = nullptr;
  size_t steps_ = 0;
  size_t limit_ = 1;
};

}  // namespace

SettingsMap ReadHostSettingList(const SettingNode *head) {
  SettingsMap settings;
  LoopDetector loop;
  for (const SettingNode *node = head; node && !loop.ComesRound(node);) {
    NodeView view;
    view.node = node;
    try {
      RunBehindStructuredExceptionBarrier(ReadNode, &view);
      if (view.name && view.value)
        settings.emplace(WideString(view.name, view.nameLength), WideString(view.value, view.valueLength));
    } catch (...) {
      break;
    }
    node = view.next;
  }
  return settings;
}
