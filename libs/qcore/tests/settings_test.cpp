#include <gtest/gtest.h>

#include <cstring>

#include "qcore/settings.h"
#include "qortest/file_limit.h"
#include "qortest/tempdir.h"

using namespace qor;
using qortest::read_file;
using qortest::TempDir;
using qortest::write_file;

namespace {
const char* kIni =
    "; comment\r\n"
    "[DBSQUEEZ]\r\n"
    "LOGOUT = 1 \r\n"
    "Quoted=\"  a b \"\r\n"
    "Empty=\r\n"
    "Num= -42x\r\n"
    "Hex=0x1F\r\n"
    "\r\n"
    "[表示]\r\n"
    "色=赤\r\n";
}

TEST(Ini, ReadsValuesWithProfileSemantics) {
  TempDir d;
  auto f = d.path() / "T.INI";
  write_file(f, kIni);
  char buf[256];
  EXPECT_EQ(ini::get_string(f, "dbsqueez", "logout", "0", buf, sizeof buf), 1u);
  EXPECT_STREQ(buf, "1");
  EXPECT_EQ(ini::get_string(f, "DBSQUEEZ", "Quoted", "", buf, sizeof buf), 6u);
  EXPECT_STREQ(buf, "  a b ");
  // Present but empty: no fall back to the default.
  EXPECT_EQ(ini::get_string(f, "DBSQUEEZ", "Empty", "dflt", buf, sizeof buf), 0u);
  // Missing key, section or file: the default without its trailing blanks.
  EXPECT_EQ(ini::get_string(f, "DBSQUEEZ", "None", "dflt  ", buf, sizeof buf), 4u);
  EXPECT_STREQ(buf, "dflt");
  EXPECT_EQ(ini::get_string(f, "Nope", "x", "", buf, sizeof buf), 0u);
  EXPECT_EQ(ini::get_string(d.path() / "NONE.INI", "a", "b", "zz", buf, sizeof buf), 2u);
  // A two-byte buffer holds one character: "LOGOUT" read this way gives "1".
  EXPECT_EQ(ini::get_string(f, "DBSQUEEZ", "Quoted", "", buf, 2), 1u);
  EXPECT_STREQ(buf, " ");
  // Japanese section and key names.
  EXPECT_EQ(ini::get_or(f, "表示", "色", ""), "赤");
}

TEST(Ini, IntegersAndLists) {
  TempDir d;
  auto f = d.path() / "T.INI";
  write_file(f, kIni);
  EXPECT_EQ(ini::get_int(f, "DBSQUEEZ", "Num", 7), -42);
  EXPECT_EQ(ini::get_int(f, "DBSQUEEZ", "Hex", 7), 31);
  EXPECT_EQ(ini::get_int(f, "DBSQUEEZ", "Quoted", 7), 0);
  EXPECT_EQ(ini::get_int(f, "DBSQUEEZ", "Missing", 7), 7);

  char buf[64];
  size_t n = ini::get_string(f, nullptr, nullptr, "", buf, sizeof buf);
  EXPECT_EQ(std::string(buf, n), std::string("DBSQUEEZ\0表示\0", 14));
  n = ini::get_string(f, "DBSQUEEZ", nullptr, "", buf, sizeof buf);
  EXPECT_EQ(std::string(buf, n), std::string("LOGOUT\0Quoted\0Empty\0Num\0Hex\0", 28));
  // A list cut short answers size - 2 and ends in two zeros.
  n = ini::get_string(f, "DBSQUEEZ", nullptr, "", buf, 10);
  EXPECT_EQ(n, 8u);
  EXPECT_EQ(std::string(buf, 10), std::string("LOGOUT\0Qu\0\0", 10).substr(0, 8) + std::string(2, '\0'));
}

