// Heap storage behind the pick buffer (module HEAP_MEM): two arrays of up
// to 30,000 items of 5 bytes, each in 6 blocks of 25,000 bytes (5,000
// items a block), allocated at the start and freed at the end.
#pragma once

#include <cstdint>

namespace attrchng {

inline constexpr int32_t kHeapItems = 30000;
inline constexpr int32_t kHeapItemBytes = 5;
inline constexpr int32_t kHeapBlockItems = 5000;
inline constexpr int32_t kHeapBlocks = 6;

// Where item i (1-based) lies: block 1..6 and slot 1..5000.
struct HeapPlace {
  int32_t block;
  int32_t slot;
};
constexpr HeapPlace heap_place(int32_t item) {
  const int32_t block = (item - 1) / kHeapBlockItems + 1;
  return {block, item - kHeapBlockItems * (block - 1)};
}

}  // namespace attrchng

extern "C" {

void HEAP_MEM_ALLOC(void);
void HEAP_MEM_FREE(void);
bool HEAP_MEM_READY(void);
// Item i (1 to 30,000) of array 1 or 2: 5 bytes.
void HEAP_MEM_PUT(int32_t array, int32_t item, const uint8_t* value5);
void HEAP_MEM_GET(int32_t array, int32_t item, uint8_t* value5);

}  // extern "C"
