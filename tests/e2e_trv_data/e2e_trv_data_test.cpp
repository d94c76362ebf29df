// A traverse task under the host stores three observations with
// ADD_TRV_DATA in the angle and distance tables of the sheet data folder; a
// second task reads them back with REP_TRV_DATA and RKIJUN_ANG_SERCH and
// gets the same values (angles to whole seconds, horizontal distances from
// the slope).
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "flsvc/flsvc.h"
#include "qcore/paths.h"
#include "qortest/file_limit.h"
#include "qortest/host.h"
#include "qortest/tempdir.h"

namespace {

namespace fs = std::filesystem;

TEST(E2eTrvData, ObservationsStoredByOneTaskAreReadByTheNext) {
  qortest::HostWorkspace host;
  auto init = host.init();
  ASSERT_EQ(init.code, 0) << init.out;
  ASSERT_TRUE(host.open());
  flsvc::set_folder(10, "B:\\TRV\\SHEET");
  fs::create_directories(qor::host_path("B:\\TRV\\SHEET").path);

  auto store = host.write("store.msg", "text8 TRAV\ni8 1\ni32 0\n");
  auto r = host.host({"run", "TRVSAMP", "--send", store.string(), "--recv", "1"});
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("recv 1: 1 byte: 00 (0)"), std::string::npos) << r.out;
  EXPECT_TRUE(fs::exists(qor::host_path("B:\\TRV\\SHEET\\角度ＤＢ.DBF").path));
  EXPECT_TRUE(fs::exists(qor::host_path("B:\\TRV\\SHEET\\距離ＤＢ.IDX").path));

  auto read = host.write("read.msg", "text8 TRAV\ni8 2\ni32 0\n");
  r = host.host({"run", "TRVSAMP", "--send", read.string(), "--recv", "1"});
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("recv 1: 1 byte: 00 (0)"), std::string::npos) << r.out;

  // What the first task stored: horizontal and vertical angle (radians)
  // and slope distance of each observation.
  const double stored[3][3] = {
      {1.5707963267948966, 0.5235987755982988, 100.0}, {1.2345, -0.05, 52.25}, {4.0, 0.0, 33.3}};
  constexpr double kHalfSecond = 0.0000025;
  std::istringstream back(qortest::read_file(qor::host_path("TRVBACK.TXT").path));
  for (const auto& o : stored) {
    int result = -1;
    double h = 0, v = 0, s = 0, hd = 0;
    ASSERT_TRUE(back >> result >> h >> v >> s >> hd);
    EXPECT_EQ(result, 0);
    EXPECT_NEAR(h, o[0], kHalfSecond);
    EXPECT_NEAR(v, o[1], kHalfSecond);
    EXPECT_DOUBLE_EQ(s, o[2]);
    const double c = std::round(std::cos(v) * 1e6) / 1e6;
    EXPECT_NEAR(hd, std::round(o[2] * c * 1000) / 1000, 1e-9);
    // The same angle as a reference-point observation, no corrected angle.
    int ref_result = -1;
    double ref = 0, corrected = -1;
    ASSERT_TRUE(back >> ref_result >> ref >> corrected);
    EXPECT_EQ(ref_result, 0);
    EXPECT_EQ(ref, h);
    EXPECT_EQ(corrected, 0);
  }

  // A read-back that cannot be written whole (the file-size limit, above
  // the host's few lines of output, stops it after 120 bytes) answers 1
  // and leaves the older file as it was.
  qortest::write_file(qor::host_path("TRVBACK.TXT").path, "OLD");
  const int code = qortest::with_file_size_limit(120, [&] {
    auto failed = host.host({"run", "TRVSAMP", "--send", read.string(), "--recv", "1"});
    return failed.out.find("recv 1: 1 byte: 01 (1)") != std::string::npos ? 0 : 1;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(qortest::read_file(qor::host_path("TRVBACK.TXT").path), "OLD");
}

}  // namespace
