// XSLEVCNV under qorhost: the field book of a fixture route written into
// the FX tables in process (the relational-database server registered
// here), then the converter started with CONVERT_TASK_ARGS; the host
// serves both servers over the session socket.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "drawfix/drawfix.h"
#include "hwydat/hwydat.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qcore/record.h"
#include "qortest/host.h"
#include "qortest/road_fieldbook.h"
#include "qortest/road_task.h"
#include "qortest/tempdir.h"
#include "relstor/relstor.h"
#include "roadcmn/conditions.h"
#include "roadcmn/drawing_file.h"
#include "roadcmn/rdb.h"
#include "roadcmn/rdb_tables.h"
#include "roadcmn/symbols.h"
#include "y4rkouzo/y4rkouzo.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

namespace {

namespace fs = std::filesystem;

const char* kDrawing = "B:\\DRAW\\ROAD.DRW";

using qortest::roadfb::level;
using qortest::roadfb::put_section;
using qortest::roadfb::Row;

// The fixture: system ids, rounding pairs of three decimals, folder 100 and
// two sections (numbers 1 and 3) of a level field book.
void fixture() {
  qortest::roadfb::cross_section_workspace(kDrawing);
  if (::testing::Test::HasFatalFailure()) return;
  qortest::roadfb::FxTables fx;
  ASSERT_TRUE(fx.started);
  // Section 1 at 20 m: set-up on the stake (ground 100, instrument 101.5),
  // a chain on the left, a chain on the right observed from the edge
  // inwards whose inner point is on ground line 2, a point not plotted.
  put_section(1, 20.0, 100.0f,
              {Row(2, "BM").f(12, 1.5f), level("L5", true, 1.2f, 5.0f, 1, 0), level("L2", true, 1.0f, 2.0f, 1, 1),
               level("R6", false, 2.0f, 6.0f, 1, 0), level("R3", false, 1.8f, 3.0f, 1, 1, 1),
               level("R4", false, 1.1f, 4.0f, 0, 0)});
  // Section 3 at 40 m: two points on the right only.
  put_section(3, 40.0, 50.0f,
              {Row(3, "S").f(12, 1.0f), Row(9, "A").f(24, 0.5f).f(32, 2.0f).byte(36, 1),
               Row(9, "B").f(24, 0.8f).f(32, 4.0f).byte(36, 1).byte(37, 1)});
}

// Section 1 written again with the given rows and the symbol of each row
// ordinal in its symbol file (0: none), the FX tables served in process.
void rewrite_section1(const std::vector<Row>& rows, const std::vector<int16_t>& symbols) {
  qortest::roadfb::FxTables fx;
  ASSERT_TRUE(fx.started);
  int32_t st = -1;
  road::JOF_OTKL_DEL(1, st);
  put_section(1, 20.0, 100.0f, rows);
  road::FKIGO_STT(20.0, st);
  ASSERT_EQ(st, 0);
  for (size_t n = 0; n < symbols.size(); ++n) {
    road::KIGO_PARAM k{};
    k.no = symbols[n];
    k.p1 = symbols[n] ? 0.5f : 0.0f;
    k.chr = ' ';
    const uint8_t memo[33] = {};
    road::FKIGO_PUT2(int32_t(n + 1), k, memo, st);
  }
  road::FKIGO_END(true, st);
}

std::string point(float d, float h) {
  std::string p(35, '\0');
  qor::st_f32(p.data() + 4, d);
  qor::st_f32(p.data() + 8, h);
  return p;
}

std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

qortest::Run convert(qortest::HostWorkspace& ws, int all, double from, double to, int mode,
                     bool with_drawing = true, const qortest::Env& env = {}) {
  const auto msg = ws.write("args.msg", "text8\nu8 0\nu8 " + std::to_string(all) + "\nf64 " + std::to_string(from) +
                                            "\nf64 " + std::to_string(to) + "\ni32 " + std::to_string(mode) + "\n");
  if (!with_drawing) return ws.host({"run", "XSLEVCNV", "--send", msg.string(), "--recv", "1"});
  return ws.host({"--drawing", kDrawing, "run", "XSLEVCNV", "--send", msg.string(), "--recv", "1"}, env);
}

class XslevcnvTask : public qortest::roadfb::CrossSectionTask {
 protected:
  void fill() override { fixture(); }
};

}  // namespace

