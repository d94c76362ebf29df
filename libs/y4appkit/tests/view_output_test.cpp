// Rubber band, drag and temporary figures of the library on a drawing file
// opened in process: what reaches the view-output buffer (its call log)
// and the drawing interface (its call log), call by call.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4appkit/blocks.h"
#include "y4appkit/drawcoord.h"
#include "y4appkit/rubber_band.h"
#include "y4appkit/survey.h"
#include "y4appkit/view_output.h"
#include "y4appkit/view_range.h"
#include "y4dbcal/call_log.h"
#include "y4dbcal/y4dbcal.h"
#include "y4vobuff/call_log.h"

namespace {

using Log = std::vector<std::string>;

COD_REC pt(double x, double y) {
  COD_REC p{};
  p.x = x;
  p.y = y;
  p.height = 99;
  return p;
}

std::vector<uint8_t> ptext(const std::string& s) {
  std::vector<uint8_t> b(256, 0);
  qor::pstr_set(b.data(), s, 255);
  return b;
}

// The values of a log line after its name.
std::vector<double> values(const std::string& line) {
  std::istringstream in(line);
  std::string name;
  in >> name;
  std::vector<double> v;
  double d;
  while (in >> d) v.push_back(d);
  return v;
}

class ViewOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(DB_OPEN(dbcb, "B:\\OUT.DRW"), 0);
    SET_DBCB(dbcb);
    y4vobuff::call_log_on();
  }
  void TearDown() override {
    y4vobuff::call_log_off();
    y4dbcal::call_log_off();
    VO_UNLNK();
    DB_CLOSE(dbcb);
    uint8_t none[kDbcalDbcbSize] = {};
    qor::st_i16(none + kDbcalDbIdOffset, -1);
    SET_DBCB(none);
  }
  // The buffer's calls made by `f` alone.
  Log calls(const std::function<void()>& f) {
    y4vobuff::call_log_on();
    f();
    return y4vobuff::call_log();
  }
  std::string id_of(int16_t pen, int16_t kind) {
    return std::to_string(ATT_LINE(dbcb, pen, kind, 0, 0, 0));
  }

  qortest::TempWorkspace ws;
  uint8_t dbcb[kDbcalDbcbSize] = {};
};

TEST_F(ViewOutput, RubberBandAndDragCalls) {
  SET_RABX(30);
  SET_RABY(40);
  const COD_REC p = pt(1, 2), q = pt(3, 4), s = pt(5, 6);
  struct Case {
    std::function<void()> call;
    Log made;
  };
  const Case cases[] = {
      {RBR_LNK, {}},
      {STT_RBR, {"AVO_RABERS"}},
      {END_RBR, {"AVO_RABERE"}},
      {CLR_RBR, {"AVO_RABER_CLEAR"}},
      {RBR_UNLNK, {"AVO_RABER_CLEAR"}},
      {[&] { SET_RBR_LINE(&p); }, {"AVO_RABER_LINE 1 2 30 40"}},
      {[&] { SET_RBR_KKEI(&p, 7.5); }, {"AVO_RABER_RECT 1 2 30 40 7.5"}},
      // The real argument is not used: about p through the moving point.
      {[&] { SET_RBR_CIRC(&p, 99); }, {"AVO_RABER_CIRCLE2 1 2 30 40"}},
      {[&] { SET_RBR_ARCH(&p, &s); }, {"AVO_RABER_ARC 1 2 30 40 5 6"}},
      {[&] { SET_RBR_ARC2(&p, 5); }, {}},
      {[&] { DSP_RBR_LINE(&p, &q); }, {"AVO_RABER_LINE 1 2 3 4"}},
      {[&] { DSP_RBR_ARCH(&p, &q, &s); }, {"AVO_RABER_ARC 1 2 3 4 5 6"}},
      {DRG_LNK, {}},
      {[&] { STT_DRG(&p); }, {"AVO_DRAGS 0 1 2"}},
      {[&] { SET_DRG_MODE(2), STT_DRG(&p); }, {"AVO_DRAGS 2 1 2"}},
      {[&] { SET_DRG_MODE(5), STT_DRG(&p); }, {"AVO_DRAGS 0 1 2"}},
      {[&] { SET_DRG_MODE(1), DRG_LNK(), STT_DRG(&p); }, {"AVO_DRAGS 0 1 2"}},
      {END_DRG, {"AVO_DRAG_CLEAR", "AVO_DRAGE"}},
      {DRG_UNLNK, {"AVO_DRAG_CLEAR"}},
      {[&] { SET_DRG_LINE(&p, &q); }, {"AVO_DRAG_LINE 1 2 3 4"}},
      {[&] { SET_DRG_KKEI(&p, &q); }, {"AVO_DRAG_RECT 1 2 3 4 0"}},
      {[&] { SET_DRG_CIRC(&p, 2.5); }, {"AVO_DRAG_CIRCLE 1 2 2.5"}},
      {[&] { SET_DRG_ARCH(&p, &q, &s); }, {"AVO_DRAG_ARC 1 2 3 4 5 6"}},
  };
  int row = 0;
  for (const Case& c : cases) EXPECT_EQ(calls(c.call), c.made) << "row " << row++;
}

