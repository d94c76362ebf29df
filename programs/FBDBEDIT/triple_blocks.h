// The storage of the editor's number lists (the number memo, the filtered
// record list): entries of three point numbers in blocks of 5000 (60000
// bytes), a block allocated when its first slot is written. Entries are
// written in increasing order from 1, so a block exists before any other
// slot of it is used; a write anywhere else is refused.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace fbdbedit {

template <int32_t Blocks>
class TripleBlocks {
 public:
  static constexpr int32_t kPerBlock = 5000;
  static constexpr int32_t kMax = kPerBlock * Blocks;
  struct Triple {
    int32_t first, second, third;
  };

  // Block (1..Blocks) and slot (1..5000) of entry n (1-based).
  static void poscal(int32_t n, int32_t* block, int32_t* slot) {
    *block = (n - 1) / kPerBlock + 1;
    *slot = (n - 1) % kPerBlock + 1;
  }

  // Frees every block, from the last down to the first.
  void clear() {
    for (size_t b = Blocks; b-- > 0;) blocks_[b].reset();
  }

  // Writes entry n; false (nothing written) outside 1..kMax or when its
  // block does not exist and n is not the block's first slot.
  bool put(int32_t n, const Triple& t) {
    if (n < 1 || n > kMax) return false;
    int32_t b = 0, s = 0;
    poscal(n, &b, &s);
    auto& block = blocks_[size_t(b - 1)];
    if (!block) {
      if (s != 1) return false;
      block = std::make_unique<Block>();
    }
    (*block)[size_t(s - 1)] = t;
    return true;
  }

  // Entry n, or null outside 1..kMax or in a block never allocated.
  Triple* at(int32_t n) {
    if (n < 1 || n > kMax) return nullptr;
    int32_t b = 0, s = 0;
    poscal(n, &b, &s);
    Block* block = blocks_[size_t(b - 1)].get();
    return block ? &(*block)[size_t(s - 1)] : nullptr;
  }

  // Whether block b (1-based) is allocated.
  bool used(int32_t b) const { return b >= 1 && b <= Blocks && blocks_[size_t(b - 1)]; }

 private:
  using Block = std::array<Triple, kPerBlock>;
  static_assert(sizeof(Block) == 60000);
  std::array<std::unique_ptr<Block>, Blocks> blocks_;
};

}  // namespace fbdbedit
