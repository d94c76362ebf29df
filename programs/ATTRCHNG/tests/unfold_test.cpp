// The unfold of special lines and user symbols into sets, on drawings and
// sheets made for each case.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "drawfix/drawfix.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qortest/tempdir.h"
#include "seatfix/seatfix.h"
#include "unfold.h"
#include "y4dbcal/y4dbcal.h"
#include "y4dir_lo/y4dir_lo.h"

namespace {

using attrchng::UnfoldResult;
using attrchng::UnfoldSettings;

constexpr const char* kDrawing = "B:\\UNF.DRW";

struct Elem {
  int16_t kind = 0, layno = 0, pen = 0;
  std::vector<double> v;  // the reals of the kind's data
  std::vector<int32_t> members;
  std::string name;
};

class Unfold : public ::testing::Test {
 protected:
  void SetUp() override {
    qor::dirs::set_folder(3, "B:\\WORK\\");
    std::filesystem::create_directories(qor::host_path("B:\\WORK\\").path);
  }
  void TearDown() override {
    if (open_) DB_CLOSE(dbcb_);
  }
  void sheet(const char* name, const seatfix::Sheet& s) {
    const std::string base = std::string("B:\\WORK\\") + name;
    qortest::write_suite_file((base + ".IDX").c_str(), s.idx());
    qortest::write_suite_file((base + ".DAT").c_str(), s.dat);
  }
  void open() {
    ASSERT_EQ(DB_OPEN_LONG(dbcb_, kDrawing), 0);
    open_ = true;
  }
  UnfoldResult run(std::vector<int32_t> ids, int32_t mode, UnfoldSettings s = {}) {
    return attrchng::unfold_targets(dbcb_, ids, mode, s);
  }
  Elem element(int32_t id) {
    Elem e;
    DBCAL_ELEMENT rec{};
    if (DB_SEEK(dbcb_, id) != 0 || DB_READ_EX2(dbcb_, &rec) != 0) return e;
    const uint8_t* r = reinterpret_cast<const uint8_t*>(&rec);
    e.kind = rec.kind, e.layno = rec.layno, e.pen = qor::ld_i16(r + 6);
    const int at = rec.kind == 1 ? 8 : rec.kind == 9 ? 18 : 307;
    const int n = rec.kind == 3 ? 6 : rec.kind == 4 ? 3 : rec.kind == 2 ? 4 : 2;
    for (int i = 0; i < n; ++i) e.v.push_back(qor::ld_f64(r + at + 8 * i));
    if (rec.kind == 13) {
      e.name.assign(reinterpret_cast<const char*>(r + 4), 16);
      int32_t m = 0;
      while (DB_GET(dbcb_, &m, 4) == 0) e.members.push_back(m);
    }
    return e;
  }
  // The live elements from `first` on.
  std::vector<Elem> from(int32_t first) {
    std::vector<Elem> out;
    for (int32_t id = first;; ++id) {
      int16_t len = 0, kind = 0, layer = 0, vf = 0;
      uint8_t deleted = 0, written = 0;
      REP_PRM_STATUS(dbcb_, id, &len, &deleted, &written, &kind, &layer, &vf);
      if (!written) break;
      if (!deleted) out.push_back(element(id));
    }
    return out;
  }
  bool live(int32_t id) {
    int16_t len = 0, kind = 0, layer = 0, vf = 0;
    uint8_t deleted = 0, written = 0;
    REP_PRM_STATUS(dbcb_, id, &len, &deleted, &written, &kind, &layer, &vf);
    return written && !deleted;
  }

