// EDB_PIC_NAM in scripted console sessions: a typed number registered, a
// name part changed, a curve found for a D-line, a range refused, and a
// pick over several entities with the selection list. The entity database
// and the file service run in process; picks go to a drawing file opened
// through the drawing-database interface, its elements linked to the
// entities.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "console_support.h"
#include "drawfix/drawfix.h"
#include "entity_fixture.h"
#include "entities/entity_internal.h"
#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "qcore/paths.h"
#include "console/input_internal.h"
#include "entities/enames_internal.h"
#include "y4appkit/blocks.h"
#include "y4appkit/entity_input.h"
#include "y4conlib/console.h"
#include "y4dbcal/call_log.h"
#include "y4dbcal/server.h"
#include "y4dbcal/y4dbcal.h"

namespace {

namespace fs = std::filesystem;
using enttest::Name;

constexpr const char* kDrawing = "B:\\PICK.DRW";

class EntityPick : public enttest::EntityStoreTest {
 protected:
  void SetUp() override {
    EntityStoreTest::SetUp();
    qor::con::reset();
    nubex::register_server(flsvc::kServerName, flsvc::make_server());
    flsvc::set_folder(12, "B:\\ENV");
    fs::create_directories(qor::host_path("B:\\ENV").path);
    qortest::write_file(qor::host_path("B:\\ENV\\KINDNAME.INF").path,
                        "F_KND,1,点\r\nF_KND,10,D線\r\nE_KND,1,点,0\r\nE_KND,101,測点,0\r\n");
    EDB_SRV0_INIT(edb);
    CON_OPEN(&ccb, 40, 4);
  }
  void TearDown() override {
    if (dbcb[0] || opened) DB_CLOSE(dbcb);
    EDB_SRV0_FINI(edb);
    qor::con::reset();
    nubex::unregister_server(flsvc::kServerName);
    EntityStoreTest::TearDown();
  }
  // A drawing of lines through (0, 0), each linked to one entity.
  void drawing(const std::vector<int32_t>& entities) {
    {
      drawfix::Builder b(kDrawing);
      ASSERT_TRUE(b.ok());
      for (size_t i = 0; i < entities.size(); ++i) b.line(-10, -10 + 3.0 * double(i), 10, 10 - 3.0 * double(i));
    }
    ASSERT_EQ(DB_OPEN_LONG(dbcb, kDrawing), 0);
    opened = true;
    for (size_t i = 0; i < entities.size(); ++i) {
      uint8_t block[736] = {};
      qor::st_i16(block, 47);
      qor::st_i32(block + 286, int32_t(i + 1));
      qor::st_i32(block + 290, entities[i]);
      qor::st_i32(block + 294, 0);
      y4dbcal::control(dbcb, block);
    }
  }
  // One EDB_PIC_NAM on the script; the session (snapshots and the call
  // log) compared with its golden file.
  void run(const char8_t* script, int16_t jk, uint8_t fk, int32_t mode, const std::string& shown,
           const std::string& golden) {
    qor::con::clear_log();
    const size_t before = qor::con::snapshots().size();
    qor::con::use_script(std::string(reinterpret_cast<const char*>(script)));
    enm = Name(shown);
    EDB_PIC_NAM(&ccb, dbcb, edb, 1, 2, jk, fk, mode, &jid, enm.p(), &key);
    auto snaps = qor::con::snapshots();
    snaps.erase(snaps.begin(), snaps.begin() + long(before));
    contest::expect_golden(golden, contest::session(snaps));
  }

  CCB ccb{};
  uint8_t dbcb[kDbcalDbcbSize] = {};
  bool opened = false;
  Name enm;
  int32_t jid = -1, key = -1;
};

TEST_F(EntityPick, ModeOneRegistersATypedNumber) {
  run(u8"snapshot number\ntype 12\nsnapshot after\n", 101, 1, 1, "", "entity_pick_register.txt");
  EXPECT_EQ(key, 0);
  EXPECT_EQ(enm.str(), "    12#");
  ASSERT_GT(jid, 0);
  EREC r = record(jid);
  EXPECT_EQ(r.JK, 101);
  EXPECT_EQ(r.FK, 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.ENM + 1), r.ENM[0]), "    12#");
  GREC child{};
  int32_t cid = 0;
  ASSERT_TRUE(appkit::read_child(edb, jid, 101, &cid, &child));
  EXPECT_EQ(child.EID, jid);
  EXPECT_EQ(child.OPRC_ID, -1);
  // A number of 0 is refused with the buzzer and key 9999.
  run(u8"type 0\n", 101, 1, 1, "", "entity_pick_refused.txt");
  EXPECT_EQ(key, 9999);
  EXPECT_EQ(jid, 0);
}

TEST_F(EntityPick, ModeTwoRenamesTheNamePart) {
  int32_t e12 = file(1, 1, 0, "   12#OLD");
  // The number field moves on to the name field (key 4), NEW is typed.
  run(u8"key 4\nsnapshot name\ntype NEW\n", 101, 1, 2, "   12#OLD", "entity_pick_rename.txt");
  EXPECT_EQ(key, 0);
  EXPECT_EQ(jid, e12);
  EXPECT_EQ(enm.str(), "   12#NEW");
  EREC r = record(e12);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.ENM + 1), r.ENM[0]), "   12#NEW");
  EXPECT_EQ(records(), 1);
}

TEST_F(EntityPick, ACurveIsFoundForADLine) {
  int32_t curve = file(9, 29, 0, "   40#CURVE");
  run(u8"type 40\n", 0, 10, 1, "", "entity_pick_curve.txt");
  EXPECT_EQ(key, 0);
  EXPECT_EQ(jid, curve);
  EXPECT_EQ(enm.str(), "   40#CURVE");
  EXPECT_EQ(records(), 1);  // nothing registered
}

