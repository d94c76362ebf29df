// The cross-section field book of the road tests: the FX tables served in
// this process, point rows and sections written into them, the fixture of
// unit tests over them, and the workspace a cross-section task starts from
// (system ids, rounding pairs, the work folder and an empty drawing). For
// tests that link roadcmn, relstor, hwydat, drawfix and y4dir_lo.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "drawfix/drawfix.h"
#include "hwydat/server.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qortest/tempdir.h"
#include "relstor/relstor.h"
#include "roadcmn/conditions.h"
#include "roadcmn/drawing_file.h"
#include "roadcmn/rdb.h"
#include "roadcmn/rdb_tables.h"
#include "roadcmn/road_sr.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

namespace qortest::roadfb {

// The FX tables served in this process (the relational-database server;
// with `road_db` the road-database server too, the road module's state
// reset before and after) and opened, for the length of a block.
class FxTables {
 public:
  explicit FxTables(bool road_db = false) : road_db_(road_db) {
    road::rdb_reset();
    if (road_db_) road::road_sr_reset();
    nubex::register_server(relstor::kServerName, relstor::make_server());
    if (road_db_) nubex::register_server(hwydat::kServerName, hwydat::make_server());
    road::JOS_LINK();
    int32_t st = -1;
    road::JOS_START(st);
    started = st == 0;
  }
  ~FxTables() {
    int32_t st = 0;
    road::JOS_END(st);
    road::JOS_UNLINK();
    road::rdb_reset();
    if (road_db_) road::road_sr_reset();
    nubex::unregister_server(relstor::kServerName);
    if (road_db_) nubex::unregister_server(hwydat::kServerName);
  }
  FxTables(const FxTables&) = delete;
  FxTables& operator=(const FxTables&) = delete;

  bool started = false;

 private:
  bool road_db_;
};

// A point row of a section: its kind and name, fields set at their offsets.
struct Row {
  uint8_t b[road::kFxRow] = {};
  explicit Row(uint8_t kind, const std::string& name = "") {
    b[0] = kind;
    b[1] = uint8_t(name.size());
    std::memcpy(b + 2, name.data(), name.size());
  }
  Row& f(int at, float v) {
    qor::st_f32(b + at, v);
    return *this;
  }
  Row& byte(int at, uint8_t v) {
    b[at] = v;
    return *this;
  }
};

// A level sight (kind 8): side, foresight reading, cross distance, plot,
// chain and second-line flags.
inline Row level(const std::string& name, bool left, float reading, float cross, uint8_t plot, uint8_t chain,
                 uint8_t second = 0) {
  return Row(8, name).byte(12, left ? 1 : 0).f(24, reading).f(32, cross).byte(36, plot).byte(37, chain).byte(46, second);
}

// Section `section` at `distance` with its rows, into the open FX tables;
// `obs_distance` not 0 keeps the header's heights as stored.
inline void put_section(int section, double distance, float obs_elevation, const std::vector<Row>& rows,
                        const std::string& station = "", float obs_distance = 0) {
  int32_t st = -1;
  road::JOF_OTKL_OPEN(section, st);
  ASSERT_EQ(st, 0);
  road::ODAN_HEAD h{};
  h.points = uint16_t(rows.size());
  h.distance = distance;
  h.station[0] = uint8_t(station.size());
  std::memcpy(h.station + 1, station.data(), station.size());
  h.obs_elevation = obs_elevation;
  h.obs_distance = obs_distance;
  road::JOF_OTKL_PUT(h, st);
  for (const Row& r : rows) road::JOF_OOKL_PUT(r.b, st);
  road::JOF_OTKL_CLOSE(st);
}

// The CAD system ids of the road and survey programs, and the road's
// system folder B:\ROAD\SYS, in the workspace open in this process.
inline void road_system() {
  const uint8_t road_id = 15, survey_id = 11;
  AP_COM_AREA_PUT(0, 0, &road_id, 1);
  AP_COM_AREA_PUT(1, 4096, &survey_id, 1);
  std::filesystem::create_directories(qor::Workspace::drive_root('B') / "ROAD" / "SYS");
}

// Rounding pairs of three decimals in conditions 1 and 2 (after
// road_system); with `first_zero` the first byte of condition 1 is 0 too.
inline void three_decimal_rounding(bool first_zero) {
  uint8_t k1[768] = {};
  road::RCL_GRJKN(1, k1);
  if (first_zero) k1[0] = 0;
  const uint8_t pairs[] = {0, 3, 0, 3};
  std::memcpy(k1 + 31, pairs, 4);
  std::memcpy(k1 + 37, pairs, 2);
  road::STR_GRJKN(1, k1);
  uint8_t k2[257] = {2};
  road::GR_JKN_GET(k2);
  std::memcpy(k2 + 4, pairs, 4);
  road::GR_JKN_PUT(k2);
}

// The workspace open in this process made ready for a cross-section task:
// the road system, the drawing's folder, the empty drawing `drawing` (on
// drive B), folder 100 as B:\XSWORK\ and rounding pairs of three decimals
// in conditions 1 and 2.
inline void cross_section_workspace(const std::string& drawing) {
  road_system();
  std::filesystem::create_directories(qor::host_path(drawing).path.parent_path());
  {
    drawfix::Builder b(drawing);
    ASSERT_TRUE(b.ok());
    b.close();
  }
  ASSERT_TRUE(qor::dirs::set_folder(100, "B:\\XSWORK\\"));
  three_decimal_rounding(true);
}

// The fixture of a test whose cases work over the FX tables (with `RoadDb`
// the road-database server too) in a workspace of their own: the road
// system (and with `Rounding` three-decimal rounding) set before the tables
// start, the process state reset after each case.
template <bool RoadDb, bool Rounding = true>
class FxTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    road_system();
    if (Rounding) three_decimal_rounding(false);
    tables_ = std::make_unique<FxTables>(RoadDb);
    ASSERT_TRUE(tables_->started);
  }
  void TearDown() override {
    tables_.reset();
    nubex::reset_process_state();
  }
  TempWorkspace ws;

 private:
  std::unique_ptr<FxTables> tables_;
};

}  // namespace qortest::roadfb
