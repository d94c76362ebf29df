// DXF entities read into a drawing: small DXF files of one or a few
// entities through the reader, the primitives read back through the
// drawing interface and compared with the expected records.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cnvrtr/cnvrtr.h"
#include "cond_fixture.h"
#include "dxfin_support.h"
#include "cnvrtr/dxf_cond.h"
#include "core/shape_io.h"
#include "dxfin/convert.h"
#include "dxfin/driver.h"
#include "dxfin/params.h"
#include "dxfin/prim_checks.h"
#include "dxfin/strbuf.h"
#include "y4dbcal/elements.h"

namespace {

using namespace cnvrtr;
using cnvtest::CondDrawing;

using Pairs = std::vector<std::pair<int, std::string>>;

// One element of the drawing as dump reads it back. Lines, arcs, circles and the placing of
// strings are checked in s; what follows the record goes elsewhere: text for a PKD_STRING, pts and
// dirs side by side for a PKD_CONTA (dirs[i] belongs to pts[i]), pts alone for the other kinds.
// Fields a kind does not use stay empty.
struct Elem {
  shape s{};
  int16_t rest = 0;  // bytes behind the record
  std::vector<std::pair<double, double>> pts;
  std::vector<double> dirs;  // contour vertices: their directions
  std::string text;
};

// Tolerance for coordinates that went through the text of the DXF file and the reader's
// arithmetic. Values that are merely copied, such as vertices on whole numbers, are compared
// exactly in several tests.
constexpr double kEps = 1e-6;

// A test hands its group pairs to read, which writes them as a DXF file, converts it into dbcb and
// returns what dump finds there. The drawing is not emptied between calls, so a second read in one
// test also returns the elements of the first.
class DxfInEntities : public cnvtest::ConvertDrawingTemp {
 protected:

  // Reads a DXF of an empty TABLES section and the given entities; answers
  // every element of the drawing.
  std::vector<Elem> read(const Pairs& entities, const Pairs& header = {}) {
    std::string dxf;
    // A DXF group is two lines, the code and then its value. The values go out unchanged, so a
    // test can put raw CP932 bytes into a text.
    auto put = [&](int code, const std::string& v) { dxf += std::to_string(code) + "\r\n" + v + "\r\n"; };
    if (!header.empty()) {
      put(0, "SECTION");
      put(2, "HEADER");
      for (const auto& [c, v] : header) put(c, v);
      put(0, "ENDSEC");
    }
    put(0, "SECTION");
    put(2, "TABLES");
    put(0, "ENDSEC");
    put(0, "SECTION");
    put(2, "ENTITIES");
    for (const auto& [c, v] : entities) put(c, v);
    put(0, "ENDSEC");
    put(0, "EOF");
    qortest::write_file(qor::host_path("B:\\T.DXF").path, dxf);
    // Starts at a value that is not success, so a reader that never sets its answer fails the
    // check. The check is an EXPECT because an ASSERT cannot stand in a function that returns a
    // value; after a failure the dump is still taken.
    int32_t rtn = -1;
    dxfin::DXFINCONVERTSUB(dbcb, "B:\\T.DXF", false, 0, false, 1.0, &rtn);
    EXPECT_EQ(rtn, 0);
    return dump();
  }

