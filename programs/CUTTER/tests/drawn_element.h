// The cut's tests: one element of a drawing file as they compare it, read
// through the drawing interface, and a near comparison of its reals.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "qcore/record.h"
#include "y4dbcal/y4dbcal.h"

namespace cuttest {

struct Elem {
  int16_t kind = 0, layno = 0, pen = 0, ltype = 0;
  std::vector<double> data;      // the reals at the kind's data
  std::vector<double> vertices;  // x, y of a polyline or leader
  std::vector<int16_t> arrows;   // the 16-bit words at 307, 309, 319, 321
};

// Element `id` of the drawing at `path` (an empty Elem when it cannot be read).
inline Elem element(const char* path, int32_t id) {
  Elem e;
  uint8_t dbcb[kDbcalDbcbSize] = {};
  if (DB_OPEN_LONG(dbcb, path) != 0) return e;
  DBCAL_ELEMENT rec{};
  if (DB_SEEK(dbcb, id) == 0 && DB_READ_EX2(dbcb, &rec) == 0) {
    const uint8_t* r = reinterpret_cast<const uint8_t*>(&rec);
    e.kind = rec.kind, e.layno = rec.layno, e.pen = qor::ld_i16(r + 6), e.ltype = qor::ld_i16(r + 8);
    const int at = rec.kind == 11 ? 331 : 307;
    for (int i = 0; i < 6; ++i) e.data.push_back(qor::ld_f64(r + at + 8 * i));
    for (int off : {307, 309, 319, 321}) e.arrows.push_back(qor::ld_i16(r + off));
    if (rec.kind == 6 || rec.kind == 10) {
      double x = 0, y = 0;
      while (DB_COORD_READ(dbcb, &x, &y) == 0) e.vertices.insert(e.vertices.end(), {x, y});
    }
  }
  DB_CLOSE(dbcb);
  return e;
}

inline void near(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_GE(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6) << i;
}

}  // namespace cuttest
