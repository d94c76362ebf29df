// Answers of the stand-in tasks from the workspace's settings.
#include <gtest/gtest.h>

#include "calctasks/calctasks.h"
#include "qortest/tempdir.h"

TEST(CalcTasks, AnswerForEverySheetAndForOne) {
  qortest::TempWorkspace ws;
  EXPECT_EQ(calctasks::answer_for("RADCALC1", 5), 0);
  ASSERT_TRUE(calctasks::set_answer("RADCALC1", 1, 7));
  EXPECT_EQ(calctasks::answer_for("RADCALC1", 7), 1);
  EXPECT_EQ(calctasks::answer_for("RADCALC1", 5), 0);
  EXPECT_EQ(calctasks::answer_for("RADENTWR", 7), 0);
  ASSERT_TRUE(calctasks::set_answer("RADENTWR", 3));
  EXPECT_EQ(calctasks::answer_for("RADENTWR", 9), 3);
  ASSERT_TRUE(calctasks::set_answer("RADENTWR", 0, 9));
  EXPECT_EQ(calctasks::answer_for("RADENTWR", 9), 0);
}
