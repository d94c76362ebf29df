// The mode information of a new print database.
#include <cstdlib>
#include <cstring>

#include "dbpipe/dbpipe.h"
#include "qcore/record.h"

namespace dbpipe {

namespace {

// One run of equal values in the output. The offset is in bytes, and count is the number of
// repetitions, not a size in bytes. The value is text whatever its type and is converted when
// written.
struct Entry {
  int16_t offset;
  char type;
  int16_t count;
  const char* value;
};

// Offset, type (B byte, W 16-bit, L real, C characters), count, value.
const Entry kTable[] = {
    {8, 'W', 1, "1"},      {256, 'L', 8, "0.0"},  {321, 'L', 4, "0.0"},  {512, 'W', 1, "1"},
    {514, 'W', 1, "1"},    {544, 'W', 1, "1"},    {576, 'W', 1, "20"},   {578, 'W', 1, "10"},
    {580, 'W', 1, "70"},   {582, 'W', 1, "15"},   {584, 'W', 1, "20"},   {586, 'W', 1, "70"},
    {588, 'W', 1, "15"},   {590, 'W', 1, "20"},   {608, 'W', 1, "1"},    {610, 'W', 1, "1"},
    {612, 'W', 1, "1"},    {624, 'W', 1, "3"},    {626, 'W', 1, "15"},   {640, 'W', 1, "2"},
    {648, 'W', 1, "12"},   {652, 'L', 1, "0.0"},  {704, 'W', 1, "40"},   {706, 'L', 1, "0.0"},
    {720, 'W', 1, "1"},    {722, 'W', 1, "40"},   {724, 'L', 1, "0.0"},  {770, 'W', 1, "3"},
    {772, 'W', 1, "1"},    {774, 'W', 1, "30"},   {776, 'W', 1, "30"},   {779, 'B', 1, "1"},
    {784, 'B', 1, "1"},    {788, 'B', 1, "1"},    {791, 'B', 1, "3"},    {794, 'B', 1, "1"},
    {796, 'L', 1, "0.0"},  {805, 'W', 1, "18"},   {807, 'B', 1, "1"},    {808, 'L', 1, "0.0"},
    {818, 'C', 20, " "},   {840, 'C', 20, " "},   {862, 'W', 1, "9"},    {865, 'C', 6, " "},
    {872, 'C', 6, " "},    {878, 'W', 1, "4"},    {880, 'W', 1, "10"},   {882, 'W', 1, "10"},
    {884, 'W', 1, "5"},    {886, 'W', 1, "60"},   {888, 'W', 1, "80"},   {890, 'W', 1, "1"},
    {892, 'W', 1, "5"},    {896, 'L', 1, "0.261799"}, {928, 'B', 1, "1"}, {929, 'B', 1, "2"},
    {930, 'C', 1, "×"},    {1024, 'W', 1, "-1"},  {1026, 'W', 1, "-1"},  {1028, 'W', 1, "-1"},
    {1030, 'W', 1, "-1"},  {1032, 'W', 1, "-1"},  {1034, 'W', 1, "-1"},  {1036, 'W', 1, "-1"},
    {1038, 'W', 1, "-1"},  {1040, 'W', 1, "-1"},  {1088, 'W', 1, "-1"},  {1090, 'W', 1, "-1"},
    {1092, 'W', 1, "-1"},  {1094, 'W', 1, "-1"},  {1096, 'W', 1, "-1"},  {1098, 'W', 1, "-1"},
    {1100, 'W', 1, "-1"},  {1102, 'W', 1, "-1"},  {1104, 'W', 1, "-1"},  {1153, 'B', 1, "1"},
    {1156, 'B', 1, "1"},   {1184, 'B', 1, "1"},   {1185, 'B', 1, "1"},   {0, 'Z', 0, ""},
};

}  // namespace

void default_mode_inf(uint8_t out[kModeInfBytes]) {
  // Bytes that no table entry covers stay zero.
  std::memset(out, 0, kModeInfBytes);
  for (const Entry& e : kTable) {
    // The closing 'Z' entry lies above 'W' and ends the table here, so entries placed after it
    // would not be read.
    if (e.type < 'B' || e.type > 'W') break;
    int count = e.count > 0 ? e.count : 1;
    size_t vlen = std::strlen(e.value);
    // Characters step by the length of their string: a single space with count 20 at 818 fills 818
    // to 837, while the multiplication sign at 930 takes two bytes in UTF-8 with count 1. Eight
    // reals at 256 fill 256 to 319.
    size_t size = e.type == 'B' ? 1 : e.type == 'W' ? 2 : e.type == 'L' ? 8 : vlen;
    for (int i = 0; i < count; ++i) {
      size_t at = static_cast<size_t>(e.offset) + size * static_cast<size_t>(i);
      // A value that would cross the end of the buffer is left out whole. This break leaves only
      // the repetitions; the next table entry is still handled.
      if (at + size > kModeInfBytes) break;
      switch (e.type) {
        case 'B': out[at] = static_cast<uint8_t>(std::atoi(e.value)); break;
        // Offsets can be odd, such as 805 here or 321 for reals, so values go through the store
        // helpers and not through a cast pointer.
        case 'W': qor::st_i16(out + at, static_cast<int16_t>(std::atoi(e.value))); break;
        case 'L': qor::st_f64(out + at, std::atof(e.value)); break;
        // Copies the characters without their terminator, so the byte after a run keeps its
        // earlier content.
        case 'C': std::memcpy(out + at, e.value, vlen); break;
        default: break;
      }
    }
  }
}

}  // namespace dbpipe
