// The generation-B computation of one parcel, from its face to its area
// records and coordinate rows: faces in a temporary entity and figure
// database, 1/500 map sheets of kind 1 (125 by 175 m) in the Y4RDBSRV
// stand-in, the coordinate table in the work folder. Pieces against hand
// computed areas and labels; parcels that stop keep their earlier records.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "coordarea/calc_utl.h"
#include "coordarea/crs_tbl.h"
#include "coordarea/hitu_tbl.h"
#include "coordarea/hitu_utl.h"
#include "coordarea/tis_xy.h"
#include "coordarea/zmn_utl.h"
#include "area_fixture.h"
#include "entity_fixture.h"
#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4appkit/figures.h"
#include "y4conlib/console.h"
#include "y4nubexd/nubex.h"
#include "y4rdbsrv/fixtures.h"
#include "y4rdbsrv/y4rdbsrv.h"
#include "y4wtzhyo/y4wtzhyo.h"

namespace {

namespace fs = std::filesystem;
using namespace coordarea;
using namespace coordarea::gen_b;
using enttest::Name;

using areatest::Pt;

class GenBCalc : public areatest::AreaStoreTest {
 protected:
  std::string sheets() const override {
    // A 3 × 3 grid of kind 1 around the sheet at the origin (ids 1 to 9,
    // 5 the centre), a sheet of kind 2 over it, a sheet of another scale.
    std::string csv;
    int id = 1;
    for (int r = -1; r <= 1; ++r)
      for (int c = -1; c <= 1; ++c, ++id)
        csv += std::to_string(id) + ",Z" + std::to_string(id) + ",25,35,500," +
               std::to_string(r * 125) + "," + std::to_string(c * 175) + ",1\n";
    csv += "20,K2,25,35,500,0,0,2\n21,S1000,25,35,1000,0,0,1\n";
    return csv;
  }
  void SetUp() override {
    AreaStoreTest::SetUp();
    RS_ZMN_STT();
    MENTBL_STT();
    HITU_STT();
    KOU_STT();
    ZUKAKU_STT();
    ZHEN_STT();
    STT_TISXY();
  }
  void TearDown() override {
    END_TISXY();
    ZHEN_END();
    ZUKAKU_END();
    KOU_END();
    HITU_END();
    MENTBL_END();
    RS_ZMN_END();
    AreaStoreTest::TearDown();
  }
  int32_t run(const std::string& name, int32_t system = 9) {
    int32_t scale = 0;
    double box[4];
    CALC_MAIN_INIT();
    HITU_SYUKUSYAKU_GET(edb, Name(name).p(), &scale, 150, 100, &box[0], &box[1], &box[2],
                        &box[3]);
    int32_t result = -1;
    KEISAN_SYORI_MAIN(Name(name).p(), 500, system, 3, &result);
    return result;
  }
  double piece_sum(int32_t parcel) {
    double sum = 0;
    RS_MEN_STT();
    for (int32_t seq = 1; seq < 120; ++seq) {
      RS_MEN_REC r{};
      int32_t st = -1;
      RS_MEN_GET(parcel, seq, &r, &st);
      if (st != 0) break;
      sum += r.area;
    }
    RS_MEN_END();
    return sum;
  }
};

TEST_F(GenBCalc, InsideOneSheetAndAcrossTwo) {
  face("     7#A", {{10, 10}, {10, 60}, {70.5, 60}, {70.5, 10}});
  ASSERT_EQ(run("     7#A"), 0);
  EXPECT_EQ(records(7), "0 3025.0000000 0 []\n1 3025.0000000 5 []\n");
  EXPECT_EQ(rows("     7#A", 5), "40.2500 35.0000\n");

  // Clockwise, across the border Y = 175 (sheets 5 and 6); the same parcel
  // counter-clockwise gives the same records.
  const std::string two =
      "0 12000.0000000 0 []\n1 6000.0000000 5 [ 1/ 2]\n2 6000.0000000 6 [ 2/ 2]\n";
  face("     8#B", {{20, 100}, {100, 100}, {100, 250}, {20, 250}}, 11);
  ASSERT_EQ(run("     8#B"), 0);
  EXPECT_EQ(records(8), two);
  EXPECT_EQ(rows("     8#B", 5), "60.0000 137.5000\n");
  EXPECT_EQ(rows("     8#B", 6), "60.0000 212.5000\n");
  face("     8#C", {{20, 100}, {20, 250}, {100, 250}, {100, 100}}, 21);
  ASSERT_EQ(run("     8#C"), 0);
  EXPECT_EQ(records(8), two);
}

TEST_F(GenBCalc, UShapeAndSurroundedSheet) {
  // A U whose arms reach over Y = 175: one piece in its own sheet, two in
  // the neighbour sharing a group with letters A and B.
  face("    30#U", {{10, 120}, {90, 120}, {90, 200}, {70, 200}, {70, 160}, {30, 160},
                   {30, 200}, {10, 200}}, 31);
  ASSERT_EQ(run("    30#U"), 0);
  EXPECT_EQ(records(30),
            "0 4800.0000000 0 []\n1 3800.0000000 5 [ 1/ 2]\n"
            "2 500.0000000 6 [ 2/ 2A]\n3 500.0000000 6 [ 2/ 2B]\n");

  // Around the whole centre sheet: nine pieces, the centre one its sheet.
  face("    40#R", {{-50, -50}, {175, -50}, {175, 225}, {-50, 225}}, 41);
  ASSERT_EQ(run("    40#R"), 0);
  const std::string rec = records(40);
  EXPECT_NE(rec.find("0 61875.0000000 0 []\n"), std::string::npos) << rec;
  EXPECT_NE(rec.find(" 21875.0000000 5 ["), std::string::npos) << rec;
  EXPECT_NE(rec.find("9 "), std::string::npos) << rec;
  EXPECT_EQ(rec.find("10 "), std::string::npos) << rec;
  EXPECT_NEAR(piece_sum(40), 61875.0, 1e-6);
  EXPECT_EQ(rows("    40#R", 5), "62.5000 87.5000\n");
}

TEST_F(GenBCalc, VertexOnASheetSide) {
  // Vertex 2 lies on the border Y = 175; the triangle has pieces in 5 and 6.
  face("    50#V", {{10, 150}, {50, 175}, {10, 200}}, 51);
  ASSERT_EQ(run("    50#V"), 0);
  // Area 40 × 50 / 2 = 1000, split in halves along Y = 175.
  EXPECT_EQ(records(50),
            "0 1000.0000000 0 []\n1 500.0000000 5 [ 1/ 2]\n2 500.0000000 6 [ 2/ 2]\n");
}

TEST_F(GenBCalc, ParcelsThatStopKeepTheirRecords) {
  face("     9#OK", {{10, 100}, {10, 250}, {70, 250}, {70, 100}});
  ASSERT_EQ(run("     9#OK"), 0);
  const std::string before = records(9), rows_before = rows("     9#OK", 5);
  ASSERT_NE(before.find("2 "), std::string::npos);

  // The same parcel number: 2001 vertices; a vertex without coordinates;
  // outside every map sheet; a comb of 100 teeth over the border (more
  // pieces than the loop table holds).
  std::vector<Pt> many;
  for (int i = 0; i < 2001; ++i) {
    const double a = 2 * M_PI * i / 2001;
    many.push_back({60 + 40 * std::cos(a), 80 + 40 * std::sin(a)});
  }
  face("     9#MANY", many, 100);
  EXPECT_EQ(run("     9#MANY"), 1);
  EXPECT_NE(log_text().find(qor::cp932_to_utf8("筆界点数オーバー")), std::string::npos);
  face("     9#BROKEN", {{1, 1}, {1, 5}, {5, 5}, {5, 1}}, 3000, 2);
  EXPECT_EQ(run("     9#BROKEN"), 1);
  EXPECT_NE(log_text().find(qor::cp932_to_utf8("画地実態がありません (    9)")),
            std::string::npos);
  face("     9#FAR", {{5000, 5000}, {5000, 5010}, {5010, 5010}}, 3100);
  EXPECT_EQ(run("     9#FAR"), 1);
  EXPECT_NE(log_text().find(qor::cp932_to_utf8("図郭ＤＢなし")), std::string::npos);
  std::vector<Pt> comb{{1, 100}, {121, 100}};
  for (int t = 99; t >= 0; --t) {
    const double x = 1 + 1.2 * t;
    comb.push_back({x + 0.6, 180});
    comb.push_back({x, 180});
    comb.push_back({x, 170});
    if (t > 0) comb.push_back({x - 0.6, 170});
  }
  face("     9#COMB", comb, 4000);
  EXPECT_EQ(run("     9#COMB"), 1);
  EXPECT_NE(log_text().find(qor::cp932_to_utf8("閉路数オーバー")), std::string::npos);
  EXPECT_EQ(records(9), before);
  EXPECT_EQ(rows("     9#OK", 5), rows_before);

  // 2000 vertices are computed.
  many.pop_back();
  face("    10#FULL", many, 5000);
  EXPECT_EQ(run("    10#FULL"), 0);
}

TEST_F(GenBCalc, BoundaryReadingAndRefusedCorners) {
  // The third vertex has no coordinates: two records, the box from them.
  face("    60#T", {{3, 4}, {8, 2}, {9, 9}, {1, 7}}, 61, 2);
  CALC_MAIN_INIT();
  int32_t scale = 0;
  double box[4] = {-1, -1, -1, -1};
  EXPECT_EQ(HITU_SYUKUSYAKU_GET(edb, Name("    60#T").p(), &scale, 150, 100, &box[0], &box[1],
                                &box[2], &box[3]),
            kHituBadVertex);
  EXPECT_EQ(HITU_MAX(), 2);
  EXPECT_EQ(std::vector<double>(box, box + 4), (std::vector<double>{3, 2, 8, 4}));
  EXPECT_EQ(scale, 250);

  // Sheet 6's corner (125, 175) refused: the parcel over 5 and 6 keeps
  // only its piece in 5... as a parcel of one sheet.
  qortest::write_file(qor::Workspace::settings_dir() / "y4wtzhyo.ini",
                      "[test]\nrefuse=125 350\n");
  ZHEN_STT();
  face("    70#W", {{20, 100}, {20, 250}, {100, 250}, {100, 100}}, 71);
  ASSERT_EQ(run("    70#W"), 0);
  EXPECT_EQ(records(70).find(" 6 ["), std::string::npos) << records(70);
  // A system outside 1 to 19 converts no corner: no sheet.
  EXPECT_EQ(run("    70#W", 0), 1);
}

}  // namespace
