// The rubber band drawn on a device context of the window side, read back
// from its line log and bitmap.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <numbers>
#include <thread>
#include <vector>

#include "qcore/clock.h"
#include "qcore/process.h"
#include "qcore/record.h"
#include "qortest/tempdir.h"
#include "y4newosg/device.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"
#include "y4rubbnd/y4rubbnd.h"

namespace {

constexpr int kSide = 400;
constexpr uint32_t kWhite = 0x00FFFFFF;

// Builds a float from its bit pattern, so that the RB_SPEC codes, which the library recognises by
// their bits, can be put into float fields.
float code(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

// A `param` of 0 means no parameter record: the point is then just transformed. Records are
// numbered from 1.
struct Pnt {
  float x, y;
  int16_t param = 0;
};

// Points are stored every 10 bytes from byte 4 of the item, so they start at bytes 4, 14, 24, 34
// and so on. An item with two points therefore has its first free byte at 24, which is where the
// specs of such kinds are put in the tests below.
RB_ITEM item(int16_t kind, std::vector<Pnt> points, int16_t group = 1) {
  RB_ITEM it{};
  it.group = group;
  it.kind = kind;
  for (size_t i = 0; i < points.size(); ++i) {
    RB_POINT p{points[i].param, points[i].x, points[i].y};
    std::memcpy(it.fields + 10 * i, &p, sizeof p);
  }
  return it;
}
// As in eval_point, `at` is a byte offset from the start of the item, hence the 4 taken off.
void put_spec(RB_ITEM& it, int at, float v) { qor::st_f32(it.fields + at - 4, v); }
void put_flag(RB_ITEM& it, int at) { it.fields[at - 4] = 1; }

// Sends one request and returns its result. The body is copied to byte `at` of the request without
// a length check, so `at` + `n` must stay within RB_REQUEST. The result starts at -99, a value no
// test expects, so a call that leaves it unwritten shows up.
int32_t control(int16_t code, int16_t value, const void* body = nullptr, size_t n = 0, size_t at = 4) {
  RB_REQUEST rq{};
  rq.code = code;
  rq.value = value;
  if (body) std::memcpy(reinterpret_cast<uint8_t*>(&rq) + at, body, n);
  int32_t result = -99;
  RABERING_CONTROL(&rq, &result);
  return result;
}
// An item goes in at byte 2 of the request, a parameter record at byte 4, so the offset has to be
// given here.
void add(const RB_ITEM& it) { control(111, 0, &it, sizeof it, 2); }
void param(int16_t index, const RB_PARAM& p) { control(101, index, &p, sizeof p); }

// Identity transform, the window the whole context.
RB_TRANSFORM identity() {
  // With a and e at 1 and the other coefficients zero, world and device coordinates are the same
  // numbers, so the expected lines can be read straight from the items. Width and height are the
  // last coordinate, 399, not the number of pixels.
  RB_TRANSFORM t{};
  t.width = kSide - 1;
  t.height = kSide - 1;
  t.a = 1;
  t.e = 1;
  return t;
}

struct Line {
  int32_t x1, y1, x2, y2;
  bool operator==(const Line&) const = default;
};

class RubberBand : public ::testing::Test {
 protected:
  void SetUp() override {
    // The mutex has to exist before RABERING_START, which looks for it by this name and records
    // whether it was found.
    ASSERT_TRUE(nubex::create_session_mutex("SEM32_DLLCHK"));
    dc = osgdc_create(kSide, kSide);
    ASSERT_GT(dc, 0);
    RABERING_START(dc);
    RB_TRANSFORM t = identity();
    RABERING_MAT(&t, 0, 0, 0);
  }
  // The lines logged since the last call.
  std::vector<Line> take() {
    // Clearing the log after the copy makes each call return just what was drawn since the one
    // before, so tests call it once to drop the lines of their preparation and again to get the
    // lines they check.
    std::vector<Line> out;
    for (int32_t i = 0; i < osgdc_log_count(dc); ++i) {
      OsgDcLine l{};
      osgdc_log_get(dc, i, &l);
      out.push_back({l.x1, l.y1, l.x2, l.y2});
    }
    osgdc_log_clear(dc);
    return out;
  }
  std::vector<uint32_t> bitmap() {
    std::vector<uint32_t> px(size_t(kSide) * kSide);
    osgdc_get_pixels(dc, px.data());
    return px;
  }
  // Since the band is drawn in a not-XOR mode on white, a blank bitmap means that whatever was
  // drawn has been erased by an equal second drawing.
  bool blank() {
    for (uint32_t p : bitmap())
      if (p != kWhite) return false;
    return true;
  }
  // The lines of one drawing of `it` (group 1 switched on after loading).
  std::vector<Line> draw_one(const RB_ITEM& it) {
    // The item is loaded while its group is still off, and the log is emptied before request 122
    // switches the group on, so the lines returned come from that one switch. This needs an item
    // of group 1 and a band in which group 1 is not on yet.
    add(it);
    take();
    control(122, 1);
    return take();
  }
  qortest::TempWorkspace ws;
  int32_t dc = 0;
};

TEST_F(RubberBand, SegmentsPerItemKind) {
  // Fills in the specs (byte offset and value) and the flags (byte offset) behind the points of an
  // item.
  auto with = [](RB_ITEM it, std::initializer_list<std::pair<int, float>> specs, std::initializer_list<int> flags) {
    for (auto [at, v] : specs) put_spec(it, at, v);
    for (int at : flags) put_flag(it, at);
    return it;
  };
  const double pi = std::numbers::pi;
  // The offsets follow the number of points the kind holds: specs from 24 after two points, 34
  // after three, 44 after four. Degenerate shapes are listed beside the regular ones, since some
  // draw nothing and others fall back to straight lines: three collinear points for a circle give
  // 2 segments.
  struct Case {
    const char* what;
    RB_ITEM it;
    size_t segments;
  } cases[] = {
      {"line", item(1, {{100, 100}, {200, 150}}), 1},
      {"perpendicular foot", with(item(20, {{100, 100}, {200, 150}}), {{24, 0}}, {}), 1},
      {"two directions meet", with(item(21, {{100, 100}, {200, 100}}), {{24, 0.5}, {28, 2.0}}, {}), 1},
      {"parallel directions", with(item(21, {{100, 100}, {200, 120}}), {{24, 0}, {28, 0}}, {}), 0},
      {"three-point arc", item(4, {{100, 200}, {150, 150}, {200, 200}}), 8},
      {"circle by centre", item(6, {{200, 200}, {300, 200}}), 16},
      {"circle by three points", item(7, {{100, 200}, {200, 100}, {300, 200}}), 16},
      {"three-point circle, collinear", item(7, {{100, 100}, {150, 100}, {200, 100}}), 2},
      {"band", with(item(9, {{100, 100}, {200, 100}}), {{24, 30}}, {}), 4},
      {"band of no length", with(item(9, {{100, 100}, {100, 100}}), {{24, 30}}, {}), 0},
      {"rectangle", with(item(10, {{100, 100}, {200, 180}}), {{24, 0}}, {}), 4},
      {"sector", item(30, {{200, 200}, {260, 200}, {200, 260}}), 10},
      {"sector, coinciding points", item(30, {{200, 200}, {200, 200}, {200, 260}}), 0},
      {"arc by included angle", with(item(31, {{100, 200}, {200, 200}}), {{24, float(pi / 2)}}, {}), 8},
      {"arc by included angle 0", with(item(31, {{100, 200}, {200, 200}}), {{24, 0}}, {}), 0},
      {"arc by radius", with(item(32, {{100, 200}, {200, 200}}), {{24, 80}}, {}), 8},
      {"arc by radius too short", with(item(32, {{100, 200}, {200, 200}}), {{24, 40}}, {}), 0},
      {"aligned dimension", with(item(50, {{100, 200}, {150, 150}, {200, 200}}), {{44, float(pi)}}, {49, 50}), 3},
      {"axis dimension", with(item(51, {{100, 200}, {150, 150}, {200, 220}, {150, 150}}), {{44, 0}}, {49, 50}), 3},
      {"axis dimension, no extensions", with(item(51, {{100, 200}, {150, 150}, {200, 220}, {150, 150}}), {{44, 0}}, {}), 1},
      {"chosen dimension", with(item(52, {{100, 200}, {150, 150}, {200, 220}, {150, 150}}), {{44, 0}}, {49, 50}), 3},
      {"dimension about a point", with(item(53, {{200, 200}, {250, 120}, {240, 140}}), {{34, 40}, {38, 0}}, {42, 43}), 3},
      {"two lines to their meeting", with(item(54, {{100, 100}, {200, 100}}), {{24, 0.5}, {28, 2.0}}, {32}), 2},
      {"one line to the meeting", with(item(54, {{100, 100}, {200, 100}}), {{24, 0.5}, {28, 2.0}}, {}), 1},
      {"arc dimension", with(item(55, {{100, 200}, {200, 100}, {300, 200}, {200, 80}}), {}, {44, 45}), 18},
      {"strokes across two lines",
       with(item(56, {{100, 100}, {100, 300}, {300, 100}, {300, 300}, {200, 200}}), {{54, 0}, {58, 20}}, {}), 2},
      {"angle dimension", item(57, {{200, 200}, {300, 200}, {200, 200}, {200, 300}, {260, 260}}), 8},
      {"unknown kind", item(99, {{100, 100}, {200, 100}}), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new start for each case drops the item of the case before, which would otherwise be drawn
    // and counted as well.
    RABERING_START(dc);
    RB_TRANSFORM t = identity();
    RABERING_MAT(&t, 0, 0, 0);
    EXPECT_EQ(draw_one(c.it).size(), c.segments);
  }
}

TEST_F(RubberBand, CircleSidesByRadius) {
  // The pairs sit on both sides of each step: nothing at radius 3, 8 sides from 4 to 50, 16 from
  // 51 to 199, 32 at 200.
  for (auto [r, sides] : {std::pair{3, 0}, {4, 8}, {50, 8}, {51, 16}, {199, 16}, {200, 32}}) {
    SCOPED_TRACE(r);
    RABERING_START(dc);
    RB_TRANSFORM t = identity();
    // A circle of radius 200 about (200, 200) reaches coordinate 400, one past the usual window
    // limit of 399, and a cut side would break the polygon test below.
    t.width = t.height = 999;  // no side cut by the window
    RABERING_MAT(&t, 0, 0, 0);
    auto lines = draw_one(item(6, {{200, 200}, {float(200 + r), 200}}));
    ASSERT_EQ(lines.size(), size_t(sides));
    // A closed polygon: every end is the start of another side.
    for (const auto& l : lines) {
      // The line itself is among the ends counted, so a sum of 2 means exactly one other side
      // touches this point, whichever way round that side was drawn.
      int starts = 0;
      for (const auto& m : lines) starts += m.x1 == l.x2 && m.y1 == l.y2;
      int ends = 0;
      for (const auto& m : lines) ends += m.x2 == l.x2 && m.y2 == l.y2;
      EXPECT_EQ(starts + ends, 2) << l.x2 << "," << l.y2;
    }
  }
}

TEST_F(RubberBand, CollinearArcIsTheLineFromFirstToThird) {
  EXPECT_EQ(draw_one(item(4, {{100, 100}, {150, 150}, {200, 200}})), (std::vector<Line>{{100, 100, 200, 200}}));
  // The next three points lie on a circle about (102, 100) with radius 2.
  RABERING_START(dc);
  // A circle of radius 3 or less is drawn as the line too.
  EXPECT_EQ(draw_one(item(4, {{100, 100}, {102, 102}, {104, 100}})), (std::vector<Line>{{100, 100, 104, 100}}));
}

TEST_F(RubberBand, NoDrawAreaCutsLines) {
  RABERING_NDAREA(true, 100, 100, 200, 200);
  // `out` holds the pieces left outside the area, in drawing order. The line from x = 50 to 250 at
  // y = 150 leaves 50 to 100 and 200 to 250, both ending on the border; a line wholly inside
  // leaves none.
  struct Case {
    Line in;
    std::vector<Line> out;
  } cases[] = {
      {{120, 150, 180, 150}, {}},
      {{50, 150, 250, 150}, {{50, 150, 100, 150}, {200, 150, 250, 150}}},
      {{50, 150, 150, 150}, {{50, 150, 100, 150}}},
      {{150, 150, 150, 300}, {{150, 200, 150, 300}}},
      {{50, 50, 350, 50}, {{50, 50, 350, 50}}},
      // Cut to the window (0..399) first.
      {{-100, 50, 500, 50}, {{0, 50, 399, 50}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in.x1 << "," << c.in.y1 << " " << c.in.x2 << "," << c.in.y2);
    RABERING_START(dc);
    // The area is set after the start, because the start clears it.
    RABERING_NDAREA(true, 100, 100, 200, 200);
    EXPECT_EQ(draw_one(item(1, {{float(c.in.x1), float(c.in.y1)}, {float(c.in.x2), float(c.in.y2)}})), c.out);
  }
  RABERING_START(dc);  // clears the area
  EXPECT_EQ(draw_one(item(1, {{120, 150}, {180, 150}})).size(), 1u);
}

// A line from (100, 100) to a point following the cursor through
// parameter record 1.
TEST_F(RubberBand, OrthoSnapsAnglesAndOffsets) {
  // sx and sy stay 0, so the base point drops out and the result is the origin plus the cursor
  // offsets, which is the cursor itself.
  RB_PARAM follow{};
  follow.ox = follow.oy = 100;
  follow.kx = follow.ky = follow.mx = follow.my = 1;
  follow.dx = code(RB_SPEC_CURSOR_DX);
  follow.dy = code(RB_SPEC_CURSOR_DY);
  // Here mx and my stay 0, so the offsets drop out. The base point (110, 100) is turned about
  // (100, 100) toward the cursor and keeps its distance of 10.
  RB_PARAM turn{};
  turn.ox = turn.oy = 100;
  turn.sx = turn.sy = turn.kx = turn.ky = 1;
  turn.angle = code(RB_SPEC_CURSOR_DIR);
  // Mode 1 switches ortho on. For `follow`, the cursor (150, 120) has offsets 50 and 20; the
  // smaller is dropped, giving (150, 100). For `turn`, the cursor (140, 150) lies at about 0.9
  // radians, which rounds to one quarter turn, giving (100, 110).
  struct Case {
    RB_PARAM p;
    float bx, by;
    int32_t x, y, mode;
    int32_t ex, ey;
  } cases[] = {
      {follow, 100, 100, 150, 120, 0, 150, 120},
      {follow, 100, 100, 150, 120, 1, 150, 100},
      {follow, 100, 100, 120, 170, 1, 100, 170},
      {follow, 100, 100, 40, 90, 1, 40, 100},
      {turn, 110, 100, 150, 140, 1, 110, 100},
      {turn, 110, 100, 140, 150, 1, 100, 110},
      {turn, 110, 100, 40, 95, 1, 90, 100},
      {turn, 110, 100, 100, 150, 0, 100, 110},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " mode " << c.mode);
    RABERING_START(dc);
    param(1, c.p);
    add(item(1, {{100, 100}, {c.bx, c.by, 1}}));
    control(122, 1);
    // Drops the line drawn when the group came on, so that the two lines counted below belong to
    // the move alone.
    take();
    RABERING_XY(c.x, c.y, c.mode);
    auto lines = take();
    ASSERT_EQ(lines.size(), 2u);  // erased, drawn again
    EXPECT_EQ(lines[1], (Line{100, 100, c.ex, c.ey}));
  }
}

TEST_F(RubberBand, GridSnapRoundsToTheNearestLine) {
  RB_TRANSFORM t = identity();
  t.grid = true;
  t.grid_x = t.grid_y = 5;
  t.grid_pitch_x = t.grid_pitch_y = 10;
  // The origin is left at (0, 0), so the cursor offsets equal the snapped cursor and the line ends
  // on the grid point itself.
  RB_PARAM follow{};
  follow.kx = follow.ky = follow.mx = follow.my = 1;
  follow.dx = code(RB_SPEC_CURSOR_DX);
  follow.dy = code(RB_SPEC_CURSOR_DY);
  param(1, follow);
  add(item(1, {{100, 100}, {0, 0, 1}}));
  control(122, 1);
  RABERING_MAT(&t, 0, 0, 0);
  // Grid lines lie at 5, 15, 25 and so on. 123 is nearest to 125 and 119 to 115; 110 is halfway
  // between 105 and 115 and goes up. 2 goes to 5, the origin line.
  for (auto [x, y, ex, ey] : {std::array{123, 131, 125, 135}, {119, 110, 115, 115}, {2, 12, 5, 15}}) {
    take();
    RABERING_XY(x, y, 2);
    // The move first erases the old line, so the new one is the last in the log.
    EXPECT_EQ(take().back(), (Line{100, 100, ex, ey})) << x << "," << y;
  }
}

// Device images beyond the 32-bit range are pinned to +-2147483647 and
// then cut to the window like any line.
TEST_F(RubberBand, FarPointsArePinnedAndCut) {
  // Both coordinates of the first point are pinned to the same value, so the line keeps its 45
  // degrees and leaves the window at the corner (399, 399).
  struct Case {
    float x, y;
    Line out;
  } cases[] = {
      {1e12f, 1e12f, {100, 100, 399, 399}},
      {-1e12f, 100, {100, 100, 0, 100}},
      {100, -3e9f, {100, 100, 100, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    // No RABERING_MAT follows, so the expected lines also need the identity transform and the
    // 0..399 window to be in force after a start.
    RABERING_START(dc);
    EXPECT_EQ(draw_one(item(1, {{100, 100}, {c.x, c.y}})), (std::vector<Line>{c.out}));
  }
  // A transform that scales a modest point past the range.
  RABERING_START(dc);
  RB_TRANSFORM t = identity();
  // World x = 5 becomes 5e9, above 2147483647, although the item itself holds small numbers.
  t.a = t.e = 1e9;
  RABERING_MAT(&t, 0, 0, 0);
  EXPECT_EQ(draw_one(item(1, {{0, 0}, {5, 0}})), (std::vector<Line>{{0, 0, 399, 0}}));
}

// The base library's system flag 0x100 follows the switched-on groups of
// the current set.
TEST_F(RubberBand, SystemFlagFollowsTheGroupsOfTheCurrentSet) {
  // The flag belongs to the base library and not to the band's state, so it is cleared by hand to
  // give the test a known beginning.
  SFLGRST(0x100);
  auto flag = [] { return (SFLGTEST() & 0x100) != 0; };
  control(122, 1);
  EXPECT_TRUE(flag());
  control(123, 1);
  EXPECT_FALSE(flag());
  control(122, 2);
  // Set 4 does not exist, so no set is current and no group counts as on; group 2 of set 1 stays
  // on and brings the flag back when set 1 is chosen again.
  EXPECT_EQ(control(197, 4), 2);
  EXPECT_FALSE(flag());
  control(197, 1);  // set 1 still has group 2 on
  EXPECT_TRUE(flag());
  control(197, 3);  // nothing on in set 3
  EXPECT_FALSE(flag());
  // A new start forgets that the flag was set, and leaves it alone.
  control(197, 1);
  RABERING_START(dc);
  EXPECT_TRUE(flag());
  control(123, 2);
  EXPECT_TRUE(flag());
  // After the new start the library no longer counts the flag as set by itself and will not clear
  // it, so the test does.
  SFLGRST(0x100);
}

// The exports that change the band wait for the session mutex; STOP and
// CROSS_SP do not take it.
TEST_F(RubberBand, ChangesWaitForTheSessionMutex) {
  // The test holds the mutex itself and lets two other threads call the exports: one that must get
  // through and one that must wait.
  void* m = nubex::open_session_mutex("SEM32_DLLCHK");
  ASSERT_NE(m, nullptr);
  nubex::session_mutex_lock(m);
  std::atomic<bool> stopped{false}, moved{false};
  std::thread unlocked([&] {
    RABERING_STOP(true);
    RABERING_CROSS_SP(10, 10);
    RABERING_STOP(false);
    stopped = true;
  });
  // Polls for about 10 seconds instead of joining, so that a call which does wait for the mutex is
  // reported as a failure and does not hang the test here.
  for (int i = 0; i < 1000 && !stopped; ++i) qor::sleep_ms(10);
  // EXPECT and not ASSERT while the threads run: an early return would destroy a joinable
  // std::thread, which ends the process.
  EXPECT_TRUE(stopped);
  std::thread mover([&] {
    RABERING_XY(5, 5, 0);
    moved = true;
  });
  // Gives the mover time to reach the mutex before `moved` is looked at.
  qor::sleep_ms(100);
  EXPECT_FALSE(moved);
  // Must come before the joins, since the mover can finish only once the mutex is free.
  nubex::session_mutex_unlock(m);
  unlocked.join();
  mover.join();
  EXPECT_TRUE(moved);
}

TEST_F(RubberBand, SecondMoveToTheSameCursorLeavesTheBitmapAsAfterOne) {
  // The second point of the line and the middle point of the arc follow the cursor, while the
  // circle stays put, so the bitmap mixes moving and fixed items.
  RB_PARAM follow{};
  follow.ox = follow.oy = 200;
  follow.kx = follow.ky = follow.mx = follow.my = 1;
  follow.dx = code(RB_SPEC_CURSOR_DX);
  follow.dy = code(RB_SPEC_CURSOR_DY);
  param(1, follow);
  add(item(1, {{100, 100}, {200, 200, 1}}));
  add(item(6, {{200, 200}, {260, 200}}));
  add(item(4, {{100, 300}, {200, 250, 1}, {300, 300}}));
  control(122, 1);
  RABERING_XY(150, 170, 0);
  auto once = bitmap();
  // Without this, two empty bitmaps would also compare equal below.
  EXPECT_FALSE(blank());
  // The same cursor gives the same lines, so erasing and drawing again must toggle each pixel back
  // to where it was.
  RABERING_XY(150, 170, 0);
  EXPECT_EQ(bitmap(), once);
  RABERING_SWITCHOFF();
  EXPECT_TRUE(blank());
}

TEST_F(RubberBand, PenAndModeOfTheWindowAreGivenBack) {
  // A pen other than the band's is selected first, as a window would have it, to see that the same
  // handle is current again after drawing.
  int32_t host_pen = osgdc_create_pen(0, 1, 0x123456);
  osgdc_select_pen(dc, host_pen);
  auto lines = draw_one(item(1, {{100, 100}, {200, 100}}));
  ASSERT_EQ(lines.size(), 1u);
  OsgDcLine l{};
  // The log keeps what take() cleared: draw once more to read the mode.
  RABERING_XY(1, 1, 0);
  // The move logs two lines, the erasing one at index 0 and the new one at index 1.
  ASSERT_TRUE(osgdc_log_get(dc, 1, &l));
  EXPECT_EQ(l.rop2, OSGDC_R2_NOTXORPEN);
  EXPECT_EQ(l.colour, 0x000006u);
  EXPECT_EQ(osgdc_rop2(dc), OSGDC_R2_COPYPEN);
  EXPECT_EQ(osgdc_current_pen(dc), host_pen);
  EXPECT_TRUE(osgdc_pen_exists(host_pen));
  // Not-XOR of white and the pen gives the pen's colour: the complement of 0xFFFFFF xor 0x000006
  // is 0x000006 in 24 bits.
  EXPECT_EQ(osgdc_pixel(dc, 150, 100), 0x000006u);  // not-XOR on white
}

TEST_F(RubberBand, StopDrawsNothingUntilResumed) {
  RB_PARAM follow{};
  follow.kx = follow.ky = follow.mx = follow.my = 1;
  follow.dx = code(RB_SPEC_CURSOR_DX);
  follow.dy = code(RB_SPEC_CURSOR_DY);
  param(1, follow);
  draw_one(item(1, {{100, 100}, {0, 0, 1}}));
  // Stopping erases the band at once. The moves that follow draw nothing but still update the
  // cursor, so resuming draws a single line, to the last position (310, 220).
  RABERING_STOP(true);
  EXPECT_TRUE(blank());
  take();
  RABERING_XY(300, 200, 0);
  RABERING_XY(310, 220, 0);
  EXPECT_TRUE(take().empty());
  EXPECT_TRUE(blank());
  RABERING_STOP(false);
  EXPECT_EQ(take(), (std::vector<Line>{{100, 100, 310, 220}}));
}

TEST_F(RubberBand, RequestsCheckTheSetNumber) {
  draw_one(item(1, {{100, 100}, {200, 100}}));
  EXPECT_EQ(control(197, 4), 2);  // set 4: nothing drawn
  EXPECT_TRUE(blank());
  // Requests on a set outside 1..3 change nothing.
  for (int16_t v : {int16_t(4), int16_t(-1), int16_t(32767)}) {
    control(197, v);
    add(item(1, {{10, 10}, {20, 20}}));
    control(122, 2);
    control(101, 1, "x", 1);
    control(121, 0);
    RABERING_XY(5, 5, 0);
    EXPECT_TRUE(blank());
  }
  take();
  // Going back to set 1 draws just its first line, which shows that none of the items, groups or
  // removals sent above landed in it.
  EXPECT_EQ(control(197, 1), 2);
  EXPECT_EQ(take(), (std::vector<Line>{{100, 100, 200, 100}}));
  // An unknown request code answers -1, unlike the -99 that `control` starts with.
  EXPECT_EQ(control(5, 0), -1);
  // A set has 60 parameter records, so 61 is the first index past the end.
  EXPECT_EQ(control(101, 61), 0);  // ignored
}

TEST_F(RubberBand, RemovingAGroupTakesEveryItemOfIt) {
  // Group 1 holds the first, third and fourth items. The last two are neighbours, so a removal
  // that closed the gap and then stepped on would leave one behind.
  add(item(1, {{10, 10}, {20, 10}}, 1));
  add(item(1, {{10, 20}, {20, 20}}, 2));
  add(item(1, {{10, 30}, {20, 30}}, 1));
  add(item(1, {{10, 40}, {20, 40}}, 1));
  control(122, 1);
  control(122, 2);
  control(121, 1);
  take();
  RABERING_XY(1, 1, 0);
  // The remaining item does not follow the cursor, so the move erases and redraws the same line.
  EXPECT_EQ(take(), (std::vector<Line>{{10, 20, 20, 20}, {10, 20, 20, 20}}));
  // Group 3 follows the display flag.
  add(item(1, {{10, 50}, {20, 50}}, 3));
  control(122, 3);
  // With the display flag off, the move should touch group 2 alone: its one line erased and drawn
  // again makes 2, whereas group 3 would add two more.
  RABERING_DONOF(false);
  take();
  RABERING_XY(2, 2, 0);
  EXPECT_EQ(take().size(), 2u);
}

TEST_F(RubberBand, CrossHairFollowsAndErasesItself) {
  RABERING_CROSS_SP(100, 150);
  EXPECT_EQ(take(), (std::vector<Line>{{0, 150, 399, 150}, {100, 0, 100, 399}}));
  auto once = bitmap();
  // Moving away and back must restore the first bitmap; a cross hair left behind at either place
  // would make it differ.
  RABERING_CROSS_SP(120, 160);
  RABERING_CROSS_SP(100, 150);
  EXPECT_EQ(bitmap(), once);
}

TEST_F(RubberBand, AnotherProcessMovesTheSameBand) {
  RB_PARAM follow{};
  follow.kx = follow.ky = follow.mx = follow.my = 1;
  follow.dx = code(RB_SPEC_CURSOR_DX);
  follow.dy = code(RB_SPEC_CURSOR_DY);
  param(1, follow);
  draw_one(item(1, {{100, 100}, {0, 0, 1}}));
  RABERING_XY(150, 150, 0);
  EXPECT_NE(osgdc_pixel(dc, 125, 125), kWhite);
  take();
  const char* bin = std::getenv("QOR_BIN");
  // Checked with ASSERT because building a std::string from a null pointer below is undefined.
  ASSERT_NE(bin, nullptr);
  // RBMOVE returns 0 only after it has opened the workspace and moved the cursor; a missing
  // workspace gives 3.
  ASSERT_EQ(qor::proc::run({std::string(bin) + "/RBMOVE", "300", "200", "0"}), 0);
  // The erased line ends at this process's last cursor, (150, 150), so the other process must have
  // read it from the shared state.
  EXPECT_EQ(take(), (std::vector<Line>{{100, 100, 150, 150}, {100, 100, 300, 200}}));
  // (125, 125) lies on the old line and not on the new one, which passes through (200, 150).
  EXPECT_EQ(osgdc_pixel(dc, 125, 125), kWhite);
  EXPECT_NE(osgdc_pixel(dc, 200, 150), kWhite);
  // Both processes see one state: erasing here takes the other's band.
  RABERING_SWITCHOFF();
  EXPECT_TRUE(blank());
}

// A plain TEST without the fixture, so the session mutex is never created here and RABERING_START
// runs without it; drawing has to work all the same.
TEST(RubberBandUnguarded, DrawsWithoutTheSessionMutex) {
  qortest::TempWorkspace ws;
  int32_t dc = osgdc_create(64, 64);
  RABERING_START(dc);
  RB_TRANSFORM t{};
  t.width = t.height = 63;
  t.a = t.e = 1;
  RABERING_MAT(&t, 0, 0, 0);
  RB_ITEM it = item(1, {{10, 10}, {50, 10}});
  control(111, 0, &it, sizeof it, 2);
  control(122, 1);
  EXPECT_EQ(osgdc_log_count(dc), 1);
  EXPECT_EQ(osgdc_pixel(dc, 30, 10), 0x000006u);
}

}  // namespace
