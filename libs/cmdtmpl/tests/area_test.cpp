// The area window and its corner fields: the window as shown, the order of
// the corner fields, a second corner equal to the first asked again with
// the rubber band restarted, and the end keys leaving only the area input;
// the bands of the rubber-band calls.
#include "console_support.h"
#include "pick_support.h"
#include "taskwin/taskwin.h"
#include "y4rabdrg/call_log.h"
#include "y4rabdrg/y4rabdrg.h"

#include <cstring>

namespace {

using namespace picktest;

// Places where the area window (whatever its number) waited.
int area_reads(const std::vector<std::string>& log, const std::string& place) {
  int n = 0;
  for (const auto& l : log)
    n += l.rfind("CON_LOCATE #", 0) == 0 && l.rfind("CON_LOCATE #1 ", 0) != 0 && l.size() > place.size() &&
         l.compare(l.size() - place.size(), place.size(), place) == 0;
  return n;
}

class AreaInput : public PickTest {
 protected:
  void SetUp() override {
    PickTest::SetUp();
    y4rabdrg::call_log_on();
  }
  void TearDown() override {
    y4rabdrg::call_log_off();
    PickTest::TearDown();
  }
  int32_t run(const char* script) {
    qor::con::use_script(script);
    int32_t code = 0;
    INPUT_PRIMITIVE_GET(&cmcb, 0, &code);
    return code;
  }
};

TEST_F(AreaInput, TheAreaWindowAndAnEqualSecondCorner) {
  const int32_t code = run(
      "key -651\n"
      "snapshot area\n"
      "pick 1 1\n"
      "pick 1 1\n"  // on the first corner: asked again
      "pick 20 20\n"
      "key 8\n");
  EXPECT_EQ(code, 8);
  EXPECT_EQ(g_actions, (std::vector<Selection>{{l3, 2, 0}}));  // the first element of the area
  EXPECT_EQ(count_lines(y4rabdrg::call_log(), "VO_RABDRG_RECT 1 1 1 1 3 1 1 0 0"), 2);
  EXPECT_EQ(count_lines(y4rabdrg::call_log(), "VO_RABDRG_START 1"), 2);
  EXPECT_EQ(count_lines(y4rabdrg::call_log(), "VO_RABDRG_END 1"), 2);
  EXPECT_EQ(count_lines(qor::con::call_log(), "CON_CLOSE #2"), 1) << "the area window closed";
  contest::expect_golden("area_window.txt", contest::session(qor::con::snapshots()));
}

TEST_F(AreaInput, TheCornerFieldsOrder) {
  struct Case {
    const char* what;
    const char* script;
    int first_reads, second_reads;
    std::vector<Selection> actions;
  } cases[] = {
      {"cursor down and the second-corner hit stay on the first corner; 7 leaves the area only",
       "key -651\nkey down\nclick 1 4\nkey 7\nkey 8\n", 3, 0, {}},
      {"up goes back to the first corner, a new one goes on to the second",
       "key -651\npick 1 1\nkey up\npick 2 2\npick 20 20\nkey 8\n", 2, 2, {{3, 2, 0}}},
      {"the first-corner hit from the second corner", "key -651\npick 1 1\nclick 0 4\nkey 5\nkey 8\n", 2, 1, {}},
      {"a selection hit opens the attribute selection", "key -651\nclick 2 5\nkey 7\nkey 8\nkey 8\n", 2, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qor::con::clear_log();
    g_actions.clear();
    EXPECT_EQ(run(c.script), 8);
    const auto log = qor::con::call_log();
    EXPECT_EQ(area_reads(log, " 0 6"), c.first_reads);
    EXPECT_EQ(area_reads(log, " 1 6"), c.second_reads);
    EXPECT_EQ(g_actions, c.actions);
  }
}

TEST_F(AreaInput, AShiftPickOpensTheAreaAtTheCursor) {
  // the pick field reads shift picks as plain picks; the code 951 itself
  // starts the area at the position it came with
  EXPECT_EQ(run("key 951\npick 20 20\nkey 8\n"), 8);
  EXPECT_EQ(area_reads(qor::con::call_log(), " 0 6"), 0);
  EXPECT_EQ(g_actions, (std::vector<Selection>{{l3, 2, 0}}));
}

TEST_F(AreaInput, TheAreaMenuItemIsCentredInTwentyColumns) {
  qor::PStr label("範囲指定");
  SET_POP(&cmcb.ccb, label.raw(), -651);
  EXPECT_EQ(count_lines(qor::con::call_log(),
                        "SET_POPUP_MENU #1 \"      " + contest::shown("範囲指定") + "      \" -651"),
            1);
}

}  // namespace

// A pair of points moving with the cursor (a computed last leader segment)
// is two parameter sets of one band, both kept in their order, each with
// the reference a moving band takes; a clear forgets them.
TEST(RubberBands, APairMovingWithTheCursorKeepsBothPoints) {
  constexpr int32_t kBand = 5, kOne = 6;
  for (int32_t b : {kBand, kOne}) VO_RABDRG_CLEAR(nullptr, b);
  RABER_DRAG_MOVE(nullptr, kOne, 7.0, 8.0);
  RABER_DRAG_MOVE2(nullptr, kBand, 1.0, 2.0, 3.0, 4.0);
  const auto one = y4rabdrg::band_sets(kOne);
  const auto pair = y4rabdrg::band_sets(kBand);
  ASSERT_EQ(one.size(), 1u);
  ASSERT_EQ(pair.size(), 2u);
  const double points[2][2] = {{1.0, 2.0}, {3.0, 4.0}};
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(pair[i][0], points[i][0]) << i;
    EXPECT_EQ(pair[i][1], points[i][1]) << i;
    EXPECT_EQ(std::memcmp(&pair[i][2], &one[0][2], 2 * sizeof(double)), 0) << i << ": follows the cursor";
  }
  VO_RABDRG_CLEAR(nullptr, kBand);
  EXPECT_TRUE(y4rabdrg::band_sets(kBand).empty());
  VO_RABDRG_CLEAR(nullptr, kOne);
}
