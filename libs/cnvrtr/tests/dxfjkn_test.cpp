// The DXF condition screens played from console scripts: the paper kind
// field and its refusals, paper sizes by kind and direction, the movement
// between fields, the two scale display modes, automatic scale, cancel, the
// output screen, the end of a screen, and the console routines behind them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console_support.h"
#include "core/con_srv.h"
#include "dxf/dxfjkn.h"
#include "core/entry.h"
#include "y4conlib/console.h"
#include "y4tokuji/y4tokuji.h"

namespace {

using cnvrtr::DXFINCONVERTJOKENSET;
using cnvrtr::DXFOUTCONVERTJOKENSET;

// The arguments of the input screen.
struct InArgs {
  bool AutoSize = false;
  double SizW = 420, SizH = 297;  // A3 landscape
  bool AutoScale = false;
  double Scale = 1;
  int32_t Kei = 0;
  bool operator==(const InArgs&) const = default;
};

class DxfJkn : public contest::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    qor::tokuji::reset();
  }
  void TearDown() override {
    qor::tokuji::reset();
    ConsoleTest::TearDown();
  }
  int32_t run_in(const char* script, InArgs& a) {
    qor::con::use_script(script);
    int32_t rtn = 99;
    DXFINCONVERTJOKENSET(dbcb_, &a.AutoSize, &a.SizW, &a.SizH, &a.AutoScale, &a.Scale, &a.Kei, &rtn);
    return rtn;
  }
  uint8_t dbcb_[284] = {};
};

// Count of call-log lines that start with `head`.
int count_calls(const std::string& head) {
  int n = 0;
  for (const auto& l : qor::con::call_log()) n += l.rfind(head, 0) == 0;
  return n;
}

// Places (line,column) where the screen asked for input, in order.
std::vector<std::string> input_places() {
  std::vector<std::string> out;
  std::string place;
  for (const auto& l : qor::con::call_log()) {
    if (l.rfind("CON_LOCATE ", 0) == 0) {
      place = l.substr(l.find(' ', 11) + 1);
    } else if (l.rfind("GET_INT ", 0) == 0 || l.rfind("GET_REAL ", 0) == 0 ||
               l.rfind("GET_FUNCTION ", 0) == 0) {
      out.push_back(place);
    }
  }
  return out;
}

TEST_F(DxfJkn, PaperKindRefusesThirteenAndNinetyNineMeansAutomaticSize) {
  InArgs a;
  const int32_t rtn = run_in(
      "snapshot start\n"
      "click 0 11\n"
      "type 13\n"
      "snapshot refused\n"
      "type 99\n"
      "snapshot automatic\n"
      "key 5\n",
      a);
  EXPECT_EQ(rtn, 0);
  EXPECT_TRUE(a.AutoSize);
  EXPECT_EQ(a.SizH, 0);
  EXPECT_EQ(a.SizW, 0);
  EXPECT_EQ(count_calls("ERROR_DISP #1 0"), 1);
  // Asked again at the kind, then the direction follows a kind that is not 0.
  EXPECT_EQ(input_places(), (std::vector<std::string>{"10 6", "0 11", "0 11", "5 11"}));
  contest::expect_golden("dxfjkn_paper_kinds.txt", contest::session(qor::con::snapshots()));
}

TEST_F(DxfJkn, RefusedValuesOfEachFieldAreAskedAgain) {
  struct Case {
    const char* field;  // click on the field
    const char* bad;
    const char* good;
  } cases[] = {
      {"click 5 11", "3", "2"},          // direction 1 or 2
      {"click 7 8", "0", "0.5"},         // scale at least 0.00001
      {"click 0 11", "-1", "12"},        // kind 0 to 12 or 99
  };
  for (const auto& c : cases) {
    qor::con::reset();
    InArgs a;
    const std::string script = std::string(c.field) + "\ntype " + c.bad + "\ntype " + c.good + "\nkey 5\n";
    EXPECT_EQ(run_in(script.c_str(), a), 0) << c.field;
    EXPECT_EQ(count_calls("ERROR_DISP #1 0"), 1) << c.field;
  }
  // Free sizes below 0.1 are refused too.
  qor::con::reset();
  InArgs a;
  a.SizH = 300;  // no standard size: kind 0
  EXPECT_EQ(run_in("click 1 7\ntype 0.05\ntype 250\nkey 5\n", a), 0);
  EXPECT_EQ(count_calls("ERROR_DISP #1 0"), 1);
  EXPECT_EQ(a.SizH, 250);
  EXPECT_EQ(a.SizW, 420);
}

