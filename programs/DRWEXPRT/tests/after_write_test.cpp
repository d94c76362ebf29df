// The steps after a drawing was written: the companion file NAME.0XY of a
// written NAME.0nn deleted, and the check-out into the cabinet of the
// destination drive.
#include <gtest/gtest.h>

#include <filesystem>

#include "drwexprt.h"
#include "flsvc/flsvc.h"
#include "qcore/paths.h"
#include "qcore/settings.h"
#include "qortest/tempdir.h"

namespace {

bool exists(const char* suite_path) { return std::filesystem::exists(qor::host_path(suite_path).path); }

TEST(AfterWrite, CompanionFileOfTheWrittenDrawingIsDeleted) {
  qortest::TempWorkspace ws;
  struct Case {
    const char* written;
    const char* companion;  // deleted
    const char* other;      // kept
  };
  const Case cases[] = {
      {"B:\\OUT\\KOUZU.012", "B:\\OUT\\KOUZU.0BC", "B:\\OUT\\KOUZU.0AB"},
      {"B:\\OUT\\A.099", "B:\\OUT\\A.0JJ", "B:\\OUT\\A.099X"},
      // a ".0" in a folder name is not the drawing's
      {"B:\\V.012\\K.003", "B:\\V.012\\K.0AD", "B:\\V.0BC\\K.003"},
  };
  for (const Case& c : cases) {
    for (const char* p : {c.written, c.companion, c.other}) qortest::write_suite_file(p, "x");
    drwexprt::DB_GOMI_CHECK(c.written);
    EXPECT_TRUE(exists(c.written)) << c.written;
    EXPECT_FALSE(exists(c.companion)) << c.companion;
    EXPECT_TRUE(exists(c.other)) << c.other;
  }
}

TEST(AfterWrite, CheckedOutOnlyIntoADriveWithACabinet) {
  qortest::TempWorkspace ws;
  flsvc::set_folder(0, "G:\\CAB");
  qortest::write_suite_file("G:\\OUT\\KOUZU.003", "x");
  qortest::write_suite_file("E:\\OUT\\KOUZU.003", "x");
  drwexprt::SET_CABINET_INF("G:\\OUT\\KOUZU.003");
  drwexprt::SET_CABINET_INF("E:\\OUT\\KOUZU.003");
  const auto file = qor::Workspace::settings_dir() / "ccfmsr.ini";
  EXPECT_TRUE(qor::ini::get(file, "CHECKOUT", "G:\\OUT\\KOUZU.003").has_value());
  EXPECT_FALSE(qor::ini::get(file, "CHECKOUT", "E:\\OUT\\KOUZU.003").has_value());
}

}  // namespace
