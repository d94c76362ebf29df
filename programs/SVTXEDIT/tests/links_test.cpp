// Texts picked by their link records and written back with the records
// kept: a point name (link kind 1) gets its set "測量文字編集測点", the moved
// one of a pair (kind 5) its leader field, a triangle (kind 35) its four
// texts with their values and its leader; the next candidate at a pick.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "drawfix/drawfix.h"
#include "framework/framework.h"
#include "lnkdb.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "set_element.h"
#include "svtxedit.h"
#include "y4dbcal/y4dbcal.h"

namespace {

using svtx_test::set_bytes;

constexpr const char* kDrawing = "B:\\LOT.D04";

// Builds one link record as it lies in the link file. Slots of pid without an id are set to -1,
// the mark for empty: {1, -1, 2} becomes 1, -1, 2 and five more -1.
LNK_STORE store(int16_t kind, int32_t key, std::vector<int32_t> pids) {
  LNK_STORE s{};
  s.table = 1;
  s.rec.key_kind = kind;
  s.rec.key_id = key;
  for (int k = 0; k < 8; ++k) s.rec.pid[k] = k < static_cast<int>(pids.size()) ? pids[k] : -1;
  return s;
}

// Gives each test a drawing and a matching link file, both written complete before the drawing is
// opened. The tests count on the ids and record numbers that follow from the order of writing
// here, so new elements or records belong at the end.
class Links : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(qor::host_path("B:\\").path);
    drawfix::Builder b(kDrawing);
    ASSERT_TRUE(b.ok());
    name_ = b.text(10, 10, "P1", 2.0);      // 1
    point_ = b.point(5, 5);                 // 2
    a_ = b.text(30, 10, "A", 2.0);          // 3
    c_ = b.text(50, 10, "C", 2.0);          // 4
    // tri_.size() is read before the new id is pushed, so the four texts stand at x = 70, 80, 90
    // and 100; the triangle test picks the second one at 80.5.
    for (const char* t : {"1", "12.34", "×", "5.67"}) tri_.push_back(b.text(70 + 10 * tri_.size(), 10, t, 2.0));
    line_ = b.line(0, 40, 10, 50);
    // Texts whose leaders start at what their records or sets name, far
    // from the others.
    pair_line_ = b.line(100, 100, 110, 100);
    net_ = b.text(10, 200, "N1", 2.0);
    net_point_ = b.point(15, 190);
    // Record 4 holds this set's id in its first slot, not the text's, so a pick on the text has to
    // go through the set to find the record.
    auto net_set = set_bytes("網図網名称", {net_});
    net_set_ = b.raw(net_set.data(), net_set.size());
    k127_ = b.text(40, 200, "K", 2.0);
    k127_line_ = b.line(30, 180, 40, 190);
    lot_ = b.text(70, 200, "12", 2.0);
    lot_point_ = b.point(75, 185);
    auto lot_set = set_bytes("属性作図画地籍図", {lot_, -1, -1});
    lot_set_ = b.raw(lot_set.data(), lot_set.size());
    bare_lot_ = b.text(100, 200, "345", 2.0);
    bare_lot_line_ = b.line(90, 180, 100, 180);
    // No record is written for this set. The second member tells where the leader starts, and the
    // third is the free slot that later takes the leader.
    auto bare_set = set_bytes("属性作図画地籍図", {bare_lot_, bare_lot_line_, -1});
    bare_set_ = b.raw(bare_set.data(), bare_set.size());
    gone_ = b.text(130, 200, "G", 2.0);
    // A lot set that holds itself.
    cyclic_lot_ = b.text(160, 200, "678", 2.0);
    // The set has to name its own id before it exists. Ids are handed out one after another, so it
    // will be the text's id plus one; the assertion below checks that.
    auto cyclic = set_bytes("属性作図画地籍図", {cyclic_lot_, -1, -1, cyclic_lot_ + 1});
    ASSERT_EQ(b.raw(cyclic.data(), cyclic.size()), cyclic_lot_ + 1);
    b.close();
    // Records are numbered from 1 by their place in this array, so r[1] is record 2. An id of -1
    // between others is a leader slot still empty: slot 1 for a single text, slots 1 and 3 for the
    // two texts of a pair, slot 4 for a triangle.
    LNK_STORE r[7] = {store(1, name_, {name_, -1, point_}),
                      store(5, a_, {a_, -1, c_, -1, pair_line_}),
                      store(35, tri_[0], {tri_[0], tri_[1], tri_[2], tri_[3], -1}),
                      store(41, net_set_, {net_set_, -1, net_point_}),
                      store(127, k127_, {k127_, -1, k127_line_}),
                      store(37, lot_set_, {lot_, -1, lot_point_}),
                      store(127, gone_, {gone_, -1, 9999})};
    qor::st_i32(r[2].rec.content, 99);  // a parcel that is not there
    // The triangle's number within the parcel. With the label style 2 set below, number 2 reads
    // "B", the label the triangle test expects.
    qor::st_i16(r[2].rec.content + 4, 2);
    // The link file's name follows the drawing's extension: D04 has DAE, as D01 has DAB in the
    // coordinate test. The records lie in it back to back without a header.
    std::FILE* f = std::fopen(qor::host_path("B:\\LOT.DAE").path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(r, sizeof r, 1, f);
    std::fclose(f);
    ASSERT_EQ(DB_OPEN(DBCB, kDrawing), 0);
    STT_LNKDB_NM(DBCB, qor::PStr(kDrawing).raw());
    INIT_SET_HEAD();
    uint8_t page3[26] = {}, items[6] = {};
    page3[24] = 2;  // labels A, B, ...
    MENKSN_JKN_PUT(page3, items);
    STT_SANNO_PUT();
  }
  void TearDown() override {
    CLEAR_SET_HEAD();
    END_LNKDB(DBCB);
    DB_CLOSE(DBCB);
  }
  // The first point is where the leader starts, the second where the text goes: after two(5, 5,
  // 20, 20) the text is picked again near 20, 20.
  static DRAG_POINTS two(double x1, double y1, double x2, double y2) {
    DRAG_POINTS p{};
    p.count = 2;
    p.xy[0][0] = x1, p.xy[0][1] = y1, p.xy[1][0] = x2, p.xy[1][1] = y2;
    return p;
  }
  LNK_REC link(int32_t record) {
    LNK_REC r{};
    GET_LNKDB(DBCB, 1, record, &r);
    return r;
  }
  // Lists a set's member ids as stored, empty slots (-1) included, so the tests can check the
  // position of a member as well as its presence.
  std::vector<int32_t> members(int32_t set) {
    std::vector<int32_t> m;
    DB_SEEK(DBCB, set);
    uint8_t head[60];
    DB_GET(DBCB, head, 60);
    int32_t at = 0;
    // The status is asked after each read and before the push, so the failed read at the set's end
    // adds nothing. The limit of 10 ends the loop even if no read fails.
    for (int32_t v = 0; DB_GET(DBCB, &v, 4), DB_RTN(DBCB, &at) == 0 && m.size() < 10;) m.push_back(v);
    return m;
  }
  // Made before SetUp and destroyed after TearDown, so the drawing is closed before its folder
  // goes.
  qortest::TempWorkspace ws_;
  int32_t name_ = 0, point_ = 0, a_ = 0, c_ = 0, line_ = 0;
  int32_t pair_line_ = 0, net_ = 0, net_point_ = 0, net_set_ = 0, k127_ = 0, k127_line_ = 0, lot_ = 0, lot_point_ = 0,
          lot_set_ = 0, bare_lot_ = 0, bare_lot_line_ = 0, bare_set_ = 0, gone_ = 0, cyclic_lot_ = 0;
  std::vector<int32_t> tri_;
};

