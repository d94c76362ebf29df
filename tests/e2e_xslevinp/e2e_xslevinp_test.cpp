// XSLEVINP under qorhost: the levelling field-book input run by name with
// console scripts on fixture routes (the FX tables and the longitudinal
// data written in process first), the screens it shows compared with
// golden files, the tables dumped afterwards, and the children it starts
// seen in their log (the stand-ins of platform/xstasks; the converter's
// place taken by the recorder XSCNVREC).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "drawfix/drawfix.h"
#include "hwydat/hwydat.h"
#include "hwydat/server.h"
#include "y4dir_lo/y4dir_lo.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qcore/record.h"
#include "qcore/settings.h"
#include "qortest/golden.h"
#include "qortest/host.h"
#include "qortest/road_fieldbook.h"
#include "relstor/relstor.h"
#include "roadcmn/conditions.h"
#include "roadcmn/rdb.h"
#include "roadcmn/rdb_tables.h"
#include "roadcmn/road_sr.h"
#include "roadcmn/symbols.h"
#include "xstasks/xstasks.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"
#include "y4rkouzo/y4rkouzo.h"

namespace {

namespace fs = std::filesystem;

const char* kDrawing = "B:\\DRAW\\ROAD.DRW";
const std::string kGolden = E2E_XSLEVINP_GOLDEN;

std::string u8s(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// The relational-database server and the road-database server in this
// process for the length of a block.
struct Servers : qortest::roadfb::FxTables {
  Servers() : FxTables(true) {}
};

struct Header {
  int section;
  double distance;
  std::string station;
  float obs_distance = 0, elevation = 0, stake = 0;
};

void put_header(const Header& x, const std::vector<std::vector<uint8_t>>& rows = {}) {
  int32_t st = -1;
  road::JOF_OTKL_OPEN(x.section, st);
  ASSERT_EQ(st, 0);
  road::ODAN_HEAD h{};
  h.points = uint16_t(rows.size());
  h.distance = x.distance;
  h.station[0] = uint8_t(x.station.size());
  std::memcpy(h.station + 1, x.station.data(), x.station.size());
  h.obs_distance = x.obs_distance;
  h.elevation = x.elevation;
  h.obs_elevation = x.elevation;
  h.stake_height = x.stake;
  road::JOF_OTKL_PUT(h, st);
  for (const auto& r : rows) road::JOF_OOKL_PUT(r.data(), st);
  road::JOF_OTKL_CLOSE(st);
}

void put_longitudinal(double d, uint8_t kind, float height, const std::string& name = "") {
  uint8_t rec[36] = {kind};
  qor::st_f32(rec + 1, height);
  if (kind == 0) {
    rec[7] = name.empty() ? 1 : 0;
    rec[8] = uint8_t(name.size());
    std::memcpy(rec + 9, name.data(), name.size());
  }
  int32_t st = 0;
  road::JDNWF_OPEN();
  road::JDNWF_WRITE(d, rec, st);
  road::JDNWF_CLOSE();
  EXPECT_EQ(st, 0);
}

std::string fixed(double v, int decimals = 3) {
  char b[64];
  std::snprintf(b, sizeof b, "%.*f", decimals, v);
  return b;
}

std::string hex(const uint8_t* b, size_t n) {
  std::string out;
  char x[4];
  for (size_t i = 0; i < n; ++i) {
    std::snprintf(x, sizeof x, "%02x", b[i]);
    out += x;
  }
  return out;
}

// Every FX section with its header and point records, then the
// longitudinal records of the given distances.
std::string dump(const std::vector<double>& longitudinal = {}) {
  Servers s;
  std::string out;
  for (int32_t n = 1; n <= 500; ++n) {
    int32_t section = n, st = 0;
    double d = 0;
    if (!road::JOF_OTKL_SEEK(0, section, d)) continue;
    road::JOF_OTKL_OPEN(n, st);
    road::ODAN_HEAD h{};
    road::JOF_OTKL_GET(h, st);
    out += "section " + std::to_string(n) + " distance " + fixed(h.distance) + " station \"" +
           qor::cp932_to_utf8(std::string_view(reinterpret_cast<const char*>(h.station + 1), h.station[0])) +
           "\" points " + std::to_string(h.points) + " observed " + fixed(h.obs_distance) + " stake " +
           fixed(h.stake_height) + " elevation " + fixed(h.elevation) + " observed elevation " +
           fixed(h.obs_elevation) + " check " + fixed(h.ref_x, 2) + " " + fixed(h.ref_y, 2) + " " + fixed(h.dx, 2) +
           " " + fixed(h.dy, 2) + "\n";
    int rows = 0;
    for (;;) {
      uint8_t row[road::kFxRow] = {};
      road::JOF_OOKL_GET(row, st);
      if (st != 0) break;
      out += "  row " + std::to_string(++rows) + " " + hex(row, road::kFxRow) + "\n";
    }
    road::JOF_OTKL_CLOSE(st);
  }
  road::JDNWF_OPEN();
  for (double d : longitudinal) {
    for (uint8_t kind : {uint8_t(0), uint8_t(4)}) {
      if (road::JDNWF_SEEK(kind, d)) {
        out += "longitudinal " + fixed(d) + " kind " + std::to_string(kind) + " none\n";
        continue;
      }
      uint8_t rec[36] = {kind};
      double at = d;
      int32_t st = 0;
      road::JDNWF_READ(at, rec, st);
      out += "longitudinal " + fixed(d) + " kind " + std::to_string(kind) + " height " + fixed(qor::ld_f32(rec + 1)) +
             "\n";
    }
  }
  road::JDNWF_CLOSE();
  return out;
}

// The snapshots of a console record, without the call log between them.
std::string snapshots(const fs::path& record) {
  const std::string r = qortest::read_file(record);
  std::string out;
  size_t at = 0;
  for (;;) {
    const size_t b = r.find("--- snapshot ", at);
    if (b == std::string::npos) break;
    const size_t e = r.find("\n---\n", b);
    if (e == std::string::npos) break;
    out += r.substr(b, e + 5 - b);
    at = e + 5;
  }
  return out;
}

// The workspace of a session: ids, survey conditions (station name "NO.",
// pitch 20, origin 0), three decimals of station rounding, the drawing,
// the symbol code table. With `recorder` the program folder is a copy of
// the build's in which XSLEVCNV is the recorder.
class Session {
 public:
  // `missing`: a program left out of the program folder.
  explicit Session(bool recorder, const std::string& missing = "") {
    if (recorder) {
      const fs::path bin = ws.dir() / "bin";
      fs::create_directories(bin);
      for (const auto& e : fs::directory_iterator(ws.bin())) {
        const std::string name = e.path().filename().string();
        if (name == "XSLEVCNV" || name == missing) continue;
        fs::create_symlink(e.path(), bin / name);
      }
      if (missing != "XSLEVCNV") fs::create_symlink(fs::path(ws.bin()) / "XSCNVREC", bin / "XSLEVCNV");
      auto r = ws.host({"--init", "--bin", bin.string(), "--from", ws.base().string()});
      EXPECT_EQ(r.code, 0) << r.out;
    } else {
      EXPECT_EQ(ws.init().code, 0);
    }
    EXPECT_TRUE(ws.open());
    const uint8_t road_id = 15, survey_id = 11;
    AP_COM_AREA_PUT(0, 0, &road_id, 1);
    AP_COM_AREA_PUT(1, 4096, &survey_id, 1);
    uint8_t k1[road::kSJknSize] = {1};
    road::RCL_JKN(k1);
    k1[1] = 3;
    std::memcpy(k1 + 2, "NO.", 3);
    qor::st_f32(k1 + 10, 20.0f);
    qor::st_f64(k1 + 18, 0.0);
    road::STR_JKN(k1);
    const uint8_t rounding[2] = {0, 3};
    AP_COM_AREA_PUT(1, 10038, rounding, 2);
    fs::create_directories(qor::Workspace::drive_root('B') / "ROAD" / "SYS");
    fs::create_directories(qor::Workspace::drive_root('B') / "ROAD" / "PAT");
    fs::create_directories(qor::Workspace::drive_root('B') / "DRAW");
    {
      drawfix::Builder b(kDrawing);
      EXPECT_TRUE(b.ok());
      b.close();
    }
    EXPECT_TRUE(hwydat::set_current_route("B:\\ROAD\\R1"));
    // Symbol numbers are the table's record numbers: 5 is a ditch of group
    // 2 part 1 with a height and a width.
    EXPECT_TRUE(y4rkouzo::write_table({y4rkouzo::record(1, "C1", "", 1, 1, 1), y4rkouzo::record(2, "C2", "", 1, 2, 1),
                                       y4rkouzo::record(3, "C3", "", 1, 3, 1), y4rkouzo::record(4, "C4", "", 1, 4, 1),
                                       y4rkouzo::record(5, "SD", "SIDE", 2, 1, 2, {0.3f, 0.5f, 0, 0})}));
  }

  // Runs the program with the script; the console record is kept.
  qortest::Run run(const std::string& script_utf8) {
    const auto script = ws.write("session.txt", script_utf8);
    record = ws.dir() / "record.txt";
    fs::remove(record);
    return ws.host({"--drawing", kDrawing, "run", "XSLEVINP", "--timeout", "20000"},
                   {{"QOR_CONSOLE_SCRIPT", script.string()}, {"QOR_CONSOLE_RECORD", record.string()}});
  }

  std::string log() const { return qortest::read_file(ws.root() / "run" / xstasks::kLogName); }

  // Work files left in the work folder (folder 3).
  std::vector<std::string> work_files() const {
    std::vector<std::string> out;
    const qor::HostPath p = qor::host_path(qor::dirs::folder(3));
    std::error_code ec;
    if (!p.ok() || !fs::is_directory(p.path, ec)) return out;
    for (const auto& e : fs::directory_iterator(p.path))
      if (e.path().extension() == ".WF") out.push_back(e.path().filename().string());
    return out;
  }

  qortest::HostWorkspace ws;
  fs::path record;
};

// Stations 0 (twice) and 20 registered: a set-up and a level sight after
// it (kind 9), then a level set-up and a level sight after it (kind 8).
const char8_t* kStations =
    u8"type 0\n"
    u8"type 0\n"
    u8"type \"NO.0\"\n"
    u8"type 0\n"
    u8"type 0.15\n"
    u8"type 100\n"
    u8"snapshot header\n"
    u8"key 8\n"
    u8"type 2\n"
    u8"type S1\n"
    u8"type 1.5\n"
    u8"type 7\n"
    u8"type 1\n"
    u8"type P1\n"
    u8"type 3\n"
    u8"type 1.2\n"
    u8"type 0\n"
    u8"type 1\n"
    u8"type 0\n"
    u8"type 0\n"
    u8"type 0\n"
    u8"snapshot list\n"
    u8"type 0\n"
    u8"key 8\n"
    // station 0 again: shown and taken, the list registered unchanged
    u8"type 0\n"
    u8"type 0\n"
    u8"key 8\n"
    u8"key 8\n"
    u8"key 8\n"
    // station 1 (20 m) observed off the centre line
    u8"type 1\n"
    u8"type 0\n"
    u8"type \"NO.1\"\n"
    u8"type 2.5\n"
    u8"type 0\n"
    u8"type 0\n"
    u8"key 8\n"
    u8"type 1\n"
    u8"type L1\n"
    u8"type 1.4\n"
    u8"type 7\n"
    u8"type 2\n"
    u8"type P2\n"
    u8"type 4\n"
    u8"type 0.9\n"
    u8"type 0\n"
    u8"type 1\n"
    u8"type 1\n"
    u8"type 0\n"
    u8"type 0\n"
    u8"type 0\n"
    u8"key 8\n"
    u8"key 7\n";

TEST(XslevinpE2e, StationsRegisteredAndConvertedOnYes) {
  Session s(true);
  ASSERT_TRUE(xstasks::set("XSCALC01", "answer", "1"));
  auto r = s.run(u8s(kStations));
  EXPECT_NE(r.out.find("task ended with code 0"), std::string::npos) << r.out;
  EXPECT_EQ(s.log(),
            "XSCALC01 tag \"        \" spare 0 flag 0 -> 1\n"
            "XSLEVCNV tag \"        \" spare 0 all 0 from 0.000 to 0.000 mode 0 bytes "
            "00" "0000000000000000" "0000000000000000" "00000000 -> 0\n"
            "XSLEVCNV tag \"        \" spare 0 all 0 from 20.000 to 20.000 mode 0 bytes "
            "00" "0000000000003440" "0000000000003440" "00000000 -> 0\n");
  EXPECT_TRUE(s.work_files().empty());
  qortest::expect_golden_file(kGolden + "/stations_tables.txt", dump());
  qortest::expect_golden_file(kGolden + "/stations_screens.txt", snapshots(s.record));
}

// A converter that cannot be started: a message, nothing acted on, the
// stations file removed all the same.
TEST(XslevinpE2e, ConverterThatCannotBeStarted) {
  Session s(true, "XSLEVCNV");
  ASSERT_TRUE(xstasks::set("XSCALC01", "answer", "1"));
  auto r = s.run(u8s(kStations));
  EXPECT_NE(r.out.find("task ended with code 0"), std::string::npos) << r.out;
  EXPECT_EQ(s.log(), "XSCALC01 tag \"        \" spare 0 flag 0 -> 1\n");
  const std::string calls = qortest::read_file(s.record);
  EXPECT_NE(calls.find(u8s(u8"XSLEVCNVが起動できません。")), std::string::npos);
  EXPECT_TRUE(s.work_files().empty());
}

// On a fresh copy of the shipped workspace, started as a person starts it:
// the system and station conditions and the current route are those that
// --init leaves, the workspace answers the recomputation question yes, and
// XSLEVCNV itself converts the two stations into the route's sections.
TEST(XslevinpShipped, AFieldBookTakenAndConverted) {
  qortest::HostWorkspace ws;
  ASSERT_EQ(ws.init(ws.shipped()).code, 0);
  ASSERT_TRUE(ws.open());
  const auto script = ws.write("session.txt", u8s(kStations));
  const fs::path record = ws.dir() / "record.txt";
  auto r = ws.host({"--drawing", "B:\\DATA\\ROAD.DRW", "run", "XSLEVINP", "--timeout", "20000"},
                   {{"QOR_CONSOLE_SCRIPT", script.string()}, {"QOR_CONSOLE_RECORD", record.string()}});
  EXPECT_NE(r.out.find("task ended with code 0"), std::string::npos) << r.out;
  const std::string calls = qortest::read_file(record);
  EXPECT_EQ(calls.find(u8s(u8"システム条件")), std::string::npos) << calls;
  EXPECT_NE(calls.find(u8s(u8"\"測点 NO.\"")), std::string::npos) << calls;
  EXPECT_EQ(qortest::read_file(ws.root() / "run" / xstasks::kLogName),
            "XSCALC01 tag \"        \" spare 0 flag 0 -> 1\n");
  // The two stations of the field book (0 and 20 m) as the route's
  // sections, the points converted from their sights, to the millimetre
  // as the workspace's conditions round them: at 0 m the instrument at
  // 100 + 1.5, P1 3 m left read 1.2 (100.300), the centre 0.15 below the
  // stake's top (99.850); at 20 m the level at 0 + 1.4 and P2 4 m on from
  // the observed point at 2.5 m read 0.9 (6.500, 0.500).
  EXPECT_EQ(hwydat::dump_figures("B:\\ROAD\\ROUTE1"),
            "station 1 0.000\n"
            "station 2 20.000\n"
            "face 1 station 1 line 1 sub 0 name '' kind 3 figure 1\n"
            "face 2 station 2 line 1 sub 0 name '' kind 3 figure 2\n"
            "point 1 -3.000 100.300\n"
            "point 2 0.000 99.850\n"
            "point 3 2.500 0.000\n"
            "point 4 6.500 0.500\n"
            "line 1 kind 3 members 1 2\n"
            "line 2 kind 3 members 3 4\n");
}

TEST(XslevinpE2e, AnsweringNoStillRemovesTheStationsFile) {
  Session s(true);
  auto r = s.run(u8s(kStations));
  EXPECT_NE(r.out.find("task ended with code 0"), std::string::npos) << r.out;
  EXPECT_EQ(s.log(), "XSCALC01 tag \"        \" spare 0 flag 0 -> 0\n");
  EXPECT_TRUE(s.work_files().empty());
}

}  // namespace

namespace {

// Headers 1 (0 m, on the centre line, its elevation not the longitudinal
// one), 2 (20 m), 3 (40 m, 1.5 m off the centre) and 4 (12.346 m); the
// longitudinal heights kind 0 = 105.050 and kind 4 = 105.200 at 0 m, 50 and
// 51 at 40 m.
void header_route() {
  Servers s;
  ASSERT_TRUE(s.started);
  put_header({1, 0.0, "NO.0", 0.0f, 100.0f, 0.0f});
  put_header({2, 20.0, "NO.1", 0.5f, 90.0f, 0.0f});
  put_header({3, 40.0, "NO.2", 1.5f, 80.0f, 0.0f});
  put_header({4, 12.346, "X12", 0.5f, 70.0f, 0.0f});
  put_longitudinal(0.0, 0, 105.05f, "KM0");
  put_longitudinal(0.0, 4, 105.2f);
  put_longitudinal(40.0, 0, 50.0f, "NO.2");
  put_longitudinal(40.0, 4, 51.0f);
}

const char8_t* kHeaders =
    // station 0: shown with the longitudinal elevation and stake
    u8"type 0\n"
    u8"type 0\n"
    u8"snapshot centre\n"
    u8"key 1\n"
    u8"key 1\n"
    u8"type 0.2\n"
    u8"key 8\n"
    u8"key 8\n"
    u8"key 7\n"
    u8"key 8\n"
    // station 1 (20 m) deleted
    u8"type 1\n"
    u8"type 0\n"
    u8"key 1\n"
    u8"key 14\n"
    u8"key 8\n"
    // the section list answers station 7 + 5.000
    u8"click 0 26\n"
    u8"snapshot listed\n"
    // added distances: 12.3456 finds the header at 12.346
    u8"click 0 0\n"
    u8"type 12.3456\n"
    u8"snapshot rounded\n"
    u8"key 9\n"
    // 45.5 is new: number 2, a generated name
    u8"type 45.5\n"
    u8"snapshot generated\n"
    // its check measurements cannot be opened before it is saved
    u8"popup \"検測値入力\"\n"
    u8"snapshot unsaved\n"
    u8"key 8\n"
    u8"key 3\n"
    u8"type 2.5\n"
    u8"type 0\n"
    u8"type 60\n"
    u8"key 8\n"
    u8"key 7\n"
    u8"key 8\n"
    // 40 m observed off the centre line
    u8"type 40\n"
    u8"key 8\n"
    u8"key 7\n"
    u8"key 8\n"
    u8"key 7\n";

TEST(XslevinpE2e, HeaderLookUpsWritesAndDeletion) {
  Session s(false);
  header_route();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(xstasks::set("XSDRAW01", "distance", "145"));
  ASSERT_TRUE(xstasks::set("XSDRAW01", "station", "7"));
  ASSERT_TRUE(xstasks::set("XSDRAW01", "plus", "5"));
  ASSERT_TRUE(xstasks::set("XSDRAW01", "code", "0"));
  auto r = s.run(u8s(kHeaders));
  EXPECT_NE(r.out.find("task ended with code 0"), std::string::npos) << r.out;
  qortest::expect_golden_file(kGolden + "/headers_tables.txt", dump({0.0, 40.0}));
  qortest::expect_golden_file(kGolden + "/headers_screens.txt", snapshots(s.record));
  EXPECT_NE(s.log().find("XSDRAW01 tag \"        \" spare 0 kind 2 distance 20.000 station 1 plus 0.000 icons 8 -> "
                         "distance 145.000 station 7 plus 5.000 code 0\n"),
            std::string::npos)
      << s.log();
  EXPECT_TRUE(s.work_files().empty());
}

}  // namespace

namespace {

std::vector<uint8_t> row(uint8_t kind, const std::string& name) {
  std::vector<uint8_t> b(road::kFxRow, 0);
  b[0] = kind;
  b[1] = uint8_t(name.size());
  std::memcpy(b.data() + 2, name.data(), name.size());
  return b;
}

std::vector<uint8_t> with(std::vector<uint8_t> b, int at, float v) {
  qor::st_f32(b.data() + at, v);
  return b;
}

// The symbol entries of the section at `distance` as the converter reads
// them (the entries in use, in line order), the first n.
std::string symbols(double distance, int n) {
  Servers s;
  int32_t st = 0;
  road::KIGO_OPN(1, st);
  road::FKIGO_STT(distance, st);
  std::string out = "symbols";
  for (int i = 1; i <= n; ++i) {
    road::KIGO_PARAM p{};
    road::FKIGO_GET(i, p, st);
    out += " " + std::to_string(p.no);
    if (p.no != 0) out += "(" + fixed(p.p1) + "," + fixed(p.p2) + ")";
  }
  road::FKIGO_END(false, st);
  road::KIGO_CLS();
  return out;
}

// Section 1 at 0 m observed 1 m off the centre (elevation 100, stake 0.3)
// with 20 lines: a set-up, a tacheometer, a pole, a level, a known point
// at the observed distance, fifteen levels.
void editor_route() {
  Servers s;
  ASSERT_TRUE(s.started);
  std::vector<std::vector<uint8_t>> rows = {
      with(row(3, "S"), 12, 1.5f),
      with(with(row(6, "T"), 24, 1.0f), 40, 5.0f),
      with(with(row(7, "P"), 24, 0.5f), 28, 2.0f),
      with(with(row(8, "L"), 24, 1.1f), 32, 3.0f),
      with(row(12, "K"), 16, 1.0f),
  };
  for (int i = 6; i <= 20; ++i) rows.push_back(with(with(row(8, "L" + std::to_string(i)), 24, 1.0f), 32, float(i)));
  put_header({1, 0.0, "NO.0", 1.0f, 100.0f, 0.3f}, rows);
}

const char8_t* kEditor =
    u8"type 0\n"
    u8"type 0\n"
    // check measurements: 1.25 left with 8, then with 5
    u8"popup \"検測値入力\"\n"
    u8"click 2 0\n"
    u8"type 1.25\n"
    u8"key 8\n"
    u8"popup \"検測値入力\"\n"
    u8"snapshot check\n"
    u8"click 2 0\n"
    u8"type 1.25\n"
    u8"key 5\n"
    u8"key 8\n"
    u8"snapshot loaded\n"
    // column 5 of the tacheometer, down onto the pole (column 6), down
    // again onto the level (stays)
    u8"key down\n"
    u8"key right\n"
    u8"key right\n"
    u8"key right\n"
    u8"key right\n"
    u8"key right\n"
    u8"key down\n"
    u8"snapshot pole\n"
    u8"key down\n"
    u8"snapshot stays\n"
    // the tacheometer's auxiliary column from 0 to 1
    u8"key up\n"
    u8"key right\n"
    u8"key right\n"
    u8"key right\n"
    u8"key right\n"
    u8"key right\n"
    u8"key right\n"
    u8"type 1\n"
    // the pole: an unknown symbol, then symbol 0 with parameter input on
    u8"key right\n"
    u8"key right\n"
    u8"key right\n"
    u8"key right\n"
    u8"key right\n"
    u8"key right\n"
    u8"key right\n"
    u8"type 77\n"
    u8"snapshot unknown\n"
    u8"key 8\n"
    u8"popup \"記号ﾊﾟﾗﾒｰﾀ入力なし\"\n"
    u8"type 0\n"
    u8"type 0\n"
    // the level: symbol 5 with its parameter window
    u8"key right\n"
    u8"key right\n"
    u8"key right\n"
    u8"key right\n"
    u8"key right\n"
    u8"key right\n"
    u8"key right\n"
    u8"key right\n"
    u8"type 5\n"
    u8"snapshot parameters\n"
    u8"type 0.4\n"
    u8"key 8\n"
    u8"type 0\n"
    // the symbol list on: line 6 takes the symbol SYMBPICK answers
    u8"popup \"横断記号一覧参照なし\"\n"
    u8"key down\n"
    u8"key right\n"
    u8"key right\n"
    u8"key right\n"
    u8"key right\n"
    u8"key right\n"
    u8"key right\n"
    u8"key right\n"
    u8"key right\n"
    u8"key 8\n"
    u8"type 0\n"
    // the guide, and the search taking line 12
    u8"popup \"入力ガイド表示\"\n"
    u8"snapshot guide\n"
    u8"key 8\n"
    u8"click 18 15\n"
    u8"type 12\n"
    u8"snapshot search\n"
    // the last five lines deleted
    u8"key 11\n"
    u8"key 14\n"
    u8"key 8\n"
    u8"key 11\n"
    u8"key 14\n"
    u8"key 8\n"
    u8"key 11\n"
    u8"key 14\n"
    u8"key 8\n"
    u8"key 11\n"
    u8"key 14\n"
    u8"key 8\n"
    u8"key 11\n"
    u8"key 14\n"
    u8"key 8\n"
    u8"snapshot deleted\n"
    // 0 typed in the kind column of line 1 ends the list; every line stays
    u8"key 10\n"
    u8"type 0\n"
    u8"key 8\n"
    u8"key 7\n";

TEST(XslevinpE2e, PointListEditor) {
  Session s(false);
  editor_route();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(xstasks::set("SYMBPICK", "symbol", "5"));
  auto r = s.run(u8s(kEditor));
  EXPECT_NE(r.out.find("task ended with code 0"), std::string::npos) << r.out;
  qortest::expect_golden_file(kGolden + "/editor_tables.txt", dump() + symbols(0.0, 7) + "\n");
  qortest::expect_golden_file(kGolden + "/editor_screens.txt", snapshots(s.record));
  // Two parameter windows: symbol 5 typed and symbol 5 picked; symbol 0
  // (with parameter input on) opened none.
  const std::string calls = qortest::read_file(s.record);
  int windows = 0;
  for (size_t at = 0; (at = calls.find("\nDSP_TITLE ", at)) != std::string::npos; ++at)
    if (calls.compare(calls.find('"', at), 17, u8s(u8"\"パラメータ\"")) == 0) ++windows;
  EXPECT_EQ(windows, 2);
  EXPECT_EQ(s.log(),
            "SYMBPICK tag \"        \" spare 0 mode 11 icons 2 second 0 symbol 0 -> second 0 symbol 5 result 0\n"
            "XSCALC01 tag \"        \" spare 0 flag 0 -> 0\n");
}

// The learned values that cannot be kept (a folder stands in the place of
// "GR_STUDY.FIL"): the error line says it and the run ends with 1; the
// folder is left as it is.
TEST(XslevinpE2e, LearnedValuesThatCannotBeKeptAreSaid) {
  Session s(false);
  editor_route();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(xstasks::set("SYMBPICK", "symbol", "5"));
  const fs::path study = qor::host_path("GR_STUDY.FIL").path;
  fs::create_directories(study / "kept");
  auto r = s.run(u8s(kEditor));
  EXPECT_NE(r.out.find("task ended with code 1"), std::string::npos) << r.out;
  const std::string calls = qortest::read_file(s.record);
  EXPECT_NE(calls.find(u8s(u8"条件ファイル GR_STUDY.FIL が書き込めません。")), std::string::npos);
  EXPECT_TRUE(fs::is_directory(study / "kept"));
}

// 300 lines: the 301st is refused on confirming the last line, and an
// insertion too; the list is registered as it is.
TEST(XslevinpE2e, ThreeHundredLines) {
  Session s(false);
  {
    Servers sv;
    ASSERT_TRUE(sv.started);
    std::vector<std::vector<uint8_t>> rows;
    for (int i = 1; i <= 300; ++i) rows.push_back(with(row(3, "S"), 12, float(i)));
    put_header({1, 0.0, "NO.0", 1.0f, 100.0f, 0.0f}, rows);
  }
  auto r = s.run(u8s(u8"type 0\ntype 0\nkey 8\n"
                     u8"key 11\ntype 2\ntype S\ntype 9\nsnapshot full\nkey 8\n"
                     u8"key 15\nkey 8\nsnapshot insert\nkey 8\n"
                     u8"key 8\nkey 8\nkey 7\n"));
  EXPECT_NE(r.out.find("task ended with code 0"), std::string::npos) << r.out;
  const std::string screens = snapshots(s.record);
  EXPECT_NE(screens.find(u8s(u8"３００点を越えました。")), std::string::npos) << screens;
  EXPECT_NE(screens.find(u8s(u8"３００点を越える為、挿入できません。")), std::string::npos) << screens;
  const std::string tables = dump();
  EXPECT_NE(tables.find("points 300 "), std::string::npos);
  EXPECT_NE(tables.find("  row 300 0301530000000000000000000000104100"), std::string::npos) << tables.substr(0, 300);
  EXPECT_EQ(tables.find("  row 301 "), std::string::npos);
}

}  // namespace

namespace {

// 500 sections: a new station is refused on field 0, an existing one is
// still shown.
TEST(XslevinpE2e, FiveHundredSectionsRefuseANewOne) {
  Session s(false);
  {
    Servers sv;
    ASSERT_TRUE(sv.started);
    for (int n = 1; n <= 500; ++n) put_header({n, 20.0 * n, "S" + std::to_string(n), 0.5f, 10.0f, 0.0f});
  }
  auto r = s.run(u8s(u8"type 0\ntype 0\nsnapshot refused\nkey 8\n"
                     u8"type 1\ntype 0\nsnapshot existing\nkey 7\nkey 7\n"));
  EXPECT_NE(r.out.find("task ended with code 0"), std::string::npos) << r.out;
  qortest::expect_golden_file(kGolden + "/full_screens.txt", snapshots(s.record));
}

}  // namespace

namespace {

// By hand: the prepared workspace of a session copied to the folder
// XSLEVINP_HAND_WORKSPACE names, for a run through the terminal front end
// (build/tests/e2e_xslevinp_test --gtest_also_run_disabled_tests
// --gtest_filter=*Hand*).
TEST(XslevinpE2e, DISABLED_HandSessionWorkspace) {
  const char* to = std::getenv("XSLEVINP_HAND_WORKSPACE");
  ASSERT_NE(to, nullptr);
  Session s(false);
  fs::copy(s.ws.root(), to, fs::copy_options::recursive);
}

}  // namespace

namespace {

// By hand: the tables of the workspace XSLEVINP_HAND_WORKSPACE names,
// printed as the tests dump them.
TEST(XslevinpE2e, DISABLED_HandSessionTables) {
  const char* at = std::getenv("XSLEVINP_HAND_WORKSPACE");
  ASSERT_NE(at, nullptr);
  ASSERT_TRUE(qor::Workspace::open(at, false));
  std::fputs((dump({0.0, 20.0}) + symbols(0.0, 3) + "\n").c_str(), stdout);
  qor::Workspace::close();
}

}  // namespace

namespace {

// Without the parts drive the symbols are not used: the warning at the
// start, the symbol column blank and passed over (right from column 11
// lands on column 13).
TEST(XslevinpE2e, WithoutSymbolsTheColumnIsPassedOver) {
  Session s(false);
  ASSERT_TRUE(qor::reg::set_string(qor::reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorROAD", "PATDIR", "Q:\\PAT\\"));
  auto r = s.run(u8s(u8"key 8\n"
                     u8"type 0\ntype 0\ntype \"NO.0\"\ntype 0\ntype 0\ntype 100\nkey 8\n"
                     u8"type 7\ntype 1\ntype P\ntype 3\ntype 1\ntype 0\ntype 1\nkey right\n"
                     u8"snapshot passed\n"
                     u8"type 0\ntype 0\nkey 8\nkey 7\n"));
  EXPECT_NE(r.out.find("task ended with code 0"), std::string::npos) << r.out;
  const std::string calls = qortest::read_file(s.record);
  EXPECT_NE(calls.find(u8s(u8"横断記号が有りません。横断記号の登録・作図は行ないません。")), std::string::npos);
  qortest::expect_golden_file(kGolden + "/nosymbols_screens.txt", snapshots(s.record));
  const std::string tables = dump();
  EXPECT_NE(tables.find("points 1 "), std::string::npos) << tables;
}

}  // namespace

namespace {

// The symbol list on and the pick cancelled (SYMBPICK without an answer):
// the list is turned off and the number is typed in the same column.
TEST(XslevinpE2e, SymbolPickCancelled) {
  Session s(false);
  auto r = s.run(u8s(u8"type 0\ntype 0\ntype \"NO.0\"\ntype 0\ntype 0\ntype 100\nkey 8\n"
                     u8"popup \"横断記号一覧参照なし\"\n"
                     u8"type 7\ntype 1\ntype P\ntype 3\ntype 1\ntype 0\ntype 1\ntype 0\n"
                     u8"snapshot cancelled\n"
                     u8"type 5\ntype 0\ntype 0\nkey 8\nkey 7\n"));
  EXPECT_NE(r.out.find("task ended with code 0"), std::string::npos) << r.out;
  EXPECT_EQ(s.log(),
            "SYMBPICK tag \"        \" spare 0 mode 11 icons 2 second 0 symbol 0 -> second 0 symbol 0 result -1\n"
            "XSCALC01 tag \"        \" spare 0 flag 0 -> 0\n");
  const std::string screens = snapshots(s.record);
  EXPECT_NE(screens.find("cursor 2,70 "), std::string::npos) << screens;
  EXPECT_NE(screens.find(u8s(u8"\"横断記号一覧参照なし\":-707")), std::string::npos) << screens;
  EXPECT_EQ(symbols(0.0, 1), "symbols 5(0.300,0.500)");
}

}  // namespace
