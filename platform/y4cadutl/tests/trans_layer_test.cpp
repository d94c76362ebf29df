// Elements of a layer moved, copied and deleted through the drawing-database
// interface inside the caller's undo block, read back with DFACCESS.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "dfaccess/dfaccess.h"
#include "drawfix/composite.h"
#include "drawfix/drawfix.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qortest/tempdir.h"
#include "y4cadutl/y4cadutl.h"
#include "y4dbcal/y4dbcal.h"

namespace {

constexpr double kPi = std::numbers::pi;

// One element as DFACCESS reads it: the expanded record and what follows.
struct Read {
  db_element_ex rec{};
  std::vector<uint8_t> rest;
  const uint8_t* r() const { return reinterpret_cast<const uint8_t*>(&rec); }
  double f(int at) const { return qor::ld_f64(r() + at); }
  double v(size_t at) const { return qor::ld_f64(rest.data() + at); }
};
using Drawing = std::map<int32_t, Read>;

Drawing read_back(const std::string& path) {
  Drawing out;
  dfa_dbcb cb{};
  if (db_open_long(&cb, path.c_str()) != 0) return out;
  for (const auto& [id, bytes] : drawfix::walk(cb)) {
    (void)bytes;
    Read e;
    db_seek(&cb, id);
    db_read_ex2(&cb, &e.rec);
    int16_t rest = 0;
    db_rest_record(&cb, &rest);
    e.rest.assign(size_t(std::max<int16_t>(rest, 0)), 0);
    if (rest > 0) db_get(&cb, e.rest.data(), rest);
    out[id] = std::move(e);
  }
  db_close(&cb);
  return out;
}

std::vector<int32_t> on_layer(const Drawing& d, int16_t layer) {
  std::vector<int32_t> ids;
  for (const auto& [id, e] : d)
    if (e.rec.layno == layer) ids.push_back(id);
  return ids;
}

class TransLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(qor::host_path("B:\\").path);
    {
      drawfix::Builder b(kPath);
      ASSERT_TRUE(b.ok());
      auto on = [](db_element_ex r, int16_t layer) {
        r.layno = layer;
        return r;
      };
      point = b.add(on(drawfix::point_rec(11, 20), 3));
      line = b.add(on(drawfix::line_rec(10, 20, 10, 23), 3));
      circle = b.add(on(drawfix::circle_rec(12, 20, 1.5), 3));
      const double pts[] = {10, 20, 13, 20, 13, 21};
      poly = b.add(on(drawfix::polyline_rec(), 3), pts, sizeof pts);
      uint8_t item[82] = {2, 0, 'A', 'B'};  // the string item: length, then the text
      text = b.add(on(drawfix::text_rec(11, 20, 17, 20, 3.0), 3), item, sizeof item);
      other = b.add(on(drawfix::line_rec(0, 0, 1, 1), 4));
      fifth = b.add(on(drawfix::line_rec(0, 0, 2, 2), 5));
    }
    before = read_back(kPath);
    ASSERT_EQ(on_layer(before, 3).size(), 5u);
  }
  void TearDown() override {
    CADUTLSETMATRIX(nullptr, 0, 0, 0, 0, 0, 1, 1);
  }

  // Runs `work` on the drawing open through the interface, in one undo
  // block; with `undo` the block is taken back before the drawing closes.
  template <class F>
  void edit(F work, bool undo = false) {
    uint8_t dbcb[kDbcalDbcbSize] = {};
    ASSERT_EQ(DB_OPEN_LONG(dbcb, kPath), 0);
    DB_BLOCK_START(dbcb);
    work(dbcb);
    DB_BLOCK_END(dbcb);
    if (undo) DB_STEP_RECOVER(dbcb);
    DB_CLOSE(dbcb);
  }

  static constexpr const char* kPath = "B:\\TRANS.DRW";
  qortest::TempWorkspace ws;
  int32_t point = 0, line = 0, circle = 0, poly = 0, text = 0, other = 0, fifth = 0;
  Drawing before;
};

