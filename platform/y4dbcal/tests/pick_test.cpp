// Picking through the interface, on the host's drawing lent through the
// server and on a drawing file: the walk of a pick and of an area pick,
// the point snap, fills by pick level, the dimension sets and the sets
// holding an element.
#include <cstring>

#include "fixture.h"
#include "qcore/text.h"

namespace {

using namespace dbcaltest;

// The drawing holds the lines 1: (0, 0)-(10, 0) and 2: (0, 0)-(0, 10).
class PickCalls : public Lent, public ::testing::WithParamInterface<bool> {
 protected:
  void open() {
    if (GetParam()) ASSERT_EQ(DB_OPEN(dbcb, "********"), 0);
    else ASSERT_EQ(DB_OPEN_LONG(dbcb, path.c_str()), 0);
  }
  std::vector<int32_t> rest(int32_t first) {
    std::vector<int32_t> out{first};
    while (out.back() != -1 && out.size() < 10) {
      int32_t n = 0;
      PIC_NEXT_SP(dbcb, &n);
      out.push_back(n);
    }
    return out;
  }
};

TEST_P(PickCalls, PickWalksNewestFirst) {
  open();
  int32_t n = 0;
  PIC_PRM(dbcb, 5, 0.1, 0.5, &n);
  EXPECT_EQ(rest(n), (std::vector<int32_t>{1, -1}));
  PIC_PRM(dbcb, 0.1, 0.1, 0.5, &n);
  EXPECT_EQ(rest(n), (std::vector<int32_t>{2, 1, -1}));
  PIC_PRM(dbcb, 50, 50, 0.5, &n);
  EXPECT_EQ(n, -1);
  // a copy of the block continues the same drawing's walk
  PIC_PRM(dbcb, 0.1, 0.1, 0.5, &n);
  uint8_t copy[kDbcalDbcbSize];
  std::memcpy(copy, dbcb, sizeof copy);
  PIC_NEXT(copy, &n);
  EXPECT_EQ(n, 1);

  DBCAL_PICK_AREA area{0, 2, -1, 3, 2, 0};  // over line 1 only
  FA_PIC_PRM(dbcb, &area, &n);
  EXPECT_EQ(rest(n), (std::vector<int32_t>{1, -1}));
  area = DBCAL_PICK_AREA{0, -1, -1, 12, 12, 0};
  FA_PIC_PRM(dbcb, &area, &n);
  EXPECT_EQ(rest(n), (std::vector<int32_t>{2, 1, -1}));

  double x = 0, y = 0;
  PIC_PNT(dbcb, 9.8, 0.2, 0.5, &n, &x, &y);
  EXPECT_EQ(n, 1);
  EXPECT_DOUBLE_EQ(x, 10);
  EXPECT_DOUBLE_EQ(y, 0);
  PIC_PNT(dbcb, 30, 30, 0.5, &n, &x, &y);
  EXPECT_EQ(n, -1);
  EXPECT_DOUBLE_EQ(x, 30);
  EXPECT_DOUBLE_EQ(y, 30);
  EXPECT_EQ(DB_CLOSE(dbcb), 0);
}

TEST_P(PickCalls, FillsAndDimensionSets) {
  open();
  // a square fill (bounding circle, four sides) at (100, 0)
  Bytes fill = head(16, 1);
  fill.resize(fill.size() + 2);
  auto part = [&](int16_t kind, std::initializer_list<double> v) {
    const size_t at = fill.size();
    fill.resize(at + 50);
    qor::st_i16(fill.data() + at, kind);
    size_t o = at + 2;
    for (double d : v) qor::st_f64(fill.data() + o, d), o += 8;
  };
  part(4, {105, 5, 8});
  part(2, {100, 0, 110, 0});
  part(2, {110, 0, 110, 10});
  part(2, {110, 10, 100, 10});
  part(2, {100, 10, 100, 0});
  const int32_t f = append(dbcb, fill);
  int32_t n = 0;
  PIC_PRM(dbcb, 105, 0, 0.2, &n);
  EXPECT_EQ(n, -1);
  PRMPIC_FILL_SET2(dbcb, 2);
  PIC_PRM(dbcb, 105, 0, 0.2, &n);
  EXPECT_EQ(n, f);
  PRMPIC_FILL_SET2(dbcb, 0);

  uint8_t name[17];
  qor::pstr_set(name, "寸法線", 16);
  ASSERT_EQ(DB_PRMSET_MAKE(dbcb, 1, name, 0, 1, 2, 0), 0);
  SCH_SET(dbcb, &n);
  EXPECT_EQ(n, -1);
  PICSET_DIM_ON(dbcb);
  SCH_SET(dbcb, &n);
  EXPECT_GT(n, f);
  PICSET_DIM_OFF(dbcb);
  SCH_SET(dbcb, &n);
  EXPECT_EQ(n, -1);
  EXPECT_EQ(DB_CLOSE(dbcb), 0);
}

// Sets holding an element: line 1 is in sets A and B, line 2 only in B;
// a set is found as the holder of its member set too.
TEST_P(PickCalls, SetsHoldingAnElement) {
  open();
  uint8_t name[17];
  qor::pstr_set(name, "A", 16);
  ASSERT_EQ(DB_PRMSET_MAKE(dbcb, 1, name, 0, 1, 1, 0), 0);
  int32_t a = 0, b = 0, c = 0;
  SCH_SET(dbcb, &a);
  qor::pstr_set(name, "B", 16);
  ASSERT_EQ(DB_PRMSET_MAKE(dbcb, 1, name, 0, 1, 2, 0), 0);
  b = a;
  SCH_SET(dbcb, &b);
  qor::pstr_set(name, "C", 16);
  ASSERT_EQ(DB_PRMSET_MAKE(dbcb, 1, name, 0, a, a, 0), 0);  // C holds A
  c = b;
  SCH_SET(dbcb, &c);
  ASSERT_GT(a, 0);
  ASSERT_GT(b, a);
  ASSERT_GT(c, b);

  int32_t n = 1;
  PIC_SET(dbcb, &n);
  EXPECT_EQ(n, a);
  PIC_SNEXT(dbcb, &n);
  EXPECT_EQ(n, b);
  PIC_SNEXT(dbcb, &n);
  EXPECT_EQ(n, -1);
  n = 2;
  PIC_SET(dbcb, &n);
  EXPECT_EQ(n, b);
  PIC_SNEXT(dbcb, &n);
  EXPECT_EQ(n, -1);
  n = a;
  PIC_SET(dbcb, &n);
  EXPECT_EQ(n, c);
  n = c;
  PIC_SET(dbcb, &n);
  EXPECT_EQ(n, -1);
  // The walk follows the drawing's last set pick, also from a copy of
  // the block; a later open of the drawing starts none.
  n = 1;
  PIC_SET(dbcb, &n);
  uint8_t copy[kDbcalDbcbSize];
  std::memcpy(copy, dbcb, sizeof copy);
  PIC_SNEXT(copy, &n);
  EXPECT_EQ(n, b);
  EXPECT_EQ(DB_CLOSE(dbcb), 0);
  open();
  n = a;
  PIC_SNEXT(dbcb, &n);
  EXPECT_EQ(n, -1);
  EXPECT_EQ(DB_CLOSE(dbcb), 0);
}

TEST_P(PickCalls, NothingOpenNothingHit) {
  int32_t n = 7;
  double x = 0, y = 0;
  PIC_PRM(dbcb, 0, 0, 1, &n);
  EXPECT_EQ(n, -1);
  n = 7;
  PIC_NEXT_SP(dbcb, &n);
  EXPECT_EQ(n, -1);
  PIC_PNT(dbcb, 3, 4, 1, &n, &x, &y);
  EXPECT_EQ(n, -1);
  n = 1;
  PIC_SET(dbcb, &n);
  EXPECT_EQ(n, -1);
  n = 7;
  PIC_SNEXT(dbcb, &n);
  EXPECT_EQ(n, -1);
  EXPECT_DOUBLE_EQ(x, 3);
  EXPECT_DOUBLE_EQ(y, 4);
}

INSTANTIATE_TEST_SUITE_P(LentAndFile, PickCalls, ::testing::Bool());

}  // namespace
