// The cut command run in process on the host's drawing (lent through the
// drawing-database server registered here) with scripted console sessions:
// the selection in both cut modes, back skip, a second pick that takes an
// element out, the undo list, the cut and its write-back, step undo, the
// mode kept between runs and the window.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "command_session.h"
#include "console_support.h"
#include "cutter.h"
#include "cutter_main.h"
#include "drawfix/composite.h"
#include "drawfix/drawfix.h"
#include "drawfix/stored.h"
#include "drawn_element.h"
#include "framework/framework.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qortest/tempdir.h"
#include "y4conlib/console.h"
#include "y4dbcal/elements.h"
#include "y4dbcal/server.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/nubex.h"
#include "writeback.h"

namespace {

constexpr const char* kDrawing = "B:\\HOST.DRW";

// Element numbers of the fixture drawing.
enum : int32_t {
  kLine = 1,    // (0,0)-(30,0): crossed at x 10 and 20
  kCircle = 2,  // centre (15,24), radius 5: crossed twice by y 20
  kPoly = 3,    // (0,-10) (5,-10) (15,-10) (15,-15): crossed in its second segment
  kCut = 4,     // the cutting polyline (10,-20) (10,20) (20,20) (20,-20)
  kFar = 5,     // (100,0)-(110,0): never crossed
  kLeader = 6,  // (5,5) (15,5), arrows (kind 3) at both ends: crossed once
  kDim = 7,     // (5,8)-(15,8), start arrow kind 1, end arrow kind 2: crossed once
};

std::string u8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

using cuttest::Elem;
using cuttest::near;

class Cutter : public ::testing::Test {
 protected:
  // Every case starts on a workspace of its own, so that no cut mode is
  // kept from an earlier one.
  void SetUp() override {
    ws_ = std::make_unique<qortest::TempWorkspace>();
    contest::fresh_drawing(kDrawing);
    {
      drawfix::Builder b(kDrawing);
      ASSERT_TRUE(b.ok());
      ASSERT_EQ(b.line(0, 0, 30, 0), kLine);
      ASSERT_EQ(b.circle(15, 24, 5), kCircle);
      ASSERT_EQ(b.polyline({{0, -10}, {5, -10}, {15, -10}, {15, -15}}), kPoly);
      ASSERT_EQ(b.polyline({{10, -20}, {10, 20}, {20, 20}, {20, -20}}), kCut);
      ASSERT_EQ(b.line(100, 0, 110, 0), kFar);
      ASSERT_EQ(drawfix::add_arrow_polyline(b, {{5, 5}, {15, 5}}, 3, 3), kLeader);
      drawfix::Arrows arrows;
      arrows.end_kind = 2;
      ASSERT_EQ(drawfix::add_dimension(b, 5, 8, 15, 8, arrows), kDim);
      b.close();
    }
    start_ = drawfix::read_elements(kDrawing);
    contest::lend_drawing(kDrawing);
  }
  void TearDown() override {
    contest::end_lent_drawing();
    ws_.reset();
  }

  // One run of the command as the task start-up makes it.
  drawfix::Elements run(const std::string& script, int16_t start_mode = -1) {
    qor::con::reset();
    qor::con::use_script(script);
    cutter::exec_flg = false;
    cutter::mode = start_mode < 0 ? cutter::MODE_NEW : start_mode;
    COMMAND();
    CANCELAF();
    DB_CLOSE(DBCB);
    return drawfix::read_elements(kDrawing);
  }

  static Elem element(int32_t id) { return cuttest::element(kDrawing, id); }

  static std::vector<std::string> errors() {
    std::vector<std::string> out;
    for (auto& l : qor::con::call_log())
      if (l.find("ERROR_DISP") != std::string::npos) out.push_back(l.substr(l.rfind(' ') + 1));
    return out;
  }

