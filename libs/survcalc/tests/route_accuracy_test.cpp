// The route-accuracy table of the work folder: add, change, read back,
// walk, delete; a damaged table file.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "qcore/paths.h"
#include "qortest/tempdir.h"
#include "survcalc/route_accuracy.h"
#include "y4nubexd/nubex.h"

namespace {

namespace fs = std::filesystem;

// Only the route and the direction closure vary, so the closure tells which of several stored
// records came back.
LOS_REC sample(int32_t route, double closure) {
  LOS_REC r{};
  r.route = route;
  r.direction_closure = closure;
  r.direction_limit = 42.4;
  r.position_closure = 0.012;
  r.position_limit = 0.1;
  r.route_length = 625.125;
  r.height_closure = 0.004;
  r.height_limit = 0.05;
  r.order = 213;
  r.shortest_side = 48.5;
  r.start_point = 101;
  r.start_direction = 5.004;
  r.arrival_point = 900;
  r.arrival_direction = 3.0;
  return r;
}

// Each test starts with an empty work folder on drive B of its own workspace, reached through
// folder number 16.
class RouteAccuracy : public ::testing::Test {
 protected:
  void SetUp() override {
    nubex::register_server(flsvc::kServerName, flsvc::make_server());
    flsvc::set_folder(16, "B:\\WORK");
    fs::create_directories(qor::host_path("B:\\WORK").path);
  }
  void TearDown() override {
    // Also runs after tests that have already closed the table themselves, so LOS_END must accept
    // a second call. It comes before the file service is taken away.
    LOS_END();
    nubex::unregister_server(flsvc::kServerName);
    nubex::reset_process_state();
  }
  static fs::path table() { return qor::host_path("B:\\WORK\\路線精度.DBZ").path; }

  qortest::TempWorkspace ws;
};

TEST_F(RouteAccuracy, PutAddsThenChangesOneRecordPerRoute) {
  LOS_STT();
  EXPECT_TRUE(fs::exists(table()));
  // The closure of -1 is a marker: it must survive the failed read below.
  LOS_REC got = sample(0, -1);
  int32_t st = -1;
  LOS_GET(7, &got, &st);
  EXPECT_NE(st, 0);
  EXPECT_EQ(got.direction_closure, -1.0) << "a missing route leaves the record";
  const LOS_REC first = sample(99, 12.0), other = sample(8, 3.0), second = sample(7, -4.0);
  LOS_PUT(7, &first, &st);  // the key is the argument
  EXPECT_EQ(st, 0);
  LOS_PUT(8, &other, &st);
  // The second put for route 7 changes its record instead of adding one, so the count is 2 after
  // three puts.
  LOS_PUT(7, &second, &st);
  EXPECT_EQ(st, 0);
  int32_t count = 0;
  LOS_MAX(&count);
  EXPECT_EQ(count, 2);
  LOS_END();

  // Closing and starting again makes the values come from the stored table and not from memory
  // left by the puts.
  LOS_STT();
  LOS_GET(7, &got, &st);
  ASSERT_EQ(st, 0);
  const LOS_REC want = sample(7, -4.0);
  EXPECT_EQ(got.route, 7);
  EXPECT_EQ(got.direction_closure, -4.0);
  EXPECT_DOUBLE_EQ(got.route_length, want.route_length);
  EXPECT_DOUBLE_EQ(got.start_direction, 5.004);
  EXPECT_EQ(got.order, 213);
  EXPECT_EQ(got.arrival_point, 900);
  EXPECT_DOUBLE_EQ(got.height_limit, 0.05);

  // Walk in key order, then delete one.
  LOS_TOP(&st);
  // Reading does not move the position; LOS_SKP does. The lowest key comes first, although route 7
  // was written last.
  LOS_READ(&got, &st);
  EXPECT_EQ(got.route, 7);
  LOS_SKP(&st);
  LOS_READ(&got, &st);
  EXPECT_EQ(got.route, 8);
  LOS_DEL(8, &st);
  EXPECT_EQ(st, 0);
  LOS_MAX(&count);
  EXPECT_EQ(count, 1);
}

TEST_F(RouteAccuracy, DamagedTableIsLeftAndAnswersNotDone) {
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // LOS_STT opens the file.
  std::ofstream(table(), std::ios::binary) << "not a table";
  LOS_STT();
  LOS_REC r = sample(3, 1.0);
  // Starts as success, so the check below fails if LOS_PUT does not set a status.
  int32_t st = 0;
  LOS_PUT(3, &r, &st);
  EXPECT_NE(st, 0);
  LOS_GET(3, &r, &st);
  EXPECT_NE(st, 0);
  LOS_END();
  std::ifstream in(table(), std::ios::binary);
  std::string s((std::istreambuf_iterator<char>(in)), {});
  // The file must come through start, put, get and end byte for byte; it is neither recreated nor
  // overwritten.
  EXPECT_EQ(s, "not a table");
}

}  // namespace
