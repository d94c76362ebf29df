// The attribute selection on a drawing file opened through the
// drawing-database interface: kinds kept out, the dialogue's layer and pen
// conditions (taken with 5/8 and Enter, kept on 7) and elements the drawing
// no longer reaches.
#include <gtest/gtest.h>

#include <filesystem>

#include "drawfix/drawfix.h"
#include "qcore/paths.h"
#include "qortest/tempdir.h"
#include "y4cad_de/atrsel.h"
#include "y4conlib/console.h"
#include "y4dbcal/y4dbcal.h"

namespace {

class Atrsel : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(qor::host_path("B:\\").path);
    {
      drawfix::Builder b(kPath);
      line = b.line(0, 0, 10, 0);  // layer 1, pen 1
      circle = b.circle(0, 0, 5);
    }
    ASSERT_EQ(DB_OPEN_LONG(dbcb, kPath), 0);
    qor::con::reset();
    ATRSEL_INIT();
  }
  void TearDown() override {
    ATRSEL_FINISH();
    DB_CLOSE(dbcb);
    qor::con::reset();
  }
  std::pair<bool, bool> check(int32_t pid) {
    bool subject = false, passes = false, accepted = true;
    ATRSEL_CHECK2(dbcb, pid, &subject, &passes);
    ATRSEL_CHECK(dbcb, pid, &accepted);
    EXPECT_EQ(accepted, passes);
    return {subject, passes};
  }

  static constexpr const char* kPath = "B:\\ATRSEL.DRW";
  qortest::TempWorkspace ws;
  uint8_t dbcb[kDbcalDbcbSize] = {};
  int32_t line = 0, circle = 0;
};

TEST_F(Atrsel, KindsKeptOutAndUnreachableElements) {
  EXPECT_EQ(check(line), std::make_pair(true, true));
  ATRSEL_SET_TARGET_OUT(2);
  EXPECT_EQ(check(line), std::make_pair(false, false));
  EXPECT_EQ(check(circle), std::make_pair(true, true));
  EXPECT_EQ(check(999), std::make_pair(false, false));
  EXPECT_EQ(check(-1), std::make_pair(false, false));
  ATRSEL_INIT();
  EXPECT_EQ(check(line), std::make_pair(true, true));
}

TEST_F(Atrsel, TheDialogueSetsLayerAndPen) {
  struct Case {
    const char* script;
    int32_t layer, pen;
    bool line_passes;
  } cases[] = {
      {"type 1\nkey 0\n", 1, -1, true},     // layer 1, any pen
      {"type 3\nkey 8\n", 3, -1, false},    // taken with 8
      {"key 0\ntype 2\n", -1, 2, false},    // any layer, pen 2
      {"type 3\nkey 7\n", -1, -1, true},    // cancelled
      {"type -5\ntype 1\n", -1, 1, true},   // a negative number is "any"
      {"", -1, -1, true},                   // the script ran out: 7
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    ATRSEL_INIT();
    qor::con::reset();
    qor::con::use_script(c.script);
    ATRSEL_INPUT();
    EXPECT_EQ(y4cad_de::atrsel_conditions().layer, c.layer);
    EXPECT_EQ(y4cad_de::atrsel_conditions().pen, c.pen);
    EXPECT_EQ(check(line).second, c.line_passes);
  }
}

TEST_F(Atrsel, TheDialogueScreen) {
  qor::con::use_script("type 12\nsnapshot\nkey 7\n");
  ATRSEL_INPUT();
  ASSERT_EQ(qor::con::snapshots().size(), 1u);
  const std::string s = qor::con::snapshots()[0];
  EXPECT_NE(s.find(qor::con::show_text("対象選択")), std::string::npos) << s;
  EXPECT_NE(s.find(qor::con::show_text("層番号[  12]")), std::string::npos) << s;
  EXPECT_NE(s.find(qor::con::show_text("線色  [    ]")), std::string::npos) << s;
}

}  // namespace
