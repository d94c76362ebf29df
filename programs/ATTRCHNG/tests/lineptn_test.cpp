// The line-type table: its CSV lines read and written, the system and user
// files with the 99-entry limit, the save that keeps the user lines it did
// not take, and the reference window's selection.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "console_support.h"
#include "lineptn.h"
#include "qcore/paths.h"
#include "qortest/tempdir.h"
#include "y4conlib/console.h"
#include "y4dir_lo/y4dir_lo.h"

namespace {

using attrchng::LineTypeEntry;

std::string name_of(const LineTypeEntry& e) {
  return std::string(reinterpret_cast<const char*>(e.name + 1), e.name[0]);
}

LineTypeEntry entry(const std::string& name, int kind, int count, std::vector<float> v) {
  LineTypeEntry e{};
  e.name[0] = static_cast<uint8_t>(name.size());
  std::copy(name.begin(), name.end(), e.name + 1);
  e.kind = static_cast<int8_t>(kind);
  e.count = static_cast<uint8_t>(count);
  for (size_t i = 0; i < v.size() && i < 10; ++i) e.interval[i] = v[i];
  return e;
}

TEST(LineTypeLines, ReadAndWritten) {
  LineTypeEntry e{};
  // A short line repeats its last field in every missing one.
  ASSERT_TRUE(attrchng::parse_line_type("A,2,2,3.0,1.5", &e));
  EXPECT_EQ(name_of(e), "A");
  EXPECT_EQ(e.kind, 2);
  EXPECT_EQ(e.count, 2);
  EXPECT_FLOAT_EQ(e.interval[0], 3.0f);
  for (int i = 1; i < 10; ++i) EXPECT_FLOAT_EQ(e.interval[i], 1.5f) << i;
  // Blanks round the name and the numbers; the written form reads back.
  ASSERT_TRUE(attrchng::parse_line_type("  B  ,6,10, 1.05,12.50, 2.00,0,0,0,0,0,0,-1.5,", &e));
  EXPECT_EQ(name_of(e), "B");
  EXPECT_FLOAT_EQ(e.interval[9], -1.5f);
  // Not entries, or malformed numbers: the line is skipped.
  for (const char* bad : {"", "# comment", "C,2,x,1.0", "D,2,2,1.0.5", "E,2,2,1e3", "F,,2,1.0",
                          "G,2,2,-"}) {
    EXPECT_FALSE(attrchng::parse_line_type(bad, &e)) << bad;
  }

  struct Written {
    float value;
    const char* text;
  };
  const Written cases[] = {{1.05f, " 1.05"}, {12.5f, "12.50"}, {0.0f, " 0.00"},
                           {1.996f, " 2.00"}, {99.999f, "100.00"}, {123.456f, "123.46"}};
  for (const Written& c : cases) {
    const std::string line = attrchng::format_line_type(entry("N", 6, 1, {c.value}), 10);
    EXPECT_EQ(line.substr(0, 16), "N         ,6, 1,");
    EXPECT_EQ(line.substr(16, line.find(',', 16) - 16), c.text) << c.value;
    EXPECT_EQ(line.back(), ',');
  }
  EXPECT_EQ(attrchng::line_type_display_name("$$SXFLINE1"), "SXFLINE1");
  EXPECT_EQ(attrchng::line_type_display_name("$SXFLINE1"), "$SXFLINE1");
}

class LineTypeFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    qor::dirs::set_folder(20, "A:\\SYSLT\\");
    qor::dirs::set_folder(200, "A:\\USRLT\\");
    std::filesystem::create_directories(qor::host_path("A:\\SYSLT\\").path);
    std::filesystem::create_directories(qor::host_path("A:\\USRLT\\").path);
  }
  void TearDown() override { qor::con::reset(); }

  static void write(const std::string& suite, const std::string& text) {
    std::ofstream(qor::host_path(suite).path, std::ios::binary) << text;
  }
  static std::vector<std::string> user_lines() {
    std::vector<std::string> out;
    std::ifstream in(qor::host_path("A:\\USRLT\\LINEPTN.CSV").path, std::ios::binary);
    for (std::string l; std::getline(in, l);) out.push_back(l.substr(0, l.size() - 1));  // CR
    return out;
  }
  static bool user_file_exists() {
    return std::filesystem::exists(qor::host_path("A:\\USRLT\\LINEPTN.CSV").path);
  }

  qortest::TempWorkspace ws;
};

