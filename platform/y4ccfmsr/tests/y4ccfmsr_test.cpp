// Check-out into the cabinet of a drive that holds one of the service's
// folders.
#include <gtest/gtest.h>

#include "flsvc/flsvc.h"
#include "qcore/paths.h"
#include "qcore/settings.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4ccfmsr/y4ccfmsr.h"

TEST(Y4ccfmsr, ChecksOutOnlyIntoACabinetDrive) {
  qortest::TempWorkspace ws;
  flsvc::set_folder(12, "D:\\CAB");
  qortest::write_file(ws.root() / "drives" / "D" / "OUT" / "KOUZU.003", "x");
  const auto log = qor::Workspace::settings_dir() / "ccfmsr.ini";

  int32_t h = -1;
  EXPECT_EQ(CCAB_CONNECT2('E', &h), 1);  // no folder of the service on E:
  EXPECT_EQ(h, 0);
  ASSERT_EQ(CCAB_CONNECT2('d', &h), 0);
  EXPECT_NE(h, 0);
  const qor::PStr folder("D:\\OUT\\"), name("KOUZU.003"), missing("NONE.001");
  EXPECT_EQ(CCAB_FO_CHECKOUT(h, folder.raw(), missing.raw()), 2);
  EXPECT_EQ(CCAB_FO_CHECKOUT(h, folder.raw(), name.raw()), 0);
  EXPECT_EQ(qor::ini::get_or(log, "CHECKOUT", "D:\\OUT\\KOUZU.003", ""), "1");
  // A check-out that cannot be recorded (a folder stands in the place of
  // the record) answers 3.
  const qor::PStr other("OTHER.001");
  qortest::write_file(ws.root() / "drives" / "D" / "OUT" / "OTHER.001", "x");
  std::filesystem::remove(log);
  std::filesystem::create_directory(log);
  EXPECT_EQ(CCAB_FO_CHECKOUT(h, folder.raw(), other.raw()), 3);
  std::filesystem::remove(log);
  EXPECT_EQ(CCAB_DISCONNECT(h), 0);
  // After the disconnection the handle checks nothing out.
  EXPECT_EQ(CCAB_FO_CHECKOUT(h, folder.raw(), name.raw()), 1);
  EXPECT_EQ(CCAB_DISCONNECT(h), 1);
}
