// The road-database link: the shared link and its started flag, the
// request wrappers, and a request after the link ended, against the server
// in process and against the program HWYDAT.EXE that the link starts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "hwydat/hwydat.h"
#include "hwydat/server.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qortest/tempdir.h"
#include "roadcmn/road_sr.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

namespace {

using road::APURDCMN;

std::string path256(const std::string& p) {
  std::string s(256, ' ');
  s.replace(0, p.size(), p);
  return s;
}

class RoadLink : public ::testing::Test {
 protected:
  void SetUp() override { road::road_sr_reset(); }
  void TearDown() override {
    road::road_sr_reset();
    nubex::unregister_server(hwydat::kServerName);
    nubex::reset_process_state();
  }
  static void in_process() { nubex::register_server(hwydat::kServerName, hwydat::make_server()); }
  qortest::TempWorkspace ws;
};

TEST_F(RoadLink, LongitudinalWorkData) {
  in_process();
  ASSERT_TRUE(hwydat::set_current_route("B:\\ROAD\\R1"));
  road::JDNWF_OPEN();
  EXPECT_TRUE(APURDCMN.linked);
  EXPECT_FALSE(APURDCMN.started_here);  // it was running
  EXPECT_TRUE(road::JDNWF_SEEK(4, 60.0));  // no data at the distance

  uint8_t rec[36] = {4};
  qor::st_f32(rec + 1, 21.5f);
  rec[7] = 0;
  rec[8] = 3;
  std::memcpy(rec + 9, "NO3", 3);
  int32_t status = -1;
  EXPECT_TRUE(road::JDNWF_SEEK(4, 60.0));
  road::JDNWF_WRITE(60.0, rec, status);
  EXPECT_EQ(status, 0);

  ASSERT_FALSE(road::JDNWF_SEEK(4, 60.0));
  uint8_t got[36] = {4};
  double d = 0;
  road::JDNWF_READ(d, got, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(d, 60.0);
  EXPECT_EQ(std::memcmp(got, rec, 36), 0);
  road::JDNWF_CLOSE();
  EXPECT_FALSE(APURDCMN.linked);
}

// The link is shared: linking twice and unlinking once leaves the program
// not linked, the second unlink sends nothing, and a request after it
// answers failed instead of the last reply.
TEST_F(RoadLink, OneSharedLinkAndRequestsAfterIt) {
  in_process();
  ASSERT_TRUE(hwydat::set_current_route("B:\\ROAD\\R1"));
  uint8_t rec[36] = {0};
  ASSERT_TRUE(hwydat::put_long_record("B:\\ROAD\\R1", 0.0, rec));
  road::ODNWF_OPEN();
  road::JDNWF_OPEN();
  road::JDNWF_CLOSE();
  EXPECT_FALSE(APURDCMN.linked);
  road::ODNWF_CLOSE();  // nothing to send
  EXPECT_EQ(qor::ld_i16(APURDCMN.block.b), hwydat::kLongUnlink);

  // The seek would be found on a link; without one it fails.
  EXPECT_TRUE(road::JDNWF_SEEK(0, 0.0));
  EXPECT_EQ(qor::ld_i16(APURDCMN.block.b), hwydat::kRefusedCode);
  EXPECT_EQ(APURDCMN.block.b[hwydat::kLongStatus], hwydat::kFailed);
  EXPECT_NE(road::CROAD_SEEK(1, 0.0), 0);

  // Lock and unlock each link on their own and leave the program unlinked.
  road::JDNWF_OPEN();
  road::CROAD_LOCK();
  EXPECT_TRUE(APURDCMN.linked);
  road::CROAD_UNLOCK();
  EXPECT_FALSE(APURDCMN.linked);
  // The tag no program set is eight 0xFF bytes.
  for (char c : APURDCMN.link_tag) EXPECT_EQ(uint8_t(c), 0xFF);
}

TEST_F(RoadLink, RouteWorkAndRoadRecords) {
  in_process();
  uint8_t r2[832] = {2};
  qor::st_f64(r2 + 802, -4.5);
  ASSERT_TRUE(hwydat::put_road_record("B:\\ROAD\\R2", 80.0, r2));

  std::string path = path256("B:\\ROAD\\R2");
  const uint8_t name[17] = {2, 'R', '2'};
  road::JDB_STT(path.data(), name);
  EXPECT_TRUE(APURDCMN.linked);
  EXPECT_EQ(qor::ld_i16(APURDCMN.block.b), hwydat::kRouteLink);
  EXPECT_EQ(road::CROAD_SEEK(1, 80.0), 1);
  ASSERT_EQ(road::CROAD_SEEK(2, 80.0), 0);
  uint8_t got[832] = {2};
  double d = 0;
  int32_t status = -1;
  road::CROAD_READ(d, got, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(qor::ld_f64(got + 802), -4.5);
  road::JDB_END(path.data());
  EXPECT_FALSE(APURDCMN.linked);

  // A route outside the data drive is refused: the link has no route.
  path = path256("B:\\ROAD\\..\\..\\ETC");
  road::JDB_STT(path.data(), name);
  EXPECT_EQ(qor::ld_i16(APURDCMN.block.b), hwydat::kRefusedCode);
  EXPECT_EQ(road::CROAD_SEEK(2, 80.0), 1);
  road::JDB_END(path.data());
}

// No server running: the link starts HWYDAT.EXE, and the unlink of the
// link that started it closes it again.
TEST_F(RoadLink, StartsTheServerProgram) {
  const char* bin = std::getenv("QOR_BIN");
  ASSERT_NE(bin, nullptr);
  ASSERT_TRUE(qor::Workspace::map_drive('A', bin));
  uint8_t r1[832] = {1};
  qor::st_f32(r1 + 1, 55.5f);
  ASSERT_TRUE(hwydat::put_road_record("B:\\ROAD\\R5", 20.0, r1));
  ASSERT_TRUE(hwydat::set_current_route("B:\\ROAD\\R5"));

  road::CROAD_OPEN();
  EXPECT_TRUE(APURDCMN.started_here);
  ASSERT_EQ(road::CROAD_SEEK(1, 20.0), 0);
  uint8_t got[832] = {1};
  double d = 0;
  int32_t status = -1;
  road::CROAD_READ(d, got, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(qor::ld_f32(got + 1), 55.5f);
  road::CROAD_CLOSE();
  EXPECT_FALSE(APURDCMN.started_here);
  TCB probe{};
  EXPECT_EQ(SRVLNKC(&probe, hwydat::kServerName), 2);  // closed with its starter's unlink
}

}  // namespace
