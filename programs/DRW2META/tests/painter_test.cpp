// The element painter on records in memory: what each kind hands to the
// drawing library, recorded.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "drawfix/drawfix.h"
#include "painter.h"
#include "qcore/paths.h"
#include "qortest/tempdir.h"
#include "seatfix/seatfix.h"
#include "symbseat/lsymseat.h"
#include "symbseat/symbseat.h"
#include "y4dir_lo/y4dir_lo.h"

namespace {

using namespace drw2meta;

// One recorded call. The meaning of v depends on op and follows the order in which Recorder lists
// the values.
struct Call {
  std::string op;
  std::vector<int32_t> v;
  std::string face, text;
};

// Stands in for the drawing library and keeps the calls in order. Layer, pen and line attribute
// are dropped, so these tests say nothing about them.
class Recorder : public Gdi {
 public:
  std::vector<Call> calls;
  void marker(int32_t, int32_t, int32_t x, int32_t y) override { calls.push_back({"marker", {x, y}, {}, {}}); }
  void line(int32_t, int32_t, const LINEATTR&, int32_t x1, int32_t y1, int32_t x2, int32_t y2) override {
    calls.push_back({"line", {x1, y1, x2, y2}, {}, {}});
  }
  void rect_arc(int32_t, int32_t, const LINEATTR&, int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy,
                int32_t ex, int32_t ey) override {
    // The corner and size of the circle's box, then the start and the end point.
    calls.push_back({"rect_arc", {x, y, w, h, sx, sy, ex, ey}, {}, {}});
  }
  void full_arc(int32_t, int32_t, const LINEATTR&, int32_t cx, int32_t cy, int32_t r) override {
    calls.push_back({"full_arc", {cx, cy, r}, {}, {}});
  }
  void poly_start(int32_t, int32_t, const LINEATTR&) override { calls.push_back({"poly_start", {}, {}, {}}); }
  void poly_point(int32_t x, int32_t y) override { calls.push_back({"pt", {x, y}, {}, {}}); }
  void poly_end() override { calls.push_back({"poly_end", {}, {}, {}}); }
  void text(int32_t, int32_t, const char* face, int32_t size, int32_t ratio, int32_t italic, int32_t angle, int32_t x,
            int32_t y, const char* t) override {
    // The order is size, ratio, italic, angle, x, y, so v[4] is the x position the string tests
    // look at.
    calls.push_back({"text", {size, ratio, italic, angle, x, y}, face, t});
  }
  void paint_start(int32_t, int32_t ink, int32_t pattern) override {
    calls.push_back({"paint", {ink, pattern}, {}, {}});
  }
  void paint_start_point(int32_t, int32_t, int32_t) override { calls.push_back({"paint_point", {}, {}, {}}); }
  void paint_end() override { calls.push_back({"paint_end", {}, {}, {}}); }

