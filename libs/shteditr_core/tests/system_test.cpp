// The routines that reach the machine: installed fonts, starting
// programs, the form folders of the registry.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "fake_runner.h"
#include "qcore/clock.h"
#include "qcore/paths.h"
#include "qcore/settings.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "shteditr_core/support.h"
#include "y4strcal/y4strcal.h"

using namespace shted;

namespace {

// Folds ASCII letters alone, by value and not by locale, so the order check in the next test
// ignores ASCII case.
std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return s;
}

}  // namespace

TEST(System, FontNamesSortedOnceAndFitTheAttribute) {
  std::vector<std::string> all, japanese;
  EnumFontNames(false, all);
  EnumFontNames(true, japanese);
  for (const auto* list : {&all, &japanese}) {
    for (size_t i = 0; i < list->size(); ++i) {
      // The attribute's face has its terminator at index 32, so a name of more than 32 bytes could
      // not be stored whole.
      EXPECT_LE((*list)[i].size(), 32u);
      if (i > 0) {
        // The strict comparison also rules out duplicates: two names that differ just in ASCII
        // case fold to the same string and fail.
        EXPECT_LT(upper((*list)[i - 1]), upper((*list)[i])) << (*list)[i];
      }
    }
  }
  EXPECT_LE(japanese.size(), all.size());
  // The default face is offered wherever a face draws it.
  uint8_t name[256];
  qor::pstr_set(name, "ＭＳ 明朝");
  char file[512], family[256];
  int32_t index = 0;
  // Zero means that the face resolved to a font file. Elsewhere the check is skipped, so the test
  // does not demand that font of the machine.
  if (STRCAL_FACE_RESOLVE(name, file, sizeof file, family, sizeof family, &index) == 0) {
    EXPECT_NE(std::find(japanese.begin(), japanese.end(), "ＭＳ 明朝"), japanese.end());
  }
}

// The program file found as installed here, its arguments as given (no
// shell reads them); a missing program is not started.
TEST(System, StartProgramWithAnArgumentVector) {
  qortest::TempWorkspace ws;
  const auto tool = ws.drive('A') / "SHOWARGS";
  // The script writes each argument it gets on a line of its own, to a file beside itself named
  // after it plus ".out".
  qortest::write_file(tool, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.out\"\n");
  ::chmod(tool.c_str(), 0755);
  shtedtest::FakeRunner fake;
  EXPECT_EQ(StartProgram(fake, "A:\\SHOWARGS.EXE", {"B:\\a b.0", "x; rm -rf y"}), 0);
  ASSERT_EQ(fake.started.size(), 1u);
  EXPECT_EQ(fake.started[0], (std::vector<std::string>{tool.string(), "B:\\a b.0", "x; rm -rf y"}));
  EXPECT_NE(StartProgram(fake, "A:\\MISSING.EXE", {}), 0);
  EXPECT_NE(StartProgram(fake, "A:\\", {}), 0);
  // Neither the missing program nor the bare drive reached the runner, so the count stays at one.
  EXPECT_EQ(fake.started.size(), 1u);

  SpawnRunner real;
  ASSERT_EQ(StartProgram(real, "A:\\SHOWARGS.EXE", {"$HOME", "a b"}), 0);
  const auto out = ws.drive('A') / "SHOWARGS.out";
  std::string got;
  // The child runs on its own, so its output is polled for up to 500 times 10 ms. The expected
  // text has 10 bytes, "$HOME" and "a b" with a line end each, which ends the loop early.
  for (int i = 0; i < 500 && got.size() < 10; ++i) {
    qor::sleep_ms(10);
    got = qortest::read_file(out);
  }
  EXPECT_EQ(got, "$HOME\na b\n");
}

TEST(System, FormFoldersFromTheRegistry) {
  qortest::TempWorkspace ws;
  std::string root, cft, cfd, common, user;
  GetFormFolders(root, cft, cfd, common, user);
  EXPECT_EQ(root, "C:\\TEMP");
  EXPECT_EQ(cft, "C:\\TEMP\\CFT");
  EXPECT_EQ(cfd, "C:\\TEMP\\CFD");
  EXPECT_EQ(user, "C:\\TEMP\\KYOUYU\\USERFORM");
  EXPECT_TRUE(std::filesystem::is_directory(qor::host_path(user).path));

  const std::string key = "SOFTWARE\\Qor\\QorSYS";
  // The trailing separator has to be dropped from the root, or the joined CFT path would hold two
  // in a row.
  ASSERT_TRUE(qor::reg::set_string(qor::reg::Hive::CurrentUser, key, "QorFORM", "B:\\FORM\\"));
  ASSERT_TRUE(qor::reg::set_string(qor::reg::Hive::CurrentUser, key, "SYSCAB_USERINF", "B:\\USER"));
  ASSERT_TRUE(qor::reg::set_string(qor::reg::Hive::CurrentUser, key, "COMMON_SYSCAB_USERINF", "B:\\表"));
  ASSERT_TRUE(qor::reg::set_string(qor::reg::Hive::CurrentUser, key, "QorTEMP", "B:\\WORK表"));
  GetFormFolders(root, cft, cfd, common, user);
  EXPECT_EQ(root, "B:\\FORM");
  EXPECT_EQ(cft, "B:\\FORM\\CFT");
  EXPECT_EQ(user, "B:\\USER\\KYOUYU\\USERFORM");
  // A double-byte character ending in the separator's byte is no separator.
  EXPECT_EQ(common, "B:\\表\\KYOUYU\\USERFORM");
  EXPECT_TRUE(std::filesystem::is_directory(qor::host_path(common).path));
  std::string work;
  GetWorkFolder(work);
  // In code page 932 the last byte of 表 is 0x5C, the separator's own value. A test of the last
  // byte alone would take the folder as already ended and append nothing.
  EXPECT_EQ(work, "B:\\WORK表\\");
}
