// The point, name and distance inputs over an entity store and a figure
// database in process, with the condition server for the rounding: points
// and line ends picked, a picked line measured, the range dialogs, a new
// point name typed, an existing point typed, traverse points checked by
// the traverse entry, the form input by pointer shape.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "console_support.h"
#include "entity_fixture.h"
#include "console/input_internal.h"
#include "entities/enames_internal.h"
#include "jkn_srv/jkn_srv.h"
#include "jkn_srv/server.h"
#include "qcore/text.h"
#include "y4appkit/conditions.h"
#include "y4appkit/console.h"
#include "y4appkit/enames.h"
#include "y4appkit/figures.h"
#include "y4appkit/host_tasks.h"
#include "y4appkit/lookups.h"
#include "y4appkit/point_input.h"
#include "y4appkit/point_service.h"
#include "y4conlib/console.h"
#include "y4fdbman/y4fdbman.h"

using contest::shown;
using enttest::Name;

namespace {

class PointInput : public enttest::EntityStoreTest {
 protected:
  void SetUp() override {
    EntityStoreTest::SetUp();
    nubex::register_server(jkn::kServerName, jkn_srv::make_server());
    distances_to_three_decimals();
    SET_EDB(edb);
    qor::con::reset();
    PUT_NAMSNC(5, 1);  // entity kind 1 (and reference mode 1): numbers
    STT_REF_JPS(1);
    a_ = point_entity(0, 0, "     1#A");
    b_ = point_entity(10, 10, "     2#B");
    point_entity(40, 30, "     3#C");
    add_line(0, a_, b_);
    // An arc from (20, 0) to (30, 0) about (25, 0).
    add_line(1, point_entity(20, 0, "     4#D"), point_entity(30, 0, "     5#E"),
             point_entity(25, 0, "     6#F"));
    OPN_WND(&w_, 3, 40, 7);
  }
  void TearDown() override {
    appkit::set_pointsrv_handler(nullptr);
    qor::con::reset();
    nubex::unregister_server(jkn::kServerName);
    EntityStoreTest::TearDown();
  }
  // Page 0 of the conditions: distances to three decimals (method 1),
  // coordinates and angles as they are. The items' places in the page are
  // found by reading a page of numbered bytes first.
  void distances_to_three_decimals() {
    JKN_PAGE page{};
    for (int i = 0; i < 40; ++i) page.value[i] = int8_t(i + 1);
    jkn_srv::put_page(0, 1, page);
    uint8_t coord[3] = {}, angle[2] = {}, dist[2] = {};
    STT_JKN_WND(0);
    RCL_JKN_DATA(1, coord, 3);
    RCL_JKN_DATA(2, angle, 2);
    RCL_JKN_DATA(3, dist, 2);
    END_JKN_WND();
    page.value[coord[0] - 1] = 0;
    page.value[angle[0] - 1] = 0;
    page.value[angle[1] - 1] = 1;
    page.value[dist[0] - 1] = 3;
    page.value[dist[1] - 1] = 1;
    jkn_srv::put_page(0, 1, page);
  }
  int32_t point_entity(double x, double y, const std::string& name) {
    COD_REC c{};
    c.x = x;
    c.y = y;
    int32_t fip = 0;
    WT_FDB_PNT(edb, &fip, &c);
    file(1, 1, fip, name);
    return fip;
  }
  void add_line(uint8_t kind, int32_t p1, int32_t p2, int32_t p3 = 0) {
    SLN_REC r{};
    r.kind = kind;
    r.p1 = p1;
    r.p2 = p2;
    r.p3 = p3;
    int32_t n = 0;
    FDB_SLNADD(edb + 512, &n, &r);
  }
  CCB w_{};
  int32_t a_ = 0, b_ = 0;
};

}  // namespace

