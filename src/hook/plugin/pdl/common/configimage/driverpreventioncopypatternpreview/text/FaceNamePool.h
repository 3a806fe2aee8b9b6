// The full names of one catalogue's faces, copied into a few large blocks
// that go with the catalogue: a system lists a hundred faces and more at
// every font set-up, and a heap block for each name cost more than all the
// rest of a paint's own work.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <string_view>

class FaceNamePool {
public:
  FaceNamePool() = default;
  FaceNamePool(const FaceNamePool &) = delete;
  FaceNamePool &operator=(const FaceNamePool &) = delete;
  ~FaceNamePool() {
    while (blocks_) {
      Block *next = blocks_->next;
      ::operator delete(blocks_);
      blocks_ = next;
    }
  }

  // A copy of the first `length` code units of a full-name field, kept as
  // long as the pool. The field is copied whole, in a few moves of a size
  // known here, instead of a call to copy a size known only at run time, and
  // the pool then moves on by the length alone. std::bad_alloc when no block
  // can be had.
  std::basic_string_view<WCHAR> KeepFullName(const WCHAR (&field)[LF_FULLFACESIZE], size_t length) {
    if (left_ < LF_FULLFACESIZE) NewBlock(std::max<size_t>(kBlockUnits, LF_FULLFACESIZE));
    WCHAR *copy = next_;
    std::memcpy(copy, field, sizeof field);
    length = std::min<size_t>(length, LF_FULLFACESIZE);
    next_ += length, left_ -= length;
    return {copy, length};
  }

private:
  // Code units of a block: the names of a usual system at once.
  static constexpr size_t kBlockUnits = 4096;

  struct Block {
    Block *next;
    WCHAR units[1];
  };

  void NewBlock(size_t units) {
    auto *block = static_cast<Block *>(::operator new(offsetof(Block, units) + units * sizeof(WCHAR)));
    block->next = blocks_;
    blocks_ = block;
    next_ = block->units, left_ = units;
  }

  Block *blocks_ = nullptr;
  WCHAR *next_ = nullptr;
  size_t left_ = 0;
};