TEST_F(XslevcnvTask, WorkFilesOfModeOne) {
  const fs::path work = ws.root() / "drives" / "B" / "XSWORK";
  auto r = convert(ws, 0, 15, 25, 1);
  EXPECT_NE(r.out.find("task ended with code 0"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("1 byte: 00"), std::string::npos) << r.out;
  // Line 1 in increasing distance with the centre (0, ground height of the
  // set-up) inserted; the right chain turned round; line 2 its inner point.
  EXPECT_EQ(read(work / "GR_OUDAN.WF1"), point(-5.0f, 100.3f) + point(-2.0f, 100.5f) + point(0.0f, 100.0f) +
                                             point(6.0f, 99.5f));
  EXPECT_EQ(read(work / "GR_OUDAN.WF2"), point(3.0f, 99.7f));

  // All sections: the work files hold the last one; its line 2 is empty
  // and no second file is written.
  fs::remove(work / "GR_OUDAN.WF1");
  fs::remove(work / "GR_OUDAN.WF2");
  r = convert(ws, 1, 15, 25, 1);
  EXPECT_NE(r.out.find("1 byte: 00"), std::string::npos) << r.out;
  EXPECT_EQ(read(work / "GR_OUDAN.WF1"), point(0.0f, 50.0f) + point(2.0f, 50.5f) + point(4.0f, 50.2f));
  EXPECT_FALSE(fs::exists(work / "GR_OUDAN.WF2"));

  // Without the starter's drawing the answer is 1 (the work files are
  // written all the same).
  r = convert(ws, 0, 15, 25, 1, false);
  EXPECT_NE(r.out.find("1 byte: 01"), std::string::npos) << r.out;
}

TEST_F(XslevcnvTask, ModeZeroIntoTheRoadDatabase) {
  ASSERT_TRUE(hwydat::set_current_route("B:\\ROAD\\R1"));
  const std::string record = (ws.dir() / "console-record.txt").string();
  auto r = convert(ws, 0, 15, 25, 0, true, {{"QOR_CONSOLE_RECORD", record}});
  EXPECT_NE(r.out.find("task ended with code 0"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("1 byte: 00"), std::string::npos) << r.out;
  EXPECT_EQ(hwydat::dump_figures("B:\\ROAD\\R1"),
            "station 1 20.000\n"
            "face 1 station 1 line 1 sub 0 name '' kind 3 figure 1\n"
            "face 2 station 1 line 2 sub 0 name '' kind 3 figure 2\n"
            "point 1 -5.000 100.300\n"
            "point 2 -2.000 100.500\n"
            "point 3 0.000 100.000\n"
            "point 4 6.000 99.500\n"
            "point 5 3.000 99.700\n"
            "line 1 kind 3 members 1 2 3 4\n"
            "line 2 kind 3 members 5\n");
  // The progress window and the calculation's message window.
  const std::string rec = qortest::read_file(record);
  EXPECT_NE(rec.find(reinterpret_cast<const char*>(u8"横断地盤高計算中・・")), std::string::npos) << rec;
  EXPECT_NE(rec.find(reinterpret_cast<const char*>(u8"横断データを作成中")), std::string::npos) << rec;
  EXPECT_NE(rec.find("20.000"), std::string::npos) << rec;
}

TEST_F(XslevcnvTask, ModeZeroAgainFollowsTheFieldBook) {
  ASSERT_TRUE(hwydat::set_current_route("B:\\ROAD\\R1"));
  ASSERT_TRUE(y4rkouzo::write_table({y4rkouzo::record(2, "SD", "", 4, 7, 0)}));
  fs::create_directories(qor::Workspace::drive_root('B') / "ROAD" / "PAT");
  { std::ofstream(qor::host_path("B:\\ROAD\\PAT\\EPART01.GRP").path); }
  auto r = convert(ws, 0, 15, 25, 0);
  EXPECT_NE(r.out.find("1 byte: 00"), std::string::npos) << r.out;
  const std::string faces =
      "station 1 20.000\n"
      "face 1 station 1 line 1 sub 0 name '' kind 3 figure 1\n"
      "face 2 station 1 line 2 sub 0 name '' kind 3 figure 2\n";
  ASSERT_EQ(hwydat::dump_figures("B:\\ROAD\\R1"), faces +
                                                      "point 1 -5.000 100.300\n"
                                                      "point 2 -2.000 100.500\n"
                                                      "point 3 0.000 100.000\n"
                                                      "point 4 6.000 99.500\n"
                                                      "point 5 3.000 99.700\n"
                                                      "line 1 kind 3 members 1 2 3 4\n"
                                                      "line 2 kind 3 members 5\n");
  // Run again with the left chain's inner sight gone and a symbol on the
  // right edge (row 3 of the new book).
  rewrite_section1({Row(2, "BM").f(12, 1.5f), level("L5", true, 1.2f, 5.0f, 1, 0), level("R6", false, 2.0f, 6.0f, 1, 0),
                    level("R3", false, 1.8f, 3.0f, 1, 1, 1)},
                   {0, 0, 2, 0});
  if (HasFatalFailure()) return;
  r = convert(ws, 0, 15, 25, 0);
  EXPECT_NE(r.out.find("1 byte: 00"), std::string::npos) << r.out;
  // The kept point figures rewritten in place, the surplus one (4)
  // deleted; the symbol's part figure on the right edge and its face of
  // line 3.
  const std::string part_face = "face 3 station 1 line 3 sub 0 name '' kind 9 figure 1\n";
  const std::string points =
      "point 1 -5.000 100.300\n"
      "point 2 0.000 100.000\n"
      "point 3 6.000 99.500\n"
      "point 5 3.000 99.700\n";
  const std::string lines =
      "line 1 kind 3 members 1 2 3\n"
      "line 2 kind 3 members 5\n";
  EXPECT_EQ(hwydat::dump_figures("B:\\ROAD\\R1"),
            faces + part_face + points + "part 1 point 3 group 4 part 7 0.500 0.000\n" + lines);
  // The symbol removed from the book: its part figure goes.
  rewrite_section1({Row(2, "BM").f(12, 1.5f), level("L5", true, 1.2f, 5.0f, 1, 0), level("R6", false, 2.0f, 6.0f, 1, 0),
                    level("R3", false, 1.8f, 3.0f, 1, 1, 1)},
                   {0, 0, 0, 0});
  if (HasFatalFailure()) return;
  r = convert(ws, 0, 15, 25, 0);
  EXPECT_NE(r.out.find("1 byte: 00"), std::string::npos) << r.out;
  EXPECT_EQ(hwydat::dump_figures("B:\\ROAD\\R1"), faces + part_face + points + lines);
}