  qortest::TempWorkspace ws;
  uint8_t dbcb_[kDbcalDbcbSize] = {};
  bool open_ = false;
};

// A line element of special line n (layer 5, pen 4).
int32_t special_line(drawfix::Builder& b, double x1, double y1, double x2, double y2, int16_t n) {
  db_element_ex rec = drawfix::line_rec(x1, y1, x2, y2, 4);
  rec.layno = 5;
  qor::st_i16(reinterpret_cast<uint8_t*>(&rec) + DFA_EX_LKIND, int16_t(-n));
  return b.add(rec);
}

TEST_F(Unfold, SpecialLineRepeatsAtThePitchAndIsCutAtItsEnd) {
  // Line symbol 3, pitch 10: a tick line from u 2 to 8 and a point at 9.
  seatfix::Sheet s;
  s.add({3, "TICK", 10, 1, {{2, {2, 1, 8, 1, 0, 0}}, {1, {9, 0, 0, 0, 0, 0}}}});
  sheet("LSYMSEAT", s);
  int32_t id = 0, plain = 0;
  {
    drawfix::Builder b(kDrawing);
    plain = b.line(0, 0, 5, 0);
    id = special_line(b, 0, 0, 25, 0, 3);
  }
  open();
  const UnfoldResult res = run({plain, id}, attrchng::kUnfoldSpecialLines);
  EXPECT_EQ(res.unfolded, 1);
  EXPECT_FALSE(live(id));
  EXPECT_TRUE(live(plain));
  const std::vector<Elem> out = from(id + 1);
  // Base line, ticks at 0, 10, 20 (the third cut at 25), points at 9 and
  // 19 (29 lies beyond), then the set.
  ASSERT_EQ(out.size(), 7u);
  EXPECT_EQ(out[0].kind, 2);
  EXPECT_EQ(out[0].layno, 0);
  EXPECT_EQ(out[0].pen, 4);
  EXPECT_EQ(out[0].v, (std::vector<double>{0, 0, 25, 0}));
  const std::vector<std::vector<double>> lines{{2, 1, 8, 1}, {12, 1, 18, 1}, {22, 1, 25, 1}};
  // Part by part: the three ticks, then the two points.
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(out[1 + i].kind, 2) << i;
    EXPECT_EQ(out[1 + i].layno, 5);
    for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(out[1 + i].v[k], lines[i][k], 1e-9) << i;
  }
  EXPECT_EQ(out[4].kind, 1);
  EXPECT_EQ(out[4].v, (std::vector<double>{9, 0}));
  EXPECT_EQ(out[5].v, (std::vector<double>{19, 0}));
  const Elem& set = out.back();
  EXPECT_EQ(set.kind, 13);
  EXPECT_EQ(set.name, "TICK            ");
  EXPECT_EQ(set.members.size(), 6u);
}

TEST_F(Unfold, LinePartEndingOnTheEndIsWholeAndArcsAreCut) {
  // Pitch 20 on a line 10 long along +y: a line ending exactly at u = 10, a
  // circle crossing u = 10 (kept: the part through its far side), a
  // clockwise half arc of centre (10, 0) whose right half lies beyond, and
  // a circle wholly beyond.
  seatfix::Sheet s;
  s.add({4, "EDGE", 20, 0,
         {{2, {0, 0, 10, 2, 0, 0}}, {4, {9, 0, 2, 0, 0, 0}}, {3, {6, 0, 10, 4, 14, 0}}, {4, {12, 0, 1, 0, 0, 0}}}});
  sheet("LSYMSEAT", s);
  int32_t id = 0;
  {
    drawfix::Builder b(kDrawing);
    id = special_line(b, 0, 0, 0, 10, 4);
  }
  open();
  EXPECT_EQ(run({id}, attrchng::kUnfoldSpecialLines).unfolded, 1);
  const std::vector<Elem> out = from(id + 1);
  ASSERT_EQ(out.size(), 5u);  // base, line, circle cut, arc cut, set
  // Local (u, v) maps to (-v, u) on a line along +y.
  EXPECT_EQ(out[1].kind, 2);
  const std::vector<double> line{0, 0, -2, 10};
  for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(out[1].v[k], line[k], 1e-9);
  // Circle at u 9, r 2: an arc through the crossings at u 10 and the far
  // point u 7.
  EXPECT_EQ(out[2].kind, 3);
  EXPECT_NEAR(out[2].v[3], 7.0, 1e-9);
  EXPECT_NEAR(out[2].v[1], 10.0, 1e-9);
  EXPECT_NEAR(out[2].v[5], 10.0, 1e-9);
  // The arc of centre (10, 0), radius 4, from u 6 to u 10.
  EXPECT_EQ(out[3].kind, 3);
  EXPECT_NEAR(out[3].v[1], 10.0, 1e-9);
  EXPECT_NEAR(out[3].v[5], 6.0, 1e-9);
  EXPECT_NEAR(std::hypot(out[3].v[2] - 0, out[3].v[3] - 10), 4.0, 1e-9);
  EXPECT_EQ(out[4].kind, 13);
}

