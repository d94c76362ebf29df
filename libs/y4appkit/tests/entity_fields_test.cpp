// The number and name fields and their dialogue by sense against entities of
// a temporary workspace, the name entry and display, and the requests to the
// point service checked byte for byte through a replaced handler.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "console_support.h"
#include "figure_fixture.h"
#include "qcore/record.h"
#include "y4appkit/blocks.h"
#include "y4appkit/console.h"
#include "y4appkit/enames.h"
#include "y4appkit/entities.h"
#include "y4appkit/entity_fields.h"
#include "y4appkit/host_tasks.h"
#include "y4appkit/pick_lists.h"
#include "y4appkit/point_service.h"
#include "y4conlib/console.h"

namespace {

std::string text_of(const uint8_t* p) { return std::string(qor::pstr_view(p)); }

// Makes the record of a point, kind and figure kind 1, with only the sense required. Number 0 and
// an empty part stand for nothing entered yet.
NMREC record(int16_t sense, int32_t number = 0, const char* part = "") {
  NMREC r{};
  r.JK = 1;
  r.FK = 1;
  r.sense = sense;
  r.number = number;
  qor::pstr_set(r.name, part, 80);
  return r;
}

class FieldsTest : public figtest::FigureDb {
 protected:
  // Order matters: the console is reset before the window opens, and the entity block is handed
  // over before names are filed. The limits are set to 5 and 10 here because they outlast a test,
  // and the display test changes them.
  void SetUp() override {
    FigureDb::SetUp();
    qor::con::reset();
    SET_EDB(edb);
    DEF_NO_NM_LIMIT(5, 10);
    uint8_t p[17] = {}, enm[41] = {};
    qor::pstr_set(p, "OLD", 16);
    DEF_ENM_FM_NUMNAM(12, p, enm);
    int32_t jid = 0;
    // Files "    12#OLD" on a real point of the figure database. The tests rename this entity or
    // check that it was left alone.
    WT_INF_EDB2(edb, &jid, 1, enm, 1, point(1, 2), -1);
    OPN_WND(&w_, 2, 30, 0);
  }
  void TearDown() override {
    qor::con::reset();
    FigureDb::TearDown();
  }
  // The name of entity number 12, "" when none.
  std::string name12() {
    uint8_t enm[41] = {};
    int32_t rc = 0;
    GET_ENM_FM_NO(edb, 1, 12, enm, &rc);
    return rc == 0 ? text_of(enm) : "";
  }
  // The dialogue from a start name (empty, or the name of entity 12).
  int16_t dialogue(NMREC* rec, const char* script, bool from12 = false) {
    // The script is loaded before the call because the dialogue runs to its end inside
    // NO_NAME2INPUT. The value returned is the dialogue's end code; the entered number and name
    // come back in rec.
    qor::con::use_script(script);
    uint8_t start[81] = {};
    if (from12) qor::pstr_set(start, name12(), 80);
    double x = 0, y = 0, r = 0;
    return NO_NAME2INPUT(&w_, 0, 2, start, rec, &x, &y, &r);
  }
  CCB w_{};
};

TEST_F(FieldsTest, SenseTwoOnAnExistingNumberAsksNoName) {
  NMREC rec = record(2);
  // The script holds no name: number 12 exists, so the part OLD is taken from its entity and the
  // dialogue ends after the number.
  EXPECT_EQ(dialogue(&rec, "type 12\nsnapshot\n"), 0);
  EXPECT_EQ(rec.number, 12);
  EXPECT_EQ(text_of(rec.name), "OLD");
  const std::string snap = qor::con::snapshot();
  // Five places for the number, a colon, then the name part. This exact check stands beside the
  // golden file, so a failure shows the window at once.
  EXPECT_NE(qor::con::window_line(1, 0).find("   12:OLD"), std::string::npos) << snap;
  contest::expect_golden("nonm_sense2_existing.txt", contest::session({snap}));
}

TEST_F(FieldsTest, SenseTwoCodeFourRenamesTheEntity) {
  NMREC rec = record(2);
  // The 4 behind "12" is the end code of the number field. It asks for a new name although the
  // number exists, and the name typed next goes into both the record and the stored entity.
  EXPECT_EQ(dialogue(&rec, "snapshot\ntype \"12\" 4\nsnapshot\ntype NEW\n", true), 0);
  EXPECT_EQ(text_of(rec.name), "NEW");
  EXPECT_EQ(name12(), "    12#NEW");
  contest::expect_golden("nonm_sense2_rename.txt", contest::session(qor::con::snapshots()));
  // Accepted with 5: the name part is emptied and the entity gets it.
  rec = record(2);
  EXPECT_EQ(dialogue(&rec, "type \"12\" 4\nkey 5\n", true), 0);
  EXPECT_EQ(text_of(rec.name), "");
  EXPECT_EQ(name12(), "    12#");
  // Code 4 on a number nobody has: 4, nothing asked.
  rec = record(2);
  // The same code on a number without an entity ends the dialogue at once with 4, as there is
  // nothing to rename.
  EXPECT_EQ(dialogue(&rec, "type \"77\" 4\n"), 4);
}

TEST_F(FieldsTest, SenseTwoNewNumberAndBackToTheNumber) {
  NMREC rec = record(2);
  // A new number: the name field; code 2 brings the number field back.
  EXPECT_EQ(dialogue(&rec, "type 40\nkey 2\ntype 0\ntype 41\ntype Q7\n"), 0);
  EXPECT_EQ(rec.number, 41);
  EXPECT_EQ(text_of(rec.name), "Q7");
  // Entity 12 was not touched: a new number is only handed back in the record.
  EXPECT_EQ(name12(), "    12#OLD");
}

TEST_F(FieldsTest, SenseThreeForgetsTheNumber) {
  // The record and the start name both carry number 12, so the 0 expected at the end must come
  // from the dialogue. The blanks typed behind ABC are cut off.
  NMREC rec = record(3, 12, "OLD");
  qor::con::use_script("snapshot\ntype \"ABC  \"\n");
  uint8_t start[41] = {};
  uint8_t p[17] = {};
  qor::pstr_set(p, "OLD", 16);
  DEF_ENM_FM_NUMNAM(12, p, start);
  double x = 0, y = 0, r = 0;
  EXPECT_EQ(NO_NAME2INPUT(&w_, 0, 2, start, &rec, &x, &y, &r), 0);
  EXPECT_EQ(rec.number, 0);
  EXPECT_EQ(text_of(rec.name), "ABC");
  contest::expect_golden("nonm_sense3.txt", contest::session(qor::con::snapshots()));
}

TEST_F(FieldsTest, NumberFieldRepeatsBelowOneAndKeepsTheNumberOnFour) {
  NMREC rec = record(2, 5);
  // One script serves two calls. The first turns down 0 and -3 and ends with 8; the second reads
  // "9" with code 4, which drops the 9.
  qor::con::use_script("type 0\ntype -3\ntype 8\ntype \"9\" 4\n");
  double x = 0, y = 0, r = 0;
  EXPECT_EQ(INP_NO_ONLY(&w_, 0, 2, &rec, &x, &y, &r), 0);
  EXPECT_EQ(rec.number, 8);
  EXPECT_EQ(INP_NO_ONLY(&w_, 0, 2, &rec, &x, &y, &r), 4);
  EXPECT_EQ(rec.number, 8);  // the number it had, not the one typed
}

// ------------------------------------------------------ name entry and display

TEST_F(FieldsTest, NameDisplayForms) {
  // The width is that of the name part alone, and the number takes five places plus the colon. P1
  // is filled up to ten, ABCDEFG is cut to ABCD at width 4, and width 0 shows nothing after the
  // colon.
  struct Case { int32_t width; const char* name; const char* shown; };
  const Case cases[] = {
      {10, "     7#P1", "    7:P1        "},
      {10, "", "     :          "},
      {10, "   ", "     :          "},
      {0, "     7#P1", "    7:"},
      {4, " 12345#ABCDEFG", "12345:ABCD"},
  };
  for (const Case& c : cases) {
    qor::con::reset();
    CCB w{};
    OPN_WND(&w, 1, 30, 0);
    // Set for each case after the window is opened. The last width stays in force until the next
    // test's set-up puts 10 back.
    DEF_NO_NM_LIMIT(5, c.width);
    uint8_t enm[41] = {};
    qor::pstr_set(enm, c.name, 40);
    UDSP_EDB_NAME(&w, 0, 1, enm);
    // The name starts at column 1 of a 30-column window: one blank, the text, then blanks for the
    // 29 columns left. Comparing the full line also catches anything written beyond the name.
    EXPECT_EQ(qor::con::window_line(1, 0), " " + std::string(c.shown) +
                                               std::string(29 - std::strlen(c.shown), ' '))
        << c.name;
  }
}

// The name display of a figure kind's entity: the form of every sense, at
// the line and column given.
TEST_F(FieldsTest, NameMessageShowsTheNameWhereAsked) {
  uint8_t name[81] = {};
  qor::pstr_set(name, name12(), 80);
  const std::string blank(30, ' ');
  std::string shown = blank;
  // Nine characters from column 4 on: five for the number, the colon and OLD.
  shown.replace(4, 9, "   12:OLD");
  for (int32_t fk : {1, 5, 37}) {
    qor::con::reset();
    CCB w{};
    OPN_WND(&w, 2, 30, 0);
    CDSP_ENAM_MSG(&w, 0, 1, 4, fk, name);
    EXPECT_EQ(qor::con::window_line(1, 1), shown) << fk;
    // The line above has to stay empty, so a display in the wrong line fails even if the text is
    // right.
    EXPECT_EQ(qor::con::window_line(1, 0), blank) << fk;
  }
}

TEST(NameGuides, ByFigureKind) {
  struct Case { int32_t fk; const char* guide; };
  const Case cases[] = {{1, " 点 "}, {3, " 点 "}, {5, " 線 "}, {10, "路線"}, {26, "曲線"},
                        {29, "曲線"}, {31, "曲線"}, {37, "画地"}, {38, "画地"}, {0, "名称"},
                        {41, "名称"}, {35, nullptr}, {51, nullptr}};
  for (const Case& c : cases) {
    uint8_t g[81] = {};
    // The buffer is filled beforehand because kinds such as 35 and 51 have no guide and leave it
    // as it is: the caller's text stays and is not cleared.
    qor::pstr_set(g, "keep", 80);
    GET_ENAM_GUIDE(c.fk, g);
    EXPECT_EQ(text_of(g), c.guide ? std::string(c.guide) + "[     :          ]" : "keep") << c.fk;
  }
}

TEST_F(FieldsTest, NameEntryAsksUntilAnEndKey) {
  NMREC rec = record(0, 42, "X");
  rec.FK = 5;
  // End codes 1, 2, 3, 4 and 6 each make the entry ask again and drop what was typed. Only the
  // last line, with code 0, is taken, without its trailing blanks.
  qor::con::use_script("snapshot\ntype \"AB\" 1\ntype \"CD\" 2\ntype \"EF\" 3\n"
                       "type \"GH\" 4\ntype \"IJ\" 6\ntype \"KLM  \" 0\n");
  NAME_INPUT(&rec);
  EXPECT_EQ(text_of(rec.name), "KLM");
  EXPECT_EQ(rec.number, 42);
  contest::expect_golden("name_input.txt", contest::session(qor::con::snapshots()));
}

// ------------------------------------------------------------ point service

class PointServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The answer is written over the request in the same buffer, so the 516 request bytes are
    // copied out first. The handler refers to the fixture, which is why TearDown has to remove it
    // before the fixture goes.
    appkit::set_pointsrv_handler([this](uint8_t* req, void*, void*) {
      seen.assign(req, req + 516);
      std::memcpy(req, reply.data(), reply.size());
    });
  }
  void TearDown() override { appkit::set_pointsrv_handler(nullptr); }
  std::vector<uint8_t> seen, reply = std::vector<uint8_t>(516, 0);
};