  std::unique_ptr<qortest::TempWorkspace> ws_;
  drawfix::Elements start_;
};

// Mode 1: three picks collect, 5 goes on to the cutting line, its pick cuts.
const std::string kCutSession = u8(
    u8"key -611\n"
    "pick 5 0 0.5\n"
    "pick 15 19 0.5\n"
    "pick 2 -10 0.5\n"
    "key 5\n"
    "pick 10 10 0.5\n");

TEST_F(Cutter, ModeOneCollectsAndCutsEveryElement) {
  auto e = run(kCutSession + "key 8\n");
  EXPECT_EQ(errors(), std::vector<std::string>{});
  // The line: three lines, its own record first.
  Elem first = element(kLine);
  EXPECT_EQ(first.kind, 2);
  near(first.data, {0, 0, 10, 0});
  // The appended elements follow the drawing's last one.
  std::vector<int32_t> added;
  for (auto& [id, bytes] : e)
    if (id > kDim) added.push_back(id);
  ASSERT_EQ(added.size(), 2u + 1u + 1u);  // two lines, an arc, a polyline
  near(element(added[0]).data, {10, 0, 20, 0});
  near(element(added[1]).data, {20, 0, 30, 0});
  // The circle: two arcs.
  EXPECT_EQ(element(kCircle).kind, 3);
  EXPECT_EQ(element(added[2]).kind, 3);
  // The polyline: two polylines meeting at the cut point.
  near(element(kPoly).vertices, {0, -10, 5, -10, 10, -10});
  EXPECT_EQ(element(kPoly).vertices.size(), 6u);
  near(element(added[3]).vertices, {10, -10, 15, -10, 15, -15});
  EXPECT_EQ(element(added[3]).layno, element(kPoly).layno);
  // The cutting line and the far line are as they were.
  EXPECT_EQ(e.at(kCut), start_.at(kCut));
  EXPECT_EQ(e.at(kFar), start_.at(kFar));
}

// A leader and a dimension line cut once: each piece keeps the arrow of
// the end of the whole it holds.
TEST_F(Cutter, ArrowsStayAtTheEndsOfTheWhole) {
  auto e = run("key -611\npick 7 5 0.5\npick 7 8 0.5\nkey 5\npick 10 -15 0.5\nkey 8\n");
  ASSERT_EQ(e.size(), start_.size() + 2);
  const int32_t leader2 = kDim + 1, dim2 = kDim + 2;
  const Elem l1 = element(kLeader), l2 = element(leader2);
  EXPECT_EQ(l1.kind, 10);
  EXPECT_EQ(l2.kind, 10);
  near(l1.vertices, {5, 5, 10, 5});
  near(l2.vertices, {10, 5, 15, 5});
  EXPECT_EQ(std::vector<int16_t>(l1.arrows.begin(), l1.arrows.begin() + 2), (std::vector<int16_t>{3, 1}));
  EXPECT_EQ(std::vector<int16_t>(l2.arrows.begin(), l2.arrows.begin() + 2), (std::vector<int16_t>{3, 2}));
  const Elem d1 = element(kDim), d2 = element(dim2);
  EXPECT_EQ(d2.kind, 11);
  near(d1.data, {5, 8, 10, 8});
  near(d2.data, {10, 8, 15, 8});
  // Start arrow kind and side, end arrow kind and side.
  EXPECT_EQ(d1.arrows, (std::vector<int16_t>{1, 1, 0, 1}));
  EXPECT_EQ(d2.arrows, (std::vector<int16_t>{0, 1, 2, 1}));
}

// A cutting line crossing an element more often than the stores hold
// leaves it whole and says so, instead of writing it cut short.
TEST_F(Cutter, TooManyCrossingsLeaveTheElementWhole) {
  drawfix::Points zigzag;
  for (int i = 0; i <= 600; ++i) zigzag.push_back({200 + 0.1 * i, i % 2 ? 1.0 : -1.0});
  int32_t target = 0, cutting = 0;
  {
    drawfix::Builder b(kDrawing);
    target = b.line(190, 0, 270, 0);
    cutting = b.polyline(zigzag);
    b.close();
  }
  start_ = drawfix::read_elements(kDrawing);
  auto e = run("pick 265 0 0.5\npick 200.075 0.5 0.1\nkey 8\n");
  EXPECT_EQ(e.at(target), start_.at(target));
  EXPECT_EQ(e.size(), start_.size());
  EXPECT_EQ(errors(), std::vector<std::string>{"154"});
  EXPECT_NE(cutting, 0);
}

// A circle cut at its seam (angle 0) and once more: two arcs, no rejoin.
// An element the cutting line misses stays as it was.
TEST_F(Cutter, CircleCutAtItsSeamIsNotRejoined) {
  int32_t circle = 0;
  {
    drawfix::Builder b(kDrawing);
    circle = b.circle(300, 0, 5);
    b.line(310, -5, 290, 15);  // through (305,0) and (300,5)
    b.close();
  }
  start_ = drawfix::read_elements(kDrawing);
  auto e = run("key -611\npick 295 0 0.5\npick 105 0 0.5\nkey 5\npick 308 -3 0.5\nkey 8\n");
  ASSERT_EQ(e.size(), start_.size() + 1);
  EXPECT_EQ(e.at(kFar), start_.at(kFar));
  const Elem first = element(circle), second = element(e.rbegin()->first);
  EXPECT_EQ(first.kind, 3);
  EXPECT_EQ(second.kind, 3);
  near({first.data[0], first.data[1], first.data[4], first.data[5]}, {305, 0, 300, 5});
  near({second.data[0], second.data[1], second.data[4], second.data[5]}, {300, 5, 305, 0});
}

// A contour and a Bezier curve, each of two segments, cut inside their
// second segment: two elements each, the first over the element's own
// record ending at the cut point, the second appended from it.
TEST_F(Cutter, ContourAndBezierBreakOnlyAtACutInsideASegment) {
  int32_t contour = 0, bezier = 0;
  {
    drawfix::Builder b(kDrawing);
    const int16_t la = drawfix::line_attr(b);
    drawfix::Stored c(17, 1, la);  // (0,200) (10,200) (20,200), tangents 0
    for (double x : {0.0, 10.0, 20.0}) c.reals({x, 200, 0}).zeros(8);
    contour = b.raw(c.bytes.data(), c.bytes.size());
    drawfix::Stored z(27, 1, la);  // (60,200) to (70,200) to (80,200)
    z.zeros(9).reals({60, 200, 60, 205, 70, 205, 70, 200, 70, 195, 80, 195, 80, 200});
    bezier = b.raw(z.bytes.data(), z.bytes.size());
    b.close();
  }
  uint8_t dbcb[kDbcalDbcbSize] = {};
  ASSERT_EQ(DB_OPEN_LONG(dbcb, kDrawing), 0);
  for (auto [pid, x] : {std::pair{contour, 15.0}, std::pair{bezier, 75.0}}) {
    cutter::BOUNDARY_BUFFER_PUT(cutter::bound_line(x, 150, x, 250), true);
    ASSERT_EQ(cutter::CUT_BUFFER_FIGURE(dbcb, pid), cutter::CutOutcome::Cut) << pid;
    cutter::CUT_BUFFER_DBPUT(dbcb, pid);
  }
  DB_CLOSE(dbcb);
  const drawfix::Elements e = drawfix::read_elements(kDrawing);
  ASSERT_EQ(e.size(), start_.size() + 4);
  const int32_t contour2 = bezier + 1, bezier2 = bezier + 2;

  struct Read {
    int16_t kind = 0, layno = 0;
    std::vector<double> v;  // contour: x, y, tangent, length; Bezier: x, y
  };
  auto read = [](int32_t id) {
    Read out;
    uint8_t db[kDbcalDbcbSize] = {};
    if (DB_OPEN_LONG(db, kDrawing) != 0) return out;
    DBCAL_ELEMENT rec{};
    if (DB_SEEK(db, id) == 0 && DB_READ_EX2(db, &rec) == 0) {
      out.kind = rec.kind, out.layno = rec.layno;
      DBCAL_CONTA_POINT p{};
      double x = 0, y = 0;
      if (rec.kind == 17)
        while (DB_CONTA_POINT_READ(db, &p) == 0) {
          out.v.insert(out.v.end(), {p.x, p.y, p.dang, p.params});
          EXPECT_EQ(p.params, p.parame);
        }
      else
        while (DB_COORD_READ(db, &x, &y) == 0) out.v.insert(out.v.end(), {x, y});
    }
    DB_CLOSE(db);
    return out;
  };
  // Contour: vertex lengths are the chords of the segments that follow,
  // 0 at each element's end.
  const Read c1 = read(contour), c2 = read(contour2);
  EXPECT_EQ(c1.kind, 17);
  EXPECT_EQ(c2.kind, 17);
  EXPECT_EQ(c2.layno, c1.layno);
  ASSERT_EQ(c1.v.size(), 12u);
  near(c1.v, {0, 200, 0, 10, 10, 200, 0, 5, 15, 200, 0, 0});
  near(c2.v, {15, 200, 0, 5, 20, 200, 0, 0});
  EXPECT_EQ(c2.v.size(), 8u);
  // Bezier: the whole first segment, the first half of the second, ending
  // at the cut; then the second half from the cut to the end.
  const Read z1 = read(bezier), z2 = read(bezier2);
  EXPECT_EQ(z1.kind, 27);
  EXPECT_EQ(z2.kind, 27);
  near(z1.v, {60, 200, 60, 205, 70, 205, 70, 200, 70, 197.5, 72.5, 196.25, 75, 196.25});
  EXPECT_EQ(z1.v.size(), 14u);
  near(z2.v, {75, 196.25, 77.5, 196.25, 80, 197.5, 80, 200});
  EXPECT_EQ(z2.v.size(), 8u);
}

TEST_F(Cutter, StepUndoAfterTheCutRestoresTheDrawing) {
  auto e = run(kCutSession + u8(u8"popup \"ＳｔｅｐＵＮＤＯ\"\nkey 8\n"));
  EXPECT_EQ(e, start_);
}

TEST_F(Cutter, ScenariosOfTheSelection) {
  struct Case {
    const char* name;
    std::string script;
    bool line_cut;                    // the line became three
    std::vector<std::string> errors;  // ERROR_DISP numbers shown, in order
  };
  const Case cases[] = {
      {"mode 0: a pick goes straight to the cutting line", "pick 5 0 0.5\npick 10 10 0.5\nkey 8\n", true, {}},
      {"5 with an empty selection ends the command", "key 5\npick 5 0 0.5\n", false, {}},
      {"a second pick takes the element out again",
       "key -611\npick 5 0 0.5\npick 5 0 0.5\npick 105 0 0.5\nkey 5\npick 10 10 0.5\nkey 8\n", false, {"0"}},
      {"back skip drops the last group",
       u8(u8"key -611\npick 105 0 0.5\npick 5 0 0.5\npopup \"ＢａｃｋＳｋｉｐ\"\nkey 5\npick 10 10 0.5\nkey 8\n"),
       false, {"0"}},
      {"nothing at a pick gives 132", "pick 500 500 0.5\nkey 7\n", false, {"132"}},
      {"the next candidate replaces the last pick",
       u8(u8"key -611\npick 10 0 0.5\npopup \"次候補\"\nkey 5\npick 10 10 0.5\nkey 8\n"), true, {}},
      {"an area over selected elements only gives 302",
       u8(u8"key -611\npick 5 0 0.5\npopup \"範囲指定\"\npick -1 -1\npick 9 1\nkey 7\n"), false, {"302"}},
      {"an empty undo list selects nothing", "key 30\nkey 7\n", false, {}},
      {"7 leaves what was entered uncut", "key -611\npick 5 0 0.5\nkey 5\nkey 7\n", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    run(c.script);
    const Elem line = element(kLine);
    EXPECT_NEAR(line.data[2], c.line_cut ? 10 : 30, 1e-6);
    EXPECT_EQ(errors(), c.errors);
  }
}

// 30 takes the elements of the last operation as a selection: after a cut
// they are there, and 5 goes on to the cutting-line field (where nothing
// at the pick gives 132); on a fresh drawing the list is empty and 5 ends.
TEST_F(Cutter, UndoListSelectsTheLastCut) {
  const std::string script = "key 30\nkey 5\npick 500 500 0.5\nkey 7\n";
  run(script);
  EXPECT_EQ(errors(), std::vector<std::string>{});
  run("pick 5 0 0.5\npick 10 10 0.5\nkey 8\n");
  ASSERT_NEAR(element(kLine).data[2], 10, 1e-6);
  run(script);
  EXPECT_EQ(errors(), std::vector<std::string>{"132"});
}

TEST_F(Cutter, CutModeSurvivesToTheNextRun) {
  run("key -611\nkey 7\n");
  EXPECT_EQ(cutter::mode, cutter::MODE_ADD);
  run("key 7\n", cutter::MODE_NEW);  // loaded from the command-input store
  EXPECT_EQ(cutter::mode, cutter::MODE_ADD);
  run("key -611\nkey 7\n");
  run("key 7\n", cutter::MODE_ADD);
  EXPECT_EQ(cutter::mode, cutter::MODE_NEW);
}

TEST_F(Cutter, Window) {
  run("snapshot cutter\nkey -611\nsnapshot add\nkey 7\n");
  contest::expect_golden("cutter_window.txt", contest::session(qor::con::snapshots()));
}

}  // namespace
