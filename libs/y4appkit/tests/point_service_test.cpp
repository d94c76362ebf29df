// The point service over an entity store, the operation-record server and
// scripted console sessions in process: its requests and kept settings,
// the coordinate input window (rows, colours, modes), the runs of new and
// revised points, the twin that takes two entity names, the crossing point
// and the traverse requests' packing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "clients/appkit_clients.h"
#include "console_support.h"
#include "point_service/coord_window.h"
#include "entity_fixture.h"
#include "oplogsrv/oplogsrv.h"
#include "oplogsrv/server.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "traverse/traverse_internal.h"
#include "y4appkit/blocks.h"
#include "y4appkit/enames.h"
#include "y4appkit/entities.h"
#include "y4appkit/figures.h"
#include "y4appkit/point_service.h"
#include "y4appkit/study.h"
#include "y4appkit/traverse_entry.h"
#include "y4conlib/console.h"
#include "y4fdbman/y4fdbman.h"
#include "y4tokuji/y4tokuji.h"

using contest::shown;
using enttest::Name;

namespace {

std::string str(const uint8_t* p) { return std::string(qor::pstr_view(p)); }

// Returns an empty vector when the study cannot be read. rc starts at 1, so a call that leaves it
// alone also counts as a failure.
std::vector<uint8_t> study(int16_t id) {
  STUDY_ENTRY e{};
  std::vector<uint8_t> rec(kStudyRecordSize, 0);
  int32_t rc = 1;
  OPN_STUDY(&e, id);
  GET_STUDY(&e, rec.data(), &rc);
  CLS_STUDY(&e);
  if (rc != 0) rec.clear();
  return rec;
}

// Fills a short record with zeros up to kStudyRecordSize, so a caller that gives two bytes also
// clears the rest of the study.
void put_study(int16_t id, const std::vector<uint8_t>& rec) {
  STUDY_ENTRY e{};
  std::vector<uint8_t> r = rec;
  r.resize(kStudyRecordSize, 0);
  OPN_STUDY(&e, id);
  PUT_STUDY(&e, r.data());
  CLS_STUDY(&e);
}

// Each test gets an empty entity store, the record server in process and a console that has been
// reset. The helpers below build points, run the input and read back what was stored.
class PointService : public enttest::EntityStoreTest {
 protected:
  // The base class comes first because it sets up the store behind edb. The server is registered
  // before SET_OCB and, in TearDown, removed after DEL_OCB, so the ocb block lives wholly within
  // the server's lifetime.
  void SetUp() override {
    EntityStoreTest::SetUp();
    nubex::register_server("OPLOGSRV", oplogsrv::make_server());
    SET_OCB(ocb);
    SET_EDB(edb);
    qor::con::reset();
    qor::tokuji::reset();
    oplogsrv::set_mode_item(17, 0);  // on-screen button 3 off
    PUT_NAMSNC(5, 1);                // kind 111: numbers only
  }
  void TearDown() override {
    appkit::set_pointsrv_handler(nullptr);
    qor::con::reset();
    DEL_OCB(ocb);
    nubex::unregister_server("OPLOGSRV");
    EntityStoreTest::TearDown();
  }
  // Builds the packed entity name of number n in naming mode 1. The optional part is the text that
  // goes with the number, as in en(2, "P2").
  static std::string en(int32_t n, const std::string& part = "") {
    Name p(part), e;
    MAKE_ENM_FM_NUMNAM(1, n, p.p(), e.p());
    return e.str();
  }
  // A point of kind 111 with its coordinate record.
  int32_t point(int32_t n, double x, double y) {
    COD_REC c{};
    c.x = x;
    c.y = y;
    // The 0 is replaced by the number of the record just written. The entity is then tied to that
    // number, so the order of the two writes matters. In a new store the first two points get 1
    // and 2.
    int32_t fip = 0;
    WT_FDB_PNT(edb, &fip, &c);
    Name e(en(n));
    int32_t jid = 0;
    WT_INF_EDB2(edb, &jid, 111, e.p(), 1, fip, -1);
    return fip;
  }
  // Coordinate record of the point entity of kind `jk` numbered as the
  // name `name` (whatever its name part); the figure point number is 0
  // when there is none.
  COD_REC coords(const std::string& name, int32_t* fip, int32_t jk = 111) {
    Name e(name), found;
    // rc starts at 1, so a lookup that sets nothing counts as not found and the figure point
    // number stays 0.
    int32_t number = 0, rc = 1;
    // Only the number is taken from the given name. The full name stored under that number is
    // looked up next, so a test can find a point without knowing its name part.
    GET_NO_FM_ENAME(e.p(), &number);
    GET_ENM_FM_NO(edb, 1, number, found.p(), &rc);
    int32_t jid = 0, oprc = 0;
    *fip = 0;
    if (rc == 0) REP_INF_FM_ENM(edb, jk, 1, found.p(), &jid, fip, &oprc);
    // Without a point the result is an all-zero record, which looks like a point at the origin.
    // Callers check fip to tell the two apart.
    COD_REC c{};
    if (*fip != 0) RD_FDB_PNT(edb, fip, &c);
    return c;
  }
  // Looks for the input window's title in the console's call log, so it also notices a window that
  // has already closed.
  bool opened_window() {
    for (const std::string& l : qor::con::call_log())
      if (l.find(shown("座標入力")) != std::string::npos) return true;
    return false;
  }
  // The starting values lie outside the results the tests expect, so an output that was not
  // written shows up as a mismatch.
  struct Run {
    int32_t fip1 = -1, fip2 = -1;
    uint8_t result = 9;
  };
  // Runs numbers first to last in naming mode 1 with blank names, as new points or, with revise,
  // as changes to existing ones.
  Run zhy(int32_t first, int32_t last, bool revise = false) {
    Run r;
    Name none;
    if (revise) PWR_INPUT(edb, 111, 1, first, last, none.p(), none.p(), &r.fip1, &r.fip2, &r.result);
    else ZHY_PNT_INPUT(edb, 111, 1, first, last, none.p(), none.p(), &r.fip1, &r.fip2, &r.result);
    return r;
  }
  // Byte 0 of the mode study turns Z on and byte 1 selects seven decimals in place of four. A run
  // reads them when it starts, so this has to be called before the run.
  void modes(bool z_on, bool seven) { put_study(appkit::zhy::kModeStudy, {uint8_t(z_on), uint8_t(seven)}); }

