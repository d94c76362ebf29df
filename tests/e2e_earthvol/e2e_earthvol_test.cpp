// EARTHVOL run by name under qorhost on a route of the road-database
// stand-in (cross sections at 20 and 40 with their ground lines, a planned
// section at 40 only, a quantity record at 40), with a
// lent drawing holding the two cross sections' sets, console scripts, the
// host's measuring commands and the EVOLCALC and EVOLSUB1 stand-ins.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "dfaccess/dfaccess.h"
#include "drawfix/drawfix.h"
#include "hwydat/hwydat.h"
#include "hwydat/quantity.h"
#include "hwydat/sections.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/host.h"
#include "qortest/tempdir.h"
#include "roadcmn/centroid.h"
#include "roadcmn/conditions.h"
#include "roadcmn/drawing_file.h"
#include "y4dbcal/view.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4nubexd/y4nubexd.h"

namespace {

namespace fs = std::filesystem;

const char* kRoute = "B:\\ROAD\\R1";
const char* kDrawing = "B:\\DRAW\\ROAD.DRW";

void names(uint8_t kind, std::initializer_list<const char*> list) {
  uint8_t rec[road::kGrJknSize] = {};
  rec[0] = uint8_t(list.size());
  int i = 0;
  for (const char* n : list) {
    uint8_t* p = rec + 1 + 21 * i++;
    p[0] = uint8_t(std::strlen(n));
    std::memcpy(p + 1, n, p[0]);
  }
  road::STR_GRJKN(kind, rec);
}

std::string host_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

fs::path host_of(const std::string& suite) { return qor::host_path(suite).path; }

class EarthvolE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(ws_.init().code, 0);
    ASSERT_TRUE(ws_.open());
    // The CAD system ids, stations every 20 m.
    const uint8_t road_id = 15, survey_id = 11;
    AP_COM_AREA_PUT(0, 0, &road_id, 1);
    AP_COM_AREA_PUT(1, 4096, &survey_id, 1);
    uint8_t survey[road::kSJknSize] = {1};
    qor::st_f32(survey + 10, 20.0f);
    road::STR_JKN(survey);
    names(3, {"路体", "路床"});
    names(4, {"盛土A"});
    names(5, {"法面A"});
    names(6, {"舗装A"});
    uint8_t k1[road::kGrJknSize] = {};
    qor::st_f32(k1 + 13, 20.0f), qor::st_f32(k1 + 17, 20.0f);
    k1[58] = 2, k1[60] = 2, k1[62] = 2;
    road::STR_GRJKN(1, k1);
    uint8_t k2[road::kGrJknSize] = {};  // table form 0: no table
    road::STR_GRJKN(2, k2);

    // The route: cross sections at stations 1 and 2 (20 and 40 m).
    ASSERT_TRUE(hwydat::set_current_route(kRoute));
    for (int16_t st : {1, 2}) {
      uint8_t head[38] = {};
      qor::st_f64(head, 100.0 * st), qor::st_f64(head + 8, 200.0);
      qor::st_f32(head + 16, 10), qor::st_f32(head + 20, 20), qor::st_f32(head + 24, 5);
      qor::st_f32(head + 28, 10), qor::st_f32(head + 32, 8);
      ASSERT_TRUE(hwydat::put_section(kRoute, st, 0.0f, head));
      uint8_t road_rec[832] = {2};
      ASSERT_TRUE(hwydat::put_road_record(kRoute, 20.0 * st, road_rec));
    }
    // Flat ground 1 m above a formation 4 m wide with 1 : 1 cut slopes at
    // 40: 5 m² of cut.
    for (double d : {20.0, 40.0}) ASSERT_TRUE(hwydat::put_ground_line(kRoute, d, {{-10, 1}, {10, 1}}));
    ASSERT_TRUE(hwydat::put_planned_section(kRoute, {40, 0, 2, 2, 0, 0, 1, 1}));
    uint8_t q[hwydat::kQuantityRecord] = {};
    qor::st_f32(q, 20), qor::st_f32(q + 4, 3.5f), qor::st_f32(q + 8, 1.5f);
    ASSERT_TRUE(hwydat::put_quantity(kRoute, 2, 0.0f, q));