TEST_F(TransLayer, MoveTurnsAndScalesAboutTheBasePoint) {
  // base (10, 20), destination (15, 20), 90 degrees, scale 2: base + (1, 0)
  // lands on destination + (0, 2).
  edit([&](uint8_t* dbcb) {
    CADUTLSETMATRIX(dbcb, 5, 0, kPi / 2, 10, 20, 2, 2);
    EXPECT_EQ(CADUTLTRANSBYLAYER(dbcb, kCadutlMove, 3, dbcb, 3), 5);
  });
  const Drawing after = read_back(kPath);
  ASSERT_EQ(after.size(), before.size());
  const double eps = 1e-9;
  EXPECT_NEAR(after.at(point).f(8), 15, eps);
  EXPECT_NEAR(after.at(point).f(16), 22, eps);
  // line (10,20)-(10,23): the base point stays on the destination
  const Read& l = after.at(line);
  EXPECT_NEAR(l.f(307), 15, eps);
  EXPECT_NEAR(l.f(315), 20, eps);
  EXPECT_NEAR(l.f(323), 9, eps);
  EXPECT_NEAR(l.f(331), 20, eps);
  // circle: centre turned, radius doubled
  const Read& c = after.at(circle);
  EXPECT_NEAR(c.f(307), 15, eps);
  EXPECT_NEAR(c.f(315), 24, eps);
  EXPECT_NEAR(c.f(323), 3, eps);
  // polyline vertices
  const Read& p = after.at(poly);
  ASSERT_EQ(p.rest.size(), 48u);
  EXPECT_NEAR(p.v(16), 15, eps);
  EXPECT_NEAR(p.v(24), 26, eps);
  EXPECT_NEAR(p.v(32), 13, eps);
  EXPECT_NEAR(p.v(40), 26, eps);
  // text: box turned, direction a quarter on, size doubled, string kept
  const Read& t = after.at(text);
  EXPECT_NEAR(t.f(38), 15, eps);
  EXPECT_NEAR(t.f(46), 22, eps);
  EXPECT_NEAR(t.f(70), kPi / 2, eps);
  EXPECT_NEAR(t.f(10), 6, eps);
  EXPECT_EQ(t.rest, before.at(text).rest);
  for (const auto& [id, e] : after) EXPECT_EQ(e.rec.layno, before.at(id).rec.layno) << id;
  // other layers untouched
  EXPECT_EQ(std::memcmp(after.at(other).r(), before.at(other).r(), sizeof(db_element_ex)), 0);
}

TEST_F(TransLayer, CopyAppendsOntoTheDestinationLayerInTheUndoBlock) {
  edit([&](uint8_t* dbcb) {
    CADUTLSETMATRIX(dbcb, 0, 0, 0, 0, 0, 1, 1);
    uint8_t odbcb[kDbcalDbcbSize];
    std::memcpy(odbcb, dbcb, sizeof odbcb);
    DB_EOF(odbcb);
    EXPECT_EQ(CADUTLTRANSBYLAYER(dbcb, kCadutlCopy, 3, odbcb, 20), 5);
  });
  const Drawing after = read_back(kPath);
  const std::vector<int32_t> copies = on_layer(after, 20);
  ASSERT_EQ(copies.size(), 5u);
  const std::vector<int32_t> sources = on_layer(before, 3);
  for (size_t i = 0; i < copies.size(); ++i) {
    const Read& a = after.at(copies[i]);
    const Read& b = before.at(sources[i]);
    EXPECT_GT(copies[i], fifth);
    EXPECT_EQ(a.rec.kind, b.rec.kind);
    EXPECT_EQ(std::memcmp(a.rec.body, b.rec.body, sizeof a.rec.body), 0) << copies[i];
    EXPECT_EQ(a.rest, b.rest);
  }
  EXPECT_EQ(on_layer(after, 3), sources);

  // taken back with the block, nothing stays
  edit(
      [&](uint8_t* dbcb) {
        uint8_t odbcb[kDbcalDbcbSize];
        std::memcpy(odbcb, dbcb, sizeof odbcb);
        DB_EOF(odbcb);
        EXPECT_EQ(CADUTLTRANSBYLAYER(dbcb, kCadutlCopy, 4, odbcb, 21), 1);
      },
      true);
  EXPECT_TRUE(on_layer(read_back(kPath), 21).empty());
}

