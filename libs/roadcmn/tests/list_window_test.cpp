// The list display window: the frame, placing with colour digits and cuts,
// positions outside the frame, the show of whole rows, a hit box.
#include <gtest/gtest.h>

#include <string>

#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "roadcmn/console.h"
#include "roadcmn/fields.h"
#include "roadcmn/list_window.h"
#include "y4conlib/console.h"

namespace {

class ListWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    qor::con::reset();
    road::reset_console_kit();
    road::NCON_DSP_WAKU(26, 9);
  }
  void TearDown() override { qor::con::reset(); }
  // Row r of a buffer (stride characters).
  static std::string row(const char* buffer, int r) {
    const int stride = road::OSCRTCMN().ncon_stride;
    return std::string(buffer + stride * r + 1, static_cast<size_t>(stride));
  }
  qortest::TempWorkspace ws_;
};

qor::PStr P(const std::string& s) { return qor::PStr(s); }

}  // namespace

TEST_F(ListWindow, BlankFrame) {
  const road::ConsoleArea& a = road::OSCRTCMN();
  EXPECT_EQ(a.ncon_stride, 28);
  EXPECT_EQ(a.ncon_rows, 9);
  for (int r = 0; r < 9; ++r) {
    EXPECT_EQ(row(a.ncon_text, r), std::string(26, ' ') + "\r\n");
    EXPECT_EQ(row(a.ncon_colours, r), std::string(26, '1') + "\r\n");
  }
  // A frame larger than the buffers keeps the rows that fit.
  road::NCON_DSP_WAKU(78, 40);
  EXPECT_EQ(road::OSCRTCMN().ncon_rows, 19);
}

TEST_F(ListWindow, PlacingCutsAndRefuses) {
  const road::ConsoleArea& a = road::OSCRTCMN();
  road::NCON_DSP_MOJ_SET(2, 1, 20, P("abcdefghijklmnopqrstuvwxyz0123").raw());
  EXPECT_EQ(row(a.ncon_text, 1), std::string(20, ' ') + "abcdef\r\n");
  EXPECT_EQ(row(a.ncon_colours, 1), std::string(20, '1') + "111111\r\n");
  // A double-byte character that does not fit whole is left out.
  road::NCON_DSP_MOJ_SET(0, 2, 23, P("測点").raw());
  EXPECT_EQ(row(a.ncon_text, 2).substr(23, 3), std::string("\x91\xaa", 2) + " ");
  // Outside the frame nothing is placed.
  const std::string before = std::string(a.ncon_text + 1, 9 * 28);
  for (auto [r, c] : {std::pair<int, int>{1, 26}, {9, 0}, {-1, 0}, {0, -3}, {40, 5}})
    road::NCON_DSP_MOJ_SET(1, r, c, P("X").raw());
  road::NCON_DSP_MOJ_SET(8, 0, 0, P("X").raw());  // no such colour code
  EXPECT_EQ(std::string(a.ncon_text + 1, 9 * 28), before);

  road::NCON_DSP_INT_SET(1, 3, 1, 3, 7);
  EXPECT_EQ(row(a.ncon_text, 3).substr(1, 3), "  7");
  EXPECT_EQ(row(a.ncon_colours, 3).substr(1, 3), "555");
  road::NCON_DSP_REA_SET(0, 0, 0, 4, 2, -3.14159);
  EXPECT_EQ(row(a.ncon_text, 0).substr(0, 8), "  -3.14 ");
  EXPECT_EQ(row(a.ncon_colours, 0).substr(0, 8), "44444441");
}

TEST_F(ListWindow, ShowsRowsAndAnswersAHitBox) {
  qor::con::use_script("click 1 8\n");
  road::DSP_OPEN(26, 10);
  road::NCON_DSP_MOJ_SET(5, 0, 0, P("項目").raw());
  qor::con::clear_log();
  road::NCON_DSP_HYOJI(0, 8);
  std::string log;
  for (const auto& l : qor::con::call_log()) log += l + "\n";
  EXPECT_NE(log.find("SET_CON_COLOR #1 252 "), std::string::npos) << log;
  EXPECT_NE(log.find("DSP_STRING #1 252 "), std::string::npos) << log;
  qor::con::clear_log();
  road::NCON_DSP_HYOJI(0, 9);  // beyond the frame: nothing
  road::NCON_DSP_HYOJI(3, 2);
  EXPECT_TRUE(qor::con::call_log().empty());

  int32_t id = 0;
  road::NCON_SEL_GET(id);
  road::NCON_SEL_SET(id, 1, 6, 1, 11, P("").raw(), -200);
  road::NCON_SEL_ON(id);
  int32_t key = 0;
  road::KEYCODE(0, 0, key);
  EXPECT_EQ(key, -200);
  road::NCON_END();
  road::DSP_CLOSE();
}
