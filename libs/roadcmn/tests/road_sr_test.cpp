// The road-database link: the shared link and its started flag, the
// request wrappers, and a request after the link ended, against the server
// in process and against the program HWYDAT.EXE that the link starts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "hwydat/hwydat.h"
#include "hwydat/server.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qortest/tempdir.h"
#include "roadcmn/conditions.h"
#include "roadcmn/console.h"
#include "roadcmn/outline.h"
#include "roadcmn/road_sr.h"
#include "roadcmn/stations.h"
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
  void SetUp() override {
    road::road_sr_reset();
    road::outline_reset();
    // The road system's ids, so that the condition calls find a road drawing.
    const uint8_t road_id = 15, survey_id = 11;
    AP_COM_AREA_PUT(0, 0, &road_id, 1);
    AP_COM_AREA_PUT(1, 4096, &survey_id, 1);
  }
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

// No server running and none that can be started (no HWYDAT.EXE in the
// program folder): no link and no started flag, a failure answer, and the
// requests answer as for a server that is not there.
TEST_F(RoadLink, AServerThatCannotBeStartedIsNoLink) {
  EXPECT_EQ(road::CROAD_SRV_LINK(hwydat::kRoadLink), road::kLinkFailed);
  EXPECT_FALSE(APURDCMN.linked);
  EXPECT_FALSE(APURDCMN.started_here);
  road::CROAD_OPEN();
  EXPECT_FALSE(APURDCMN.linked);
  EXPECT_NE(road::CROAD_SEEK(1, 20.0), 0);
  road::CROAD_LOCK();
  EXPECT_EQ(qor::ld_i16(APURDCMN.block.b), hwydat::kRefusedCode);
  road::CROAD_CLOSE();
  TCB probe{};
  EXPECT_EQ(SRVLNKC(&probe, hwydat::kServerName), 2);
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

// Stations of 20 m from 0 (road drawing condition kind 1).
void pitch_twenty() {
  std::vector<uint8_t> k1(road::kGrJknSize, 0);
  qor::st_f32(k1.data() + 13, 20.0f);
  road::STR_GRJKN(1, k1.data());
  road::BRAKI_POINT_KEISAN_START();
}

TEST_F(RoadLink, CrossSectionsHeadsAndWalk) {
  in_process();
  pitch_twenty();
  uint8_t r2[832] = {2};
  ASSERT_TRUE(hwydat::put_road_record("B:\\ROAD\\R6", 65.0, r2));  // station 3 + 5
  ASSERT_TRUE(hwydat::set_current_route("B:\\ROAD\\R6"));
  road::CROAD_OPEN();
  EXPECT_TRUE(road::DANMEN_CHECK(3, 5.0f));
  EXPECT_FALSE(road::DANMEN_CHECK(3, 6.0f));
  EXPECT_FALSE(road::DANMEN_CHECK(2, 5.0f));

  uint8_t head[38];
  for (auto [s, p] : {std::pair{4, 0.0f}, std::pair{2, 7.5f}}) {
    road::DANMEN_OPEN(int16_t(s), p, head);
    EXPECT_EQ(road::OUTLINE_KIND(), 1);
    std::memset(head, s, sizeof head);
    road::PUT_HEAD(head);
    road::DANMEN_CLOSE();
  }
  road::DANMEN_OPEN(2, 7.5f, head);
  std::memset(head, 0, sizeof head);
  road::GET_HEAD(head);
  EXPECT_EQ(head[37], 2);
  road::DANMEN_CLOSE();

  int32_t station = 0, status = 0;
  float plus = 0;
  std::string walk;
  for (road::TOP_SNO(station, plus, status); status == 0; road::NEXT_SNO(station, plus, status))
    walk += std::to_string(station) + "+" + std::to_string(plus).substr(0, 3) + " ";
  EXPECT_EQ(walk, "2+7.5 4+0.0 ");
  road::CROAD_CLOSE();
}

// The transform of a cross section from its road records, and from the
// drawing conditions when a name is given.
TEST_F(RoadLink, SectionCoordinates) {
  in_process();
  road::OSCRTCMN().layer_rate[0] = 10.0;  // 1:100 across
  road::OSCRTCMN().layer_rate[1] = 20.0;  // 1:50 up
  uint8_t r1[832] = {1}, r2[832] = {2};
  qor::st_f32(r1 + 1, 100.0f);       // datum
  qor::st_f64(r2 + 802, 250.0);      // centre offset
  qor::st_f64(r2 + 810, 90.0);
  qor::st_f32(r2 + 818, 100.5f);
  qor::st_f32(r2 + 826, 0.0f);
  ASSERT_TRUE(hwydat::put_road_record("B:\\ROAD\\R7", 40.0, r1));
  ASSERT_TRUE(hwydat::put_road_record("B:\\ROAD\\R7", 40.0, r2));
  ASSERT_TRUE(hwydat::set_current_route("B:\\ROAD\\R7"));

  const uint8_t empty[9] = {0};
  road::ROUDAN_ZAHYO_SET(40.0, empty);
  EXPECT_FALSE(APURDCMN.linked);  // opened and closed itself
  double centre[2];
  float datum = 0;
  road::OUDAN_CENTER_ZAHYO_GET(0, centre, datum);
  EXPECT_EQ(datum, 100.0f);
  EXPECT_DOUBLE_EQ(centre[0], 250.0);
  EXPECT_DOUBLE_EQ(centre[1], 90.0 + (100.0 - 100.5) * 20.0);  // 80

  // (280, 120): 3 m right, 2 m above the datum; without a name the datum
  // is taken off.
  const double p[2] = {280.0, 120.0};
  double offset = 0;
  float elev = 0;
  road::ROUDAN_ZAHYO_GET(p, empty, offset, elev);
  EXPECT_DOUBLE_EQ(offset, 3.0);
  EXPECT_FLOAT_EQ(elev, 2.0f);
  double back[2];
  road::RZUMEN_ZAHYO_GET(offset, elev, empty, back);
  EXPECT_NEAR(back[0], 280.0, 1e-9);
  EXPECT_NEAR(back[1], 120.0, 1e-4);

  // With a name: the centre from the drawing conditions (mode 3), no datum.
  uint8_t mode[road::kModeRecordSize] = {};
  qor::st_f64(mode + 28, 50.0);
  qor::st_f64(mode + 36, 10.0);
  road::CRTJKN_MODEPUT(3, mode);
  const uint8_t name[9] = {2, 'N', 'O'};
  road::ROUDAN_ZAHYO_SET(40.0, name);
  road::ROUDAN_ZAHYO_GET(p, name, offset, elev);
  EXPECT_DOUBLE_EQ(offset, 23.0);
  EXPECT_FLOAT_EQ(elev, 5.5f);
  road::RZUMEN_ZAHYO_GET(offset, elev, name, back);
  EXPECT_NEAR(back[0], 280.0, 1e-9);
  EXPECT_NEAR(back[1], 120.0, 1e-4);
  road::OUDAN_CENTER_ZAHYO_GET(0, centre, datum);
  EXPECT_EQ(datum, 100.0f);  // kept from the road records
}

}  // namespace