TEST(Ini, WritesKeepTheRestOfTheFile) {
  TempDir d;
  auto f = d.path() / "T.INI";
  write_file(f, kIni);
  ASSERT_TRUE(ini::write_string(f, "dbsqueez", "LOGOUT", "0"));
  ASSERT_TRUE(ini::write_string(f, "DBSQUEEZ", "New", "v"));
  ASSERT_TRUE(ini::write_string(f, "表示", "色", nullptr));  // delete key
  ASSERT_TRUE(ini::write_string(f, "Added", "k", "1"));
  EXPECT_EQ(read_file(f),
            "; comment\r\n[DBSQUEEZ]\r\nLOGOUT=0\r\nQuoted=\"  a b \"\r\nEmpty=\r\nNum= -42x\r\n"
            "Hex=0x1F\r\nNew=v\r\n\r\n[表示]\r\n[Added]\r\nk=1\r\n");
  ASSERT_TRUE(ini::write_string(f, "DBSQUEEZ", nullptr, nullptr));  // delete section
  EXPECT_EQ(ini::sections(f), (std::vector<std::string>{"表示", "Added"}));
  // A write into a missing folder fails instead of claiming success.
  EXPECT_FALSE(ini::write_string(d.path() / "no" / "X.INI", "a", "b", "c"));
  // A new file is created.
  ASSERT_TRUE(ini::write_string(d.path() / "N.INI", "S", "K", "V"));
  EXPECT_EQ(ini::get_or(d.path() / "N.INI", "s", "k", ""), "V");
}

