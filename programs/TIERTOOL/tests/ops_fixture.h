// The drawing of the layer operations' tests: layers 1 to 10, each with a
// line of length 10 at y = its number, a line of length 25 and a point
// for the scale cases, a line of no length and two circles. Layer 3 is current and in
// group 7 ("道路"); the nine-layer list holds 3, 4, 3.
#pragma once

#include <cstdint>
#include <string>

#include "drawfix/drawfix.h"
#include "qcore/record.h"
#include "y4dbcal/y4dbcal.h"

namespace opsfix {

enum : int32_t {
  kLongLine = 11,  // (0,100)-(25,100) on layer 3
  kPoint = 12,     // (101,200) on layer 6
  kZeroLine = 13,  // (500,500)-(500,500) on layer 9
  kCircle2 = 14,   // radius 2 about (600,600) on layer 8
  kCircle3 = 15,   // radius 3 about (700,600) on layer 8
};
inline constexpr int16_t kGroup = 7;
inline constexpr int16_t kCurrent = 3;
inline constexpr int16_t kList[9] = {3, 4, 3, -1, -1, -1, -1, -1, -1};

inline void build(const std::string& path) {
  {
    drawfix::Builder b(path);
    uint8_t v[18];
    qor::st_i16(v, kCurrent);
    put_mode_inf(&b.cb(), 512, v, 2);
    for (int i = 0; i < 9; ++i) qor::st_i16(v + 2 * i, kList[i]);
    put_mode_inf(&b.cb(), 1024, v, 18);
    for (int16_t L = 1; L <= 10; ++L) {
      db_element_ex r = drawfix::line_rec(0, L, 10, L);
      r.layno = L;
      b.add(r);
    }
    db_element_ex r = drawfix::line_rec(0, 100, 25, 100);
    r.layno = 3;
    b.add(r);
    r = drawfix::point_rec(101, 200);
    r.layno = 6;
    b.add(r);
    r = drawfix::line_rec(500, 500, 500, 500);
    r.layno = 9;
    b.add(r);
    r = drawfix::circle_rec(600, 600, 2);
    r.layno = 8;
    b.add(r);
    r = drawfix::circle_rec(700, 600, 3);
    r.layno = 8;
    b.add(r);
    b.close();
  }
  uint8_t dbcb[kDbcalDbcbSize] = {};
  if (DB_OPEN_LONG(dbcb, path.c_str()) != 0) return;
  const double def[9] = {0, 0, 1000, 1000, 0, 1, 1, 0, 0};
  for (int16_t L = 1; L <= 10; ++L) {
    const std::string name = "層" + std::to_string(L);
    DEF_LAYER_EX2(dbcb, L, name.c_str(), 1, L == 3 ? kGroup : 0, 0, def, L, 1);
  }
  SET_GNAME_EX(dbcb, kGroup, "道路");
  DB_CLOSE(dbcb);
}

}  // namespace opsfix