TEST_F(PointInput, LinePickedNearAnEndGivesThatEndFirst) {
  qor::con::use_script("pick 9 9 1\npick 1 1.5 1\n");
  for (auto [near, far, near_name, far_name] :
       {std::tuple{b_, a_, "     2#B", "     1#A"}, {a_, b_, "     1#A", "     2#B"}}) {
    int32_t fip = 0, fip2 = 0;
    Name n, n2;
    EXPECT_EQ(UIF_REF_2CD(&w_, edb, 0, 0, &fip, n.p(), &fip2, n2.p()), 6);
    EXPECT_EQ(fip, near);
    EXPECT_EQ(fip2, far);
    EXPECT_EQ(n.str(), near_name);
    EXPECT_EQ(n2.str(), far_name);
  }
}

TEST_F(PointInput, PickedArcIsAskedAgainAndALineGivesItsRoundedLength) {
  qor::con::use_script("pick 25 2.5 1\nsnapshot again\npick 5 5 1\n");
  double value = 0;
  int32_t eid = 0, key = 0;
  KEY_EREAL(&w_, edb, 3, 7, 1, 0, &eid, &value, &key);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(eid, -1);
  EXPECT_NEAR(value, 14.142, 1e-9);  // 14.1421356... to three decimals
  EXPECT_EQ(qor::con::snapshots().size(), 1u);
  EXPECT_NE(qor::con::window_line(1, 1).find("14.142"), std::string::npos)
      << qor::con::window_line(1, 1);
}

TEST_F(PointInput, NameRangeMustFormASeries) {
  PUT_NAMSNC(5, 0);
  NMREC rec{};
  rec.JK = 1;
  rec.FK = 1;
  rec.sense = 0;
  qor::pstr_set(rec.name, "P1", 80);
  qor::con::use_script("snapshot start\ntype Q5\nsnapshot refused\nkey 5\ntype P5\n");
  Name start, end;
  int32_t key = -1;
  GET_EXT_EPNM(edb, &rec, start.p(), end.p(), &key);
  EXPECT_EQ(key, 0);
  EXPECT_NE(start.str().find("#P1"), std::string::npos) << start.str();
  EXPECT_NE(end.str().find("#P5"), std::string::npos) << end.str();
  const auto snaps = qor::con::snapshots();
  ASSERT_EQ(snaps.size(), 2u);
  EXPECT_NE(snaps[0].find(shown("連続入力")), std::string::npos) << snaps[0];
  EXPECT_NE(snaps[0].find("cursor 2,"), std::string::npos) << snaps[0];  // the end line
  EXPECT_NE(snaps[1].find(shown("連続名称として扱えません")), std::string::npos) << snaps[1];

  // Key 8 on the end line leaves with both names empty.
  qor::con::use_script("key 8\n");
  GET_EXT_EPNM(edb, &rec, start.p(), end.p(), &key);
  EXPECT_EQ(key, 99);
  EXPECT_EQ(start.str(), "");
  EXPECT_EQ(end.str(), "");
}

TEST_F(PointInput, ReferenceRangeGoesToThePointService) {
  std::string request;
  appkit::set_pointsrv_handler([&](uint8_t* req, void*, void*) {
    request.assign(reinterpret_cast<const char*>(req), 40);
    req[0] = 4;  // results: refused
    req[1] = 0;
  });
  NMREC rec{};
  rec.JK = 1;
  rec.FK = 1;
  rec.sense = 1;
  rec.number = 1;
  qor::con::use_script("type 2\n");
  Name start, end;
  int32_t key = -1;
  GET_REF_EPNM(edb, 0, &rec, start.p(), end.p(), &key);
  EXPECT_EQ(key, 33);
  ASSERT_EQ(request.size(), 40u);
  EXPECT_EQ(request[0], 1);  // the coordinate-point input
  EXPECT_EQ(qor::ld_i32(request.data() + psrv::kNumber1), 1);
  EXPECT_EQ(qor::ld_i32(request.data() + psrv::kNumber2), 2);
}

