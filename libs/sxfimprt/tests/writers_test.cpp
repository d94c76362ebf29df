// The element writers read back from converted drawings: one table row per
// case of circles, arcs, ellipses, polylines and splines, with their
// further data, extended data and the messages of the conversion log.
#include <sxfimprt/arc_geometry.h>
#include <sxfimprt/converter.h>
#include <sxfimprt/element_group.h>
#include <sxfimprt/figure_writing.h>
#include <sxfimprt/numeric.h>
#include <sxfimprt/text_geometry.h>

#include <dfaccess/dfaccess.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "conversion_fixture.h"
#include "element_readback.h"

using namespace sxfimprt;
using namespace sxfimprt_test;

namespace {

// Builds SXF feature lines as text, converts them, and checks the resulting drawing elements by
// byte offset. The conversion tests pass a list of features to convert and read the elements back
// in file order, so the n-th expectation meets the n-th element unless a feature gives none or a
// group. Other tests leave the converter's run out and call the geometry, the group functions or
// write_members directly on a drawing they open themselves. Extended data, called the note here,
// is unpacked with memcpy because its doubles need not be aligned.
std::string reals(int n, double v) {
  std::string s = "(";
  for (int i = 0; i < n; ++i) s += (i ? "," : "") + std::to_string(v + (i % 7) * 0.5);
  return s + ")";
}

// Writes a feature whose x values run 0, 0.5 up to 3 and start again each seventh point, while y
// stays the same. For "polyline_feature", 2 and 3.0 the lists are (0.000000,0.500000) and
// (3.000000,3.000000). The x value therefore tells which point a piece begins with, and the y
// value which feature it belongs to. The closed flag is written for splines, which have that
// field.
std::string points(const char* kind, int n, double y, const char* closed = nullptr) {
  std::string s = std::string(kind) + "('1','1','1','1',";
  if (closed) s += std::string("'") + closed + "',";
  std::string ys = "(";
  for (int i = 0; i < n; ++i) ys += (i ? "," : "") + std::to_string(y);
  return s + "'" + std::to_string(n) + "'," + reals(n, 0.0) + "," + ys + "))";
}

double deg(double d) { return d * kDegToRad; }

}  // namespace

TEST_F(Conversion, ArcsGetTheirMiddlePointAndCentreArcsWhenThePointsAreOnALine) {
  // The middle follows the direction. From 0 to 90 degrees the middle is 45; with direction 1 the
  // arc goes the long way, 270 degrees clockwise, and its middle is 225. From 270 to 90 it passes
  // through 0. A radius of zero or a full turn puts the start and end points on one spot, three
  // points then fix no circle, and the arc is stored by its centre as kind 30.
  struct Case {
    const char* feature;
    int16_t kind;
    double middle;  // degrees, of a three-point arc
  } cases[] = {
      {"arc_feature('1','1','1','1','50.0','50.0','10.0','0','0.0','90.0')", 3, 45.0},
      {"arc_feature('1','1','1','1','50.0','50.0','10.0','1','0.0','90.0')", 3, 225.0},
      {"arc_feature('1','1','1','1','50.0','50.0','10.0','0','270.0','90.0')", 3, 0.0},
      {"arc_feature('1','1','1','1','50.0','50.0','0.0','0','0.0','90.0')", 30, 0.0},
      {"arc_feature('1','1','1','1','50.0','50.0','10.0','0','0.0','360.0')", 30, 0.0},
      {"arc_feature('1','1','1','1','50.0','50.0','10.0','1','0.0','360.0')", 30, 0.0},
      {"circle_feature('1','1','1','1','20.0','30.0','7.5')", 4, 0.0},
  };
  std::vector<std::string> features;
  for (const Case& c : cases) features.push_back(c.feature);
  ASSERT_EQ(convert(drawing_file(features)), 0);
  const std::vector<Element> elements = read_elements("B:\\OUT\\T.DRW");
  // The loop below pairs elements and rows by index, so a count that differs must stop the test.
  ASSERT_EQ(elements.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].feature);
    const Element& e = elements[i];
    ASSERT_EQ(e.rec.kind, cases[i].kind);
    EXPECT_EQ(e.at<int16_t>(6), 2) << "red";
    if (e.rec.kind == 3) {
      // Offsets 323 and 331 hold the x and y of the second of the three points.
      EXPECT_NEAR(e.real(323), 50.0 + 10.0 * std::cos(deg(cases[i].middle)), 1e-9);
      EXPECT_NEAR(e.real(331), 50.0 + 10.0 * std::sin(deg(cases[i].middle)), 1e-9);
      if (!e.note.empty()) {
        // Kept only where the drawing gives back other values: the SXF
        // values first, then the read-back ones, close to them.
        ASSERT_EQ(e.note.size(), 80u);
        // Five values twice: centre x, centre y, radius, start and end. Entries 0 to 4 are from
        // the SXF file and 5 to 9 from the element, the angles in degrees.
        double v[10];
        std::memcpy(v, e.note.data(), 80);
        EXPECT_EQ(v[0], 50.0);
        EXPECT_EQ(v[2], 10.0);
        EXPECT_NEAR(v[5], 50.0, 1e-9);
        EXPECT_NEAR(v[7], 10.0, 1e-9);
        // Angles are compared by their difference brought into plus or minus 180, since 360 and 0
        // are the same direction.
        EXPECT_NEAR(degrees_pm_180(v[8] - v[3]), 0.0, 1e-9);
        EXPECT_NEAR(degrees_pm_180(v[9] - v[4]), 0.0, 1e-9);
      }
    } else if (e.rec.kind == 30) {
      EXPECT_EQ(e.real(307), 50.0);
      EXPECT_EQ(e.real(331), 0.0);
      // The searched text is a direction field of 1 followed by the start angle 0.0. Among the
      // centre arcs the clockwise full turn alone contains it, and it must give 0.
      EXPECT_EQ(e.at<uint8_t>(347), std::string(cases[i].feature).find("'1','0.0'") == std::string::npos ? 1 : 0)
          << "1 counter-clockwise";
      EXPECT_TRUE(e.note.empty()) << "a centre arc gives back its own values";
    } else {
      EXPECT_EQ(e.real(307), 20.0);
      EXPECT_EQ(e.real(315), 30.0);
      EXPECT_EQ(e.real(323), 7.5);
    }
  }
}