    // The drawing with the sets of the two drawn cross sections.
    fs::create_directories(qor::Workspace::drive_root('B') / "DRAW");
    drawfix::Builder b(kDrawing);
    ASSERT_TRUE(b.ok());
    for (const char* n : {"現況 20.000     ", "現況 40.000     "}) {
      const int32_t line = b.line(0, 0, 10, 10);
      db_prmset_make(&b.cb(), 0, qor::PStr(n).raw(), 0, line, line, 0);
    }
    b.close();
  }

  void evolaux1(bool present) {
    const fs::path p = host_of(qor::dirs::folder(0) + "EXE16\\EVOLAUX1.EXE");
    std::error_code ec;
    if (present) {
      fs::create_directories(p.parent_path());
      qortest::write_file(p, "stand-in");
    } else {
      fs::remove(p, ec);
    }
  }

  // Runs EARTHVOL with the script; the console record is kept.
  qortest::Run run(const std::string& script, const std::vector<std::string>& more = {}) {
    const auto s = ws_.write("script.txt", script);
    record_ = (ws_.dir() / "record.txt").string();
    std::error_code ec;
    fs::remove(record_, ec);
    std::vector<std::string> args = {"--drawing", kDrawing, "run", "EARTHVOL", "--timeout", "20000"};
    args.insert(args.end(), more.begin(), more.end());
    return ws_.host(args, {{"QOR_CONSOLE_SCRIPT", s.string()}, {"QOR_CONSOLE_RECORD", record_}});
  }

  std::string record() const { return qortest::read_file(record_); }
  std::string run_log(const char* name) const { return host_text(qor::Workspace::run_dir() / name); }

  qortest::HostWorkspace ws_;
  std::string record_;
};

bool has(const std::string& text, const char8_t* what) {
  return text.find(reinterpret_cast<const char*>(what)) != std::string::npos;
}

}  // namespace

TEST_F(EarthvolE2e, StationsValuesMeasureComputationAndStore) {
  evolaux1(true);
  // Both centroid options set: the first is sent as 0.
  uint8_t k7[257] = {7};
  road::GR_JKN_GET(k7);
  k7[230] = 1, k7[231] = 1;
  road::GR_JKN_PUT(k7);
  auto r = run(
      "type 700000\n"      // station 35000: beyond 16 bits
      "key 5\n"
      "type 60\n"          // no cross section at 60
      "key 5\n"
      "type 20\n"          // station 1: a new record, the section distance next
      "snapshot station\n"
      "type 20\n"
      "type 1\n"           // cut
      "type 12.5\n"
      "click 8 23\n"       // measure item 2 through the host
      "measure 31.5 30.25 104 196.5 1.25 110 190\n"
      "snapshot measured\n"
      "type 30.25\n"       // the last cut item: back to the kind
      "click 2 21\n"       // computation: confirmed, no planned section at 20
      "key 5\n"
      "key 5\n"
      "type 4\n"           // pavement, its only item: the record is stored
      "type 7.5\n"
      "key 5\n"            // the warning of no table
      "key 7\n");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("task ended with code 0"), std::string::npos) << r.out;
  const std::string rec = record();
  EXPECT_TRUE(has(rec, u8"指示された横断測点はありません。")) << rec;
  EXPECT_TRUE(has(rec, u8"横断計画データがありません。")) << rec;
  EXPECT_TRUE(has(rec, u8"数量表は作図しません。")) << rec;
  EXPECT_TRUE(has(rec, u8" 新規 ")) << rec;
  // The computation and measure buttons of the road pattern file.
  EXPECT_TRUE(has(rec, u8"|区間距離[  20.000]m <F540><F541><F542>|")) << rec;
  EXPECT_TRUE(has(rec, u8"<F543><F544>|")) << rec;
  EXPECT_TRUE(has(rec, u8"測点番号が範囲外です。")) << rec;
  EXPECT_NE(rec.find("DSP_REAL #1 31.5 "), std::string::npos) << rec;  // the measured area shown

  EXPECT_EQ(run_log("EVOLCALC.LOG"), "bytes 0 1 distance 20.000 options 0 1\nanswer 2\n");
  const std::string sub = run_log("EVOLSUB1.LOG");
  EXPECT_NE(sub.find("name \"\" title \"\""), std::string::npos) << sub;
  EXPECT_NE(sub.find("form 0"), std::string::npos) << sub;

  // The record of station 1: the typed values (the measured 31.5 was only
  // shown), the pavement value; nothing stored for 35000.
  const std::string dump = hwydat::dump_quantities(kRoute);
  EXPECT_NE(dump.find("12.500 30.250"), std::string::npos) << dump;
  EXPECT_NE(dump.find("7.500"), std::string::npos) << dump;
  EXPECT_EQ(dump.find("31.500"), std::string::npos) << dump;
  EXPECT_EQ(dump.find("-30536"), std::string::npos) << dump;

  // The centroid of the greater area, offset from the section's base.
  const auto bytes = qortest::read_file(host_of("B:\\ROAD\\SYS\\CROAD027.TMP"));
  road::CentroidTable t;
  ASSERT_EQ(t.load({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}), 0);
  road::GRAV_RECORD g{};
  ASSERT_EQ(t.read(20.0, 0, g), 0);
  EXPECT_NE(g.cut[1][0], road::kGravUnset);
  EXPECT_EQ(g.cut[0][0], road::kGravUnset);
}