  uint8_t ocb[64] = {};
};

}  // namespace

// The first request of the process loads study 1; the end writes its first
// 53 bytes back and nothing else of the record.
TEST_F(PointService, StudyDataKeptFromTheFirstRequestToTheEnd) {
  std::vector<uint8_t> rec(kStudyRecordSize);
  // Each byte gets a value tied to its position, so a shifted or shortened copy would show.
  for (size_t i = 0; i < rec.size(); ++i) rec[i] = uint8_t(i + 1);
  put_study(1, rec);
  POINTSRV_REQ req{};
  req.bytes[0] = 5;
  POINTSRV_CALL(&req, edb, nullptr);
  EXPECT_EQ(req.bytes[0], 5);
  // The stored study is overwritten while the service holds its own copy. At the end byte 0 must
  // be 1 and byte 52 must be 53, both from that copy, while bytes from 53 on must be 0 and neither
  // 0xEE nor their first values.
  put_study(1, std::vector<uint8_t>(kStudyRecordSize, 0xEE));
  POINTSRV_CALL_END();
  const std::vector<uint8_t> back = study(1);
  ASSERT_EQ(back.size(), size_t(kStudyRecordSize));
  for (size_t i = 0; i < back.size(); ++i)
    EXPECT_EQ(back[i], i < 53 ? uint8_t(i + 1) : 0) << i;
}