TEST(ArcGeometry, ArcsFromThreePointsAndBack) {
  const struct Case {
    double a1, a2;
    int direction;
  } cases[] = {{0.0, kPi / 2, 0}, {kPi / 2, 0.0, 1}, {3 * kPi / 2, kPi / 2, 0}, {1.0, 5.0, 0}};
  for (const Case& c : cases) {
    Point2 p[3];
    // arc_points lays its points counter-clockwise from the first angle to the second. For a
    // clockwise arc it is called with the angles exchanged and the end points are swapped
    // afterwards: the same three points, passed the other way.
    if (c.direction == 0) {
      arc_points({3.0, 4.0}, 2.0, c.a1, c.a2, p);
    } else {
      arc_points({3.0, 4.0}, 2.0, c.a2, c.a1, p);
      std::swap(p[0], p[2]);
    }
    ArcValues arc;
    ASSERT_TRUE(arc_from_points(p[0], p[1], p[2], arc));
    EXPECT_NEAR(arc.centre.x, 3.0, 1e-12);
    EXPECT_NEAR(arc.centre.y, 4.0, 1e-12);
    EXPECT_NEAR(arc.radius, 2.0, 1e-12);
    // A start of 3/2 pi may come back as minus pi/2; the difference is reduced so that both count
    // as equal.
    EXPECT_NEAR(radians_pm_pi(arc.start - c.a1), 0.0, 1e-12);
    EXPECT_NEAR(radians_pm_pi(arc.end - c.a2), 0.0, 1e-12);
    EXPECT_EQ(arc.direction, c.direction);
    double radius = 0, length = 0;
    ASSERT_TRUE(arc_with_length(p[0], p[1], p[2], radius, length, arc));
    // arc_with_length carries the direction in the sign of the radius: negative means clockwise.
    EXPECT_EQ(radius < 0, c.direction == 1);
    // The sweep is measured in the arc's own direction and brought into one turn. From 3/2 pi to
    // pi/2 the plain difference is minus pi, which becomes pi, so at radius 2 the length is 2 pi.
    // The arc from 1 to 5 radians sweeps 4 and is 8 long.
    const double sweep = c.direction == 0 ? radians_0_2pi(c.a2 - c.a1) : radians_0_2pi(c.a1 - c.a2);
    EXPECT_NEAR(length, 2.0 * sweep, 1e-9);
  }
  ArcValues arc;
  // Points on one line and points that coincide have no circle. The functions must say so, as the
  // writer relies on this to fall back to a centre arc.
  EXPECT_FALSE(arc_from_points({0, 0}, {1, 1}, {2, 2}, arc)) << "on one line";
  EXPECT_FALSE(arc_from_points({1, 1}, {1, 1}, {1, 1}, arc)) << "one point";
  Point2 c;
  EXPECT_FALSE(circle_through({0, 0}, {1, 0}, {2, 0}, c));
}

TEST_F(Conversion, EllipsesAreFullTurnsAndEllipseArcsKeepTheirDirectionAndSxfValues) {
  ASSERT_EQ(convert(drawing_file({
                "ellipse_feature('1','1','1','1','10.0','20.0','8.0','4.0','30.0')",
                "ellipse_arc_feature('1','1','1','1','10.0','20.0','8.0','4.0','1','360.0','10.0','80.0')",
                "ellipse_arc_feature('1','1','1','1','10.0','20.0','8.0','4.0','0','-90.0','10.0','80.0')",
            })),
            0);
  const std::vector<Element> e = read_elements("B:\\OUT\\T.DRW");
  ASSERT_EQ(e.size(), 3u);
  for (const Element& x : e) {
    // A full ellipse and an ellipse arc are the same kind of element; the full one is an arc from
    // 0 to 2 pi.
    EXPECT_EQ(x.rec.kind, 26);
    EXPECT_EQ(x.real(307), 10.0);
    EXPECT_EQ(x.real(323), 8.0);
    EXPECT_EQ(x.real(331), 4.0);
  }
  EXPECT_DOUBLE_EQ(e[0].real(339), deg(30.0));
  EXPECT_EQ(e[0].real(347), 0.0);
  EXPECT_EQ(e[0].real(355), kTwoPi);
  EXPECT_EQ(e[0].at<uint8_t>(363), 1);
  EXPECT_TRUE(e[0].note.empty());
  EXPECT_EQ(e[1].real(339), 0.0) << "360 degrees normalised";
  // The stored flag is the reverse of the SXF one: 1 in the element is counter-clockwise, which
  // SXF writes as 0.
  EXPECT_EQ(e[1].at<uint8_t>(363), 0) << "SXF direction 1";
  // Minus 90 degrees is brought into the range from 0 to a full turn, which gives 270.
  EXPECT_DOUBLE_EQ(e[2].real(339), 3 * kPi / 2);
  EXPECT_EQ(e[2].at<uint8_t>(363), 1);
  EXPECT_DOUBLE_EQ(e[2].real(347), deg(10.0));
  // Six doubles are kept for an arc, with the start and end angles first, still in degrees, and
  // the first radius at index 4. The full ellipse keeps no such data.
  ASSERT_EQ(e[1].note.size(), 48u);
  double v[6];
  std::memcpy(v, e[1].note.data(), 48);
  EXPECT_EQ(v[0], 10.0);
  EXPECT_EQ(v[1], 80.0);
  EXPECT_EQ(v[4], 8.0);

  // The same kind of arc with SAVENOTE=0 in the settings: the element is written as before but
  // without the extended data.
  ASSERT_EQ(convert(drawing_file({"ellipse_arc_feature('1','1','1','1','1.0','2.0','8.0','4.0','1','0.0','10.0','80.0')"}),
                    "-lB:\\SXF.LOG", "[SXF_ARCH]\r\nSAVENOTE=0\r\n"),
            0);
  const std::vector<Element> off = read_elements("B:\\OUT\\T.DRW");
  ASSERT_EQ(off.size(), 1u);
  EXPECT_TRUE(off[0].note.empty()) << "SAVENOTE off";
}

