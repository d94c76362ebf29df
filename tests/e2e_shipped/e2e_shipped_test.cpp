// The workspace a person gets from `qorhost --workspace DIR --init`: every
// folder its settings name is there (the file service's folders, the
// suite's numbered folders), the road and survey system conditions and the
// current route are set as the CAD leaves them, and an --init of a
// workspace in use keeps the conditions a program changed.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <tuple>

#include "flsvc/flsvc.h"
#include "hwydat/hwydat.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qortest/host.h"
#include "roadcmn/conditions.h"
#include "roadcmn/stations.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4nubexd/y4nubexd.h"

namespace {

namespace fs = std::filesystem;

bool folder_there(const std::string& suite) {
  const qor::HostPath p = qor::host_path(suite);
  std::error_code ec;
  return p.ok() && fs::is_directory(p.path, ec);
}

TEST(ShippedWorkspace, EveryFolderItsSettingsNameIsThere) {
  qortest::HostWorkspace ws;
  ASSERT_EQ(ws.init(ws.shipped()).code, 0);
  ASSERT_TRUE(ws.open());
  // The file service's folders the programs keep files in: the sheets
  // (10), the work folder (16), SIMA tables (0), SVTXEDIT.INF (2), the area
  // tables' layouts (5), the entity store's kinds (12).
  for (int16_t kind : {0, 2, 5, 10, 12, 16}) {
    const std::string f = flsvc::folder(kind);
    EXPECT_TRUE(folder_there(f)) << "K" << kind << " " << f;
  }
  // The suite's numbered folders of the registry.
  for (int n : {0, 2, 3, 8, 44, 72, 81, 82, 200}) {
    const std::string f = qor::dirs::folder(n);
    EXPECT_FALSE(f.empty()) << n;
    EXPECT_TRUE(folder_there(f)) << n << " " << f;
  }
  for (const char* f : {"B:\\ROAD\\SYS", "B:\\ROAD\\PAT"}) EXPECT_TRUE(folder_there(f)) << f;
}

TEST(ShippedWorkspace, InitSetsTheSystemConditionsAndKeepsThemLater) {
  qortest::HostWorkspace ws;
  ASSERT_EQ(ws.init(ws.shipped()).code, 0);
  ASSERT_TRUE(ws.open());
  uint8_t road = 0, survey = 0, station[25] = {}, rounding[2] = {};
  ASSERT_EQ(AP_COM_AREA_GET(0, 0, &road, 1), 0);
  ASSERT_EQ(AP_COM_AREA_GET(1, 4096, &survey, 1), 0);
  ASSERT_EQ(AP_COM_AREA_GET(1, 4130, station, 25), 0);
  ASSERT_EQ(AP_COM_AREA_GET(1, 10038, rounding, 2), 0);
  EXPECT_EQ(road, 15);
  EXPECT_EQ(survey, 11);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(station), 4), "\x03NO.");
  EXPECT_EQ(qor::ld_f32(station + 9), 20.0f);
  EXPECT_EQ(qor::ld_f64(station + 17), 0.0);
  EXPECT_EQ(rounding[1], 3);
  // The field-book rounding as the road programs read it (road drawing
  // condition kind 1): distances, ground heights and instrument heights
  // half up to the millimetre, not to whole metres.
  uint8_t k1[road::kGrJknSize] = {};
  road::RCL_GRJKN(1, k1);
  for (int at : {31, 33, 37}) {
    EXPECT_EQ(k1[at], 0) << at;
    EXPECT_EQ(k1[at + 1], 3) << at;
  }
  // The road programs' stations are the survey's: the mark "NO.", every
  // 20 m from 0, so an added distance converts to the field book's station
  // both ways.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(k1 + 9), 4), "\x03NO.");
  EXPECT_EQ(qor::ld_f32(k1 + 13), 20.0f);
  EXPECT_EQ(qor::ld_f64(k1 + 21), 0.0);
  for (auto [added, number, plus] : {std::tuple{45.0, 2, 5.0}, std::tuple{20.0, 1, 0.0}, std::tuple{-5.0, -1, 15.0}}) {
    int32_t st_no = 99, sok_no = 99;
    float st_plus = -1;
    double sok_plus = -1;
    EXPECT_EQ(road::st::KYORI_SOKTEN(added, st_no, st_plus), 0) << added;
    EXPECT_EQ(road::sok::KYORI_SOKTEN(added, sok_no, sok_plus), 0) << added;
    EXPECT_EQ(st_no, number) << added;
    EXPECT_EQ(sok_no, number) << added;
    EXPECT_NEAR(st_plus, plus, 1e-4) << added;
    EXPECT_NEAR(sok_plus, plus, 1e-9) << added;
  }
  EXPECT_TRUE(hwydat::has_current_route());
  EXPECT_TRUE(folder_there("B:\\ROAD\\ROUTE1"));

  // A program changes the station interval and the route; --init again
  // keeps both.
  qor::st_f32(station + 9, 25.0f);
  ASSERT_EQ(AP_COM_AREA_PUT(1, 4130, station, 25), 0);
  ASSERT_TRUE(hwydat::set_current_route("B:\\ROAD\\R2"));
  ASSERT_EQ(ws.init(ws.shipped()).code, 0);
  ASSERT_EQ(AP_COM_AREA_GET(1, 4130, station, 25), 0);
  EXPECT_EQ(qor::ld_f32(station + 9), 25.0f);
  EXPECT_NE(qortest::read_file(ws.root() / "run" / "hwydat.route").find("R2"), std::string::npos);
}

}  // namespace
