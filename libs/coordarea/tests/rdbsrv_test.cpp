// The map sheets of a parcel, its piece labels in both builds and its area
// records, over the Y4RDBSRV stand-in in a temporary workspace.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "coordarea/rdbsrv.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4conlib/console.h"
#include "y4rdbsrv/fixtures.h"
#include "y4rdbsrv/y4rdbsrv.h"

namespace {

namespace fs = std::filesystem;
using namespace coordarea;

// A 22-byte vertex record: X at 4, Y at 12.
std::vector<uint8_t> vertex(double x, double y) {
  std::vector<uint8_t> v(22, 0);
  qor::st_f64(v.data() + 4, x);
  qor::st_f64(v.data() + 12, y);
  return v;
}

std::string label(const PieceEntry& e) { return std::string(qor::pstr_view(e.label)); }

PieceEntry piece(int16_t sheet, double area, uint8_t state = 1) {
  PieceEntry e;
  e.sheet = sheet;
  e.area = area;
  e.state = state;
  return e;
}

std::string log_text() {
  std::string out;
  for (const std::string& l : qor::con::call_log()) out += l + "\n";
  return out;
}

class Sheets : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(ws_.drive('B'));
    qor::con::reset();
    qor::con::use_script("");
  }
  void TearDown() override { qor::con::reset(); }
  void load(const std::string& csv) {
    const fs::path f = ws_.root() / "sheets.csv";
    qortest::write_file(f, csv);
    std::string error;
    ASSERT_GT(y4rdbsrv::load_map_sheets(f.string(), &error), 0) << error;
  }
  qortest::TempWorkspace ws_;
};

TEST_F(Sheets, OverlappingSheetsOfTheScale) {
  // 1/500 sheets are 125 by 175 m. Sheet 1 holds the parcel, sheet 2 only
  // touches it along an edge, 3 is far off, 4 and 5 have other extents or
  // kind, 6 another scale, 7 is off the grid, 8 doubles sheet 1.
  load("1,A,25,35,500,0,0,2\n"
       "2,B,25,35,500,125,0,2\n"
       "3,C,25,35,500,1000,0,2\n"
       "4,D,30,40,500,0,175,2\n"
       "5,E,25,35,500,0,175,1\n"
       "6,F,25,35,1000,0,0,2\n"
       "7,G,25,35,500,10,175,2\n"
       "8,H,25,35,500,0,0,2\n");
  const auto lo = vertex(10, 20), hi = vertex(125, 100);
  int32_t result = -1;
  book::GETZUKAKU(lo.data(), hi.data(), 500, &result);
  EXPECT_EQ(result, 0);
  ASSERT_EQ(ZUKAKU_COUNT(), 2);
  EXPECT_EQ(ZUKAKU_TABLE()[0].id, 1);
  EXPECT_EQ(ZUKAKU_TABLE()[1].id, 2);
  EXPECT_EQ(ZUKAKU_TABLE()[1].xmax, 250.0);
  EXPECT_EQ(ZUKAKU_TABLE()[1].ymax, 175.0);
  EXPECT_NE(log_text().find(qor::cp932_to_utf8("図郭NO[8]は他の同じサイズの図郭と重複")),
            std::string::npos);

  // No sheet of the scale.
  book::GETZUKAKU(lo.data(), hi.data(), 250, &result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(ZUKAKU_COUNT(), 0);
  EXPECT_NE(log_text().find(qor::cp932_to_utf8("図郭ＤＢなし")), std::string::npos);

  char name[81] = {};
  ZUKAKU_NM_GET(2, reinterpret_cast<uint8_t*>(name));
  EXPECT_EQ(qor::pstr_view(reinterpret_cast<uint8_t*>(name)), "B");
  ZUKAKU_NM_GET(99, reinterpret_cast<uint8_t*>(name));
  EXPECT_EQ(name[0], 0);
}

TEST_F(Sheets, PieceLabelsByIndexAndFromTheNorthWest) {
  {
    PieceEntry t[] = {piece(4, 10), piece(2, 20), piece(7, 30)};
    book::BUNZOKU_SET(t, 3, 60);
    EXPECT_EQ(label(t[0]), " 2/ 3 ");
    EXPECT_EQ(label(t[1]), " 1/ 3 ");
    EXPECT_EQ(label(t[2]), " 3/ 3 ");
  }
  {
    PieceEntry t[] = {piece(0, 10), piece(0, 20), piece(1, 5, 0)};
    book::BUNZOKU_SET(t, 3, 30);
    EXPECT_EQ(label(t[0]), " 1/ 1A");
    EXPECT_EQ(label(t[1]), " 1/ 1B");
    EXPECT_EQ(label(t[2]), "      ");  // not a state-1 piece
  }
  // Positions: sheets 0 (south-west), 1 (north-west), 2 (north-east).
  load("10,SW,25,35,500,0,0,2\n11,NW,25,35,500,125,0,2\n12,NE,25,35,500,125,175,2\n");
  const auto lo = vertex(1, 1), hi = vertex(200, 300);
  sheet_output::GETZUKAKU(lo.data(), hi.data(), 500);
  ASSERT_EQ(ZUKAKU_COUNT(), 3);
  PieceEntry t[] = {piece(0, 10), piece(2, 20), piece(1, 30)};
  sheet_output::BUNZOKU_SET(t, 3, 60);
  EXPECT_EQ(label(t[2]), " 1/ 3 ");  // north-west
  EXPECT_EQ(label(t[1]), " 2/ 3 ");  // north-east
  EXPECT_EQ(label(t[0]), " 3/ 3 ");  // south
  PieceEntry none[] = {piece(0, 10, 2)};
  sheet_output::BUNZOKU_SET(none, 1, 10);
  EXPECT_EQ(label(none[0]), "      ");
}

TEST_F(Sheets, AreaRecordsOfAParcel) {
  int32_t st = -1;
  MEN_DB_PUT(123, 1, 60.5, 10, qor::PStr(" 1/ 2 XYZ").raw(), &st);
  EXPECT_EQ(st, 0);
  MEN_DB_PUT(123, 2, 39.5, 11, qor::PStr(" 2/ 2 ").raw(), &st);
  // Without record 0 nothing is deleted.
  MEN_DB_CLR(123, &st);
  EXPECT_NE(st, 0);
  RS_MEN_STT();
  RS_MEN_REC r{};
  RS_MEN_GET(123, 1, &r, &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(qor::pstr_view(r.label), " 1/ 2");  // cut to 6, its padding not kept
  RS_MEN_END();
  MEN_DB_PUT(123, 0, 100.0, 0, qor::PStr("").raw(), &st);
  MEN_DB_CLR(123, &st);
  EXPECT_EQ(st, 0);
  RS_MEN_STT();
  for (int32_t seq : {0, 1, 2}) {
    RS_MEN_GET(123, seq, &r, &st);
    EXPECT_NE(st, 0) << seq;
  }
  RS_MEN_END();
}

}  // namespace
