// Input and display routines of the command programs, and the angle field:
// scripted console sessions against a small stand-in drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support.h"
#include "taskwin/taskwin.h"

namespace con = qor::con;
using twtest::Element;
using twtest::logged;
using twtest::script;
using twtest::u8;

namespace {

class CmdInput : public ::testing::Test {
 protected:
  void SetUp() override {
    con::reset();
    taskwin::set_outside(&drawing);
    CON_OPEN(&cmcb.ccb, 40, 6);
  }
  void TearDown() override {
    taskwin::set_outside(nullptr);
    con::reset();
  }
  int count(const std::string& prefix) {
    int n = 0;
    // A search from position 0 backwards can match only at the start, so each entry that begins
    // with the prefix adds 1.
    for (auto& l : con::call_log()) n += l.rfind(prefix, 0) == 0;
    return n;
  }
  twtest::FakeDrawing drawing;
  CMCB cmcb{};
  CCB* ccb = &cmcb.ccb;
};

constexpr PrimKinds bit(int k) { return 1u << k; }

TEST_F(CmdInput, PopupItemsAndHitBoxes) {
  qor::PStr six("ABCDEF"), long21(std::string(21, 'L')), kanji(std::string(19, 'K') + "表");
  SET_POP(ccb, six.raw(), 5);
  SET_POP(ccb, long21.raw(), 6);
  SET_POP(ccb, kanji.raw(), 7);  // 21 bytes: the cut keeps whole characters
  // Six letters get (20 - 6) / 2 = 7 blanks in front, and the padding adds 7 behind.
  EXPECT_TRUE(logged("SET_POPUP_MENU #1 \"       ABCDEF       \" 5"));
  EXPECT_TRUE(logged("SET_POPUP_MENU #1 \"" + std::string(20, 'L') + "\" 6"));
  EXPECT_TRUE(logged("SET_POPUP_MENU #1 \"" + std::string(19, 'K') + " \" 7"));
  // Both boxes are one line high; the pick box covers columns 10 to 12, the button box 10 to 13.
  HIT_PICK(ccb, 1, 3, 10, -101);
  HIT_BUT(ccb, 1, 3, 10, -102);
  HIT_ANY(ccb, 2, 1, 2, 3, 4, -103);
  EXPECT_TRUE(logged("SET_HIT_LIST #1 1 3 10 3 12 \"\" -101"));
  EXPECT_TRUE(logged("SET_HIT_LIST #1 1 3 10 3 13 \"\" -102"));
  EXPECT_TRUE(logged("SET_HIT_LIST #1 2 1 2 3 5 \"\" -103"));
}

TEST_F(CmdInput, ReadPrmTakesTheFirstElementOfAnAcceptedKind) {
  // Ids count from 1 in list order, so the elements of kinds 4, 2 and 7 are 1, 2 and 3.
  drawing.elements = {{4, 0, 0}, {2, 0, 0}, {7, 0, 0}, {2, 9, 9}};
  int32_t id = 0;
  bool found = false;
  READ_PRM(cmcb.dbcb, bit(2) | bit(7), 0, 0, 1, &id, &found);
  EXPECT_TRUE(found);
  EXPECT_EQ(id, 2);
  READ_PRM(cmcb.dbcb, bit(7), 0, 0, 1, &id, &found);
  EXPECT_EQ(id, 3);
  // A value that no element has shows that a failed search leaves the id alone.
  id = 77;
  READ_PRM(cmcb.dbcb, bit(11), 0, 0, 1, &id, &found);
  EXPECT_FALSE(found);
  EXPECT_EQ(id, 77);
}

TEST_F(CmdInput, NumberFieldsTakeOnlyStatus0) {
  script(u8R"(type "12" 18
type 34
pick 1.5 2.5 0.25
type 7.25
)");
  int32_t v = 1, st = 0;
  double x = 0, y = 0, r = 0;
  // The typed 12 ends with status 18 instead of 0, so v keeps its 1.
  INPUT_I(ccb, 0, 0, 4, &v, &x, &y, &r, &st);
  EXPECT_EQ(st, 18);
  EXPECT_EQ(v, 1);
  INPUT_I(ccb, 0, 0, 4, &v, &x, &y, &r, &st);
  EXPECT_EQ(v, 34);
  INPUT_I(ccb, 0, 0, 4, &v, &x, &y, &r, &st);
  EXPECT_EQ(st, 6);
  EXPECT_EQ(v, 34);
  EXPECT_EQ(x, 1.5);
  EXPECT_EQ(y, 2.5);
  EXPECT_EQ(r, 0.25);
  double d = 0;
  INPUT_R(ccb, 1, 0, 5, 3, 0, &d, &x, &y, &r, &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(d, 7.25);
}

TEST_F(CmdInput, PointReadByCursorKind) {
  drawing.elements = {{1, 100, 200}};
  // The pcur steps choose among the patterns 1, 2 and 4 that INP_RDXY sets: pcur 3 means the third
  // of them, pattern 4.
  script(u8R"(pick 101 202
pcur 2
pick 101 202
pcur 3
grid 5
shiftpick 101 202
key 5
)");
  double x = -1, y = -1;
  int32_t st = 0;
  INP_RDXY(&cmcb, 0, 0, &x, &y, &st);  // pattern 1: the read point
  EXPECT_EQ(st, 6);
  EXPECT_EQ(x, 101);
  EXPECT_EQ(y, 202);
  INP_RDXY(&cmcb, 0, 0, &x, &y, &st);  // pattern 2: the drawing's point
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 200);
  INP_RDXY(&cmcb, 0, 0, &x, &y, &st);  // pattern 4: the grid
  EXPECT_EQ(st, 951);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 200);
  // Set back to -1 to show that key 5 returns before the point is written.
  x = y = -1;
  INP_RDXY(&cmcb, 0, 0, &x, &y, &st);
  EXPECT_EQ(st, 5);
  EXPECT_EQ(x, -1);
  EXPECT_TRUE(logged("CHG_PCUR #1 1 2 4"));
}

