// Internal helpers of the primitive writers: the element built in memory
// and its append to the drawing.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string_view>
#include <vector>

#include "y4appkit/drawout.h"

namespace appkit {

// Bytes of one element, little-endian.
struct Element {
  std::vector<uint8_t> b;
  void i16(int16_t v);
  void i32(int32_t v);
  void f64(double v);
  void xy(const COD_REC& p);  // X and Y; the height is not written
};

// The 8-byte header: kind, GET_LAYNO, GET_NOW_VFNO, the attribute number.
Element element_head(uint8_t* dbcb, int16_t kind, const LAY_DEF& lay, int16_t penno);
// The point in drawing coordinates (CHG_E_TO_Z_XYZ on a copy).
COD_REC to_drawing(uint8_t* dbcb, const LAY_DEF& lay, const COD_REC* p);
double to_drawing(uint8_t* dbcb, const LAY_DEF& lay, double length);
// To the drawing's end, the fixed part, then the text bytes (if any), then
// past the new element.
void append(uint8_t* dbcb, const Element& fixed, std::string_view text = {});
// The text of a length-prefixed argument, at most 80 bytes, never cut
// inside a double-byte character.
std::string_view text80(const uint8_t* text);

// Visits element `id` through a copy of the block, so the caller's cursor
// (and the walk of an enclosing set) stays where it is: for a set (kind 13
// or -13) its members first, depth first, each on a fresh copy, then the
// element itself (`visit` gets the copy, the id and the kind). `seen` holds
// the sets already walked: a set listed again, by itself or by a set
// further down, is visited but not walked again, so every walk ends.
// Nothing is visited for an element that is not there.
void walk_prm(const uint8_t* dbcb, int32_t id, std::set<int32_t>& seen,
              const std::function<void(uint8_t* copy, int32_t id, int16_t kind)>& visit);

}  // namespace appkit