TEST_F(LineTypeFiles, NinetyNineEntriesAndNoUserLineLost) {
  std::string sys = "# system line types\n";
  for (int i = 1; i <= 60; ++i) sys += "S" + std::to_string(i) + ",3,3,4.0,1.0,0.5\r\n";
  std::string usr;
  for (int i = 1; i <= 50; ++i) usr += "U" + std::to_string(i) + ",2,2,5.0,2.5\n";
  write("A:\\SYSLT\\LINEPTN.CSV", sys);
  write("A:\\USRLT\\LINEPTN.CSV", usr);
  LINE_TYPE_LOAD();
  auto& t = attrchng::line_type_table();
  EXPECT_EQ(t.system_count, 60);
  ASSERT_EQ(t.entry.size(), 99u);
  EXPECT_EQ(name_of(t.entry[60]), "U1");
  EXPECT_EQ(name_of(t.entry[98]), "U39");
  LINE_TYPE_SAVE();
  // The 39 user entries in the written form, then the 11 lines the table
  // had no room for, as they stood.
  const auto lines = user_lines();
  ASSERT_EQ(lines.size(), 50u);
  EXPECT_EQ(lines[0], "U1        ,2, 2, 5.00, 2.50, 2.50, 2.50, 2.50, 2.50, 2.50, 2.50, 2.50, 2.50,");
  EXPECT_EQ(lines[39], "U40,2,2,5.0,2.5");
  EXPECT_EQ(lines[49], "U50,2,2,5.0,2.5");
  // Read again, the kept lines come back in order behind the others.
  LINE_TYPE_LOAD();
  EXPECT_EQ(name_of(attrchng::line_type_table().entry[98]), "U39");
  LINE_TYPE_SAVE();
  EXPECT_EQ(user_lines().size(), 50u);
}

TEST_F(LineTypeFiles, MalformedUserLinesAreKeptAndAnEmptyTableRemovesTheFile) {
  write("A:\\USRLT\\LINEPTN.CSV", "GOOD,1,2,3.0,1.0\nBAD,1,2,3.O,1.0\n");
  LINE_TYPE_LOAD();
  ASSERT_EQ(attrchng::line_type_table().entry.size(), 1u);
  attrchng::line_type_table().entry.clear();  // every user entry deleted
  LINE_TYPE_SAVE();
  EXPECT_EQ(user_lines(), std::vector<std::string>{"BAD,1,2,3.O,1.0"});
  write("A:\\USRLT\\LINEPTN.CSV", "GOOD,1,2,3.0,1.0\n");
  LINE_TYPE_LOAD();
  attrchng::line_type_table().entry.clear();
  LINE_TYPE_SAVE();
  EXPECT_FALSE(user_file_exists());
}

