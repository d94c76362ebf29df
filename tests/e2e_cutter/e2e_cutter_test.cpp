// CUTTER under qorhost: mode 1, a line and a circle picked, an area over a
// polyline, a leader and a dimension line (an area that does not reach
// the cutting polyline: an area takes what it touches), then the cutting polyline picked
// and the end key 8. Every selected element is cut where the cutting
// polyline crosses it and written back in pieces.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "drawfix/composite.h"
#include "drawn_element.h"
#include "drawfix/drawfix.h"
#include "qcore/record.h"
#include "qortest/host.h"
#include "y4dbcal/elements.h"
#include "y4dbcal/y4dbcal.h"

namespace {

constexpr const char* kDrawing = "B:\\HOST.DRW";

enum : int32_t { kLine = 1, kCircle, kPoly, kLeader, kDim, kCut, kFirstAdded };

const char8_t* kSession =
    u8"key -611\n"
    u8"pick 5 0 0.5\n"
    u8"pick 15 19 0.5\n"
    u8"popup \"範囲指定\"\n"
    u8"pick -1 -11\n"
    u8"pick 9 9\n"
    u8"key 5\n"
    u8"pick 10 -15 0.5\n"
    u8"key 8\n";

using cuttest::Elem;
using cuttest::near;

Elem element(int32_t id) { return cuttest::element(kDrawing, id); }

TEST(CutterE2e, ModeOneSelectionCutByAPolyline) {
  qortest::HostWorkspace host;
  auto init = host.init();
  ASSERT_EQ(init.code, 0) << init.out;
  ASSERT_TRUE(host.open());
  {
    drawfix::Builder b(kDrawing);
    ASSERT_TRUE(b.ok());
    ASSERT_EQ(b.line(0, 0, 30, 0), kLine);
    ASSERT_EQ(b.circle(15, 24, 5), kCircle);
    ASSERT_EQ(b.polyline({{0, -10}, {5, -10}, {15, -10}, {15, -15}}), kPoly);
    ASSERT_EQ(drawfix::add_arrow_polyline(b, {{5, 5}, {15, 5}}, 3, 3), kLeader);
    drawfix::Arrows arrows;
    arrows.end_kind = 2;
    ASSERT_EQ(drawfix::add_dimension(b, 5, 8, 15, 8, arrows), kDim);
    ASSERT_EQ(b.polyline({{10, -20}, {10, 20}, {20, 20}, {20, -20}}), kCut);
    b.close();
  }
  const drawfix::Elements before = drawfix::read_elements(kDrawing);
  auto script = host.write("session.txt", reinterpret_cast<const char*>(kSession));
  auto r = host.host({"run", "CUTTER", "--drawing", kDrawing, "--timeout", "20000"},
                     {{"QOR_CONSOLE_SCRIPT", script.string()}});
  ASSERT_EQ(r.code, 0) << r.out;

  const drawfix::Elements after = drawfix::read_elements(kDrawing);
  // Two more lines, one more arc, polyline, leader and dimension line.
  ASSERT_EQ(after.size(), before.size() + 6);
  EXPECT_EQ(after.at(kCut), before.at(kCut));
  // The appended pieces, by kind, in the order they were written.
  std::map<int16_t, std::vector<int32_t>> added;
  for (auto& [id, bytes] : after)
    if (id >= kFirstAdded) added[qor::ld_i16(bytes.data())].push_back(id);
  ASSERT_EQ(added[2].size(), 2u);
  ASSERT_EQ(added[3].size(), 1u);
  ASSERT_EQ(added[6].size(), 1u);
  ASSERT_EQ(added[10].size(), 1u);
  ASSERT_EQ(added[11].size(), 1u);

  // The line: its own record holds the first piece; the pieces keep layer,
  // pen and line type.
  const Elem line = element(kLine);
  near(line.data, {0, 0, 10, 0});
  for (int32_t id : added[2]) {
    const Elem piece = element(id);
    EXPECT_EQ(piece.layno, line.layno);
    EXPECT_EQ(piece.pen, line.pen);
    EXPECT_EQ(piece.ltype, line.ltype);
  }
  near(element(added[2][0]).data, {10, 0, 20, 0});
  near(element(added[2][1]).data, {20, 0, 30, 0});
  // The circle: two arcs, meeting where y 20 crosses it.
  near(element(kCircle).data, {18, 20, 20, 24, 12, 20});
  near(element(added[3][0]).data, {12, 20, 15, 19, 18, 20});
  // The polyline, cut in its second segment.
  near(element(kPoly).vertices, {0, -10, 5, -10, 10, -10});
  near(element(added[6][0]).vertices, {10, -10, 15, -10, 15, -15});
  // The leader: one arrow on each piece, at its end of the whole.
  const Elem leader = element(kLeader), leader2 = element(added[10][0]);
  near(leader.vertices, {5, 5, 10, 5});
  near(leader2.vertices, {10, 5, 15, 5});
  EXPECT_EQ(std::vector<int16_t>(leader.arrows.begin(), leader.arrows.begin() + 2), (std::vector<int16_t>{3, 1}));
  EXPECT_EQ(std::vector<int16_t>(leader2.arrows.begin(), leader2.arrows.begin() + 2), (std::vector<int16_t>{3, 2}));
  // The dimension line: start arrow on the first piece, end arrow on the
  // second.
  const Elem dim = element(kDim), dim2 = element(added[11][0]);
  near(dim.data, {5, 8, 10, 8});
  near(dim2.data, {10, 8, 15, 8});
  EXPECT_EQ(dim.arrows, (std::vector<int16_t>{1, 1, 0, 1}));
  EXPECT_EQ(dim2.arrows, (std::vector<int16_t>{0, 1, 2, 1}));
}

}  // namespace
