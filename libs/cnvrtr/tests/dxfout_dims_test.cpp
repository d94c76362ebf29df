// Dimensions and arrowheads of the DXF writer: the "*D<n>" blocks read
// back from their work file, the DIMENSION entities and the plain form
// captured as groups, and whole files of a fixture drawing (the outside
// readers check them: tests/dxf_check.py).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "cnvrtr/cnvrtr.h"
#include "dxf/dxfout_cond.h"
#include "core/result_codes.h"
#include "dxfout/arrows.h"
#include "dxfout/dims.h"
#include "dxfout/output.h"
#include "fixture.h"
#include "qortest/golden.h"
#include "tests/dxfout_support.h"

namespace {

using namespace cnvrtr;
using namespace cnvrtr::dxfout;

using cnvtest::pairs;

int count(const std::vector<std::string>& g, const std::string& p) {
  int n = 0;
  for (const auto& s : g) n += s == p;
  return n;
}

// The values of `code` in the groups of every entity `name`.
std::vector<std::string> of(const std::vector<std::string>& g, const std::string& name, const std::string& code) {
  std::vector<std::string> v;
  bool in = false;
  for (const auto& s : g) {
    if (s.rfind("0=", 0) == 0) in = s == "0=" + name;
    else if (in && s.rfind(code + "=", 0) == 0) v.push_back(s.substr(code.size() + 1));
  }
  return v;
}

measure_rec measure(int16_t arwk, int16_t arwp, double xs, double ys, double xe, double ye) {
  measure_rec m{};
  m.pkd = PKD_SZLine;
  m.layno = 1;
  m.vfno = 1;
  m.penno = 1;
  m.arwk = arwk;
  m.arwp = arwp;
  m.arws = 2;
  m.xs = xs, m.ys = ys, m.xe = xe, m.ye = ye;
  return m;
}

ameasure_rec ameasure(int16_t arwk, int16_t arwp, std::vector<double> p) {
  ameasure_rec a{};
  a.pkd = PKD_CSZLine;
  a.layno = 1;
  a.vfno = 1;
  a.penno = 1;
  a.arwk = arwk;
  a.arwp = arwp;
  a.arws = 2;
  a.xs = p[0], a.ys = p[1], a.xt = p[2], a.yt = p[3], a.xe = p[4], a.ye = p[5];
  return a;
}

class DxfDims : public cnvtest::DxfWriting {
 protected:
  void SetUp() override {
    DxfWriting::SetUp();
    DIMENSIONBLOCKINIT();
  }
  void TearDown() override {
    DIMENSIONBLOCKFINISH();
    DxfWriting::TearDown();
  }
  // The work file read back since the last call.
  std::vector<std::string> blocks() {
    std::string text;
    DIMENSIONBLOCKGETINIT();
    std::string g, d;
    while (DIMENSIONBLOCKGET(g, d)) text += g + "\r\n" + d + "\r\n";
    DIMENSIONBLOCKGETFINISH();
    DIMENSIONBLOCKINIT();
    return pairs(text);
  }
  std::vector<std::string> take() {
    auto g = pairs(out);
    out.clear();
    return g;
  }
};

// "*D0": the dimension line BYBLOCK, the heads' lines CONTINUOUS, three
// definition points, the last two at the end point; AC1009 without
// handles and subclass markers.
TEST_F(DxfDims, BlockOfADimensionLinePerVersion) {
  for (int v : {12, 13, 14}) {
    SCOPED_TRACE(v);
    version(v);
    set_handle_no(100);
    EXPECT_EQ(DIM_BLOCK_PUT(dbcb, measure(4, 3, 0, 0, 20, 0)), "*D0");
    const auto g = blocks();
    std::string log;
    for (const auto& p : g) log += p + "\n";
    qortest::expect_golden_file(std::string(CNVRTR_GOLDEN) + "/dxfout_dims_d0_r" + std::to_string(v) + ".txt", log);
    EXPECT_EQ(g.front(), "0=BLOCK");
    EXPECT_EQ(count(g, "2=*D0"), 1);
    EXPECT_EQ(count(g, "3=*D0"), 1);
    EXPECT_EQ(count(g, "70=    65"), 1);
    EXPECT_EQ(of(g, "LINE", "6"), (std::vector<std::string>{"BYBLOCK", "CONTINUOUS", "CONTINUOUS", "CONTINUOUS",
                                                            "CONTINUOUS", "CONTINUOUS", "CONTINUOUS"}));
    EXPECT_EQ(of(g, "LINE", "62"), std::vector<std::string>(7, "     0"));
    EXPECT_EQ(of(g, "POINT", "8"), std::vector<std::string>(3, "DEFPOINTS"));
    EXPECT_EQ(of(g, "POINT", "10"), (std::vector<std::string>{"0.000000", "20.000000", "20.000000"}));
    EXPECT_EQ(g.back(), v > 12 ? "100=AcDbBlockEnd" : "8=0");
    EXPECT_EQ(count(g, "0=ENDBLK"), 1);
    if (v == 12) {
      for (const auto& p : g) {
        EXPECT_NE(p.rfind("5=", 0), 0u) << p;
        EXPECT_NE(p.rfind("100=", 0), 0u) << p;
      }
    }
  }
}

TEST_F(DxfDims, BlocksShareOneCounterPerRun) {
  version(14);
  EXPECT_EQ(DIM_BLOCK_PUT(dbcb, measure(4, 3, 0, 0, 20, 0)), "*D0");
  EXPECT_EQ(DIM_BLOCK_PUT(dbcb, measure(4, 0, 0, 0, 20, 0)), "*D1");
  std::string name;
  double x0 = 0, y0 = 0;
  EXPECT_TRUE(DIMARC_BLOCK_PUT(dbcb, ameasure(4, 3, {10, 0, 0, 10, -10, 0}), name, x0, y0));
  EXPECT_EQ(name, "*D2");
  EXPECT_NEAR(x0, 0, 1e-9);
  EXPECT_NEAR(y0, 0, 1e-9);
  // Three points on a line: the number is used up, no block.
  EXPECT_FALSE(DIMARC_BLOCK_PUT(dbcb, ameasure(4, 3, {0, 0, 1, 1, 2, 2}), name, x0, y0));
  EXPECT_EQ(name, "*D3");
  EXPECT_EQ(dim_block_names(), (std::vector<std::string>{"*D0", "*D1", "*D2"}));
  // *D0 a line and two triangles, *D1 the line alone, *D2 two triangles.
  const auto g = blocks();
  EXPECT_EQ(count(g, "0=LINE"), 7 + 1 + 6);
  EXPECT_EQ(DIM_BLOCK_PUT(dbcb, measure(4, 3, 0, 0, 20, 0)), "*D0");  // the next run
}

// Filled heads in a block: a triangle is a SOLID with its third corner
// twice; a dot a polyline of two bulges, LWPOLYLINE in AC1014.
TEST_F(DxfDims, FilledHeadsInBlocks) {
  for (int v : {12, 13, 14}) {
    SCOPED_TRACE(v);
    version(v);
    DIM_BLOCK_PUT(dbcb, measure(14, 1, 0, 0, 20, 0));
    auto g = blocks();
    ASSERT_EQ(count(g, "0=SOLID"), 1);
    EXPECT_EQ(of(g, "SOLID", "12"), of(g, "SOLID", "13"));
    EXPECT_EQ(of(g, "SOLID", "22"), of(g, "SOLID", "23"));
    EXPECT_EQ(of(g, "SOLID", "6"), std::vector<std::string>{"BYBLOCK"});
    DIM_BLOCK_PUT(dbcb, measure(15, 2, 0, 0, 20, 0));
    g = blocks();
    if (v == 14) {
      EXPECT_EQ(count(g, "0=LWPOLYLINE"), 1);
      EXPECT_EQ(of(g, "LWPOLYLINE", "42"), (std::vector<std::string>{"1.000000", "1.000000"}));
      // A dot of half the head's size: radius 1, width 1.
      EXPECT_EQ(of(g, "LWPOLYLINE", "10"), (std::vector<std::string>{"19.500000", "20.500000"}));
      EXPECT_EQ(of(g, "LWPOLYLINE", "43"), std::vector<std::string>{"1.000000"});
    } else {
      EXPECT_EQ(count(g, "0=POLYLINE"), 1);
      EXPECT_EQ(count(g, "0=VERTEX"), 2);
      EXPECT_EQ(count(g, "0=SEQEND"), 1);
      EXPECT_EQ(of(g, "VERTEX", "42"), (std::vector<std::string>{"1.000000", "1.000000"}));
    }
  }
}

// Round heads (kind 2) shorten the arc: its ends half a head from the
// points, the heads on the points.
TEST_F(DxfDims, RoundHeadsTrimTheArc) {
  version(14);
  const ameasure_rec a = ameasure(2, 3, {10, 0, 0, 10, -10, 0});
  DimArc geo;
  ASSERT_TRUE(dim_arc(a, false, geo));
  EXPECT_NEAR(std::hypot(geo.xs - 10, geo.ys), 1, 1e-9);
  EXPECT_NEAR(std::hypot(geo.xe + 10, geo.ye), 1, 1e-9);
  EXPECT_NEAR(std::hypot(geo.xs, geo.ys), 10, 1e-9);
  EXPECT_GT(geo.ys, 0);
  EXPECT_GT(geo.ye, 0);
  int32_t rtn = 0;
  CHANGE_PKD_AMEASURE(dbcb, a, false, rtn);
  const auto g = take();
  EXPECT_EQ(count(g, "0=ARC"), 1);
  EXPECT_EQ(of(g, "CIRCLE", "10"), (std::vector<std::string>{"10.000000", "-10.000000"}));
  EXPECT_EQ(of(g, "CIRCLE", "40"), (std::vector<std::string>{"1.000000", "1.000000"}));
}

// The plain form: arrow_only leaves out the line; position 0 leaves the
// line alone; filled heads become fills (HATCH in AC1012 and AC1014,
// SOLID or the dot in AC1009).
TEST_F(DxfDims, PlainEntities) {
  version(14);
  int32_t rtn = 0;
  CHANGE_PKD_MEASURE(dbcb, measure(4, 3, 0, 0, 20, 0), true, rtn);
  auto g = take();
  EXPECT_EQ(count(g, "0=LINE"), 6);
  EXPECT_EQ(of(g, "LINE", "6"), std::vector<std::string>(6, "CONTINUOUS"));
  CHANGE_PKD_MEASURE(dbcb, measure(4, 0, 0, 0, 20, 0), false, rtn);
  g = take();
  EXPECT_EQ(count(g, "0=LINE"), 1);
  for (int v : {13, 14}) {
    version(v);
    CHANGE_PKD_MEASURE(dbcb, measure(14, 3, 0, 0, 20, 0), false, rtn);
    g = take();
    EXPECT_EQ(count(g, "0=HATCH"), 2) << v;
    EXPECT_EQ(count(g, "93=     3"), 2) << v;
  }
  version(12);
  CHANGE_PKD_MEASURE(dbcb, measure(14, 3, 0, 0, 20, 0), false, rtn);
  g = take();
  EXPECT_EQ(count(g, "0=SOLID"), 2);
  EXPECT_EQ(of(g, "SOLID", "12"), of(g, "SOLID", "13"));
  CHANGE_PKD_MEASURE(dbcb, measure(15, 1, 0, 0, 20, 0), false, rtn);
  g = take();
  EXPECT_EQ(count(g, "0=POLYLINE"), 1);
  EXPECT_EQ(rtn, 0);
}

// An arc dimension whose block cannot be made names no block: its three
// points are written as lines.
TEST_F(DxfDims, ArcDimensionWithoutBlockNamesNone) {
  version(14);
  int32_t rtn = 0;
  PKD_CSZLINE_PUT(dbcb, ameasure(4, 3, {0, 0, 1, 1, 2, 2}), rtn);
  auto g = take();
  EXPECT_EQ(count(g, "0=DIMENSION"), 0);
  EXPECT_EQ(count(g, "0=LINE"), 2);
  EXPECT_TRUE(dim_block_names().empty());
  PKD_CSZLINE_PUT(dbcb, ameasure(4, 3, {10, 0, 0, 10, -10, 0}), rtn);
  g = take();
  EXPECT_EQ(count(g, "2=*D1"), 1);
  EXPECT_EQ(dim_block_names(), std::vector<std::string>{"*D1"});
}

// A boundary of more figures than the buffer holds keeps its first four.
std::vector<std::pair<int16_t, bool>> g_feed;
size_t g_fed = 0;
bool feed(ArrowFig& f, bool& dofill) {
  if (g_fed >= g_feed.size()) return false;
  f = ArrowFig{};
  f.kind = g_feed[g_fed].first;
  f.v[0] = double(g_fed);
  dofill = g_feed[g_fed++].second;
  return true;
}
struct Taken : ArrowOut {
  std::vector<int> fills;
  std::vector<double> last;
  void line(const ArrowFig&) override {}
  void arc(const ArrowFig&) override {}
  void circle(const ArrowFig&) override {}
  void fill(const ArrowFig* f, int n) override {
    fills.push_back(n);
    last.push_back(f[n - 1].v[0]);
  }
};

TEST(DxfArrowHeads, BoundaryBeyondFourFiguresIsCut) {
  g_feed = {{2, true}, {2, false}, {2, false}, {2, false}, {2, false}, {2, false}, {0, true},
            {4, true}, {0, true}};
  g_fed = 0;
  Taken t;
  arrow_heads(t, true, feed);
  EXPECT_EQ(t.fills, (std::vector<int>{4, 1}));
  EXPECT_EQ(t.last, (std::vector<double>{3, 7}));
}

// ------------------------------------------------------------ whole files

using DxfDimFiles = cnvtest::DxfFiles;

TEST_F(DxfDimFiles, DimensionsWithTheirBlocks) {
  shape s{};
  s.measure = measure(4, 3, 10, 10, 60, 10);
  add(s);
  s.measure = measure(14, 3, 10, 30, 60, 40);
  add(s);
  s.measure = measure(15, 1, 10, 50, 60, 50);
  add(s);
  s.measure = measure(4, 0, 10, 70, 60, 70);  // no heads: a LINE
  add(s);
  s = shape{};
  s.ameasure = ameasure(2, 3, {120, 50, 100, 70, 80, 50});
  add(s);
  s.ameasure = ameasure(4, 3, {0, 100, 10, 100, 20, 100});  // on one line
  add(s);
  for (int16_t v : {12, 13, 14}) {
    const std::string file = "dxfout_dims_r" + std::to_string(v) + ".dxf";
    SCOPED_TRACE(file);
    ASSERT_NO_FATAL_FAILURE(expect_file(v, CNVRTR_GOLDEN, file));
    const auto g = pairs(texts[v]);
    EXPECT_EQ(count(g, "0=DIMENSION"), 4);
    // The block, the DIMENSION and (AC1012, AC1014) BLOCK_RECORD name it.
    for (const char* name : {"*D0", "*D1", "*D2", "*D3"})
      EXPECT_EQ(count(g, std::string("2=") + name), v > 12 ? 3 : 2) << name;
    EXPECT_EQ(count(g, "2=*D4"), 0);  // the arc on one line
    if (v > 12) {
      // BLOCK_RECORD names each block too.
      EXPECT_NE(texts[v].find("AcDbBlockTableRecord\r\n  2\r\n*D0\r\n"), std::string::npos);
    }
  }
}

}  // namespace
