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

}  // namespace
