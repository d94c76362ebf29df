#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doc_fixture.h"

using namespace cdatest;

namespace {

// A chart of 3 rows of 50 and 4 columns of 100 at (1000, 500), cells
// (1,2)..(2,3) merged, cell (1,1) a cell without input.
struct ChartDoc {
  qortest::TempWorkspace ws;
  CdaDoc doc = labelled(1);
  uint16_t e = 0;
  ChartDoc() {
    CdaChartInf ci{};
    ci.left = 1000;
    ci.top = 500;
    ci.right = 1400;
    ci.bottom = 650;
    ci.rows = 3;
    ci.columns = 4;
    ci.row_height = 50;
    ci.line_kind = 1;
    ci.line_width = 5;
    EXPECT_EQ(CdaAddChart(&doc, &ci, &e), 0);
    EXPECT_EQ(qor::cda::merge_cells(&doc, e, 1, 2, 2, 3), 0);
    CdaCellAttr a;
    char t[256];
    EXPECT_EQ(CdaGetChartCell(&doc, e, 1, 1, &a, t), 0);
    a.kind = 0;
    EXPECT_EQ(CdaPutChartCell(&doc, e, 1, 1, &a, "label"), 0);
  }
  ~ChartDoc() { CdaCloseDoc(&doc); }

  std::string walk(int32_t flag) {
    std::string s;
    int32_t r = 0, c = 0;
    while (CdaChartNextCell(&doc, flag, e, &r, &c) == 0) s += std::to_string(r) + std::to_string(c) + " ";
    return s;
  }
  std::string step(int32_t flag, int32_t dir, int32_t r, int32_t c) {
    if (CdaChartNextCellEx(&doc, flag, e, dir, &r, &c) != 0) return "edge " + std::to_string(r) + std::to_string(c);
    return std::to_string(r) + std::to_string(c);
  }
  std::string area(int32_t r, int32_t c) {
    int32_t fr = 0, fc = 0;
    if (CdaChartCellArea(&doc, e, r, c, &fr, &fc) != 0) return "-";
    CdaChartGetExistCell(&doc, e, &r, &c);
    return std::to_string(r) + std::to_string(c) + ".." + std::to_string(fr) + std::to_string(fc);
  }
};

}  // namespace

TEST(CdaChart, NextCellInRowOrderOverMergedCells) {
  ChartDoc t;
  EXPECT_EQ(t.walk(0), "11 12 14 21 24 31 32 33 34 ");
  EXPECT_EQ(t.walk(1), "12 14 21 24 31 32 33 34 ");
  // From inside a merged area the walk goes on after the area's cells.
  int32_t r = 2, c = 2;
  ASSERT_EQ(CdaChartNextCell(&t.doc, 0, t.e, &r, &c), 0);
  EXPECT_EQ(r * 10 + c, 24);
  r = 3, c = 4;
  EXPECT_EQ(CdaChartNextCell(&t.doc, 0, t.e, &r, &c), kCdaNotFound);
  EXPECT_EQ(r * 10 + c, 34);
  r = 4, c = 1;
  EXPECT_EQ(CdaChartNextCell(&t.doc, 0, t.e, &r, &c), kCdaBadPlace);
}

TEST(CdaChart, NextCellExInFourDirections) {
  ChartDoc t;
  struct {
    int32_t flag, dir, r, c;
    const char* want;
  } cases[] = {
      {0, 1, 1, 1, "edge 11"}, {0, 3, 1, 1, "edge 11"}, {0, 4, 1, 1, "12"},
      {0, 2, 1, 1, "21"},      {0, 4, 1, 2, "14"},      {0, 2, 1, 2, "32"},
      {0, 2, 2, 3, "33"},      {0, 1, 3, 3, "12"},      {0, 4, 2, 1, "12"},
      {0, 3, 2, 4, "12"},      {0, 2, 3, 4, "edge 34"}, {0, 4, 3, 4, "edge 34"},
      {0, 4, 1, 4, "edge 14"}, {0, 3, 3, 1, "edge 31"}, {1, 3, 1, 2, "edge 12"},
      {1, 1, 2, 1, "edge 21"}, {0, 1, 2, 1, "11"},      {0, 5, 2, 1, "edge 21"},
  };
  for (const auto& k : cases)
    EXPECT_EQ(t.step(k.flag, k.dir, k.r, k.c), k.want) << k.flag << " " << k.dir << " " << k.r << k.c;
}

TEST(CdaChart, MergedAreaOwnerAndRectangle) {
  ChartDoc t;
  EXPECT_EQ(t.area(2, 3), "12..23");
  EXPECT_EQ(t.area(1, 2), "12..23");
  EXPECT_EQ(t.area(3, 3), "33..33");
  int32_t l, tp, r, b;
  ASSERT_EQ(CdaChartCellRect(&t.doc, t.e, 2, 2, &l, &tp, &r, &b), 0);
  EXPECT_EQ(std::vector<int32_t>({l, tp, r, b}), std::vector<int32_t>({100, 0, 300, 100}));
  ASSERT_EQ(CdaChartCellRect(&t.doc, t.e, 3, 4, &l, &tp, &r, &b), 0);
  EXPECT_EQ(std::vector<int32_t>({l, tp, r, b}), std::vector<int32_t>({300, 100, 400, 150}));
  EXPECT_EQ(qor::cda::merge_cells(&t.doc, t.e, 2, 3, 3, 4), kCdaNotPlaced);  // meets the area
  CdaChartInf ci;
  ASSERT_EQ(CdaGetChartInf(&t.doc, t.e, &ci), 0);
  EXPECT_EQ(ci.right, 1400);
  EXPECT_EQ(ci.bottom, 650);
}

