// XSOBSSHT under qorhost: the field book of a fixture route written into
// the FX tables in process, then the sheet task started with
// SHEET_TASK_ARGS; the sheets' transcripts against golden files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "drawfix/drawfix.h"
#include "hwydat/hwydat.h"
#include "hwydat/server.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qortest/golden.h"
#include "qortest/host.h"
#include "qortest/road_fieldbook.h"
#include "qortest/road_task.h"
#include "qortest/tempdir.h"
#include "relstor/relstor.h"
#include "roadcmn/conditions.h"
#include "roadcmn/drawing_file.h"
#include "roadcmn/rdb.h"
#include "roadcmn/rdb_tables.h"
#include "roadcmn/road_sr.h"
#include "xsfbook/calc.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

namespace {

namespace fs = std::filesystem;

const char* kDrawing = "B:\\DRAW\\ROAD.DRW";

using qortest::roadfb::level;
using qortest::roadfb::Row;

// A section with its station name; the observation distance not 0 keeps
// the header's heights as stored.
void put_section(int section, double distance, const std::string& station, float obs_elevation,
                 const std::vector<Row>& rows, float obs_distance = 0.5f) {
  qortest::roadfb::put_section(section, distance, obs_elevation, rows, station, obs_distance);
}

// System ids, pairs of three decimals, folder 100, three sections at 20,
// 40 and 60 m, the rows' results computed once as the input program does.
void fixture() {
  qortest::roadfb::cross_section_workspace(kDrawing);
  if (::testing::Test::HasFatalFailure()) return;
  qortest::roadfb::FxTables fx;
  ASSERT_TRUE(fx.started);
  int32_t st = -1;
  // Set-up 0.5 m right of the centre on ground 100 (instrument 101.5): a
  // point 2.5 m left of the centre, one at the centre, one on the right
  // on the auxiliary line and not plotted.
  put_section(1, 20.0, "NO.1", 100.0f,
              {Row(2, "BM").f(12, 1.5f), level("L", true, 1.0f, 3.0f, 1, 0), level("C", true, 1.2f, 0.5f, 1, 1),
               level("R", false, 2.0f, 2.5f, 0, 0, 1)});
  put_section(2, 40.0, "NO.2", 50.0f, {Row(3, "S").f(12, 1.0f), Row(9, "A").f(24, 0.5f).f(32, 2.0f).byte(36, 1)});
  put_section(3, 60.0, "NO.3", 60.0f, {Row(3, "S").f(12, 1.0f), Row(9, "A").f(24, 0.5f).f(32, 1.0f).byte(36, 1)});
  // A section of no points: nothing to sketch.
  put_section(4, 80.0, "NO.4", 70.0f, {Row(3, "S").f(12, 1.0f)});
  int32_t count = 0;
  xsfbook::OUDAN_DATA_CALC(1, true, 0, 100, count, st);
}

// Section 3 observed on the centre (observation distance 0) and the
// route's longitudinal ground height (kind 0) and elevation (kind 4) there.
void centre_section3(float ground, float elevation) {
  road::rdb_reset();
  nubex::register_server(relstor::kServerName, relstor::make_server());
  nubex::register_server(hwydat::kServerName, hwydat::make_server());
  road::JOS_LINK();
  int32_t st = -1;
  road::JOS_START(st);
  ASSERT_EQ(st, 0);
  road::JOF_OTKL_DEL(3, st);
  put_section(3, 60.0, "NO.3", 60.0f, {Row(3, "S").f(12, 1.0f), Row(9, "A").f(24, 0.5f).f(32, 1.0f).byte(36, 1)},
              0.0f);
  road::JDNWF_OPEN();
  uint8_t rec[36] = {0};
  qor::st_f32(rec + 1, ground);
  road::JDNWF_WRITE(60.0, rec, st);
  EXPECT_EQ(st, 0);
  rec[0] = 4;
  qor::st_f32(rec + 1, elevation);
  road::JDNWF_WRITE(60.0, rec, st);
  EXPECT_EQ(st, 0);
  road::JDNWF_CLOSE();
  road::JOS_END(st);
  road::JOS_UNLINK();
  road::rdb_reset();
  road::road_sr_reset();
  nubex::unregister_server(relstor::kServerName);
  nubex::unregister_server(hwydat::kServerName);
}

// A length-prefixed text in a field of `size` bytes.
std::vector<uint8_t> pstr(const std::string& t, size_t size) {
  std::vector<uint8_t> b(size, ' ');
  b[0] = uint8_t(t.size());
  std::memcpy(b.data() + 1, t.data(), t.size());
  return b;
}

std::string hex(const std::vector<uint8_t>& b) {
  std::string out = "hex";
  char x[4];
  for (uint8_t c : b) {
    std::snprintf(x, sizeof x, " %02x", c);
    out += x;
  }
  return out;
}

// The settings: texts at their offsets, byte 91 the sketch switch.
std::vector<uint8_t> settings(bool sketch) {
  std::vector<uint8_t> s(857, ' ');
  const auto put = [&](size_t at, const std::string& t) {
    s[at] = uint8_t(t.size());
    std::memcpy(s.data() + at + 1, t.data(), t.size());
  };
  put(0, "2026"), put(9, "12"), put(12, "18"), put(15, "OBSERVER"), put(28, "RECORDER");
  put(41, "FINE"), put(52, "L1"), put(57, "T2");
  s[87] = 0;
  s[91] = sketch ? 1 : 0;
  return s;
}

qortest::Run sheet(qortest::HostWorkspace& ws, double from, double to, int kind, int copies, bool sketch,
                   bool with_drawing = true, const qortest::Env& env = {}) {
  const auto msg = ws.write("args.msg", "text8\nu8 0\n" + hex(settings(sketch)) + "\nu8 0\ni32 " +
                                            std::to_string(copies) + "\nf64 " + std::to_string(from) + "\nf64 " +
                                            std::to_string(to) + "\n" + hex(pstr("XSOBS", 9)) + "\n" + hex(pstr("", 81)) + "\nu8 " +
                                            std::to_string(kind) + "\nu8 0\n");
  if (!with_drawing) return ws.host({"run", "XSOBSSHT", "--send", msg.string(), "--recv", "1"});
  return ws.host({"--drawing", kDrawing, "run", "XSOBSSHT", "--send", msg.string(), "--recv", "1"}, env);
}

class XsobsshtTask : public qortest::roadfb::CrossSectionTask {
 protected:
  void fill() override { fixture(); }
};

}  // namespace

