// The two sheet layouts, the condition items and the names inside records.
#include <algorithm>
#include <cstring>

#include "qcore/text.h"
#include "radtrav/radtrav.h"
#include "y4appkit/conditions.h"

namespace radtrav {

// The first line gives the header size, the row size and the display width; the others are byte
// offsets. A text field takes its width plus a length byte, so the display at 62 ends at 83 with
// 20 characters.
const Layout kCalcLayout = {551, 301, 20,
                            0,   21,  62,  83,  218, 239, 296, 549,
                            0,   1,   22,  63,  84,  125, 134, 142, 150,
                            166, 174, 182, 192, 200, 216, 237, 294};
const Layout kInputLayout = {531, 289, 16,
                             0,   17,  58,  75,  206, 223, 280, 529,
                             0,   1,   18,  59,  76,  117, 126, 134, 142,
                             158, 166, 174, 184, 192, 208, 225, 282};

const Layout& layout_of(Build build) {
  return build == Build::Sheet ? kCalcLayout : kInputLayout;
}

Conditions read_conditions() {
  uint8_t i1[3] = {}, i2[2] = {}, i3[3] = {}, i4[2] = {}, i7[3] = {}, i10[2] = {};
  STT_JKN_WND(2);
  RCL_JKN_DATA(1, i1, 3);
  RCL_JKN_DATA(2, i2, 2);
  RCL_JKN_DATA(3, i3, 3);
  RCL_JKN_DATA(4, i4, 2);
  RCL_JKN_DATA(7, i7, 3);
  RCL_JKN_DATA(10, i10, 2);
  END_JKN_WND();
  Conditions c;
  c.coord_flag = i1[0];
  // The digit counts are signed: -60, the setting for whole minutes, is stored as byte 196.
  c.coord_digits = int8_t(i1[1]);
  c.coord_method = i1[2];
  c.angle_digits = int8_t(i2[0]);
  c.angle_method = i2[1];
  c.vertical_kind = i3[2];
  c.dist_digits = int8_t(i4[0]);
  c.dist_method = i4[1];
  c.cs_flag = i7[0];
  c.cs_digits = int8_t(i7[1]);
  c.cs_method = i7[2];
  c.item10 = i10[1];
  return c;
}

void name_at(const uint8_t* record, int offset, uint8_t* name41) {
  std::memset(name41, 0, 41);
  // A length byte above 40 is cut to 40, so the copy always fits the 41-byte buffer.
  const uint8_t n = std::min<uint8_t>(record[offset], 40);
  name41[0] = n;
  std::memcpy(name41 + 1, record + offset + 1, n);
}

void put_text(uint8_t* record, int offset, int capacity, const uint8_t* text) {
  // The field takes capacity + 1 bytes. Clearing it first keeps the tail of a longer old text out
  // of the record.
  std::memset(record + offset, 0, size_t(capacity) + 1);
  std::string_view v = qor::pstr_view(text);
  v = v.substr(0, qor::safe_cut(v, size_t(capacity)));
  record[offset] = uint8_t(v.size());
  std::memcpy(record + offset + 1, v.data(), v.size());
}

}  // namespace radtrav