  int count(const std::string& op) const {
    int n = 0;
    for (const auto& c : calls) n += c.op == op;
    return n;
  }
};

// An element with kind at byte 0, layer at 2 and pen at 6, everything else zero. The layer
// defaults to 1 because an element on layer 0 is not drawn.
Element el(int16_t kind, int16_t layer = 1) {
  Element e;
  e.set_i16(0, kind);
  e.set_i16(2, layer);
  e.set_i16(6, 1);
  return e;
}

// Writes the points into the bytes after the record, x and y at the start of each item; item is
// the distance in bytes from one point to the next.
void put_points(Element& e, const std::vector<Pt>& pts, size_t item = 16) {
  e.rest.assign(pts.size() * item, 0);
  for (size_t i = 0; i < pts.size(); ++i) {
    qor::st_f64(&e.rest[i * item], pts[i].x);
    qor::st_f64(&e.rest[i * item + 8], pts[i].y);
  }
}

// Start, middle and end point of an arc as six doubles from byte 307.
Element arc(Pt s, Pt m, Pt en) {
  Element e = el(3);
  double v[6] = {s.x, s.y, m.x, m.y, en.x, en.y};
  for (int i = 0; i < 6; ++i) e.set_f64(307 + 8 * size_t(i), v[i]);
  return e;
}

// The width ratio is 1 and the slant at byte 26 stays zero, so the text is plain. Whether it goes
// out in one call depends on how the distance from s to en compares with its natural length.
Element text7(const std::string& t, int16_t font, double size, Pt s, Pt en, double dir = 0) {
  Element e = el(7);
  e.set_i16(8, font);
  e.set_f64(10, size);
  e.set_f64(18, 1.0);
  e.set_f64(38, s.x);
  e.set_f64(46, s.y);
  e.set_f64(54, en.x);
  e.set_f64(62, en.y);
  e.set_f64(70, dir);
  e.text = t;
  return e;
}

TEST(Drw2MetaPainter, UnitsRoundHalfAwayFromZero) {
  Recorder r;
  Painter p(r, false);
  Element e = el(1);
  // Both values are exact in binary, so they are true halves: 1212.5 goes to 1213 and -12.5 to
  // -13.
  e.set_f64(8, 12.125);
  e.set_f64(16, -0.125);
  p.paint(e, kMainPass);
  ASSERT_EQ(r.calls.size(), 1u);
  EXPECT_EQ(r.calls[0].v, (std::vector<int32_t>{1213, -13}));
  // 0.1 radian is 5.73 degrees and is expected as 60: rounded to 6 whole degrees, then given in
  // tenths.
  EXPECT_EQ(dev_angle(0.1), 60);
  EXPECT_EQ(dev_angle(-0.1), -60);
}

TEST(Drw2MetaPainter, PassesLayersAndDegenerateLines) {
  Recorder r;
  Painter p(r, false);
  Element line = el(2);
  // Just the end's x is set, so the line runs from the origin to (10, 0).
  line.set_f64(323, 10);
  p.paint(line, kFillPass);
  EXPECT_TRUE(r.calls.empty());
  p.paint(line, kMainPass);
  EXPECT_EQ(r.count("line"), 1);
  Element hidden = line;
  hidden.set_i16(2, 0);
  p.paint(hidden, kMainPass);
  EXPECT_EQ(r.count("line"), 1);
  // Ends that round to the same hundredth draw nothing.
  Element tiny = el(2);
  // In hundredths the ends are 100.1 and 100.4, and both round to 100.
  tiny.set_f64(307, 1.001);
  tiny.set_f64(323, 1.004);
  p.paint(tiny, kMainPass);
  EXPECT_EQ(r.count("line"), 1);
  Element fill = el(16);
  p.paint(fill, kMainPass);
  EXPECT_EQ(r.count("paint"), 0);
  // A fill without members still opens and closes its paint.
  p.paint(fill, kFillPass);
  EXPECT_EQ(r.count("paint"), 1);
  EXPECT_EQ(r.count("paint_end"), 1);
}

TEST(Drw2MetaPainter, ArcsTakeTheirStepRules) {
  // The same quarter arc at several radii, with the number of library arcs and of single lines
  // expected. Radius 330 is 33000 units, which goes to lines in the small mode and stays one arc
  // otherwise.
  struct Case {
    double r;
    bool small;
    int rect, lines;
  } cases[] = {
      {4.9, false, 0, 18},  // a quarter in 5-degree pieces
      {5.0, false, 1, 0},
      {330, true, 0, 18},   // beyond 32000 units in 16-bit mode
      {330, false, 1, 0},
  };
  for (const auto& c : cases) {
    Recorder r;
    Painter p(r, c.small);
    // Puts the middle point at 45 degrees on the circle.
    double h = c.r / std::sqrt(2.0);
    p.paint(arc({c.r, 0}, {h, h}, {0, c.r}), kMainPass);
    EXPECT_EQ(r.count("rect_arc"), c.rect) << c.r;
    EXPECT_EQ(r.count("line"), c.lines) << c.r;
  }
  // Clockwise: drawn counter-clockwise from the end point.
  Recorder r;
  Painter p(r, false);
  double h = 10 / std::sqrt(2.0);
  p.paint(arc({0, 10}, {h, h}, {10, 0}), kMainPass);
  ASSERT_EQ(r.count("rect_arc"), 1);
  // The box around radius 10 starts at -1000 and is 2000 wide. The start is (1000, 0), the
  // element's end point, and the end is (0, 1000), its start point.
  EXPECT_EQ(r.calls[0].v, (std::vector<int32_t>{-1000, -1000, 2000, 2000, 1000, 0, 0, 1000}));
  // Three points on a line: nothing.
  Recorder none;
  Painter q(none, false);
  q.paint(arc({0, 0}, {1, 1}, {2, 2}), kMainPass);
  EXPECT_TRUE(none.calls.empty());
}

TEST(Drw2MetaPainter, SmallCirclesAreSegments) {
  // Radius 1.5 gives 36 lines, one for each 10 degrees; radius 2 already goes out as one full
  // circle.
  for (auto [radius, lines, full] : {std::tuple{1.5, 36, 0}, std::tuple{2.0, 0, 1}}) {
    Recorder r;
    Painter p(r, false);
    Element c = el(4);
    c.set_f64(323, radius);
    p.paint(c, kMainPass);
    EXPECT_EQ(r.count("line"), lines);
    EXPECT_EQ(r.count("full_arc"), full);
  }
}

TEST(Drw2MetaPainter, EllipseSteps) {
  for (auto [rx, ry, steps] :
       {std::tuple{1000.0, 10.0, 200}, std::tuple{10.0, 5.0, 40}, std::tuple{5000.0, 5.0, 800}}) {
    Recorder r;
    Painter p(r, false);
    Element e = el(26);
    // The half axes are at bytes 323 and 331, and the angle at 355 makes a full turn.
    e.set_f64(323, rx);
    e.set_f64(331, ry);
    e.set_f64(355, kTwoPi);
    e.rec[363] = 1;
    p.paint(e, kMainPass);
    // One point more than the steps, because both the first and the last point are handed over.
    EXPECT_EQ(r.count("pt"), steps + 1) << rx;
  }
}

TEST(Drw2MetaPainter, BezierGroupsAndShortCurves) {
  // Counts the points that one curve with these control points hands to the library.
  auto points_of = [](std::vector<Pt> cps) {
    Recorder r;
    Painter p(r, false);
    Element b = el(27);
    put_points(b, cps);
    p.paint(b, kMainPass);
    return r.count("pt");
  };
  // Control polygons of 3 mm each: 3 steps and the end, the second group
  // without its first point.
  std::vector<Pt> seven{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}};
  // The control points are taken in groups of four, and the second group shares its first point
  // with the end of the first. That gives 4 points and then 3.
  EXPECT_EQ(points_of(seven), 4 + 3);
  std::vector<Pt> five(seven.begin(), seven.begin() + 5);
  // The fifth point starts a group that is not complete and adds nothing.
  EXPECT_EQ(points_of(five), 4);
  // Under half a millimetre: no step to take, nothing drawn.
  EXPECT_EQ(points_of({{0, 0}, {0.1, 0}, {0.2, 0}, {0.3, 0}}), 0);
}