TEST_F(Links, APointNameGetsItsSetAndLeader) {
  svtx::Picked p;
  ASSERT_TRUE(svtx::PICK_STRING(10.5, 10.5, 1, false, &p));
  EXPECT_EQ(p.link_kind, 1);
  EXPECT_EQ(p.record, 1);
  ASSERT_EQ(p.picks.count, 1);
  EXPECT_EQ(p.picks.entry[0].id, name_);
  EXPECT_EQ(qor::pstr_view(p.picks.entry[0].text), "P1");
  // Without a leader yet, the leader starts at the point it names.
  ASSERT_EQ(p.points.count, 1);
  EXPECT_DOUBLE_EQ(p.points.xy[0][0], 5);
  EXPECT_DOUBLE_EQ(p.points.xy[0][1], 5);
  const int32_t leader =
      PUT_DRAGOUT_DATA(1, 1, p.key, p.link_kind, p.record, p.leader, false, false, true, two(5, 5, 20, 20), &p.picks);
  ASSERT_GT(leader, 0);
  const LNK_REC r = link(1);
  EXPECT_EQ(r.pid[0], name_);
  EXPECT_EQ(r.pid[1], leader);
  EXPECT_EQ(r.pid[2], point_);
  ASSERT_GT(r.pid[3], 0);
  // The new set has four slots: the text, an empty one, the leader and another empty one.
  EXPECT_EQ(members(r.pid[3]), (std::vector<int32_t>{name_, -1, leader, -1}));
  // Moved again: the same set, the leader rewritten in place.
  ASSERT_TRUE(svtx::PICK_STRING(20.5, 20.5, 3, false, &p));
  EXPECT_EQ(p.leader, leader);
  EXPECT_EQ(p.points.count, 2);
  // The leader's id from the second pick goes in and the same id comes back, so the record and the
  // set stay valid without a change.
  EXPECT_EQ(PUT_DRAGOUT_DATA(1, 1, p.key, 1, p.record, p.leader, false, false, true, two(5, 5, 0, 20), &p.picks),
            leader);
  EXPECT_EQ(link(1).pid[3], r.pid[3]);
}

