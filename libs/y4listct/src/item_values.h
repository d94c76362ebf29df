// Item values shared by the value modules of the list screen.
#pragma once

#include <cstdint>
#include <string>

#include "y4listct/records.h"

namespace y4listct {

struct Item {
  char kind = ' ';
  int32_t width = 0, decimals = 0, field_width = 0, dic_first = 0, dic_last = 0, column = 0;
  double unset = 0, lo = 0, hi = 0;
};
Item item_of(const FORM_TABLE* form, int32_t item);

// The integer nearest to x, kept within 32 bits.
int32_t nearest(double x);
// Whether a value of the item counts as entered and valid.
bool valid_int(const FORM_TABLE* form, int32_t item, const Item& it, int32_t v);
bool valid_real(const Item& it, double v);
// A text over `line` from window column c, the line keeping its length and
// never ending in half a character.
void write_at(uint8_t* line80, int32_t c, const std::string& text);
// The text of a parcel name for printed lists: its number part in 5, ":",
// its name part, blanks up to 22.
std::string parcel_for_list(const uint8_t* name80);

}  // namespace y4listct
