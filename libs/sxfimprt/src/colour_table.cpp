/*
 * Looks colours up in one static table of 32 rows, either by name or by exact red, green and blue.
 * Both searches scan the first 16 rows in order and stop at the first match. A colour found by its
 * values is answered from the row 16 places further on, which holds the shade used in the drawing.
 * When nothing matches, the result is false and the output arguments keep their values.
 */
#include <sxfimprt/colour_table.h>

namespace sxfimprt {

namespace {

// Row i and row i + 16 must describe the same colour, with equal number and name; the pairing is
// by position alone.
constexpr SxfColourTable::Entry kEntries[32] = {
    {1, "black", 0, 0, 0},
    {2, "red", 255, 0, 0},
    {3, "green", 0, 255, 0},
    {4, "blue", 0, 0, 255},
    {5, "yellow", 255, 255, 0},
    {6, "magenta", 255, 0, 255},
    {7, "cyan", 0, 255, 255},
    {8, "white", 255, 255, 255},
    {9, "deeppink", 192, 0, 128},
    {10, "brown", 192, 128, 64},
    {11, "orange", 255, 128, 0},
    {12, "lightgreen", 128, 192, 128},
    {13, "lightblue", 0, 128, 255},
    {14, "lavender", 128, 64, 255},
    {15, "lightgray", 192, 192, 192},
    {16, "darkgray", 128, 128, 128},
    // the drawing's shades
    {1, "black", 0, 0, 0},
    {2, "red", 255, 0, 0},
    {3, "green", 0, 255, 0},
    {4, "blue", 0, 0, 255},
    {5, "yellow", 255, 255, 0},
    {6, "magenta", 255, 0, 255},
    {7, "cyan", 0, 255, 255},
    {8, "white", 255, 255, 255},
    {9, "deeppink", 168, 0, 115},
    {10, "brown", 205, 137, 0},
    {11, "orange", 255, 115, 0},
    {12, "lightgreen", 137, 205, 137},
    {13, "lightblue", 0, 115, 255},
    {14, "lavender", 115, 0, 255},
    {15, "lightgray", 204, 204, 204},
    {16, "darkgray", 127, 127, 127},
};

}  // namespace

// The index is a row position from 0 to 31, not a colour number, and it is not checked.
const SxfColourTable::Entry& SxfColourTable::entry(int index) { return kEntries[index]; }

bool SxfColourTable::find_by_name(std::string_view name, int& number, uint8_t& red, uint8_t& green,
                                  uint8_t& blue) const {
  for (int i = 0; i < 16; ++i) {
    if (name != kEntries[i].name) continue;
    number = kEntries[i].number;
    red = kEntries[i].red;
    green = kEntries[i].green;
    blue = kEntries[i].blue;
    return true;
  }
  return false;
}

bool SxfColourTable::drawing_colour_of(uint8_t red, uint8_t green, uint8_t blue, uint8_t& out_red,
                                       uint8_t& out_green, uint8_t& out_blue) const {
  for (int i = 0; i < 16; ++i) {
    const Entry& e = kEntries[i];
    if (e.red != red || e.green != green || e.blue != blue) continue;
    // For example 192, 0, 128 matches row 8, so row 24 gives 168, 0, 115.
    const Entry& d = kEntries[i + 16];
    out_red = d.red;
    out_green = d.green;
    out_blue = d.blue;
    return true;
  }
  return false;
}

}  // namespace sxfimprt
