// The map-sheet predicates and the crossing, sequence and loop tables of
// generation B: point in sheet, kinds of crossings, sheets inside the
// parcel, the tracer and the labels, the tables' limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "coordarea/crs_tbl.h"
#include "coordarea/hitu_tbl.h"
#include "coordarea/zmn_utl.h"

namespace {

using namespace coordarea::gen_b;

// A sheet from its south-west corner and its extents (X north, Y east).
void add_sheet(int32_t id, double x0, double y0, double dx, double dy) {
  const double cx[5] = {0, x0 + dx, x0, x0, x0 + dx};
  const double cy[5] = {0, y0, y0, y0 + dy, y0 + dy};
  int32_t error = 0;
  ZUKAKU_ADD(id, "S" + std::to_string(id), 500, cx, cy, &error);
  ASSERT_EQ(error, 0);
}

class GenBTables : public ::testing::Test {
 protected:
  void SetUp() override {
    ZUKAKU_STT();
    KOU_STT();
    MENTBL_STT();
    SEQTBL_CLR();
    HITU_STT();
  }
  void TearDown() override {
    HITU_END();
    MENTBL_END();
    KOU_END();
    ZUKAKU_END();
  }
};

TEST_F(GenBTables, PointInSheet) {
  add_sheet(1, 0, 0, 100, 100);
  const ZmnSheet& s = ZUKAKU_GET(1);
  const struct {
    double x, y;
    int32_t want;
  } cases[] = {
      {50, 50, 0},      {100, 0, 1},   {0, 100, 1},    {50, 0, 1},   {100, 30, 1},
      {50, -2e-5, 2},   {100.00002, 30, 2}, {200, 50, 2}, {-1, -1, 2}, {99.99, 0.01, 0},
      {100.000005, 0.000005, 1},  // within 1e-5 of a corner
  };
  for (const auto& c : cases) EXPECT_EQ(ZUKAKU_IN(c.x, c.y, s), c.want) << c.x << " " << c.y;
}

TEST_F(GenBTables, CrossingKinds) {
  add_sheet(1, 0, 0, 100, 100);
  // Side 1 is the west side (Y = 0); the sheet lies east of it.
  const struct {
    int32_t side;
    double px, py, bx, by, ax, ay;
    int16_t want;
  } cases[] = {
      {1, 50, 0, 50, -10, 50, 10, kKindIn},
      {1, 50, 0, 50, 10, 50, -10, kKindOut},
      {1, 50, 0, 40, -10, 60, -10, kKindGraze},
      {1, 50, 0, 40, 10, 60, 10, kKindTouch},
      // South side (X = 0), the sheet to the north.
      {2, 0, 50, -10, 50, 10, 50, kKindIn},
      // An edge through corner 2 from outside: a graze on both sides.
      {1, 0, 0, -10, 10, 10, -10, kKindGraze},
      {2, 0, 0, -10, 10, 10, -10, kKindGraze},
      // The same corner entered diagonally.
      {1, 0, 0, -10, -10, 10, 10, kKindIn},
  };
  for (const auto& c : cases)
    EXPECT_EQ(KOU_HANTEI(1, c.side, c.px, c.py, c.bx, c.by, c.ax, c.ay), c.want)
        << c.side << " " << c.bx << "," << c.by;
}

TEST_F(GenBTables, SheetInsideTheParcelIsItsOwnPiece) {
  add_sheet(1, 0, 0, 100, 100);     // surrounded
  add_sheet(2, 0, 100, 100, 100);   // marked used
  add_sheet(3, 500, 500, 100, 100); // outside
  ZUKAKU_USE_SET(2);
  for (const auto& p : std::vector<std::pair<double, double>>{
           {-50, -50}, {-50, 150}, {150, 150}, {150, -50}})
    HITU_ADD(0, p.first, p.second);
  int32_t error = 0;
  ZUKAKU_NAIHOU_CHK(&error);
  ASSERT_EQ(error, 0);
  ASSERT_EQ(KOU_MAX(), 4);
  const int16_t kinds[] = {kKindOut, kKindNone, kKindNone, kKindIn};
  for (int32_t i = 1; i <= 4; ++i) {
    EXPECT_EQ(KOU_REC(i).sheet, 1);
    EXPECT_EQ(KOU_REC(i).side, i);
    EXPECT_EQ(KOU_REC(i).cls, kKouCross);
    EXPECT_EQ(KOU_REC(i).kind, kinds[i - 1]);
  }
  KOU_SORT_SP(1, KOU_MAX());
  IN_OUT_SERCH(&error);
  ASSERT_EQ(error, 0);
  ASSERT_EQ(MENTBL_MAX(), 1);
  EXPECT_EQ(MENTBL_GET_S(1), 1);
  ASSERT_EQ(MENTBL_GET_E(1), 4);
  // Corners 1, 2, 3, 4 in order: counter-clockwise on the map.
  const ZmnSheet& s = ZUKAKU_GET(1);
  for (int32_t p = 1; p <= 4; ++p) {
    KouRecord r;
    KOU_REC_SEQ_GET(p, &r);
    EXPECT_TRUE(POINT_EQ(r.x, r.y, s.cx[p], s.cy[p])) << p;
  }
  BUNZOKU_SET_SP();
  KouRecord first;
  KOU_REC_SEQ_GET(1, &first);
  EXPECT_EQ(first.label, " 1/ 1 ");
}

TEST_F(GenBTables, AnOpenPieceCountsIntoNoLoop) {
  add_sheet(1, 0, 0, 100, 100);
  add_sheet(2, 500, 500, 100, 100);
  // Sheet 1: an exit with no entry after it (an inconsistent parcel); sheet
  // 2 lies inside the parcel.
  int32_t error = 0;
  KOU_ADD(0, 50, 0, 0, 1, 1, 1, kKouCross, kKindOut, 0, &error);
  for (const auto& p : std::vector<std::pair<double, double>>{
           {0, 0}, {-10, 490}, {-10, 700}, {700, 700}, {700, 490}})
    HITU_ADD(0, p.first, p.second);
  ZUKAKU_USE_SET(1);
  ZUKAKU_NAIHOU_CHK(&error);
  ASSERT_EQ(error, 0);
  KOU_SORT_SP(1, KOU_MAX());
  IN_OUT_SERCH(&error);
  ASSERT_EQ(error, 0);
  ASSERT_EQ(MENTBL_MAX(), 1);
  EXPECT_EQ(MENTBL_GET_S(1), 1);
  EXPECT_EQ(MENTBL_GET_E(1), 4);
  for (int32_t p = 1; p <= 4; ++p) {
    KouRecord r;
    KOU_REC_SEQ_GET(p, &r);
    EXPECT_EQ(r.sheet, 2) << p;
  }
}

TEST_F(GenBTables, WalkAlongTheSheetBoundary) {
  add_sheet(1, 0, 0, 100, 100);
  auto at = [](int16_t side, double x, double y) {
    KouRecord r;
    r.sheet = 1;
    r.side = side;
    r.x = x;
    r.y = y;
    return r;
  };
  // Ahead on the same side: the straight distance.
  EXPECT_DOUBLE_EQ(CALC_LENG(at(1, 80, 0), at(1, 20, 0)), 60);
  // Behind on the same side: around all four sides.
  EXPECT_DOUBLE_EQ(CALC_LENG(at(1, 20, 0), at(1, 80, 0)), 20 + 300 + 20);
  // West side to north side: to corner 2, the south and east sides, then
  // from corner 4 along the north side.
  EXPECT_DOUBLE_EQ(CALC_LENG(at(1, 50, 0), at(4, 100, 30)), 50 + 200 + 70);
  EXPECT_DOUBLE_EQ(CALC_LENG(at(2, 0, 50), at(3, 40, 100)), 50 + 40);
}

TEST_F(GenBTables, LabelsOfLoops) {
  add_sheet(1, 0, 0, 100, 100);
  add_sheet(2, 0, 100, 100, 100);
  add_sheet(3, 0, 200, 100, 100);
  // Loops whose first records lie in the given sheets (one record each).
  const struct {
    std::vector<int32_t> sheets;
    std::vector<std::string> labels;
  } cases[] = {
      {{1, 2}, {" 1/ 2 ", " 2/ 2 "}},
      {{1, 2, 2}, {" 1/ 2 ", " 2/ 2A", " 2/ 2B"}},  // a U into the neighbour
      {{1, 2, 2, 3}, {" 1/ 3 ", " 2/ 3A", " 2/ 3B", " 3/ 3 "}},
      {{2, 1, 2, 2}, {" 1/ 2A", " 2/ 2 ", " 1/ 2B", " 1/ 2C"}},
      {{3}, {" 1/ 1 "}},
  };
  for (const auto& c : cases) {
    KOU_INIT();
    SEQTBL_CLR();
    MENTBL_CLR();
    int32_t error = 0;
    for (int32_t s : c.sheets) {
      KOU_ADD(0, 1, 1, 0, s, 1, 1, kKouCross, kKindOut, 1, &error);
      SEQTBL_ADD(KOU_MAX());
      MENTBL_ADD(SEQTBL_MAX(), &error);
    }
    BUNZOKU_SET_SP();
    for (size_t i = 0; i < c.labels.size(); ++i)
      EXPECT_EQ(KOU_REC(int32_t(i) + 1).label, c.labels[i]) << i;
  }
}

TEST_F(GenBTables, TableLimits) {
  int32_t error = 0;
  for (int32_t i = 1; i <= kKouMax; ++i) {
    KOU_ADD(0, i, 0, 0, 1, 0, 1, kKouVertex, 0, 0, &error);
    ASSERT_EQ(error, 0);
  }
  KOU_ADD(0, 0, 0, 0, 1, 0, 1, kKouVertex, 0, 0, &error);
  EXPECT_EQ(error, 1);
  EXPECT_EQ(KOU_MAX(), kKouMax);
  EXPECT_EQ(KOU_REC(kKouMax).seq, kKouMax);
  for (int32_t i = 1; i <= kLoopMax; ++i) {
    SEQTBL_ADD(i);
    MENTBL_ADD(i, &error);
    ASSERT_EQ(error, 0);
  }
  MENTBL_ADD(kLoopMax + 1, &error);
  EXPECT_EQ(error, 1);
  EXPECT_EQ(MENTBL_MAX(), kLoopMax);
  EXPECT_EQ(MENTBL_GET_S(2), 2);
  EXPECT_EQ(MENTBL_GET_E(kLoopMax), kLoopMax);
}

}  // namespace
