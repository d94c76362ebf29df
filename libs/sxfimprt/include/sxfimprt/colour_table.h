// The sixteen predefined colours of SXF: their numbers and values by name,
// and the shade the drawing uses for each (several differ from the SXF
// value).
#pragma once

#include <cstdint>
#include <string_view>

namespace sxfimprt {

class SxfColourTable {
 public:
  struct Entry {
    int number;
    const char* name;
    uint8_t red, green, blue;
  };

  // The entry of `name` among the sixteen, compared byte for byte and case
  // sensitively; false (outputs left) when there is none.
  bool find_by_name(std::string_view name, int& number, uint8_t& red, uint8_t& green, uint8_t& blue) const;
  // The drawing's shade of the predefined colour whose SXF value is exactly
  // (red, green, blue); false (outputs left) when no predefined colour has it.
  bool drawing_colour_of(uint8_t red, uint8_t green, uint8_t blue, uint8_t& out_red, uint8_t& out_green,
                         uint8_t& out_blue) const;

  // Entries 1 to 16 carry the SXF values, 17 to 32 the drawing's, in the
  // same order.
  static const Entry& entry(int index);  // 0 to 31
};

}  // namespace sxfimprt
