// The point table of a section: the field book computed and converted in
// process over the relational-database and road-database servers. The
// system ids are set in every case; an exit inside a case fails the run.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "convert.h"
#include "hwydat/hwydat.h"
#include "hwydat/records.h"
#include "hwydat/server.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/run_log.h"
#include "qortest/exit_guard.h"
#include "qortest/road_fieldbook.h"
#include "qortest/tempdir.h"
#include "relstor/relstor.h"
#include "roadcmn/conditions.h"
#include "roadcmn/drawing_file.h"
#include "roadcmn/rdb.h"
#include "roadcmn/rdb_tables.h"
#include "roadcmn/outline.h"
#include "roadcmn/road_sr.h"
#include "roadcmn/stations.h"
#include "roadcmn/symbols.h"
#include "y4rkouzo/y4rkouzo.h"
#include "xsfbook/calc.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

namespace {

namespace fs = std::filesystem;

[[maybe_unused]] ::testing::Environment* const g_guard = qortest::guard_exit("xslevcnv_test");

class Convert : public qortest::roadfb::FxTablesTest<true> {};

using qortest::roadfb::Row;

Row setup(float reading) { return Row(xsfbook::kLevelSetup).f(12, reading); }
// A plotted level sight: side, reading, cross distance, chain, second line.
Row level(bool left, float reading, float cross, uint8_t chain = 0, uint8_t second = 0, uint8_t kind = 8) {
  return Row(kind).byte(12, left).f(24, reading).f(32, cross).byte(36, 1).byte(37, chain).byte(46, second);
}

void put_section(float obs_distance, float obs_elevation, const std::vector<Row>& rows, float elevation = 0) {
  int32_t st = -1;
  road::JOF_OTKL_OPEN(1, st);
  ASSERT_EQ(st, 0);
  road::ODAN_HEAD h{};
  h.distance = 20.0;
  h.elevation = elevation;
  h.drawing = 7;
  const char name[] = "NO.1 ";
  h.station[0] = 5;
  std::memcpy(h.station + 1, name, 5);
  h.obs_distance = obs_distance;
  h.obs_elevation = obs_elevation;
  road::JOF_OTKL_PUT(h, st);
  for (const Row& r : rows) road::JOF_OOKL_PUT(r.b, st);
  road::JOF_OTKL_CLOSE(st);
}

using Points = std::vector<std::pair<float, float>>;

// The section computed and converted: the whole table, line 1 and line 2.
std::vector<Points> convert(road::ODAN_HEAD& h, int32_t& result) {
  int32_t count = 0, st = 0;
  xsfbook::OUDAN_DATA_CALC(1, false, 0, 100, count, st);
  road::JOF_OTKL_OPEN(1, st);
  road::JOF_OTKL_GET(h, st);
  xslevcnv::ODATA_CVT(1, h, result);
  std::vector<Points> lines;
  for (int line = 0; line <= 2; ++line) {
    xslevcnv::SELECT_LINE(line);
    Points p;
    for (int i = 1; i <= xslevcnv::CNT_OUDAN_PNT(); ++i) {
      xslevcnv::OUDAN_PNT o{};
      xslevcnv::GET_OUDAN_PNT(i, o);
      p.push_back({float(o.distance), float(o.height)});
    }
    lines.push_back(p);
  }
  xslevcnv::SELECT_LINE(0);
  road::JOF_OTKL_CLOSE(st);
  return lines;
}

TEST_F(Convert, OneSidedSectionGetsTheObservationPointButNoCentre) {
  // Set up 2 m right of the centre on a stake top at 101 (instrument
  // 102.5); two sights further right.
  put_section(2.0f, 101.0f, {setup(1.5f), level(false, 1.0f, 1.0f), level(false, 2.0f, 3.0f, 1)});
  road::ODAN_HEAD h{};
  int32_t result = -1;
  const auto lines = convert(h, result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(lines[0], (Points{{2.0f, 101.0f}, {3.0f, 101.5f}, {5.0f, 100.5f}}));
  EXPECT_EQ(lines[1], lines[0]);
  EXPECT_TRUE(lines[2].empty());
}

TEST_F(Convert, PoleAsSecondRowAddsTheCentreInterpolated) {
  // The same with a pole row second: the centre is added, and as the
  // observation distance is not 0 its height comes from the two points
  // after it: 101 + (100.5 - 101) / (3 - 2) * (0 - 2) = 102.
  put_section(2.0f, 101.0f,
              {setup(1.5f), Row(xsfbook::kPole).f(24, -0.5f).f(28, 1.0f).byte(32, 1), level(false, 2.0f, 3.0f, 1)});
  road::ODAN_HEAD h{};
  int32_t result = -1;
  const auto lines = convert(h, result);
  EXPECT_EQ(lines[0], (Points{{0.0f, 102.0f}, {2.0f, 101.0f}, {3.0f, 100.5f}, {5.0f, 100.5f}}));
  EXPECT_EQ(h.ground_height, 102.0f);
  int32_t st = 0;
  road::JOF_OTKL_OPEN(1, st);
  road::ODAN_HEAD stored{};
  road::JOF_OTKL_GET(stored, st);
  road::JOF_OTKL_CLOSE(st);
  EXPECT_EQ(stored.ground_height, 102.0f);
}

TEST_F(Convert, ChainsSortedTurnedAndSplitIntoLines) {
  // Instrument 101.5 over the centre (ground 100). Chains: right edge
  // inwards (6, 4), a left chain (-3, -1), a point at 8 on line 2 by its
  // second-line flag; kind-9 rows with the flag set take the line of the
  // row read before them in the same read: none (9: line 1), a row not
  // plotted on line 2 (11: line 2).
  put_section(0.0f, 100.0f,
              {setup(1.5f), level(false, 1.5f, 6.0f), level(false, 1.0f, 4.0f, 1), level(true, 2.0f, 3.0f),
               level(true, 1.0f, 1.0f, 1), level(false, 1.1f, 8.0f, 0, 1), level(false, 1.0f, 9.0f, 1, 1, 9),
               level(false, 1.0f, 10.0f, 0, 1).byte(36, 0), level(false, 1.0f, 11.0f, 0, 1, 9)});
  road::ODAN_HEAD h{};
  int32_t result = -1;
  const auto lines = convert(h, result);
  EXPECT_EQ(lines[0], (Points{{-3.0f, 99.5f}, {-1.0f, 100.5f}, {0.0f, 100.0f}, {4.0f, 100.5f}, {6.0f, 100.0f},
                              {8.0f, 100.4f}, {9.0f, 100.5f}, {11.0f, 100.5f}}));
  EXPECT_EQ(lines[1], (Points{{-3.0f, 99.5f}, {-1.0f, 100.5f}, {0.0f, 100.0f}, {4.0f, 100.5f}, {6.0f, 100.0f},
                              {9.0f, 100.5f}}));
  EXPECT_EQ(lines[2], (Points{{8.0f, 100.4f}, {11.0f, 100.5f}}));
}

TEST_F(Convert, SectionWithoutPoints) {
  put_section(0.0f, 100.0f, {setup(1.5f), level(false, 1.0f, 2.0f).byte(36, 0)});
  road::ODAN_HEAD h{};
  int32_t result = -1;
  const auto lines = convert(h, result);
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(lines[0].empty());
}

}  // namespace

namespace {

// The longitudinal record of a kind at 20 m; false when there is none.
bool long_record(uint8_t kind, uint8_t* rec) {
  road::JDNWF_OPEN();
  const bool none = road::JDNWF_SEEK(kind, 20.0);
  double d = 0;
  int32_t st = 0;
  if (!none) road::JDNWF_READ(d, rec, st);
  road::JDNWF_CLOSE();
  return !none && st == 0;
}

}  // namespace

TEST_F(Convert, ModeZeroWritesTheHeadAndTheLongitudinalData) {
  ASSERT_TRUE(hwydat::set_current_route("B:\\ROAD\\R1"));
  // Ground 100 at the centre (set-up on the stake, observation distance 0);
  // the section's elevation 98.5.
  put_section(0.0f, 100.0f, {setup(1.5f), level(false, 1.0f, 2.0f)}, 98.5f);
  int32_t count = 0, st = 0;
  xsfbook::OUDAN_DATA_CALC(0, false, 0, 100, count, st);
  road::ODNWF_OPEN();
  EXPECT_TRUE(xslevcnv::FX_ODATA_CVT_MAIN(0, false, 0, 100, count));
  road::ODNWF_CLOSE();
  int32_t station = 0;
  double plus = 0;
  road::sok::KYORI_SOKTEN(20.0, station, plus);
  road::ODNWF_OPEN();
  uint8_t head[38] = {};
  road::DANMEN_OPEN(int16_t(station), float(plus), head);
  road::DANMEN_CLOSE();
  road::ODNWF_CLOSE();
  EXPECT_EQ(qor::ld_f32(head + 16), 100.0f);
  EXPECT_EQ(qor::ld_f32(head + 20), 0.0f);
  EXPECT_EQ(qor::ld_f32(head + 24), 95.0f);  // 5 x trunc(trunc(99) / 5)
  EXPECT_EQ(qor::ld_i16(head + 36), 7);
  uint8_t rec[36] = {};
  ASSERT_TRUE(long_record(0, rec));
  EXPECT_EQ(qor::ld_f32(rec + 1), 100.0f);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(rec + 9), rec[8]), "NO.1");
  ASSERT_TRUE(long_record(4, rec));
  EXPECT_EQ(qor::ld_f32(rec + 1), 98.5f);
}

