// Dimensions read back from converted drawings: the pieces of the line
// with their arrows, flags and dimension tails, projection lines and
// texts, one table row per case.
#include <sxfimprt/dimension_composition.h>
#include <sxfimprt/numeric.h>

#include <dfaccess/dfaccess.h>

#include <gtest/gtest.h>

#include <array>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "conversion_fixture.h"
#include "element_readback.h"

using namespace sxfimprt;
using namespace sxfimprt_test;

namespace {

std::string n(double v) { return "'" + std::to_string(v) + "'"; }

struct ArrowSpec {
  int shape = 0, direction = 0;
  double x = 0, y = 0;
};

std::string arrow(const ArrowSpec& a) {
  return q(a.shape) + "," + q(a.direction) + "," + n(a.x) + "," + n(a.y) + "," + n(1.0);
}

std::string text_part(bool on) {
  return std::string(on ? "'1'" : "'0'") + ",'1','12'," + n(50) + "," + n(5) + "," + n(3) + "," + n(4) +
         ",'0.0','0.0','0.0','1','1'";
}

std::string projection(bool on, double x) {
  return q(on ? 1 : 0) + "," + n(x) + "," + n(-20) + "," + n(x) + "," + n(-18) + "," + n(x) + "," + n(-1);
}

// A linear dimension along y from (0, y) to (100, y).
std::string linear(double y, const ArrowSpec& a1, const ArrowSpec& a2, bool projections = false, bool text = false) {
  ArrowSpec b1 = a1, b2 = a2;
  b1.y = b2.y = y;
  return "linear_dim_feature('1','1','1','1'," + n(0) + "," + n(y) + "," + n(100) + "," + n(y) + "," +
         projection(projections, 0) + "," + projection(projections, 100) + "," + arrow(b1) + "," + arrow(b2) + "," +
         text_part(text) + ")";
}

std::string diameter(const ArrowSpec& a1, const ArrowSpec& a2) {
  return "diameter_dim_feature('1','1','1','1'," + n(0) + "," + n(0) + "," + n(100) + "," + n(0) + "," + arrow(a1) +
         "," + arrow(a2) + "," + text_part(false) + ")";
}

// A radius dimension from (0, 0) to (length, 0).
std::string radius(double length, const ArrowSpec& a, bool text = false) {
  return "radius_dim_feature('1','1','1','1'," + n(0) + "," + n(0) + "," + n(length) + "," + n(0) + "," + arrow(a) +
         "," + text_part(text) + ")";
}

// One piece as read back: its ends' x, the arrow kind and flag of each
// end, and tail bytes 1 and 2.
struct Piece {
  double from, to;
  int16_t kind1, flag1, kind2, flag2;
  uint8_t tail1, tail2;
  bool operator==(const Piece&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Piece& p) {
  return os << "{" << p.from << "->" << p.to << " " << p.kind1 << "/" << p.flag1 << " " << p.kind2 << "/" << p.flag2
            << " tail " << int(p.tail1) << "," << int(p.tail2) << "}";
}

// A group as read back: its kind name, its pieces, the kinds of its other
// members.
struct Group {
  std::string kind;
  std::vector<Piece> pieces;
  std::vector<int16_t> others;
  std::vector<std::vector<uint8_t>> other_tails;
};

std::vector<Group> read_groups(const char* drawing) {
  std::vector<Group> out;
  const std::vector<Element> all = read_elements(drawing);
  dfa_dbcb cb{};
  if (db_open_ex(&cb, drawing, 0, 1) != 0) return out;
  for (const Element& e : all) {
    if (e.rec.kind == 13) {
      Group g;
      const auto* r = reinterpret_cast<const uint8_t*>(&e.rec);
      g.kind.assign(reinterpret_cast<const char*>(r + 21), r[20]);
      out.push_back(g);
      continue;
    }
    if (out.empty()) continue;
    uint8_t tail[17] = {};
    db_get_dim_exdata(&cb, e.position, tail);
    if (e.rec.kind == 11) {
      out.back().pieces.push_back({e.real(331), e.real(347), e.at<int16_t>(307), e.at<int16_t>(309),
                                   e.at<int16_t>(319), e.at<int16_t>(321), tail[1], tail[2]});
      EXPECT_EQ(tail[0], 0);
    } else {
      out.back().others.push_back(e.rec.kind);
      out.back().other_tails.emplace_back(tail, tail + 17);
    }
  }
  db_not_update();
  db_close(&cb);
  return out;
}

}  // namespace

TEST_F(Conversion, LinearAndDiameterDimensionsArePiecesOfTheirLine) {
  const struct {
    const char* what;
    ArrowSpec a1, a2;
    std::vector<Piece> pieces;
  } rows[] = {
      {"tips at the ends, directions 1 and 2", {1, 1, 0}, {1, 1, 100}, {{0, 100, 10, 1, 10, 1, 1, 2}}},
      {"tips at the ends, both pointing one way", {4, 1, 0}, {4, 2, 100}, {{0, 100, 12, 1, 12, 2, 1, 2}}},
      {"tips inside, shape codes outside 1-3",
       {4, 1, 10},
       {4, 1, 90},
       {{0, 10, 0, 1, 12, 2, 0, 1}, {10, 90, 0, 1, 0, 1, 0, 0}, {90, 100, 12, 2, 0, 1, 2, 0}}},
      {"tips inside, shape codes 1",
       {1, 1, 10},
       {1, 1, 90},
       {{0, 10, 0, 1, 10, 2, 0, 1}, {10, 90, 10, 1, 10, 1, 1, 2}, {90, 100, 10, 2, 0, 1, 2, 0}}},
      {"arrow 2 on the start side", {4, 1, 90}, {4, 1, 10},
       {{0, 10, 0, 1, 12, 1, 0, 2}, {10, 90, 0, 1, 0, 1, 0, 0}, {90, 100, 12, 1, 0, 1, 1, 0}}},
      {"no arrow", {1, 0, 10}, {1, 0, 90}, {{0, 100, 0, 1, 0, 1, 0, 0}}},
      {"one arrow inside", {4, 1, 50}, {}, {{0, 50, 0, 1, 0, 1, 0, 1}, {50, 100, 12, 1, 0, 1, 1, 0}}},
      {"directions outside 1 and 2", {1, 3, 0}, {1, 3, 100}, {}},
  };
  std::vector<std::string> features;
  for (size_t i = 0; i < std::size(rows); ++i)
    features.push_back(linear(0, rows[i].a1, rows[i].a2, i + 1 == std::size(rows), i + 1 == std::size(rows)));
  features.push_back(diameter({1, 1, 0, 0}, {1, 1, 100, 0}));
  ASSERT_EQ(convert(drawing_file(features)), 0);
  const std::vector<Group> groups = read_groups("B:\\OUT\\T.DRW");
  ASSERT_EQ(groups.size(), std::size(rows) + 1);
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].what);
    EXPECT_EQ(groups[i].kind, "DIMLINE");
    EXPECT_EQ(groups[i].pieces, rows[i].pieces);
  }
  const Group& last = groups[std::size(rows) - 1];
  EXPECT_EQ(last.others, (std::vector<int16_t>{2, 2, 7})) << "projection lines and text without pieces";
  ASSERT_EQ(last.other_tails.size(), 3u);
  EXPECT_EQ(last.other_tails[1][0], 2);
  double ref_x = 0;
  std::memcpy(&ref_x, last.other_tails[1].data() + 1, 8);
  EXPECT_EQ(ref_x, 100.0);
  const Group& dia = groups.back();
  EXPECT_EQ(dia.kind, "DIMDIAMETAR");
  EXPECT_EQ(dia.pieces, (std::vector<Piece>{{0, 100, 10, 1, 10, 1, 1, 2}}));
  EXPECT_TRUE(dia.others.empty()) << "never projection lines";
}

