// Default binder folders from the workspace settings.
#include <gtest/gtest.h>

#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4cfrmsv/y4cfrmsv.h"
#include "y4conlib/console.h"

namespace {

std::string name_of(int32_t kind) {
  uint8_t name[81] = {};
  GETFRAMEDEFAULTNAME(kind, 'D', name);
  return std::string(qor::pstr_view(name));
}

}  // namespace

TEST(Y4cfrmsv, DefaultFolderOfAKindFromTheSettings) {
  qortest::TempWorkspace ws;
  EXPECT_EQ(name_of(3), "");  // no settings: the drive's root
  qortest::write_file(qor::Workspace::settings_dir() / "cfrmsv.ini",
                      "[DEFAULT]\r\n3=\\LAYSET\\PLAN\\\r\n4= OTHER \r\n");
  EXPECT_EQ(name_of(3), "LAYSET\\PLAN");  // no "\" at either end
  EXPECT_EQ(name_of(4), "OTHER");
  EXPECT_EQ(name_of(5), "");
}

TEST(Y4cfrmsv, CurrentDestinationDrivesAndSelection) {
  qortest::TempWorkspace ws;
  char drive = 0;
  uint8_t folder[101] = {};
  qortest::write_file(qor::Workspace::settings_dir() / "cfrmsv.ini",
                      "[DEFAULT]\r\n204=DRAW\r\n[KIND]\r\nA=0\r\nN=2\r\n[NAME]\r\nN=NET\r\n");
  CFRM_CUR_GET2(204, 100, &drive, folder);  // none kept: drive B, the default folder
  EXPECT_EQ(drive, 'B');
  EXPECT_EQ(qor::pstr_view(folder), "DRAW");
  EXPECT_TRUE(DRIVE_FD('a'));
  EXPECT_FALSE(DRIVE_FD('B'));
  EXPECT_EQ(CFRM_DRV_KND('N'), 2);
  uint8_t name[21] = {};
  CFRM_DRV_NAM('N', name);
  EXPECT_EQ(qor::pstr_view(name), "NET");
  CFRM_DRV_NAM('B', name);
  EXPECT_EQ(qor::pstr_view(name), "B:");

  // A refused path waits again; the choice is kept as the current one.
  qor::con::reset();
  qor::con::use_script("type OUT\ntype d:\\OUT\\SUB\\\n");
  ASSERT_TRUE(CFRM_SEL(1, 204, &drive, folder));
  EXPECT_EQ(drive, 'D');
  EXPECT_EQ(qor::pstr_view(folder), "OUT\\SUB");
  CFRM_CUR_GET2(204, 100, &drive, folder);
  EXPECT_EQ(drive, 'D');
  EXPECT_EQ(qor::pstr_view(folder), "OUT\\SUB");
  qor::con::use_script("key 0\n");  // Enter alone keeps the destination shown
  ASSERT_TRUE(CFRM_SEL(1, 204, &drive, folder));
  EXPECT_EQ(drive, 'D');
  EXPECT_EQ(qor::pstr_view(folder), "OUT\\SUB");
  qor::con::use_script("key 7\n");
  EXPECT_FALSE(CFRM_SEL(1, 204, &drive, folder));
  // A destination that cannot be kept (a folder stands in the place of the
  // settings file) is refused and waits again; the current one stays.
  const auto kept = qor::Workspace::settings_dir() / "cfrmsv.ini";
  const std::string before = qortest::read_file(kept);
  std::filesystem::rename(kept, kept.string() + ".x");
  std::filesystem::create_directory(kept);
  qor::con::use_script("type d:\\NEW\nkey 7\n");
  EXPECT_FALSE(CFRM_SEL(1, 204, &drive, folder));
  std::filesystem::remove(kept);
  std::filesystem::rename(kept.string() + ".x", kept);
  EXPECT_EQ(qortest::read_file(kept), before);
  CFRM_CUR_GET2(204, 100, &drive, folder);
  EXPECT_EQ(qor::pstr_view(folder), "OUT\\SUB");
  qor::con::reset();
}

TEST(Y4cfrmsv, FolderFirstFormsOfTheCurrentFolderAndItsChoice) {
  qortest::TempWorkspace ws;
  qortest::write_file(qor::Workspace::settings_dir() / "cfrmsv.ini", "[CURRENT]\r\n203=C:\\SIMA\r\n");
  uint8_t folder[81] = {};
  char drive = 0;
  CFRM_CUR_GET(folder, &drive, 203);
  EXPECT_EQ(drive, 'C');
  EXPECT_EQ(qor::pstr_view(folder), "SIMA");
  qor::con::reset();
  qor::con::use_script("type d:\\DATA\n");
  ASSERT_TRUE(CFRM_SEL_FDFOLDER(folder, &drive, 203, 1));
  EXPECT_EQ(drive, 'D');
  EXPECT_EQ(qor::pstr_view(folder), "DATA");
  qor::con::use_script("key 7\n");
  EXPECT_FALSE(CFRM_SEL_FDFOLDER(folder, &drive, 203, 1));
  qor::con::reset();
}
