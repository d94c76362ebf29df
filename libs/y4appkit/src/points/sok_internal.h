// What the two field-book screens share: the places in the distance
// record, a point name kept by value, the window "野帳データ" opened on the
// first point that needs input, and the reserved figure point of a newly
// measured point. Not exported.
#pragma once

#include <cstdint>
#include <cstring>

#include "y4conlib/y4conlib.h"

namespace appkit::sok {

// The distance record of y4appkit/ref_points.h.
enum : int {
  kRecSlope = 0,
  kRecVertical = 1,
  kRecInstrument = 2,
  kRecTarget = 3,
  kRecElevation = 4,
  kRecSpherical = 5,
};

// An entity name (length byte and up to 40 characters) held by value.
struct Name {
  uint8_t b[41] = {};
  explicit Name(const uint8_t* from) {
    const uint8_t n = from[0] > 40 ? 40 : from[0];
    b[0] = n;
    std::memcpy(b + 1, from + 1, n);
  }
  uint8_t* raw() { return b; }
  const uint8_t* raw() const { return b; }
  bool same(const Name& o) const { return b[0] == o.b[0] && std::memcmp(b + 1, o.b + 1, b[0]) == 0; }
};

struct Screen {
  CCB w{};
  int16_t hit = 0;
  bool open = false;
  void open_window(int32_t lines, int32_t columns);
  // Boxes asleep and the window closed, when it was opened.
  void close();
};

// A point entity (kind 101) of that name without coordinates gets a
// reserved figure point.
void reserve_point(const uint8_t* enm);

}  // namespace appkit::sok
