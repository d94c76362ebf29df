// Round trip through DXF: a fixture drawing of points, lines, arcs,
// circles and polylines written with the DXF writer in each
// version and read into a new drawing; the elements agree kind by kind
// with the source within 0.0001 (the new drawing's paper frame aside).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "cnvrtr/cnvrtr.h"
#include "core/dxfout_cond.h"
#include "dxfin/driver.h"
#include "dxfout_support.h"
#include "fixture.h"

namespace {

using namespace cnvrtr;

// An element as numbers: its kind and the coordinates that place it.
struct Dumped {
  int kind;
  std::vector<double> v;
};

std::vector<Dumped> dump_all(uint8_t* dbcb) {
  std::vector<Dumped> out;
  for (uint8_t r = DB_HEAD(dbcb); r == 0; r = DB_SKP(dbcb)) {
    shape s{};
    if (DB_READ_EX(dbcb, &s) != 0) break;
    Dumped d{s.prm_kind, {}};
    switch (s.prm_kind) {
      case PKD_Point: d.v = {s.point.X, s.point.y}; break;
      case PKD_Line: d.v = {s.line.xs, s.line.ys, s.line.xe, s.line.ye}; break;
      case PKD_Arch: d.v = {s.arc.xs, s.arc.ys, s.arc.xt, s.arc.yt, s.arc.xe, s.arc.ye}; break;
      case PKD_Circle: d.v = {s.circle.X, s.circle.y, s.circle.R}; break;
      default: {
        double x = 0, y = 0;
        while (DB_COORD_READ(dbcb, &x, &y) == 0) {
          d.v.push_back(x);
          d.v.push_back(y);
        }
      }
    }
    out.push_back(d);
  }
  return out;
}

// The arc's circle and sweep in place of its through point (the reader
// places it at the middle of the sweep, the source anywhere on it).
void arc_to_circle(Dumped& d) {
  if (d.kind != PKD_Arch) return;
  const double x1 = d.v[0], y1 = d.v[1], x2 = d.v[2], y2 = d.v[3], x3 = d.v[4], y3 = d.v[5];
  const double a = x1 * (y2 - y3) - y1 * (x2 - x3) + x2 * y3 - x3 * y2;
  const double b1 = x1 * x1 + y1 * y1, b2 = x2 * x2 + y2 * y2, b3 = x3 * x3 + y3 * y3;
  const double cx = (b1 * (y2 - y3) + b2 * (y3 - y1) + b3 * (y1 - y2)) / (2 * a);
  const double cy = (b1 * (x3 - x2) + b2 * (x1 - x3) + b3 * (x2 - x1)) / (2 * a);
  // Start and end in counter-clockwise order.
  if (a < 0) {
    d.v = {cx, cy, x3, y3, x1, y1};
  } else {
    d.v = {cx, cy, x1, y1, x3, y3};
  }
}

class DxfRoundTrip : public cnvtest::DxfDrawing {
 protected:
  void SetUp() override {
    DxfDrawing::SetUp();
    ::setenv("TEMP", "C:\\JKNWORK", 1);
    ASSERT_TRUE(qor::dirs::set_folder(44, "A:\\XLOG\\"));
    SET_PSIZE(dbcb, 0, 0, 420, 297);
    SET_PFRAME(dbcb, 0, 0, 420, 297);
    layer(1, "");
    DRAFTCONVERTINIT();
  }
  void TearDown() override {
    DRAFTCONVERTFINISH();
    ::unsetenv("TEMP");
    DxfDrawing::TearDown();
  }
};

TEST_F(DxfRoundTrip, EachVersionReadsBackTheSameElements) {
  shape s = cnvtest::record(PKD_Point);
  s.point.X = 12.5;
  s.point.y = 7.25;
  add(s);
  s = cnvtest::record(PKD_Line);
  s.line.xs = 1, s.line.ys = 2, s.line.xe = 101.5, s.line.ye = 52.25;
  add(s);
  s = cnvtest::record(PKD_Arch);
  s.arc.xs = 60, s.arc.ys = 50, s.arc.xt = 50, s.arc.yt = 60, s.arc.xe = 40, s.arc.ye = 50;
  add(s);
  s = cnvtest::record(PKD_Circle);
  s.circle.X = 200, s.circle.y = 100, s.circle.R = 12.345;
  add(s);
  s = cnvtest::record(PKD_POLY);
  s.poly.inkno = 1;
  s.poly.ppat = 1;
  add(s, {10, 10, 30, 10, 30, 40, 55.5, 41.25});
  std::vector<Dumped> source = dump_all(dbcb);
  ASSERT_EQ(source.size(), 5u);

  for (int16_t version : {12, 13, 14}) {
    SCOPED_TRACE(version);
    const dxfout::Param p{version, 1, 0, 5, 0, 0};
    DXFOUTCONVERTDATASAVE(&p);
    const std::string dxf = "B:\\RT" + std::to_string(version) + ".DXF";
    const qor::PStr name(dxf);
    int32_t rtn = -1;
    DXFOUTCONVERTMAIN(dbcb, name.raw(), false, 0, &rtn);
    ASSERT_EQ(rtn, 0);

    const std::string drw = "B:\\NEW" + std::to_string(version) + ".DRW";
    {
      drawfix::Builder b(drw);
      ASSERT_TRUE(b.ok());
    }
    uint8_t target[kDbcalDbcbSize] = {};
    ASSERT_EQ(DB_OPEN_LONG(target, drw.c_str()), 0);
    dxfin::DXFINCONVERTMAIN(target, dxf, false, false, 0, false, 1.0, false, &rtn);
    EXPECT_EQ(rtn, 0);
    std::vector<Dumped> back = dump_all(target);
    DB_CLOSE(target);
    // The new drawing's paper frame comes first.
    ASSERT_FALSE(back.empty());
    EXPECT_EQ(back.front().kind, PKD_POLY);
    back.erase(back.begin());

    std::map<int, std::vector<Dumped>> want, got;
    for (Dumped d : source) {
      arc_to_circle(d);
      want[d.kind].push_back(d);
    }
    for (Dumped d : back) {
      arc_to_circle(d);
      got[d.kind].push_back(d);
    }
    ASSERT_EQ(got.size(), want.size());
    for (auto& [kind, list] : want) {
      ASSERT_EQ(got[kind].size(), list.size()) << "kind " << kind;
      for (size_t i = 0; i < list.size(); ++i) {
        const Dumped& a = list[i];
        const Dumped& b = got[kind][i];
        ASSERT_EQ(a.v.size(), b.v.size()) << "kind " << kind;
        for (size_t k = 0; k < a.v.size(); ++k) EXPECT_NEAR(a.v[k], b.v[k], 0.0001) << "kind " << kind << " at " << k;
      }
    }
  }
}

}  // namespace