TEST_F(ViewOutput, SymbolNamesAreCutTo80) {
  const COD_REC p = pt(1, 2), q = pt(3, 4);
  const std::string long_name(90, 'N');
  EXPECT_EQ(calls([&] { SET_DRG_SYMB(&p, &q, 2, 0.5, ptext(long_name).data()); }),
            Log{"AVO_DRAG_SYMBOL 2 1 2 3 4 0.5 \"" + std::string(80, 'N') + "\""});
  // Never inside a double-byte character.
  const std::string wide = std::string(79, 'N') + "\x88\x9F";
  EXPECT_EQ(calls([&] { SET_DRG_CSYM(&p, 2, 0.5, ptext(wide).data()); }),
            Log{"AVO_DRAG_CSYMBOL 2 1 2 0.5 \"" + std::string(79, 'N') + "\""});
  const Log symb = calls([&] { SET_RBR_SYMB(&p, 1.5); });
  ASSERT_EQ(symb.size(), 1u);
  EXPECT_EQ(symb[0].rfind("AVO_RABER_SYMBOL 1.5 ", 0), 0u) << symb[0];
  EXPECT_NE(symb[0].find(" 0 \"poipoi\""), std::string::npos) << symb[0];
  const std::vector<double> v = values(symb[0]);
  ASSERT_EQ(v.size(), 6u);
  EXPECT_EQ(v[3] - v[1], 10) << "the second point 10 to the right";
  EXPECT_EQ(v[4], v[2]);
}

// The symbol's point goes through the view frame (entity coordinates,
// mode 102); the line's does not.
TEST_F(ViewOutput, OnlyTheSymbolGoesThroughTheViewFrame) {
  const double t[9] = {100, 200, 2, 2, 0, 10, 20, 0, 0};  // (100, 200) scaled 2 to (10, 20)
  uint8_t vname[17] = {};
  qor::pstr_set(vname, "V1", 16);
  DEF_VFIELD(dbcb, 1, vname, t);
  SET_VFNO(1);
  SET_EORZ(102);
  SET_SORM(2);
  VO_VIEW_CHANGE();
  SET_RABX(0);
  SET_RABY(0);
  const COD_REC p = pt(101, 203);
  EXPECT_EQ(calls([&] { SET_RBR_SYMB(&p, 1); }), Log{"AVO_RABER_SYMBOL 1 12 26 22 26 0 \"poipoi\""});
  EXPECT_EQ(calls([&] { SET_RBR_LINE(&p); }), Log{"AVO_RABER_LINE 101 203 0 0"});
  SET_EORZ(0);
  SET_SORM(0);
  VO_VIEW_CHANGE();
}

// The arc about a centre: the two sides give the two complementary arcs;
// with the centre halfway between the ends the middle points lie half the
// chord either side of it.
TEST_F(ViewOutput, ArcMiddlePointsByCentre) {
  const COD_REC a = pt(0, 0), b = pt(10, 0), c = pt(5, 0);
  std::vector<double> m[2];
  for (uint8_t side : {0, 1}) {
    const Log made = calls([&] { DSP_RBR_ARC3(&a, &b, &c, side); });
    ASSERT_EQ(made.size(), 1u);
    const std::vector<double> v = values(made[0]);
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(v[0], 0);
    EXPECT_EQ(v[5], 0);
    m[side] = {v[2], v[3]};
  }
  EXPECT_NEAR(m[0][0], 5, 1e-9);
  EXPECT_NEAR(m[1][0], 5, 1e-9);
  EXPECT_NEAR(std::abs(m[0][1]), 5, 1e-9);
  EXPECT_NEAR(m[0][1], -m[1][1], 1e-9);
}

TEST_F(ViewOutput, AfterVoLnkFiguresDrawInTheColourBracket) {
  y4dbcal::call_log_on();
  VO_LNK();
  EXPECT_EQ(y4dbcal::call_count("ATT_LINE"), 1);
  const std::string id = id_of(1, 0);
  EXPECT_EQ(std::to_string(CUR_VOL_ID()), id);
  const COD_REC p = pt(1, 2), q = pt(3, 4);
  EXPECT_EQ(calls([&] { DSP_VO_LINE(&p, &q); }),
            (Log{"AVO_COLOR_START", "AVO_LINE 1 " + id + " 1 2 3 4", "AVO_COLOR_END"}));
  EXPECT_EQ(calls([&] { DSP_VO_CIRC(&p, 3); }),
            (Log{"AVO_COLOR_START", "AVO_CIRC 1 " + id + " 1 2 3", "AVO_COLOR_END"}));
  EXPECT_EQ(calls([&] { DSP_VO_CLOTHOID(60, &p, 0, 0.5, &q, 100, 0.25); }),
            (Log{"AVO_COLOR_START", "AVO_CLOT 1 " + id + " 60 1 2 0 0.5 3 4 100 0.25", "AVO_COLOR_END"}));
  EXPECT_EQ(calls(AP_VO_CLEAR), Log{"AVO_CLR"});
}