TEST_F(PointService, RequestsAnswerByTheirCodes) {
  point(1, 10, 20);
  point(2, 11, 21);
  POINTSRV_CALL_STT(7);
  POINTSRV_REQ req{};
  req.bytes[0] = 9;
  // The 16-bit value after the code becomes the service's mode, read back below through
  // pointsrv_mode.
  qor::st_i16(req.bytes + 1, 111);
  POINTSRV_CALL(&req, edb, nullptr);
  EXPECT_EQ(req.bytes[0], 9);
  EXPECT_EQ(appkit::pointsrv_mode(), 111);
  // Request 1 over two points that have coordinates: no window, answer 4.
  for (uint8_t code : {1, 7}) {
    // The buffer carries both request and answer. Without clearing it, the accepted flag and point
    // numbers left by request 1 could satisfy the checks for request 7.
    std::memset(req.bytes, 0, sizeof req.bytes);
    req.bytes[0] = code;
    qor::st_i16(req.bytes + psrv::kSense, 1);
    qor::st_i32(req.bytes + psrv::kNumber1, 1);
    qor::st_i32(req.bytes + psrv::kNumber2, 2);
    // Request 7 asks for values even though the points have them. Six Enters are enough for X, Y
    // and Z of two points, and each keeps the value shown. The points keep records 1 and 2.
    qor::con::use_script(code == 7 ? "key 0\nkey 0\nkey 0\nkey 0\nkey 0\nkey 0\n" : "");
    POINTSRV_CALL(&req, edb, nullptr);
    EXPECT_EQ(req.bytes[0], code == 1 ? 4 : 8);
    EXPECT_EQ(req.bytes[psrv::kAccepted], 1);
    EXPECT_EQ(qor::ld_i32(req.bytes + psrv::kFip1), 1);
    EXPECT_EQ(qor::ld_i32(req.bytes + psrv::kFip2), 2);
  }
  // These codes come back unchanged in byte 0, unlike 1 and 7, which are answered with 4 and 8.
  for (uint8_t code : {5, 15, 16}) {
    req.bytes[0] = code;
    POINTSRV_CALL(&req, edb, nullptr);
    EXPECT_EQ(req.bytes[0], code);
  }
}

// ------------------------------------------------------------ the window

TEST(CoordWindowRows, TextAndColoursAsTabled) {
  // Arbitrary bytes handed in by the caller; the window must place them unchanged at the end of
  // row 0.
  const std::string g = "\xF5\x40\xF5\x41";
  // Each colour string has one digit per screen column, 20 in all. In mode 2 the name field,
  // columns 9 to 18, has square brackets and the same colour 2 as the inside of the X field. In
  // the other modes it has round brackets and colour 3. With fromto set, columns 3 to 11 of row 0
  // lose colour 2.
  struct Case {
    int32_t mode;
    bool seven, fromto;
    const char* row0;
    const char* colours0;
    const char* row1;
    const char* colours1;
  } cases[] = {
      {2, false, false, "            ４桁", "11122222222255555555", "点[     :          ]",
       "11133333122222222221"},
      {0, true, false, "            ７桁", "11122222222255555555", "点(     :          )",
       "11133333133333333331"},
      {1, false, true, "            ４桁", "11111111111155555555", "点(     :          )",
       "11133333133333333331"},
  };
  for (const Case& c : cases) {
    const appkit::zhy::Rows r = appkit::zhy::window_rows(c.mode, c.seven, c.fromto, g);
    EXPECT_EQ(r.text[0], std::string(c.row0) + g + " ");
    EXPECT_EQ(r.colours[0], c.colours0);
    EXPECT_EQ(r.text[1], c.row1);
    EXPECT_EQ(r.colours[1], c.colours1);
    EXPECT_EQ(r.text[2], "Ｘ[               ] ");
    EXPECT_EQ(r.text[3], "Ｙ[               ] ");
    EXPECT_EQ(r.colours[2], "11122222222222222211");
    EXPECT_EQ(r.colours[3], "11122222222222222211");
    EXPECT_EQ(r.text[4], "Ｚ[            ]    ");
    EXPECT_EQ(r.colours[4], "11122222222222211111");
    // Row 0 is left out because it is one byte longer: 12 blanks, 4 bytes for the decimals text,
    // the 4 bytes of g and a closing blank make 21.
    for (int row = 1; row < 5; ++row) EXPECT_EQ(r.text[row].size(), 20u) << row;
  }
}

// ------------------------------------------------------- runs of points

