// A drawing for the DXF writer's tests (condition folder "C:\JOKEN\"),
// elements appended through the converter's own record calls, and the
// writer's conditions set for one version.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cond_fixture.h"
#include "core/shape.h"
#include "core/shape_io.h"
#include "dxfout/entities.h"
#include "dxfout/output.h"
#include "y4dbcal/elements.h"

namespace cnvtest {

class DxfDrawing : public CondDrawing {
 protected:
  // Appends a record and the (x, y) pairs behind it; answers its number.
  int32_t add(const cnvrtr::shape& s, const std::vector<double>& xy = {}) {
    DB_EOF(dbcb);
    EXPECT_EQ(cnvrtr::DB_WRITE_EX(dbcb, &s), 0);
    for (size_t i = 0; i + 1 < xy.size(); i += 2) DB_COORD_WRITE(dbcb, xy[i], xy[i + 1]);
    return close_element();
  }
  // A contour: (x, y, tangent) triples, both curve values 1.
  int32_t add_contour(const cnvrtr::shape& s, const std::vector<double>& xyd) {
    DB_EOF(dbcb);
    EXPECT_EQ(cnvrtr::DB_WRITE_EX(dbcb, &s), 0);
    for (size_t i = 0; i + 2 < xyd.size(); i += 3) {
      DBCAL_CONTA_POINT p{xyd[i], xyd[i + 1], xyd[i + 2], 1.0f, 1.0f};
      DB_CONTA_POINT_WRITE(dbcb, &p);
    }
    return close_element();
  }
  int32_t close_element() {
    int32_t n = 0;
    DB_RTN(dbcb, &n);
    DB_SKP(dbcb);
    return n;
  }
  // Reads element n as the driver does.
  cnvrtr::shape read(int32_t n) {
    cnvrtr::shape s{};
    EXPECT_EQ(DB_SEEK(dbcb, n), 0);
    EXPECT_EQ(cnvrtr::DB_READ_EX(dbcb, &s), 0);
    return s;
  }
};

// A record of kind `kind` on layer 1, pen 1, solid.
inline cnvrtr::shape record(int16_t kind) {
  cnvrtr::shape s{};
  s.point.pkd = kind;
  s.point.layno = 1;
  s.point.vfno = 1;
  s.point.penno = 1;
  return s;
}

}  // namespace cnvtest