// Arrows whose shape code names no arrow kind leave their ends as ends
// without an arrow: kind 0, flag 1, size 1 as read back.
TEST_F(Conversion, ArrowsOfAnUnknownShapeAreEndsWithoutArrow) {
  ASSERT_EQ(convert(drawing_file({linear(0, {20, 1, 0}, {20, 2, 100}), radius(100, {0, 1, 50})})), 0);
  std::vector<std::array<double, 2>> sizes;
  std::vector<std::array<int16_t, 4>> ends;
  for (const Element& e : read_elements("B:\\OUT\\T.DRW")) {
    if (e.rec.kind != 11) continue;
    sizes.push_back({e.real(311), e.real(323)});
    ends.push_back({e.at<int16_t>(307), e.at<int16_t>(309), e.at<int16_t>(319), e.at<int16_t>(321)});
  }
  ASSERT_FALSE(sizes.empty());
  for (size_t i = 0; i < sizes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(sizes[i], (std::array<double, 2>{1.0, 1.0}));
    EXPECT_EQ(ends[i], (std::array<int16_t, 4>{0, 1, 0, 1}));
  }
}

TEST_F(Conversion, RadiusDimensionsAreCutAtTheirTip) {
  const struct {
    const char* what;
    double length;
    ArrowSpec a;
    std::vector<Piece> pieces;
    std::vector<int16_t> others;
  } rows[] = {
      {"tip at the end, direction 2", 100, {4, 2, 100}, {{0, 100, 0, 1, 12, 2, 0, 1}}, {}},
      {"tip beyond the end, shape 1", 100, {1, 2, 120},
       {{0, 120, 0, 1, 0, 1, 0, 0}, {120, 100, 10, 1, 0, 1, 1, 0}}, {}},
      {"tip beyond the end, shape 2", 100, {2, 2, 120},
       {{0, 120, 0, 1, 11, 2, 0, 1}, {120, 100, 11, 1, 0, 1, 1, 0}}, {}},
      {"no arrow", 100, {1, 0, 50}, {{0, 100, 0, 1, 0, 1, 0, 0}}, {}},
      {"a line of no length", 0, {1, 2, 0}, {}, {7}},
  };
  std::vector<std::string> features;
  for (const auto& r : rows) features.push_back(radius(r.length, r.a, !r.others.empty()));
  ASSERT_EQ(convert(drawing_file(features)), 0);
  const std::vector<Group> groups = read_groups("B:\\OUT\\T.DRW");
  ASSERT_EQ(groups.size(), std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].what);
    EXPECT_EQ(groups[i].kind, "DIMRADIUS");
    EXPECT_EQ(groups[i].pieces, rows[i].pieces);
    EXPECT_EQ(groups[i].others, rows[i].others);
  }
}

