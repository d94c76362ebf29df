// The cancel handlers: before any set-up they touch neither the console
// nor a server; after set-up they leave no link and no started server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "hwydat/hwydat.h"
#include "hwydat/server.h"
#include "qcore/paths.h"
#include "qortest/tempdir.h"
#include "relstor/relstor.h"
#include "roadcmn/cancel.h"
#include "roadcmn/console.h"
#include "roadcmn/rdb.h"
#include "roadcmn/rdb_tables.h"
#include "roadcmn/road_sr.h"
#include "y4conlib/console.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

namespace {

using road::JOSDRCMN;

class Cancel : public ::testing::Test {
 protected:
  void SetUp() override {
    qor::con::reset();
    road::reset_console_kit();
    road::rdb_reset();
    road::road_sr_reset();
    const char* bin = std::getenv("QOR_BIN");
    ASSERT_NE(bin, nullptr);
    ASSERT_TRUE(qor::Workspace::map_drive('A', bin));
  }
  void TearDown() override {
    road::rdb_reset();
    road::road_sr_reset();
    qor::con::reset();
    nubex::reset_process_state();
  }
  static bool running(const char* name) {
    TCB probe{};
    const bool up = SRVLNKC(&probe, name) != 2;
    if (up) SRVUNLNK(&probe);
    return up;
  }
  qortest::TempWorkspace ws;
};

TEST_F(Cancel, BeforeAnySetUpCallNothing) {
  qor::con::use_script("");
  qor::con::clear_log();
  int32_t status = 0;
  road::JOS_END(status);
  EXPECT_EQ(status, 1);  // never started
  road::CANCELAS();
  road::CANCELAR();
  EXPECT_TRUE(qor::con::call_log().empty()) << ::testing::PrintToString(qor::con::call_log());
  EXPECT_FALSE(running(relstor::kServerName));
  EXPECT_FALSE(running(hwydat::kServerName));
}

// XSLEVINP cancelled with its tables started and an SO set open: the set's
// tables are closed, the flags cleared, the link ended and the server it
// started closed.
TEST_F(Cancel, FieldBookProgramAfterSetUp) {
  const uint8_t survey_id = 11;
  AP_COM_AREA_PUT(1, 4096, &survey_id, 1);
  std::filesystem::create_directories(qor::Workspace::drive_root('B') / "ROAD" / "SYS");
  road::JOS_LINK();
  ASSERT_TRUE(running(relstor::kServerName));
  int32_t st = -1;
  road::JOS_START(st);
  ASSERT_EQ(st, 0);
  road::JOS_OTKL_OPEN(1, st);
  ASSERT_EQ(st, 0);
  ASSERT_GT(JOSDRCMN.structures.so_head, 0);

  road::CANCELAS();
  EXPECT_EQ(JOSDRCMN.structures.so_head, 0);
  EXPECT_EQ(JOSDRCMN.structures.so_point, 0);
  EXPECT_FALSE(JOSDRCMN.started);
  EXPECT_FALSE(JOSDRCMN.so_open);
  EXPECT_FALSE(JOSDRCMN.linked);
  EXPECT_FALSE(running(relstor::kServerName));
}

TEST_F(Cancel, RoadDatabaseProgramAfterSetUp) {
  ASSERT_TRUE(hwydat::set_current_route("B:\\ROAD\\R1"));
  road::CROAD_OPEN();
  ASSERT_TRUE(road::APURDCMN.linked);
  ASSERT_TRUE(running(hwydat::kServerName));
  road::CANCELAR();
  EXPECT_FALSE(road::APURDCMN.linked);
  EXPECT_FALSE(running(hwydat::kServerName));
  // A second cancel finds nothing to end.
  road::CANCELAR();
  EXPECT_FALSE(running(hwydat::kServerName));
}

}  // namespace
