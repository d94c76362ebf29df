// State of the display side of one engine: the colour state (colour
// source, forced colour, the special codes of the window's colour type),
// the two palettes of the open drawing, the display-scale codes and the
// placement stack of the drawing transform.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace dbeng {

// Colour codes the graphics library interprets itself.
inline constexpr int16_t kColourPenZero = -11;   // element pen 0
inline constexpr int16_t kColourPenMark = -12;   // element pen 32767, marked elements
inline constexpr int16_t kColourDim = -24;       // dimension and frame colour

struct ColourState {
  int16_t source = 1;          // 1 the attribute's pen, 2 the element's own pen
  bool hidden_flag = false;    // hidden layers drawn in the third state
  int32_t last_id = 0;         // last element id when the colours were loaded
  double arrow_angle = 0.2617993877991494;
  int32_t window_type = 0;     // 0 light window, 1 and 2 dark
  int16_t erase = -19, plain = -18, lock = -18;
  int16_t forced = 0, saved = 0;
  bool locked = false;
  bool contrast = true;
  bool loaded = false;
};

// A palette of the open drawing: its RGB entries; absent until made.
struct Palette {
  bool made = false;
  std::vector<std::array<uint8_t, 3>> rgb;
  int index_of(uint8_t r, uint8_t g, uint8_t b) const;  // nearest entry + 1; -2 absent
};

struct DisplayScale {
  uint8_t code[3] = {2, 2, 2};
  int32_t value[2] = {};
};

// One placement of the drawing transform.
struct Placement {
  double angle = 0;
  bool non_uniform = false;
  double m11 = 1, m12 = 0, m21 = 0, m22 = 1, tx = 0, ty = 0;
};

struct PlacementStack {
  static constexpr int kLevels = 16;
  int32_t count = 0;
  int32_t dropped = 0;        // pushes refused beyond the last level, not yet popped
  Placement level[kLevels + 1];  // 0 the composite of 1..count
};

}  // namespace dbeng