TEST(Drw2MetaPainter, ClothoidWithoutStretchDrawsNothing) {
  Recorder r;
  Painter p(r, false);
  Element c = el(18);
  // The length from the straight to a radius is A * A / R, here 2500 / 100 = 25. With the same
  // radius at both ends the stretch between them is zero.
  c.set_f64(307, 50);   // A
  c.set_f64(331, 100);  // start radius
  c.set_f64(347, 10);
  c.set_f64(363, 100);  // the same end radius: L1 = L2
  p.paint(c, kMainPass);
  EXPECT_TRUE(r.calls.empty());
  // Having nothing to draw is not an error, so the element is not counted as skipped.
  EXPECT_EQ(p.skipped(), 0);
  // A clothoid from the straight end to radius 100 along a chord of 25.
  c.set_f64(331, 0);
  c.set_f64(347, 25);
  p.paint(c, kMainPass);
  EXPECT_EQ(r.count("poly_start"), 1);
  EXPECT_GE(r.count("pt"), 20);
  // Index 0 is poly_start and the last call is poly_end, so the first and last points are at index
  // 1 and at the size less 2. They must meet the chord's ends exactly.
  EXPECT_EQ(r.calls[1].v, (std::vector<int32_t>{0, 0}));
  EXPECT_EQ(r.calls[r.calls.size() - 2].v, (std::vector<int32_t>{2500, 0}));
}