TEST_F(TransLayer, CopyToAnotherDrawingCarriesTheAttributeValues) {
  const char* dest = "B:\\DEST.DRW";
  { drawfix::Builder d(dest); }
  uint8_t src[kDbcalDbcbSize] = {}, dst[kDbcalDbcbSize] = {};
  ASSERT_EQ(DB_OPEN_LONG(src, kPath), 0);
  ASSERT_EQ(DB_OPEN_LONG(dst, dest), 0);
  CADUTLSETMATRIX(src, 0, 0, 0, 0, 0, 1, 1);
  EXPECT_EQ(CADUTLTRANSBYLAYER(src, kCadutlCopyOther, 3, dst, 3), 5);
  DB_CLOSE(dst);
  DB_CLOSE(src);
  const Drawing copied = read_back(dest);
  const std::vector<int32_t> sources = on_layer(before, 3);
  ASSERT_EQ(on_layer(copied, 3).size(), 5u);
  size_t i = 0;
  for (const auto& [id, e] : copied) {
    const Read& b = before.at(sources[i++]);
    EXPECT_EQ(e.rec.kind, b.rec.kind);
    EXPECT_EQ(std::memcmp(e.rec.body, b.rec.body, sizeof e.rec.body), 0) << id;
    EXPECT_EQ(e.rest, b.rest);
  }
}

TEST_F(TransLayer, DeleteByLayerSetAndUndo) {
  uint8_t set[125] = {};
  set[3 / 8] |= 1 << (3 % 8);
  set[5 / 8] |= 1 << (5 % 8);
  // taken back with the block, everything is there again
  edit([&](uint8_t* dbcb) { EXPECT_EQ(CADUTLDELETEBYLAYERSET(dbcb, set), 6); }, true);
  EXPECT_EQ(read_back(kPath).size(), before.size());

  edit([&](uint8_t* dbcb) { EXPECT_EQ(CADUTLDELETEBYLAYERSET(dbcb, set), 6); });
  const Drawing after = read_back(kPath);
  EXPECT_TRUE(on_layer(after, 3).empty());
  EXPECT_TRUE(on_layer(after, 5).empty());
  EXPECT_EQ(on_layer(after, 4), std::vector<int32_t>{other});
}

TEST_F(TransLayer, InsertsMoveWithTheirPlaceButBlocksStayAndAreNeverCopiedAway) {
  const char* path = "B:\\INSERT.DRW";
  int32_t block = 0, insert = 0;
  {
    drawfix::Builder b(path);
    block = drawfix::add_block(b, {drawfix::member_line(b, 0, 0, 10, 0)});  // members on layer 1
    insert = drawfix::add_insert(b, block, 100, 50, 0, 2, 2, 6);
  }
  const Drawing was = read_back(path);
  uint8_t dbcb[kDbcalDbcbSize] = {};
  ASSERT_EQ(DB_OPEN_LONG(dbcb, path), 0);
  CADUTLSETMATRIX(dbcb, 5, 0, kPi / 2, 100, 50, 3, 3);
  EXPECT_EQ(CADUTLTRANSBYLAYER(dbcb, kCadutlMove, 6, dbcb, 6), 1);
  EXPECT_EQ(CADUTLTRANSBYLAYER(dbcb, kCadutlMove, 1, dbcb, 1), 0);  // block members are the block's
  const char* other = "B:\\EMPTY.DRW";
  { drawfix::Builder d(other); }
  uint8_t dst[kDbcalDbcbSize] = {};
  ASSERT_EQ(DB_OPEN_LONG(dst, other), 0);
  CADUTLSETMATRIX(dbcb, 0, 0, 0, 0, 0, 1, 1);
  EXPECT_EQ(CADUTLTRANSBYLAYER(dbcb, kCadutlCopyOther, 6, dst, 6), 0);  // its block is not there
  EXPECT_EQ(CADUTLTRANSBYLAYER(dbcb, kCadutlCopyOther, 1, dst, 1), 0);
  DB_CLOSE(dst);
  DB_CLOSE(dbcb);
  EXPECT_TRUE(read_back(other).empty());

  const Drawing now = read_back(path);
  const Read& i = now.at(insert);
  EXPECT_NEAR(i.f(15), 105, 1e-9);
  EXPECT_NEAR(i.f(23), 50, 1e-9);
  EXPECT_NEAR(i.f(31), kPi / 2, 1e-9);
  EXPECT_NEAR(i.f(39), 6, 1e-9);
  EXPECT_NEAR(i.f(47), 6, 1e-9);
  for (const auto& [id, e] : now) {
    if (id != insert) {
      EXPECT_EQ(e.rest, was.at(id).rest) << id;
    }
  }
  EXPECT_EQ(std::memcmp(now.at(block).r(), was.at(block).r(), sizeof(db_element_ex)), 0);
}

