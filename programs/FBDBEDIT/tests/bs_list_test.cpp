// The backsight list on the fixture job's tables: a single match without a
// window, nothing given, seven lines paged and picked, and the rows of the
// list window.
#include <gtest/gtest.h>

#include <string>

#include "bs_list.h"
#include "console_support.h"
#include "editor_fixture.h"

namespace fbdbedit {
namespace {

class BsList : public fbdbtest::EditorJob {
 protected:
  void SetUp() override {
    EditorJob::SetUp();
    open_sheet();
    points(2);
    point_entity(16, "ABCDEFGHIJ", reserved_figure());
    add(1, 2, 3, 12.3456, 1.0203, 45.678);
    // Seven stations observing target 9 (the fourth without a distance).
    for (int k = 1; k <= 7; ++k) add(k, 10 + k, 9, 100.0 + k, k == 4 ? 0 : 0.3, k == 4 ? 0 : k);
    qor::con::reset();
  }
  int32_t list(int32_t instrument, int32_t target) {
    i_ = instrument;
    b_ = 0;
    t_ = target;
    int32_t result = 99;
    BS_LIST(SSRDB_ANGLE_TABLE(), SSRDB_DISTANCE_TABLE(), &i_, &b_, &t_, &result);
    return result;
  }
  // The list rows (window rows 2 to 6) of a snapshot of the list window.
  static std::string rows(const std::string& snap) {
    const size_t w = snap.find("76x9");
    std::string out;
    size_t at = snap.find("\n|", w);
    for (int r = 0; r < 7 && at != std::string::npos; ++r) {
      const size_t end = snap.find('\n', at + 1);
      if (r >= 2) out += snap.substr(at + 1, end - at - 1) + "\n";
      at = end;
    }
    return out;
  }
  int32_t i_ = 0, b_ = 0, t_ = 0;
};

TEST_F(BsList, OneMatchIsReturnedWithoutAWindow) {
  EXPECT_EQ(list(0, 3), kBsChosen);
  EXPECT_EQ(i_, 2);
  EXPECT_EQ(b_, 1);
  EXPECT_EQ(t_, 3);
  EXPECT_EQ(qor::con::snapshot().find("window #2"), std::string::npos);
  EXPECT_EQ(list(2, 3), kBsChosen);
  EXPECT_EQ(b_, 1);
}

TEST_F(BsList, NothingGivenOrNothingFound) {
  EXPECT_EQ(list(0, 0), kBsNothingGiven);
  EXPECT_EQ(list(0, 77), kBsNone);
  EXPECT_EQ(list(5, 3), kBsNone);
}

TEST_F(BsList, SevenLinesArePagedAndClampedAtTheCount) {
  qor::con::use_script(
      "snapshot first\nkey 3\nkey 3\nsnapshot down2\nkey 11\nsnapshot last\nkey 11\n"
      "snapshot still\nkey 7\n");
  EXPECT_EQ(list(0, 9), kBsNone) << "cancelled";
  const auto s = qor::con::snapshots();
  ASSERT_EQ(s.size(), 4u);
  contest::expect_golden("backsight_list.txt", s[0]);
  const std::string first = rows(s[0]), down2 = rows(s[1]), last = rows(s[2]);
  EXPECT_NE(first.find("   11:"), std::string::npos);
  EXPECT_NE(first.find("   15:"), std::string::npos);
  EXPECT_EQ(first.find("   16:"), std::string::npos);
  EXPECT_EQ(down2.find("   12:"), std::string::npos);
  EXPECT_NE(down2.find("   13:"), std::string::npos);
  EXPECT_NE(down2.find("   17:"), std::string::npos);
  EXPECT_NE(last.find("   17:"), std::string::npos);
  EXPECT_EQ(last.find("   16:"), std::string::npos) << "one line shown";
  EXPECT_EQ(rows(s[3]), last) << "the top stays at the count";
  // The name part of ten characters shows its last eight bytes.
  EXPECT_NE(down2.find("   16:CDEFGHIJ"), std::string::npos) << down2;
}

TEST_F(BsList, TheThirdRowAtTopFourGivesLineSix) {
  qor::con::use_script("key 3\nkey 3\nkey 3\nclick 4 10\n");
  EXPECT_EQ(list(0, 9), kBsChosen);
  EXPECT_EQ(i_, 16);
  EXPECT_EQ(b_, 6);
  EXPECT_EQ(t_, 9);
}

TEST_F(BsList, MoreLinesThanTheListHoldsAreOfferedUpToItsRoomWithAWarning) {
  for (int k = 1; k <= kBsListMax + 1; ++k) add(1000 + k, 99, 50);
  qor::con::use_script("key 0\nsnapshot list\nkey 7\n");
  EXPECT_EQ(list(99, 50), kBsNone);
  EXPECT_NE(log_text().find(contest::shown("候補が多すぎます。")), std::string::npos);
  // The list window holds the first lines.
  EXPECT_NE(qor::con::snapshots().at(0).find(" 1001:"), std::string::npos);
}

}  // namespace
}  // namespace fbdbedit
