// The mouse and keyboard of a document window and its cell editor,
// driven through the interaction with a fake clock: tool gestures, ruled
// lines, the keys between cells, typing into cells.
#include <gtest/gtest.h>

#include <cstring>

#include "fake_window.h"
#include "page_fixture.h"
#include "shteditr_core/support.h"
#include "y4cdocio/y4cdocio.h"

using namespace shted;
using shtedtest::Window;

namespace {

int32_t count_items(CdaDoc* d) {
  int32_t n = 0;
  CdaGetPageDataCount(d, &n);
  return n;
}

// Starts from a zeroed record and drops the return code, so a test needing proof that the chart
// exists must check that first.
CdaChartInf chart_inf(CdaDoc* d, uint16_t chart) {
  CdaChartInf ci{};
  CdaGetChartInf(d, chart, &ci);
  return ci;
}

// The buffer takes 255 bytes of text and the terminator, which is just the length that the
// long-text test expects to be stored.
std::string cell_text(CdaDoc* d, uint16_t chart, int32_t r, int32_t c) {
  CdaCellAttr a{};
  char text[256] = {};
  CdaGetChartCell(d, chart, r, c, &a, text);
  return text;
}

}  // namespace

// The limit lies between 150 and 151 ms: a drag released at 150 ms leaves no chart, one released
// at 151 ms makes it. Each case gets its own page and window, so the expected count is that of a
// single gesture.
TEST(Interaction, ChartGestureUnderAndOver150Ms) {
  struct Case {
    int64_t ms;
    int32_t charts;
  } cases[] = {{100, 0}, {150, 0}, {151, 1}, {400, 1}};
  for (const Case& k : cases) {
    shtedtest::Page page;
    Window w;
    w.attach(page.doc);
    w.c.EnterToolMode(kToolChart);
    w.move(w.dots(100, 100));
    w.press(w.dots(100, 100));
    w.move(w.dots(600, 400));
    w.release(w.dots(600, 400), k.ms);
    SCOPED_TRACE(k.ms);
    EXPECT_EQ(count_items(&page.doc), k.charts);
    EXPECT_EQ(w.c.ToolMode, kToolSelect);  // the tool ends either way
    if (k.charts) {
      uint16_t ref = 0;
      // The reference goes in as 0 and comes back naming the page's first item, here the only one.
      ASSERT_EQ(CdaNextPageData(&page.doc, &ref), 0);
      CdaChartInf ci = chart_inf(&page.doc, ref);
      // Positions are in tenths of a millimetre, but the gesture is made in window dots, so a
      // difference of 0.2 mm is allowed.
      EXPECT_NEAR(ci.left, 100, 2);
      EXPECT_NEAR(ci.top, 100, 2);
      EXPECT_EQ(w.c.Buff.GetCount(), 1);
      EXPECT_EQ(w.win.dialogs, (std::vector<std::string>{"chart"}));
    }
  }
}

// The press and release share one point and are 50 ms apart. A chart drag that short is dropped,
// while the text tool still places its item and ends.
TEST(Interaction, TextQuickClickPlacesTheTextWhereItWasPressed) {
  shtedtest::Page page;
  Window w;
  w.attach(page.doc);
  w.c.EnterToolMode(kToolText);
  SheetPoint at = w.dots(300, 500);
  w.move(at);
  w.press(at);
  w.release(at, 50);
  ASSERT_EQ(count_items(&page.doc), 1);
  EXPECT_EQ(w.c.ToolMode, kToolSelect);
  uint16_t ref = 0;
  CdaNextPageData(&page.doc, &ref);
  CdaTextRec rec{};
  char text[256] = {};
  ASSERT_EQ(CdaGetText(&page.doc, ref, &rec, text), 0);
  EXPECT_STREQ(text, "TEXT");
  EXPECT_NEAR(rec.left, 300, 2);
  EXPECT_NEAR(rec.bottom, 500, 2);  // horizontal text stands on the point
  EXPECT_EQ(w.win.dialogs, (std::vector<std::string>{"text"}));
}

