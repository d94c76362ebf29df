// The panel composer: mark-up of buttons and input areas, defaults, free
// areas, the cell arithmetic and the panels that do not fit.
#include <gtest/gtest.h>

#include <string>

#include "console_support.h"
#include "y4appkit/console.h"
#include "y4appkit/console_input.h"
#include "y4tokuji/y4tokuji.h"

using contest::ConsoleTest;
using contest::text;

namespace {

// A panel line: the text padded to the panel's width, so that the cells
// of each line start where the default and free-area positions count.
qor::PStr row(std::string_view s, size_t width) {
  std::string t(s);
  t.resize(width, ' ');
  return qor::PStr(t);
}

class PanelTest : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    qor::tokuji::reset();
  }
  void TearDown() override {
    CLS_TOKUJI();
    qor::tokuji::reset();
    ConsoleTest::TearDown();
  }
  // The text of a snapshot line that starts with `head`.
  static std::string section(const std::string& snap, const std::string& head, int skip) {
    size_t at = snap.find(head);
    if (at == std::string::npos) return {};
    for (int i = 0; i <= skip; ++i) at = snap.find('\n', at) + 1;
    return snap.substr(at, snap.find('\n', at) - at);
  }
};

}  // namespace

TEST_F(PanelTest, MarkUpDefaultsAndFreeAreas) {
  OPN_TOKUJI(text("BUTTON.PAT").raw());
  CCB w{};
  OPEN_WINDOW(&w, 3, 20, text("").raw(), 7);
  EXPECT_EQ(GET_LPOS(23), 1);
  EXPECT_EQ(GET_CPOS(23), 0);
  SET_PANEL(row("a[123]b", 20).raw());
  SET_PANEL(row("\\012 x", 20).raw());
  SET_PANEL(row("\\250", 20).raw());
  SET_DEFAULT_INT(4, 0, 12, 42, 5);
  SET_FREE_DSP(2, 10, 2, 12, 8, 0);
  SET_FREE_DSP(2, 14, 2, 15, 1, 1);
  SET_FREE_DSP(2, 17, 2, 18, 1, 1);
  int32_t bid = 0, iid = 0;
  DSP_PANEL(&w, &bid, &iid);
  EXPECT_NE(bid, iid);

  const std::string snap = qor::con::snapshot();
  // The three lines; the CR LF pairs of the first two take no cells.
  EXPECT_EQ(qor::con::window_line(1, 0), "a[123]b        42   ");
  const uint16_t g1 = qor::tokuji::code_of("BUTTON.PAT", 12);
  const uint16_t g2 = qor::tokuji::code_of("BUTTON.PAT", 13);
  ASSERT_NE(g1, 0);
  char glyphs[32];
  std::snprintf(glyphs, sizeof glyphs, "<%04X><%04X>", g1, g2);
  EXPECT_EQ(qor::con::window_line(1, 1).substr(0, 12), std::string(glyphs)) << snap;
  EXPECT_EQ(qor::con::window_line(1, 2).substr(0, 4), "\\250");
  // Colours: the input area over the digits, the brackets normal; the
  // default in kind 4 (colour 2) at columns 15 and 16; the button in 5;
  // free areas in their kinds.
  EXPECT_EQ(section(snap, "colours", 0).substr(1, 20), "11222111111111122111");
  EXPECT_EQ(section(snap, "colours", 1).substr(1, 6), "555511");
  EXPECT_EQ(section(snap, "colours", 2).substr(1, 20), "55551111116661441441");
  // The items: the input area -201 and the free areas -301, -302 in the
  // input group, the button -101.
  EXPECT_NE(snap.find("0,2-0,4:-201"), std::string::npos) << snap;
  EXPECT_NE(snap.find("2,14-2,15:-301"), std::string::npos) << snap;
  EXPECT_NE(snap.find("2,17-2,18:-302"), std::string::npos) << snap;
  EXPECT_NE(snap.find("1,0-1,3:-101"), std::string::npos) << snap;
  EXPECT_EQ(snap.find(":-102"), std::string::npos) << snap;  // "\250" is text
  // 64 cells handed over.
  bool colours64 = false;
  for (const auto& l : qor::con::call_log())
    if (l.rfind("SET_CON_COLOR", 0) == 0 && l.find(" 64 ") != std::string::npos) colours64 = true;
  EXPECT_TRUE(colours64);
}

TEST_F(PanelTest, DefaultsStayInTheirFields) {
  CCB w{};
  OPEN_WINDOW(&w, 2, 10, text("").raw(), 7);
  SET_PANEL(row("abcdefghij", 10).raw());
  SET_PANEL(row("", 10).raw());
  SET_DEFAULT_INT(1, 0, 2, 42, 5);       // columns 5 and 6
  SET_DEFAULT_INT(1, 1, 0, 123456, 3);   // starts before its field: clipped
  SET_DEFAULT_REAL(1, 1, 5, 2.5, 2, 2);  // " 2.50": two integer places
  int32_t bid = 0, iid = 0;
  DSP_PANEL(&w, &bid, &iid);
  EXPECT_EQ(qor::con::window_line(1, 0), "abcde42hij");
  EXPECT_EQ(qor::con::window_line(1, 1), "456   2.50");
}

TEST_F(PanelTest, TitledPanelTakesItsSizeWhenShown) {
  CCB w{};
  OPEN_WINDOW(&w, 2, 12, text("設定").raw(), 0);
  SET_PANEL(row("[ab]", 12).raw());
  SET_PANEL(row("cd", 12).raw());
  int32_t bid = 0, iid = 0;
  DSP_PANEL(&w, &bid, &iid);
  const std::string snap = qor::con::snapshot();
  EXPECT_NE(snap.find("window #1 12x2"), std::string::npos) << snap;
  EXPECT_NE(snap.find(reinterpret_cast<const char*>(u8"title \"設定\"")), std::string::npos) << snap;
  EXPECT_NE(snap.find("0,1-0,2:-201"), std::string::npos) << snap;
  CLOSE_WINDOW(&w);
  EXPECT_EQ(qor::con::snapshot(), "");
}

TEST_F(PanelTest, PanelBeyond1024CellsIsRefused) {
  CCB w{};
  OPEN_WINDOW(&w, 20, 50, text("").raw(), 7);  // 1000 + 38 cells
  SET_PANEL(text("x").raw());
  SET_DEFAULT_STR(1, 19, 49, text("long text").raw());
  int32_t bid = 7, iid = 7;
  DSP_PANEL(&w, &bid, &iid);
  EXPECT_EQ(bid, 7);
  EXPECT_EQ(iid, 7);
  EXPECT_EQ(qor::con::snapshot(), "");
  // The largest that fits: 1024 cells.
  OPEN_WINDOW(&w, 2, 511, text("").raw(), 7);
  DSP_PANEL(&w, &bid, &iid);
  EXPECT_NE(qor::con::snapshot().find("511x2"), std::string::npos);
}
