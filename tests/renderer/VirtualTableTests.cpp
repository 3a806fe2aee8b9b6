// The renderer's operations keep their order in the virtual table: a host
// or a subclass built against that order reaches the operation it means.
// Both builds use the Itanium C++ ABI, where a pointer to a virtual member
// holds one plus the byte offset of its slot, and the virtual destructor
// takes the first two slots.
#include "renderer/CopyPatternRenderer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

template <class Member>
long Slot(Member member) {
  static_assert(sizeof(Member) == 2 * sizeof(void *), "Itanium pointer to member function");
  struct {
    uintptr_t pointer;
    ptrdiff_t adjustment;
  } raw;
  std::memcpy(&raw, &member, sizeof raw);
  if (raw.adjustment != 0 || (raw.pointer & 1) == 0) return -1;  // not virtual
  return static_cast<long>((raw.pointer - 1) / sizeof(void *));
}

using R = CopyPatternRenderer;

TEST(VirtualTable, OperationsKeepTheirOrder) {
  const struct {
    const char *name;
    long slot;
    long expected;
  } cases[] = {
      {"Paint", Slot(&R::Paint), 2},
      {"SetSettings", Slot(&R::SetSettings), 3},
      {"OnCreated", Slot(&R::OnCreated), 4},
      {"DrawPreview", Slot(&R::DrawPreview), 5},
      {"DrawPattern", Slot(&R::DrawPattern), 6},
      {"GetCanvasSize", Slot(&R::GetCanvasSize), 7},
      {"GetPaperSize", Slot(&R::GetPaperSize), 8},
      {"GetPageRect", Slot(&R::GetPageRect), 9},
      {"MakeLogFont", Slot(&R::MakeLogFont), 10},
      {"GetTextOrigin", Slot(&R::GetTextOrigin), 11},
      {"GetTileOrigin", Slot(&R::GetTileOrigin), 12},
      {"GetCopyStep", Slot(&R::GetCopyStep), 13},
      {"GetPatternColor", Slot(&R::GetPatternColor), 14},
      {"GetSetting", Slot(&R::GetSetting), 15},
      {"DrawSingleText", Slot(&R::DrawSingleText), 16},
      {"DrawRepeatedText", Slot(&R::DrawRepeatedText), 17},
      {"GetLineStep", Slot(&R::GetLineStep), 18},
      {"DrawTextTiles", Slot(&R::DrawTextTiles), 19},
      {"DrawRepeatedRotatedText", Slot(&R::DrawRepeatedRotatedText), 20},
      {"DegreesToRadians", Slot(&R::DegreesToRadians), 21},
      {"GetPatternText", Slot(&R::GetPatternText), 22},
      {"DrawBackground", Slot(&R::DrawBackground), 23},
      {"UsesBackgroundPattern", Slot(&R::UsesBackgroundPattern), 24},
  };
  for (const auto &c : cases) EXPECT_EQ(c.slot, c.expected) << c.name;
}

}  // namespace