TEST_F(XsobsshtTask, SheetsOfTheRangeAgainstGoldenTranscripts) {
  // Print with no copies: the run is named as computing; the sheets are
  // still closed with print set and the copy count 0.
  const std::string record = (ws.dir() / "console-record.txt").string();
  auto r = sheet(ws, 15, 45, 1, 0, false, true, {{"QOR_CONSOLE_RECORD", record}});
  EXPECT_NE(r.out.find("task ended with code 0"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("1 byte: 00"), std::string::npos) << r.out;
  const fs::path out = ws.root() / "output";
  qortest::expect_golden_file(std::string(E2E_XSOBSSHT_GOLDEN) + "/section1.txt",
                              qortest::read_file(out / "XSOBS-0001.txt"));
  qortest::expect_golden_file(std::string(E2E_XSOBSSHT_GOLDEN) + "/section2.txt",
                              qortest::read_file(out / "XSOBS-0002.txt"));
  EXPECT_FALSE(fs::exists(out / "XSOBS-0003.txt"));
  const std::string rec = qortest::read_file(record);
  EXPECT_NE(rec.find(reinterpret_cast<const char*>(u8"横断観測手簿(間接)を計算中・・")), std::string::npos) << rec;
  EXPECT_NE(rec.find("NO.2"), std::string::npos) << rec;
}

TEST_F(XsobsshtTask, SortListShorterThanTheRangeEndsTheRun) {
  const qor::HostPath list = qor::host_path("XSSORTWK.FIL");
  ASSERT_TRUE(list.ok());
  const double d = 60.0;
  qortest::write_file(list.path, std::string(reinterpret_cast<const char*>(&d), 8));
  auto r = sheet(ws, 15, 65, 2, 1, false);
  EXPECT_NE(r.out.find("1 byte: 00"), std::string::npos) << r.out;
  const fs::path out = ws.root() / "output";
  const std::string t = qortest::read_file(out / "XSOBS-0001.txt");
  EXPECT_NE(t.find("field 5 NO.3            \n"), std::string::npos) << t;
  EXPECT_NE(t.find("close print 0 create 1 copies 1 option 0\n"), std::string::npos) << t;
  EXPECT_FALSE(fs::exists(out / "XSOBS-0002.txt"));
  EXPECT_FALSE(fs::exists(list.path));  // read and deleted
}

TEST_F(XsobsshtTask, SketchFromTheConverterAndTheDrawingProgram) {
  auto r = sheet(ws, 15, 25, 3, 2, true);
  EXPECT_NE(r.out.find("1 byte: 00"), std::string::npos) << r.out;
  const fs::path out = ws.root() / "output";
  const std::string t = qortest::read_file(out / "XSOBS-0001.txt");
  EXPECT_NE(t.find("picture 12 B:\\XSWORK\\XSSKETCH.SVG 1200 450\n"), std::string::npos) << t << r.out;
  const std::string svg = qortest::read_file(ws.root() / "drives" / "B" / "XSWORK" / "XSSKETCH.SVG");
  EXPECT_NE(svg.find("<polyline"), std::string::npos) << svg;
  // Without the drawing the converter answers 1: no sketch is drawn, field
  // 12 stays empty and the sheet is still output.
  fs::remove(ws.root() / "drives" / "B" / "XSWORK" / "XSSKETCH.SVG");
  r = sheet(ws, 15, 25, 3, 2, true, false);
  EXPECT_NE(r.out.find("1 byte: 00"), std::string::npos) << r.out;
  const std::string t2 = qortest::read_file(out / "XSOBS-0002.txt");
  EXPECT_NE(t2.find("field 5 NO.1            \n"), std::string::npos) << t2;
  EXPECT_FALSE(fs::exists(ws.root() / "drives" / "B" / "XSWORK" / "XSSKETCH.SVG"));
  EXPECT_EQ(t2.find("picture"), std::string::npos) << t2;
}

TEST_F(XsobsshtTask, ObservedOnTheCentreTakesTheLongitudinalHeights) {
  ASSERT_TRUE(hwydat::set_current_route("B:\\ROAD\\R1"));
  centre_section3(61.25f, 59.75f);
  if (HasFatalFailure()) return;
  auto r = sheet(ws, 55, 65, 2, 1, false);
  EXPECT_NE(r.out.find("1 byte: 00"), std::string::npos) << r.out;
  // The elevation of the longitudinal data, not the header's 60: field 9,
  // the set-up row's ground and its instrument height.
  const std::string t = qortest::read_file(ws.root() / "output" / "XSOBS-0001.txt");
  EXPECT_NE(t.find("field 9 59.750\nfield 10 0.000\n"), std::string::npos) << t;
  EXPECT_NE(t.find("  21 0.000\n  23 60.750\n  25 59.750\n  27 1.000\n"), std::string::npos) << t;
  // The header written back: the longitudinal elevation, and the centre's
  // ground computed from it (the set-up stands on the centre).
  road::rdb_reset();
  nubex::register_server(relstor::kServerName, relstor::make_server());
  road::JOS_LINK();
  int32_t st = -1;
  road::JOS_START(st);
  ASSERT_EQ(st, 0);
  road::JOF_OTKL_OPEN(3, st);
  road::ODAN_HEAD h{};
  road::JOF_OTKL_GET(h, st);
  road::JOF_OTKL_CLOSE(st);
  road::JOS_END(st);
  road::JOS_UNLINK();
  road::rdb_reset();
  nubex::unregister_server(relstor::kServerName);
  EXPECT_EQ(h.obs_elevation, 59.75f);
  EXPECT_EQ(h.ground_height, 59.75f);
}
