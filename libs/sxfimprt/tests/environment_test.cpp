// The installation look-up (CADACCSS.INI beside the program, else the
// registry) and the path helpers on code page 932 paths.
#include <sxfimprt/environment.h>

#include <qcore/paths.h>
#include <qcore/settings.h>

#include <qortest/tempdir.h>

#include <gtest/gtest.h>

using namespace sxfimprt;

TEST(PathHelpers, SplitAtCharactersNeverAtSecondBytes) {
  // "表" is 0x95 0x5C in code page 932: its second byte is no separator.
  struct Case {
    const char* path;
    const char* folder;
    const char* extension;
    int kind;
  } cases[] = {
      {"B:\\IN\\A.SFC", "B:\\IN", "SFC", 1},
      {"B:\\IN\\a.sfc", "B:\\IN", "sfc", 1},
      {"B:\\IN\\A.p21", "B:\\IN", "p21", 2},
      {"B:\\X.SFC\\A", "B:\\X.SFC", "", 0},
      {"B:\\IN\\A.", "B:\\IN", "", 0},
      {"B:\\IN\\A..SFC", "B:\\IN", "SFC", 1},
      {"A.SFC", "", "SFC", 1},
      {"B:\\表.SFC", "B:", "SFC", 1},
      {"B:\\表", "B:", "", 0},
      {"B:\\DIR.X\\表", "B:\\DIR.X", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(folder_part(c.path), c.folder);
    EXPECT_EQ(extension_part(c.path), c.extension);
    EXPECT_EQ(file_kind(c.path), c.kind);
  }
  EXPECT_EQ(trim_blanks("  A B  "), "A B");
  EXPECT_EQ(trim_blanks("   "), "");
  EXPECT_EQ(trim_blanks("　A "), "　A") << "a full-width blank is no single-byte blank";
  EXPECT_EQ(add_folder_separator(""), "");
  EXPECT_EQ(add_folder_separator("C:\\Q"), "C:\\Q\\");
  EXPECT_EQ(add_folder_separator("C:\\Q\\"), "C:\\Q\\");
  EXPECT_EQ(add_folder_separator("C:\\表"), "C:\\表\\") << "the second byte of 表 is no final separator";
}

TEST(Installation, TheAccessSettingsFileComesBeforeTheRegistry) {
  qortest::TempWorkspace ws;
  const auto program = ws.drive('G') / "SXF";
  std::filesystem::create_directories(program);
  using qor::reg::Hive;
  // No file, no key: nothing.
  EXPECT_FALSE(read_font_setting(program, "Qor_SYMBOL_D"));
  EXPECT_FALSE(symbol_sheet_base(program));
  EXPECT_EQ(mode_template_folder(program), "");
  // A key under the local machine only is read from there.
  ASSERT_TRUE(qor::reg::set_string(Hive::LocalMachine, "SOFTWARE\\Qor\\QorFONT", "Qor_SYMBOL_D", "F:\\SYM\\"));
  ASSERT_TRUE(qor::reg::set_string(Hive::LocalMachine, "SOFTWARE\\Qor\\QorSYS", "Tessara", "F:\\MODE"));
  EXPECT_EQ(symbol_sheet_base(program).value_or("?"), "F:\\SYM\\Symbseat");
  EXPECT_EQ(mode_template_folder(program), "F:\\MODE\\");
  // The current user's key comes first.
  ASSERT_TRUE(qor::reg::set_string(Hive::CurrentUser, "SOFTWARE\\Qor\\QorFONT", "Qor_SYMBOL_D", "E:\\S\\"));
  EXPECT_EQ(symbol_sheet_base(program).value_or("?"), "E:\\S\\Symbseat");
  // The settings file, once there, answers alone, even without the key.
  qortest::write_file(program / "CADACCSS.INI", "[CADACCESS]\r\nTessara=G:\\T\r\n");
  EXPECT_EQ(symbol_sheet_base(program).value_or("?"), "Symbseat");
  EXPECT_EQ(mode_template_folder(program), "G:\\T\\");
  EXPECT_EQ(suite_folder_of(program), "G:\\SXF\\");
  EXPECT_EQ(suite_folder_of("/nowhere/at/all"), "");
}
