/*
 * Checks the command-line parser, the extension-file names, the condition lookup and the time
 * report, mostly through tables of cases. Files are made in a temporary workspace, where names
 * such as B:\OUT.PDB go through host_path before the test writes them. The functions under test
 * get the unconverted names.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "qcore/paths.h"
#include "qortest/tempdir.h"
#include "run_args.h"

using namespace prndb;

TEST(RunArgs, CommandLineSwitches) {
  struct Case {
    std::vector<std::string> words;
    bool ok, dashes;
    const char* conditions;
  } cases[] = {
      {{"A.099", "B.PDB"}, false, false, ""},
      {{"A.099", "B.PDB", "1"}, true, false, ""},
      {{"A.099", "B.PDB", "1", "/d1"}, true, true, ""},
      {{"A.099", "B.PDB", "1", "/D0"}, true, false, ""},
      {{"A.099", "B.PDB", "1", "C.TXT", "/D1"}, true, true, "C.TXT"},
      {{"A.099", "B.PDB", "1", "/D1", "/D0"}, true, true, ""},
      {{"A.099", "B.PDB", "1", "C.TXT", "X"}, true, false, "C.TXT"},
  };
  for (const auto& c : cases) {
    Args a;
    EXPECT_EQ(parse_args(c.words, &a), c.ok) << c.words.size();
    if (!c.ok) continue;
    EXPECT_EQ(a.dashes, c.dashes) << c.words.back();
    EXPECT_EQ(a.conditions, c.conditions) << c.words.back();
    // One check serves all accepted rows because their third word is "1".
    EXPECT_EQ(a.source_kind, 1);
  }
}

TEST(RunArgs, ExtensionNamesConditionsAndTimes) {
  qortest::TempWorkspace ws;
  // The temporary stream closes at the end of the statement, so the file exists when touch
  // returns.
  auto touch = [](const std::string& suite) { std::ofstream(qor::host_path(suite).path) << "x"; };
  EXPECT_EQ(extension_file_name("B:\\OUT.PDB"), "B:\\OUT.F01");
  char name[32];
  // Stopping at 98 leaves F99 as the last free name, which tests the upper end of the search.
  for (int i = 1; i <= 98; ++i) {
    std::snprintf(name, sizeof name, "B:\\OUT.F%02d", i);
    touch(name);
  }
  EXPECT_EQ(extension_file_name("B:\\OUT.PDB"), "B:\\OUT.F99");
  touch("B:\\OUT.F99");
  EXPECT_EQ(extension_file_name("B:\\OUT.PDB"), "");

  struct Case {
    const char* text;
    int level;
  } cases[] = {{"DownLevel 1\n", 1}, {"downlevel 1\r\n", 1}, {"downlevel1\n", 0},
               {"Other 3\nDownLevel 2\nDownLevel 1\n", 2}, {"", 0}};
  for (const auto& c : cases) {
    // Binary mode keeps "\r\n" as written, and each case replaces the file of the one before.
    std::ofstream(qor::host_path("B:\\COND.TXT").path, std::ios::binary) << c.text;
    EXPECT_EQ(condition_value("B:\\COND.TXT", "DownLevel", 0), c.level) << c.text;
  }
  EXPECT_EQ(condition_value("B:\\NONE.TXT", "DownLevel", 0), 0);
  EXPECT_EQ(condition_value("", "DownLevel", 0), 0);

  EXPECT_EQ(time_report(125), "      [2]分 [5]秒 [125.000]");
}
