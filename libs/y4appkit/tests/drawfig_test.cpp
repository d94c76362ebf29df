// Survey figures of the figure database drawn as primitives into a drawing
// file opened in process; the elements are read back with DFACCESS.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "drawfix/drawfix.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4appkit/blocks.h"
#include "y4appkit/drawfig.h"
#include "y4appkit/drawout.h"
#include "y4appkit/survey.h"
#include "y4dbcal/y4dbcal.h"
#include "y4fdbman/y4fdbman.h"

namespace {

using Bytes = std::vector<uint8_t>;
constexpr const char* kPath = "B:\\FIG.DRW";

// Figures are stored in the database, drawn with WRT_DB_FID and read back from the file. Reading
// back goes through saved(), which closes the drawing, so drawing calls and questions through dbcb
// have to come before it.
class Drawfig : public ::testing::Test {
 protected:
  void SetUp() override {
    FDB_STT(fdb());
    ASSERT_EQ(DB_OPEN(dbcb, kPath), 0);
    SET_DBCB(dbcb);
    SET_EORZ(101);
    // The attribute numbers these caches remember belong to one drawing and outlive the fixture,
    // so they are forgotten here; a number kept from an earlier test's drawing could name another
    // attribute in this one.
    for (auto f : {INIT_PAID, INIT_LAID, INIT_MARK, INIT_SYMB, INIT_ARW, INIT_FACE}) f();
  }
  void TearDown() override {
    // A test that has read its elements back has closed the drawing already; open_ keeps it from
    // being closed twice.
    if (open_) DB_CLOSE(dbcb);
    FDB_END(fdb());
    uint8_t none[kDbcalDbcbSize] = {};
    qor::st_i16(none + kDbcalDbIdOffset, -1);
    SET_DBCB(none);
  }
  uint8_t* fdb() { return edb + 512; }

  int32_t point(double x, double y) {
    COD_REC p{};
    p.x = x;
    p.y = y;
    int32_t n = 0;
    FDB_CODADD(fdb(), &n, &p);
    return n;
  }
  // For kinds 0 (straight) and 1 (arc about p3), p1 and p2 are point numbers; for kind 4, p1 is
  // the number of a D-line.
  int32_t line(uint8_t kind, int32_t p1, int32_t p2, int32_t p3 = 0) {
    SLN_REC l{};
    l.kind = kind;
    l.p1 = p1;
    l.p2 = p2;
    l.p3 = p3;
    int32_t n = 0;
    FDB_SLNADD(fdb(), &n, &l);
    return n;
  }
  // The number comes from the start call, before a member is added, which is what lets a D-line
  // list a line that refers back to it.
  int32_t dline(const std::vector<int32_t>& lines) {
    int32_t n = 0;
    FDB_DLNADD_S(fdb(), &n);
    for (int32_t l : lines) FDB_DLNADD_M(fdb(), l);
    FDB_DLNADD_E(fdb());
    return n;
  }
  int32_t surface(int32_t kind, const std::vector<int32_t>& members) {
    int32_t n = 0;
    FDB_SFCADD_S(fdb(), &n, kind);
    for (int32_t m : members) FDB_SFCADD_M(fdb(), m);
    FDB_SFCADD_E(fdb());
    return n;
  }

  // The drawn elements: kind, pen of the attribute and the four reals of
  // a line, after the drawing is written back.
  struct Line {
    int16_t kind, layer, pen;
    double x1, y1, x2, y2;
    bool operator==(const Line&) const = default;
  };
  std::vector<Line> drawn() {
    std::vector<Line> out;
    // saved() runs once, before the first pass, so the file is already closed when the loop opens
    // it again under a block of its own to look up the pen.
    for (auto& [id, b] : saved()) {
      int16_t pen = 0, kind = 0;
      double a, c, d;
      uint8_t cb[kDbcalDbcbSize] = {};
      DB_OPEN(cb, kPath);
      GET_ATT_LINE(cb, qor::ld_i16(b.data() + 6), &pen, &kind, &a, &c, &d);
      DB_CLOSE(cb);
      // Reads up to byte 40 (8 + 4 * 8), so drawn() suits drawings made of lines; a shorter
      // record, such as the 24 bytes of a mark, has to be checked through saved().
      out.push_back({qor::ld_i16(b.data()), qor::ld_i16(b.data() + 2), pen, qor::ld_f64(b.data() + 8),
                     qor::ld_f64(b.data() + 16), qor::ld_f64(b.data() + 24), qor::ld_f64(b.data() + 32)});
    }
    return out;
  }
  drawfix::Elements saved() {
    if (open_) DB_CLOSE(dbcb);
    open_ = false;
    return drawfix::read_elements(kPath);
  }

