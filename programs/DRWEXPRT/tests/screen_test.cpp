// The main window and its loop in process: the screen as the user sees it,
// paging, marks by row, by range and from the pop-up, and the end codes.
#include <gtest/gtest.h>

#include "cabinet_fixture.h"
#include "display.h"
#include "drwexprt.h"
#include "memo.h"
#include "qortest/golden.h"

using namespace drwexprt;
using drwexprt_test::drawing_bytes;

namespace {

class Screen : public drwexprt_test::CabinetTest {
 protected:
  void SetUp() override {
    CabinetTest::SetUp();
    CHKMEM_INIT();
  }
  void TearDown() override {
    CHKMEM_FINI();
    CabinetTest::TearDown();
  }
  // Twelve drawings, DRAFT01 the newest.
  void twelve() {
    for (int i = 1; i <= 12; ++i) {
      char name[24];
      std::snprintf(name, sizeof name, "DRAFT%02d", i);
      sheet(std::string(name) + " 計画", std::string(name) + ".001",
            drawing_bytes({2024, int16_t(12 - (i - 1) % 12), 1}, i % 3 + 1));
    }
  }
  // Runs the command's loop over `script`; its result.
  static int32_t run(const std::string& script) {
    qor::con::use_script(script);
    int32_t result = -1;
    MAIN_CTL(&result);
    return result;
  }
  // Runs the loop over `script` and gives the snapshots it took; `result`
  // gets the loop's result.
  static std::vector<std::string> shots_of(const std::string& script, int32_t* result = nullptr) {
    int32_t r = run(script);
    if (result) *result = r;
    return qor::con::snapshots();
  }
  static std::string golden(const char* name) { return std::string(DRWEXPRT_GOLDEN) + "/" + name; }
};

TEST_F(Screen, MainWindowGolden) {
  twelve();
  // Mark entry 2 by its row, page down, mark the entry shown in row 1
  // (entry 10), tick both boxes, cancel.
  int32_t result = -1;
  auto shots = shots_of("snapshot first\nclick 2 5\nclick 11 53\nclick 1 5\nclick 15 24\nclick 15 35\n"
                        "snapshot paged\nkey 7\n",
                        &result);
  EXPECT_EQ(result, 1);
  ASSERT_EQ(shots.size(), 2u);
  qortest::expect_golden_file(golden("main_first.txt"), shots[0]);
  qortest::expect_golden_file(golden("main_paged.txt"), shots[1]);
}

TEST_F(Screen, EmptyTableShowsZeroOfZero) {
  int32_t result = -1;
  auto shots = shots_of("snapshot empty\nclick 3 5\nkey 8\n", &result);
  EXPECT_EQ(result, 1);
  ASSERT_EQ(shots.size(), 1u);
  qortest::expect_golden_file(golden("main_empty.txt"), shots[0]);
}

TEST_F(Screen, ExecuteWithNothingMarkedEndsWithResultOne) {
  twelve();
  EXPECT_EQ(run("key 8\n"), 1);
  EXPECT_EQ(run("key 5\n"), 1);
}

TEST_F(Screen, RangeFromThePopupMarksNamedEntries) {
  twelve();
  // The range 3..6, picked bottom first; in range mode a click on a name
  // part does not answer, so the name window does not open.
  auto shots = shots_of("popup 1\nclick 6 3\nclick 4 44\nsnapshot range\nclick 3 3\nsnapshot done\nkey 7\n");
  ASSERT_EQ(shots.size(), 2u);
  // The prompt stops where the raster box starts; the box stays whole.
  EXPECT_NE(shots[0].find(qor::cp932_to_utf8("|確認：  終了位置を指示..□ﾗｽﾀｰCopy □16M")), std::string::npos)
      << shots[0];
  for (int row = 3; row <= 6; ++row) {
    std::string line = "|<F3A0>DRAFT" + std::string(row < 10 ? "0" : "") + std::to_string(row);
    EXPECT_NE(shots[1].find(line), std::string::npos) << row << "\n" << shots[1];
  }
  EXPECT_EQ(shots[1].find("|<F3A0>DRAFT07"), std::string::npos);
  EXPECT_EQ(shots[1].find("|<F3A0>DRAFT02"), std::string::npos);
}

TEST_F(Screen, CounterFieldMovesTheTop) {
  twelve();
  // The counter field: 40 is beyond the table (refused), 5 moves the top,
  // 5 again leaves the field; then the frame lines move by one.
  auto shots = shots_of("click 0 45\ntype 40\ntype 5\ntype 5\nsnapshot five\nclick 0 10\nclick 0 10\n"
                        "click 11 10\nsnapshot four\nkey 7\n");
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_NE(shots[0].find(" [  5]/ 12<F040>|\n|" + qor::cp932_to_utf8("□DRAFT05")), std::string::npos)
      << shots[0];
  EXPECT_NE(shots[1].find(" [  4]/ 12<F040>|\n|" + qor::cp932_to_utf8("□DRAFT04")), std::string::npos)
      << shots[1];
  bool buzzed = false;
  for (const std::string& line : qor::con::call_log()) buzzed = buzzed || line.rfind("BUZZER", 0) == 0;
  EXPECT_TRUE(buzzed);
}

TEST_F(Screen, PopupMarksAllAndClearsAll) {
  twelve();
  auto shots = shots_of("popup 2\nclick 11 53\nsnapshot all\npopup 3\nsnapshot none\nkey 7\n");
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_NE(shots[0].find("|<F3A0>DRAFT12"), std::string::npos) << shots[0];
  EXPECT_EQ(shots[1].find("<F3A0>DRAFT"), std::string::npos) << shots[1];
}

}  // namespace