namespace {

void convert_mode0() {
  int32_t count = 0, st = 0;
  xsfbook::OUDAN_DATA_CALC(0, false, 0, 100, count, st);
  road::ODNWF_OPEN();
  EXPECT_TRUE(xslevcnv::FX_ODATA_CVT_MAIN(0, false, 0, 100, count));
  road::ODNWF_CLOSE();
}

// The current line stored again after a change of the point table.
void store_line(int32_t line) {
  road::ODNWF_OPEN();
  char path[256];
  std::memset(path, ' ', sizeof path);
  const uint8_t name[17] = {0};
  road::JDB_STT(path, name);
  xslevcnv::SELECT_LINE(line);
  xslevcnv::OLINE_KIND_CHG_AP(line);
  xslevcnv::ROAD_OUDAN_EDB_MAKE(path, 20.0);
  xslevcnv::SELECT_LINE(0);
  road::ODNWF_CLOSE();
}

void set_symbol(int32_t i, int16_t group, int16_t part, const char* character) {
  xslevcnv::SELECT_LINE(1);
  xslevcnv::OUDAN_PNT p{};
  xslevcnv::GET_OUDAN_PNT(i, p);
  p.group = group;
  p.part = part;
  p.value1 = 1.5f;
  p.value2 = 0.25f;
  p.character[0] = uint8_t(std::strlen(character));
  std::memcpy(p.character + 1, character, p.character[0]);
  xslevcnv::PUT_OUDAN_PNT(i, p);
  xslevcnv::SELECT_LINE(0);
}

}  // namespace