TEST_F(Links, WhereALeaderStarts) {
  double x = 0, y = 0;
  ASSERT_TRUE(svtx::GET_SENTER_COORD(line_, &x, &y));  // a line's midpoint
  EXPECT_DOUBLE_EQ(x, 5);
  EXPECT_DOUBLE_EQ(y, 45);
  // A negative id stands for the element of that magnitude: -3 is read as text 3.
  ASSERT_TRUE(svtx::GET_SENTER_COORD(-a_, &x, &y));  // a text's insertion point
  EXPECT_DOUBLE_EQ(x, 30);
  EXPECT_DOUBLE_EQ(y, 10);
  ASSERT_TRUE(svtx::GET_SENTER_COORD(point_, &x, &y));
  EXPECT_DOUBLE_EQ(x, 5);
  // -1 is the empty mark and not element 1 negated, although element 1 exists here.
  EXPECT_FALSE(svtx::GET_SENTER_COORD(-1, &x, &y));
  EXPECT_FALSE(svtx::GET_SENTER_COORD(9999, &x, &y));

  // A picked text without a leader starts at what it names, by its link kind.
  struct Case {
    const char* what;
    double px, py;
    int16_t kind;
    // -9999 stands for a text that has no link record.
    int32_t record;
    int count;
    double sx, sy;
  };
  // Where a line is named, the start is its midpoint: 100,100 to 110,100 gives 105,100, and 30,180
  // to 40,190 gives 35,185.
  const Case cases[] = {
      {"point name: the record's point", 10.5, 10.5, 1, 1, 1, 5, 5},
      {"pair: the line the record names after the two texts", 50.5, 10.5, 5, 2, 1, 105, 100},
      {"network name (by its set): the record's point", 10.5, 200.5, 41, 4, 1, 15, 190},
      {"kind 127: the midpoint of the record's line", 40.5, 200.5, 127, 5, 1, 35, 185},
      {"lot set with a record: the record's point", 70.5, 200.5, 37, 6, 1, 75, 185},
      {"lot set without a record: the set's second member", 100.5, 200.5, 37, -9999, 1, 95, 180},
      {"the element named is gone: no start", 130.5, 200.5, 127, 7, 0, 0, 0},
  };
  for (const Case& c : cases) {
    svtx::Picked p;
    ASSERT_TRUE(svtx::PICK_STRING(c.px, c.py, 1, false, &p)) << c.what;
    EXPECT_EQ(p.link_kind, c.kind) << c.what;
    EXPECT_EQ(p.record, c.record) << c.what;
    EXPECT_EQ(p.leader, -1) << c.what;
    ASSERT_EQ(p.points.count, c.count) << c.what;
    // Without a start the coordinates mean nothing, so they are not compared.
    if (c.count == 0) continue;
    EXPECT_DOUBLE_EQ(p.points.xy[0][0], c.sx) << c.what;
    EXPECT_DOUBLE_EQ(p.points.xy[0][1], c.sy) << c.what;
  }
}

TEST_F(Links, ALotTextWithoutARecordWritesItsLeaderFromTheLot) {
  svtx::Picked p;
  ASSERT_TRUE(svtx::PICK_STRING(100.5, 200.5, 1, false, &p));
  ASSERT_EQ(p.points.count, 1);
  DRAG_POINTS to = two(p.points.xy[0][0], p.points.xy[0][1], 120, 220);
  const int32_t leader =
      PUT_DRAGOUT_DATA(1, 1, p.key, p.link_kind, p.record, p.leader, false, false, true, to, &p.picks);
  ASSERT_GT(leader, 0);
  // With no record to hold it, the leader's id goes into the set's empty third member; the other
  // two stay as they were.
  EXPECT_EQ(members(bare_set_), (std::vector<int32_t>{bare_lot_, bare_lot_line_, leader}));
  // Picked again: its leader now, starting at the lot's line.
  ASSERT_TRUE(svtx::PICK_STRING(120.5, 220.5, 3, false, &p));
  EXPECT_EQ(p.leader, leader);
  ASSERT_EQ(p.points.count, 2);
  EXPECT_DOUBLE_EQ(p.points.xy[0][0], 95);
  EXPECT_DOUBLE_EQ(p.points.xy[0][1], 180);
}