// Polylines and Bezier splines of every piece boundary: each feature's
// points lie on their own height; a split list is one group
// "SEPARATED_PRIM" whose members are the pieces, sharing their end points.
TEST_F(Conversion, LongPolylinesAndSplinesAreSplitIntoGroupedPieces) {
  // A piece holds at most 999 polyline points, and neighbours share one point, so the pieces add
  // up to one more than the list: 1000 points give 999 and 2, 1997 give 999 and 999. An open
  // spline is cut at 996 points, while a closed one of 997 still fits in one piece. Lists of no or
  // one point give no element.
  struct Case {
    std::string feature;
    std::vector<int> pieces;
  };
  const std::vector<Case> cases = {
      {points("polyline_feature", 0, 1.0), {}},
      {points("polyline_feature", 1, 2.0), {}},
      {points("polyline_feature", 2, 3.0), {2}},
      {points("polyline_feature", 998, 4.0), {998}},
      {points("polyline_feature", 999, 5.0), {999}},
      {points("polyline_feature", 1000, 6.0), {999, 2}},
      {points("polyline_feature", 1996, 7.0), {999, 998}},
      {points("polyline_feature", 1997, 8.0), {999, 999}},
      {points("spline_feature", 996, 9.0, "0"), {996}},
      {points("spline_feature", 997, 10.0, "0"), {996, 2}},
      {points("spline_feature", 997, 11.0, "1"), {997}},
  };
  std::vector<std::string> features;
  for (const Case& c : cases) features.push_back(c.feature);
  ASSERT_EQ(convert(drawing_file(features)), 0);
  const std::vector<Element> elements = read_elements("B:\\OUT\\T.DRW");

  size_t at = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.feature.substr(0, 40) + " " + std::to_string(c.pieces.size()));
    const bool spline = c.feature.rfind("spline", 0) == 0;
    std::vector<int32_t> members;
    // A header exists for split lists only; an unsplit feature starts directly with its element.
    if (c.pieces.size() > 1) {
      ASSERT_LT(at, elements.size());
      const Element& h = elements[at++];
      ASSERT_EQ(h.rec.kind, 13);
      const uint8_t* r = reinterpret_cast<const uint8_t*>(&h.rec);
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(r + 4), 16), "SEPARATED_PRIM  ");
      EXPECT_EQ(r[20], 0) << "no counted kind";
      int32_t ids[2] = {};
      dfa_dbcb cb{};
      // The members' positions stand behind the header record, so the element is read first and
      // db_get then continues with the two numbers. Each split row here has exactly two pieces.
      ASSERT_EQ(db_open_ex(&cb, "B:\\OUT\\T.DRW", 0, 1), 0);
      db_seek(&cb, h.position);
      db_element_ex header{};
      db_read_ex2(&cb, &header);
      db_get(&cb, ids, 8);
      db_not_update();
      db_close(&cb);
      members.assign(ids, ids + 2);
    }
    for (size_t k = 0; k < c.pieces.size(); ++k) {
      ASSERT_LT(at, elements.size());
      const Element& p = elements[at++];
      EXPECT_EQ(p.rec.kind, spline ? 27 : 6);
      if (spline) {
        EXPECT_EQ(p.at<int32_t>(307), c.pieces[k]);
      }
      // Sixteen bytes a point, the x and y as doubles.
      EXPECT_EQ(p.data.size(), static_cast<size_t>(c.pieces[k]) * 16);
      // The piece starts where the last one ended.
      const size_t step = spline ? (c.feature.find("'1','997'") != std::string::npos ? 996 : 995) : 998;
      // The second piece begins at the last point of the first, which is index 998 for a polyline.
      // 998 % 7 is 4, so its x is 2.0; for an open spline index 995 gives 1 and 0.5.
      EXPECT_EQ(p.data_at<double>(0), (k * step % 7) * 0.5);
      if (!members.empty()) {
        // The group lists its members by file position, in the order of the pieces.
        EXPECT_EQ(members[k], p.position);
      }
    }
  }
  // Reaching the end exactly shows that the polylines of no and one point left nothing behind.
  EXPECT_EQ(at, elements.size());
  const fs::path log = host("B:\\SXF.LOG");
  EXPECT_EQ(qor::ini::get_or(log, "DEVELOPER", "POLYLINE_1", ""), "折れ線の構成点数が最大構成点数を超える為分割しました。");
  // Three polylines are split, but the message is logged once per run, so there is no second key.
  EXPECT_EQ(qor::ini::get_or(log, "DEVELOPER", "POLYLINE_2", "(none)"), "(none)");
  EXPECT_EQ(qor::ini::get_or(log, "DEVELOPER", "SPLINE_1", ""), "スプラインの構成点数が最大構成点数を超える為分割しました。");
}