TEST(Drw2MetaPainter, FacesAndFullWidth) {
  EXPECT_STREQ(face_of(2), "ＭＳ ゴシック");
  EXPECT_STREQ(face_of(3), "ＭＳ 明朝");
  EXPECT_STREQ(face_of(150), "ＭＳ 明朝");
  EXPECT_EQ(full_width("A1"), "Ａ１");
  // The backslash takes the place of the yen sign in the table, the blank becomes a full-width
  // blank, and 0xB1 is a half-width katakana letter.
  EXPECT_EQ(full_width("\\~ \xB1"), "￥～　ア");
  Recorder r;
  Painter p(r, false);
  // The distances 6 and 3 are the natural lengths of two characters at size 3 in fonts 5 and 15,
  // so both texts go out in one call.
  p.paint(text7("A1", 5, 3, {0, 0}, {6, 0}), kMainPass);
  p.paint(text7("A1", 15, 3, {0, 0}, {3, 0}), kMainPass);
  ASSERT_EQ(r.count("text"), 2);
  EXPECT_EQ(r.calls[0].text, "Ａ１");
  EXPECT_EQ(r.calls[1].text, "A1");
}

TEST(Drw2MetaPainter, StretchedAndSmallModeStringsGoCharacterByCharacter) {
  Recorder r;
  Painter p(r, false);
  p.paint(text7("ABC", 15, 2, {0, 0}, {3, 0}), kMainPass);
  EXPECT_EQ(r.count("text"), 1);
  r.calls.clear();
  // One millimetre more: spread over the two gaps.
  p.paint(text7("ABC", 15, 2, {0, 0}, {4, 0}), kMainPass);
  ASSERT_EQ(r.count("text"), 3);
  EXPECT_EQ(r.calls[0].v[4], 0);
  // A half-width character advances 1 and the gap adds 0.5, so the starts are 0, 150 and 300
  // hundredths.
  EXPECT_EQ(r.calls[1].v[4], 150);
  EXPECT_EQ(r.calls[2].v[4], 300);
  Recorder s;
  // The text that went out whole above is split into its characters in the small mode, although
  // its length fits.
  Painter q(s, true);
  q.paint(text7("ABC", 15, 2, {0, 0}, {3, 0}), kMainPass);
  EXPECT_EQ(s.count("text"), 3);
}

TEST(Drw2MetaPainter, CircledStringSize) {
  Recorder r;
  Painter p(r, false);
  Element e = el(8);
  e.set_i16(8, 15);
  // The diameter of the circle; the character size checked below is derived from it and from the
  // two full-width characters.
  e.set_f64(10, 10);
  e.text = "日本";
  p.paint(e, kMainPass);
  EXPECT_EQ(r.count("full_arc"), 1);
  // Leaves open whether the string goes out whole or by character; the size has to be the same
  // either way.
  ASSERT_GE(r.count("text"), 1);
  for (const auto& c : r.calls) {
    if (c.op == "text") {
      EXPECT_EQ(c.v[0], 335);  // 0.75 * 10 / sqrt(5) = 3.354 mm
    }
  }
}

