// The road folders from the workspace registry, their defaults, names that
// would leave the folder, and the system kinds.
#include <gtest/gtest.h>

#include <string>

#include "qcore/settings.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4gr_zus/y4gr_zus.h"

namespace {

// Passes the name through length-prefixed buffers, as a caller of the MAKE_ functions does, and
// returns the result as a plain string.
std::string made(void (*fn)(const uint8_t*, uint8_t*), const char* name) {
  qor::PStr in(name), out;
  fn(in.raw(), out.raw());
  return std::string(qor::pstr_view(out.raw()));
}

const std::string kKey = std::string(qor::reg::kQorKey) + "\\QorROAD";

}  // namespace

TEST(GrZus, FoldersDefaultUnderTheDataDrive) {
  qortest::TempWorkspace ws;
  EXPECT_EQ(made(MAKE_SYS_FNM, "BRAKIPNT.DAT"), "B:\\ROAD\\SYS\\BRAKIPNT.DAT");
  EXPECT_EQ(made(MAKE_SPEC_FNM, "GRJYOKEN.FIL"), "B:\\ROAD\\SPEC\\GRJYOKEN.FIL");
  EXPECT_EQ(made(MAKE_PAT_FNM, "EPART01.GRP"), "B:\\ROAD\\PAT\\EPART01.GRP");
}

TEST(GrZus, FoldersFromTheRegistry) {
  qortest::TempWorkspace ws;
  // One value without a closing separator in the machine hive and one with it in the user hive, so
  // both hives and both forms are covered.
  ASSERT_TRUE(qor::reg::set_string(qor::reg::Hive::LocalMachine, kKey, "SYSDIR", "D:\\道路"));
  ASSERT_TRUE(qor::reg::set_string(qor::reg::Hive::CurrentUser, kKey, "SPECDIR", "E:\\SP\\"));
  EXPECT_EQ(made(MAKE_SYS_FNM, "A.DAT"), "D:\\道路\\A.DAT");
  EXPECT_EQ(made(MAKE_SPEC_FNM, "B.FIL"), "E:\\SP\\B.FIL");
  // A folder ending in a 0x5C trail byte still gets its separator.
  ASSERT_TRUE(qor::reg::set_string(qor::reg::Hive::LocalMachine, kKey, "PATDIR", "F:\\表"));
  // 表 is 0x95 0x5C in code page 932; a plain test of the last byte would take it for a separator
  // and give "F:\表P.GRP".
  EXPECT_EQ(made(MAKE_PAT_FNM, "P.GRP"), "F:\\表\\P.GRP");
}

TEST(GrZus, NamesThatLeaveTheFolderGiveNothing) {
  qortest::TempWorkspace ws;
  // Covers the parent folder, each of the three refused characters and the empty name.
  for (const char* bad : {"..", "..\\X.DAT", "C:X.DAT", "SUB/X.DAT", "\\X.DAT", ""})
    EXPECT_EQ(made(MAKE_SYS_FNM, bad), "") << bad;
}

TEST(GrZus, SystemKindFromTheRegistry) {
  qortest::TempWorkspace ws;
  // Starts at -1 so that the 0 expected below shows that the call wrote it.
  int16_t kind = -1;
  SYSTEM_KBN(7, &kind);
  EXPECT_EQ(kind, 0);
  ASSERT_TRUE(qor::reg::set_dword(qor::reg::Hive::LocalMachine, kKey, "SYSTEMKBN7", 3));
  SYSTEM_KBN(7, &kind);
  EXPECT_EQ(kind, 3);
}
