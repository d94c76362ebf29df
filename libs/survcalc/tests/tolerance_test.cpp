// The tolerance table: rows by class code, the default file, user edits
// and free-format rows, unreadable tables.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "qcore/paths.h"
#include "qortest/file_limit.h"
#include "qortest/tempdir.h"
#include "survcalc/tolerance.h"

namespace {

namespace fs = std::filesystem;
using Row = std::array<int32_t, 10>;

fs::path table_file() { return qor::host_path("TISEKILM.DAT").path; }

std::vector<std::string> file_lines() {
  std::ifstream in(table_file(), std::ios::binary);
  std::vector<std::string> lines;
  std::string l;
  while (std::getline(in, l)) lines.push_back(l);
  return lines;
}

Row get(int32_t code, int32_t* result) {
  Row v;
  v.fill(-7);
  SEIGEN_GET(code, v.data(), result);
  return v;
}

TEST(Tolerance, RowsOfKnownCodes) {
  qortest::TempWorkspace ws;
  struct Case {
    int32_t code;
    Row row;
  } cases[] = {
      {10, {10, 15, 100, 100, 1, 1, 150, 15, 200, 50}},
      {11, {10, 15, 20, 4, 1, 0, 0, 0, 0, 0}},
      {16, {40, 65, 120, 25, 1, 0, 0, 0, 0, 0}},
      {23, {30, 35, 100, 10, 1, 0, 0, 0, 0, 0}},
      {36, {0, 0, 200, 0, 1, 0, 0, 0, 0, 0}},
      {41, {0, 0, 50, 0, 1, 0, 0, 0, 0, 0}},
      {51, {0, 0, 15, 100, 0, 0, 20, 200, 0, 0}},
  };
  for (const Case& c : cases) {
    int32_t result = -1;
    EXPECT_EQ(get(c.code, &result), c.row) << c.code;
    EXPECT_EQ(result, 0) << c.code;
  }
}

TEST(Tolerance, CodesWithoutRowAnswerOneWithoutTouchingTheFile) {
  qortest::TempWorkspace ws;
  for (int32_t code : {17, 20, 50, 52, 0, 9, 27, 47, -11, 61}) {
    int32_t result = -1;
    EXPECT_EQ(get(code, &result), Row{}) << code;
    EXPECT_EQ(result, 1) << code;
  }
  EXPECT_FALSE(fs::exists(table_file()));
}

TEST(Tolerance, FirstUseMakesTheDefaultFileOf28Lines) {
  qortest::TempWorkspace ws;
  int32_t result = -1;
  get(12, &result);
  const auto lines = file_lines();
  ASSERT_EQ(lines.size(), 28u);
  // CP932 text with CR LF line ends, exact lengths.
  EXPECT_EQ(lines[0], "               方向角    座  標  比率 区分   直接法    間接法\r");
  EXPECT_EQ(lines[1], "             ---- ---- ---- ---- ---- ---- ---- ---- ---- ----\r");
  for (size_t i = 2; i < 28; ++i) EXPECT_EQ(lines[i].size(), 63u) << i;  // 62 and CR
  EXPECT_EQ(lines[4].substr(12), "   15   20   50    6    1    0    0    0    0    0\r");
  EXPECT_EQ(lines[4].substr(0, 12), "　　　　甲二");
}

TEST(Tolerance, UserEditsAndFreeFormatRowsAreRead) {
  qortest::TempWorkspace ws;
  SEIGEN_WRITE();
  auto lines = file_lines();
  // Row 2 (code 11): column 3 set to 25, numbers no longer aligned.
  lines[3] = lines[3].substr(0, 12) + " 10 15    25 4  1 0 0 0 0 0\r";
  std::ofstream(table_file(), std::ios::binary) << [&] {
    std::string s;
    for (auto& l : lines) s += l + "\n";
    return s;
  }();
  int32_t result = -1;
  EXPECT_EQ(get(11, &result), (Row{10, 15, 25, 4, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(result, 0);
  // The file is kept as the user left it.
  EXPECT_EQ(file_lines()[3], lines[3]);
}

TEST(Tolerance, UnreadableRowsAnswerOne) {
  qortest::TempWorkspace ws;
  // A table cut off after row 3 and a row with a word in it.
  SEIGEN_WRITE();
  auto lines = file_lines();
  lines[5] = lines[5].substr(0, 12) + "   20   30   xx   10\r";
  std::string s;
  for (size_t i = 0; i < 6; ++i) s += lines[i] + "\n";
  std::ofstream(table_file(), std::ios::binary) << s;
  int32_t result = -1;
  EXPECT_EQ(get(13, &result), (Row{20, 30, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(result, 1);
  get(26, &result);
  EXPECT_EQ(result, 1);
  // A folder in place of the file cannot be made nor read.
  fs::remove(table_file());
  fs::create_directory(table_file());
  EXPECT_EQ(get(10, &result), Row{});
  EXPECT_EQ(result, 1);
}

}  // namespace

// A default table that cannot be written whole (the file-size limit stops
// the write after 100 bytes) leaves no table behind, not a cut one: the
// read answers 1, and a later read with room makes the whole table.
TEST(Tolerance, ADefaultTableThatCannotBeWrittenWholeLeavesNone) {
  qortest::TempWorkspace ws;
  EXPECT_EQ(qortest::with_file_size_limit(100,
                                          [] {
                                            int32_t result = 0;
                                            get(10, &result);
                                            return result == 1 && !fs::exists(table_file()) ? 0 : 1;
                                          }),
            0)
      << "result 1 and no table";
  EXPECT_FALSE(fs::exists(table_file()));
  int32_t result = 1;
  get(10, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(file_lines().size(), 28u);
}