TEST(Drw2MetaPainter, FillsLeaveTheirFirstCircle) {
  Recorder r;
  Painter p(r, false);
  Element f = el(16);
  // Ink at byte 307 and pattern at 309, the two values that the paint call must show.
  f.set_i16(307, 7);
  f.set_i16(309, 3);
  // Two members of 50 bytes, each a circle with its kind at byte 0, x at 2 and radius at 18. They
  // differ in x, which tells them apart in the recorded calls.
  f.rest.assign(100, 0);
  for (size_t i = 0; i < 2; ++i) {
    qor::st_i16(&f.rest[i * 50], 4);
    qor::st_f64(&f.rest[i * 50 + 2], 10.0 * double(i));
    qor::st_f64(&f.rest[i * 50 + 18], 5.0);
  }
  p.paint(f, kFillPass);
  ASSERT_EQ(r.calls.size(), 3u);
  EXPECT_EQ(r.calls[0].op, "paint");
  EXPECT_EQ(r.calls[0].v, (std::vector<int32_t>{7, 3}));
  EXPECT_EQ(r.calls[1].op, "full_arc");
  // x = 1000 belongs to the second circle, so the first one was left out.
  EXPECT_EQ(r.calls[1].v[0], 1000);
  EXPECT_EQ(r.calls[2].op, "paint_end");
}

TEST(Drw2MetaPainter, ArrowsOfLeadersAndDimensions) {
  // The angle is set outside the painter, so the test sets it before anything with a head is
  // painted.
  arrow_devp_high(0.26);
  Recorder r;
  Painter p(r, false);
  Element lead = el(10);
  lead.set_i16(307, 14);  // a filled head
  // With 2 at byte 309 this leader gets no filled head; with 3 further down it gets at least one.
  lead.set_i16(309, 2);
  lead.set_f64(311, 2);
  put_points(lead, {{0, 0}, {10, 0}, {10, 10}});
  p.paint(lead, kMainPass);
  EXPECT_EQ(r.count("paint_point"), 0);
  lead.set_i16(309, 3);
  p.paint(lead, kMainPass);
  EXPECT_GE(r.count("paint_point"), 1);
  // A paint that was opened has to be closed, however many heads there are.
  EXPECT_EQ(r.count("paint_point"), r.count("paint_end"));
  // A dimension line with heads at both ends: the line once, two heads.
  Recorder d;
  Painter q(d, false);
  Element dim = el(11);
  dim.set_i16(307, 14);
  dim.set_i16(309, 3);
  dim.set_f64(311, 2);
  // The dimension line runs from the origin to x = 20, which comes out as 2000 and ahead of the
  // heads.
  dim.set_f64(335, 20);
  q.paint(dim, kMainPass);
  EXPECT_EQ(d.count("paint_point"), 2);
  EXPECT_EQ(d.count("paint_end"), 2);
  ASSERT_FALSE(d.calls.empty());
  EXPECT_EQ(d.calls[0].op, "line");
  EXPECT_EQ(d.calls[0].v, (std::vector<int32_t>{0, 0, 2000, 0}));
}

TEST(Drw2MetaPainter, UndrawableElementsAreSkippedAndCounted) {
  Recorder r;
  Painter p(r, false);
  Element bad = el(2);
  bad.set_f64(307, std::nan(""));
  p.paint(bad, kMainPass);
  Element far = el(4);
  // A finite number, but far beyond a kilometre, so it must be refused before it is converted to
  // units.
  far.set_f64(323, 1e300);
  p.paint(far, kMainPass);
  Element poly = el(6);
  put_points(poly, {{0, 0}, {std::numeric_limits<double>::infinity(), 0}});
  p.paint(poly, kMainPass);
  Element bez = el(27);
  // Each coordinate is within a kilometre, but the control polygon is 4.5 kilometres long and
  // would take too many steps.
  put_points(bez, {{0, 0}, {9e5, 0}, {-9e5, 0}, {9e5, 0}});
  p.paint(bez, kMainPass);
  // One for each element above. The zero counts below show that none of them was drawn in part.
  EXPECT_EQ(p.skipped(), 4);
  EXPECT_EQ(r.count("line"), 0);
  EXPECT_EQ(r.count("full_arc"), 0);
  EXPECT_EQ(r.count("pt"), 0);
}

