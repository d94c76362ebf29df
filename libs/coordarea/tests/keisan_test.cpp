// One parcel's computation from the drawing to its records: faces filed in
// a temporary entity and figure database, 1/500 map sheets (125 by 175 m)
// in the Y4RDBSRV stand-in, the coordinate table in the work folder. A
// parcel inside one sheet, one across two, and parcels that stop (more
// vertices than the table holds, a point that does not read, fewer than
// three points) keeping the records of their previous computation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "coordarea/keisan.h"
#include "coordarea/tis_xy.h"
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

namespace {

namespace fs = std::filesystem;
using namespace coordarea;
using enttest::Name;

using areatest::Pt;

class Keisan : public areatest::AreaStoreTest {
 protected:
  std::string sheets() const override { return "1,A,25,35,500,0,0,2\n2,B,25,35,500,0,175,2\n"; }
  void SetUp() override {
    AreaStoreTest::SetUp();
    STT_TISXY();
  }
  void TearDown() override {
    END_TISXY();
    AreaStoreTest::TearDown();
  }
  int32_t run(const std::string& name) {
    int32_t status = -1;
    book::KEISAN_SYORI_MAIN(edb, Name(name).p(), 500, 3, &status);
    return status;
  }
};

TEST_F(Keisan, InsideOneSheetAndAcrossTwo) {
  face("     7#A", {{10, 10}, {10, 60}, {70.5, 60}, {70.5, 10}});
  ASSERT_EQ(run("     7#A"), 0);
  EXPECT_EQ(records(7), "0 3025.0000000 0 []\n1 3025.0000000 1 []\n");
  EXPECT_EQ(rows("     7#A", 1), "40.2500 35.0000\n");

  // Clockwise, across the border Y = 175: two pieces, labelled by sheet,
  // numbered in the order of their crossings.
  face("     8#B", {{20, 100}, {100, 100}, {100, 250}, {20, 250}}, 11);
  ASSERT_EQ(run("     8#B"), 0);
  EXPECT_EQ(records(8),
            "0 12000.0000000 0 []\n1 6000.0000000 2 [ 2/ 2]\n2 6000.0000000 1 [ 1/ 2]\n");
  EXPECT_EQ(rows("     8#B", 1), "60.0000 137.5000\n");
  EXPECT_EQ(rows("     8#B", 2), "60.0000 212.5000\n");
  const KsTables& t = KS_TABLES();
  double sum = 0;
  for (const KsDetail& row : t.detail) sum += row.area;
  EXPECT_DOUBLE_EQ(sum, 12000.0);
  std::string names;
  for (const KsDetail& row : t.detail)
    if (row.sheet >= 0) names += row.sheet_name;
  EXPECT_TRUE(names == "AB" || names == "BA") << names;
}

TEST_F(Keisan, AParcelThatStopsKeepsItsRecords) {
  face("     9#OK", {{10, 10}, {10, 60}, {70.5, 60}, {70.5, 10}});
  ASSERT_EQ(run("     9#OK"), 0);
  const std::string before = records(9), rows_before = rows("     9#OK", 1);

  // The same parcel number: 2001 vertices, then a point that does not read,
  // then two points.
  std::vector<Pt> many;
  for (int i = 0; i < 2001; ++i) {
    const double a = 2 * M_PI * i / 2001;
    many.push_back({60 + 40 * std::cos(a), 80 + 40 * std::sin(a)});
  }
  face("     9#MANY", many, 100);
  EXPECT_EQ(run("     9#MANY"), 1);
  EXPECT_NE(log_text().find(qor::cp932_to_utf8("筆界点数オーバー")), std::string::npos);
  face("     9#BROKEN", {{1, 1}, {1, 5}, {5, 5}, {5, 1}}, 3000, 2);
  qor::con::reset();
  qor::con::use_script("");
  EXPECT_EQ(run("     9#BROKEN"), 1);
  EXPECT_NE(log_text().find(qor::cp932_to_utf8("画地実態がありません (    9)")),
            std::string::npos);
  face("     9#TWO", {{1, 1}, {1, 5}}, 3100);
  EXPECT_EQ(run("     9#TWO"), 1);
  EXPECT_EQ(run("     9#NONE"), 1);
  EXPECT_EQ(records(9), before);
  EXPECT_EQ(rows("     9#OK", 1), rows_before);

  // 2000 vertices are computed.
  many.pop_back();
  face("    10#FULL", many, 5000);
  EXPECT_EQ(run("    10#FULL"), 0);
}

TEST_F(Keisan, FigureScale) {
  face("    12#S", {{0, 0}, {0, 40}, {30, 40}, {30, 0}});
  int32_t scale = 0, status = -1;
  double mn[2], mx[2];
  // 40 m by 30 m in 150 by 100 mm: 1/250 needs 160 mm, 1/500 fits.
  book::SYUKUSYAKU_GET(edb, Name("    12#S").p(), &scale, 150, 100, mn, mx, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(scale, 500);
  EXPECT_EQ(mx[1], 40.0);
  // Nothing fits in 10 mm: the search stops at 100000.
  book::SYUKUSYAKU_GET(edb, Name("    12#S").p(), &scale, 10, 10, mn, mx, &status);
  EXPECT_EQ(scale, 100000);
}

}  // namespace
