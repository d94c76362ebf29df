// Default binder folders from the workspace settings.
#include <gtest/gtest.h>

#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4cfrmsv/y4cfrmsv.h"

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