TEST_F(EntityPick, ANameRangeAcrossHeadsIsRefused) {
  file(1, 1, 0, "  101#P1");
  file(1, 1, 0, "  103#Q3");
  // P1 with the range key, Q3 in the second field, the message refused.
  run(u8"type \"P1\" 18\nsnapshot range\ntype Q3\nsnapshot message\nkey 7\n", 0, 1, 0, "",
      "entity_pick_range.txt");
  EXPECT_EQ(jid, 0);
  EXPECT_EQ(records(), 2);
  // The same range of one head is walked from its first entity.
  int32_t p2 = file(1, 1, 0, "  102#P2");
  run(u8"type \"P2\" 18\ntype P3\n", 0, 1, 0, "", "entity_pick_range_ok.txt");
  EXPECT_EQ(key, 18);
  EXPECT_EQ(jid, p2);
  // P3, typed in the range window's name field, was registered there (with
  // the default number) and ends the range.
  EXPECT_EQ(records(), 4);
  int32_t next = -1;
  EDB_FROM_NEXT(edb, &next);
  EXPECT_GT(next, p2);
  EXPECT_EQ(record(next).ENM[0], 9);
  EDB_FROM_NEXT(edb, &next);
  EXPECT_EQ(next, 0);
}

TEST_F(EntityPick, APickOverSevenEntitiesOffersSevenRows) {
  std::vector<int32_t> ids;
  for (int i = 1; i <= 7; ++i) ids.push_back(file(1, 1, 0, "  10" + std::to_string(i) + "#P" + std::to_string(i)));
  drawing(ids);
  // Down to the seventh row (the list scrolls), then Enter.
  run(u8"pick 0 0 0.5\nsnapshot list\nkey 3\nkey 3\nkey 3\nkey 3\nkey 3\nkey 3\nsnapshot scrolled\nkey 0\n",
      0, 1, 1, "", "entity_pick_list.txt");
  EXPECT_EQ(key, 6);
  // The pick gives the newest element first: the seventh row is P1.
  EXPECT_EQ(jid, ids[0]);
  EXPECT_EQ(enm.str(), "  101#P1");
  // A row chosen by its hit box, and a cancelled list.
  run(u8"pick 0 0 0.5\nclick 2 5\n", 0, 1, 1, "", "entity_pick_click.txt");
  EXPECT_EQ(jid, ids[5]);
  run(u8"pick 0 0 0.5\nkey 7\n", 0, 1, 1, "  101#P1", "entity_pick_cancel.txt");
  EXPECT_EQ(jid, 0);  // the list cancelled, then the script ends the field
  EXPECT_EQ(enm.str(), "  101#P1");
}

TEST_F(EntityPick, TwoElementsOfOneEntityAreOfferedOnce) {
  int32_t a = file(1, 1, 0, "    1#A");
  drawing({a, a});
  run(u8"pick 0 0 0.5\n", 0, 1, 1, "", "entity_pick_once.txt");
  EXPECT_EQ(key, 6);
  EXPECT_EQ(jid, a);  // one candidate: no list
  EXPECT_EQ(enm.str(), "    1#A");
}

// The candidate under the selection is highlighted in the drawing (its
// element drawn in the highlight bracket); moving on draws it again as
// stored, and so does the end of the list.
TEST_F(EntityPick, TheSelectedCandidateIsHighlighted) {
  std::vector<int32_t> ids;
  for (int i = 1; i <= 3; ++i) ids.push_back(file(1, 1, 0, "  10" + std::to_string(i) + "#P" + std::to_string(i)));
  drawing(ids);
  y4dbcal::call_log_on();
  qor::con::use_script("pick 0 0 0.5\nkey 3\nkey 0\n");
  enm = Name("");
  EDB_PIC_NAM(&ccb, dbcb, edb, 1, 2, 0, 1, 1, &jid, enm.p(), &key);
  std::vector<std::string> view;
  for (const auto& c : y4dbcal::call_log())
    if (c == "VO_COLOR_START" || c == "VO_COLOR_END" || c == "EID_REFRESH_MDL" || c == "ID_DIRECT_DISP")
      view.push_back(c);
  y4dbcal::call_log_off();
  const std::vector<std::string> on = {"VO_COLOR_START", "EID_REFRESH_MDL", "ID_DIRECT_DISP", "VO_COLOR_END"};
  const std::vector<std::string> off = {"EID_REFRESH_MDL", "ID_DIRECT_DISP"};
  std::vector<std::string> want;
  for (const auto* part : {&on, &off, &on, &off}) want.insert(want.end(), part->begin(), part->end());
  EXPECT_EQ(view, want);
  EXPECT_EQ(jid, ids[1]);
}

}  // namespace

// The point prompt of the library's own windows: a typed number comes back
// as the point number; Enter on an empty field is "nothing given" (-103).
TEST_F(EntityPick, PointPromptByNumberOrNothing) {
  SET_EDB(edb);
  drawing({});
  SET_DBCB(dbcb);
  file(1, 1, 0, "    12#KAI");
  qor::con::use_script("type 12\n");
  int32_t number = 0, status = -1;
  appkit::GET_FEN_SP(&ccb, 1, 2, 1, &number, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(number, 12);
  qor::con::use_script("key 5\n");
  number = 0;
  appkit::GET_FEN_SP(&ccb, 1, 2, 1, &number, &status);
  EXPECT_EQ(status, -103);
  EXPECT_EQ(number, 0);
}