TEST_F(DxfJkn, A3InPortraitThenLandscape) {
  InArgs a;
  a.AutoSize = true;
  a.SizH = a.SizW = 0;
  const int32_t rtn = run_in(
      "click 5 17\n"  // 縦
      "click 2 21\n"  // A3
      "snapshot portrait\n"
      "click 5 23\n"  // 横
      "snapshot landscape\n"
      "key 8\n",
      a);
  EXPECT_EQ(rtn, 0);
  EXPECT_FALSE(a.AutoSize);
  EXPECT_EQ(a.SizH, 297);
  EXPECT_EQ(a.SizW, 420);
  const auto snaps = qor::con::snapshots();
  ASSERT_EQ(snaps.size(), 2u);
  EXPECT_NE(snaps[0].find(contest::shown("[ 4]    420.0×  297.0")), std::string::npos) << snaps[0];
  EXPECT_NE(snaps[1].find(contest::shown("[ 4]    297.0×  420.0")), std::string::npos) << snaps[1];
  contest::expect_golden("dxfjkn_paper_direction.txt", contest::session(snaps));
}

TEST_F(DxfJkn, ArrowsMoveBetweenFields) {
  struct Case {
    const char* what;
    double h, w;
    const char* script;
    std::vector<std::string> places;
  } cases[] = {
      {"A4: down from the kind to the direction, up back to the kind", 210, 297,
       "click 0 11\nkey down\nkey up\nkey 5\n", {"10 6", "0 11", "5 11", "0 11"}},
      {"free: down to the height, right to the width, left back", 300, 400,
       "click 0 11\nkey down\nkey right\nkey left\nkey 5\n", {"10 6", "0 11", "1 7", "1 18", "1 7"}},
      {"free: the width goes down to the direction, up to the height", 300, 400,
       "click 1 18\nkey down\nkey up\nkey 5\n", {"10 6", "1 18", "5 11", "1 7"}},
      {"A4: the free fields are not taken by a click", 210, 297,
       "click 1 7\nclick 1 18\nkey 5\n", {"10 6", "10 6", "10 6"}},
      {"down stops at the confirmation, up at the kind", 210, 297,
       "key down\nclick 0 11\nkey up\nkey 5\n", {"10 6", "10 6", "0 11", "0 11"}},
      {"a typed kind 0 goes on to the height, a typed height to the width", 210, 297,
       "click 0 11\ntype 0\ntype 150\nkey 5\n", {"10 6", "0 11", "1 7", "1 18"}},
      {"the direction goes on to the scale, the scale to the confirmation", 210, 297,
       "click 5 11\ntype 1\ntype 2\nkey 5\n", {"10 6", "5 11", "7 8", "10 6"}},
  };
  for (const auto& c : cases) {
    qor::con::reset();
    InArgs a;
    a.SizH = c.h;
    a.SizW = c.w;
    EXPECT_EQ(run_in(c.script, a), 0) << c.what;
    EXPECT_EQ(input_places(), c.places) << c.what;
  }
}

