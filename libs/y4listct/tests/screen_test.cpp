// The list screen's frame: widths and counts from the titles, side
// scrolling, the frame lines and the window with its pick areas (golden
// snapshots).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form_fixture.h"
#include "qortest/golden.h"
#include "y4conlib/console.h"
#include "y4listct/screen.h"
#include "y4zvqsub/y4zvqsub.h"

namespace {

using namespace listct_test;

// A form whose titles have the given widths (item 1 a number of 5).
std::unique_ptr<FORM_TABLE> form_of(const std::vector<int>& widths) {
  auto form = new_form();
  for (size_t i = 0; i < widths.size(); ++i) {
    std::string title = i == 0 ? "NO" : "T" + std::to_string(i + 1);
    // Pads or cuts the title to exactly the requested width, since the layout is computed from
    // title widths.
    title.resize(size_t(widths[i]), ' ');
    // The field is two columns narrower than its title but at least 1: a title of 12 gives 10, a
    // title of 2 gives 1.
    add_item(form.get(), {.kind = 'N', .width = int16_t(std::max(1, widths[i] - 2)),
                          .title = title});
  }
  return form;
}

LIST_SCREEN screen_rows(int16_t button_set = 0) {
  LIST_SCREEN s{};
  // The other rows follow from this one. Button set 2 shifts them down by two: titles on row 3,
  // list from row 5, input on row 19, height 20, against 1, 3, 17 and 18 otherwise.
  s.parcel_row = button_set == 2 ? 2 : 0;
  s.title_row = int16_t(s.parcel_row + 1);
  s.top_bar_row = int16_t(s.parcel_row + 2);
  s.first_list_row = int16_t(s.parcel_row + 3);
  s.bottom_bar_row = int16_t(s.parcel_row + 16);
  s.input_row = int16_t(s.parcel_row + 17);
  s.screen_height = int16_t(s.parcel_row + 18);
  s.list_box_free = true;
  s.input_box_free = true;
  s.button_set = button_set;
  PAT_ICON_GET(s.left_bar_text, s.right_bar_text);
  return s;
}

std::string line(const FORM_TABLE* form, const LIST_SCREEN& s, int32_t kind) {
  // One length byte plus up to 80 characters.
  uint8_t l[81];
  GAMEN_MSG_GET(form, &s, kind, l);
  return str(l);
}

class ListScreen : public ::testing::Test {
 protected:
  void SetUp() override { qor::con::reset(); }
  void TearDown() override { qor::con::reset(); }
  void golden(const std::string& name, const std::string& got) {
    qortest::expect_golden_file(std::string(Y4LISTCT_GOLDEN) + "/" + name, got);
  }
};

TEST_F(ListScreen, SixtyOneColumnsFitWithoutSideScroll) {
  auto form = form_of({7, 12, 12, 10, 10, 10});
  LIST_SCREEN s = screen_rows();
  GAMEN_POS_MAKE(form.get(), &s);
  // The titles add up to 61; two more columns make 63, rounded up to the even width 64.
  EXPECT_EQ(s.screen_width, 64);
  EXPECT_EQ(s.counter_column, 49);
  EXPECT_EQ(s.bar_glyphs, 30);
  EXPECT_EQ(s.arrow_glyphs, 15);
  EXPECT_EQ(s.first_visible, 2);
  EXPECT_EQ(s.last_visible, 6);
  EXPECT_FALSE(s.side_scroll);
  EXPECT_TRUE(s.redraw);
  // Columns count from 1, so item 2 follows the 7 columns of item 1 at 8, and item 6 starts at 1 +
  // 7 + 12 + 12 + 10 + 10 = 52.
  EXPECT_EQ(form->items[1].column, 8);
  EXPECT_EQ(form->items[5].column, 52);
  for (int32_t kind = 0; kind < 12; ++kind) {
    uint8_t l[81];
    GAMEN_MSG_GET(form.get(), &s, kind, l);
    // The first byte is the length: each kind of line must fill the window width exactly.
    EXPECT_EQ(l[0], 64) << kind;
  }
  CCB ccb{};
  GAMEN_ON(qor::PStr(cp(u8"地番一覧")).raw(), form.get(), &s, &ccb);
  golden("frame_61.txt", qor::con::snapshot());
  GAMEN_OFF(&ccb);
}

TEST_F(ListScreen, WideFormsScrollSideways) {
  auto form = form_of({7, 10, 10, 10, 10, 10, 10, 10, 10});
  LIST_SCREEN s = screen_rows();
  GAMEN_POS_MAKE(form.get(), &s);
  // Item 1 and six more take 67 columns, giving 70. A seventh would need 80 and is left to side
  // scrolling.
  EXPECT_EQ(s.screen_width, 70);
  EXPECT_EQ(s.last_visible, 7);
  EXPECT_EQ(s.home_last, 7);
  EXPECT_TRUE(s.side_scroll);
  EXPECT_EQ(line(form.get(), s, LIST_TOP_BAR).substr(0, 4), cp(u8"≪") + "\xF0\xA1");

  POS_CALC_RIGHT(form.get(), &s, 9);
  // Bringing item 9 into view keeps six scrolled items, so the range becomes 4 to 9. Item 1 stays
  // put and item 4 takes over column 8.
  EXPECT_EQ(s.first_visible, 4);
  EXPECT_EQ(s.last_visible, 9);
  EXPECT_EQ(form->items[3].column, 8);
  // Column 8 is index 7 in the string, which counts from 0.
  EXPECT_EQ(line(form.get(), s, LIST_TITLES).substr(7, 3), "T4 ");
  POS_CALC_LEFT(form.get(), &s, 2);
  EXPECT_EQ(s.first_visible, 2);
  EXPECT_EQ(s.last_visible, 7);
  EXPECT_EQ(form->items[1].column, 8);

  CCB ccb{};
  GAMEN_ON(qor::PStr("WIDE").raw(), form.get(), &s, &ccb);
  golden("frame_side_scroll.txt", qor::con::snapshot());
  GAMEN_OFF(&ccb);
}

TEST_F(ListScreen, ParcelButtonsAndTheInputRowBoxes) {
  auto form = form_of({7, 10, 12, 12, 12, 12, 11});  // 76 columns: a 78-column window
  LIST_SCREEN s = screen_rows(2);
  CCB ccb{};
  // GAMEN_POS_MAKE is not called here, so the width checked next shows that GAMEN_ON works out the
  // layout itself.
  GAMEN_ON(qor::PStr("PARCELS").raw(), form.get(), &s, &ccb);
  EXPECT_EQ(s.screen_width, 78);
  EXPECT_FALSE(s.side_scroll);
  // GAMEN_ON has already set an input box; a second HIT_SET must replace it under a new number.
  const int16_t first_box = s.input_box;
  HIT_SET(form.get(), &s, &ccb);  // the old box goes
  EXPECT_NE(s.input_box, first_box);
  golden("frame_parcel.txt", qor::con::snapshot());
  GAMEN_OFF(&ccb);
  uint8_t text[81];
  qor::pstr_set(text, "abc  |]", 80);
  // Blanks the text before the bar and keeps the bar, what follows it and the length.
  CLR_MSG(text);
  EXPECT_EQ(str(text), "     |]");
}

}  // namespace
