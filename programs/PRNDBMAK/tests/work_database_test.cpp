// The builder's work-database names, made and recognised.
#include <gtest/gtest.h>

#include "work_database.h"

TEST(WorkDatabase, NamesAreMadeAndRecognised) {
  EXPECT_EQ(prndb::work_database_file(0x1A2B), "~PD1A2B.TMP");
  struct Case {
    const char* path;
    bool is;
    unsigned long pid;
  } cases[] = {
      {"~PD1A2B.TMP", true, 0x1A2B},
      {"B:\\OUT\\~PD7f.TMP", true, 0x7F},
      {"/ws/drives/B/~PD10.TMP", true, 0x10},
      {"~PD.TMP", false, 0},
      {"~PD0.TMP", false, 0},
      {"~PD12G.TMP", false, 0},
      {"x~PD12.TMP", false, 0},
      {"~PD12.TMP.~sv.3.1", false, 0},
      {"~PD12.tmp", false, 0},
      {"~PD11111111111111111.TMP", false, 0},  // more than a process id holds
      {"B:\\~PD12.TMP\\T.PDB", false, 0},
      // "表" ends in the byte of "\": the name is the whole "表~PD12.TMP"
      {"B:\\OUT\\表~PD12.TMP", false, 0},
      {"B:\\表\\~PD12.TMP", true, 0x12},
  };
  for (const Case& c : cases) {
    unsigned long pid = 0;
    EXPECT_EQ(prndb::is_work_database(c.path, &pid), c.is) << c.path;
    if (c.is) {
      EXPECT_EQ(pid, c.pid) << c.path;
    }
  }
}