TEST_F(ViewOutput, EraseModeBracketsEveryFigure) {
  VO_LNK();
  SET_VO_CLR(5);
  SET_VO_MODE(1);
  EXPECT_EQ(CUR_VO_MODE(), 1);
  const COD_REC a = pt(0, 0), b = pt(10, 0), c = pt(5, 0);
  const std::function<void()> figures[] = {
      [&] { DSP_VO_LINE(&a, &b); },          [&] { DSP_VO_ARCH(&a, &c, &b); },
      [&] { DSP_VO_ARC2(&a, &b, 5, 0); },    [&] { DSP_VO_ARC3(&a, &b, &c, 1); },
      [&] { DSP_VO_CIRC(&a, 1); },           [&] { DSP_VO_CLOTHOID(1, &a, 0, 0, &b, 0, 0); },
  };
  for (const auto& f : figures) {
    const Log made = calls(f);
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(made.front(), "AVO_ERASE_START");
    EXPECT_EQ(made.back(), "AVO_ERASE_END");
  }
  SET_VO_MODE(0);
}

TEST_F(ViewOutput, AColourOfItsOwnDrawsWithoutABracket) {
  VO_LNK();
  const COD_REC p = pt(1, 2), q = pt(3, 4);
  y4dbcal::call_log_on();
  SET_VO_CLR(5);
  EXPECT_EQ(y4dbcal::call_count("ATT_LINE"), 1);
  const std::string five = std::to_string(CUR_VOL_ID());
  EXPECT_EQ(five, id_of(5, 0));
  EXPECT_NE(five, id_of(1, 0));
  EXPECT_EQ(calls([&] { DSP_VO_LINE(&p, &q); }), Log{"AVO_LINE 1 " + five + " 1 2 3 4"});

  // Back to the colour bracket; nothing registered, the id stays.
  y4dbcal::call_log_on();
  SET_VO_CLR(0);
  EXPECT_EQ(y4dbcal::call_count("ATT_LINE"), 0);
  EXPECT_EQ(calls([&] { DSP_VO_LINE(&p, &q); }),
            (Log{"AVO_COLOR_START", "AVO_LINE 1 " + five + " 1 2 3 4", "AVO_COLOR_END"}));

  // A line kind registers even with the default colour on, with the
  // colour given last.
  y4dbcal::call_log_on();
  SET_VO_LK(3, 0, 0, 0);
  EXPECT_EQ(y4dbcal::call_count("ATT_LINE"), 1);
  EXPECT_EQ(std::to_string(CUR_VOL_ID()), id_of(5, 3));
}

TEST_F(ViewOutput, TheSymbolGoesToTheInterfacesView) {
  VO_LNK();
  const COD_REC p = pt(1, 2), q = pt(3, 4);
  y4dbcal::call_log_on();
  DSP_VO_SYMB(&p, &q, 2.5, ptext("KIJUN").data());
  EXPECT_EQ(y4dbcal::call_log(), (Log{"ATT_SYMB", "VO_COLOR_START", "VO_SYMB", "VO_COLOR_END"}));
  EXPECT_EQ(y4vobuff::call_names(), (Log{"AVO_STT", "AVO_COLOR_START", "AVO_COLOR_END"}));
}

// Before any VO_LNK: id 0, no default colour, draw mode, so a figure goes
// out without a bracket. Run in a fresh process (the state is the
// process's, and other tests change it).
void line_at_load() {
  y4vobuff::call_log_on();
  const COD_REC p = pt(1, 2), q = pt(3, 4);
  DSP_VO_LINE(&p, &q);
  const bool ok =
      CUR_VO_MODE() == 0 && CUR_VOL_ID() == 0 && y4vobuff::call_log() == Log{"AVO_LINE 1 0 1 2 3 4"};
  std::_Exit(ok ? 0 : 1);
}

TEST(ViewOutputAtLoad, FiguresDrawWithoutABracket) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(line_at_load(), ::testing::ExitedWithCode(0), "");
}

TEST(ViewOutputId, TheLowHalfOfTheAttributeId) {
  for (auto [id, low] : {std::pair{65537, 1}, {-1, -1}, {0x18000, -32768}, {7, 7}}) {
    appkit::set_vo_line_id(id);
    EXPECT_EQ(CUR_VOL_ID(), low) << id;
  }
  appkit::set_vo_line_id(0);
}

}  // namespace