TEST_F(Links, ASetThatHoldsItselfIsReadOnce) {
  svtx::Picked p;
  ASSERT_TRUE(svtx::PICK_STRING(160.5, 200.5, 1, false, &p));
  EXPECT_EQ(p.record, -9999);
  // Following the fourth member leads back to the same set. A second reading would list the text
  // twice.
  ASSERT_EQ(p.picks.count, 1);
  EXPECT_EQ(p.picks.entry[0].id, cyclic_lot_);
  EXPECT_EQ(p.points.count, 0);  // its second member is empty
}

TEST_F(Links, TheMovedTextOfAPairGetsTheLeader) {
  svtx::Picked p;
  ASSERT_TRUE(svtx::PICK_STRING(50.5, 10.5, 1, false, &p));
  EXPECT_EQ(p.link_kind, 5);
  EXPECT_EQ(p.picks.entry[0].id, c_);
  const int32_t leader =
      PUT_DRAGOUT_DATA(1, 1, p.key, 5, p.record, p.leader, false, false, true, two(50, 5, 60, 30), &p.picks);
  const LNK_REC r = link(2);
  // Each text of the pair has its leader in the slot after its own id. C was moved, so slot 3 is
  // filled and A's slot 1 stays empty.
  EXPECT_EQ(r.pid[1], -1);
  EXPECT_EQ(r.pid[2], c_);
  EXPECT_EQ(r.pid[3], leader);
}

TEST_F(Links, ATriangleMovesWithItsFourTexts) {
  svtx::Picked p;
  // The triangle editor takes no other texts.
  EXPECT_FALSE(svtx::PICK_STRING(10.5, 10.5, 1, false, &p, true));
  // The pick hits the second text only, yet all four come back in the record's order, with the
  // label first.
  ASSERT_TRUE(svtx::PICK_STRING(80.5, 10.5, 1, false, &p, true));
  EXPECT_EQ(p.link_kind, 35);
  ASSERT_EQ(p.picks.count, 4);
  // The label by the conditions' style; the parcel cannot be computed, so
  // the values keep their texts.
  EXPECT_EQ(qor::pstr_view(p.picks.entry[0].text), "B");
  EXPECT_EQ(qor::pstr_view(p.picks.entry[1].text), "12.34");
  EXPECT_EQ(qor::pstr_view(p.picks.entry[2].text), "×");
  EXPECT_EQ(qor::pstr_view(p.picks.entry[3].text), "5.67");
  const int32_t leader =
      PUT_DRAGOUT_DATA(2, 2, p.key, 35, p.record, p.leader, false, false, true, two(80, 5, 100, 5), &p.picks);
  const LNK_REC r = link(3);
  // The texts are rewritten under their old ids, so the record's first four slots do not change;
  // only the leader is added behind them.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(r.pid[k], tri_[k]) << k;
  EXPECT_EQ(r.pid[4], leader);
  // Stacked: each text a line of its own below the one before.
  uint8_t f[40] = {}, s[40] = {};
  DB_SEEK(DBCB, tri_[0]);
  DB_GET(DBCB, f, 40);
  DB_SEEK(DBCB, tri_[1]);
  DB_GET(DBCB, s, 40);
  // The double at offset 16 is the text's y and the one at 8 its x. The step of 2.4 is 1.2 times
  // the 2.0 the texts were made with, and equal x values show the column is straight.
  EXPECT_NEAR(qor::ld_f64(f + 16) - qor::ld_f64(s + 16), 2.4, 1e-9);
  EXPECT_DOUBLE_EQ(qor::ld_f64(f + 8), qor::ld_f64(s + 8));
}

TEST_F(Links, TheNextCandidateAtThePick) {
  // Two texts under one wide pick: the newer first, then the older, then
  // round again.
  svtx::Picked p;
  // A at x = 30 and C at x = 50 both lie 10 from the pick, within its reach of 15; the next texts,
  // at 10 and 70, are 30 away.
  ASSERT_TRUE(svtx::PICK_STRING(40, 10, 15, false, &p));
  EXPECT_EQ(p.picks.entry[0].id, c_);
  // Asking for the next candidate goes on from the earlier pick. The zero position and reach are
  // not used for a new search, which would find nothing there.
  ASSERT_TRUE(svtx::PICK_STRING(0, 0, 0, true, &p));
  EXPECT_EQ(p.picks.entry[0].id, a_);
  ASSERT_TRUE(svtx::PICK_STRING(0, 0, 0, true, &p));
  EXPECT_EQ(p.picks.entry[0].id, c_);
}

}  // namespace
