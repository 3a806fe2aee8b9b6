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
//   ++                 the next paint on a new object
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
  std::vector<ScriptNode> nodes;
  int loopTo = -1;  // index the last node leads back to, or none
};

// Canvas sides are held to kMaxSide so that one unit costs a bounded time.
constexpr int kMaxSide = 1024;
constexpr size_t kMaxPaints = 6;

std::vector<ScriptPaint> ReadHostScript(const char *data, size_t size);

}  // namespace fuzz