namespace {

// An angular dimension on the circle of radius 50 about (0, 0).
std::string angular(double start, double end, const ArrowSpec& a1, const ArrowSpec& a2) {
  return "angular_dim_feature('1','1','1','1'," + n(0) + "," + n(0) + "," + n(50) + "," + n(start) + "," + n(end) +
         "," + projection(false, 0) + "," + projection(false, 0) + "," + arrow(a1) + "," + arrow(a2) + "," +
         text_part(false) + ")";
}

ArrowSpec on_circle(int shape, int direction, double degrees) {
  return {shape, direction, 50 * std::cos(degrees * kDegToRad), 50 * std::sin(degrees * kDegToRad)};
}

}  // namespace

// Angular dimensions: arc pieces through three points, a centre arc for a
// piece whose points fall on one line, and the SXF values kept with the
// header when the pieces give back others.
TEST_F(Conversion, AngularDimensionsAreArcPiecesReadBack) {
  ASSERT_EQ(convert(drawing_file({
                angular(0, 90, on_circle(1, 1, 0), on_circle(1, 1, 90)),
                angular(0, 0.00001, {}, {}),
                angular(10, 90, on_circle(4, 1, 5), on_circle(4, 1, 90)),
                angular(0, 90, on_circle(1, 3, 0), on_circle(1, 3, 90)),
            })),
            0);
  const std::vector<Element> all = read_elements("B:\\OUT\\T.DRW");
  std::vector<std::vector<Element>> groups;
  for (const Element& e : all) {
    if (e.rec.kind == 13) groups.emplace_back();
    groups.back().push_back(e);
  }
  ASSERT_EQ(groups.size(), 4u);

  // Arrows at both ends of the sweep: one arc through three points.
  ASSERT_EQ(groups[0].size(), 2u);
  const Element& arc = groups[0][1];
  EXPECT_EQ(arc.rec.kind, 12);
  EXPECT_EQ(arc.at<int16_t>(307), 10);
  EXPECT_EQ(arc.at<int16_t>(319), 10);
  EXPECT_NEAR(arc.real(331), 50.0, 1e-9);
  EXPECT_NEAR(arc.real(347), 50 * std::cos(kPi / 4), 1e-9);
  EXPECT_NEAR(arc.real(371), 50.0, 1e-9);

  // A sweep too short to bend: a centre arc, direction byte 1, no arrows.
  ASSERT_EQ(groups[1].size(), 2u);
  const Element& flat = groups[1][1];
  EXPECT_EQ(flat.rec.kind, 31);
  EXPECT_EQ(flat.real(347), 50.0);
  EXPECT_EQ(flat.at<uint8_t>(371), 1);
  EXPECT_EQ(flat.at<int16_t>(307), 0);

  // Arrow 1 outside the sweep near its start: the start piece runs from
  // the start angle round to the tip, so the pieces give back other
  // angles and the SXF values stay with the header.
  ASSERT_GE(groups[2].size(), 3u);
  const std::vector<uint8_t>& note = groups[2][0].note;
  ASSERT_EQ(note.size(), 144u);
  double kept[18];
  std::memcpy(kept, note.data(), sizeof kept);
  EXPECT_EQ(kept[2], 50.0);
  EXPECT_EQ(kept[7], 10.0);
  EXPECT_EQ(kept[8], 90.0);
  EXPECT_NEAR(kept[11], 50.0, 1e-9) << "the radius read back";

  // Directions other than 1 and 2: no piece, nothing read back.
  EXPECT_EQ(groups[3].size(), 1u);
  EXPECT_TRUE(groups[3][0].note.empty());
}