// BEZIER_CVT 0: a spline of five points is one contour curve of one
// segment (points 0 to 3) with its two nodes; fewer than four points give
// nothing.
TEST_F(Conversion, ContourCurveSplinesCarryTangentNodes) {
  ASSERT_EQ(convert(drawing_file({"spline_feature('1','1','1','1','0','5','(0.0,1.0,2.0,3.0,9.0)','(0.0,1.0,1.0,0.0,9.0)')",
                                  "spline_feature('1','1','1','1','0','3','(0.0,1.0,2.0)','(0.0,1.0,1.0)')"}),
                    "-lB:\\SXF.LOG", "[SXF_CONVERT]\r\nBEZIER_CVT=0\r\n"),
            0);
  const std::vector<Element> e = read_elements("B:\\OUT\\T.DRW");
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].rec.kind, 17);
  // Two nodes of 32 bytes: x and y, the tangent's angle at 16, and its length twice as a float at
  // 24 and 28. The fifth point (9, 9) does not complete another segment and is dropped.
  ASSERT_EQ(e[0].data.size(), 64u);
  EXPECT_EQ(e[0].data_at<double>(0), 0.0);
  EXPECT_DOUBLE_EQ(e[0].data_at<double>(16), kPi / 4) << "start tangent (3, 3)";
  // The tangent is three times the step to the next control point: from (0, 0) to (1, 1) it is (3,
  // 3), with a length of about 4.24.
  EXPECT_FLOAT_EQ(e[0].data_at<float>(24), static_cast<float>(std::hypot(3.0, 3.0)));
  EXPECT_EQ(e[0].data_at<float>(24), e[0].data_at<float>(28));
  EXPECT_EQ(e[0].data_at<double>(32), 3.0) << "the end node at point 3";
  EXPECT_DOUBLE_EQ(e[0].data_at<double>(48), -kPi / 4) << "end tangent (3, -3)";
}

TEST(ElementGroup, HeaderBytesAndTheShiftJisCut) {
  const db_element_ex rec = group_record(GroupHeader{"寸法線", "DIMLINE", 0}, true);
  const uint8_t* r = reinterpret_cast<const uint8_t*>(&rec);
  // The second argument picks the kind: 63 when true, 13 when false.
  EXPECT_EQ(rec.kind, 63);
  // The name is three characters of two bytes, filled up with ten blanks to 16 bytes.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(r + 4), 16), "寸法線          ");
  // The counted kind: a length byte of 7 at 20, then the letters. The eighth byte compared is the
  // zero behind them.
  EXPECT_EQ(r[20], 7);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(r + 21), 8), std::string("DIMLINE\0", 8));
  for (int i = 41; i < 60; ++i) EXPECT_EQ(r[i], 0);
  EXPECT_EQ(group_record(GroupHeader{}, false).kind, 13);
  // Eight characters of two bytes fill 16; a single byte first pushes the
  // eighth past the limit.
  EXPECT_EQ(sjis_cut("あいうえおかきくけ", 16), 16u);
  EXPECT_EQ(sjis_cut("aあいうえおかきく", 16), 15u);
  EXPECT_EQ(sjis_cut("abc", 16), 3u);
}

namespace {

// The 156 bytes of extended data -5 taken apart. The packed layout puts the read-back values at
// byte 84, right behind a 4-byte count, where a compiler would insert padding before a double. The
// struct can therefore not be laid over the bytes as a whole.
struct TextNote {
  double sxf[7];
  int32_t alignment, direction;
  double ratio, height;
  int32_t characters;
  double back[6];
  double read[3];
};

TextNote note_of(const Element& e) {
  TextNote n{};
  std::memcpy(n.sxf, e.note.data(), 56);
  std::memcpy(&n.alignment, e.note.data() + 56, 4);
  // Sixteen bytes fill the ratio and the height together, as the two doubles follow each other in
  // the struct and in the data.
  std::memcpy(&n.ratio, e.note.data() + 64, 16);
  std::memcpy(&n.characters, e.note.data() + 80, 4);
  std::memcpy(n.back, e.note.data() + 84, 48);
  std::memcpy(n.read, e.note.data() + 132, 24);
  return n;
}

// The place argument holds the nine fields behind the text, already quoted.
std::string text(const std::string& s, const char* place) {
  return "text_string_feature('1','1','1','" + s + "'," + place + ")";
}

}  // namespace

