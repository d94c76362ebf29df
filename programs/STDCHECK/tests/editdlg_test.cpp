// The paper-size and drawing-origin dialogs of the check dialog: a B4
// drawing whose figures leave the paper, the proposed A1 paper, the origin
// picked with the paper rectangle dragged and then shown, the earlier
// point on reopening, and the repair moving the drawing by it.
#include <gtest/gtest.h>

#include "command_fixture.h"
#include "qcore/record.h"
#include "stdwin.h"
#include "y4rabdrg/call_log.h"

namespace {

using cmdfix::u8;

class EditDialogs : public cmdfix::Command {};

std::vector<std::string> rab_lines(const std::string& what) {
  std::vector<std::string> out;
  for (auto& l : y4rabdrg::call_log())
    if (l.find(what) != std::string::npos) out.push_back(l);
  return out;
}

TEST_F(EditDialogs, OriginPickedShownReopenedAndApplied) {
  auto ids = build({{1, "D-TTL"}}, {{1, -50, -50, 10, 10}}, 364, 257);  // B4
  y4rabdrg::call_log_on();
  auto snaps = run("click 18 19\nkey 8\n"
                   "click 3 22\nsnapshot\n"    // the origin dialog: no point yet
                   "pick -60 -60\nsnapshot\n"  // picked: the confirm field
                   "key 5\n"
                   "click 3 22\nsnapshot\nkey 8\n"  // reopened on the earlier point
                   "key 8\nkey 5\n"                 // the repair, then the check after it
                   "key 7\nkey 8\n");
  ASSERT_EQ(snaps.size(), 3u);
  contest::expect_golden("origin_dialog.txt", cmdfix::titled(snaps[1], u8"図面原点訂正"));
  EXPECT_NE(cmdfix::titled(snaps[1], u8"図面原点訂正").find("cursor 3,6"), std::string::npos);
  // The paper rectangle of the proposed A1 follows the cursor.
  auto drags = rab_lines("VO_RABDRG_RECT 2 3 0 0 3 841 594");
  EXPECT_EQ(drags.size(), 2u);  // the first point, then the reopened dialog
  EXPECT_EQ(rab_lines("VO_RABDRG_END 2").size(), 2u);
  // Reopened: the earlier point in the fields.
  EXPECT_NE(cmdfix::snapshot_row(cmdfix::titled(snaps[2], u8"図面原点訂正"), 1).find("-60.000"), std::string::npos)
      << cmdfix::snapshot_row(cmdfix::titled(snaps[2], u8"図面原点訂正"), 1);
  // The repair moved the drawing by the point.
  DBCAL_ELEMENT e = element(ids[0]);
  const uint8_t* b = reinterpret_cast<const uint8_t*>(&e);
  EXPECT_DOUBLE_EQ(qor::ld_f64(b + 307), 10.0);
  EXPECT_DOUBLE_EQ(qor::ld_f64(b + 315), 10.0);
  EXPECT_DOUBLE_EQ(qor::ld_f64(b + 323), 70.0);
}

TEST_F(EditDialogs, CancelledOriginLeavesNoPoint) {
  build({{1, "D-TTL"}}, {{1, -50, -50, 10, 10}}, 364, 257);
  auto snaps = run("click 18 19\nkey 8\nclick 3 22\nkey 8\nsnapshot\nkey 7\nkey 8\n");
  ASSERT_EQ(snaps.size(), 1u);
  // No point given: the range stays off.
  EXPECT_EQ(cmdfix::snapshot_row(cmdfix::titled(snaps[0], u8"製図基準チェック"), 3).substr(0, 3), u8(u8"□"));
}

TEST_F(EditDialogs, PaperSizeDialog) {
  build({{1, "D-TTL"}}, {{1, 0, 0, 10, 10}}, 364, 257);
  auto snaps = run("click 18 19\nkey 8\nclick 2 22\nsnapshot\nkey 0\nclick 2 4\nkey 5\nkey 7\nkey 8\n");
  ASSERT_EQ(snaps.size(), 1u);
  contest::expect_golden("paper_dialog.txt", cmdfix::titled(snaps[0], u8"用紙サイズ訂正"));
  EXPECT_NE(cmdfix::snapshot_row(cmdfix::titled(snaps[0], u8"用紙サイズ訂正"), 0).find(u8(u8"用紙サイズをＡ１に訂正します")),
            std::string::npos);
  // Enter and the confirm mark keep it waiting; 5 closes it.
  EXPECT_EQ(logged("click 2,4 -> 201").size(), 1u);
  EXPECT_EQ(logged(u8(u8"\"用紙サイズ訂正\"")).size(), 1u);
}

}  // namespace