TEST_F(TransLayer, Refusals) {
  uint8_t closed[kDbcalDbcbSize];
  std::memset(closed, 0, sizeof closed);
  qor::st_i16(closed + kDbcalDbIdOffset, -1);
  uint8_t set[125] = {};
  EXPECT_EQ(CADUTLTRANSBYLAYER(closed, kCadutlMove, 3, closed, 3), -1);
  EXPECT_EQ(CADUTLDELETEBYLAYERSET(closed, set), -1);
  edit([&](uint8_t* dbcb) {
    EXPECT_EQ(CADUTLTRANSBYLAYER(dbcb, 4, 3, dbcb, 3), -1);
    EXPECT_EQ(CADUTLTRANSBYLAYER(dbcb, kCadutlCopy, 3, closed, 9), -1);
    EXPECT_EQ(CADUTLTRANSBYLAYER(dbcb, kCadutlMove, -1, dbcb, 3), -1);
  });
  EXPECT_EQ(read_back(kPath).size(), before.size());
}

// Ellipse data as the records carry it at 307: centre, half axes, rotation,
// start and end parameter angles, direction byte.
struct Ell {
  double cx, cy, rx, ry, rot, s, e;
  uint8_t dir;
  void at(double t, double& x, double& y) const {
    const double u = rx * std::cos(t), v = ry * std::sin(t);
    x = cx + std::cos(rot) * u - std::sin(rot) * v;
    y = cy + std::sin(rot) * u + std::cos(rot) * v;
  }
};
Ell ellipse_of(const Read& r) {
  return {r.f(307), r.f(315), r.f(323), r.f(331), r.f(339), r.f(347), r.f(355), r.r()[363]};
}
db_element_ex ellipse_rec(const Ell& el, int16_t layer) {
  db_element_ex r = drawfix::circle_rec(0, 0, 1);
  r.kind = 26;
  r.layno = layer;
  uint8_t* b = reinterpret_cast<uint8_t*>(&r);
  const double f[] = {el.cx, el.cy, el.rx, el.ry, el.rot, el.s, el.e};
  for (int i = 0; i < 7; ++i) qor::st_f64(b + 307 + 8 * i, f[i]);
  b[363] = el.dir;
  return r;
}

// The parameter of (x, y) on `el` and how far the point is off it.
double param_on(const Ell& el, double x, double y, double& off) {
  const double px = x - el.cx, py = y - el.cy;
  const double u = (std::cos(el.rot) * px + std::sin(el.rot) * py) / el.rx;
  const double v = (-std::sin(el.rot) * px + std::cos(el.rot) * py) / el.ry;
  const double t = std::atan2(v, u);
  double ex, ey;
  el.at(t, ex, ey);
  off = std::hypot(ex - x, ey - y);
  return t;
}

// Whether parameter t lies on the arc the record means (counter-clockwise
// from start to end, or from end to start when the direction bit is clear).
bool on_arc(const Ell& el, double t) {
  const double two = 2 * kPi;
  auto norm = [&](double a) { return std::fmod(std::fmod(a, two) + two, two); };
  const double from = el.dir & 1 ? el.s : el.e, to = el.dir & 1 ? el.e : el.s;
  return norm(t - from) <= norm(to - from) + 1e-9;
}