namespace {

// A chart of 4 rows of 10 mm and 3 columns of 20 mm at the printable
// origin.
struct RuledChart {
  // The members are built in the order they stand: the page comes first because the chart's
  // initializer calls it, and the window is ready before the constructor body attaches it. On
  // destruction the window goes first, while the document is still open.
  shtedtest::Page page;
  uint16_t chart = page.chart(0, 0, 600, 400, 4, 3);
  Window w;
  RuledChart() {
    w.attach(page.doc);
    // Kind 2 differs from the kind 1 that the page helper gives a new chart, so a line that was
    // drawn can be told from an untouched one.
    w.c.CurLineAttr = {2, 7, 0xFF, 0};
  }
  // A stroke from a to b in a ruled-line tool, hovering at a first.
  void stroke(uint8_t tool, SheetPoint a, SheetPoint b) {
    w.c.EnterToolMode(tool);
    w.move(w.dots(a.x, a.y));
    w.press(w.dots(a.x, a.y));
    // A stop halfway, already at the height of b, so the stroke arrives as several moves and not
    // as one jump.
    w.move(w.dots((a.x + b.x) / 2, b.y));
    w.move(w.dots(b.x, b.y));
    // 500 ms is well above the 150 ms below which a chart drag counts for nothing.
    w.release(w.dots(b.x, b.y), 500);
  }
  uint16_t row_height(int32_t r) {
    uint16_t h = 0;
    CdaGetChartRHight(&page.doc, chart, r, &h);
    return h;
  }
  uint8_t hline_kind(int32_t line, int32_t col) {
    CdaLineAttr l{};
    CdaGetChartHline(&page.doc, chart, line, col, &l);
    return l.kind;
  }
};

}  // namespace

TEST(Interaction, RuledLineHalfAMillimetreOffLandsOnTheLine) {
  RuledChart t;
  t.stroke(kToolRuleDraw, {50, 105}, {550, 105});
  EXPECT_EQ(chart_inf(&t.page.doc, t.chart).rows, 4);
  for (int32_t c = 1; c <= 3; ++c) EXPECT_EQ(t.hline_kind(1, c), 2) << c;
  EXPECT_EQ(t.hline_kind(2, 1), 1);
  EXPECT_EQ(t.w.c.ToolMode, kToolRuleDraw);  // the ruled-line tools stay
}

// Row 2 reaches from 100 to 200, so a stroke at 120 divides it into about 20 and 80. The dots may
// shift the division a little, but the two parts must add up to exactly 100, or the chart would
// change its height.
TEST(Interaction, RuledLineTwoMillimetresInsideARowSplitsIt) {
  RuledChart t;
  t.stroke(kToolRuleDraw, {0, 120}, {600, 120});
  ASSERT_EQ(chart_inf(&t.page.doc, t.chart).rows, 5);
  EXPECT_EQ(t.row_height(1), 100);
  EXPECT_NEAR(t.row_height(2), 20, 2);
  EXPECT_EQ(t.row_height(2) + t.row_height(3), 100);
  for (int32_t c = 1; c <= 3; ++c) EXPECT_EQ(t.hline_kind(2, c), 2) << c;
}

TEST(Interaction, ErasingAnInnerRowLineMergesTheRowsButNotTheBorder) {
  RuledChart t;
  // The line at 100 separates rows 1 and 2, so the merged row has 100 + 100 = 200 and three rows
  // remain.
  t.stroke(kToolRuleErase, {50, 100}, {590, 100});
  ASSERT_EQ(chart_inf(&t.page.doc, t.chart).rows, 3);
  EXPECT_EQ(t.row_height(1), 200);
  int32_t undo = t.w.c.UndoCount();
  // The same stroke on the top border has no row to merge with. It sets the line kind to 0, keeps
  // the rows and still counts as one undo step.
  t.stroke(kToolRuleErase, {50, 0}, {590, 0});
  EXPECT_EQ(chart_inf(&t.page.doc, t.chart).rows, 3);
  EXPECT_EQ(t.hline_kind(0, 2), 0);
  EXPECT_EQ(t.w.c.UndoCount(), undo + 1);
}

TEST(Interaction, DraggingAnInnerColumnLineKeepsOneMillimetre) {
  RuledChart t;
  // Column line 1 at 20 mm dragged onto the chart's left border.
  t.w.move(t.w.dots(200, 50));
  // The hover alone must set the drag kind and the cursor, before a button is down.
  EXPECT_EQ(t.w.in.DragKind, 3);
  EXPECT_EQ(t.w.win.cursor, kCursorSplitH);
  t.w.press(t.w.dots(200, 50));
  t.w.move(t.w.dots(100, 50));
  t.w.move(t.w.dots(0, 50));
  t.w.release(t.w.dots(0, 50), 300);
  uint16_t w1 = 0;
  CdaGetChartCWidth(&t.page.doc, t.chart, 1, &w1);
  // The pointer went to 0, but column 1 keeps a width of 10, which is 1 mm.
  EXPECT_EQ(w1, 10);
  // The outer border cannot be dragged.
  t.w.move(t.w.dots(0, 50));
  EXPECT_NE(t.w.in.DragKind, 3);
}

