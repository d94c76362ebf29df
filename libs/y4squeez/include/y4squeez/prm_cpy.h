// The element copy engine of the compaction task: the stop question, the
// progress window, the element copy and the private-profile wrappers. One
// copy of these modules (static library `y4squeez_copy`), linked by
// Y4SQUEEZ and by the compaction task.
#pragma once

#include <cstdint>
#include <functional>

#include "qcore/winisrv.h"  // the private profiles

extern "C" {

// Clears the base system's stop request (flag 8).
void TEISHI();
// Does nothing.
void TEISHI_NOP();
// True when a stop was requested and the user confirmed it at the
// question; false without a window when no stop was requested.
bool TEISHI_ASK();

// The progress window: opened (or resized) with a caption, advanced to a
// percentage, closed.
void MESSAGE_OPEN(const uint8_t* caption255);
void MESSAGE(int32_t percent, int32_t value);
void MESSAGE_CLOSE();

// Removes dangling lead bytes from the end of a length-prefixed text.
void TRIM_LEADBYTE(uint8_t* text255);

// Copies the contents of `source` into the freshly made `target` (both
// 284-byte blocks of the drawing-database interface): the colour, fill
// colour, line-width, pen and font tables, the attribute table, then every
// sound element. `present` and `zero` are the two 125-byte layer sets
// (layers that exist, layers named "SXF_ZERO_LAYER"). Mode bit 0 set keeps
// element numbers (every element lands on its own number); clear, the
// elements are renumbered in passes (layer-0 elements, fills, the rest).
// status: 0 copied to the end, 1 the user stopped the copy, 2 the target
// is full (a write was refused for want of pages; the copy ended there).
void PRM_CPY_MAIN(uint8_t* source, uint8_t* target, const uint8_t* present, const uint8_t* zero,
                  uint8_t mode, int32_t* status);

// The element-number map of a copy: source number -> target number, -1
// when not (yet) copied. Numbers 1 to 2,795,519 can be mapped; others look
// up as -1 and are not stored. The list collects mapped target numbers.
void PID_INIT();
void PID_FREE();
void PID_PUT(int32_t new_number, int32_t source_number);
void PID_GET(int32_t* new_number, int32_t source_number);
void PID_LIST_CLEAR();
void PID_LIST_ADD(int32_t source_number);
void PID_LIST_COUNT(int32_t* count);
void PID_LIST_GET(int32_t* number, int32_t index);

}  // extern "C"

namespace squeez {

// The stop question in place of the console window (tests); an empty
// function puts the console question back.
void set_stop_question(std::function<bool()> ask);

// Layer sets of 1000 bits (layer n: bit n mod 8 of byte n div 8).
inline void layer_add(uint8_t* set, int layer) {
  if (layer >= 0 && layer < 1000) set[layer / 8] = uint8_t(set[layer / 8] | (1u << (layer % 8)));
}
inline bool layer_has(const uint8_t* set, int layer) {
  return layer >= 0 && layer < 1000 && (set[layer / 8] >> (layer % 8)) & 1u;
}

}  // namespace squeez
