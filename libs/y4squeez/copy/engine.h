// The element copy engine's run state and its per-element copies, shared
// by the passes (prm_cpy.cpp) and the element copies (prm_element.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace squeez {

// A map value while the element is being copied: elements that refer back
// to it (a block among its own members) get -1 instead of looping.
inline constexpr int32_t kBusy = -2;

struct Engine {
  uint8_t* src = nullptr;
  uint8_t* tgt = nullptr;
  uint8_t present[125] = {};
  uint8_t zero[125] = {};
  bool keep = false;
  int32_t current = -1;  // the source number the pass is on
  int32_t last_id = 0;   // keep numbers: the highest number appended to the target
  int32_t pasted = 0;    // pasted images written
  bool fill_hole = false;
  bool full = false;     // a write into the target was refused: it has no page left
  int16_t fonts[300] = {};  // 102 .. 299: the target's number of a source font
  std::vector<int32_t> visits;
};

Engine& engine();

int base_kind(int16_t kind);

// Ends an element written into the target (CUT_SKP), noting a write the
// target refused because it is full.
void end_element(uint8_t* target);

// Stored kind of an element, 0 when it is deleted or its record is shorter
// than its kind's fixed part.
int16_t ELEMENT_KIND(int32_t number, uint8_t* db);
// Not-deleted flag, the stored kind (0 for a damaged record) and the layer.
bool ELEMENT_STATUS(uint8_t* db, int32_t number, int16_t& kind, int16_t& layer);

// One line "(tag):pid = .. pkd = .. layno = .. d_flg = .." to the debugger
// output for the element `number` of the source.
void report(const char* tag, int32_t number);
void debug_line(const std::string& text);

// The per-element copies: each does nothing for a mapped element and maps
// the number it produced (-1 when the element was dropped).
void COPY_ELEMENT(bool keep, int32_t& new_number, uint8_t* target, int32_t number, uint8_t* source);
void COPY_SET(bool keep, int32_t& new_number, uint8_t* target, int32_t number, uint8_t* source);
void COPY_HOLLOW_FILL(bool keep, int32_t& new_number, uint8_t* target, int32_t number, uint8_t* source);

}  // namespace squeez
