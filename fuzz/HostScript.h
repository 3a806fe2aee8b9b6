// A fuzz input read as a host's script: canvas sizes, setting lists and the
// order of paints. Text lines, so that seeds stay readable and a dictionary
// of the setting words steers the mutations:
//   300x200            canvas of the paints that follow (first line; negative
//                      height makes a bottom-up bitmap)
//   name=value         one node; "\N" alone stands for a null pointer,
//                      \uXXXX for any UTF-16 code unit (lone surrogates too);
//                      other bytes are UTF-8, an invalid byte is taken as
//                      the code unit of its value
//   name               a node with a null value
//   @3                 the last node's next leads back to node 3 (a loop)
//   --                 the next paint on the same object ("--150x100" also
//                      changes the canvas)
//   ++                 the next paint on a new object (in the same slot)
//   #2                 this paint goes to the object in slot 2 (of
//                      kObjectSlots, all live at once; made on first use)
//   !3                 from this paint on, the user's locale is choice 3 of
//                      the fuzzer's list (0: the process's own); !!3 the same
//                      for the UI language
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace fuzz {

struct ScriptNode {
  std::optional<std::u16string> name, value;
};

struct ScriptPaint {
  int width = 0, height = 0;
  bool newObject = false;
  int slot = 0;
  int locale = -1, uiLanguage = -1;  // a choice, or -1: as before
  std::vector<ScriptNode> nodes;
  int loopTo = -1;  // index the last node leads back to, or none
};

// Canvas sides are held to kMaxSide so that one unit costs a bounded time.
constexpr int kMaxSide = 1024;
constexpr size_t kMaxPaints = 6;
constexpr int kObjectSlots = 4;

std::vector<ScriptPaint> ReadHostScript(const char *data, size_t size);

}  // namespace fuzz
