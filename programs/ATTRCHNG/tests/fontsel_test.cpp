// The font selection window on a drawing with its own font table: the
// list rows and their scrolling, the limit of added fonts, the drafting
// mode's font.
#include <gtest/gtest.h>

#include <string>

#include "console_support.h"
#include "drawfix/drawfix.h"
#include "fontsel.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4conlib/console.h"
#include "y4dbcal/y4dbcal.h"

namespace {

constexpr const char* kDrawing = "B:\\FONTS.DRW";

// Each test runs against a drawing built afresh in SetUp and held open in dbcb_. A test calls
// fonts() first, because select() passes that open drawing to FONT_SELECT; the face it returns
// lands in name_.
class FontSelect : public ::testing::Test {
 protected:
  void SetUp() override {
    // The braces destroy the builder before the same path is opened below.
    qor::con::reset();
    { drawfix::Builder d(kDrawing); }
    ASSERT_EQ(DB_OPEN_LONG(dbcb_, kDrawing), 0);
  }
  void TearDown() override {
    DB_CLOSE(dbcb_);
    qor::con::reset();
  }
  // `n` extended fonts; the first is named with double-byte characters
  // that run past the list row.
  void fonts(int n) {
    for (int i = 1; i <= n; ++i) {
      const std::string name = i == 1 ? "ＡＢＣＤＥＦＧＨＩ" : "FACE" + std::to_string(i);
      // A failed assertion leaves only this helper; the calling test carries on.
      ASSERT_GT(DB_PUTQORFONTINFOMATION(dbcb_, name.substr(0, qor::safe_cut(name, 18)).c_str(), name.c_str()), 0);
    }
  }
  int32_t select(const std::string& script, int32_t* font) {
    qor::con::reset();
    qor::con::use_script(script);
    // Starting from -1 keeps a code that was never written from passing as 0, the code of a
    // choice.
    int32_t code = -1;
    uint8_t name[256] = {};
    FONT_SELECT(&code, name, font, 1, dbcb_);
    name_ = std::string(qor::pstr_view(name));
    return code;
  }
  // As a member it is constructed before SetUp and destroyed after TearDown, so it outlives the
  // open drawing.
  qortest::TempWorkspace ws;
  uint8_t dbcb_[kDbcalDbcbSize] = {};
  std::string name_;
};

TEST_F(FontSelect, PageDownShowsTheLastFontsAndBlanksBelow) {
  fonts(7);
  int32_t font = 0;
  EXPECT_EQ(select("snapshot\nclick 6 16\nsnapshot\nkey 7\n", &font), 7);
  const auto& shots = qor::con::snapshots();
  // Stops the test here, since shots[0] and shots[1] are indexed below.
  ASSERT_EQ(shots.size(), 2u);
  contest::expect_golden("font_select.txt", "first page\n" + shots[0] + "page down\n" + shots[1]);
  EXPECT_NE(shots[1].find("|205:FACE5"), std::string::npos) << shots[1];
  EXPECT_NE(shots[1].find("|207:FACE7"), std::string::npos) << shots[1];
}

TEST_F(FontSelect, AddingPastTheLimitTellsSoWithoutTheDialog) {
  // The fonts go straight into the table, so 35 can exceed the 30 the window allows.
  fonts(35);
  int32_t font = 0;
  const char8_t* script = u8"popup \"フォント追加\"\nsnapshot\nkey 8\nkey 7\n";
  EXPECT_EQ(select(reinterpret_cast<const char*>(script), &font), 7);
  const std::string box = qor::con::snapshots().at(0);
  EXPECT_NE(box.find(contest::shown("title \"エラー\"")), std::string::npos) << box;
  EXPECT_NE(box.find(contest::shown("追加フォント登録は最大30件です。")), std::string::npos) << box;
  // The system font dialog ("フォント選択") never opened.
  const std::string dialog = contest::shown("\"フォント選択\"");
  // A line fails only when it holds both the title call and the dialog's name.
  for (const std::string& l : qor::con::call_log())
    EXPECT_FALSE(l.find("DSP_TITLE") != std::string::npos && l.find(dialog) != std::string::npos) << l;
}

TEST_F(FontSelect, ChosenByRowOrByNumber) {
  fonts(7);
  struct Case {
    const char* name;
    std::string script;
    int32_t code, font;
    std::string face;
  };
  // Font i has number 200 + i. Unscrolled, row 2 gives 202; scrolled down by one, row 3 gives 200
  // + 3 + 1 = 204.
  const Case cases[] = {
      {"a row clicked", "click 2 5\n", 0, 202, "FACE2"},
      {"scrolled down one row, then a row", "click 6 3\nclick 3 5\n", 0, 204, "FACE4"},
      {"a number typed", "type 206\n", 0, 206, "FACE6"},
      {"left with nothing highlighted", "key 5\n", 7, 0, ""},
      {"a field key handed back", "key 3\n", 3, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset for each case, so a run that chooses nothing must still show 0.
    int32_t font = 0;
    EXPECT_EQ(select(c.script, &font), c.code);
    EXPECT_EQ(font, c.font);
    EXPECT_EQ(name_, c.face);
  }
}

}  // namespace