// Texts: x, y, box height, box width, spacing, angle, slant, alignment,
// direction. The element's base line, height and ratio, its text, and
// the SXF values with their read-back kept as extended data -5.
TEST_F(Conversion, TextsTakeTheirBaseLineFromTheBoxAndKeepTheirValues) {
  const std::string hundred(100, 'x');
  const std::vector<std::string> features = {
      text("ABCD", "'100.0','100.0','10.0','40.0','0.0','0.0','0.0','5','1'"),
      text("ABCD", "'0.0','0.0','5.0','40.0','0.0','0.0','0.2','1','1'"),
      text(hundred, "'0.0','0.0','5.0','400.0','0.0','0.0','0.0','1','1'"),
      text("文字列A", "'10.0','20.0','4.0','30.0','0.0','30.0','0.0','9','1'"),
      text("", "'0.0','0.0','5.0','40.0','0.0','0.0','0.0','1','1'"),
      text("AB", "'0.0','0.0','0.0','40.0','0.0','0.0','0.0','1','1'"),
      text("ABCD", "'0.0','0.0','40.0','10.0','0.0','0.0','0.0','1','2'"),
  };
  for (bool adjust : {false, true}) {
    SCOPED_TRACE(adjust ? "ADJUST on" : "ADJUST off");
    // The font feature goes first because the texts refer to it by its number, 1.
    std::vector<std::string> file = {"text_font_feature('ＭＳ ゴシック')"};
    file.insert(file.end(), features.begin(), features.end());
    ASSERT_EQ(convert(drawing_file(file), "-lB:\\SXF.LOG", adjust ? "[SXF_TEXT]\r\nADJUST=1\r\n" : "[SXF_TEXT]\r\nADJUST=0\r\n"),
              0);
    const std::vector<Element> e = read_elements("B:\\OUT\\T.DRW");
    ASSERT_EQ(e.size(), features.size());
    for (const Element& x : e) {
      EXPECT_EQ(x.rec.kind, 7);
      ASSERT_EQ(x.note.size(), 156u);
      // The empty text and the box of height zero would both lead to a division by zero if the
      // ratio were worked out without a check.
      EXPECT_TRUE(std::isfinite(x.real(10)) && std::isfinite(x.real(18)));
    }
    const int16_t font = e[0].at<int16_t>(8);
    // Whether a font counts characters decides the width one character is given. With ADJUST on,
    // the box of 40 holds four characters: counted singly each has 10, which over the height 5 is
    // a ratio of 2; otherwise it is 20 and a ratio of 4. With ADJUST off the ratio is 1.
    const bool by_count = counts_characters(font);

    // Alignment 5: the box around the base point, base line at its bottom.
    EXPECT_EQ(e[0].real(38), 80.0);
    EXPECT_EQ(e[0].real(46), 95.0);
    EXPECT_EQ(e[0].real(54), 120.0);
    EXPECT_EQ(e[0].real(62), 95.0);
    EXPECT_EQ(e[0].real(10), 10.0);
    EXPECT_EQ(e[0].at<int32_t>(34), 4);
    // Four characters in 40 units, height 5.
    EXPECT_DOUBLE_EQ(e[1].real(18), adjust ? (by_count ? 10.0 : 20.0) / 5.0 : 1.0);
    EXPECT_EQ(e[1].real(26), 0.01) << "a slant of 0.2 degrees";
    EXPECT_EQ(e[0].real(26), 0.0);
    // The text, 80 bytes of 100, all of them as -3.
    EXPECT_EQ(e[1].data_at<int16_t>(0), 4);
    // The element itself takes at most 80 bytes of text, behind a 2-byte length, hence 82 bytes of
    // data.
    EXPECT_EQ(e[2].data_at<int16_t>(0), 80);
    EXPECT_EQ(e[2].data.size(), 82u);
    {
      dfa_dbcb cb{};
      ASSERT_EQ(db_open_ex(&cb, "B:\\OUT\\T.DRW", 0, 1), 0);
      char all[110] = {};
      // The full text has the same form, a 2-byte length and then the 100 bytes, 102 in all. A
      // text that fits into the element has no such data, and the call gives 0.
      EXPECT_EQ(db_get_prim_exdata(&cb, e[2].position, -3, all, sizeof all), 102);
      int16_t n = 0;
      std::memcpy(&n, all, 2);
      EXPECT_EQ(n, 100);
      EXPECT_EQ(std::string(all + 2, 100), hundred);
      EXPECT_EQ(db_get_prim_exdata(&cb, e[1].position, -3, all, sizeof all), 0);
      db_not_update();
      db_close(&cb);
    }
    // Read back under the identity: base point, height, width and angle.
    const TextNote n = note_of(e[3]);
    // The count is in characters: three of two bytes and one of a single byte are 4, not 7.
    EXPECT_EQ(n.characters, 4);
    EXPECT_EQ(n.alignment, 9);
    // The order is x, y, height, width, and the angle in degrees at index 5. The box must come
    // back although the element stores a base line, and alignment 9 puts the base point away from
    // the start of that line.
    EXPECT_NEAR(n.back[0], 10.0, 1e-9);
    EXPECT_NEAR(n.back[1], 20.0, 1e-9);
    EXPECT_NEAR(n.back[2], 4.0, 1e-9);
    EXPECT_NEAR(n.back[3], 30.0, 1e-9);
    EXPECT_NEAR(n.back[5], 30.0, 1e-9);
    EXPECT_EQ(n.read[1], e[3].real(18)) << "the ratio as read from the element";
    EXPECT_NEAR(std::atan2(e[3].real(62) - e[3].real(46), e[3].real(54) - e[3].real(38)), deg(30.0), 1e-12)
        << "the base line turned by the angle";
    // No characters, a zero box height: ratio 1, the box's height, said once.
    EXPECT_EQ(e[4].real(18), 1.0);
    // An empty text keeps the height of its box, so it can still be read back as the same box.
    EXPECT_EQ(e[4].real(10), 5.0);
    EXPECT_EQ(e[4].data_at<int16_t>(0), 0);
    EXPECT_EQ(e[5].real(18), 1.0);
    EXPECT_EQ(e[5].real(10), 0.0);
    // Vertical writing: the base line runs down the box's left side, the
    // height is the box's width shared by the four characters.
    EXPECT_EQ(e[6].real(38), 0.0);
    // The box is 40 high and 10 wide with its base point at the lower left, so the line starts at
    // the top, (0, 40), and ends at (0, 0).
    EXPECT_EQ(e[6].real(46), 40.0);
    EXPECT_NEAR(e[6].real(54), 0.0, 1e-12);
    EXPECT_NEAR(e[6].real(62), 0.0, 1e-12);
    EXPECT_DOUBLE_EQ(e[6].real(10), 10.0);
    EXPECT_EQ(e[6].real(70), kPi / 2);
    const TextNote vertical = note_of(e[6]);
    EXPECT_NEAR(vertical.back[0], 0.0, 1e-9);
    EXPECT_NEAR(vertical.back[1], 0.0, 1e-9);
    // Reading back undoes the vertical arrangement: height 40, width 10 and angle 0 come out as in
    // the SXF file, not the downward direction of the stored line.
    EXPECT_NEAR(vertical.back[2], 40.0, 1e-9);
    EXPECT_NEAR(vertical.back[3], 10.0, 1e-9);
    EXPECT_NEAR(degrees_pm_180(vertical.back[5]), 0.0, 1e-9);
    const fs::path log = host("B:\\SXF.LOG");
    // The message has to be there exactly when ADJUST is on, as the box is not measured against
    // the text otherwise. Two of the texts call for it, and it is still logged a single time.
    EXPECT_EQ(qor::ini::get_or(log, "DEVELOPER", "TEXT_1", "(none)") == "(none)", !adjust);
    EXPECT_EQ(qor::ini::get_or(log, "DEVELOPER", "TEXT_2", "(none)"), "(none)");
  }
}