TEST_F(EarthvolE2e, WithoutEvolaux1NoCentroidAndTheComputationStores) {
  evolaux1(false);
  auto r = run(
      "type 40\n"          // station 2: its record exists
      "snapshot existing\n"
      "type 1\n"
      "click 8 23\n"       // measured, no centroid without EVOLAUX1
      "measure 8 8 100 190\n"
      "key 1\n"           // back to the kind
      "click 2 21\n"       // computation, not confirmed: EVOLCALC not run
      "key 1\n"
      "click 2 21\n"       // computation, EVOLCALC stores the record
      "key 5\n"
      "key 5\n"           // stored at once: no table
      "key 7\n");
  EXPECT_EQ(r.code, 0) << r.out;
  const std::string rec = record();
  EXPECT_TRUE(has(rec, u8" 既存 ")) << rec;
  EXPECT_FALSE(fs::exists(host_of("B:\\ROAD\\SYS\\CROAD027.TMP")));
  EXPECT_EQ(run_log("EVOLCALC.LOG"),
            "bytes 0 1 distance 40.000 options 0 0\nstation 2 plus 0.000 cut 5.000 fill 0.000\n")
      << rec;
  // The computed cut as item 1; the section distance and cut item 2 kept.
  const std::string dump = hwydat::dump_quantities(kRoute);
  EXPECT_EQ(dump.rfind("2 0.000 20.000 5.000 1.500 0.000", 0), 0u) << dump;
}

// With the zoom on, the window follows the station's cross section (10 m
// half width, 8 m high, at (200, 200)) at 2.0 times its width, and each
// -205 steps the scale: 1.5, 1.0, 2.5, then 2.0 again. The host's view is
// 400 x 400 pixels, so the width decides its scale.
TEST_F(EarthvolE2e, ZoomStepsTheWindowScale) {
  std::vector<double> pixels;
  for (int steps = 0; steps <= 4; ++steps) {
    std::string script = "click 1 24\ntype 40\n";
    for (int i = 0; i < steps; ++i) script += "click 1 21\n";
    script += "key 7\n";
    auto r = run(script, {"--view", "400x400"});
    ASSERT_EQ(r.code, 0) << r.out;
    DBCAL_VO_WMATRIX m{};
    ASSERT_TRUE(y4dbcal::host_wmatrix(m));
    pixels.push_back(std::fabs(qor::ld_f64(reinterpret_cast<const uint8_t*>(&m) + 77)));
  }
  const std::string rec = record();
  EXPECT_TRUE(has(rec, u8"拡大有")) << rec;
  const double scales[] = {2.0, 1.5, 1.0, 2.5, 2.0};
  for (int i = 1; i <= 4; ++i) EXPECT_NEAR(pixels[size_t(i)] / pixels[0], 2.0 / scales[i], 1e-6) << i;
}

