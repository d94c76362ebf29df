// Picks into the pick list and the entity-id list over entities and figures
// of a temporary workspace, the candidate windows in scripted sessions, and
// the skeleton picks they stand on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "console_support.h"
#include "figure_fixture.h"
#include "y4appkit/blocks.h"
#include "y4appkit/console.h"
#include "y4appkit/enames.h"
#include "y4appkit/entities.h"
#include "y4appkit/pick_lists.h"
#include "y4conlib/console.h"
#include "y4sklacs/y4sklacs.h"

namespace {

std::string text_of(const uint8_t* p) { return std::string(qor::pstr_view(p)); }

// Counts the log entries that begin with `head`. The rfind from position 0 can match only at the
// start, so a text further along an entry does not count.
int count_of(const std::vector<std::string>& log, const std::string& head) {
  int n = 0;
  for (auto& l : log) n += l.rfind(head, 0) == 0;
  return n;
}

// The fixture sets the database once through SET_EDB because SET_PRM_LST, SET_EID_LST and
// PIC_XYR_EID get no database argument. The console is reset on both sides of a test so that no
// script or snapshot reaches the next one.
class PickListTest : public figtest::FigureDb {
 protected:
  void SetUp() override {
    FigureDb::SetUp();
    qor::con::reset();
    SET_EDB(edb);
  }
  void TearDown() override {
    qor::con::reset();
    FigureDb::TearDown();
  }
  // An entity of kind `jk` over a figure, named " number#part".
  int32_t entity(int16_t jk, int8_t fk, int32_t fip, int32_t number, const char* part) {
    // Both buffers are a length byte followed by text: 16 characters for the part, 40 for the
    // whole name.
    uint8_t p[17] = {}, enm[41] = {};
    qor::pstr_set(p, part, 16);
    DEF_ENM_FM_NUMNAM(number, p, enm);
    int32_t jid = 0;
    WT_INF_EDB2(edb, &jid, jk, enm, fk, fip, -1);
    return jid;
  }
  // A point entity of kind 1 at (x, y).
  int32_t point_entity(double x, double y, int32_t number, const char* part) {
    // Returns the entity id and drops the figure number. A test that needs the figure calls
    // point() and entity() itself.
    return entity(1, 1, point(x, y), number, part);
  }
  // Holds the running search between PIC_ENTITY and PIC_ENTITY_NEXT, and likewise for figures, so
  // one search must be finished before the next starts on it.
  uint8_t dbcb_[284] = {};
};

// ------------------------------------------------------------ titles

TEST(PickTitles, ByEntityKindAndByFigureKind) {
  // The entity title follows the last digit of the kind, the figure title the whole kind: 1, 31
  // and 41 share one entity title but have three figure titles. A kind without a title, -3
  // included, gives four blanks and not an empty string.
  struct Case { int32_t kind; const char* jk_title; const char* fk_title; };
  const Case cases[] = {
      {1, " 点 ", " 点 "}, {2, "単線", "    "}, {3, "路線", "    "}, {4, "画地", "    "},
      {5, " 網 ", "単線"}, {6, "三角", "    "}, {7, "画地", "    "}, {8, "等線", "    "},
      {9, "    ", "    "}, {10, "    ", "路線"}, {26, "三角", "単線"}, {29, "    ", "路線"},
      {31, " 点 ", "等線"}, {35, " 網 ", "三角"}, {37, "画地", "画地"}, {38, "等線", "画地"},
      {41, " 点 ", " 網 "}, {109, "    ", "    "}, {111, " 点 ", "    "}, {-3, "    ", "    "},
  };
  for (const Case& c : cases) {
    uint8_t t[5] = {};
    GET_TYTLE_FM_JKIND(c.kind, t);
    EXPECT_EQ(text_of(t), c.jk_title) << c.kind;
    GET_TYTLE_FM_FKIND(c.kind, t);
    EXPECT_EQ(text_of(t), c.fk_title) << c.kind;
  }
  EXPECT_EQ(CHG_FKBN_FM_JKD(126), 6);
  EXPECT_EQ(CHG_FKBN_FM_JKD(109), 9);
}

// ------------------------------------------------------ skeleton picks

TEST_F(PickListTest, SkeletonPicksNearestFirstAndNothingOnBadInput) {
  // The far point is filed first, so the nearest-first order expected below cannot come from the
  // order of filing.
  const int32_t far_pt = point_entity(3, 0, 1, "P1");
  const int32_t near_pt = point_entity(1, 0, 2, "P2");
  const int32_t a = point(0, 5), b = point(10, 5);
  const int32_t line = add_line(figtest::sln(0, a, b));
  const int32_t line_e = entity(2, 5, line, 3, "L1");
  // Builds the kind set as a bit map, lowest bit first: kinds 1 and 2 give 0x06 in byte 0. The 252
  // bytes hold kinds 0 to 2015; a larger kind would write past the end.
  const auto set = [](std::initializer_list<int> kinds) {
    std::vector<uint8_t> s(252);
    for (int k : kinds) s[size_t(k / 8)] |= uint8_t(1u << (k % 8));
    return s;
  };
  // Starts a search and drains it, so the ids come back in the order the search hands them out.
  auto walk = [&](double x, double y, double r, const std::vector<uint8_t>& kinds) {
    PIC_ENTITY(dbcb_, edb, x, y, r, kinds.data());
    std::vector<int32_t> ids;
    int32_t id = 0;
    int16_t jk = 0;
    while (PIC_ENTITY_NEXT(dbcb_, edb, &id, &jk)) ids.push_back(id);
    return ids;
  };
  // The points lie 1 and 3 away; the line at y = 5 is outside the radius of 4.
  EXPECT_EQ(walk(0, 0, 4, set({1, 2})), (std::vector<int32_t>{near_pt, far_pt}));
  // From (5, 4) the line is 1 away and the nearer of the two points about 4.5, so only the line is
  // in reach. The next check drops kind 2 from the set and must find nothing.
  EXPECT_EQ(walk(5, 4, 1.5, set({1, 2})), (std::vector<int32_t>{line_e}));
  EXPECT_EQ(walk(5, 4, 1.5, set({1})), (std::vector<int32_t>{}));

  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Bad { double x, y, r; bool empty_set; };
  // Each row spoils one thing: a NaN or infinite value, a coordinate whose square overflows a
  // double, a radius of zero or less. The last row has a good place and radius, and only its kind
  // set is empty.
  const Bad bad[] = {{nan, 0, 5, false}, {0, nan, 5, false}, {0, 0, nan, false},
                     {1e308, -1e308, 5, false}, {inf, 0, 5, false}, {0, 0, inf, false},
                     {0, 0, 0, false}, {0, 0, -1, false}, {0, 0, 4, true}};
  for (const Bad& c : bad) {
    EXPECT_TRUE(walk(c.x, c.y, c.r, c.empty_set ? set({}) : set({1, 2})).empty()) << c.x << " " << c.r;
    std::vector<uint8_t> figs(16, 0);
    if (!c.empty_set) figs[0] = 0x22;  // kinds 1 and 5
    PIC_FIGURE(dbcb_, edb, c.x, c.y, c.r, figs.data());
    int32_t fip = 0;
    int8_t fk = 0;
    EXPECT_FALSE(PIC_FIGURE_NEXT(dbcb_, edb, &fip, &fk));
    // The outputs start at values the checks would reject, here and for SEK_XYR_EID below, so a
    // call that returns early without clearing them fails.
    int32_t count = -1;
    bool found = true;
    // Kind 3000 lies beyond the 2016 kinds a 252-byte set can hold; it plays the empty set for the
    // calls that take a kind instead of a set.
    const int32_t jk = c.empty_set ? 3000 : 1, pick_mode = c.empty_set ? 2 : 1;
    SET_PRM_LST(dbcb_, c.x, c.y, c.r, true, jk, pick_mode, &count, &found);
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(found);
    int32_t mode = pick_mode, got_fip = 7, eid = 7;
    uint8_t name[41] = {3, 'a', 'b', 'c'};
    SEK_XYR_EID(nullptr, edb, c.x, c.y, c.r, jk, &mode, &got_fip, &eid, name, &found);
    EXPECT_FALSE(found);
    EXPECT_EQ(eid, 0);
    EXPECT_EQ(name[0], 0);
    // SET_EID_LST takes no kind, so the empty-set row would be an ordinary pick at (0, 0) with
    // both points in reach.
    if (!c.empty_set) {
      EXPECT_EQ(SET_EID_LST(dbcb_, c.x, c.y, c.r), 0);
    }
  }
}

// ---------------------------------------------------------- pick list

TEST_F(PickListTest, OneEntryPerFigureWhateverItsSign) {
  const int32_t a = point(0, 0), b = point(10, 0);
  const int32_t line = add_line(figtest::sln(0, a, b));
  // Two entities stand on one line, the second with the figure number negated. The list must
  // compare numbers without their sign and keep the positive one.
  entity(2, 5, line, 1, "L1");
  entity(2, 5, -line, 2, "L2");
  int32_t count = 0;
  bool found = false;
  SET_PRM_LST(dbcb_, 5, 0.5, 1, false, 2, 2, &count, &found);
  EXPECT_TRUE(found);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(MAX_REC_PRM_LST(), 1);
  PRM_LST_ENT e{};
  GET2PRM_LST(1, &e);
  EXPECT_EQ(e.tag, 1);
  EXPECT_EQ(e.jk, 2);
  EXPECT_EQ(e.fk, 5);
  EXPECT_EQ(e.fip, line);
  // The figure pick lists the line under the kind asked.
  SET_PRM_LST(dbcb_, 5, 0.5, 1, false, 2, 5, &count, &found);
  ASSERT_EQ(count, 1);
  int32_t fk = 0, fip = 0, jk = 0, eid = 0;
  GET_PRM_LST(1, &fk, &fip, &jk, &eid);
  EXPECT_EQ(fk, 5);
  EXPECT_EQ(fip, line);
  EXPECT_NE(eid, 0);
  // Reading past the last entry gives zeros rather than the values of the entry before.
  GET_PRM_LST(2, &fk, &fip, &jk, &eid);
  EXPECT_EQ(fk + fip + jk + eid, 0);
}

TEST_F(PickListTest, CrossingPairsWhenTwoLinesAreAllowed) {
  const int32_t a = point(0, 0), b = point(10, 10), c = point(0, 10), d = point(10, 0);
  const int32_t l1 = add_line(figtest::sln(0, a, b));
  const int32_t l2 = add_line(figtest::sln(0, c, d));
  int32_t count = 0;
  bool found = false;
  SET_PRM_LST(dbcb_, 5, 5, 1, true, 1, 1, &count, &found);
  EXPECT_TRUE(found);
  ASSERT_EQ(count, 1);
  PRM_LST_ENT e{};
  GET2PRM_LST(1, &e);
  PRM_LST_PAIR pair{};
  // The same record is read as a pair when its tag is 2 and as a single figure when it is 1. The
  // copy takes sizeof pair bytes, so the pair type must not be larger than the entry type.
  std::memcpy(&pair, &e, sizeof pair);
  EXPECT_EQ(pair.tag, 2);
  // The product accepts the two lines in either order.
  EXPECT_EQ(pair.first * pair.second, l1 * l2);
  // Without two lines allowed: no candidate, but a line lies there.
  SET_PRM_LST(dbcb_, 5, 5, 1, false, 1, 1, &count, &found);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(found);
  int32_t mode = 1, fip = 9, eid = 9;
  uint8_t name[41] = {};
  SEK_XYR_EID(nullptr, edb, 5, 5, 1, 1, &mode, &fip, &eid, name, &found);
  // Found here means only that something lies at the place. A caller must also test the id, which
  // is 0 when there was no candidate to choose.
  EXPECT_TRUE(found);
  EXPECT_EQ(eid, 0);
  EXPECT_EQ(fip, 0);
  EXPECT_EQ(name[0], 0);
  // Lines that share an end point give no pair.
  const int32_t e2 = point(20, 0);
  // This line runs from (10, 0) to (20, 0) and meets the second diagonal at (10, 0). Both pass
  // within 0.5 of the pick, so only the shared end point rules the pair out.
  add_line(figtest::sln(0, d, e2));
  SET_PRM_LST(dbcb_, 10, 0.2, 0.5, true, 1, 1, &count, &found);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(found);
}

TEST_F(PickListTest, ListsStopAtOneHundredWithTheBuzzer) {
  // The points lie at x = 0.001 to 0.103, all within radius 1, three more than the list takes.
  for (int i = 1; i <= 103; ++i) point_entity(0.001 * i, 0, i, "P");
  int32_t count = 0;
  bool found = false;
  const size_t mark = qor::con::call_log().size();
  SET_PRM_LST(dbcb_, 0, 0, 1, false, 1, 1, &count, &found);
  EXPECT_TRUE(found);
  EXPECT_EQ(count, 100);
  EXPECT_EQ(count_of(contest::log_from(mark), "BUZZER"), 1);
  SET_PRM_LST2_STT();
  // SET_PRM_LST2 adds to the list that SET_PRM_LST2_STT began. The radius falls midway between
  // points 49 and 50, so rounding cannot change the count.
  SET_PRM_LST2(dbcb_, 0, 0, 0.0495, false, 1, 1, &count, &found);
  EXPECT_EQ(count, 49);
  SET_PRM_LST2(dbcb_, 0, 0, 1, false, 1, 1, &count, &found);
  EXPECT_EQ(count, 51);  // the 49 again are duplicates; 100 in all
  EXPECT_EQ(MAX_REC_PRM_LST(), 100);
  EXPECT_EQ(SET_EID_LST(dbcb_, 0, 0, 1), 100);
  EXPECT_EQ(MAX_REC_EID_LST(), 100);
  // The mark has not moved, so this is the total: one each for SET_PRM_LST, the second
  // SET_PRM_LST2 and SET_EID_LST. The call that added 49 stayed under the limit and rang nothing.
  EXPECT_EQ(count_of(contest::log_from(mark), "BUZZER"), 3);
  int32_t id = 0;
  GET_EID_LST(101, &id);
  EXPECT_EQ(id, 0);
}

// ------------------------------------------------------ candidate windows

TEST_F(PickListTest, SevenCandidatesScrolledAndPaged) {
  std::vector<int32_t> ids;
  for (int i = 1; i <= 7; ++i) ids.push_back(point_entity(0.01 * i, 0, i, ("P" + std::to_string(i)).c_str()));
  int32_t count = 0;
  bool found = false;
  SET_PRM_LST(dbcb_, 0, 0, 1, false, 1, 1, &count, &found);
  ASSERT_EQ(count, 7);
  // The window shows five of the seven candidates: four downs bring the cursor to row 5, and the
  // fifth has to scroll the list under it.
  qor::con::use_script(
      "snapshot start\n"
      "key down\nkey down\nkey down\nkey down\n"
      "snapshot row5\n"
      "key down\n"
      "snapshot scrolled\n"
      "key 11\n"
      "snapshot paged\n"
      "key 11\n"
      "key 10\n"
      "snapshot top\n"
      "key 5\n");
  int32_t choice = 0;
  SELECT_EDATA(edb, &choice);
  EXPECT_EQ(choice, 5);  // the cursor stayed on row 5 of 1..5
  contest::expect_golden("select_edata.txt", contest::session(qor::con::snapshots()));
  // A click on another row chooses it; cancel answers -1.
  qor::con::reset();
  // The list filled above outlives the console reset, so the window can be opened again without
  // another pick. Here the click alone answers, with no key 5 after it.
  qor::con::use_script("click 3 4\n");
  SELECT_EDATA(edb, &choice);
  EXPECT_EQ(choice, 3);
  qor::con::use_script("key down\nkey cancel\n");
  SELECT_EDATA(edb, &choice);
  EXPECT_EQ(choice, -1);
}

TEST_F(PickListTest, NextCandidateAfterAChoice) {
  const int32_t p1 = point_entity(0.1, 0, 1, "A");
  const int32_t p2 = point_entity(0.2, 0, 2, "B");
  const int32_t p3 = point_entity(0.3, 0, 3, "C");
  int32_t mode = 1, fip = 0, eid = 0, fk = 0, jk = 0;
  uint8_t name[41] = {};
  bool found = false;
  qor::con::use_script("key 5\n");
  SEK_XYR_EID(nullptr, edb, 0, 0, 1, 1, &mode, &fip, &eid, name, &found);
  ASSERT_TRUE(found);
  EXPECT_EQ(eid, p1);
  EXPECT_EQ(mode, 1);
  EXPECT_EQ(text_of(name), "     1#A");
  // The chosen figure is remembered apart from the walk: KEY_NXT_EID steps through the later
  // candidates, but GET_PIC_INF_FIP keeps giving this one until the next choice or cancel.
  const int32_t first_fip = GET_PIC_INF_FIP();
  EXPECT_EQ(first_fip, fip);
  EXPECT_TRUE(KEY_NXT_EID(edb, &fk, &fip, &jk, &eid, name));
  EXPECT_EQ(eid, p2);
  EXPECT_EQ(text_of(name), "     2#B");
  EXPECT_EQ(fk, 1);
  EXPECT_TRUE(KEY_NXT_EID(edb, &fk, &fip, &jk, &eid, name));
  EXPECT_EQ(eid, p3);
  // At the end of the list the call returns false and also clears the id, so the third candidate
  // is not left in it.
  EXPECT_FALSE(KEY_NXT_EID(edb, &fk, &fip, &jk, &eid, name));
  EXPECT_EQ(eid, 0);
  EXPECT_EQ(GET_PIC_INF_FIP(), first_fip);
  // After a choice of the second: the third, then nothing.
  qor::con::use_script("key down\nkey 5\n");
  SEK_XYR_EID(nullptr, edb, 0, 0, 1, 1, &mode, &fip, &eid, name, &found);
  EXPECT_EQ(eid, p2);
  EXPECT_TRUE(KEY_NXT_EID(edb, &fk, &fip, &jk, &eid, name));
  EXPECT_EQ(eid, p3);
  EXPECT_FALSE(KEY_NXT_EID(edb, &fk, &fip, &jk, &eid, name));
  // A cancelled choice hands out nothing.
  qor::con::use_script("key cancel\n");
  SEK_XYR_EID(nullptr, edb, 0, 0, 1, 1, &mode, &fip, &eid, name, &found);
  EXPECT_FALSE(found);
  EXPECT_EQ(eid, 0);
  EXPECT_EQ(GET_PIC_INF_FIP(), 0);
  EXPECT_FALSE(KEY_NXT_EID(edb, &fk, &fip, &jk, &eid, name));
}

TEST_F(PickListTest, EntityIdWindowAndPickRead) {
  const int32_t p1 = point_entity(0.1, 0, 1, "A");
  const int32_t p2 = point_entity(0.2, 0, 2, "B");
  CCB input{}, select{};
  OPN_WND(&input, 1, 20, 0);
  // A click on row 2 only moves the cursor; 5 takes it.
  qor::con::use_script("click 2 3\nsnapshot\nkey 5\n");
  EXPECT_EQ(PIC_XYR_EID(nullptr, &select, 0, 0, 1), p2);
  EXPECT_NE(qor::con::snapshots().at(0).find(contest::shown("ピック図形の選択")), std::string::npos);
  qor::con::use_script("key cancel\n");
  EXPECT_EQ(PIC_XYR_EID(nullptr, &select, 0, 0, 1), 0);
  // One entity: no window.
  EXPECT_EQ(PIC_XYR_EID(nullptr, &select, 0.1, 0, 0.04), p1);
  int32_t eid = -1, code = 0;
  // One script line serves each of the three calls: an empty place gives 33, a pick on A gives 6
  // with its id, and key 8 comes back as itself with the id cleared. The radius of 0.04 leaves B
  // out, so no candidate window opens to take a script line.
  qor::con::use_script("pick 50 50 1\npick 0.1 0 0.04\nkey 8\n");
  PIC_EID_RO(&input, &select, 0, 0, &eid, &code);
  EXPECT_EQ(code, 33);
  EXPECT_EQ(eid, 0);
  PIC_EID_RO(&input, &select, 0, 0, &eid, &code);
  EXPECT_EQ(code, 6);
  EXPECT_EQ(eid, p1);
  PIC_EID_RO(&input, &select, 0, 0, &eid, &code);
  EXPECT_EQ(code, 8);
  EXPECT_EQ(eid, 0);
}

// ------------------------------------------------------ new reference point

TEST_F(PickListTest, NewReferencePointIsRegisteredTwice) {
  STT_REF_JPS(121);
  int32_t fip = 0;
  uint8_t name[41] = {};
  EP_MAKE(edb, 12.5, -3, nullptr, &fip, name);
  ASSERT_GT(fip, 0);
  COD_REC c{};
  // RD_FDB_PNT takes the number by pointer, so it gets a copy and `fip` stays as EP_MAKE returned
  // it for the lookups below.
  int32_t n = fip;
  RD_FDB_PNT(edb, &n, &c);
  EXPECT_EQ(c.x, 12.5);
  EXPECT_EQ(c.y, -3);
  int32_t jid = 0, oprc = 0;
  uint8_t enm[41] = {};
  // The reference mode is 121, yet the point must also be found as an entity of kind 1, under the
  // name EP_MAKE gave back.
  RDA_INF_FM_FIP(edb, 1, fip, 0, &jid, enm, &oprc);
  EXPECT_NE(jid, 0);
  EXPECT_EQ(text_of(enm), text_of(name));
  int32_t first = 0;
  SEK_XYR_FIP(nullptr, edb, 12.5, -3, 0.5, 1, &first);
  EXPECT_EQ(first, fip);
  // The same place asked for figure kind 5 holds no line. `first` still has the point's number
  // before the call, so the 0 shows that a miss clears it.
  SEK_XYR_FIP(nullptr, edb, 12.5, -3, 0.5, 5, &first);
  EXPECT_EQ(first, 0);
}

}  // namespace