TEST_F(PointService, RunOfPointsWithCoordinatesOpensNoWindow) {
  const int32_t a = point(3, 1, 1);
  point(4, 2, 2);
  const int32_t c = point(5, 3, 3);
  // The script is there to be left unread. Had the run asked for input, the snapshot command would
  // have left an entry.
  qor::con::use_script("snapshot never\n");
  const Run r = zhy(3, 5);
  EXPECT_EQ(r.result, 1);
  // The run reports the records of its first and last points only; the one in between, number 4,
  // is not returned.
  EXPECT_EQ(r.fip1, a);
  EXPECT_EQ(r.fip2, c);
  EXPECT_FALSE(opened_window());
  EXPECT_TRUE(qor::con::snapshots().empty());
}

TEST_F(PointService, ZOffWritesThePointWhenYIsAccepted) {
  modes(false, false);
  // With Z off two values complete a point, so no third line is needed. The snapshot is taken
  // after X is accepted and before Y is typed.
  qor::con::use_script("type 100.5\nsnapshot y\ntype -20.25\n");
  const Run r = zhy(7, 7);
  EXPECT_EQ(r.result, 1);
  int32_t fip = 0;
  const COD_REC c = coords(en(7), &fip);
  ASSERT_GT(fip, 0);
  EXPECT_EQ(r.fip1, fip);
  EXPECT_EQ(c.x, 100.5);
  EXPECT_EQ(c.y, -20.25);
  EXPECT_EQ(c.height, 0);
  // The flag tells whether the record holds a height: 0 here, and 1 in the tests that enter Z.
  EXPECT_EQ(c.flag, 0);
  contest::expect_golden("ps_z_off.txt", contest::session(qor::con::snapshots()));
}

TEST_F(PointService, ZToggledInItsFieldGoesBackToY) {
  modes(true, false);
  // X, Y, then the Z glyph clicked while Z is asked: Y is asked again.
  qor::con::use_script("type 1\ntype 2\nclick 0 17\nsnapshot back\ntype 3\n");
  // The script gives Y twice. The 2 accepted before the click is replaced by the 3 typed after it,
  // and with Z now off that second Y completes the point.
  const Run r = zhy(8, 8);
  EXPECT_EQ(r.result, 1);
  int32_t fip = 0;
  const COD_REC c = coords(en(8), &fip);
  EXPECT_EQ(c.x, 1);
  EXPECT_EQ(c.y, 3);
  EXPECT_EQ(c.flag, 0);
  ASSERT_EQ(qor::con::snapshots().size(), 1u);
  // Row 3, column 3, counted from 0, is the first input column of the Y field: the two-byte letter
  // and the bracket fill columns 0 to 2.
  EXPECT_NE(qor::con::snapshots()[0].find("cursor 3,3"), std::string::npos)
      << qor::con::snapshots()[0];
  // The mode chosen is kept for the next window.
  EXPECT_EQ(study(appkit::zhy::kModeStudy)[0], 0);
}

TEST_F(PointService, WithZAPointKeepsItsHeight) {
  modes(true, false);
  qor::con::use_script("type 1\ntype 2\ntype 3.5\n");
  zhy(9, 9);
  int32_t fip = 0;
  const COD_REC c = coords(en(9), &fip);
  EXPECT_EQ(c.height, 3.5);
  EXPECT_EQ(c.flag, 1);
}

TEST_F(PointService, DecimalModeKeptByNewRunsNotByRevisions) {
  modes(true, false);
  // Column 13 of row 0 lies on the decimals text, which covers columns 12 to 15; the Z glyph
  // clicked in other tests covers 16 to 19. Key 7 then leaves before the point is complete.
  qor::con::use_script("type 1.23456789\nclick 0 13\nsnapshot seven\nkey 7\n");
  const Run r = zhy(10, 10);
  EXPECT_EQ(r.result, 0);
  ASSERT_EQ(qor::con::snapshots().size(), 1u);
  contest::expect_golden("ps_seven_decimals.txt", qor::con::snapshots()[0]);
  // The run ended with result 0 and made no point, yet the mode chosen in its window was stored.
  EXPECT_EQ(study(appkit::zhy::kModeStudy)[1], 1);
  // A revision opens with seven decimals, switches back to four, and that
  // choice is not kept.
  point(11, 5, 6);
  qor::con::use_script("snapshot revise\nclick 0 13\nkey 7\n");
  zhy(11, 11, true);
  ASSERT_FALSE(qor::con::snapshots().empty());
  EXPECT_NE(qor::con::snapshots().back().find(shown("７桁")), std::string::npos);
  EXPECT_EQ(study(appkit::zhy::kModeStudy)[1], 1);
}