TEST_F(Convert, FiguresOfTheGroundLines) {
  ASSERT_TRUE(hwydat::set_current_route("B:\\ROAD\\R1"));
  put_section(0.0f, 100.0f,
              {setup(1.5f), level(false, 1.0f, 2.0f), level(false, 2.0f, 4.0f, 1), level(true, 1.5f, 3.0f),
               level(false, 1.0f, 5.0f, 0, 1)});
  convert_mode0();
  const std::string faces =
      "station 1 20.000\n"
      "face 1 station 1 line 1 sub 0 name '' kind 3 figure 1\n"
      "face 2 station 1 line 2 sub 0 name '' kind 3 figure 2\n";
  EXPECT_EQ(hwydat::dump_figures("B:\\ROAD\\R1"), faces +
                                                      "point 1 -3.000 100.000\n"
                                                      "point 2 0.000 100.000\n"
                                                      "point 3 2.000 100.500\n"
                                                      "point 4 4.000 99.500\n"
                                                      "point 5 5.000 100.500\n"
                                                      "line 1 kind 3 members 1 2 3 4\n"
                                                      "line 2 kind 3 members 5\n");
  // A second conversion with one point less on line 1: the kept figures
  // rewritten in place, the surplus one deleted.
  int32_t st = 0;
  road::JOF_OTKL_DEL(1, st);
  put_section(0.0f, 100.0f,
              {setup(1.5f), level(false, 1.2f, 2.5f), level(true, 1.5f, 3.0f), level(false, 1.0f, 5.0f, 0, 1)});
  convert_mode0();
  const std::string points =
      "point 1 -3.000 100.000\n"
      "point 2 0.000 100.000\n"
      "point 3 2.500 100.300\n"
      "point 5 5.000 100.500\n";
  const std::string lines =
      "line 1 kind 3 members 1 2 3\n"
      "line 2 kind 3 members 5\n";
  EXPECT_EQ(hwydat::dump_figures("B:\\ROAD\\R1"), faces + points + lines);
  // A symbol on the third point: a part figure and its face of line 3
  // named by the symbol's character; removed again, the part goes.
  set_symbol(3, 2, -5, "A");
  store_line(1);
  EXPECT_EQ(hwydat::dump_figures("B:\\ROAD\\R1"),
            faces + "face 3 station 1 line 3 sub 0 name 'A' kind 9 figure 1\n" + points +
                "part 1 point 3 group 2 part -5 1.500 0.250\n" + lines);
  set_symbol(3, 0, 0, "");
  store_line(1);
  EXPECT_EQ(hwydat::dump_figures("B:\\ROAD\\R1"),
            faces + "face 3 station 1 line 3 sub 0 name 'A' kind 9 figure 1\n" + points + lines);
}

