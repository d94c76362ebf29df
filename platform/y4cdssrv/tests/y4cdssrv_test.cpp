/*
 * Runs the handle calls against a temporary workspace: the user's value before the machine's,
 * names in any case, defaults for missing values, closed handles and the cut at the buffer's size.
 */
#include <gtest/gtest.h>

#include <string>

#include "qcore/settings.h"
#include "qortest/tempdir.h"
#include "y4cdssrv/y4cdssrv.h"

using namespace qor;

TEST(CdsReg, ValuesOfTheUserThenTheMachineWithoutRegardToCase) {
  qortest::TempWorkspace ws;
  ASSERT_TRUE(reg::set_string(reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorSYS", "Tqd", "D:\\TQD\\"));
  ASSERT_TRUE(reg::set_string(reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorSYS", "QorFORM", "A:\\FORM"));
  // QorFORM now stands in both hives with different values, so the answer B:\MYFORM shows which
  // one was used.
  ASSERT_TRUE(reg::set_string(reg::Hive::CurrentUser, "SOFTWARE\\Qor\\QorSYS", "QorFORM", "B:\\MYFORM"));
  uint32_t key = 0;
  ASSERT_EQ(CdsRegOpenQor("QorSYS", &key), 0);
  char buf[128];
  EXPECT_EQ(CdsRegQValue(key, "TQD", "C:\\TEMP\\", buf), 0);
  EXPECT_STREQ(buf, "D:\\TQD\\");
  EXPECT_EQ(CdsRegQValue(key, "tqd", "C:\\TEMP\\", buf), 0);
  EXPECT_STREQ(buf, "D:\\TQD\\");
  EXPECT_EQ(CdsRegQValue(key, "QorFORM", "C:\\TEMP\\", buf), 0);
  EXPECT_STREQ(buf, "B:\\MYFORM");
  // QorTEMP is set in neither hive: the default is copied and 2 tells it apart from a found value.
  EXPECT_EQ(CdsRegQValue(key, "QorTEMP", "C:\\TEMP\\", buf), 2);
  EXPECT_STREQ(buf, "C:\\TEMP\\");
  EXPECT_EQ(CdsRegClose(key), 0);
  // Closing removed the number from the table, so a query and a second close both give 6.
  EXPECT_EQ(CdsRegQValue(key, "TQD", "x", buf), 6);
  EXPECT_EQ(CdsRegClose(key), 6);
}

TEST(CdsReg, MissingKeyGivesDefaultsAndLongValuesAreCutWhole) {
  qortest::TempWorkspace ws;
  uint32_t key = 0;
  EXPECT_EQ(CdsRegOpenQor("QorLAN", &key), 2);
  char buf[128];
  EXPECT_EQ(CdsRegQValue(key, "MyNetID", "0", buf), 2);
  EXPECT_STREQ(buf, "0");
  CdsRegClose(key);

  std::string long_value(126, 'a');
  long_value += "表";  // would end at byte 128: cut before it
  ASSERT_TRUE(reg::set_string(reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorSYS", "LONG", long_value));
  ASSERT_EQ(CdsRegOpenQor("QorSYS", &key), 0);
  // The cut is not reported: a shortened value still counts as found.
  EXPECT_EQ(CdsRegQValue(key, "LONG", "", buf), 0);
  EXPECT_EQ(std::string(buf), std::string(126, 'a'));
  CdsRegClose(key);
}