TEST_F(Conversion, MarkersAreSymbolsAndExternalSymbolsCircles) {
  ASSERT_EQ(convert(drawing_file({
                "point_marker_feature('1','1','5.0','6.0','1','90.0','2.0')",
                "point_marker_feature('1','1','5.0','6.0','6','0.0','2.0')",
                "point_marker_feature('1','1','5.0','6.0','7','0.0','2.0')",
                "point_marker_feature('1','1','5.0','6.0','0','0.0','2.0')",
                "externally_defined_symbol_feature('1','1','1','SYM','7.0','8.0','45.0','3.0')",
            })),
            0);
  const std::vector<Element> e = read_elements("B:\\OUT\\T.DRW");
  ASSERT_EQ(e.size(), 5u);
  // Marker code n becomes symbol 5999 + n. The sizes are for a scale of 2, so each symbol has its
  // own size per unit: 2.5 for code 1, 2.89 for code 6 and 1.77 for code 7.
  const struct {
    int16_t number;
    double size;
  } marks[3] = {{6000, 5.0}, {6005, 5.78}, {6006, 3.54}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(e[i].rec.kind, 19);
    EXPECT_EQ(e[i].at<int16_t>(16), marks[i].number);
    EXPECT_DOUBLE_EQ(e[i].real(8), marks[i].size);
    EXPECT_EQ(e[i].real(18), 5.0);
    EXPECT_EQ(e[i].real(26), 6.0);
  }
  EXPECT_DOUBLE_EQ(e[0].real(34), kPi / 2);
  // Code 0 has no symbol; it is written as an element of kind 1 instead.
  EXPECT_EQ(e[3].rec.kind, 1);
  EXPECT_EQ(e[3].real(8), 5.0);
  EXPECT_EQ(e[4].rec.kind, 4);
  EXPECT_EQ(e[4].real(307), 7.0);
  // The scale of the external symbol is taken as the radius of the circle that stands for it.
  EXPECT_EQ(e[4].real(323), 3.0);
}

namespace {

// Lays the vertices in rows of 100, so x is the index modulo 100 and y the row. Vertex 998 is (98,
// 9), which lets a test see where a long list was cut.
std::string vertices(int n) {
  std::string xs = "(", ys = "(";
  for (int i = 0; i < n; ++i) {
    xs += (i ? "," : "") + std::to_string(i % 100) + ".0";
    ys += (i ? "," : "") + std::to_string(i / 100) + ".0";
  }
  return "'" + std::to_string(n) + "'," + xs + ")," + ys + ")";
}

// The twelve text fields shared by labels and balloons. The rows without a text begin these fields
// with '0' and leave the string empty.
const char* kTextFields = "'1','1','T1','5.0','5.0','2.0','8.0','0.0','0.0','0.0','1','1'";

// The data of a header is nothing but 32-bit positions, so their number follows from its size; an
// empty group gives an empty list.
std::vector<int32_t> members_of(const Element& header) {
  std::vector<int32_t> ids(header.data.size() / 4);
  std::memcpy(ids.data(), header.data.data(), ids.size() * 4);
  return ids;
}

std::string group_name(const Element& header) {
  return std::string(reinterpret_cast<const char*>(&header.rec) + 4, 16);
}

}  // namespace

// Labels and balloons: their groups and members in order, the leader's
// arrow and its cut at 999 vertices.
TEST_F(Conversion, LabelsAndBalloonsAreGroupsOfTheirMembers) {
  ASSERT_EQ(convert(drawing_file({
                "label_feature('1','1','1','1'," + vertices(2) + ",'1','2.0','0','1','',0.0,0.0,0.0,0.0,0.0,0.0,0.0,'1','1')",
                "label_feature('1','1','1','1'," + vertices(1000) + ",'99','2.0'," + kTextFields + ")",
                "balloon_feature('1','1','1','1'," + vertices(2) + ",'20.0','20.0','5.0','3','2.0','0','1','',0.0,0.0,0.0,0.0,0.0,0.0,0.0,'1','1')",
                "balloon_feature('1','1','1','1'," + vertices(1500) + ",'20.0','20.0','5.0','3','2.0'," + kTextFields + ")",
            })),
            0);
  const std::vector<Element> e = read_elements("B:\\OUT\\T.DRW");
  struct Group {
    const char* kind;  // counted kind
    std::vector<int16_t> members;
  } groups[] = {{"DIMDRAGLINE", {10}}, {"DIMDRAGLINE", {10, 7}}, {"DIMBalloon", {4, 10}}, {"DIMBalloon", {7, 4, 10}}};
  size_t at = 0;
  // The pointers stay valid because the vector of elements is const and never grows.
  std::vector<const Element*> leaders;
  for (const Group& g : groups) {
    SCOPED_TRACE(g.kind + std::to_string(g.members.size()));
    ASSERT_LT(at, e.size());
    const Element& h = e[at++];
    ASSERT_EQ(h.rec.kind, 13);
    EXPECT_EQ(group_name(h), "引き出し線      ");
    const uint8_t* r = reinterpret_cast<const uint8_t*>(&h.rec);
    // The counted kind is cut by its own length byte, not by a fixed width.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r + 21), r[20]), g.kind);
    const std::vector<int32_t> ids = members_of(h);
    ASSERT_EQ(ids.size(), g.members.size());
    for (size_t k = 0; k < ids.size(); ++k) {
      ASSERT_LT(at, e.size());
      // The members follow their header directly in the file, in the order in which the header
      // lists them.
      EXPECT_EQ(e[at].position, ids[k]);
      EXPECT_EQ(e[at].rec.kind, g.members[k]);
      if (e[at].rec.kind == 10) leaders.push_back(&e[at]);
      ++at;
    }
  }
  EXPECT_EQ(at, e.size());
  ASSERT_EQ(leaders.size(), 4u);
  EXPECT_EQ(leaders[0]->at<int16_t>(307), 10) << "arrow code 1";
  // The arrow size in the file is 2.0 for all four. Code 1 stores 15.0, a factor of 7.5, and code
  // 3 below stores 5.0, a factor of 2.5.
  EXPECT_EQ(leaders[0]->real(311), 15.0);
  EXPECT_EQ(leaders[0]->data.size(), 32u);
  EXPECT_EQ(leaders[1]->at<int16_t>(307), 0) << "an unknown arrow code";
  EXPECT_EQ(leaders[1]->data.size(), 999u * 16);
  EXPECT_EQ(leaders[2]->at<int16_t>(307), 2) << "arrow code 3";
  EXPECT_EQ(leaders[2]->real(311), 5.0);
  EXPECT_EQ(leaders[3]->data.size(), 999u * 16) << "1500 vertices keep 999";
  // The last vertex kept is number 998 with x 98: the first 999 stay and the rest of the list is
  // cut off.
  EXPECT_EQ(leaders[3]->data_at<double>(998 * 16), 98.0);
  const fs::path log = host("B:\\SXF.LOG");
  EXPECT_EQ(qor::ini::get_or(log, "DEVELOPER", "PCLINE_1", ""),
            "引き出し線の構成点数が最大構成点数を越える為超過分をカットしました。");
  // Two leaders are cut in this run and the message appears once.
  EXPECT_EQ(qor::ini::get_or(log, "DEVELOPER", "PCLINE_2", "(none)"), "(none)");
}