TEST_F(LineTypeFiles, ReferenceSelectsAnEntry) {
  write("A:\\SYSLT\\LINEPTN.CSV", "$$SXFLINE1,2,2,3.0,1.5\nSOLID,0,0,0\n");
  write("A:\\USRLT\\LINEPTN.CSV", "MINE,4,6,10,2,1\n");
  LINE_TYPE_LOAD();
  struct Case {
    const char* script;
    bool selected;
    int32_t kind, count;
    double third;
  };
  const Case cases[] = {
      {"type 1\n", true, 2, 3, 0.0},  // kind 2: three intervals, the third 0
      {"type 9\nclick 3 10\n", true, 4, 3, 1.0},
      {"key 8\nkey 7\n", false, 0, 0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    qor::con::reset();
    qor::con::use_script(c.script);
    uint8_t name[256] = {};
    double v[10] = {};
    int32_t count = -1, kind = -1;
    EXPECT_EQ(LINE_TYPE_REFERENCE(name, v, &count, &kind), c.selected);
    if (!c.selected) continue;
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(count, c.count);
    EXPECT_DOUBLE_EQ(v[2], c.third);
  }
  qor::con::reset();
  qor::con::use_script("snapshot\nkey 7\n");
  uint8_t name[256];
  double v[10];
  int32_t count, kind;
  LINE_TYPE_REFERENCE(name, v, &count, &kind);
  contest::expect_golden("line_reference.txt", qor::con::snapshots().at(0));
  LINE_TYPE_SAVE();
}

TEST_F(LineTypeFiles, RegistrationAppendsAUserEntryUpToNinetyNine) {
  write("A:\\SYSLT\\LINEPTN.CSV", "SYS,3,3,4.0,1.0,0.5\n");
  LINE_TYPE_LOAD();
  auto& t = attrchng::line_type_table();
  // Kind 2 with a count of 3: the places past the count are 0.
  const double given[10] = {3.0, 1.5, 7.0, 7.0};
  struct Case {
    const char* script;
    size_t entries;
  };
  const Case cases[] = {
      {"type MINE\nkey 5\n", 2},            // named and confirmed
      {"type OTHER\nkey 7\n", 2},           // left without registering
      {"key 5\n", 2},                       // 5 before a name ends without one
      {"type LATE\nkey 1\ntype TWO\nkey 8\n", 3},  // back to the name, then 8
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    qor::con::reset();
    qor::con::use_script(c.script);
    LINE_TYPE_REGISTER(given, 3, 2);
    EXPECT_EQ(t.entry.size(), c.entries);
  }
  EXPECT_EQ(name_of(t.entry[1]), "MINE");
  EXPECT_EQ(t.entry[1].kind, 2);
  EXPECT_EQ(t.entry[1].count, 3);
  EXPECT_EQ((std::vector<float>{t.entry[1].interval[0], t.entry[1].interval[1],
                                t.entry[1].interval[2], t.entry[1].interval[3]}),
            (std::vector<float>{3.0f, 1.5f, 7.0f, 0.0f}));
  // A full table refuses with the error box (the log is UTF-8) and
  // changes nothing.
  while (t.entry.size() < 99) t.entry.push_back(entry("FILL", 1, 0, {}));
  qor::con::reset();
  qor::con::use_script("type LAST\nkey 5\nkey 8\n");
  LINE_TYPE_REGISTER(given, 3, 2);
  EXPECT_EQ(t.entry.size(), 99u);
  bool told = false;
  for (const std::string& l : qor::con::call_log())
    told = told || l.find(reinterpret_cast<const char*>(u8"99件以上の線種は登録できません。")) != std::string::npos;
  EXPECT_TRUE(told);
  LINE_TYPE_SAVE();
  EXPECT_EQ(user_lines().size(), 98u);
  EXPECT_EQ(user_lines()[0], "MINE      ,2, 3, 3.00, 1.50, 7.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00,");
}

TEST_F(LineTypeFiles, MarkedUserEntriesAreDeleted) {
  write("A:\\SYSLT\\LINEPTN.CSV", "SYS,1,0,0\n");
  write("A:\\USRLT\\LINEPTN.CSV", "U1,1,0,0\nU2,1,0,0\nU3,1,0,0\nU4,1,0,0\n");
  LINE_TYPE_LOAD();
  // The system entry's mark column does nothing; U1 and U3 marked alone,
  // then U4 by a range of one row; deleted on yes.
  qor::con::reset();
  qor::con::use_script("click 1 0\nclick 2 0\nclick 4 0\npopup 1\nclick 5 10\nclick 5 10\nclick 0 1\nkey 8\nkey 7\n");
  uint8_t name[256];
  double v[10];
  int32_t count = 0, kind = 0;
  EXPECT_FALSE(LINE_TYPE_REFERENCE(name, v, &count, &kind));
  auto& t = attrchng::line_type_table();
  ASSERT_EQ(t.entry.size(), 2u);
  EXPECT_EQ(name_of(t.entry[0]), "SYS");
  EXPECT_EQ(name_of(t.entry[1]), "U2");
  LINE_TYPE_SAVE();
  EXPECT_EQ(user_lines(), std::vector<std::string>{
                              "U2        ,1, 0, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00,"});
}

}  // namespace