TEST_F(CmdInput, TextFieldReadsAgainOnBlanksAndTakesPickedText) {
  drawing.elements = {{2, 0, 0}, {8, 0, 0, "中心文字列ですよ"}};
  script(u8R"(type "   "
type "AB  "
snapshot
pick 50 50
pick 0 0
key 5
type "XYZ" 8
)");
  qor::PStr t("old text");
  int32_t st = -1;
  INP_STR80(&cmcb, 1, 2, 10, 6, t.raw(), &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(t.view(), "AB");
  // The blank entry makes the field read again; AB loses its trailing blanks and ends it.
  EXPECT_EQ(count("GET_STRING_SCROOL"), 2);
  // Two blanks lie before column 2, AB is padded to the 6 cells of the field, and 32 of the 40
  // columns remain.
  EXPECT_EQ(con::window_line(1, 1), "  AB    " + std::string(32, ' '));
  // nothing at the first pick: read again; the second finds the centred string
  INP_STR80(&cmcb, 1, 2, 10, 6, t.raw(), &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(t.view(), "中心文字列");  // cut to 10 bytes
  // The text keeps 10 bytes but the field shows 6, which is three double-byte characters.
  EXPECT_EQ(con::window_line(1, 1), u8(u8"  中心文") + std::string(32, ' '));
  // 5 and 8 end without redrawing, the text unchanged
  INP_STR80(&cmcb, 1, 2, 10, 6, t.raw(), &st);
  EXPECT_EQ(st, 5);
  INP_STR80(&cmcb, 1, 2, 10, 6, t.raw(), &st);
  EXPECT_EQ(st, 8);
  EXPECT_EQ(t.view(), "中心文字列");
  twtest::expect_golden("inp_str80.txt", twtest::session());
}

TEST_F(CmdInput, LongTextFieldTakesTypedText) {
  script(u8R"(type "a long text of more than eighty characters typed into the long field of the program  "
)");
  qor::PStr t("old");
  int32_t st = -1;
  // Without its two trailing blanks the text has 83 bytes, more than the short form's 80, and
  // within the limit of 200.
  INP_STR256(&cmcb, 0, 0, 200, 20, t.raw(), &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(t.view(),
            "a long text of more than eighty characters typed into the long field of the program");
}

TEST_F(CmdInput, LengthFieldByMode) {
  drawing.elements = {{9, 0, 0}, {2, 5, 5, "", 12.5}};
  // The errors are the refused entries: mode 0 refuses 0 and -2 before it takes 3. The last case
  // wants 99 because that is the starting length, which key 3 must not change.
  struct Case { int mode; const char8_t* keys; int errors; double want; int32_t status; } cases[] = {
      {0, u8"type 0\ntype -2\ntype 3\n", 2, 3, 0},
      {1, u8"type 0\ntype -2\n", 1, -2, 0},
      {2, u8"type 0\n", 0, 0, 0},
      {0, u8"pick 0 0\npick 5 5\n", 0, 12.5, 0},  // a mark has no length
      {0, u8"key 3\n", 0, 99, 3},
  };
  for (auto& c : cases) {
    // SetUp runs once for the whole test, so each case clears the log itself; otherwise the error
    // counts would add up.
    con::reset();
    CON_OPEN(ccb, 40, 6);
    script(c.keys);
    double len = 99;
    int32_t st = -1;
    INP_LEN(&cmcb, 0, 0, c.mode, &len, &st);
    EXPECT_EQ(st, c.status) << u8(c.keys);
    EXPECT_EQ(len, c.want) << u8(c.keys);
    EXPECT_EQ(count("ERROR_DISP #1 0"), c.errors) << u8(c.keys);
    // Only the picked element gives 12.5, and a pick shows its length through DIS_LEN.
    if (c.want == 12.5) {
      EXPECT_EQ(con::window_line(1, 0).substr(0, 8), "  12.500");
    }
  }
}

TEST_F(CmdInput, ElementPickOfAcceptedKinds) {
  drawing.elements = {{4, 0, 0}, {3, 7, 7, "", 0}};
  script(u8R"(pick 0 0
pick 7 7 0.5
key 2
)");
  int32_t id = 0, st = 0;
  SHAPREC shape{};
  double x = 0, y = 0, r = 0;
  // Kind 4 is not among the accepted kinds 2 and 3, so the first pick shows error 130 and the
  // second is taken.
  INP_PRM(&cmcb, 0, 0, bit(2) | bit(3), 130, &id, &shape, &x, &y, &r, &st);
  EXPECT_EQ(st, 6);
  EXPECT_EQ(id, 2);
  EXPECT_EQ(shape.pkd, 3);
  EXPECT_EQ(x, 7);
  EXPECT_EQ(r, 0.5);
  EXPECT_EQ(count("ERROR_DISP #1 130"), 1);
  INP_PRM(&cmcb, 0, 0, bit(2), 130, &id, &shape, &x, &y, &r, &st);
  EXPECT_EQ(st, 2);
}

TEST_F(CmdInput, FontNamesFromTheFontDialog) {
  qor::PStr a("x"), b("y");
  EXPECT_FALSE(CALLGETFNT(a.raw(), b.raw()));
  EXPECT_EQ(a.view(), "");
  EXPECT_EQ(b.view(), "");
  drawing.font_answer = 0;
  drawing.font_name = "ＭＳ 明朝";
  EXPECT_TRUE(CALLGETFNT(a.raw(), b.raw()));
  EXPECT_EQ(a.view(), "ＭＳ 明朝");
  EXPECT_EQ(b.view(), "second");
  EXPECT_EQ(drawing.calls.back(), "font dialog 0");  // the headless window record
  // An answer of 0 meant a chosen font; any other number, such as 3, is passed on by
  // CALLGETFNT_PAS, and the first name is emptied.
  drawing.font_answer = 3;
  EXPECT_EQ(CALLGETFNT_PAS(55, a.raw(), b.raw()), 3);
  EXPECT_EQ(a.view(), "");
  // the stand-in: no dialog, nothing chosen
  taskwin::set_outside(nullptr);
  EXPECT_EQ(CALLGETFNT_PAS(0, a.raw(), b.raw()), 1);
}

TEST_F(CmdInput, DisplayRoutinesMatchGolden) {
  DSPLY_I(ccb, 0, 0, 6, -1234);
  DSPLY_R(ccb, 0, 8, 5, 4, 0, 3.14159);
  // The same angle is shown in both forms, as an angle and as a direction, so the golden file
  // holds the two side by side.
  DIS_ANG(ccb, 1, 0, false, -M_PI / 4);
  DIS_ANG(ccb, 1, 14, true, -M_PI / 4);
  DIS_ABXY(ccb, 2, 10, 0, 1.5, -2.25);  // from column 8
  DIS_LEN(ccb, 3, 0, 12.5);
  OUNT(ccb, 3, 12, 512);
  OUNT(ccb, 3, 20, 2048000);
  EXPECT_TRUE(logged("CON_LOCATE #1 2 8"));
  twtest::expect_golden("display.txt", con::snapshot());
}

// ----------------------------------------------------------- angle field

TEST_F(CmdInput, AngleFieldBySignRule) {
  // The typed 10.3 means 10 degrees 30 minutes, which is 10.5 degrees.
  struct Case { int rule; const char8_t* keys; int errors; double want_deg; } cases[] = {
      {0, u8"type 0\ntype -10\ntype 10.3\n", 2, 10.5},
      {1, u8"type 0\ntype -10\n", 1, -10},
      {2, u8"type 0\n", 0, 0},
  };
  for (auto& c : cases) {
    con::reset();
    CON_OPEN(ccb, 40, 6);
    script(c.keys);
    double a = 1;
    int32_t key = -1;
    INP_ANG(&cmcb, 0, 0, 0, c.rule, &a, &key);
    EXPECT_EQ(key, 0);
    // INP_ANG returns radians, so the result is converted before it is compared.
    EXPECT_NEAR(a * 180 / M_PI, c.want_deg, 1e-9) << u8(c.keys);
    EXPECT_EQ(count("ERROR_DISP #1 0"), c.errors) << u8(c.keys);
  }
}

TEST_F(CmdInput, AngleFieldTakesTheDirectionOfAPickedLine) {
  drawing.elements = {{4, 0, 0}, {2, 9, 9, "", 0, -1, -1}};
  script(u8R"(pick 0 0
key -700
pick 9 9
snapshot
key 4
key 7
key 951
)");
  double a = 1;
  int32_t key = -1;
  INP_ANG(&cmcb, 2, 5, 1, 0, &a, &key);  // the circle is passed over
  EXPECT_EQ(key, 0);
  // The line runs by -1, -1, whose direction is -3/4 pi. Sign rule 0 would refuse a negative typed
  // angle, but it is not applied to a picked one.
  EXPECT_NEAR(a, -3 * M_PI / 4, 1e-12);
  // The circle and key -700 each lead to another read, and the line is taken at the third.
  EXPECT_EQ(count("GET_DIRECT_DMS"), 3);
  EXPECT_TRUE(logged("CON_SET_PICK_OP #1 0"));
  // Statuses 1 to 5 and those above 6 end the field and leave the angle as it was.
  for (int32_t want : {4, 7, 951}) {
    INP_ANG(&cmcb, 2, 5, 1, 0, &a, &key);
    EXPECT_EQ(key, want);
    EXPECT_NEAR(a, -3 * M_PI / 4, 1e-12);
  }
  twtest::expect_golden("inp_ang.txt", twtest::session());
}

TEST(Geometry, VecterAndCrossing) {
  double x = 0, y = 0;
  VECTER(3, 4, 1.2, 0, &x, &y);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 4);
  VECTER(1, 1, M_PI / 2, 2, &x, &y);
  // M_PI / 2 is rounded, so its cosine is not quite 0 and x needs a tolerance.
  EXPECT_NEAR(x, 1, 1e-15);
  EXPECT_EQ(y, 3);

  double t = 9, s = 9;
  bool found = false;
  DBCRSPNT(0, 0, 1, 0, 0.5, -1, 0.5, 1, &x, &y, &t, &s, &found);
  EXPECT_TRUE(found);
  EXPECT_EQ(x, 0.5);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(t, 0.5);
  EXPECT_EQ(s, 0.5);
  // t along the first line, s along the second
  DBCRSPNT(0, 0, 4, 0, 1, -1, 1, 1, &x, &y, &t, &s, &found);
  // The crossing at x = 1 lies a quarter of the way along a line of length 4, so t is a fraction,
  // not a distance.
  EXPECT_EQ(t, 0.25);
  EXPECT_EQ(s, 0.5);
  // Parallel lines have no crossing, and the 42s show that the outputs are then left untouched.
  x = y = t = s = 42;
  DBCRSPNT(0, 0, 1, 0, 0, 1, 1, 1, &x, &y, &t, &s, &found);
  EXPECT_FALSE(found);
  EXPECT_EQ(x, 42);
  EXPECT_EQ(s, 42);
  DBCRSPNT(0, 0, 0, 0, 0, 0, 1, 1, &x, &y, &t, &s, &found);  // a line of no length
  EXPECT_FALSE(found);
}

}  // namespace