TEST_F(Convert, SymbolsOfTheRowsAndTheirMemos) {
  ASSERT_TRUE(hwydat::set_current_route("B:\\ROAD\\R1"));
  std::vector<KIGO_CODE_REC> recs = {y4rkouzo::record(1, "C1", "", 2, 1, 0), y4rkouzo::record(2, "SD", "", 4, 7, 0),
                                     y4rkouzo::record(3, "TX", "", 5, 1, 5)};
  ASSERT_TRUE(y4rkouzo::write_table(recs));
  fs::create_directories(qor::Workspace::drive_root('B') / "ROAD" / "PAT");
  { std::ofstream(qor::host_path("B:\\ROAD\\PAT\\EPART01.GRP").path); }
  ASSERT_EQ(road::EPARTS_CHECK(), 0);
  road::KIGOU_DB_INIT();
  int32_t st = 0;
  road::KIGO_OPN(1, st);
  xslevcnv::run().symbols = true;
  // One entry per row, as the field-book input keeps them: row 1 without a
  // symbol, row 2 the left-hand "SD" and a memo naming a second symbol,
  // row 3 the text symbol "TX" with its character.
  road::FKIGO_STT(20.0, st);
  const road::KIGO_PARAM no_symbol{};
  road::FKIGO_PUT2(1, no_symbol, nullptr, st);
  road::KIGO_PARAM sd{};
  sd.no = -2;
  sd.p1 = 0.3f;
  sd.p2 = 0.5f;
  sd.chr = ' ';
  uint8_t memo[33] = {};
  const std::string text = "SD0.3W0.5&SD1.2";
  memo[0] = uint8_t(text.size());
  std::memcpy(memo + 1, text.data(), text.size());
  road::FKIGO_PUT2(2, sd, memo, st);
  road::KIGO_PARAM tx{};
  tx.no = 3;
  tx.chr = 'A';
  uint8_t none[33] = {};
  road::FKIGO_PUT2(3, tx, none, st);
  road::FKIGO_END(true, st);
  put_section(0.0f, 100.0f, {setup(1.5f), level(false, 1.0f, 2.0f), level(false, 2.0f, 4.0f, 1)});
  convert_mode0();
  road::KIGO_CLS();
  xslevcnv::run().symbols = false;
  const std::string dump = hwydat::dump_figures("B:\\ROAD\\R1");
  EXPECT_NE(dump.find("part 1 point 2 group 4 part -7 0.300 0.500\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("part 2 point 3 group 4 part 7 1.200 0.000\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("part 3 point 4 group 5 part 1 "), std::string::npos) << dump;
  EXPECT_NE(dump.find("line 3 sub 0 name 'A' kind 9 figure 3\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("line 1 kind 3 members 1 2 3 4\n"), std::string::npos) << dump;
}

TEST_F(Convert, MoreThan300PointsStopTheSection) {
  ASSERT_TRUE(hwydat::set_current_route("B:\\ROAD\\R1"));
  std::vector<KIGO_CODE_REC> recs = {y4rkouzo::record(2, "SD", "", 4, 7, 0)};
  ASSERT_TRUE(y4rkouzo::write_table(recs));
  fs::create_directories(qor::Workspace::drive_root('B') / "ROAD" / "PAT");
  { std::ofstream(qor::host_path("B:\\ROAD\\PAT\\EPART01.GRP").path); }
  road::KIGOU_DB_INIT();
  int32_t st = 0;
  road::KIGO_OPN(1, st);
  xslevcnv::run().symbols = true;
  // 299 sights and two memo points: 301 points.
  road::FKIGO_STT(20.0, st);
  const std::string text = "SD0.3&SD1.2";
  uint8_t memo[33] = {uint8_t(text.size())};
  std::memcpy(memo + 1, text.data(), text.size());
  road::KIGO_PARAM k{};
  for (int n = 1; n <= 300; ++n) road::FKIGO_PUT2(n, k, n == 2 || n == 3 ? memo : nullptr, st);
  road::FKIGO_END(true, st);
  std::vector<Row> rows = {setup(1.5f)};
  for (int i = 1; i <= 299; ++i) rows.push_back(level(false, 1.0f, float(i) * 0.1f, 1));
  put_section(0.0f, 100.0f, rows);
  int32_t count = 0;
  xsfbook::OUDAN_DATA_CALC(1, false, 0, 100, count, st);
  road::ODNWF_OPEN();
  EXPECT_FALSE(xslevcnv::FX_ODATA_CVT_MAIN(0, false, 0, 100, count));
  road::ODNWF_CLOSE();
  road::KIGO_CLS();
  xslevcnv::run().symbols = false;
  xslevcnv::SELECT_LINE(0);
  EXPECT_EQ(xslevcnv::CNT_OUDAN_PNT(), 0);
  const std::string log = qortest::read_file(qor::run_log_path("XSLEVCNV.LOG"));
  EXPECT_NE(log.find("more than 300 points"), std::string::npos) << log;
  EXPECT_EQ(hwydat::dump_figures("B:\\ROAD\\R1"), "");  // nothing stored
}
