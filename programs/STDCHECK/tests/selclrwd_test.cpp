// The colour and line-width choices of the dialogs over the list windows:
// a choice, a list closed without one, and the command's end while a list
// is open.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "db_fixture.h"
#include "qortest/tempdir.h"
#include "selclrwd.h"
#include "y4conlib/console.h"
#include "y4dbcal/y4dbcal.h"

namespace {

class SelClrWd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(dbfix::open_empty(dbcb, kPath), 0);
    // The ten pens of a row carry colours 1 to 9 and 12.
    for (int16_t pen = 1; pen <= 10; ++pen) DB_PUT_PENINFO(dbcb, pen, 1, pen == 10 ? 12 : pen);
    DB_ADD_LWIDTHINFO(dbcb, 0.25f, 1);
    qor::con::reset();
    COLOR_WIDTH_DIALOG_INIT();
  }
  void TearDown() override {
    COLOR_WIDTH_DIALOG_FINI();
    DB_CLOSE(dbcb);
    qor::con::reset();
  }
  static constexpr const char* kPath = "B:\\SELCLRWD.DRW";
  qortest::TempWorkspace ws;
  uint8_t dbcb[kDbcalDbcbSize] = {};
};

TEST_F(SelClrWd, ChosenOrLeftAsItWas) {
  struct Case {
    const char* name;
    bool colour;
    std::string script;
    bool answer;
    int32_t after;  // started at 5 (colour) or 1 (width)
  };
  const Case cases[] = {
      {"colour 12", true, "type 12\n", true, 12},
      {"colour list closed", true, "key 7\n", false, 5},
      {"colour not in the drawing", true, "type 10\nkey 7\n", false, 5},
      {"width 2", false, "type 2\n", true, 2},
      {"width list closed", false, "", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qor::con::reset();
    qor::con::use_script(c.script);
    int32_t v = c.colour ? 5 : 1;
    EXPECT_EQ(c.colour ? WAKE_COLOR_SELECT_DIALOG(dbcb, &v) : WAKE_WIDTH_SELECT_DIALOG(dbcb, &v), c.answer);
    EXPECT_EQ(v, c.after);
    EXPECT_EQ(qor::con::snapshot(), "");
  }
  int32_t paint = 7;
  EXPECT_FALSE(WAKE_PCOLOR_SELECT_DIALOG(dbcb, &paint));
  EXPECT_EQ(paint, 7);
}

// The user's side ends the command while the list waits: the command's
// end runs (twice, as a cancel after an end may), then the input ends.
class EndWhileWaiting : public qor::con::Backend {
 public:
  qor::con::InputEvent next(qor::con::Console&, const qor::con::InputRequest&) override {
    ++asked;
    COLOR_WIDTH_DIALOG_FINI();
    COLOR_WIDTH_DIALOG_FINI();
    return {};
  }
  int asked = 0;
};

TEST_F(SelClrWd, CommandEndWhileAListIsOpenEndsIt) {
  auto backend = std::make_unique<EndWhileWaiting>();
  EndWhileWaiting* user = backend.get();
  qor::con::set_backend(std::move(backend));
  int32_t v = 5;
  EXPECT_FALSE(WAKE_COLOR_SELECT_DIALOG(dbcb, &v));
  EXPECT_EQ(v, 5);
  EXPECT_EQ(user->asked, 1);
  // The lists work again afterwards.
  qor::con::use_script("type 3\n");
  EXPECT_TRUE(WAKE_COLOR_SELECT_DIALOG(dbcb, &v));
  EXPECT_EQ(v, 3);
}

}  // namespace
