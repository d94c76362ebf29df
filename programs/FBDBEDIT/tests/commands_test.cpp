// The sheet's delete, rename and renumber commands in process on the
// fixture job, played from console scripts.
#include <gtest/gtest.h>

#include <string>

#include "console_support.h"
#include "editor_fixture.h"
#include "enmnum.h"
#include "sdbcmd.h"
#include "tenchg.h"

namespace fbdbedit {
namespace {

// Existing points are given by their number alone.
std::string point(int n) { return "type " + std::to_string(n) + "\n"; }

class Commands : public fbdbtest::EditorJob {
 protected:
  // Station 2 from backsight 1 observing targets 3 to 7.
  void station() {
    points();
    open_sheet();
    for (int t = 3; t <= 7; ++t) add(1, 2, t, 10.0 * t, 0.1 * t, 1.5 * t);
    SDB_REFRESH();
  }
  std::string name(int32_t number) {
    uint8_t n[41] = {};
    EDB_SRCN_NUM(EDB, 1, number, n);
    return std::string(qor::pstr_view(n));
  }
  int32_t key_ = -1;
};

struct DeleteCase {
  const char* name;
  std::string keys;  // after the station's instrument 2 and backsight 1
  const char* left;
};

class Deletes : public Commands, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(Deletes, LeaveTheLinesOutsideTheRange) {
  const DeleteCase& c = GetParam();
  station();
  qor::con::use_script(point(2) + point(1) + c.keys + "key 7\n");
  const bool changed = SDB_DELETE(&key_);
  EXPECT_EQ(key_, 7);
  EXPECT_EQ(angle_lines(), c.left);
  EXPECT_EQ(changed, std::string(c.left).size() < 30u);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, Deletes,
    ::testing::Values(
        DeleteCase{"LargerToSmaller", "type \"6\" 18\ntype 4\nkey 5\n", "1,2,3 1,2,7 "},
        DeleteCase{"EmptyLastNumber", "type \"5\" 18\nkey 5\nkey 5\n",
                   "1,2,3 1,2,4 1,2,6 1,2,7 "},
        DeleteCase{"EnterOnTheFirstNumber", "type 4\nkey 5\n", "1,2,3 1,2,5 1,2,6 1,2,7 "},
        DeleteCase{"AnswerOtherThanFive", "type \"3\" 18\ntype 7\nkey 0\n",
                   "1,2,3 1,2,4 1,2,5 1,2,6 1,2,7 "},
        DeleteCase{"WholeStation", "key 5\nkey 5\n", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Commands, InitialisationLeavesEmptyTablesAndNoLines) {
  station();
  qor::con::use_script("popup 1\nkey 5\n");
  EXPECT_TRUE(SDB_DELETE(&key_));
  EXPECT_EQ(key_, 0);
  EXPECT_EQ(angle_lines(), "");
  EXPECT_EQ(SDB_DATMAX(), 0);
  EXPECT_EQ(SDB_DSPMAX(), 0);
  EXPECT_EQ(records(angle_file()), "");
  EXPECT_EQ(records(distance_file()), "");
  EXPECT_NE(log_text().find(contest::shown("野帳初期化中です！")), std::string::npos);
}

TEST_F(Commands, RenameGivesPoint123ItsNewNamePart) {
  station();
  point_entity(123, "OLD", reserved_figure());
  qor::con::use_script(point(123) + "type NEW\nkey 7\n");
  EXPECT_TRUE(SDB_NAMCHG(&key_));
  EXPECT_EQ(key_, 7);
  EXPECT_EQ(name(123), "   123#NEW" + std::string(13, ' '));
}

TEST_F(Commands, RenumberMovesTheLineAndCarriesTheName) {
  station();
  // Old station 2/1, targets 5 to 5; new station 2/1 from 8 (8 is free of
  // lines, its point named T8).
  qor::con::use_script(point(2) + point(1) + "type 5\ntype 5\n" + point(2) + point(1) +
                       "type 8\nkey 7\n");
  SDB_TENCHG(&key_);
  EXPECT_EQ(key_, 7);
  EXPECT_EQ(angle_lines(), "1,2,3 1,2,4 1,2,6 1,2,7 1,2,8 ");
  int32_t st = -1;
  SSRDB_SEK(1, 2, 8, &st);
  ASSERT_EQ(st, 0);
  YACYOU_REC r{};
  SSRDB_GET(&r, &st);
  EXPECT_DOUBLE_EQ(r.horizontal, 50.0);
  EXPECT_DOUBLE_EQ(r.slope, 7.5);
  EXPECT_EQ(name(8), "     8#T5");
  EXPECT_EQ(name(5), "") << "the old point is dropped when no line uses it";
}

TEST_F(Commands, RenumberChainOverwritesAndStopLeavesTheBookUnchanged) {
  station();
  // 5 to 6 (a line exists there: overwrite), 6 to 7 (exists too: overwrite).
  qor::con::use_script(point(2) + point(1) + "type \"5\" 18\ntype 6\n" + point(2) + point(1) +
                       "type 6\nkey 0\nkey 0\nkey 7\n");
  SDB_TENCHG(&key_);
  EXPECT_EQ(angle_lines(), "1,2,3 1,2,4 1,2,6 1,2,7 ");
  int32_t st = -1;
  YACYOU_REC r{};
  SSRDB_SEK(1, 2, 6, &st);
  SSRDB_GET(&r, &st);
  EXPECT_DOUBLE_EQ(r.horizontal, 50.0) << "old 5 at 6";
  SSRDB_SEK(1, 2, 7, &st);
  SSRDB_GET(&r, &st);
  EXPECT_DOUBLE_EQ(r.horizontal, 60.0) << "old 6 at 7";
  EXPECT_EQ(SDB_DATMAX(), 4) << "the overwritten line is counted no more";

  // 中断 in the conflict dialog: nothing changes, and point 19, which the
  // first change would have needed, is not made.
  add(1, 2, 20, 1.0);
  SDB_REFRESH();
  const std::string before = angle_lines();
  qor::con::use_script(point(2) + point(1) + "type \"3\" 18\ntype 4\n" + point(2) + point(1) +
                       "type 19\nkey 7\nkey 7\n");
  SDB_TENCHG(&key_);
  EXPECT_EQ(angle_lines(), before);
  EXPECT_EQ(name(19), "");
  EXPECT_NE(log_text().find(contest::shown("中断")), std::string::npos);
}

TEST_F(Commands, ChangeMemoRefusesPastItsRoom) {
  station();
  CHG_INIT();
  for (int32_t k = 0; k < kChangeMax; ++k) ASSERT_TRUE(CHG_MEMO(1, 2, 3, 1, 2, 100 + k));
  EXPECT_FALSE(CHG_MEMO(1, 2, 4, 1, 2, 9000));
  EXPECT_EQ(CHG_COUNT(), kChangeMax);
  EXPECT_TRUE(CHG_MEMO(1, 2, 99, 1, 2, 9001)) << "a missing line records nothing";
  CHG_FINI(false);
  EXPECT_EQ(angle_lines(), "1,2,3 1,2,4 1,2,5 1,2,6 1,2,7 ");
}

}  // namespace
}  // namespace fbdbedit