TEST_F(PointServiceTest, CrossingPointRequestAndAnswer) {
  reply[0] = 0;
  // The answer's layout: figure number from byte 25, the name's length in byte 29 with up to 40
  // characters behind it, the entity id from byte 70. 29 plus 41 is 70, so the fields follow
  // without gaps.
  qor::st_i32(&reply[25], 314);
  reply[29] = 7;
  std::memcpy(&reply[30], "   9#CP", 7);
  qor::st_i32(&reply[70], 2718);
  int32_t eid = 0, fip = 0;
  uint8_t name[41] = {};
  PUT_XYR_PEID(nullptr, 1.5, -2.25, 3.0, nullptr, &eid, &fip, name);
  ASSERT_EQ(seen.size(), 516u);
  EXPECT_EQ(seen[0], 0);
  // The three numbers follow the one-byte code directly, at 1, 9 and 17, and are read with ld_f64
  // because they are not aligned.
  EXPECT_EQ(qor::ld_f64(&seen[1]), 1.5);
  EXPECT_EQ(qor::ld_f64(&seen[9]), -2.25);
  EXPECT_EQ(qor::ld_f64(&seen[17]), 3.0);
  EXPECT_EQ(eid, 2718);
  EXPECT_EQ(fip, 314);
  // The '#' stands fifth in this name, and it is still passed on unchanged: the call does not test
  // the form of what the service sends.
  EXPECT_EQ(text_of(name), "   9#CP");
}

