// Round trip through DXF: fixture drawings written with the DXF writer in
// each version and read into new drawings. Points, lines, arcs, circles and
// polylines agree kind by kind with the source within 0.0001 (the new
// drawing's paper frame aside); the other kinds come back in the form a
// table states for each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cnvrtr/cnvrtr.h"
#include "cnvrtr/dxf_cond.h"
#include "dxf/dxfout_cond.h"
#include "dxf_readers.h"
#include "dxfin/driver.h"
#include "dxfout/fills.h"
#include "dxfout_support.h"
#include "fixture.h"
#include "qcore/record.h"
#include "y4dbcal/fonts.h"

namespace {

using namespace cnvrtr;

// An element as numbers: its kind and the coordinates that place it
// (texts: font and size first), and the text behind it.
struct Dumped {
  int kind;
  std::vector<double> v;
  std::string text;
};

std::vector<Dumped> dump_all(uint8_t* dbcb) {
  std::vector<Dumped> out;
  for (uint8_t r = DB_HEAD(dbcb); r == 0; r = DB_SKP(dbcb)) {
    shape s{};
    if (DB_READ_EX(dbcb, &s) != 0) break;
    Dumped d{s.prm_kind, {}, {}};
    switch (s.prm_kind) {
      case PKD_Point: d.v = {s.point.X, s.point.y}; break;
      case PKD_Line: d.v = {s.line.xs, s.line.ys, s.line.xe, s.line.ye}; break;
      case PKD_Arch: d.v = {s.arc.xs, s.arc.ys, s.arc.xt, s.arc.yt, s.arc.xe, s.arc.ye}; break;
      case PKD_Circle: d.v = {s.circle.X, s.circle.y, s.circle.R}; break;
      case PKD_STRING:
      case PKD_CSTRING: {
        if (s.prm_kind == PKD_STRING)
          d.v = {double(s.str.font), s.str.size, s.str.sx, s.str.sy, s.str.ex, s.str.ey};
        else
          d.v = {double(s.cstr.font), s.cstr.size, s.cstr.X, s.cstr.y, s.cstr.ang};
        uint8_t buf[256] = {};
        DB_STR_READ(dbcb, buf);
        d.text.assign(reinterpret_cast<const char*>(buf + 1), buf[0]);
        break;
      }
      case PKD_MARK: d.v = {double(s.mark.mkno), s.mark.size, s.mark.X, s.mark.y}; break;
      case PKD_SZLine: d.v = {double(s.measure.arwp), s.measure.xs, s.measure.ys, s.measure.xe, s.measure.ye}; break;
      case PKD_CSZLine:
        d.v = {double(s.ameasure.arwp), s.ameasure.xs, s.ameasure.ys, s.ameasure.xt,
               s.ameasure.yt,           s.ameasure.xe, s.ameasure.ye};
        break;
      // Set records: their member count; fills: the bytes of their
      // boundary records.
      case PKD_SETPRM:
      case PKD_FILL: {
        int16_t rest = 0;
        DB_REST_RECORD(dbcb, &rest);
        d.v = {s.prm_kind == PKD_SETPRM ? rest / 4.0 : double(rest)};
        break;
      }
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
    cnvtest::expect_read_whole(cnvtest::host(dxf));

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

// The form each element kind takes after the round trip, by version, as
// the writer's and the reader's mappings give it: leaders are polylines in
// AC1009 (no LEADER there); contours and ellipses come back as contours
// from R13 on and as polylines in AC1009; a user symbol the symbol sheet
// lacks is written as the circle of its size; dimensions come back drawn
// from their blocks (line, arrowhead lines, definition points) or, with
// the dimension switch of the input conditions off, as dimension lines
// tied by a set record; fills are written in AC1014 only. Texts keep
// their text, size, start (or centre) and angle; their style, which the new
// drawing does not know, becomes its current font 0, and a string placed
// on its natural length is laid out again by the reader, which gives each
// character its size (3 x 5 where the source font measured 12.5).
struct Expect {
  int kind;
  std::vector<double> v;       // leading values of the dump
  const char* text = nullptr;  // the text behind it
};
struct Row {
  const char* what;
  std::vector<Expect> by_version[3];  // AC1009, AC1012, AC1014
  std::vector<Expect> by_points;      // dimensions with the switch off
};

TEST_F(DxfRoundTrip, EveryKindInItsReadForm) {
  const std::vector<Expect> dim_block{{PKD_Line, {10, 200, 110, 200}},
                                      {PKD_Line, {12, 200.535898, 10, 200}},
                                      {PKD_Line, {108, 199.464102, 110, 200}},
                                      {PKD_Point, {10, 200}},
                                      {PKD_Point, {110, 200}},
                                      {PKD_Point, {110, 200}}};
  const std::vector<Expect> adim_block{{PKD_Arch, {310, 200, 300, 210, 290, 200}},
                                       {PKD_Line, {309.464102, 202, 310, 200}},
                                       {PKD_Line, {289.464102, 202, 290, 200}},
                                       {PKD_Point, {310, 200}},
                                       {PKD_Point, {290, 200}},
                                       {PKD_Point, {290, 200}}};
  const std::vector<Expect> leader{{PKD_PCLine, {0, 0, 20, 0, 20, 10}}};
  const std::vector<Expect> mark{{PKD_MARK, {2, 3, 150, 60}}};
  const std::vector<Expect> symbol{{PKD_Circle, {200, 70, 2}}};
  const std::vector<Expect> string{{PKD_STRING, {0, 5, 20, 230, 35, 230}, "測点A"}};
  const std::vector<Expect> cstring{{PKD_CSTRING, {0, 5, 100, 250, M_PI / 6}, "中心"}};
  const std::vector<Expect> clothoid{{PKD_POLY, {20, 30, 25.9942, 30.2644}}};
  const std::vector<Row> rows{
      {"leader", {{{PKD_POLY, {0, 0, 20, 0, 20, 10}}}, leader, leader}, {}},
      {"17-vertex contour", {{{PKD_POLY, {55, 50}}}, {{PKD_CONTA, {55, 50}}}, {{PKD_CONTA, {55, 50}}}}, {}},
      {"half ellipse", {{{PKD_POLY, {32, 40}}}, {{PKD_CONTA, {32, 40}}}, {{PKD_CONTA, {32, 40}}}}, {}},
      {"mark", {mark, mark, mark}, {}},
      {"symbol not on the sheet", {symbol, symbol, symbol}, {}},
      {"dimension line", {dim_block, dim_block, dim_block}, {{PKD_SZLine, {0, 10, 200, 110, 200}}, {PKD_SETPRM, {1}}}},
      {"arc dimension line",
       {adim_block, adim_block, adim_block},
       {{PKD_CSZLine, {0, 290, 200, 300, 210, 310, 200}}, {PKD_SETPRM, {1}}}},
      {"clothoid", {clothoid, clothoid, clothoid}, {}},
      {"fill", {{}, {}, {{PKD_FILL, {5 * 50}}}}, {}},
      {"string", {string, string, string}, {}},
      {"centred string", {cstring, cstring, cstring}, {}},
  };

  shape s = cnvtest::record(PKD_PCLine);
  s.dragline.arwk = 1, s.dragline.arwp = 1, s.dragline.arws = 3;
  add(s, {0, 0, 20, 0, 20, 10});
  std::vector<double> xyd;
  for (int i = 0; i < 17; ++i) {
    const double t = 2 * M_PI * (i % 16) / 16;
    xyd.insert(xyd.end(), {50 + 5 * std::cos(t), 50 + 2 * std::sin(t), t + M_PI / 2});
  }
  add_contour(cnvtest::record(PKD_CONTA), xyd);
  s = cnvtest::record(PKD_ELLIPSE);
  s.ellipse.X = 30, s.ellipse.y = 40, s.ellipse.rx = 2, s.ellipse.ry = 5;
  s.ellipse.ang = 0, s.ellipse.angs = 0, s.ellipse.ange = M_PI, s.ellipse.dir = true;
  add(s);
  s = cnvtest::record(PKD_MARK);
  s.mark.mkno = 2, s.mark.size = 3, s.mark.X = 150, s.mark.y = 60;
  add(s);
  s = cnvtest::record(PKD_USymbol);
  s.usymbol.size = 4, s.usymbol.symno = 1, s.usymbol.X = 200, s.usymbol.y = 70;
  add(s);
  s = cnvtest::record(PKD_SZLine);
  s.measure.arwk = 1, s.measure.arwp = 3, s.measure.arws = 2;
  s.measure.xs = 10, s.measure.ys = 200, s.measure.xe = 110, s.measure.ye = 200;
  add(s);
  s = cnvtest::record(PKD_CSZLine);
  s.ameasure.arwk = 1, s.ameasure.arwp = 3, s.ameasure.arws = 2;
  s.ameasure.xs = 310, s.ameasure.ys = 200, s.ameasure.xt = 300, s.ameasure.yt = 210;
  s.ameasure.xe = 290, s.ameasure.ye = 200;
  add(s);
  s = cnvtest::record(PKD_CLOTHOID);
  s.clothoid.param = 50, s.clothoid.sx = 20, s.clothoid.sy = 30, s.clothoid.sr = 0, s.clothoid.er = 100;
  s.clothoid.ex = 44.9, s.clothoid.ey = 32.08;
  add(s);
  {  // a fill of a 10 x 10 square; its first boundary record is no edge
    s = cnvtest::record(PKD_FILL);
    s.fill.inkno = 3;
    s.fill.ppat = 1;
    DB_EOF(dbcb);
    ASSERT_EQ(DB_WRITE_EX(dbcb, &s), 0);
    std::vector<uint8_t> rec(dxfout::kFillEdgeSize, 0);
    DB_PUT(dbcb, rec.data(), dxfout::kFillEdgeSize);
    const double sq[4][4] = {{400, 0, 410, 0}, {410, 0, 410, 10}, {410, 10, 400, 10}, {400, 10, 400, 0}};
    for (const auto& e : sq) {
      std::fill(rec.begin(), rec.end(), 0);
      qor::st_i16(rec.data(), 2);
      for (size_t i = 0; i < 4; ++i) qor::st_f64(rec.data() + 2 + 8 * i, e[i]);
      DB_PUT(dbcb, rec.data(), dxfout::kFillEdgeSize);
    }
    close_element();
  }
  {  // texts in the registered font, the string on its measured length
    const int16_t fno = DB_PUTQORFONTINFOMATION(dbcb, "GOTH", "GOTHIC");
    ASSERT_GT(fno, 0);
    const qor::PStr t("測点A");
    s = cnvtest::record(PKD_STRING);
    s.str.font = fno, s.str.size = 5, s.str.ratio = 1;
    s.str.sx = 20, s.str.sy = 230, s.str.ex = 20 + DB_GETSTRINGLENG(dbcb, fno, 0, 5, 1, t.raw()), s.str.ey = 230;
    ASSERT_GT(s.str.ex, 20.0);
    DB_EOF(dbcb);
    ASSERT_EQ(DB_WRITE_EX(dbcb, &s), 0);
    DB_STR_WRITE(dbcb, t.raw());
    close_element();
    s = cnvtest::record(PKD_CSTRING);
    s.cstr.font = fno, s.cstr.size = 5, s.cstr.X = 100, s.cstr.y = 250, s.cstr.ang = M_PI / 6;
    const qor::PStr c("中心");
    DB_EOF(dbcb);
    ASSERT_EQ(DB_WRITE_EX(dbcb, &s), 0);
    DB_STR_WRITE(dbcb, c.raw());
    close_element();
  }

  for (bool by_points : {false, true}) {
    if (by_points) {
      auto file = std::make_unique<dxfin::File>();
      for (int c = 0; c < 256; ++c) file->pclr.tbl[c] = {int16_t(c + 1), int16_t(c + 1)};
      file->prm.grp[dxfin::_DIMEN] = 0;
      write_cond("DXFIN.XXX", file.get(), dxfin::kFileSize);
    }
    for (int16_t version : {12, 13, 14}) {
      SCOPED_TRACE(std::to_string(version) + (by_points ? " by points" : " from blocks"));
      const dxfout::Param p{version, 1, 0, 5, 0, 0};
      DXFOUTCONVERTDATASAVE(&p);
      const std::string dxf = "B:\\RK" + std::to_string(version) + ".DXF";
      const qor::PStr name(dxf);
      int32_t rtn = -1;
      DXFOUTCONVERTMAIN(dbcb, name.raw(), false, 0, &rtn);
      ASSERT_EQ(rtn, 0);
      if (!by_points) cnvtest::expect_read_whole(cnvtest::host(dxf));
      const std::string drw = "B:\\NK" + std::to_string(version) + (by_points ? "P" : "B") + ".DRW";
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
      ASSERT_FALSE(back.empty());
      back.erase(back.begin());  // the paper frame
      size_t at = 0;
      for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const auto& want = by_points && !row.by_points.empty() ? row.by_points : row.by_version[version - 12];
        for (const Expect& e : want) {
          ASSERT_LT(at, back.size());
          const Dumped& d = back[at++];
          ASSERT_EQ(d.kind, e.kind);
          ASSERT_GE(d.v.size(), e.v.size());
          for (size_t k = 0; k < e.v.size(); ++k) EXPECT_NEAR(d.v[k], e.v[k], 0.0001) << "at " << k;
          if (e.text) { EXPECT_EQ(d.text, e.text); }
        }
      }
      EXPECT_EQ(at, back.size());
    }
  }
}

}  // namespace