TEST_F(DxfJkn, ScaleShownAsItsReciprocalInTheSecondMode) {
  InArgs a;
  a.Scale = 0.5;
  const int32_t rtn = run_in(
      "snapshot mode1\n"
      "click 7 0\n"
      "snapshot mode2\n"
      "key 5\n",
      a);
  EXPECT_EQ(rtn, 0);
  EXPECT_EQ(a.Scale, 0.5);
  const auto snaps = qor::con::snapshots();
  ASSERT_EQ(snaps.size(), 2u);
  EXPECT_NE(snaps[0].find("[  0.50000]"), std::string::npos) << snaps[0];
  EXPECT_NE(snaps[1].find(" 1/[    2.000]"), std::string::npos) << snaps[1];
  contest::expect_golden("dxfjkn_scale_modes.txt", contest::session(snaps));

  // A scale typed in the second mode is the reciprocal of the one returned;
  // switching back shows the first mode's value again.
  struct Case {
    const char* script;
    double scale;
  } cases[] = {
      {"click 7 0\nclick 7 8\ntype 4\nkey 5\n", 0.25},
      {"click 7 0\nclick 7 8\ntype 4\nclick 7 0\nkey 5\n", 0.25},
      {"click 7 0\nclick 7 0\nkey 5\n", 0.5},
  };
  for (const auto& c : cases) {
    qor::con::reset();
    InArgs b;
    b.Scale = 0.5;
    EXPECT_EQ(run_in(c.script, b), 0) << c.script;
    EXPECT_DOUBLE_EQ(b.Scale, c.scale) << c.script;
  }
}

TEST_F(DxfJkn, TypedScaleClearsAutomaticScaleAndItsPickSetsIt) {
  InArgs a;
  a.AutoScale = true;
  EXPECT_EQ(run_in("click 7 8\ntype 0.25\nkey 5\n", a), 0);
  EXPECT_FALSE(a.AutoScale);
  EXPECT_EQ(a.Scale, 0.25);

  qor::con::reset();
  InArgs b;
  // From the scale field the pick of "自動" goes on to the confirmation.
  EXPECT_EQ(run_in("click 7 8\nclick 7 20\nkey 5\n", b), 0);
  EXPECT_TRUE(b.AutoScale);
  EXPECT_EQ(b.Scale, 1);
  EXPECT_EQ(input_places(), (std::vector<std::string>{"10 6", "7 8", "10 6"}));
}

TEST_F(DxfJkn, CancelReturnsEveryArgumentAsItCame) {
  InArgs a;
  a.Scale = 0.5;
  const InArgs before = a;
  const int32_t rtn = run_in(
      "click 4 5\n"     // automatic size
      "click 5 17\n"    // portrait
      "click 2 3\n"     // A0
      "click 7 8\n"     // scale field
      "type 3\n"
      "click 7 0\n"     // second display mode
      "click 7 20\n"    // automatic scale
      "click 8 18\n"    // entity coordinates
      "key cancel\n",
      a);
  EXPECT_EQ(rtn, -1);
  EXPECT_EQ(a, before);
  EXPECT_EQ(count_calls("CON_CLOSE #1"), 1);
  EXPECT_EQ(qor::con::snapshot(), "");
}

TEST_F(DxfJkn, CoordinateModeAndPaperPicksOnConfirm) {
  InArgs a;
  EXPECT_EQ(run_in("click 8 18\nclick 3 15\nkey 5\n", a), 0);  // entity coordinates, B2
  EXPECT_EQ(a.Kei, 1);
  EXPECT_EQ(a.SizH, 515);
  EXPECT_EQ(a.SizW, 728);  // landscape as the A3 it came as
  qor::con::reset();
  InArgs b;
  b.Kei = 1;
  EXPECT_EQ(run_in("click 8 10\nclick 1 4\nkey 5\n", b), 0);  // drawing coordinates, free size
  EXPECT_EQ(b.Kei, 0);
  EXPECT_EQ(b.SizH, 297);
  EXPECT_EQ(b.SizW, 420);
  EXPECT_FALSE(b.AutoSize);
}