// The library hands over no value that is not a finite number; the write
// pass still passes over a feature holding one (and logs it) rather than
// write it.
TEST(Writers, FeaturesHoldingValuesThatAreNoNumbersAreNotFinite) {
  sxf::CircleFeature circle{{1, 1, 1, 1}, 20.0, 30.0, std::nan("")};
  // These features are made without a converter: taking a structure and testing for finite values
  // do not use it here.
  auto f = make_feature(kCircle, nullptr);
  f->take_structure(&circle);
  EXPECT_FALSE(f->finite());
  circle.radius = 2.0;
  // Taking a structure again replaces the earlier values, so the same feature becomes finite once
  // the radius is a number.
  f->take_structure(&circle);
  EXPECT_TRUE(f->finite());

  // The infinity sits in one coordinate of a list, so the test must go through the points and not
  // only the plain fields.
  double xs[2] = {0.0, HUGE_VAL}, ys[2] = {0.0, 1.0};
  sxf::PolylineFeature line{};
  line.points = 2;
  line.x = {xs, 2, 2, 0};
  line.y = {ys, 2, 2, 0};
  auto p = make_feature(kPolyline, nullptr);
  p->take_structure(&line);
  EXPECT_FALSE(p->finite());
  // The structure points to this array, so the change reaches the feature made next without
  // touching the structure.
  xs[1] = 1.0;
  p = make_feature(kPolyline, nullptr);
  p->take_structure(&line);
  EXPECT_TRUE(p->finite());
}

// MODE 2: members of a partial drawing placed with scales 1 and 2. The line
// is written plainly and stretched; the circle goes unscaled into a part
// of its own that one insert stretches.
TEST(FigureWriting, DifferentScalesWrapTheCircleIntoAnInsertedPart) {
  qortest::TempWorkspace ws;
  // No conversion is run, so the test supplies by hand what the writers expect of the converter: a
  // sheet, here with a layer entry, and an open drawing.
  SxfConverter conv("B:\\F.SFC", 1, "B:\\F.DRW", "", "");
  conv.sheet = std::make_unique<LayeredAssembly>(&conv);
  conv.sheet->layer_map[1] = 1;
  ASSERT_EQ(db_open_ex(&conv.drawing, "B:\\F.DRW", 2, 0), 0);
  LayeredAssembly figure(&conv);
  sxf::LineFeature line{{1, 1, 1, 1}, 0.0, 0.0, 10.0, 10.0};
  sxf::CircleFeature circle{{1, 1, 1, 1}, 3.0, 4.0, 5.0};
  figure.append(make_feature(kLine, &conv));
  // The feature is appended first and filled through the list, as append takes over the pointer.
  figure.features().back()->take_structure(&line);
  figure.append(make_feature(kCircle, &conv));
  figure.features().back()->take_structure(&circle);
  double xs[2] = {0.0, 5.0}, ys[2] = {0.0, 5.0};
  sxf::BalloonFeature balloon{};
  balloon.d = {1, 1, 1, 1};
  balloon.points = 2;
  balloon.x = {xs, 2, 2, 0};
  balloon.y = {ys, 2, 2, 0};
  balloon.cx = 8.0;
  balloon.cy = 8.0;
  balloon.radius = 3.0;
  balloon.arrow = 1;
  balloon.arrow_size = 1.0;
  figure.append(make_feature(kBalloon, &conv));
  figure.features().back()->take_structure(&balloon);
  // Under different scales a line stays a line, whereas a circle would become an ellipse; that
  // decides which of the two is wrapped.
  EXPECT_FALSE(wrapped_member(conv, *figure.features()[0]));
  EXPECT_TRUE(wrapped_member(conv, *figure.features()[1]));

  // Position (100, 50), no turn, scales 1 and 2. The line's end (10, 10) goes to 100 + 10 * 1 =
  // 110 and 50 + 10 * 2 = 70.
  const PlacementTransform placement = PlacementTransform::from_placement(100.0, 50.0, 0.0, 1.0, 2.0);
  ElementIdList elements;
  write_members(conv, figure, conv.drawing, placement, placement, placement, placement, 0, elements, std::string(),
                kMainList, true);
  // The drawing is closed before it is opened again below for reading.
  db_close(&conv.drawing);
  // The line itself and one insert each for the circle and the balloon. The elements inside the
  // parts are not in this list.
  ASSERT_EQ(elements.count(), 3u);

  std::vector<Element> e;
  for (const Element& x : read_elements("B:\\F.DRW"))
    if (x.rec.kind < 50 && x.rec.kind != 28) e.push_back(x);  // the parts' elements and blocks apart
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0].rec.kind, 2);
  EXPECT_EQ(e[0].real(323), 110.0);
  EXPECT_EQ(e[0].real(331), 70.0) << "stretched by the placement";
  ASSERT_EQ(e[1].rec.kind, 25);
  // The insert carries the whole placement: position at 15 and 23, the two scales at 39 and 47,
  // the number of its part at 11. The part's contents therefore must stay unscaled, or the scale
  // would be applied twice.
  EXPECT_EQ(e[1].real(15), 100.0);
  EXPECT_EQ(e[1].real(23), 50.0);
  EXPECT_EQ(e[1].real(39), 1.0);
  EXPECT_EQ(e[1].real(47), 2.0);
  const int32_t part = e[1].at<int32_t>(11);

  dfa_dbcb cb{};
  ASSERT_EQ(db_open_ex(&cb, "B:\\F.DRW", 0, 1), 0);
  ASSERT_EQ(db_get_parts_prm_start(&cb, part), 0);
  EXPECT_EQ(db_get_parts_prm_count(&cb), 1);
  db_element_ex rec{};
  int32_t number = 0;
  ASSERT_EQ(db_get_parts_prm(&cb, &rec, &number), 0);
  EXPECT_EQ(rec.kind, 4);
  double values[3];
  std::memcpy(values, reinterpret_cast<const uint8_t*>(&rec) + 307, 24);
  EXPECT_EQ(values[0], 3.0);
  EXPECT_EQ(values[1], 4.0);
  EXPECT_EQ(values[2], 5.0) << "the SXF radius, unscaled";
  // The walk over one part is ended before the walk over the next is started on the same control
  // block.
  db_get_parts_prm_end(&cb);

  // The balloon's part: its group header, placed first as kind 13, ends as
  // kind 63 listing the circle and the leader line.
  ASSERT_EQ(e[2].rec.kind, 25);
  ASSERT_EQ(db_get_parts_prm_start(&cb, e[2].at<int32_t>(11)), 0);
  ASSERT_EQ(db_get_parts_prm_count(&cb), 3);
  std::vector<int32_t> numbers(3);
  std::vector<int16_t> kinds;
  for (int32_t& n : numbers) {
    db_get_parts_prm(&cb, &rec, &n);
    kinds.push_back(rec.kind);
  }
  db_get_parts_prm_end(&cb);
  // The list of the part still shows the header as kind 13, as it was when it was placed. Reading
  // the element at its position gives the final kind 63.
  EXPECT_EQ(kinds, (std::vector<int16_t>{13, 4, 10}));
  db_seek(&cb, numbers[0]);
  db_element_ex header{};
  db_read_ex2(&cb, &header);
  EXPECT_EQ(header.kind, 63);
  int32_t ids[2] = {};
  db_get(&cb, ids, 8);
  // The member list uses the numbers the part walk gave for the circle and the leader.
  EXPECT_EQ(ids[0], numbers[1]);
  EXPECT_EQ(ids[1], numbers[2]);
  db_not_update();
  db_close(&cb);
}