TEST_F(PointService, RevisionRewritesThePointsOwnRecord) {
  modes(true, false);
  const int32_t fip = point(12, 5, 6);
  // The shown X is kept (Enter), Y retyped, Z given.
  qor::con::use_script("key 0\ntype 7\ntype 8\n");
  const Run r = zhy(12, 12, true);
  EXPECT_EQ(r.result, 1);
  // A revision writes into the record the point already has. A new record number would cut the
  // point off from whatever refers to the old one.
  EXPECT_EQ(r.fip1, fip);
  int32_t n = 0;
  const COD_REC c = coords(en(12), &n);
  EXPECT_EQ(n, fip);
  EXPECT_EQ(c.x, 5);
  EXPECT_EQ(c.y, 7);
  EXPECT_EQ(c.height, 8);
  EXPECT_EQ(c.flag, 1);
}

TEST_F(PointService, PickedPointTakesTheRecordAndDropsZ) {
  modes(true, false);
  // An existing point with a height at (50, 60): picked with cursor kind 2.
  COD_REC h{};
  h.x = 50;
  h.y = 60;
  h.height = 9;
  h.flag = 1;
  int32_t fip = 0;
  WT_FDB_PNT(edb, &fip, &h);
  Name e(en(20));
  int32_t jid = 0;
  WT_INF_EDB2(edb, &jid, 111, e.p(), 1, fip, -1);
  // The pick is 0.1 away from the point at (50, 60), within the 0.5 given with it. The new point
  // must get exactly 50 and not the picked 50.1.
  qor::con::use_script("pcur 2\npick 50.1 60 0.5\n");
  zhy(21, 21);
  int32_t n = 0;
  const COD_REC c = coords(en(21), &n);
  EXPECT_EQ(c.x, 50);
  EXPECT_EQ(c.y, 60);
  // Z is on and the picked point has height 9, but the new point takes neither the height nor the
  // flag, and the script is not asked for a Z.
  EXPECT_EQ(c.flag, 0);
  EXPECT_EQ(c.height, 0);
  // Cursor kind 3 with nothing under the pick: the error window, then the
  // point is asked again.
  qor::con::use_script("pcur 3\npick 500 500 0.5\nsnapshot error\nkey 5\nkey 7\n");
  // Key 5 answers the error window and key 7 leaves the point that is asked again, so number 22 is
  // not created.
  const Run r = zhy(22, 22);
  EXPECT_EQ(r.result, 0);
  ASSERT_FALSE(qor::con::snapshots().empty());
  EXPECT_NE(qor::con::snapshots().back().find(shown("ピックできませんでした")), std::string::npos);
  coords(en(22), &n);
  EXPECT_EQ(n, 0);
}