TEST_F(PointServiceTest, PointNameRequestsByReply) {
  NMREC a = record(2, 123, "ABCDEFGHIJKLMNOPQRS"), b = record(0, -4, "Z");
  std::vector<uint8_t> want(516, 0);
  want[0] = 1;
  qor::st_i16(&want[1], 2);
  qor::st_i32(&want[3], 123);
  qor::st_i32(&want[7], -4);
  // Each name has a length byte and 16 characters, at 11 and at 28. The 19 letters given are cut
  // to 16, so they can't run into the second name.
  want[11] = 16;
  std::memcpy(&want[12], "ABCDEFGHIJKLMNOP", 16);
  want[28] = 1;
  want[29] = 'Z';
  struct Case { bool power; uint8_t reply; bool results; };
  // Each call takes results from one reply code only: 4 for MNG_EPNM and 8 for MNG_EPNM_POWER. The
  // other's code counts as no answer.
  const Case cases[] = {{false, 4, true}, {false, 8, false}, {false, 2, false}, {false, 6, false},
                        {true, 8, true}, {true, 4, false}, {true, 3, false}, {true, 9, false}};
  for (const Case& c : cases) {
    reply.assign(516, 0);
    reply[0] = c.reply;
    reply[1] = 1;
    qor::st_i32(&reply[2], 11);
    qor::st_i32(&reply[6], -22);
    // These start values have to survive a reply with another code, so a caller may rely on its
    // own defaults.
    int32_t f1 = 5, f2 = 6;
    uint8_t accepted = 9;
    if (c.power) MNG_EPNM_POWER(nullptr, 1, &a, &b, &f1, &f2, &accepted);
    else MNG_EPNM(nullptr, 1, &a, &b, &f1, &f2, &accepted);
    want[0] = c.power ? 7 : 1;
    // The full 516 bytes are compared, so a leftover byte behind a short name such as Z would fail
    // too.
    EXPECT_EQ(seen, want) << int(c.reply);
    EXPECT_EQ(f1, c.results ? 11 : 5) << int(c.reply);
    EXPECT_EQ(f2, c.results ? -22 : 6);
    EXPECT_EQ(accepted, c.results ? 1 : 9);
  }
}

TEST_F(PointServiceTest, ModeChangeAndTheBuiltInAnswers) {
  CHG_PNT_MODE(131);
  EXPECT_EQ(seen[0], 9);
  EXPECT_EQ(qor::ld_i16(&seen[1]), 131);
  // The mode is also remembered on the calling side: the replaced handler stored nothing, yet 131
  // can be read back.
  EXPECT_EQ(appkit::ref_mode(), 131);
  // Without a replacement, requests go to the built-in service again, which the loop below needs.
  appkit::set_pointsrv_handler(nullptr);
  POINTSRV_REQ req{};
  for (uint8_t code : {5, 15, 16}) {  // the service does nothing for these
    req.bytes[0] = code;
    POINTSRV_CALL(&req, nullptr, nullptr);
    // Byte 0 carries the request code on the way in and the reply code on the way out. The service
    // does nothing for these codes, so the request's own code is still there.
    EXPECT_EQ(req.bytes[0], code);
  }
}

}  // namespace
