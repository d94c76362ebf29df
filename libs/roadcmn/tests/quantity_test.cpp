// Quantity records over the road-database link: open, check, store, read;
// a close without an open sends nothing; a server that cannot be started
// leaves the program unlinked and not marked as its starter.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "hwydat/hwydat.h"
#include "hwydat/quantity.h"
#include "hwydat/server.h"
#include "qcore/paths.h"
#include "qortest/tempdir.h"
#include "roadcmn/quantity.h"
#include "roadcmn/road_sr.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

namespace {

using road::APURDCMN;

class Quantity : public ::testing::Test {
 protected:
  void SetUp() override { road::road_sr_reset(); }
  void TearDown() override {
    road::road_sr_reset();
    nubex::unregister_server(hwydat::kServerName);
    nubex::reset_process_state();
  }
  qortest::TempWorkspace ws;
};

TEST_F(Quantity, StoreAndReadByStation) {
  nubex::register_server(hwydat::kServerName, hwydat::make_server());
  ASSERT_TRUE(hwydat::set_current_route("B:\\ROAD\\R1"));
  int32_t status = -9;
  road::DORYO_OPEN(status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(APURDCMN.linked);
  EXPECT_FALSE(APURDCMN.started_here);

  road::DORYO_RECORD r{};
  road::DORYO_DATA_INIT(r);
  r.distance = 20;
  r.cut[0] = 12.5f;
  r.pavement[14] = 7.25f;
  r.more[3][14] = 1.5f;
  EXPECT_EQ(road::DORYO_FCHECK(3, 0), 0);
  EXPECT_FALSE(road::DORYO_ARI(3, 0));
  EXPECT_EQ(road::DORYO_SORTWRITE(3, 0, r), 0);
  EXPECT_TRUE(road::DORYO_ARI(3, 0));
  r.fill[2] = 4.0f;
  EXPECT_EQ(road::DORYO_WRITE(3, 0, r), 0);

  road::DORYO_RECORD got{};
  road::DORYO_READ(3, 0, got, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(std::memcmp(&got, &r, sizeof r), 0);
  road::DORYO_READ(4, 0, got, status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(hwydat::dump_quantities("B:\\ROAD\\R1").substr(0, 28), "3 0.000 20.000 12.500 0.000 ");

  road::DORYO_CLOSE();
  EXPECT_FALSE(APURDCMN.linked);
  // Requests after the close do not reach the server.
  EXPECT_EQ(road::DORYO_FCHECK(3, 0), -1);
  EXPECT_FALSE(road::DORYO_ARI(3, 0));
}

TEST_F(Quantity, CloseWithoutOpenAndAServerThatCannotStart) {
  // Nothing registered and no program folder: the start fails.
  road::DORYO_CLOSE();
  EXPECT_FALSE(APURDCMN.linked);
  int32_t status = 0;
  road::DORYO_OPEN(status);
  EXPECT_EQ(status, -1);
  EXPECT_FALSE(APURDCMN.linked);
  EXPECT_FALSE(APURDCMN.started_here);
  road::DORYO_RECORD r{};
  EXPECT_EQ(road::DORYO_SORTWRITE(1, 0, r), -1);
}

// No server running: the open starts HWYDAT.EXE and the close ends it.
TEST_F(Quantity, OpenStartsTheServerProgram) {
  const char* bin = std::getenv("QOR_BIN");
  ASSERT_NE(bin, nullptr);
  ASSERT_TRUE(qor::Workspace::map_drive('A', bin));
  ASSERT_TRUE(hwydat::set_current_route("B:\\ROAD\\R5"));
  int32_t status = -9;
  road::DORYO_OPEN(status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(APURDCMN.started_here);
  road::DORYO_RECORD r{};
  r.slope[0] = 2.0f;
  EXPECT_EQ(road::DORYO_SORTWRITE(7, 2.5f, r), 0);
  road::DORYO_CLOSE();
  EXPECT_FALSE(APURDCMN.started_here);
  TCB probe{};
  EXPECT_EQ(SRVLNKC(&probe, hwydat::kServerName), 2);
  EXPECT_NE(hwydat::dump_quantities("B:\\ROAD\\R5").find("7 2.500 0.000"), std::string::npos);
}

}  // namespace