TEST_F(Unfold, SymbolScaledRotatedWithItsInsertionMark) {
  seatfix::Sheet s;
  s.add({7, "SYM", 1, 1, {{4, {2, 1, 1.5f, 0, 0, 0}}, {2, {1, 1, 1, 3, 0, 0}}}});
  sheet("SYMBSEAT", s);
  int32_t id = 0;
  {
    drawfix::Builder b(kDrawing);
    db_element_ex rec{};
    rec.kind = 19, rec.layno = 3;
    uint8_t* r = reinterpret_cast<uint8_t*>(&rec);
    qor::st_i16(r + 6, 2);
    qor::st_f64(r + 8, 2.0);
    qor::st_i16(r + 16, 7);
    qor::st_f64(r + 18, 100), qor::st_f64(r + 26, 50), qor::st_f64(r + 34, M_PI / 2);
    id = b.add(rec);
  }
  open();
  UnfoldSettings set;
  set.mark_size = 1.25;
  EXPECT_EQ(run({id}, attrchng::kUnfoldSymbols, set).unfolded, 1);
  const std::vector<Elem> out = from(id + 1);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0].kind, 9);
  EXPECT_EQ(out[0].v, (std::vector<double>{100, 50}));
  // The circle at (+1, 0) from the origin, scaled 2 and turned a quarter.
  EXPECT_EQ(out[1].kind, 4);
  EXPECT_NEAR(out[1].v[0], 100, 1e-9);
  EXPECT_NEAR(out[1].v[1], 52, 1e-9);
  EXPECT_NEAR(out[1].v[2], 3.0, 1e-9);
  EXPECT_EQ(out[1].layno, 3);
  EXPECT_EQ(out[2].kind, 2);
  EXPECT_NEAR(out[2].v[2], 96, 1e-9);
  EXPECT_NEAR(out[2].v[3], 50, 1e-9);
  EXPECT_EQ(out[3].kind, 13);
  EXPECT_EQ(out[3].members.size(), 3u);
}

TEST_F(Unfold, UnregisteredFigureKeepsTheElement) {
  seatfix::Sheet s;
  s.add({3, "TICK", 10, 1, {{1, {1, 0, 0, 0, 0, 0}}}});
  sheet("LSYMSEAT", s);
  int32_t id = 0;
  {
    drawfix::Builder b(kDrawing);
    id = special_line(b, 0, 0, 25, 0, 9);
  }
  open();
  const UnfoldResult res = run({id}, attrchng::kUnfoldSpecialLines);
  EXPECT_EQ(res.unfolded, 0);
  EXPECT_EQ(res.met, 1);
  EXPECT_TRUE(live(id));
  EXPECT_TRUE(from(id + 1).empty());
}

TEST_F(Unfold, WithoutItsSheetNothingHappens) {
  int32_t id = 0;
  {
    drawfix::Builder b(kDrawing);
    id = special_line(b, 0, 0, 25, 0, 3);
  }
  open();
  const UnfoldResult res = run({id}, attrchng::kUnfoldSpecialLines);
  EXPECT_FALSE(res.sheet);
  EXPECT_EQ(res.met, 0);
  EXPECT_TRUE(live(id));
  EXPECT_TRUE(from(id + 1).empty());
}

}  // namespace