TEST_F(PointInput, NewPointNameIsAKnownNumberAndGetsItsEntity) {
  PUT_NAMSNC(4, 1);  // kind 101: numbers
  qor::con::use_script("type 9\ntype 2\nkey 5\nkey 7\n");
  int32_t number = 0, status = -1;
  appkit::GET_ENM_SP(&w_, 0, 0, &number, &status);  // 9 names no point: asked again
  EXPECT_EQ(status, 0);
  EXPECT_EQ(number, 2);
  Name n("     2#B");
  int32_t jid = 0, fk = 0, fip = 0;
  RD_INF_FM_ENM(edb, 101, n.p(), &jid, &fk, &fip);
  EXPECT_GT(jid, 0);
  appkit::GET_ENM_SP(&w_, 0, 0, &number, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(number, 0);
  number = 2;
  appkit::GET_ENM_SP(&w_, 0, 0, &number, &status);
  EXPECT_EQ(status, 7);
  EXPECT_EQ(number, 2);
}

TEST_F(PointInput, ExistingPointByNumber) {
  qor::con::use_script("type 8\ntype 2\n");
  int32_t eid = 0, fip = 0, key = -1;
  Name n;
  const size_t mark = qor::con::call_log().size();
  KEY_EXT_SPNT(&w_, edb, 0, 0, 0, true, &eid, &fip, n.p(), &key);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(fip, b_);
  EXPECT_EQ(n.str(), "     2#B");
  EXPECT_GT(eid, 0);
  int32_t buzz = 0;
  for (auto& l : contest::log_from(mark)) buzz += l.find("BUZZER") != std::string::npos;
  EXPECT_EQ(buzz, 1);  // number 8 names no point
}

TEST_F(PointInput, PicksThatFindNothingSuitable) {
  // Empty space: no reference point while they are not made, a new one
  // while they are.
  qor::con::use_script("pick 100 100 1\npick 100 100 1\npick 40 30 1\n");
  int32_t fip = -1;
  Name n;
  const int32_t before = records();
  OFF_REF_PMAKE();
  EXPECT_EQ(UIF_REF_SPNT(&w_, edb, 0, 0, &fip, n.p()), 33);
  EXPECT_EQ(fip, 0);
  EXPECT_EQ(records(), before);
  ON_REF_PMAKE();
  EXPECT_EQ(UIF_REF_SPNT(&w_, edb, 0, 0, &fip, n.p()), 6);
  EXPECT_NE(fip, 0);
  EXPECT_GT(records(), before);
  EXPECT_NE(n.str(), "");
  // A line wanted where only a point lies: the buzzer and 33.
  const size_t mark = qor::con::call_log().size();
  int32_t fk = 5, eid = 0, key = 0;
  KEY_EID_PIC(&w_, edb, 0, 0, &fk, &eid, &fip, &key);
  EXPECT_EQ(key, 33);
  EXPECT_EQ(fip, 0);
  bool buzzed = false;
  for (auto& l : contest::log_from(mark)) buzzed |= l.find("BUZZER") != std::string::npos;
  EXPECT_TRUE(buzzed);
}

TEST_F(PointInput, ListFrameOfAnEvenWidthOnly) {
  const size_t mark = qor::con::call_log().size();
  CDSP_LST_GUIDE(&w_, 0, 0, 7, 1);
  EXPECT_EQ(qor::con::call_log().size(), mark);
  CDSP_LST_GUIDE(&w_, 0, 0, 10, 1);  // 2 frame, the mark, 2 frame, the end
  const std::string top = contest::shown("──▲──┐");
  EXPECT_EQ(qor::con::window_line(1, 0).substr(0, top.size()), top);
  EXPECT_NE(qor::con::window_line(1, 1).find(contest::shown("│")), std::string::npos);
  EXPECT_NE(qor::con::window_line(1, 2).find(contest::shown("──▼──┘")), std::string::npos);
}

// ------------------------------------------------------------ traverse points

namespace {

// The traverse point entry (request 10) as the point service would run it:
// each request kept, the sighted names copied back as the answer's names,
// answered with `answer` and the result byte; a name in `renamed` comes
// back as the first sighted point.
struct TraverseEntry {
  std::vector<std::string> requests;
  uint8_t answer = 11, result = 1;
  std::string renamed;
  TraverseEntry() {
    appkit::set_pointsrv_handler([this](uint8_t* req, void*, void*) {
      if (req[0] != 10) return;
      requests.emplace_back(reinterpret_cast<const char*>(req), 169);
      std::memcpy(req + 1, req + 87, 41);
      std::memcpy(req + 42, req + 128, 41);
      req[0] = answer;
      req[83] = result;
      if (!renamed.empty()) qor::pstr_set(req + 1, renamed, 40);
    });
  }
  // The name at the offset of request i, trailing blanks cut.
  std::string name_at(size_t i, size_t offset) const {
    std::string s(qor::pstr_view(reinterpret_cast<const uint8_t*>(requests[i].data()) + offset));
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }
};

std::string trimmed(const Name& n) {
  const std::string s = n.str();
  return s.substr(0, s.find_last_not_of(' ') + 1);
}

}  // namespace

TEST_F(PointInput, TraversePointTypedGoesToTheTraverseEntry) {
  PUT_NAMSNC(4, 1);  // kind 101: numbers
  Name instrument("     1#A"), backsight("     2#B");
  struct Case {
    uint8_t answer, result;
    const char* renamed;
    int16_t key;
    const char* name;
  };
  for (const Case& c : {Case{11, 1, "", 0, "     7#"}, Case{11, 1, "     8#", 0, "     8#"},
                        Case{11, 0, "", 33, "     7#"}, Case{5, 1, "     8#", 33, "     7#"}}) {
    TraverseEntry entry;
    entry.answer = c.answer;
    entry.result = c.result;
    entry.renamed = c.renamed;
    qor::con::use_script("type 7\n");
    Name n;
    EXPECT_EQ(UIF_REF_STRV(&w_, edb, 0, 0, 1, backsight.p(), instrument.p(), n.p()), c.key);
    EXPECT_EQ(trimmed(n), c.name);
    ASSERT_EQ(entry.requests.size(), 1u);
    const std::string& req = entry.requests[0];
    EXPECT_EQ(entry.name_at(0, 1), "     1#A");  // the instrument
    EXPECT_EQ(entry.name_at(0, 42), "     2#B");  // the back-sight
    EXPECT_EQ(req[83], 0);                      // no shift for one point
    EXPECT_EQ(qor::ld_i16(req.data() + 84), 1);  // the sense as the naming mode
    EXPECT_EQ(req[86], 1);                      // the vertical-angle kind
    EXPECT_EQ(entry.name_at(0, 87), "     7#");
    EXPECT_EQ(entry.name_at(0, 128), "     7#");
    if (c.renamed[0] != 0 && c.key == 0) {  // the name the entry gave is shown
      EXPECT_NE(qor::con::window_line(1, 0).find("8:"), std::string::npos)
          << qor::con::window_line(1, 0);
    }
  }
}

TEST_F(PointInput, TraversePickFindsATraversePointOrRefuses) {
  file(101, 1, b_, "     2#B");
  TraverseEntry entry;
  qor::con::use_script("pick 100 100 1\npick 10 10 1\n");
  Name instrument("     1#A"), backsight("     3#C"), n;
  EXPECT_EQ(UIF_REF_STRV(&w_, edb, 0, 0, 0, backsight.p(), instrument.p(), n.p()), 33);
  EXPECT_TRUE(entry.requests.empty());
  EXPECT_EQ(UIF_REF_STRV(&w_, edb, 0, 0, 0, backsight.p(), instrument.p(), n.p()), 0);
  ASSERT_EQ(entry.requests.size(), 1u);
  EXPECT_EQ(entry.name_at(0, 87), "     2#B");
  EXPECT_EQ(n.str(), "     2#B");
}

TEST_F(PointInput, TraverseRunByTheRangeKey) {
  PUT_NAMSNC(4, 1);
  Name instrument("     1#A"), backsight("     2#B");
  // Accepted; refused with a start that names a point; refused with a start
  // that names none; an end picked on point B. The start given by the range
  // key is shown and the dialog asks for the end.
  struct Case {
    uint8_t result;
    const char* typed;
    const char* start;
    const char* end_input;
    const char* end;
    int32_t key;
  };
  for (const Case& c : {Case{1, "3", "     3#C", "type 5", "     5#", 0},
                        Case{0, "3", "     3#C", "type 5", "     5#", 0},
                        Case{0, "9", "     9#", "type 5", "     5#", 33},
                        Case{1, "3", "     3#C", "pick 10 10 1", "     2#B", 0}}) {
    SCOPED_TRACE(c.end_input);
    TraverseEntry entry;
    entry.result = c.result;
    qor::con::use_script("type \"" + std::string(c.typed) + "\" 18\nsnapshot range\n" +
                         c.end_input + "\n");
    Name start, end;
    int32_t sense = -1, key = -1;
    KEY_REF_RTRV(&w_, edb, 0, 0, 2, backsight.p(), instrument.p(), 1, &sense, start.p(),
                 end.p(), &key);
    EXPECT_EQ(key, c.key);
    EXPECT_EQ(sense, 1);
    ASSERT_EQ(entry.requests.size(), 1u);
    const std::string& req = entry.requests[0];
    EXPECT_EQ(entry.name_at(0, 1), "     1#A");
    EXPECT_EQ(req[83], 1);  // the shift flag
    EXPECT_EQ(req[86], 2);
    EXPECT_EQ(entry.name_at(0, 87), c.start);
    EXPECT_EQ(entry.name_at(0, 128), c.end);
    EXPECT_EQ(trimmed(start), c.start);
    EXPECT_EQ(trimmed(end), c.end);
    ASSERT_FALSE(qor::con::snapshots().empty());
    EXPECT_NE(qor::con::snapshots().back().find(shown("連続野帳入力")), std::string::npos);
  }
}

TEST_F(PointInput, FormInputPickFollowsThePointerShape) {
  // CHG_PCUR offers shapes 3, 2, 1: the script's pattern K is shape 4 - K.
  // Shape 3 first, while the places hold one point at most.
  struct Case {
    const char* script;
    int16_t key;
    bool made;
    bool pick_out;  // the pick error window was shown
  };
  const int32_t c_fip = 3;  // the third point filed
  for (const Case& c :
       {Case{"pcur 1\npick 40 30 1\n", 6, false, false},
        Case{"pcur 1\npick 100 100 1\nsnapshot out\nkey 5\nkey 7\n", 7, false, true},
        Case{"pcur 2\npick 100 100 1\n", 6, true, false},
        Case{"pcur 3\npick 40 30 1\n", 6, true, false},
        // Two points there now: the candidates left unchosen.
        Case{"pcur 2\npick 40 30 1\nkey 7\n", -20000, false, false}}) {
    SCOPED_TRACE(c.script);
    qor::con::use_script(c.script);
    const int32_t before = records();
    int32_t fip = -1;
    Name n;
    EXPECT_EQ(UIF_NEW_FORM(&w_, edb, 0, 0, 1, &fip, n.p()), c.key);
    EXPECT_EQ(records() > before, c.made);
    if (c.key == 6) {
      EXPECT_NE(fip, 0);
      EXPECT_EQ(fip == c_fip, !c.made);
    }
    if (c.pick_out) {
      ASSERT_FALSE(qor::con::snapshots().empty());
      EXPECT_NE(qor::con::snapshots().back().find(shown("ピックできませんでした")),
                std::string::npos);
    }
  }
}

TEST_F(PointInput, SecondDistanceFieldMeasuresAPickedLineToo) {
  qor::con::use_script("pick 5 5 1\n");
  double value = 0;
  int32_t eid = 0, key = 0;
  const size_t mark = qor::con::call_log().size();
  KEY_EREAL2(&w_, edb, 3, 7, 1, 0, &eid, &value, &key);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(eid, -1);
  EXPECT_NEAR(value, 14.142, 1e-9);
  bool second_field = false;
  for (auto& l : contest::log_from(mark)) second_field |= l.rfind("GET_REAL2", 0) == 0;
  EXPECT_TRUE(second_field);
}
