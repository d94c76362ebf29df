// Texts and numbers picked in a drawing file opened in process and kept by
// the library: the walk over the candidates of a pick, the numbers of
// picked texts in the fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console_support.h"
#include "drawfix/drawfix.h"
#include "kept_drawing.h"
#include "qcore/record.h"
#include "qortest/tempdir.h"
#include "y4appkit/blocks.h"
#include "y4appkit/consrv.h"
#include "y4appkit/drawcoord.h"
#include "y4conlib/console.h"
#include "y4dbcal/pick.h"
#include "y4dbcal/y4dbcal.h"

namespace {

constexpr const char* kPath = "B:\\PICK.DRW";

// Spots of the drawing (texts of size 3 from the spot's x; a pick at
// (x + 1, 1) meets every element of the spot):
//   x = 0    "ABC", a line through it, "ABC" again (the newest)
//   x = 100  "１２" (full-width digits)
//   x = 200  "No.7", "X", "ABC" (the newest)
//   x = 300  "A B C"
//   x = 400  "１２．５" (full-width)
class ConsrvPick : public contest::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    {
      drawfix::Builder b(kPath);
      ASSERT_TRUE(b.ok());
      abc1_ = b.text(0, 0, "ABC");
      line_ = b.line(-5, 1, 20, 1);
      abc2_ = b.text(0, 0, "ABC");
      b.text(100, 0, "１２");
      b.text(200, 0, "No.7");
      b.text(200, 0, "X");
      b.text(200, 0, "ABC");
      b.text(300, 0, "A B C");
      b.text(400, 0, "１２．５");
      b.close();
    }
    ASSERT_TRUE(drawing_.open(kPath));
  }
  void TearDown() override {
    drawing_.close();
    ConsoleTest::TearDown();
  }
  // Every text of one pick at a spot, in the order they come.
  static std::vector<std::string> walk(double x) {
    std::vector<std::string> out;
    bool first = true;
    uint8_t t[81];
    while (out.size() < 20 && PICK_MOJIRETSU(&first, x + 1, 1, 0.5, t))
      out.emplace_back(qor::pstr_view(t));
    return out;
  }

  qortest::TempWorkspace ws_;
  contest::KeptDrawing drawing_;
  int32_t abc1_ = 0, line_ = 0, abc2_ = 0;
};

TEST_F(ConsrvPick, TextsOfOnePickComeOnceEachAndTheWalkEnds) {
  EXPECT_EQ(walk(0), (std::vector<std::string>{"ABC", "ABC"}));
  EXPECT_EQ(walk(100), (std::vector<std::string>{"１２"}));
  EXPECT_EQ(walk(200), (std::vector<std::string>{"ABC", "X", "No.7"}));
  EXPECT_TRUE(walk(50).empty());

  // Another pick of the same drawing between the calls starts the
  // interface's walk again; an element the pick has read already ends it
  // rather than coming back.
  bool first = true;
  uint8_t t[81];
  ASSERT_TRUE(PICK_MOJIRETSU(&first, 1, 1, 0.5, t));
  EXPECT_FALSE(first);
  ASSERT_TRUE(PICK_MOJIRETSU(&first, 1, 1, 0.5, t));  // past the line to the older "ABC"
  int32_t n = 0;
  uint8_t other[kDbcalDbcbSize];
  std::copy(drawing_.dbcb, drawing_.dbcb + kDbcalDbcbSize, other);
  PIC_PRM(other, 1, 1, 0.5, &n);
  EXPECT_EQ(n, abc2_);
  EXPECT_FALSE(PICK_MOJIRETSU(&first, 1, 1, 0.5, t));
  EXPECT_FALSE(PICK_MOJIRETSU(&first, 1, 1, 0.5, t));
}

TEST_F(ConsrvPick, NumbersOfPickedTexts) {
  int32_t i = -1;
  double r = -1;
  EXPECT_TRUE(PICK_SEISUU(101, 1, 0.5, &i));
  EXPECT_EQ(i, 12);
  EXPECT_TRUE(PICK_SEISUU(201, 1, 0.5, &i));  // past "ABC" and "X"
  EXPECT_EQ(i, 7);
  EXPECT_TRUE(PICK_JISSUU(401, 1, 0.5, &r));
  EXPECT_EQ(r, 12.5);
  EXPECT_TRUE(PICK_JISSUU(201, 1, 0.5, &r));  // "No.7" gives ".7"
  EXPECT_EQ(r, 0.7);
  i = -1;
  EXPECT_FALSE(PICK_SEISUU(1, 1, 0.5, &i));  // the same text twice, no digits: it ends
  EXPECT_FALSE(PICK_SEISUU(50, 1, 0.5, &i));
  EXPECT_EQ(i, -1);

  // No kept drawing: nothing is picked.
  uint8_t none[kDbcalDbcbSize] = {};
  qor::st_i16(none + kDbcalDbIdOffset, 0);
  SET_DBCB(none);
  EXPECT_FALSE(PICK_SEISUU(101, 1, 0.5, &i));
  bool first = true;
  uint8_t t[81];
  EXPECT_FALSE(PICK_MOJIRETSU(&first, 101, 1, 0.5, t));
  EXPECT_TRUE(first);
}

TEST_F(ConsrvPick, FieldsTakePickedNumbersAndTexts) {
  CCB w{};
  CON_OPEN(&w, 20, 3);
  // 1..10: 0 and 11 typed, the picked full-width 12 and a text without
  // digits are read again; 10 is taken.
  qor::con::use_script(
      "type 0\ntype 11\npick 101 1 0.5\npick 1 1 0.5\ntype 10\n"
      "pick 101 1 0.5\n"
      "pick 401 1 0.5\n"
      "pick 301 1 0.5\n");
  int32_t value = 3, status = -1;
  GET_INT_SP(&w, 0, 0, 4, 1, 10, &value, &status);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(status, 0);
  const auto log = qor::con::call_log();
  EXPECT_EQ(std::count(log.begin(), log.end(), "DSP_INT #1 12 4"), 1);
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::string& l) { return l.rfind("GET_INT #1", 0) == 0; }),
            5);

  GET_INT_SP(&w, 0, 0, 4, 1, 99, &value, &status);
  EXPECT_EQ(value, 12);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(qor::con::window_line(1, 0).substr(0, 4), "  12");

  double real = 0;
  GET_REL_SP(&w, 1, 0, 4, 3, 0, 100, &real, &status);
  EXPECT_EQ(real, 12.5);
  EXPECT_EQ(status, 0);

  uint8_t t[81] = {};
  GET_STR_SP(&w, 2, 0, 6, t, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(qor::pstr_view(t), "ABC   ");
  EXPECT_EQ(qor::con::window_line(1, 2).substr(0, 6), "ABC   ");
}

// Cursor pattern 2 gives the read point in the kept drawing's entity
// coordinates.
TEST_F(ConsrvPick, PointFieldInEntityCoordinates) {
  CCB w{};
  CON_OPEN(&w, 20, 1);
  qor::con::use_script("pcur 2\npick 12.5 -7.25 1\n");
  double x = 0, y = 0;
  int32_t status = -1;
  GET_XY_SP(&w, 0, 0, &x, &y, &status);
  EXPECT_EQ(status, 0);
  const COD_REC in{12.5, -7.25, 0, 0};
  COD_REC out{};
  CHG_Z_ZTOE(&in, &out);
  EXPECT_EQ(x, out.x);
  EXPECT_EQ(y, out.y);
}

}  // namespace