// Naming mode 2: the running name steps with the number; a point without a
// name part is asked its name first.
TEST_F(PointService, NumberAndNameRunStepsTheName) {
  modes(false, false);
  // P9 is the given end of the names, but the run ends at number 2, so only P1 and P2 are used.
  Name p1("P1"), p2("P9"), none;
  Run r;
  qor::con::use_script("type 1\ntype 2\ntype 3\ntype 4\n");
  ZHY_PNT_INPUT(edb, 111, 2, 1, 2, p1.p(), p2.p(), &r.fip1, &r.fip2, &r.result);
  EXPECT_EQ(r.result, 1);
  // With Z off each point takes two typed values: 1 and 2 go to the first point, 3 and 4 to the
  // second, which makes the X values 1 and 3.
  for (auto [name, x] : {std::pair{en(1, "P1"), 1.0}, {en(2, "P2"), 3.0}}) {
    Name e(name);
    int32_t jid = 0, fip = 0, oprc = 0;
    // Looks up by the full name, not through coords, which goes by number alone and would miss a
    // wrong name part.
    REP_INF_FM_ENM(edb, 111, 1, e.p(), &jid, &fip, &oprc);
    ASSERT_GT(fip, 0) << name;
    COD_REC c{};
    RD_FDB_PNT(edb, &fip, &c);
    EXPECT_EQ(c.x, x) << name;
  }
  qor::con::use_script("snapshot name\ntype AB\ntype 7\ntype 8\n");
  ZHY_PNT_INPUT(edb, 111, 2, 5, 5, none.p(), none.p(), &r.fip1, &r.fip2, &r.result);
  ASSERT_FALSE(qor::con::snapshots().empty());
  // Row 1, column 9 is the start of the name field, so the name is asked before X. The typed AB
  // then becomes the name part of point 5.
  EXPECT_NE(qor::con::snapshots().back().find("cursor 1,9"), std::string::npos);
  Name ab(en(5, "AB"));
  int32_t jid = 0, fip = 0, oprc = 0;
  REP_INF_FM_ENM(edb, 111, 1, ab.p(), &jid, &fip, &oprc);
  EXPECT_EQ(fip, r.fip1);
  EXPECT_GT(fip, 0);
}

TEST_F(PointService, ButtonThreeReservesThePointsWithoutAWindow) {
  // SetUp sets this item back to 0 before the next test, so the change does not carry over.
  oplogsrv::set_mode_item(17, 1);
  const Run r = zhy(30, 32);
  EXPECT_EQ(r.result, 1);
  EXPECT_FALSE(opened_window());
  // All three numbers must have a record, including 31, which the run's own outputs do not report.
  for (int32_t n = 30; n <= 32; ++n) {
    int32_t fip = 0;
    coords(en(n), &fip);
    EXPECT_NE(fip, 0) << n;
  }
  EXPECT_NE(r.fip1, r.fip2);
}

// -------------------------------------------------------- the twin by names

TEST_F(PointService, FromToResultsByHowTheRunEnded) {
  modes(true, false);
  // In the expected names x, y and z stand for the first, second and third point of the run. Each
  // point takes three values as Z is on. Key 7 after one point gives 2 with no last name, key 7 at
  // once gives 1 with both names empty, key 8 after two points gives 3 with the second as last,
  // and a completed run gives 0.
  struct Case {
    const char* script;
    int32_t result;
    const char* first;
    const char* last;
  } cases[] = {
      {"type 1\ntype 2\ntype 3\nkey 7\n", 2, "x", ""},
      {"key 7\n", 1, "", ""},
      {"type 1\ntype 2\ntype 3\ntype 4\ntype 5\ntype 6\nkey 8\n", 3, "x", "y"},
      {"type 1\ntype 2\ntype 3\ntype 4\ntype 5\ntype 6\ntype 7\ntype 8\ntype 9\n", 0, "x", "z"},
  };
  int32_t base = 40;
  for (const Case& c : cases) {
    const std::string e1 = en(base), e2 = en(base + 2);
    // Both names are input and output: they go in as the ends of the range and come back as the
    // points reached, or empty.
    Name first(e1), last(e2);
    int32_t result = -1;
    qor::con::use_script(c.script);
    FROMTO_ZAHYOU_INP(first.p(), last.p(), &result);
    EXPECT_EQ(result, c.result) << c.script;
    auto want = [&](const char* w) {
      return std::string(w) == "x" ? e1 : std::string(w) == "y" ? en(base + 1)
                                      : std::string(w) == "z" ? e2 : std::string();
    };
    EXPECT_EQ(first.str(), want(c.first)) << c.script;
    EXPECT_EQ(last.str(), want(c.last)) << c.script;
    // Every case uses three fresh numbers, 40 to 42, then 50 to 52 and so on. Points left by an
    // earlier case would otherwise be taken as already entered.
    base += 10;
  }
  int32_t fip = 0;
  // Point 40 was completed before key 7 ended its run, and it stays in the store.
  const COD_REC c = coords(en(40), &fip);
  EXPECT_EQ(c.x, 1);
  EXPECT_EQ(c.height, 3);
  // The twin keeps the modes chosen in its window.
  Name first(en(90)), last(en(90));
  int32_t result = -1;
  // The clicks turn seven decimals on and Z off. Key 7 enters no point, but both choices must be
  // in the study afterwards.
  qor::con::use_script("click 0 13\nclick 0 17\nkey 7\n");
  FROMTO_ZAHYOU_INP(first.p(), last.p(), &result);
  EXPECT_EQ(result, 1);
  const std::vector<uint8_t> kept = study(appkit::zhy::kModeStudy);
  ASSERT_EQ(kept.size(), size_t(kStudyRecordSize));
  EXPECT_EQ(kept[0], 0);
  EXPECT_EQ(kept[1], 1);
}