TEST(CdaChart, RowsAndColumnsInsertedAndDeletedAroundAreasAndLines) {
  ChartDoc t;
  CdaLineAttr mark{};
  mark.kind = 5;
  ASSERT_EQ(CdaPutChartHline(&t.doc, t.e, 1, 1, &mark), 0);  // below row 1, column 1
  ASSERT_EQ(CdaPutChartVline(&t.doc, t.e, 3, 1, &mark), 0);  // right of column 1, row 3
  CdaCellAttr a;
  char text[256];
  ASSERT_EQ(CdaGetChartCell(&t.doc, t.e, 3, 1, &a, text), 0);
  ASSERT_EQ(CdaPutChartCell(&t.doc, t.e, 3, 1, &a, "r3"), 0);

  // A row before row 2 lies inside the area: the area grows.
  ASSERT_EQ(CdaInsertChartR(&t.doc, t.e, 0, 2, 70), 0);
  EXPECT_EQ(t.area(1, 2), "12..33");
  uint16_t h = 0;
  ASSERT_EQ(CdaGetChartRHight(&t.doc, t.e, 2, &h), 0);
  EXPECT_EQ(h, 70);
  ASSERT_EQ(CdaGetChartCell(&t.doc, t.e, 4, 1, &a, text), 0);
  EXPECT_STREQ(text, "r3");
  ASSERT_EQ(CdaGetChartCell(&t.doc, t.e, 2, 1, &a, text), 0);
  EXPECT_STREQ(text, "");
  CdaLineAttr l;
  ASSERT_EQ(CdaGetChartHline(&t.doc, t.e, 1, 1, &l), 0);
  EXPECT_EQ(l.kind, 5);  // the new row's top line is a copy of the reference row's
  ASSERT_EQ(CdaGetChartHline(&t.doc, t.e, 2, 1, &l), 0);
  EXPECT_EQ(l.kind, 5);  // the reference row's own top line
  ASSERT_EQ(CdaGetChartHline(&t.doc, t.e, 3, 1, &l), 0);
  EXPECT_EQ(l.kind, 1);
  ASSERT_EQ(CdaGetChartVline(&t.doc, t.e, 4, 1, &l), 0);
  EXPECT_EQ(l.kind, 5);

  // A row after the area's last row leaves it as it is.
  ASSERT_EQ(CdaInsertChartR(&t.doc, t.e, 1, 3, 50), 0);
  EXPECT_EQ(t.area(1, 2), "12..33");
  ASSERT_EQ(CdaGetChartCell(&t.doc, t.e, 5, 1, &a, text), 0);
  EXPECT_STREQ(text, "r3");

  // Deleting rows of the area shrinks it, and away when one cell is left.
  ASSERT_EQ(CdaDeleteChartR(&t.doc, t.e, 2), 0);
  EXPECT_EQ(t.area(1, 2), "12..23");
  ASSERT_EQ(CdaDeleteChartR(&t.doc, t.e, 1), 0);
  EXPECT_EQ(t.area(1, 2), "12..13");
  ASSERT_EQ(CdaDeleteChartC(&t.doc, t.e, 3), 0);
  EXPECT_EQ(t.area(1, 2), "12..12");
  // Columns: one before column 1 moves every area and line right.
  ASSERT_EQ(CdaInsertChartC(&t.doc, t.e, 0, 1, 30), 0);
  uint16_t w = 0;
  ASSERT_EQ(CdaGetChartCWidth(&t.doc, t.e, 1, &w), 0);
  EXPECT_EQ(w, 30);
  ASSERT_EQ(CdaGetChartCell(&t.doc, t.e, 3, 2, &a, text), 0);
  EXPECT_STREQ(text, "r3");
  ASSERT_EQ(CdaGetChartVline(&t.doc, t.e, 3, 2, &l), 0);
  EXPECT_EQ(l.kind, 5);

  // Limits and places.
  EXPECT_EQ(CdaInsertChartR(&t.doc, t.e, 0, 0, 50), kCdaBadPlace);
  EXPECT_EQ(CdaInsertChartR(&t.doc, t.e, 2, 1, 50), kCdaNotPlaced);
  EXPECT_EQ(CdaDeleteChartC(&t.doc, t.e, 9), kCdaBadPlace);
  CdaChartInf ci;
  ASSERT_EQ(CdaGetChartInf(&t.doc, t.e, &ci), 0);
  for (int i = ci.rows; i < 127; ++i) ASSERT_EQ(CdaInsertChartR(&t.doc, t.e, 1, 1, 10), 0);
  EXPECT_EQ(CdaInsertChartR(&t.doc, t.e, 1, 1, 10), kCdaNotPlaced);
  // Every row deleted leaves a chart of no rows, which the editor deletes.
  for (int i = 0; i < 127; ++i) ASSERT_EQ(CdaDeleteChartR(&t.doc, t.e, 1), 0);
  ASSERT_EQ(CdaGetChartInf(&t.doc, t.e, &ci), 0);
  EXPECT_EQ(ci.rows, 0);
  int32_t r = 0, c = 0;
  EXPECT_EQ(CdaChartNextCell(&t.doc, 0, t.e, &r, &c), kCdaNotFound);
}
