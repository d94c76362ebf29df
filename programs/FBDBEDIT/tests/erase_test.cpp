// The point-element erase: a point the field book no longer uses is erased
// only when nothing else in the drawing's databases depends on it.
#include <gtest/gtest.h>

#include <functional>

#include "edb_fixture.h"
#include "edbdel.h"

namespace fbdbedit {
namespace {

class Erase : public fbdbtest::EdbWorld {};

TEST_F(Erase, FieldBookOnlyPointGoesWithItsGroupMemberships) {
  int32_t op = operation_naming(0);
  int32_t id = point_entity(12, "A", reserved_figure(), op);
  child_of(id);
  child_of(id);
  ASSERT_EQ(children(id), 2);
  int32_t other = point_entity(13, "B", reserved_figure());

  EDB_CHECK_ERASE(12);
  EXPECT_FALSE(entity_exists(id));
  EXPECT_EQ(children(id), 0);
  EXPECT_FALSE(operation_exists(op)) << "the point's operation record goes with it";
  EXPECT_TRUE(entity_exists(other));
}

TEST_F(Erase, PointsThatSomethingDependsOnStay) {
  // Coordinates in the figure database.
  int32_t with_xy = point_entity(1, "XY", figure_with_coordinates(10, 20));
  // A line through the point that bounds a surface of kind 37.
  int32_t f2 = reserved_figure(), f3 = reserved_figure();
  int32_t bounded = point_entity(2, "S", f2);
  point_entity(3, "T", f3);
  surface(37, line(f2, f3));
  // An operation record naming a live element (state 1).
  int32_t live = point_entity(90, "LIVE", reserved_figure(), -1, 1);
  int32_t op = operation_naming(live);
  int32_t tied = point_entity(4, "OP", reserved_figure(), op);

  for (int32_t n : {1, 2, 4}) EDB_CHECK_ERASE(n);
  EXPECT_TRUE(entity_exists(with_xy));
  EXPECT_TRUE(entity_exists(bounded));
  EXPECT_TRUE(entity_exists(tied));
  EXPECT_TRUE(operation_exists(op)) << "a point that stays keeps its operation record";
}

TEST_F(Erase, PlainLinesDoNotKeepAPointAndUnknownNumbersAreIgnored) {
  int32_t f5 = reserved_figure(), f6 = reserved_figure();
  int32_t id = point_entity(5, "P", f5);
  point_entity(6, "Q", f6);
  line(f5, f6);
  EXPECT_FALSE(POINT_ERASE_CHECK(EDB, f5));
  // A line in a surface of kind 38, in a double line or in a curve: in use.
  int32_t f7 = reserved_figure(), f8 = reserved_figure();
  surface(38, line(f7, f8));
  EXPECT_TRUE(POINT_ERASE_CHECK(EDB, f7));

  EDB_CHECK_ERASE(777);  // no such point: nothing happens
  EDB_CHECK_ERASE(5);
  EXPECT_FALSE(entity_exists(id));
}

TEST_F(Erase, EachUseOfALineThroughThePointKeepsIt) {
  // What the line through the point belongs to, and whether that keeps it.
  const struct {
    const char* use;
    std::function<void(int32_t line)> make;
    bool keeps;
  } cases[] = {
      {"nothing", [](int32_t) {}, false},
      {"double line", [this](int32_t l) { double_line(l); }, true},
      {"surface 37", [this](int32_t l) { surface(37, l); }, true},
      {"surface 39", [this](int32_t l) { surface(39, l); }, false},
      {"curve", [this](int32_t l) { curve(l); }, true},
      {"set", [this](int32_t l) { set_of(l); }, true},
  };
  int32_t number = 100;
  for (const auto& c : cases) {
    const int32_t fa = reserved_figure(), fb = reserved_figure(), fc = reserved_figure();
    const int32_t id = point_entity(++number, "P", fa);
    line(fa, fb);  // a plain line first: the walk goes on to the next
    c.make(line(fc, fa));
    EXPECT_EQ(POINT_ERASE_CHECK(EDB, fa), c.keeps) << c.use;
    EDB_CHECK_ERASE(number);
    EXPECT_EQ(entity_exists(id), c.keeps) << c.use;
  }
}

TEST_F(Erase, AnOperationRecordNamingAnElementThatIsNotCurrentDoesNotKeepThePoint) {
  int32_t dead = point_entity(91, "OLD", reserved_figure(), -1, 0);
  int32_t op = operation_naming(dead);
  int32_t id = point_entity(7, "R", reserved_figure(), op);
  EDB_CHECK_ERASE(7);
  EXPECT_FALSE(entity_exists(id));
  EXPECT_FALSE(operation_exists(op));
}

}  // namespace
}  // namespace fbdbedit