  std::vector<Elem> dump() {
    std::vector<Elem> out;
    // Walks from the first element until a step answers non-zero. A drawing without elements gives
    // an empty vector, which BlankTextsAreLeftOut relies on.
    for (uint8_t r = ::DB_HEAD(dbcb); r == 0; r = ::DB_SKP(dbcb)) {
      Elem e;
      // The record has to be read first: it leaves the cursor on the data behind it, so the rest
      // is measured there, before the branches below consume that data.
      if (DB_READ_EX(dbcb, &e.s) != 0) break;
      ::DB_REST_RECORD(dbcb, &e.rest);
      if (e.s.prm_kind == PKD_STRING) {
        // A length byte followed by the characters. The reader cuts texts at 80 bytes, so a piece
        // and its length take 81 of the 84.
        uint8_t buf[84] = {};
        ::DB_STR_READ(dbcb, buf);
        e.text = std::string(reinterpret_cast<const char*>(buf + 1), buf[0]);
      } else if (e.s.prm_kind == PKD_CONTA) {
        DBCAL_CONTA_POINT p{};
        while (::DB_CONTA_POINT_READ(dbcb, &p) == 0) {
          const double x = p.x, y = p.y, d = p.dang;
          e.pts.emplace_back(x, y);
          e.dirs.push_back(d);
        }
      } else {
        double x = 0, y = 0;
        while (::DB_COORD_READ(dbcb, &x, &y) == 0) e.pts.emplace_back(x, y);
      }
      out.push_back(e);
    }
    return out;
  }
};

// One entity's pairs: its name, layer "0", then the given groups.
Pairs entity(const std::string& name, const Pairs& groups) {
  // The order of the pairs is kept, and it matters: repeated 10 and 20 groups are successive
  // vertices, and a 42 belongs to the vertex before it.
  Pairs p{{0, name}, {8, "0"}};
  p.insert(p.end(), groups.begin(), groups.end());
  return p;
}

// Puts entities one after the other in the given order, so that the VERTEX entities and the SEQEND
// follow the POLYLINE they belong to.
Pairs join(std::initializer_list<Pairs> parts) {
  Pairs out;
  for (const Pairs& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Ten significant digits: 2 * M_PI becomes 6.283185307, about 2e-10 short of the full turn, and
// the ellipse tests expect the reader to take it as a whole turn all the same.
std::string num(double v) {
  char b[64];
  std::snprintf(b, sizeof b, "%.10g", v);
  return b;
}

// Centre (10, 20), radius -5, from 0 to 90 degrees. The ends lie where radius 5 puts them, at (15,
// 20) and (10, 25); only the point between them changes sides, to about (6.46, 16.46).
TEST_F(DxfInEntities, ArcOfNegativeRadiusRunsThroughTheOppositeSide) {
  const auto el = read(entity("ARC", {{10, "10"}, {20, "20"}, {40, "-5"}, {50, "0"}, {51, "90"}}));
  ASSERT_EQ(el.size(), 1u);
  const arc_rec& a = el[0].s.arc;
  EXPECT_EQ(a.pkd, PKD_Arch);
  EXPECT_NEAR(a.xs, 15, kEps);
  EXPECT_NEAR(a.ys, 20, kEps);
  EXPECT_NEAR(a.xe, 10, kEps);
  EXPECT_NEAR(a.ye, 25, kEps);
  // Half the sweep plus a half turn: at 225 degrees, not 45.
  EXPECT_NEAR(a.xt, 10 - 5 / std::sqrt(2.0), kEps);
  EXPECT_NEAR(a.yt, 20 - 5 / std::sqrt(2.0), kEps);
}

TEST_F(DxfInEntities, SolidAndTraceWithEqualLastCornersAreTriangles) {
  const Pairs corners{{10, "0"}, {20, "0"}, {11, "10"}, {21, "0"}, {12, "5"}, {22, "8"}, {13, "5"}, {23, "8"}};
  const auto el = read(join({entity("SOLID", corners), entity("TRACE", corners)}));
  // Without conditions both are fills: the box circle, then three edges.
  ASSERT_EQ(el.size(), 2u);
  for (const Elem& e : el) {
    EXPECT_EQ(e.s.prm_kind, PKD_FILL);
    // Each part of a fill takes 50 bytes behind the record: the circle and three edges make 200,
    // and the four edges of the quad below make 250.
    EXPECT_EQ(e.rest, 4 * 50);
  }
  Pairs quad = corners;
  // Depends on the y of the fourth corner being the last pair: (5, 9) now differs from the third
  // corner (5, 8), so the shape keeps four edges.
  quad.back().second = "9";
  // The drawing still holds the two triangles, so the new fill is the last element, not the first.
  EXPECT_EQ(read(entity("SOLID", quad)).back().rest, 5 * 50);
}

TEST_F(DxfInEntities, TraceAsOutlineOrCentreLine) {
  // The corners go in rows, not around the shape: 0 and 1 are the bottom edge, 2 and 3 the top
  // one. The outline therefore has to swap the last two, or it would cross itself.
  const Pairs corners{{10, "0"}, {20, "0"}, {11, "10"}, {21, "0"}, {12, "0"}, {22, "8"}, {13, "10"}, {23, "8"}};
  for (uint8_t mode : {1, 2}) {
    SCOPED_TRACE(int(mode));
    auto file = std::make_unique<dxfin::File>();
    // Gives all 256 colours an entry, from 1 to 256, so none is left at 0.
    for (int c = 0; c < 256; ++c) file->pclr.tbl[c] = {int16_t(c + 1), int16_t(c + 1)};
    file->prm.grp[dxfin::_TRACE] = mode;
    // Has to be written before read, which converts by the conditions found at that moment; each
    // round replaces the file of the round before.
    write_cond("DXFIN.XXX", file.get(), dxfin::kFileSize);
    const auto el = read(entity("TRACE", corners));
    // Works because the modes run in the order 1, 2 on one drawing: one element after the first
    // round, two after the second.
    ASSERT_EQ(el.size(), size_t(mode));  // the outline of the first round stays
    const Elem& e = el.back();
    if (mode == 1) {
      // Corners 0, 1, 3, 2, closed.
      const std::vector<std::pair<double, double>> want{{0, 0}, {10, 0}, {10, 8}, {0, 8}, {0, 0}};
      EXPECT_EQ(e.s.prm_kind, PKD_POLY);
      EXPECT_EQ(e.pts, want);
    } else {
      EXPECT_EQ(e.s.prm_kind, PKD_Line);
      // The centre line joins the middles of the two rows: (0, 0) and (10, 0) give (5, 0), (0, 8)
      // and (10, 8) give (5, 8).
      EXPECT_NEAR(e.s.line.xs, 5, kEps);
      EXPECT_NEAR(e.s.line.ys, 0, kEps);
      EXPECT_NEAR(e.s.line.xe, 5, kEps);
      EXPECT_NEAR(e.s.line.ye, 8, kEps);
    }
  }
}

TEST_F(DxfInEntities, VertexWithItsZFirstKeepsItInTheObjectTransform) {
  // Extrusion (1, 0, 0): world x is the object z, world y the object x.
  const auto el = read(join({entity("POLYLINE", {{66, "1"}, {70, "0"}, {210, "1"}, {220, "0"}, {230, "0"}}),
                             Pairs{{0, "VERTEX"}, {8, "0"}, {30, "7"}, {10, "1"}, {20, "2"}},
                             Pairs{{0, "VERTEX"}, {8, "0"}, {10, "3"}, {20, "4"}, {30, "9"}},
                             Pairs{{0, "VERTEX"}, {8, "0"}, {10, "5"}, {20, "6"}, {30, "11"}},
                             Pairs{{0, "SEQEND"}, {8, "0"}}}));
  ASSERT_EQ(el.size(), 1u);
  ASSERT_EQ(el[0].pts.size(), 3u);
  // The first vertex has its 30 before its 10. If the 10 cleared the z already read, this x would
  // be 0 instead of 7. The object y (2, 4, 6) becomes the world z and does not show in the
  // drawing.
  EXPECT_NEAR(el[0].pts[0].first, 7, kEps);
  EXPECT_NEAR(el[0].pts[0].second, 1, kEps);
  EXPECT_NEAR(el[0].pts[1].first, 9, kEps);
  EXPECT_NEAR(el[0].pts[2].first, 11, kEps);
}

TEST_F(DxfInEntities, PolylineOf2500PointsIsWrittenIn1000PointRecords) {
  Pairs p = entity("LWPOLYLINE", {{90, "2500"}, {70, "0"}});
  for (int i = 0; i < 2500; ++i) {
    // The y alternates between 0 and 1, so no two neighbours are equal and none is dropped as a
    // repeated point.
    p.emplace_back(10, num(i));
    p.emplace_back(20, num(i % 2));
  }
  const auto el = read(p);
  ASSERT_EQ(el.size(), 3u);
  EXPECT_EQ(el[0].pts.size(), 1000u);
  EXPECT_EQ(el[1].pts.size(), 1000u);
  // The second record repeats one point and adds 999, which makes 1999 points used; the last holds
  // the repeated one and the remaining 501.
  EXPECT_EQ(el[2].pts.size(), 502u);
  // Each record starts with the last point of the one before.
  EXPECT_EQ(el[1].pts.front(), el[0].pts.back());
  EXPECT_EQ(el[2].pts.front(), el[1].pts.back());
  EXPECT_NEAR(el[2].pts.back().first, 2499, kEps);
}

TEST_F(DxfInEntities, PolylinesLoseRepeatedPointsAndCloseOnce) {
  const auto el = read(join({
      entity("LWPOLYLINE", {{70, "0"}, {10, "0"}, {20, "0"}, {10, "5"}, {20, "0"}, {10, "5"}, {20, "0"},
                            {10, "5"}, {20, "0"}, {10, "5"}, {20, "5"}}),
      entity("LWPOLYLINE", {{70, "1"}, {10, "0"}, {20, "0"}, {10, "5"}, {20, "0"}, {10, "5"}, {20, "5"},
                            {10, "0"}, {20, "0"}}),
      entity("LWPOLYLINE", {{70, "1"}, {10, "0"}, {20, "0"}, {10, "5"}, {20, "0"}, {10, "5"}, {20, "5"}}),
      entity("LWPOLYLINE", {{70, "0"}, {10, "0"}, {20, "0"}, {10, "3"}, {20, "4"}}),
      entity("LWPOLYLINE", {{70, "0"}, {10, "1"}, {20, "1"}}),
  }));
  ASSERT_EQ(el.size(), 4u);
  EXPECT_EQ(el[0].pts.size(), 3u);  // (5, 0) once
  EXPECT_EQ(el[1].pts.size(), 4u);  // already closed: no extra point
  EXPECT_EQ(el[2].pts.size(), 4u);  // closed: the first point again
  EXPECT_EQ(el[2].pts.back(), el[2].pts.front());
  EXPECT_EQ(el[3].s.prm_kind, PKD_Line);  // two points: a line; one point: nothing
}

// A bulge is the tangent of a quarter of the arc's angle, so 1 is a half circle, here around (1,
// 0). Positive means counter-clockwise, so the way from (0, 0) to (2, 0) passes below, through (1,
// -1). The polyline comes out as separate elements, one per segment.
TEST_F(DxfInEntities, BulgesBecomeArcs) {
  // (0, 0) -> (2, 0) with bulge 1, then a straight segment to (2, 3).
  const auto el = read(entity("LWPOLYLINE", {{70, "0"}, {10, "0"}, {20, "0"}, {42, "1"}, {10, "2"}, {20, "0"},
                                             {10, "2"}, {20, "3"}}));
  ASSERT_EQ(el.size(), 2u);
  ASSERT_EQ(el[0].s.prm_kind, PKD_Arch);
  EXPECT_NEAR(el[0].s.arc.xt, 1, kEps);
  EXPECT_NEAR(el[0].s.arc.yt, -1, kEps);
  EXPECT_EQ(el[1].s.prm_kind, PKD_Line);
  EXPECT_NEAR(el[1].s.line.ye, 3, kEps);
}

// The points zigzag: (0, 0), (10, 10), (20, 0), (30, 10), (40, 0). The leader takes the first
// three, and the polyline starts again at (20, 0) so that no gap opens between them.
TEST_F(DxfInEntities, LeaderOfFivePointsIsALeaderOfThreeAndAPolyline) {
  Pairs p = entity("LEADER", {{71, "1"}, {76, "5"}});
  for (int i = 0; i < 5; ++i) {
    p.emplace_back(10, num(i * 10));
    p.emplace_back(20, num(i % 2 * 10));
    p.emplace_back(30, "0");
  }
  const auto el = read(p);
  ASSERT_EQ(el.size(), 2u);
  EXPECT_EQ(el[0].s.prm_kind, PKD_PCLine);
  ASSERT_EQ(el[0].pts.size(), 3u);
  EXPECT_EQ(el[1].s.prm_kind, PKD_POLY);
  ASSERT_EQ(el[1].pts.size(), 3u);
  EXPECT_EQ(el[1].pts.front(), el[0].pts.back());
  EXPECT_NEAR(el[1].pts.back().first, 40, kEps);
}

// The limit of 0.0001 is itself still drawn: the line of 0.00005 goes and the one of exactly
// 0.0001 stays. The circle and the arc are left out for their radius.
TEST_F(DxfInEntities, ShortLinesAreLeftOut) {
  const auto el = read(join({
      entity("LINE", {{10, "1"}, {20, "1"}, {11, "1.00005"}, {21, "1"}}),
      entity("LINE", {{10, "0"}, {20, "0"}, {11, "0.0001"}, {21, "0"}}),
      entity("CIRCLE", {{10, "0"}, {20, "0"}, {40, "0.00005"}}),
      entity("ARC", {{10, "0"}, {20, "0"}, {40, "0"}, {50, "0"}, {51, "90"}}),
  }));
  ASSERT_EQ(el.size(), 1u);
  // Much tighter than kEps, which would be a hundredth of the whole length here.
  EXPECT_NEAR(el[0].s.line.xe, 0.0001, 1e-12);
}

TEST_F(DxfInEntities, PolyfaceFacesChainIntoOneOutline) {
  // Six vertices, faces (1, 2, 3, 4) and (4, 3, 5, 6): outline 1, 2, 3, 5, 6, 4, 1.
  const double v[6][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {10, 20}, {0, 20}};
  // Flag 64 marks a polyface mesh. Its vertices come first with flags 192 (128 + 64), then its
  // faces with 128 alone, whose groups 71 to 74 number the vertices from 1.
  Pairs p = entity("POLYLINE", {{66, "1"}, {70, "64"}, {71, "6"}, {72, "2"}});
  for (const auto& q : v) {
    p.insert(p.end(), {{0, "VERTEX"}, {8, "0"}, {10, num(q[0])}, {20, num(q[1])}, {30, "0"}, {70, "192"}});
  }
  p.insert(p.end(), {{0, "VERTEX"}, {8, "0"}, {10, "0"}, {20, "0"}, {30, "0"}, {70, "128"},
                     {71, "1"}, {72, "2"}, {73, "3"}, {74, "4"}});
  // A negative number marks the edge that starts there as invisible; the vertex is still number 3.
  // The edge between 3 and 4 is shared by both faces and disappears from the joined outline.
  p.insert(p.end(), {{0, "VERTEX"}, {8, "0"}, {10, "0"}, {20, "0"}, {30, "0"}, {70, "128"},
                     {71, "4"}, {72, "-3"}, {73, "5"}, {74, "6"}});
  p.insert(p.end(), {{0, "SEQEND"}, {8, "0"}});
  const auto el = read(p);
  ASSERT_EQ(el.size(), 1u);
  const std::vector<std::pair<double, double>> want{{0, 0}, {10, 0}, {10, 10}, {10, 20}, {0, 20}, {0, 10}, {0, 0}};
  EXPECT_EQ(el[0].pts, want);
}

TEST_F(DxfInEntities, PolyfaceFaceNamingNoVertexLeavesThePointOut) {
  // A triangle (fourth number 0) and a face naming vertex 9 of a mesh of 3.
  Pairs p = entity("POLYLINE", {{66, "1"}, {70, "64"}});
  for (const auto& q : {std::pair{0, 0}, {10, 0}, {10, 10}}) {
    p.insert(p.end(), {{0, "VERTEX"}, {8, "0"}, {10, num(q.first)}, {20, num(q.second)}, {70, "192"}});
  }
  // These faces carry no coordinates of their own, and the header above gives no counts, so the
  // reader has to manage without either.
  p.insert(p.end(), {{0, "VERTEX"}, {8, "0"}, {70, "128"}, {71, "1"}, {72, "2"}, {73, "3"}, {74, "0"}});
  p.insert(p.end(), {{0, "VERTEX"}, {8, "0"}, {70, "128"}, {71, "1"}, {72, "9"}, {73, "3"}, {74, "0"}});
  p.insert(p.end(), {{0, "SEQEND"}, {8, "0"}});
  const auto el = read(p);
  ASSERT_EQ(el.size(), 2u);
  const std::vector<std::pair<double, double>> tri{{0, 0}, {10, 0}, {10, 10}, {0, 0}};
  EXPECT_EQ(el[0].pts, tri);
  const std::vector<std::pair<double, double>> rest{{0, 0}, {10, 10}, {0, 0}};  // vertex 9 left out
  EXPECT_EQ(el[1].pts, rest);
}

// 9 is 8 (3-D) plus 1 (closed), so the 3-D bit has to be tested by itself and not by comparing the
// whole value. The extrusion (0, 0, -1) would turn x into -x, as it does for the LWPOLYLINE.
TEST_F(DxfInEntities, ThreeDPolylineIsKnownByItsFlagBits) {
  // Flags 9: a closed 3-D polyline, world coordinates whatever its extrusion.
  const auto el = read(join({entity("POLYLINE", {{66, "1"}, {70, "9"}, {210, "0"}, {220, "0"}, {230, "-1"}}),
                             Pairs{{0, "VERTEX"}, {8, "0"}, {10, "1"}, {20, "2"}, {30, "0"}, {70, "32"}},
                             Pairs{{0, "VERTEX"}, {8, "0"}, {10, "3"}, {20, "4"}, {30, "0"}, {70, "32"}},
                             Pairs{{0, "VERTEX"}, {8, "0"}, {10, "5"}, {20, "0"}, {30, "0"}, {70, "32"}},
                             Pairs{{0, "SEQEND"}, {8, "0"}},
                             entity("LWPOLYLINE", {{70, "0"}, {10, "1"}, {20, "2"}, {10, "3"}, {20, "4"},
                                                   {10, "5"}, {20, "0"}, {210, "0"}, {220, "0"}, {230, "-1"}})}));
  ASSERT_EQ(el.size(), 2u);
  EXPECT_NEAR(el[0].pts[0].first, 1, kEps);   // kept as it is
  EXPECT_NEAR(el[1].pts[0].first, -1, kEps);  // a 2-D polyline: x mirrored
}

TEST_F(DxfInEntities, TextSplitsAtEightyBytesWithoutSplittingACharacter) {
  std::string t81(81, 'A');
  // 82 bytes in all. A cut at 80 would fall inside the two-byte character, so the first piece ends
  // at 79 and the second takes the other three bytes.
  std::string t2 = std::string(79, 'B') + "\x82\xa0" + "C";  // "あ" at bytes 80 and 81
  const auto el = read(join({entity("TEXT", {{10, "0"}, {20, "0"}, {40, "2.5"}, {1, std::string(80, 'A')}}),
                             entity("TEXT", {{10, "0"}, {20, "10"}, {40, "2.5"}, {1, t81}}),
                             entity("TEXT", {{10, "0"}, {20, "20"}, {40, "2.5"}, {1, t2}})}));
  ASSERT_EQ(el.size(), 5u);
  EXPECT_EQ(el[0].text.size(), 80u);
  EXPECT_EQ(el[1].text.size(), 80u);
  EXPECT_EQ(el[2].text, "A");
  EXPECT_EQ(el[3].text.size(), 79u);
  // The literal is in two parts because C is a hex digit and would otherwise be read as part of
  // the escape before it.
  EXPECT_EQ(el[4].text, "\x82\xa0" "C");
  // The second piece goes on where the first ends.
  EXPECT_NEAR(el[2].s.str.sx, el[1].s.str.ex, kEps);
}

TEST_F(DxfInEntities, MtextWithoutDrawingDirectionRunsLeftToRight) {
  // Attachment 7 is bottom left, and there is no group 72 for the direction. The braces and the
  // font switch vanish, and the paragraph break becomes a blank, so both lines end up in one
  // string.
  const auto el = read(entity("MTEXT", {{10, "10"}, {20, "20"}, {40, "2"}, {71, "7"}, {1, "{\\fArial;AB}\\PCD"}}));
  ASSERT_EQ(el.size(), 1u);
  EXPECT_EQ(el[0].s.prm_kind, PKD_STRING);
  EXPECT_EQ(el[0].text, "AB CD");
  EXPECT_NEAR(el[0].s.str.sx, 10, kEps);  // bottom left: the base line starts at the point
  EXPECT_NEAR(el[0].s.str.sy, 20, kEps);
  EXPECT_GT(el[0].s.str.ex, 10);
}

// Three ways to be blank: plain spaces, an underline switch with no characters to underline, and
// the full-width space of CP932.
TEST_F(DxfInEntities, BlankTextsAreLeftOut) {
  const auto el = read(join({entity("TEXT", {{10, "0"}, {20, "0"}, {40, "2.5"}, {1, "   "}}),
                             entity("TEXT", {{10, "0"}, {20, "0"}, {40, "2.5"}, {1, "%%u"}}),
                             entity("MTEXT", {{10, "0"}, {20, "0"}, {40, "2.5"}, {1, "\x81\x40"}})}));
  EXPECT_TRUE(el.empty());
}

// The second ellipse ends at a smaller angle than it starts, so it runs on through 360 degrees: a
// sweep of 270, with its middle at 180 + 135 = 315.
TEST_F(DxfInEntities, EllipseArcOfTheCircleIsAnArc) {
  // Ratio 1: a circle for the whole turn, an arc otherwise.
  const auto el = read(join({entity("ELLIPSE", {{10, "0"}, {20, "0"}, {11, "5"}, {21, "0"}, {40, "1"},
                                                {41, "0"}, {42, num(2 * M_PI)}}),
                             entity("ELLIPSE", {{10, "0"}, {20, "0"}, {11, "5"}, {21, "0"}, {40, "1"},
                                                {41, num(M_PI)}, {42, num(M_PI / 2)}})}));
  ASSERT_EQ(el.size(), 2u);
  EXPECT_EQ(el[0].s.prm_kind, PKD_Circle);
  EXPECT_NEAR(el[0].s.circle.R, 5, kEps);
  ASSERT_EQ(el[1].s.prm_kind, PKD_Arch);
  // From 180 degrees counter-clockwise to 90: through 315.
  EXPECT_NEAR(el[1].s.arc.xs, -5, kEps);
  EXPECT_NEAR(el[1].s.arc.ye, 5, kEps);
  EXPECT_NEAR(el[1].s.arc.xt, 5 / std::sqrt(2.0), kEps);
  EXPECT_NEAR(el[1].s.arc.yt, -5 / std::sqrt(2.0), kEps);
}

// Half axes 8 and 4, the second being the ratio 0.5 times the first.
TEST_F(DxfInEntities, EllipsesAreContoursThroughTheirPoints) {
  // A whole ellipse: eight points and the first again; a quarter: one a
  // degree, from the end of the major axis to the end of the minor one.
  const auto el = read(join({entity("ELLIPSE", {{10, "0"}, {20, "0"}, {11, "8"}, {21, "0"}, {40, "0.5"},
                                                {41, "0"}, {42, num(2 * M_PI)}}),
                             entity("ELLIPSE", {{10, "0"}, {20, "0"}, {11, "8"}, {21, "0"}, {40, "0.5"},
                                                {41, "0"}, {42, num(M_PI / 2)}})}));
  ASSERT_EQ(el.size(), 2u);
  EXPECT_EQ(el[0].s.prm_kind, PKD_CONTA);
  ASSERT_EQ(el[0].pts.size(), 9u);
  EXPECT_EQ(el[0].pts.front(), el[0].pts.back());
  // The eight points are 45 degrees apart, so number 2 is at 90 degrees, the end of the minor
  // axis.
  EXPECT_NEAR(el[0].pts[2].second, 4, kEps);
  EXPECT_NEAR(el[0].dirs[0], M_PI / 2, 1e-6);  // upward at the end of the major axis
  // From 0 to 90 degrees with both ends counted, hence 91 and not 90.
  ASSERT_EQ(el[1].pts.size(), 91u);
  EXPECT_NEAR(el[1].pts.back().first, 0, kEps);
  EXPECT_NEAR(el[1].pts.back().second, 4, kEps);
}

}  // namespace