namespace {

// Converts a fixture of the SXF library under its own extension.
int convert_fixture(const fs::path& program, const std::string& file, const char* drawing) {
  const std::string in = "B:\\IN\\" + file;
  qortest::write_suite_file(in.c_str(), qortest::read_file(fs::path(SXF_FIXTURES) / file));
  std::vector<const char*> argv = {"SXFIMPRT.EXE", in.c_str(), drawing, "-lB:\\SXF.LOG", "-NT"};
  RunEnvironment env;
  env.program_folder = program;
  return sxfimprt_main(static_cast<int>(argv.size()), argv.data(), env);
}

}  // namespace

// The dimension fixtures in both forms, their arrows pointing outward
// (the usual arrows at the line's ends) and inward, convert to the same
// elements; the straight ones are one piece with the arrows' flags.
TEST_F(Conversion, DimensionTwinsConvertAlikeWithTheirArrowsTurned) {
  const struct {
    const char* name;
    int16_t flag1, flag2;  // of the one piece's ends; 0 for arc pieces
  } rows[] = {
      {"linear_dimension", 2, 2},         {"linear_dimension_outward", 1, 1},
      {"diameter_dimension", 2, 2},       {"diameter_dimension_outward", 1, 1},
      {"radius_dimension", 1, 1},         {"radius_dimension_inward", 1, 2},
      {"angular_dimension", 0, 0},        {"angular_dimension_outward", 0, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    fs::remove(host("B:\\OUT\\S.DRW"));
    fs::remove(host("B:\\OUT\\P.DRW"));
    ASSERT_EQ(convert_fixture(program_, std::string(r.name) + ".sfc", "B:\\OUT\\S.DRW"), 0);
    ASSERT_EQ(convert_fixture(program_, std::string(r.name) + ".p21", "B:\\OUT\\P.DRW"), 0);
    const std::vector<Element> s = read_elements("B:\\OUT\\S.DRW"), p = read_elements("B:\\OUT\\P.DRW");
    ASSERT_EQ(s.size(), p.size());
    for (size_t i = 0; i < s.size(); ++i) {
      EXPECT_EQ(std::memcmp(&s[i].rec, &p[i].rec, sizeof s[i].rec), 0) << "element " << i;
      EXPECT_EQ(s[i].data, p[i].data) << "element " << i;
      EXPECT_EQ(s[i].note, p[i].note) << "element " << i;
    }
    const std::vector<Group> g = read_groups("B:\\OUT\\P.DRW");
    ASSERT_EQ(g.size(), 1u);
    if (!r.flag1) continue;
    ASSERT_EQ(g[0].pieces.size(), 1u);
    EXPECT_EQ(g[0].pieces[0].flag1, r.flag1);
    EXPECT_EQ(g[0].pieces[0].flag2, r.flag2);
  }
}
