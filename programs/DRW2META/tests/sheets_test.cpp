// The symbol-sheet folder of a run: the access settings of the current
// folder, then the common settings, then the default.
#include <gtest/gtest.h>

#include "qcore/settings.h"
#include "qortest/tempdir.h"
#include "sheets.h"

namespace {

TEST(Drw2MetaSheetFolder, LookedUpInOrder) {
  qortest::TempWorkspace ws;
  EXPECT_EQ(drw2meta::symbol_folder(), "K:\\KZT\\DAT\\");
  qor::reg::set_string(qor::reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorFONT", "Qor_SYMBOL_D", "E:\\REG\\");
  EXPECT_EQ(drw2meta::symbol_folder(), "E:\\REG\\");
  struct {
    const char* ini;
    const char* folder;
  } cases[] = {
      {"[CADACCESS]\nqor_symbol_d=D:\\SYM\\\n", "D:\\SYM\\"},
      {"[cadaccess]\nQor_SYMBOL_D=D:\\SYM\\,X\n", "D:\\SYM\\"},
      // An empty value leaves the look-up to the common settings.
      {"[CADACCESS]\nQor_SYMBOL_D=\n", "E:\\REG\\"},
      {"[CADACCESS]\nOther=D:\\SYM\\\n", "E:\\REG\\"},
  };
  for (const auto& c : cases) {
    qortest::write_suite_file("CADACCSS.INI", c.ini);
    EXPECT_EQ(drw2meta::symbol_folder(), c.folder) << c.ini;
  }
}

}  // namespace