TEST_F(PointService, FromToWindowOpensAndClosesByItsMark) {
  // The window shows the modes its last run read: Z on, four decimals.
  modes(true, false);
  Name first(en(95)), last(en(95));
  int32_t result = -1;
  // This run quits at once; it is here only to make the service read the modes set above.
  qor::con::use_script("key 7\n");
  FROMTO_ZAHYOU_INP(first.p(), last.p(), &result);
  // Clears what that run left on the console, so the snapshots below show only the window opened
  // here.
  qor::con::reset();
  CCB w{};
  ZHY_WND_INIT();
  ZHY_WND_OPEN(&w, 2);
  // The copy carries the mark of an open window, so opening through it must not create a second
  // one.
  CCB again = w;
  ZHY_WND_OPEN(&again, 2);  // already open: nothing
  EXPECT_EQ(qor::con::snapshot().find("window #2"), std::string::npos);
  contest::expect_golden("ps_fromto_window.txt", qor::con::snapshot());
  ZHY_WND_CLOSE(&w, 2);
  // The second close finds the mark already cleared and does nothing.
  ZHY_WND_CLOSE(&w, 2);
  EXPECT_EQ(qor::con::snapshot(), "");
}

// ----------------------------------------------------- the crossing point

class CrossingPoint : public PointService {
 protected:
  // Adds a line of kind 0 between two point records and returns its number. The points must
  // already be stored, since the line refers to them by number.
  int32_t line(int32_t a, int32_t b) {
    SLN_REC r{};
    r.kind = 0;
    r.p1 = a;
    r.p2 = b;
    int32_t n = 0;
    FDB_SLNADD(edb + 512, &n, &r);
    return n;
  }
  // Stores coordinates without an entity, so the line ends have no name or kind of their own.
  int32_t bare(double x, double y) {
    COD_REC c{};
    c.x = x;
    c.y = y;
    int32_t n = 0;
    WT_FDB_PNT(edb, &n, &c);
    return n;
  }
  struct Got {
    int32_t eid = 0, fip = 0;
    std::string name;
  };
  Got cross(double x, double y, double r) {
    Got g;
    // One length byte and up to 40 characters.
    uint8_t name[41] = {};
    CRS_4CALC(x, y, r, &g.eid, &g.fip, name);
    g.name = str(name);
    return g;
  }
};

TEST_F(CrossingPoint, TwoLinesCrossingInThePickCircleMakeAPoint) {
  line(bare(0, 0), bare(10, 10));
  line(bare(0, 10), bare(10, 0));
  // The diagonals cross at (5, 5), 0.2 from the pick and so inside its radius of 1.
  const Got g = cross(5.2, 5, 1);
  ASSERT_GT(g.fip, 0);
  EXPECT_GT(g.eid, 0);
  int32_t fip = 0;
  const COD_REC c = coords(g.name, &fip, 121);
  EXPECT_EQ(fip, g.fip);
  EXPECT_NEAR(c.x, 5, 1e-9);
  EXPECT_NEAR(c.y, 5, 1e-9);
  // The operation record of the crossing.
  uint8_t op[42] = {};
  // Reads the newest operation record, so no other operation may come between the crossing and
  // this line.
  appkit::GET_OPRC_ID(appkit::kept_ocb(), appkit::GET_MAX_OPRC_ID(appkit::kept_ocb()), op);
  EXPECT_EQ(op[0], 0);
  EXPECT_EQ(qor::ld_i16(op + 1), 6216);
  EXPECT_EQ(qor::ld_i32(op + 3), g.eid);
  EXPECT_EQ(str(op + 11), "KOUTEN_L");
  EXPECT_EQ(op[20], 0);
  // Lines under a pick whose circle misses the crossing by less than
  // 0.00001 in both coordinates: the crossing is taken.
  const Got near = cross(5.000008, 5, 0.0000057);
  EXPECT_GT(near.fip, 0);
  // The same crossing taken again gets a record of its own and does not reuse the first one.
  EXPECT_NE(near.fip, g.fip);
}

