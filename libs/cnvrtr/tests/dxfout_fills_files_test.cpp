// Whole DXF files with fills and clothoids in the three versions, compared
// with golden files (the outside readers check the same files:
// tests/dxf_check.py).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "cnvrtr/cnvrtr.h"
#include "dxf/dxfout_cond.h"
#include "core/result_codes.h"
#include "dxfout/fills.h"
#include "dxfout/output.h"
#include "fixture.h"
#include "qcore/clothoid.h"
#include "qcore/record.h"
#include "qortest/golden.h"
#include "tests/dxfout_support.h"
#include "y4dbcal/y4dbcal.h"

namespace {

using namespace cnvrtr;

class DxfFillFiles : public cnvtest::DxfFiles {
 protected:
  void add_fill(const std::vector<std::vector<double>>& edges) {
    shape s = cnvtest::record(PKD_FILL);
    s.fill.inkno = 3;
    s.fill.ppat = 1;
    DB_EOF(dbcb);
    ASSERT_EQ(DB_WRITE_EX(dbcb, &s), 0);
    std::vector<uint8_t> rec(dxfout::kFillEdgeSize, 0);
    DB_PUT(dbcb, rec.data(), dxfout::kFillEdgeSize);  // the first record is no edge
    for (const auto& e : edges) {
      std::fill(rec.begin(), rec.end(), 0);
      qor::st_i16(rec.data(), int16_t(e[0]));
      for (size_t i = 1; i < e.size(); ++i) qor::st_f64(rec.data() + 2 + 8 * (i - 1), e[i]);
      DB_PUT(dbcb, rec.data(), dxfout::kFillEdgeSize);
    }
    close_element();
  }
  void expect_files(const std::string& name) {
    for (int16_t v : {12, 13, 14}) {
      const std::string file = "dxfout_" + name + "_r" + std::to_string(v) + ".dxf";
      SCOPED_TRACE(file);
      ASSERT_NO_FATAL_FAILURE(expect_file(v, CNVRTR_GOLDEN, file));
    }
  }
  int count(int v, const std::string& what) const {
    const std::string& t = texts.at(v);
    int n = 0;
    for (size_t p = t.find(what); p != std::string::npos; p = t.find(what, p + 1)) ++n;
    return n;
  }

};

// A disc, a quarter-circle sector (a clockwise arc edge among lines) and a
// fill of no edge the writer knows: two HATCHes in AC1014, none before.
TEST_F(DxfFillFiles, FillsAsHatch) {
  add_fill({{4, 50, 50, 5}});
  add_fill({{2, 100, 100, 100, 110}, {3, 100, 110, 107.0710678, 107.0710678, 110, 100}, {2, 110, 100, 100, 100}});
  add_fill({{9, 1, 1}});
  expect_files("fills");
  EXPECT_EQ(count(14, "  0\r\nHATCH\r\n"), 2);
  EXPECT_EQ(count(14, " 93\r\n     3\r\n"), 1);
  for (int v : {12, 13}) EXPECT_EQ(count(v, "  0\r\nHATCH\r\n"), 0) << v;
}

TEST_F(DxfFillFiles, ClothoidAsPolyline) {
  double ex, ey, tau;
  qor::clothoid_point_l(50, 1, 25, ex, ey, tau);
  shape c = cnvtest::record(PKD_CLOTHOID);
  c.clothoid.param = 50, c.clothoid.sx = 20, c.clothoid.sy = 30, c.clothoid.sr = 0, c.clothoid.er = 100;
  c.clothoid.ex = 20 + ex, c.clothoid.ey = 30 + ey;
  add(c);
  expect_files("clothoid");
  EXPECT_EQ(count(14, "LWPOLYLINE"), 1);
  EXPECT_EQ(count(14, " 90\r\n     6\r\n"), 1);
  for (int v : {12, 13}) EXPECT_EQ(count(v, "\r\nVERTEX\r\n"), 6) << v;
}

}  // namespace