  qortest::TempWorkspace ws;
  uint8_t edb[1536] = {};
  uint8_t dbcb[kDbcalDbcbSize] = {};
  bool open_ = true;
};

TEST_F(Drawfig, ATriangleIsItsThreeLinesOnTheFigureLayer) {
  int32_t a = point(0, 0), b = point(10, 0), c = point(0, 10);
  int32_t t = 0;
  FDB_TRGADD(fdb(), &t, line(0, a, b), line(0, b, c), line(0, c, a));
  WRT_DB_FID(dbcb, edb, 35, t);

  uint8_t name[17] = {};
  int16_t v1, v2, status = 1;
  uint8_t block[72];
  // Asked before drawn() closes the drawing. status starts at 1, so the 0 has to come from the
  // call; the test defines no layer or group, so both names come from drawing the figure.
  REP_LAYER(dbcb, 1, name, &v1, &v2, block, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(qor::pstr_view(name), "手入力");
  GET_GNAME(dbcb, 0, name);
  EXPECT_EQ(qor::pstr_view(name), "基本図形");

  EXPECT_EQ(drawn(), (std::vector<Line>{{2, 1, 2, 0, 0, 10, 0}, {2, 1, 2, 10, 0, 0, 10}, {2, 1, 2, 0, 10, 0, 0}}));
}

TEST_F(Drawfig, AFaceIsItsBoundaryInOrderAndOtherKindsDrawNothing) {
  int32_t p[4] = {point(0, 0), point(5, 0), point(5, 5), point(0, 5)};
  int32_t face = surface(37, {line(0, p[0], p[1]), line(0, p[1], p[2]), line(0, p[2], p[3]), line(0, p[3], p[0])});
  int32_t other = surface(38, {});
  WRT_DB_FID(dbcb, edb, 37, other);  // stored as another kind
  WRT_DB_FID(dbcb, edb, 37, 999);    // no such face
  for (int32_t kind : {31, 41}) WRT_DB_FID(dbcb, edb, kind, 1);
  WRT_DB_FID(dbcb, edb, 37, face);
  // The whole drawing is compared, so these four lines also show that the four calls before the
  // face's own added nothing.
  EXPECT_EQ(drawn(), (std::vector<Line>{{2, 1, 2, 0, 0, 5, 0},
                                        {2, 1, 2, 5, 0, 5, 5},
                                        {2, 1, 2, 5, 5, 0, 5},
                                        {2, 1, 2, 0, 5, 0, 0}}));
}

// A line of kind 4 draws the D-line it refers to, in place; an arc goes
// with its side; a D-line that refers back to itself ends.
TEST_F(Drawfig, ADLineDrawsTheDLineItsKindFourLineRefersTo) {
  int32_t a = point(0, 0), b = point(10, 0), c = point(20, 0), d = point(30, 0), o = point(25, 0);
  int32_t inner = dline({line(0, b, c), line(1, c, d, o)});
  int32_t outer = dline({line(0, a, b), line(4, inner, 0), line(0, d, a)});
  WRT_DB_FID(dbcb, edb, 10, outer);

  int32_t self = 0;
  FDB_DLNADD_S(fdb(), &self);
  FDB_DLNADD_M(fdb(), line(0, a, d));
  FDB_DLNADD_M(fdb(), line(4, self, 0));
  FDB_DLNADD_E(fdb());
  WRT_DB_FID(dbcb, edb, 10, self);

  drawfix::Elements e = saved();
  // The outer D-line gives four elements (line, inner line, inner arc, line); self gives one, as
  // its reference to itself adds nothing.
  ASSERT_EQ(e.size(), 5u);
  std::vector<int16_t> kinds;
  for (auto& [id, bytes] : e) kinds.push_back(qor::ld_i16(bytes.data()));
  EXPECT_EQ(kinds, (std::vector<int16_t>{2, 2, 3, 2, 2}));
  EXPECT_EQ(qor::ld_f64(e[2].data() + 8), 10);
  // The arc from (20, 0) to (30, 0) about (25, 0), centre number positive.
  EXPECT_NEAR(qor::ld_f64(e[3].data() + 24), 25, 1e-9);
  EXPECT_NEAR(qor::ld_f64(e[3].data() + 32), 5, 1e-9);  // side set: left of start to end
  EXPECT_EQ(qor::ld_f64(e[4].data() + 24), 0);
  EXPECT_EQ(qor::ld_f64(e[5].data() + 24), 30);
}

TEST_F(Drawfig, AClothoidWithoutWidthsEndsAtItsOwnPoints) {
  int32_t s = point(0, 0), e = point(40, 3);
  QLN_REC q{};
  q.kind = 1;
  q.A = 60;
  q.p1 = s;
  q.r1 = 0;
  // A negative number still names the point: the record ends at (40, 3) and its radius stays +200.
  q.p2 = -e;
  q.r2 = 200;
  int32_t n = 0;
  FDB_QLNADD(fdb(), &n, &q);
  WRT_DB_FID(dbcb, edb, 26, n);
  WRT_DB_FID(dbcb, edb, 1, s);  // a point: a mark
  drawfix::Elements el = saved();
  ASSERT_EQ(el.size(), 2u);
  const Bytes& b = el[1];
  ASSERT_EQ(b.size(), 112u);
  EXPECT_EQ(qor::ld_i16(b.data()), 18);
  std::vector<double> r;
  // 13 reals fill bytes 8 to 112: A; start x, y, radius and offset; the same four for the end;
  // then the two offset points, here equal to start and end.
  for (int off = 8; off < 112; off += 8) r.push_back(qor::ld_f64(b.data() + off));
  EXPECT_EQ(r, (std::vector<double>{60, 0, 0, 0, 0, 40, 3, 200, 0, 0, 0, 40, 3}));
  ASSERT_EQ(el[2].size(), 24u);
  EXPECT_EQ(qor::ld_i16(el[2].data()), 9);
}

}  // namespace