TEST(Interaction, RubberBandOfTenDotsOrLessIsAClick) {
  shtedtest::Page page;
  page.text(100, 100, 300, 200);
  page.figure(2, 1000, 1000, 1200, 1200);
  Window w;
  w.attach(page.doc);
  SheetPoint a = w.dots(50, 50);
  w.move(a);
  w.press(a);
  // The 10 is added after the conversion, because the limit counts window dots and not page units.
  // A band of exactly 10 by 10 is still a click, and on an empty spot it selects nothing.
  w.move({a.x + 10, a.y + 10});
  w.release({a.x + 10, a.y + 10}, 300);
  EXPECT_EQ(w.c.Buff.GetCount(), 0);
  w.move(a);
  w.press(a);
  // The band from 50 to 1300 encloses both the text and the figure.
  SheetPoint b = w.dots(1300, 1300);
  w.move(b);
  w.release(b, 300);
  EXPECT_EQ(w.c.Buff.GetCount(), 2);
  EXPECT_EQ(w.c.Buff.GetMode(), kModeItems);
}

TEST(Interaction, CellEditingModeSelectsOnlyCells) {
  shtedtest::Page page;
  page.text(100, 100, 300, 200);
  uint16_t fc = page.free_cell(500, 500, 900, 700);
  Window w;
  w.attach(page.doc);
  w.c.FormEdit = 0;
  // Attaching may already have selected an input cell. Without clearing, the count of 0 after the
  // click on the text would prove nothing.
  w.c.Buff.Clear(&page.doc);
  SheetPoint t = w.dots(200, 150);
  w.move(t);
  w.press(t);
  w.release(t, 50);
  EXPECT_EQ(w.c.Buff.GetCount(), 0);
  SheetPoint f = w.dots(700, 600);
  w.move(f);
  w.press(f);
  w.release(f, 50);
  ASSERT_EQ(w.c.Buff.GetCount(), 1);
  // Selection entries are numbered from 1.
  EXPECT_EQ(w.c.Buff.GetEntry(1, false).DataId, fc);
  EXPECT_EQ(w.c.Buff.GetMode(), kModeCells);
}

TEST(Interaction, TabAndEnterMoveOnAndTheLastCellBeeps) {
  shtedtest::Page page;
  uint16_t chart = page.chart(0, 0, 400, 200, 2, 2);
  Window w;
  w.attach(page.doc);
  auto current = [&] {
    // The last entry is taken as the current cell; as entries count from 1, its index equals the
    // count.
    SelEntry e = w.c.Buff.GetEntry(w.c.Buff.GetCount(), false);
    return std::to_string(e.Row1) + "," + std::to_string(e.Col1);
  };
  ASSERT_EQ(current(), "1,1");  // the first input cell on attaching
  // Tab is handled when the key is released, Enter and the arrows when it is pressed. From 1,2
  // Enter wraps to the start of the next row.
  w.in.KeyUp(kKeyTab, {});
  EXPECT_EQ(current(), "1,2");
  w.in.KeyDown(kKeyEnter, {});
  EXPECT_EQ(current(), "2,1");
  w.in.KeyDown(kKeyRight, {});
  EXPECT_EQ(current(), "2,2");
  w.in.KeyUp(kKeyTab, {});
  // From the last cell there is nowhere to go on to: the selection stays as it is and each attempt
  // beeps once.
  EXPECT_EQ(current(), "2,2");
  EXPECT_EQ(w.c.Buff.GetCount(), 1);
  EXPECT_EQ(w.ui.beeps(), 1);
  w.in.KeyDown(kKeyDown, {});
  EXPECT_EQ(w.ui.beeps(), 2);
  (void)chart;
}