// A section written whole leaves the bytes that removing it and writing
// its keys one by one leave: moved to the end of the file, a key given
// twice keeping its first place and its last value; an empty list only
// removes the section.
TEST(Ini, SectionWrittenWholeAsKeyByKey) {
  TempDir d;
  using Keys = std::vector<std::pair<std::string, std::string>>;
  const struct {
    const char* section;
    Keys keys;
  } cases[] = {
      {"dbsqueez", {{"LOGOUT", "0"}, {"New", "v"}}},
      {"表示", {{"a", "1"}, {"b", ""}, {"A", "2"}}},
      {"Missing", {{"k", "1"}}},
      {"DBSQUEEZ", {}},
      {"Missing", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    const auto whole = d.path() / "W.INI", by_key = d.path() / "K.INI";
    write_file(whole, kIni);
    write_file(by_key, kIni);
    ASSERT_TRUE(ini::write_section(whole, c.section, c.keys));
    ASSERT_TRUE(ini::write_string(by_key, c.section, nullptr, nullptr));
    for (const auto& [k, v] : c.keys) ASSERT_TRUE(ini::write_string(by_key, c.section, k.c_str(), v.c_str()));
    EXPECT_EQ(read_file(whole), read_file(by_key));
  }
  EXPECT_FALSE(ini::write_section(d.path() / "no" / "X.INI", "a", {{"b", "c"}}));
}

// Keys written together leave what writing them one by one leaves: set in
// place, added after the section's last key, removed, the section made.
TEST(Ini, KeysWrittenTogetherAsOneByOne) {
  TempDir d;
  using Keys = std::vector<std::pair<std::string, std::optional<std::string>>>;
  const struct {
    const char* section;
    Keys keys;
  } cases[] = {
      {"dbsqueez", {{"LOGOUT", "0"}, {"New", "v"}, {"Quoted", std::nullopt}, {"new", "w"}}},
      {"表示", {{"色", std::nullopt}, {"a", ""}}},
      {"Missing", {{"k", "1"}, {"gone", std::nullopt}}},
      {"Missing", {{"gone", std::nullopt}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    const auto together = d.path() / "W.INI", by_key = d.path() / "K.INI";
    write_file(together, kIni);
    write_file(by_key, kIni);
    ASSERT_TRUE(ini::write_strings(together, c.section, c.keys));
    for (const auto& [k, v] : c.keys)
      ASSERT_TRUE(ini::write_string(by_key, c.section, k.c_str(), v ? v->c_str() : nullptr));
    EXPECT_EQ(read_file(together), read_file(by_key));
  }
  EXPECT_FALSE(ini::write_strings(d.path() / "no" / "X.INI", "a", {{"b", "c"}}));
}

// A write that cannot be finished answers false, leaves the file as it was
// and no temporary beside it: the new file cut short by the file-size
// limit, or a folder standing in the file's place.
TEST(Ini, AWriteThatFailsAnswersFalseAndLeavesTheFile) {
  TempDir d;
  const auto f = d.path() / "T.INI";
  write_file(f, kIni);
  EXPECT_EQ(qortest::with_file_size_limit(20, [&] { return ini::write_string(f, "DBSQUEEZ", "LOGOUT", "0") ? 1 : 0; }), 0);
  EXPECT_EQ(read_file(f), kIni);
  EXPECT_EQ(ini::get_or(f, "DBSQUEEZ", "LOGOUT", ""), "1");
  const auto folder = d.path() / "F.INI";
  std::filesystem::create_directory(folder);
  EXPECT_FALSE(ini::write_string(folder, "S", "K", "V"));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(d.path()), {}), 2);
}

// Reads come from a parse kept per file; whatever changes the file, by this
// process or another, in place or by replacing it, and however soon after a
// read, the next read sees it.
TEST(Ini, ReadsSeeEveryChangeOfTheFile) {
  TempDir d;
  auto f = d.path() / "T.INI";
  write_file(f, "[A]\r\nk=1\r\n[a]\r\nk=2\r\nK=3\r\n");
  // The first section and the first key of a name hold.
  EXPECT_EQ(ini::get_or(f, "A", "K", ""), "1");
  EXPECT_EQ(ini::keys(f, "a"), (std::vector<std::string>{"k"}));
  write_file(f, "[A]\r\nk=5\r\n[a]\r\nk=2\r\nK=3\r\n");  // in place, same size
  EXPECT_EQ(ini::get_or(f, "A", "k", ""), "5");
  auto tmp = d.path() / "T.tmp";
  write_file(tmp, "[A]\r\nk=6\r\n[a]\r\nk=2\r\nK=3\r\n");  // replaced, same size
  std::filesystem::rename(tmp, f);
  EXPECT_EQ(ini::get_or(f, "A", "k", ""), "6");
  // A file last changed long ago and then rewritten with its old times put
  // back is still read again.
  const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  std::filesystem::last_write_time(f, old);
  EXPECT_EQ(ini::get_or(f, "A", "k", ""), "6");
  write_file(f, "[A]\r\nk=7\r\n[a]\r\nk=2\r\nK=3\r\n");
  std::filesystem::last_write_time(f, old);
  EXPECT_EQ(ini::get_or(f, "A", "k", ""), "7");
  ASSERT_TRUE(ini::write_string(f, "A", "k", "8"));
  EXPECT_EQ(ini::get_int(f, "A", "k", 0), 8);
  // Rewritten in place with the same size again and again, many times in
  // one tick of the file times: every read sees the last write.
  for (int n = 0; n < 3000; ++n) {
    const std::string v = std::to_string(n % 10);
    write_file(f, "[A]\r\nk=" + v + "\r\n");
    ASSERT_EQ(ini::get_or(f, "A", "k", ""), v) << n;
  }
  std::filesystem::remove(f);
  EXPECT_EQ(ini::get(f, "A", "k"), std::nullopt);
  EXPECT_TRUE(ini::sections(f).empty());
}

TEST(Registry, CurrentUserFirstThenLocalMachine) {
  qortest::TempWorkspace ws;
  using reg::Hive;
  const std::string sys = "SOFTWARE\\Qor\\QorSYS";
  EXPECT_FALSE(reg::key_exists(Hive::CurrentUser, sys));
  ASSERT_TRUE(reg::set_string(Hive::LocalMachine, sys, "QorPROGS", "A:\\"));
  ASSERT_TRUE(reg::set_string(Hive::LocalMachine, sys, "LOCALCAB", "B:\\CAB\\"));
  ASSERT_TRUE(reg::set_string(Hive::CurrentUser, sys, "QorPROGS", "K:\\QOR\\"));
  EXPECT_EQ(reg::qor_string("QorSYS", "QorPROGS"), "K:\\QOR\\");
  EXPECT_EQ(reg::qor_string("QorSYS", "LOCALCAB"), "B:\\CAB\\");
  EXPECT_EQ(reg::qor_string("QorSYS", "NONE"), std::nullopt);
  EXPECT_TRUE(reg::key_exists(Hive::CurrentUser, "software\\qor"));
  EXPECT_TRUE(reg::key_exists(Hive::LocalMachine, sys));
  ASSERT_TRUE(reg::set_dword(Hive::LocalMachine, sys, "N", 0x80000001u));
  EXPECT_EQ(reg::get_dword(Hive::LocalMachine, sys, "N"), 0x80000001u);
  EXPECT_EQ(reg::get_string(Hive::LocalMachine, sys, "N"), std::nullopt);
  ASSERT_TRUE(reg::delete_value(Hive::CurrentUser, sys, "QorPROGS"));
  EXPECT_EQ(reg::qor_string("QorSYS", "QorPROGS"), "A:\\");
}