// Fills by boundary elements on a drawing: the members of the block, a
// pattern out of range, a block number that is no block.
TEST(Drw2MetaBoundaryFill, MembersOfTheBlock) {
  qortest::TempWorkspace ws;
  drawfix::Builder b("B:\\FILLS.DRF");
  ASSERT_TRUE(b.ok());
  int32_t line = b.line(0, 0, 10, 0);
  // Adds a boundary fill with its ink at byte 307, pattern at 309 and block number at 327, written
  // by byte position as the painter reads them, and returns its position in the drawing.
  auto paint = [&](int16_t pattern, int32_t block) {
    db_element_ex pr{};
    pr.kind = 29;
    pr.layno = 1;
    auto* raw = reinterpret_cast<uint8_t*>(&pr);
    qor::st_i16(raw + 6, 1);
    qor::st_i16(raw + 8, 1);
    qor::st_i16(raw + 307, 4);
    qor::st_i16(raw + 309, pattern);
    qor::st_i32(raw + 327, block);
    return b.add(pr);
  };
  int32_t good = paint(2, 0);
  // The block is attached to the element just added; its members follow in order until the area is
  // ended.
  ASSERT_EQ(db_put_expaint_area_start(&b.cb(), good, 1), 0);
  auto circle = drawfix::circle_rec(5, 5, 3);
  db_put_expaint_areaprm(&b.cb(), &circle);
  // A polyline of one point and a Bezier curve of three add nothing.
  auto poly = drawfix::polyline_rec();
  db_put_expaint_areaprm(&b.cb(), &poly);
  double one[2] = {1, 1};
  db_put_expaint_areaprm_data(&b.cb(), one, sizeof one);
  db_element_ex bez = drawfix::polyline_rec();
  bez.kind = 27;
  db_put_expaint_areaprm(&b.cb(), &bez);
  double three[6] = {0, 0, 1, 1, 2, 0};
  db_put_expaint_areaprm_data(&b.cb(), three, sizeof three);
  ASSERT_EQ(db_put_expaint_area_end(&b.cb()), 0);
  // The same circle under pattern 201, so the pattern alone is the reason nothing is painted.
  int32_t wide = paint(201, 0);
  ASSERT_EQ(db_put_expaint_area_start(&b.cb(), wide, 1), 0);
  db_put_expaint_areaprm(&b.cb(), &circle);
  ASSERT_EQ(db_put_expaint_area_end(&b.cb()), 0);
  // Gives the position of the line as the block number: an element exists there, but it is no
  // block.
  int32_t no_block = paint(2, line);

  Recorder r;
  Painter p(r, false);
  p.set_drawing(&b.cb());
  // Paints the element at one position in the fill pass and returns the names of the calls, so
  // that a comparison covers their order and any extra call.
  auto at = [&](int32_t pos) {
    r.calls.clear();
    db_seek(&b.cb(), pos);
    p.paint_current(kFillPass);
    std::string ops;
    for (const auto& c : r.calls) ops += c.op + " ";
    return ops;
  };
  // The circle is the one member that draws; the polyline and the curve with too few points leave
  // no trace between start and end.
  EXPECT_EQ(at(good), "paint full_arc paint_end ");
  EXPECT_EQ(at(wide), "");
  EXPECT_EQ(at(no_block), "");
  // A plain line has no part in the fill pass.
  EXPECT_EQ(at(line), "");
}

