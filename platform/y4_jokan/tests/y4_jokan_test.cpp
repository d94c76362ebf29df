// The route stand-in: no settings give number 0 and an empty name; the
// settings' name arrives in code page 932.
#include <gtest/gtest.h>

#include <string>

#include "qcore/paths.h"
#include "qortest/tempdir.h"
#include "y4_jokan/y4_jokan.h"

namespace {

TEST(Y4Jokan, RouteFromSettings) {
  qortest::TempWorkspace ws;
  int32_t n = -1;
  uint8_t name[256] = {9};
  EXPECT_EQ(JSK_KUKAN_DB_DEFNO_GET(&n, name), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(name[0], 0);
  qortest::write_file(qor::Workspace::settings_dir() / "y4_jokan.ini",
                      "[route]\nnumber=7\nname=\xe5\x9b\xbd\xe9\x81\x93\x31\n");  // 国道1
  EXPECT_EQ(JSK_KUKAN_DB_DEFNO_GET(&n, name), 0);
  EXPECT_EQ(n, 7);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), "国道1");
}

}  // namespace
