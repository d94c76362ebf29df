// The per-element converter of the conversion passes: one drawing element
// read through DFACCESS, moved by the current placement and written in
// print form through the manager, with what it needs recorded in the
// extension file.
#pragma once

#include <cstdint>
#include <vector>

#include "dfaccess/dfaccess.h"
#include "extension.h"
#include "geometry.h"

namespace prndb {

// The manager could not be reached or answered wrongly: the pass ends.
constexpr int32_t kManagerFailed = 21;
// An element's variable part larger than the work area is refused.
constexpr size_t kWorkArea = 65536;
// Undashed ellipses and Bezier curves: polylines of at most this many points.
constexpr size_t kPolylinePoints = 1000;
// Members one placement may bring in, nested placements included.
constexpr int64_t kMaxPlacedMembers = 1000000;

struct Pass {
  dfa_dbcb* dr = nullptr;
  uint8_t* ctx = nullptr;  // the manager client's 288-byte context
  Extension* ext = nullptr;
  int level = 0;       // 0 full conversion, 1 copy and expand
  bool dashes = false; // cut dashed lines into their dashes

  // Element state (saved and restored around placements).
  int32_t number = 0;  // the element's number in the drawing
  int16_t kind = 0;    // its kind word, signed
  bool pen_override = false;
  int16_t override_pen = 0;
  int16_t layer_override = 0;
  Transform t = Transform::identity();
  int16_t images = 0;
  int depth = 0;  // placements inside placements
  std::vector<int32_t> definitions;  // the definitions being placed
  int64_t placed = 0;  // members placed for the current element
  // While a fill area's boundary is converted: the numbers of the
  // elements written.
  std::vector<int32_t>* collector = nullptr;
};

// Converts the element whose kind word was just read (`p.kind`, with the
// cursor after it). 0, or an error code of the element; kManagerFailed
// when the manager failed.
int32_t convert_element(Pass& p);

}  // namespace prndb