// An external symbol of scale 3 under a placement of scale 2 is a circle
// of radius 6; a marker keeps its size and turns with the placement.
TEST(FigureWriting, SymbolsUnderAScaledPlacement) {
  qortest::TempWorkspace ws;
  SxfConverter conv("B:\\F.SFC", 1, "B:\\G.DRW", "", "");
  // The sheet is needed by the writers even though no layer is entered in it here.
  conv.sheet = std::make_unique<LayeredAssembly>(&conv);
  ASSERT_EQ(db_open_ex(&conv.drawing, "B:\\G.DRW", 2, 0), 0);
  sxf::ExternalSymbolFeature symbol{};
  symbol.layer = 1;
  symbol.x = 1.0;
  symbol.scale = 3.0;
  sxf::PointMarkerFeature mark{};
  mark.layer = 1;
  mark.marker = 1;
  mark.scale = 2.0;
  LayeredAssembly figure(&conv);
  figure.append(make_feature(kExternalSymbol, &conv));
  figure.features().back()->take_structure(&symbol);
  figure.append(make_feature(kPointMarker, &conv));
  figure.features().back()->take_structure(&mark);
  // The symbol at (1, 0) is turned by 90 degrees to (0, 1), doubled to (0, 2) and moved by 10,
  // which gives the centre (10, 2).
  const PlacementTransform placement = PlacementTransform::from_placement(10.0, 0.0, 90.0, 2.0, 2.0);
  ElementIdList elements;
  write_members(conv, figure, conv.drawing, placement, placement, placement, placement, 0, elements, std::string(),
                kMainList, true);
  db_close(&conv.drawing);
  const std::vector<Element> e = read_elements("B:\\G.DRW");
  ASSERT_EQ(e.size(), 2u) << "equal scales: nothing wrapped";
  EXPECT_EQ(e[0].rec.kind, 4);
  EXPECT_NEAR(e[0].real(307), 10.0, 1e-12);
  EXPECT_NEAR(e[0].real(315), 2.0, 1e-12);
  EXPECT_EQ(e[0].real(323), 6.0);
  EXPECT_EQ(e[1].rec.kind, 19);
  EXPECT_EQ(e[1].real(8), 5.0) << "2.5 x the scale, not the placement's";
  // The marker has no angle of its own, so the quarter turn comes from the placement alone.
  EXPECT_DOUBLE_EQ(e[1].real(34), kPi / 2);
}

// A group whose members were all passed over keeps its header, with no
// positions after it.
TEST(ElementGroup, AnEmptyGroupKeepsItsHeader) {
  qortest::TempWorkspace ws;
  dfa_dbcb cb{};
  ASSERT_EQ(db_open_ex(&cb, "B:\\E.DRW", 2, 0), 0);
  // The header is written before its members so that it precedes them in the file; its position is
  // kept for end_group.
  const int32_t header = begin_group(cb, kMainList, GroupHeader{});
  // The name and the kind are given only here. The header placed with empty values is rewritten,
  // which the name read back below confirms.
  end_group(cb, kMainList, header, GroupHeader{"引き出し線", "DIMBalloon", 0}, ElementIdList{});
  db_close(&cb);
  const std::vector<Element> e = read_elements("B:\\E.DRW");
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].rec.kind, 13);
  EXPECT_EQ(group_name(e[0]), "引き出し線      ");
  // With no members there is no position behind the header, so a reader must take an empty list as
  // valid.
  EXPECT_TRUE(e[0].data.empty());
}