TEST_F(DxfJkn, OutputScreenTakesAnUnknownModeAsDrawingCoordinates) {
  qor::con::use_script("snapshot start\nclick 0 18\nsnapshot entity\nkey 5\n");
  int32_t Kei = 7, rtn = 99;
  DXFOUTCONVERTJOKENSET(dbcb_, &Kei, &rtn);
  EXPECT_EQ(rtn, 0);
  EXPECT_EQ(Kei, 1);
  contest::expect_golden("dxfjkn_output.txt", contest::session(qor::con::snapshots()));

  struct Case {
    const char* script;
    int32_t kei_in, kei, rtn;
  } cases[] = {
      {"key 5\n", 7, 0, 0},
      {"key 8\n", 1, 1, 0},
      {"click 0 10\nkey cancel\n", 1, 1, -1},
      {"click 0 18\nkey cancel\n", -3, 0, -1},
      {"click 2 8\nkey 4\nclick 0 10\nkey 8\n", 1, 0, 0},  // other codes do nothing
  };
  for (const auto& c : cases) {
    qor::con::reset();
    qor::con::use_script(c.script);
    int32_t k = c.kei_in, r = 99;
    DXFOUTCONVERTJOKENSET(dbcb_, &k, &r);
    EXPECT_EQ(k, c.kei) << c.script;
    EXPECT_EQ(r, c.rtn) << c.script;
    EXPECT_EQ(count_calls("CON_CLOSE #1"), 1) << c.script;
  }
}

TEST_F(DxfJkn, FinishWithoutAWindowDoesNothing) {
  cnvrtr::DXFCONVERTJOKENSETFINISH();
  EXPECT_TRUE(qor::con::call_log().empty());
  // After a screen has closed its window a second finish does nothing more.
  InArgs a;
  run_in("key 5\n", a);
  cnvrtr::DXFCONVERTJOKENSETFINISH();
  EXPECT_EQ(count_calls("CON_CLOSE"), 1);
  EXPECT_EQ(count_calls("HIT_BOX_ALLKILL"), 1);
}

TEST_F(DxfJkn, CursorShapesOfEachModeAndNoneForAnUnknownMode) {
  CCB ccb{};
  CON_OPEN(&ccb, 10, 2);
  for (int32_t mode : {1, 2, 3, 0, 4, -1}) cnvrtr::PTN_CUR_SET(&ccb, mode);
  std::vector<std::string> shapes;
  for (const auto& l : qor::con::call_log())
    if (l.rfind("CHG_PCUR", 0) == 0) shapes.push_back(l);
  EXPECT_EQ(shapes, (std::vector<std::string>{"CHG_PCUR #1 1 2 4", "CHG_PCUR #1 3 3 3", "CHG_PCUR #1 5 5 5"}));
  CON_CLOSE(&ccb);
}

TEST_F(DxfJkn, InputsKeepTheValueUnlessOneWasEntered) {
  CCB ccb{};
  CON_OPEN(&ccb, 20, 2);
  qor::con::use_script("type \"12\" 3\ntype 34\ntype \"2.5\" 7\ntype 2.5\nclick 0 0\n");
  int32_t n = 5, fun = -1;
  cnvrtr::INPUT_INTEGER(&ccb, 0, 0, 3, &n, &fun);
  EXPECT_EQ(fun, 3);
  EXPECT_EQ(n, 5);
  cnvrtr::INPUT_INTEGER(&ccb, 0, 0, 3, &n, &fun);
  EXPECT_EQ(fun, 0);
  EXPECT_EQ(n, 34);
  double r = 1;
  cnvrtr::INPUT_LONGREAL(&ccb, 1, 0, 3, 2, &r, &fun);
  EXPECT_EQ(fun, 7);
  EXPECT_EQ(r, 1);
  cnvrtr::INPUT_LONGREAL(&ccb, 1, 0, 3, 2, &r, &fun);
  EXPECT_EQ(fun, 0);
  EXPECT_EQ(r, 2.5);
  cnvrtr::INPUT_KAKUNIN(&ccb, 1, 5, &fun);
  EXPECT_EQ(fun, 7);  // a click on no box waits on; the script then ends
  CON_CLOSE(&ccb);
}

}  // namespace