TEST(TransLayerScale, EllipsesCirclesAndArcsScaledUnevenlyAreTheirExactImages) {
  qortest::TempWorkspace ws;
  std::filesystem::create_directories(qor::host_path("B:\\").path);
  const char* path = "B:\\SCALE.DRW";
  const Ell whole{3, 4, 5, 2, kPi / 6, 0, 2 * kPi, 1};                  // turned 30 degrees
  const Ell arc{-2, 1, 4, 1.5, kPi / 6, kPi / 5, 1.3 * kPi, 1};          // counter-clockwise
  const Ell back{-2, 1, 4, 1.5, kPi / 6, 0.4 * kPi, 1.7 * kPi, 0};      // run clockwise
  int32_t ids[6] = {};
  {
    drawfix::Builder b(path);
    ids[0] = b.add(ellipse_rec(whole, 3));
    ids[1] = b.add(ellipse_rec(arc, 3));
    ids[2] = b.add(ellipse_rec(back, 3));
    db_element_ex c = drawfix::circle_rec(1, -1, 2);
    c.layno = 3;
    ids[3] = b.add(c);
    db_element_ex a = drawfix::arc_rec(5, 0, 0, 5, -5, 0);  // upper half, counter-clockwise
    a.layno = 3;
    ids[4] = b.add(a);
    db_element_ex cw = drawfix::arc_rec(-5, 0, 0, 5, 5, 0);  // the same half, clockwise
    cw.layno = 3;
    ids[5] = b.add(cw);
  }
  const Drawing was = read_back(path);
  // The map itself, written out: about the base point (1, 2), x doubled
  // and y halved, then turned and shifted. A mirror (negative x scale)
  // as a second case.
  struct Case {
    double ang, sx, sy;
  };
  for (const Case& k : {Case{0, 2, 0.5}, Case{kPi / 6, 2, 0.5}, Case{0.3, -1.5, 0.75}}) {
    SCOPED_TRACE(k.sx);
    std::filesystem::copy_file(qor::host_path(path).path, qor::host_path("B:\\RUN.DRW").path,
                               std::filesystem::copy_options::overwrite_existing);
    const double bx = 1, by = 2, dx = 7, dy = -3;
    auto map = [&](double& x, double& y) {
      const double u = k.sx * (x - bx), v = k.sy * (y - by);
      x = bx + dx + std::cos(k.ang) * u - std::sin(k.ang) * v;
      y = by + dy + std::sin(k.ang) * u + std::cos(k.ang) * v;
    };
    uint8_t dbcb[kDbcalDbcbSize] = {};
    ASSERT_EQ(DB_OPEN_LONG(dbcb, "B:\\RUN.DRW"), 0);
    CADUTLSETMATRIX(dbcb, dx, dy, k.ang, bx, by, k.sx, k.sy);
    EXPECT_EQ(CADUTLTRANSBYLAYER(dbcb, kCadutlMove, 3, dbcb, 3), 6);
    DB_CLOSE(dbcb);
    const Drawing now = read_back("B:\\RUN.DRW");
    ASSERT_EQ(now.size(), was.size());
    for (int i = 0; i < 6; ++i) EXPECT_EQ(std::abs(now.at(ids[i]).rec.kind), 26) << i;

    // the whole ellipse: 36 points of the original land on the image
    const Ell w = ellipse_of(now.at(ids[0]));
    for (int j = 0; j < 36; ++j) {
      double x, y, off;
      whole.at(j * kPi / 18, x, y);
      map(x, y);
      param_on(w, x, y, off);
      EXPECT_LT(off, 1e-9) << j;
    }
    EXPECT_NEAR(std::fabs(w.e - w.s), 2 * kPi, 1e-12);

    // arcs: the start stays the start, the end the end, and a point
    // between them stays on the image arc
    auto check_arc = [&](const Ell& src, const Ell& img, double t_start, double t_end, double t_mid) {
      double x, y, off;
      src.at(t_start, x, y);
      map(x, y);
      double t = param_on(img, x, y, off);
      EXPECT_LT(off, 1e-9);
      double ix, iy;
      img.at(img.s, ix, iy);
      EXPECT_NEAR(ix, x, 1e-9);
      EXPECT_NEAR(iy, y, 1e-9);
      src.at(t_end, x, y);
      map(x, y);
      param_on(img, x, y, off);
      EXPECT_LT(off, 1e-9);
      img.at(img.e, ix, iy);
      EXPECT_NEAR(ix, x, 1e-9);
      EXPECT_NEAR(iy, y, 1e-9);
      src.at(t_mid, x, y);
      map(x, y);
      t = param_on(img, x, y, off);
      EXPECT_LT(off, 1e-9);
      EXPECT_TRUE(on_arc(img, t));
    };
    check_arc(arc, ellipse_of(now.at(ids[1])), arc.s, arc.e, 0.5 * (arc.s + arc.e));
    // clockwise from 0.4 pi to 1.7 pi passes through 0
    check_arc(back, ellipse_of(now.at(ids[2])), back.s, back.e, 0.0);
    // the circle becomes a whole ellipse through the images of its points
    const Ell c = ellipse_of(now.at(ids[3]));
    for (int j = 0; j < 36; ++j) {
      double x = 1 + 2 * std::cos(j * kPi / 18), y = -1 + 2 * std::sin(j * kPi / 18), off;
      map(x, y);
      param_on(c, x, y, off);
      EXPECT_LT(off, 1e-9) << j;
    }
    // three-point arcs: both senses of the upper half circle
    const Ell circle5{0, 0, 5, 5, 0, 0, 0, 1};
    check_arc(circle5, ellipse_of(now.at(ids[4])), 0, kPi, kPi / 2);
    check_arc(circle5, ellipse_of(now.at(ids[5])), kPi, 0, kPi / 2);
  }
}

}  // namespace