// Sheets written by the sheet libraries into the work folder.
class Drw2MetaSheets : public ::testing::Test {
 protected:
  void SetUp() override {
    qor::dirs::set_folder(3, "B:\\WORK\\");
    std::filesystem::create_directories(qor::host_path("B:\\WORK\\").path);
    // The sheet libraries take names with their length in the first byte.
    uint8_t name[9] = {4, 'L', 'S', 'Y', 'M'};
    LSYMSEAT(&lc, name, 2);
    // Pattern 3 long: a line from u = 0.5 to u = 2.
    uint8_t nm[5] = {4, 'D', 'A', 'S', 'H'};
    LSYMSEATADD(&lc, 3, nm, 3, 0);
    PRM_REC f{};
    f.prm_kind = 2;
    // 0.5 and 2 are exact in single precision, so the expected hundredths need no tolerance.
    f.v[0] = 0.5f;
    f.v[2] = 2.0f;
    LSYMSEATPUTPRM(&lc, &f);
    LSYMSEATADDEND(&lc);
    // The same figure under number 4 with pattern length 0, for the case that could not repeat.
    LSYMSEATADD(&lc, 4, nm, 0, 0);  // no pattern length
    LSYMSEATPUTPRM(&lc, &f);
    LSYMSEATADDEND(&lc);
  }
  // Ends the cursor while the workspace that holds its files still exists, as members are
  // destroyed after TearDown.
  void TearDown() override { LSYMSEATEND(&lc); }
  qortest::TempWorkspace ws;
  SEAT_CURSOR lc{};
};

TEST_F(Drw2MetaSheets, ASheetEntryBeyondItsDataDrawsNothing) {
  seatfix::Sheet s;
  // Entry 1 is whole and draws one line; entry 2 points to a place beyond the data.
  s.add({1, "A", 3, 0, {{2, {0, 0, 1, 0, 0, 0}}}}).raw_entry(2, 99);
  qortest::write_suite_file("B:\\WORK\\BROKEN.IDX", s.idx());
  qortest::write_suite_file("B:\\WORK\\BROKEN.DAT", s.dat);
  SEAT_CURSOR c{};
  uint8_t name[7] = {6, 'B', 'R', 'O', 'K', 'E', 'N'};
  SYMBSEAT(&c, name, 0);
  Recorder r;
  Painter p(r, false);
  p.set_sheets(&c, nullptr);
  Element sym = el(19);
  sym.set_f64(8, 1);
  // The symbol number is at byte 16 and the size at byte 8.
  sym.set_i16(16, 2);
  p.paint(sym, kMainPass);
  EXPECT_TRUE(r.calls.empty());
  // Looked up after the broken entry and through the same cursor, which must still find the good
  // one.
  sym.set_i16(16, 1);
  p.paint(sym, kMainPass);
  EXPECT_EQ(r.count("line"), 1);
  SYMBSEATEND(&c);
}

TEST_F(Drw2MetaSheets, LineSymbolRepeatsAndIsCutAtTheEnd) {
  Recorder r;
  Painter p(r, false);
  p.set_sheets(nullptr, &lc);
  Element line = el(2);
  // -3 selects pattern 3 of the fixture, 3 long, on a line of 10.
  line.set_i16(8, -3);
  line.set_f64(323, 10);
  p.paint(line, kMainPass);
  ASSERT_EQ(r.count("line"), 4);
  std::vector<std::vector<int32_t>> want{
      {50, 0, 200, 0}, {350, 0, 500, 0}, {650, 0, 800, 0}, {950, 0, 1000, 0}};
  // The four repeats start at 0.5, 3.5, 6.5 and 9.5. The last would reach 11 and is cut at the
  // line's end, 1000 in hundredths.
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(r.calls[i].v, want[i]);
  r.calls.clear();
  // Number 4 is found but has no pattern length, so it must return without drawing.
  line.set_i16(8, -4);
  p.paint(line, kMainPass);
  line.set_i16(8, -5);  // not in the sheet
  p.paint(line, kMainPass);
  EXPECT_TRUE(r.calls.empty());
  // Without the sheet: nothing.
  p.set_sheets(nullptr, nullptr);
  line.set_i16(8, -3);
  p.paint(line, kMainPass);
  EXPECT_TRUE(r.calls.empty());
}

}  // namespace