TEST(CellEditModel, TypingDoubleClickEscapeAndDelete) {
  shtedtest::Page page;
  uint16_t chart = page.chart(0, 0, 400, 200, 2, 2);
  CdaCellAttr a = DefaultCellAttr();
  a.kind = 1;
  CdaPutChartCell(&page.doc, chart, 1, 2, &a, "OLD");
  Window w;
  w.attach(page.doc);

  // Typing on the selected cell opens the editor with that character.
  w.in.KeyPress("x");
  EXPECT_TRUE(w.c.CellEditor.Editing);
  EXPECT_EQ(w.win.editor_text, "x");
  // Typed receives the editor's whole text, not just the added character.
  w.c.CellEditor.Typed("xy", 2);
  w.c.CellEditor.Enter();
  EXPECT_EQ(cell_text(&page.doc, chart, 1, 1), "xy");
  SelEntry e = w.c.Buff.GetEntry(1, false);
  // Enter stored the text and moved the selection from column 1 to column 2.
  EXPECT_EQ(e.Col1, 2);

  // A double click opens the cell with its text; Esc keeps what was typed.
  SheetPoint p = w.dots(300, 50);
  // The point 300,50 lies in row 1, column 2, which covers 200 to 400 across and holds "OLD". The
  // press arriving after the double click must not close the editor it has just opened.
  w.move(p);
  w.press(p);
  w.release(p, 50);
  w.in.DoubleClick();
  w.in.MouseDown(p.x, p.y, {});  // swallowed
  EXPECT_TRUE(w.c.CellEditor.Editing);
  EXPECT_EQ(w.win.editor_text, "OLD");
  w.c.CellEditor.Typed("OLD漢字", 7);
  // Positions count bytes, and a kanji takes two: 漢 fills bytes 3 and 4, 字 bytes 5 and 6. Deleting
  // at 3 must remove both bytes of 漢, after which 字 stands at 3 and 4. Deleting at 4 then removes
  // 字 whole and leaves no half character.
  w.c.CellEditor.SelStart = 3;
  w.c.CellEditor.DeleteKey();
  EXPECT_EQ(w.c.CellEditor.Text, "OLD字");
  w.c.CellEditor.SelStart = 4;  // on the trail byte
  w.c.CellEditor.DeleteKey();
  EXPECT_EQ(w.c.CellEditor.Text, "OLD");
  w.c.CellEditor.Escape();
  EXPECT_FALSE(w.c.CellEditor.Editing);
  EXPECT_EQ(cell_text(&page.doc, chart, 1, 2), "OLD");

  // Opening and leaving without typing writes nothing.
  int32_t undo = w.c.UndoCount();
  w.c.CellEditor.StartEdit(&page.doc, chart, false, "", 2, 1);
  w.c.CellEditor.Commit();
  EXPECT_EQ(w.c.UndoCount(), undo);

  // A text over 255 bytes is cut on a character boundary.
  w.c.CellEditor.StartEdit(&page.doc, chart, true, "a", 2, 2);
  // One single byte followed by two-byte characters gives the sizes 1, 3, 5 and so on, and the
  // loop stops at 261. The cut at 255 keeps 1 + 127 * 2 bytes and so falls between two characters.
  std::string long_text = "a";
  while (long_text.size() < 260) long_text += "漢";
  w.c.CellEditor.Typed(long_text, 0);
  w.c.CellEditor.Commit();
  std::string stored = cell_text(&page.doc, chart, 2, 2);
  EXPECT_EQ(stored.size(), 255u);
  EXPECT_EQ(stored, long_text.substr(0, 255));
}

TEST(CellEditModel, VerticalCellsUseThePopupAndMoveOn) {
  shtedtest::Page page;
  uint16_t chart = page.chart(0, 0, 400, 200, 2, 2);
  CdaCellAttr a = DefaultCellAttr();
  a.kind = 1;
  // Direction 0 makes the cell vertical; the page helper's horizontal texts use 1.
  a.direction = 0;
  CdaPutChartCell(&page.doc, chart, 1, 1, &a, "");
  Window w;
  w.attach(page.doc);
  // Stands in for the user: it replaces the text, marks it as changed and accepts. The key press
  // runs the popup to its end, so the cell is already stored and the selection moved on when it
  // returns.
  w.win.popup = [](std::string& t, bool& modified) {
    t = "縦";
    modified = true;
    return true;
  };
  w.in.KeyPress("k");
  EXPECT_EQ(w.win.dialogs, (std::vector<std::string>{"popup"}));
  EXPECT_EQ(cell_text(&page.doc, chart, 1, 1), "縦");
  EXPECT_FALSE(w.c.CellEditor.Editing);
  EXPECT_EQ(w.c.Buff.GetEntry(1, false).Col1, 2);
}

TEST(CellEditModel, CopyTakesTheVisibleCharactersOfTaggedText) {
  CellEditModel m;
  m.Text = "a<sup>bc</sup>d";
  m.SelStart = 0;
  m.SelLength = 8;  // "a<sup>b" and one byte of "c"
  // Tags count towards the selection length but must not reach the copy, neither whole nor in
  // part.
  EXPECT_EQ(m.CopySelection().substr(0, 2), "ab");
  EXPECT_EQ(m.CopySelection().find('<'), std::string::npos);
}
