// The road-database server: requests on the files of a route, routes kept
// to the data drive, two clients over links of the base system.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <tuple>

#include "hwydat/hwydat.h"
#include "hwydat/server.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qortest/tempdir.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

namespace {

using namespace hwydat;
namespace fs = std::filesystem;

ROAD_SR_BLOCK route_block(const std::string& path) {
  ROAD_SR_BLOCK b{};
  std::memset(b.b + kPath, ' ', kRoutePath);
  std::memcpy(b.b + kPath, path.data(), path.size());
  qor::st_i16(b.b, kRouteLink);
  return b;
}

void request(ROAD_SR_BLOCK& b, Cursor& c, int16_t code) {
  qor::st_i16(b.b, code);
  serve(b, c);
}

class Hwydat : public ::testing::Test {
 protected:
  void TearDown() override {
    nubex::unregister_server(kServerName);
    nubex::reset_process_state();
  }
  qortest::TempWorkspace ws;
};

TEST_F(Hwydat, RoutePathsStayOnTheDataDrive) {
  // "" is refused while the workspace has no current route.
  for (const char* bad : {"B:\\R\\..\\..\\X", "..\\X", "C:\\ROUTE", "A:R1", "", "B:\\"}) {
    Cursor c;
    ROAD_SR_BLOCK b = route_block(bad);
    serve(b, c);
    EXPECT_EQ(qor::ld_i16(b.b), kRefusedCode) << bad;
    EXPECT_TRUE(c.route.empty()) << bad;
    // A request without a route answers "not found".
    qor::st_f64(b.b + kDistance, 10.0);
    request(b, c, kLongSeek);
    EXPECT_EQ(b.b[kLongStatus], kNotFound) << bad;
  }
  for (const char* good : {"B:\\ROAD\\R1", "\\ROAD\\R1", "ROAD\\R1", "b:ROAD\\R1"}) {
    Cursor c;
    ROAD_SR_BLOCK b = route_block(good);
    serve(b, c);
    EXPECT_EQ(qor::ld_i16(b.b), kRouteLink) << good;
    EXPECT_EQ(c.route, route_folder("B:\\ROAD\\R1")) << good;
  }
  EXPECT_EQ(route_folder("B:\\ROAD\\R1").rfind(qor::Workspace::drive_root('B').string(), 0), 0u);
  // Once a route was linked, a link without a path works on it.
  Cursor c;
  ROAD_SR_BLOCK b = route_block("");
  serve(b, c);
  EXPECT_EQ(qor::ld_i16(b.b), kRouteLink);
  EXPECT_EQ(c.route, route_folder("B:\\ROAD\\R1"));
}

TEST_F(Hwydat, LongitudinalRecordsSeekReadWrite) {
  Cursor c;
  ROAD_SR_BLOCK b = route_block("B:\\R1");
  serve(b, c);
  uint8_t rec[36] = {4};
  qor::st_f32(rec + 1, 12.5f);
  ASSERT_TRUE(put_long_record("B:\\R1", 40.0, rec));

  // Seek of another kind or distance: not found, and a read after it too.
  qor::st_f64(b.b + kDistance, 40.0);
  b.b[kLongKind] = 0;
  request(b, c, kLongSeek);
  EXPECT_EQ(b.b[kLongStatus], kNotFound);
  request(b, c, kLongRead);
  EXPECT_EQ(b.b[kLongStatus], kNotFound);

  b.b[kLongKind] = 4;
  qor::st_f64(b.b + kDistance, 40.0002);  // the same millimetre
  request(b, c, kLongSeek);
  EXPECT_EQ(b.b[kLongStatus], kFound);
  request(b, c, kLongRead);
  EXPECT_EQ(b.b[kLongStatus], kFound);
  EXPECT_EQ(qor::ld_f64(b.b + kDistance), 40.0);
  EXPECT_EQ(qor::ld_f32(b.b + kLongRec + 1), 12.5f);

  // Writing replaces the record of that kind and distance, or adds one.
  qor::st_f32(b.b + kLongRec + 1, 7.25f);
  request(b, c, kLongWrite);
  EXPECT_EQ(b.b[kLongStatus], kFound);
  qor::st_f64(b.b + kDistance, 20.0);
  b.b[kLongRec] = 0;
  request(b, c, kLongWrite);
  for (auto [d, kind, h] : {std::tuple{40.0, 4, 7.25f}, std::tuple{20.0, 0, 7.25f}}) {
    qor::st_f64(b.b + kDistance, d);
    b.b[kLongKind] = uint8_t(kind);
    request(b, c, kLongSeek);
    ASSERT_EQ(b.b[kLongStatus], kFound) << d;
    request(b, c, kLongRead);
    EXPECT_EQ(qor::ld_f32(b.b + kLongRec + 1), h) << d;
  }
}

TEST_F(Hwydat, SectionsHeadsAndStationWalk) {
  ASSERT_TRUE(set_current_route("B:\\R2"));
  Cursor c;
  ROAD_SR_BLOCK b{};
  request(b, c, kSectLink);  // works on the current route
  EXPECT_EQ(c.route, route_folder("B:\\R2"));

  // Heads written out of order; the walk gives the stations in order.
  const std::tuple<int16_t, float, uint8_t> sections[] = {{3, 0.0f, 30}, {1, 12.5f, 11}, {1, 0.0f, 10}};
  for (auto [s, p, tag] : sections) {
    qor::st_i16(b.b + kStation, s);
    qor::st_f32(b.b + kPlus, p);
    request(b, c, kSectOpen);
    EXPECT_EQ(b.b[kHeadAt], 0);  // no head yet
    std::memset(b.b + kHeadAt, tag, kHead);
    request(b, c, kHeadWrite);
    std::memset(b.b + kHeadAt, 0, kHead);
    request(b, c, kHeadRead);
    EXPECT_EQ(b.b[kHeadAt + 37], tag);
    request(b, c, kSectClose);
  }
  request(b, c, kFirstStation);
  std::string walk;
  while (b.b[kStationStatus] == kFound) {
    walk += std::to_string(qor::ld_i16(b.b + kStation)) + "+" +
            std::to_string(int(qor::ld_f32(b.b + kPlus) * 10)) + " ";
    request(b, c, kNextStation);
  }
  EXPECT_EQ(walk, "1+0 1+125 3+0 ");
  // A head write with no section open changes nothing.
  std::memset(b.b + kHeadAt, 99, kHead);
  request(b, c, kHeadWrite);
  qor::st_i16(b.b + kStation, 3);
  qor::st_f32(b.b + kPlus, 0.0f);
  request(b, c, kSectOpen);
  EXPECT_EQ(b.b[kHeadAt], 30);
}

TEST_F(Hwydat, RoadRecordsByKind) {
  uint8_t r1[832] = {1}, r2[832] = {2};
  qor::st_f32(r1 + 1, 101.5f);
  qor::st_f64(r2 + 802, 3.25);
  ASSERT_TRUE(put_road_record("B:\\R3", 100.0, r1));
  ASSERT_TRUE(put_road_record("B:\\R3", 100.0, r2));
  EXPECT_FALSE(put_road_record("B:\\..\\R3", 100.0, r2));
  ASSERT_TRUE(set_current_route("B:\\R3"));
  Cursor c;
  ROAD_SR_BLOCK b{};
  request(b, c, kRoadLink);
  qor::st_f64(b.b + kDistance, 100.0);
  b.b[kRoadKind] = 2;
  request(b, c, kRoadSeek);
  EXPECT_EQ(b.b[kRoadStatusSeek], kFound);
  request(b, c, kRoadRead);
  EXPECT_EQ(b.b[kRoadStatusRead], kFound);
  EXPECT_EQ(qor::ld_f64(b.b + kRoadRec + 802), 3.25);
  b.b[kRoadKind] = 1;
  request(b, c, kRoadSeek);
  request(b, c, kRoadRead);
  EXPECT_EQ(qor::ld_f32(b.b + kRoadRec + 1), 101.5f);
  qor::st_f64(b.b + kDistance, 120.0);
  request(b, c, kRoadSeek);
  EXPECT_EQ(b.b[kRoadStatusSeek], kNotFound);
  request(b, c, kRoadRead);
  EXPECT_EQ(b.b[kRoadStatusRead], kNotFound);
}

// A folder where a route's file or the current route's name should be is
// read as a file that is not there (the server answers, it does not end),
// and a write onto it fails and leaves the folder.
TEST_F(Hwydat, AFolderInAFilesPlaceReadsAsNoFile) {
  uint8_t rec[36] = {4};
  ASSERT_TRUE(put_long_record("B:\\R5", 40.0, rec));
  const fs::path route = route_folder("B:\\R5");
  for (const char* name : {"JUDAN.DAT", "ROADREC.DAT"}) {
    fs::remove(route / name);
    fs::create_directories(route / name / "X");
  }
  Cursor c;
  ROAD_SR_BLOCK b = route_block("B:\\R5");
  serve(b, c);
  ASSERT_EQ(qor::ld_i16(b.b), kRouteLink);
  qor::st_f64(b.b + kDistance, 40.0);
  b.b[kLongKind] = 4;
  request(b, c, kLongSeek);
  EXPECT_EQ(b.b[kLongStatus], kNotFound);
  b.b[kLongRec] = 4;
  request(b, c, kLongWrite);
  EXPECT_EQ(b.b[kLongStatus], kFailed);
  b.b[kRoadKind] = 1;
  request(b, c, kRoadSeek);
  EXPECT_EQ(b.b[kRoadStatusSeek], kNotFound);
  const uint8_t road[832] = {1};
  EXPECT_FALSE(put_road_record("B:\\R5", 40.0, road));
  for (const char* name : {"JUDAN.DAT", "ROADREC.DAT"}) EXPECT_TRUE(fs::is_directory(route / name / "X")) << name;

  ASSERT_TRUE(set_current_route("B:\\R5"));
  fs::remove(qor::Workspace::run_dir() / "hwydat.route");
  fs::create_directories(qor::Workspace::run_dir() / "hwydat.route" / "X");
  EXPECT_FALSE(has_current_route());
}

// The current route is kept as its suite path, never as a host path. One
// that an older workspace kept as a host path is the same route of this
// workspace when it named a folder of this one or of the workspace it was
// copied from (a write goes here, the other is never touched); any other
// is refused, and nothing is written there.
TEST_F(Hwydat, TheCurrentRouteIsKeptAsASuitePathNeverFollowedOut) {
  const fs::path kept = qor::Workspace::run_dir() / "hwydat.route";
  ASSERT_TRUE(set_current_route("b:road\\R1"));
  EXPECT_EQ(qortest::read_file(kept), "B:\\road\\R1");
  Cursor c;
  ROAD_SR_BLOCK b = route_block("\\ROAD\\R1");
  serve(b, c);
  EXPECT_EQ(qortest::read_file(kept), "B:\\ROAD\\R1");

  const fs::path original = ws.root().parent_path() / "W0", outside = ws.root().parent_path() / "elsewhere";
  for (const char* d : {"drives/B", "settings"}) fs::create_directories(original / d);
  const std::string ours = qor::Workspace::drive_root('B').string();
  struct Case {
    std::string host;    // what an older workspace kept
    std::string suite;   // the route taken; empty: refused
    bool noted;          // the host says so
  } cases[] = {
      {(original / "drives/B/ROAD/R1").string(), "B:\\ROAD\\R1", true},
      {(ws.root().parent_path() / "MOVED/drives/B/ROAD/R3").string(), "B:\\ROAD\\R3", true},
      {ours + "/" + reinterpret_cast<const char*>(u8"道路") + "/R2", "B:\\道路\\R2", false},
      {(outside / "ROAD/R1").string(), "", true},
      {(original / "run").string(), "", true},
  };
  for (const Case& k : cases) {
    qortest::write_file(kept, k.host);
    Cursor l;
    ROAD_SR_BLOCK lb{};
    request(lb, l, kLongLink);
    EXPECT_EQ(l.route, k.suite.empty() ? std::string() : route_folder(k.suite)) << k.host;
    // A write on the current route lands in this workspace or nowhere.
    qor::st_f64(lb.b + kDistance, 20.0);
    lb.b[kLongRec] = 4;
    request(lb, l, kLongWrite);
    EXPECT_EQ(lb.b[kLongStatus], k.suite.empty() ? kNotFound : kFound) << k.host;
    EXPECT_EQ(has_current_route(), !k.suite.empty()) << k.host;
    std::string note;
    EXPECT_EQ(take_kept_route(note), !k.suite.empty()) << k.host;
    EXPECT_EQ(!note.empty(), k.noted) << k.host << ": " << note;
    if (k.noted) {
      EXPECT_NE(note.find(k.host), std::string::npos) << note;
    }
    EXPECT_EQ(qortest::read_file(kept), k.suite.empty() ? k.host : k.suite) << k.host;
  }
  EXPECT_TRUE(fs::exists(route_folder("B:\\ROAD\\R1") + "/JUDAN.DAT"));
  EXPECT_FALSE(fs::exists(original / "drives/B/ROAD"));
  EXPECT_FALSE(fs::exists(outside));
}

// Two clients in process: one unlinking leaves the other's link working; a
// block of the wrong length is answered with code -1.
TEST_F(Hwydat, TwoClientsOverLinks) {
  nubex::register_server(kServerName, make_server());
  uint8_t rec[36] = {0};
  qor::st_f32(rec + 1, 5.0f);
  ASSERT_TRUE(put_long_record("B:\\R4", 0.0, rec));
  TCB a{}, b{};
  ASSERT_EQ(SRVLNK2(&a, kServerName), 0);
  ASSERT_EQ(SRVLNK2(&b, kServerName), 0);
  ROAD_SR_BLOCK ba = route_block("B:\\R4"), bb = route_block("B:\\R4");
  auto io = [](TCB& t, ROAD_SR_BLOCK& blk, int16_t code) {
    qor::st_i16(blk.b, code);
    ASSERT_EQ(P_SEND(&t, blk.b, int32_t(sizeof blk)), 0);
    ASSERT_EQ(P_RECV(&t, blk.b, int32_t(sizeof blk)), 0);
  };
  io(a, ba, kRouteLink);
  io(b, bb, kRouteLink);
  io(a, ba, kRouteUnlink);
  SRVUNLNK(&a);
  qor::st_f64(bb.b + kDistance, 0.0);
  bb.b[kLongKind] = 0;
  io(b, bb, kLongSeek);
  EXPECT_EQ(bb.b[kLongStatus], kFound);
  io(b, bb, kLongRead);
  EXPECT_EQ(qor::ld_f32(bb.b + kLongRec + 1), 5.0f);

  uint8_t shortmsg[4] = {7, 0, 0, 0};
  ASSERT_EQ(P_SEND(&b, shortmsg, 4), 0);
  ROAD_SR_BLOCK r{};
  ASSERT_EQ(P_RECV(&b, r.b, int32_t(sizeof r)), 0);
  EXPECT_EQ(qor::ld_i16(r.b), kRefusedCode);
  SRVUNLNK(&b);
}

}  // namespace
