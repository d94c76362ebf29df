// Heap storage behind the pick buffer: two arrays of 5-byte items, each in
// six blocks of 5,000 items.
#include "heap_mem.h"

#include <cstring>
#include <memory>

namespace {

using namespace attrchng;

// Keeps the pick items in blocks that are allocated and freed together, while PUT and GET reach
// single items through slot_of.
std::unique_ptr<uint8_t[]> blocks[2][kHeapBlocks];

uint8_t* slot_of(int32_t array, int32_t item) {
  // Arrays and items count from 1; a number out of range gives null, as does a block not
  // allocated.
  if (array < 1 || array > 2 || item < 1 || item > kHeapItems) return nullptr;
  const HeapPlace p = heap_place(item);
  uint8_t* block = blocks[array - 1][p.block - 1].get();
  return block ? block + static_cast<size_t>(p.slot - 1) * kHeapItemBytes : nullptr;
}

}  // namespace

extern "C" {

void HEAP_MEM_ALLOC(void) {
  // Blocks already present keep their contents; new ones start zeroed.
  for (auto& array : blocks)
    for (auto& b : array)
      if (!b) b = std::make_unique<uint8_t[]>(kHeapBlockItems * kHeapItemBytes);
}

void HEAP_MEM_FREE(void) {
  for (auto& array : blocks)
    for (auto& b : array) b.reset();
}

bool HEAP_MEM_READY(void) { return blocks[0][0] != nullptr; }

void HEAP_MEM_PUT(int32_t array, int32_t item, const uint8_t* value5) {
  if (uint8_t* p = slot_of(array, item)) std::memcpy(p, value5, kHeapItemBytes);
}

void HEAP_MEM_GET(int32_t array, int32_t item, uint8_t* value5) {
  // An item without storage reads as five zero bytes, while a PUT to it is dropped.
  if (const uint8_t* p = slot_of(array, item)) std::memcpy(value5, p, kHeapItemBytes);
  else std::memset(value5, 0, kHeapItemBytes);
}

}  // extern "C"