// With table form 1 the table position is picked after the last kind: the
// record is stored and EVOLSUB1 gets the name, the title, the position and
// the alignment chosen in the menu.
TEST_F(EarthvolE2e, TablePlacedAtThePickedPoint) {
  uint8_t k2[road::kGrJknSize] = {1};
  qor::st_f32(k2 + 1, 3.0f);
  road::STR_GRJKN(2, k2);
  auto r = run(
      "popup 3\n"         // 数量表タイトル設定
      "click 0 15\n"      // 左寄せ
      "key 5\n"
      "type 20\n"
      "type 20\n"
      "type 5\n"          // the table
      "pick 150 80\n"
      "key 7\n");
  EXPECT_EQ(r.code, 0) << r.out;
  const std::string sub = run_log("EVOLSUB1.LOG");
  EXPECT_NE(sub.find("name \"OHyo 20.000 \" title \"1\" at 150.000 80.000 left 1"), std::string::npos) << sub;
  EXPECT_NE(sub.find("form 1"), std::string::npos) << sub;
  const std::string dump = hwydat::dump_quantities(kRoute);
  EXPECT_EQ(dump.rfind("1 0.000 20.000", 0), 0u) << dump;  // station 1 stored, first
}

// A program folder without EVOLCALC: the computation says that its task
// cannot be started and leaves the record as it was.
TEST_F(EarthvolE2e, AComputationTaskThatCannotStartIsReported) {
  const fs::path bin = ws_.dir() / "bin";
  fs::create_directories(bin);
  for (const char* p : {"EARTHVOL", "HWYDAT", "EVOLSUB1"}) fs::create_symlink(fs::path(ws_.bin()) / p, bin / p);
  auto r = run(
      "type 40\n"
      "click 2 21\n"
      "key 5\n"          // confirmed
      "key 5\n"          // the message
      "key 7\n",
      {"--bin", bin.string()});
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(has(record(), u8"処理プログラムを起動できません。")) << record();
  EXPECT_NE(hwydat::dump_quantities(kRoute).find("2 0.000 20.000 3.500"), std::string::npos);
}

// The second run of a job's script over a station that has its record:
// the station goes straight to the kind, so the section distance the
// script types (0 at the first station) becomes kind 0, and the
// computation follows. Kind 0 lists the cut items as any kind without
// captions does; the computation stores its record as on the first run.
TEST_F(EarthvolE2e, KindZeroOnAStationWithItsRecordThenTheComputation) {
  evolaux1(false);
  auto r = run(
      "type 40\n"          // station 2: its record exists, the kind is asked
      "type 0\n"           // the script's section distance, taken as the kind
      "snapshot kind0\n"
      "click 2 21\n"       // computation, confirmed
      "key 5\n"
      "key 5\n"            // stored at once: no table
      "key 7\n");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("task ended with code 0"), std::string::npos) << r.out;
  const std::string rec = record();
  EXPECT_TRUE(has(rec, u8" 切土名称 ")) << rec;
  EXPECT_EQ(run_log("EVOLCALC.LOG"),
            "bytes 0 1 distance 40.000 options 0 0\nstation 2 plus 0.000 cut 5.000 fill 0.000\n")
      << rec;
  EXPECT_EQ(hwydat::dump_quantities(kRoute).rfind("2 0.000 20.000 5.000 1.500 0.000", 0), 0u)
      << hwydat::dump_quantities(kRoute);
}