TEST_F(CrossingPoint, ParallelOrFarCrossingsMakeNoPoint) {
  line(bare(0, 0), bare(100, 0));
  line(bare(0, 1), bare(100, 1));
  // Both lines are 0.5 from the pick and within 0.6, so the lines are found and it is the missing
  // crossing that stops the point.
  Got g = cross(50, 0.5, 0.6);
  EXPECT_EQ(g.fip, 0);
  // The entity id is set to -1 on failure, while the point number is 0; callers must not test both
  // the same way.
  EXPECT_EQ(g.eid, -1);
  EXPECT_EQ(g.name, "");
  // Nearly parallel: the crossing lies far outside the pick circle.
  line(bare(0, 3), bare(100, 3.2));
  line(bare(0, 3.5), bare(100, 3.6));
  // At x = 50 the lines are at 3.1 and 3.55, both within 0.4 of 3.3. They would meet where 3 +
  // 0.002x = 3.5 + 0.001x, at x = 500, y = 4, which is 450 away from the pick.
  g = cross(50, 3.3, 0.4);
  EXPECT_EQ(g.fip, 0);
}

// ------------------------------------------------- the traverse requests

TEST(TraverseRequests, PackedNamesAndTheAnswer) {
  std::vector<uint8_t> seen;
  uint8_t answer = 11;
  // This handler stands in for the service. It copies the request before writing the answer into
  // the same buffer, and fills in a result and names whatever the answer code is.
  appkit::set_pointsrv_handler([&](uint8_t* req, void*, void*) {
    seen.assign(req, req + appkit::trvreq::kSize);
    req[0] = answer;
    req[appkit::trvreq::kResult] = 3;
    qor::pstr_set(req + appkit::trvreq::kFirst, "A1", 40);
    qor::pstr_set(req + appkit::trvreq::kSecond, "B2", 40);
  });
  const std::string long_name(45, 'N');
  Name first(long_name.substr(0, 40)), second("S"), c1("C1"), c2("C2");
  uint8_t in[64] = {};
  qor::pstr_set(in, long_name, 45);
  uint8_t result = 9;
  // Request 10 counts as accepted when the answer is 11; for TRV_POWER below the pair is 13 and
  // 14.
  TRV_EPNM(nullptr, in, second.p(), 1, 2, 1, c1.p(), c2.p(), &result);
  ASSERT_EQ(seen.size(), appkit::trvreq::kSize);
  EXPECT_EQ(seen[0], 10);
  EXPECT_EQ(seen[1], 40);  // cut to 40
  EXPECT_EQ(str(&seen[appkit::trvreq::kChanged1]), "C1");
  EXPECT_EQ(qor::ld_i16(&seen[appkit::trvreq::kValue]), 2);
  EXPECT_EQ(result, 3);
  EXPECT_EQ(c1.str(), "A1");
  EXPECT_EQ(c2.str(), "B2");
  // Any other answer leaves the outputs.
  answer = 12;
  result = 7;
  TRV_POWER(nullptr, first.p(), second.p(), 0, 0, 0, c1.p(), c2.p(), &result);
  EXPECT_EQ(seen[0], 13);
  // The handler did put 3 into the reply, so the 7 still here shows that the reply was ignored for
  // its code.
  EXPECT_EQ(result, 7);
  EXPECT_EQ(c1.str(), "A1");
  answer = 14;
  result = 0;
  TRV_POWER(nullptr, first.p(), second.p(), 0, 0, 0, c1.p(), c2.p(), &result);
  EXPECT_EQ(result, 3);
  // The handler holds references to locals of this test and no fixture clears it here, so it must
  // be removed before they go out of scope.
  appkit::set_pointsrv_handler(nullptr);
}
