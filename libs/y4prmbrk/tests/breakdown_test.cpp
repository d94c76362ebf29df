// Drawings broken down through DB_PRM_BREAKDOWN_MASK on the drawing-database
// interface and compared as element dumps.
#include <cmath>
#include <string>
#include <vector>

#include "fixture.h"

namespace {

using namespace brktest;

constexpr double kNear = 1e-9;

TEST_F(Breakdown, DrawingWithoutCompositesIsUnchanged) {
  b->line(0, 0, 10, 0);
  b->circle(5, 5, 2);
  b->polyline({{0, 0}, {5, 5}, {9, 0}});
  b->text(0, 0, "ABC");
  Elements after_run = run(15);
  EXPECT_EQ(after_run, before);
}

TEST_F(Breakdown, MaskNineLeavesDimensionsAndArrowedPolylines) {
  int16_t la = line_attr();
  int16_t dims = att_arrow_ex(cb(), 3, 1, 2.0, 3, 1, 2.0);
  int16_t arrow = att_arrow(cb(), 3, 1, 2.0);
  raw(Stored(11, 1, la).i16(dims).reals({0, 0, 10, 0}));
  raw(Stored(10, 1, la).i16(arrow).reals({0, 0, 5, 5, 10, 0}));
  // A kind word above 50 (an insert member) is never broken down.
  Stored member = drawfix::insert_rec(1, 0, 99, 0, 0, 0, 1, 1);
  qor::st_i16(member.bytes.data(), 75);
  raw(member);
  Elements nine = run(9);
  EXPECT_EQ(nine, before);

  Elements fifteen = run(15);
  EXPECT_EQ(fifteen.count(1), 0u);
  EXPECT_EQ(fifteen.count(2), 0u);
  EXPECT_EQ(fifteen.at(3), before.at(3));
  Elements added = after(fifteen, 3);
  // The polyline: its first segment with the arrow's two wings, then a
  // polyline from the second point on; the dimension: its line and wings.
  auto polys = of_kind(added, 6);
  ASSERT_EQ(polys.size(), 1u);
  EXPECT_EQ(polys[0].size(), 10u + 2 * 16);
  EXPECT_NEAR(real_at(polys[0], 10), 5, kNear);
  EXPECT_NEAR(real_at(polys[0], 26), 10, kNear);
  EXPECT_EQ(of_kind(added, 2).size(), 3u + 5u);
}

TEST_F(Breakdown, ArrowedPolylineWithOnePointIsKept) {
  raw(Stored(10, 1, line_attr()).i16(att_arrow(cb(), 3, 1, 2.0)).reals({4, 4}));
  EXPECT_EQ(run(15), before);
}

struct TextCase {
  const char* name;
  std::string text;
  std::vector<size_t> pieces;  // empty: the element stays as it is
};
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class LongText : public Breakdown, public ::testing::WithParamInterface<TextCase> {};

TEST_P(LongText, SplitIntoPiecesOfAtMost80Bytes) {
  const TextCase& c = GetParam();
  int16_t attr = att_symb_ex(cb(), 1, 0, 2.0, 1.0, 0);
  Stored s(7, 1, attr);
  s.reals({0, 0, 2.0 * double(c.text.size()), 0, 0}).i16(int16_t(c.text.size()));
  s.bytes.insert(s.bytes.end(), c.text.begin(), c.text.end());
  raw(s);
  Elements out = run(0);
  if (c.pieces.empty()) {
    EXPECT_EQ(out, before);
    return;
  }
  EXPECT_EQ(out.count(1), 0u);
  auto texts = of_kind(out, 7);
  ASSERT_EQ(texts.size(), c.pieces.size());
  std::string joined;
  for (size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(size_t(qor::ld_i16(texts[i].data() + 48)), c.pieces[i]);
    joined.append(texts[i].begin() + 50, texts[i].begin() + 50 + long(c.pieces[i]));
  }
  EXPECT_EQ(joined, c.text);
  // The last piece ends at the element's own second frame point.
  EXPECT_EQ(real_at(texts.back(), 24), 2.0 * double(c.text.size()));
  EXPECT_EQ(real_at(texts[0], 8), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LongText,
    ::testing::Values(TextCase{"Bytes79", std::string(79, 'A'), {}}, TextCase{"Bytes80", std::string(80, 'A'), {}},
                      TextCase{"Bytes81", std::string(81, 'A'), {80, 1}},
                      TextCase{"LeadByteAt80", std::string(79, 'A') + "\x82\xA0", {79, 2}},
                      TextCase{"Bytes200", std::string(200, 'Z'), {80, 80, 40}}),
    [](const auto& info) { return std::string(info.param.name); });

// The extended text of tag -3 holds the whole text when it begins with the
// element's own: the element's text is completed from it, not repeated.
TEST_F(Breakdown, ExtendedTextCompletesTheTextOnce) {
  std::string own(80, 'A'), full = own + std::string(20, 'C');
  int16_t attr = att_symb_ex(cb(), 1, 0, 2.0, 1.0, 0);
  Stored s(7, 1, attr);
  s.reals({0, 0, 200, 0, 0}).i16(80);
  s.bytes.insert(s.bytes.end(), own.begin(), own.end());
  int32_t n = raw(s);
  Bytes ex(2);
  qor::st_i16(ex.data(), int16_t(full.size()));
  ex.insert(ex.end(), full.begin(), full.end());
  ASSERT_GT(db_put_prim_exdata(cb(), n, -3, ex.data(), int16_t(ex.size())), 0);
  auto texts = of_kind(run(0), 7);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(std::string(texts[0].begin() + 50, texts[0].end()), own);
  EXPECT_EQ(std::string(texts[1].begin() + 50, texts[1].end()), std::string(20, 'C'));
}

TEST_F(Breakdown, InsertOfTwoLinesTurnedAndScaled) {
  int16_t la = line_attr();
  int32_t l1 = raw(Stored(52, 1, la).reals({0, 0, 10, 0}));
  int32_t l2 = raw(Stored(52, 1, la).reals({0, 0, 0, 5}));
  int32_t blk = raw(drawfix::block_rec(0, 0, 10, 5, {l1, l2}));
  raw(drawfix::insert_rec(3, att_pnt(cb(), 1), blk, 100, 50, M_PI / 2, 2, 2));
  Elements out = run(1);
  EXPECT_EQ(out.count(4), 0u);
  for (int32_t n : {l1, l2, blk}) EXPECT_EQ(out.at(n), before.at(n));
  auto lines = of_kind(after(out, 4), 2);
  ASSERT_EQ(lines.size(), 2u);
  const double want[2][4] = {{100, 50, 100, 70}, {100, 50, 90, 50}};
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(qor::ld_i16(lines[size_t(i)].data() + 2), 3) << "the insert's layer";
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(real_at(lines[size_t(i)], size_t(8 + 8 * k)), want[i][k], kNear);
  }
}

// The walk finds its composites among many plain elements, on directory
// pages past the first (128 entries a page), and passes over one deleted
// before the run.
TEST_F(Breakdown, InsertsAmongPlainElementsAndADeletedOne) {
  int16_t la = line_attr();
  int32_t l1 = raw(Stored(52, 1, la).reals({0, 0, 10, 0}));
  int32_t blk = raw(drawfix::block_rec(0, 0, 10, 0, {l1}));
  int32_t gone = raw(drawfix::insert_rec(3, att_pnt(cb(), 1), blk, 0, 0, 0, 1, 1));
  for (int i = 0; i < 300; ++i) b->line(i, 0, i, 1);
  int32_t far = raw(drawfix::insert_rec(3, att_pnt(cb(), 1), blk, 100, 50, 0, 1, 1));
  for (int i = 0; i < 20; ++i) b->circle(i, 5, 1);
  b->close();
  uint8_t dbcb[kDbcalDbcbSize] = {};
  ASSERT_EQ(DB_OPEN_LONG(dbcb, path.c_str()), 0);
  ASSERT_EQ(DB_IDDEL(dbcb, gone), 0);
  ASSERT_EQ(DB_CLOSE(dbcb), 0);
  Elements out = run(1);
  EXPECT_EQ(out.count(gone), 0u);
  EXPECT_EQ(out.count(far), 0u);
  Elements added = after(out, last_before());
  ASSERT_EQ(added.size(), 1u);
  const Bytes& line = added.begin()->second;
  EXPECT_EQ(kind_of(line), 2);
  EXPECT_NEAR(real_at(line, 8), 100, kNear);
  EXPECT_NEAR(real_at(line, 24), 110, kNear);
  EXPECT_EQ(of_kind(out, 2).size(), 301u);
  EXPECT_EQ(of_kind(out, 4).size(), 20u);
}

TEST_F(Breakdown, CircleUnderUnequalScalesBecomesChords) {
  int32_t c = raw(Stored(54, 1, line_attr()).reals({0, 0, 10}));
  int32_t blk = raw(drawfix::block_rec(-10, -10, 10, 10, {c}));
  raw(drawfix::insert_rec(1, 0, blk, 0, 0, 0, 2, 1));
  auto polys = of_kind(after(run(1), 3), 6);
  ASSERT_EQ(polys.size(), 1u);
  const Bytes& p = polys[0];
  ASSERT_EQ(p.size(), 10u + 127 * 16) << "126 chords";
  for (size_t at = 10; at < p.size(); at += 16) {
    double x = real_at(p, at) / 20, y = real_at(p, at + 8) / 10;
    EXPECT_NEAR(x * x + y * y, 1, 1e-9);
  }
}

// Dimensions A -> B -> E of one group: identical arrows of kind 3 at B
// merge the two into one dimension line; dots stay apart.
class Dimensions : public Breakdown, public ::testing::WithParamInterface<int16_t> {};

TEST_P(Dimensions, ChainAtTheJoint) {
  int16_t kind = GetParam();
  int16_t la = line_attr();
  int16_t arrows = att_arrow_ex(cb(), kind, 1, 2.0, kind, 1, 2.0);
  int32_t d1 = raw(Stored(11, 1, la).i16(arrows).reals({0, 0, 10, 0}));
  int32_t d2 = raw(Stored(11, 1, la).i16(arrows).reals({10, 0, 25, 0}));
  int32_t set = raw(dim_set({d1, d2}));
  Elements out = run(2);
  EXPECT_EQ(out.count(d1), 0u);
  EXPECT_EQ(out.count(d2), 0u);
  EXPECT_EQ(out.at(set), before.at(set));
  Elements added = after(out, set);
  auto lines = of_kind(added, 2);
  auto circles = of_kind(added, 4);
  if (kind == 3) {
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_TRUE(circles.empty());
    int whole = 0;
    for (const Bytes& l : lines) {
      if (real_at(l, 8) == 0 && real_at(l, 24) == 25) ++whole;
      EXPECT_NE(real_at(l, 8), 10);
      EXPECT_NE(real_at(l, 24), 10);
    }
    EXPECT_EQ(whole, 1) << "one dimension line A -> E";
  } else {
    ASSERT_EQ(circles.size(), 4u);
    int at_b = 0;
    for (const Bytes& c : circles) at_b += real_at(c, 8) == 10;
    EXPECT_EQ(at_b, 2);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(real_at(lines[0], 8), 1, kNear);
    EXPECT_NEAR(real_at(lines[0], 24), 9, kNear);
    EXPECT_NEAR(real_at(lines[1], 8), 11, kNear);
    EXPECT_NEAR(real_at(lines[1], 24), 24, kNear);
  }
}

INSTANTIATE_TEST_SUITE_P(ArrowKinds, Dimensions, ::testing::Values(int16_t(3), int16_t(2)),
                         [](const auto& info) { return info.param == 3 ? "Open" : "Dot"; });

TEST_F(Breakdown, SelfInsertingBlockIsLeftAndReported) {
  Stored inner = drawfix::insert_rec(1, 0, 2, 5, 0, 0, 1, 1);
  qor::st_i16(inner.bytes.data(), 75);
  int32_t m = raw(inner);
  int32_t blk = raw(drawfix::block_rec(0, 0, 1, 1, {m}));
  ASSERT_EQ(blk, 2);
  int32_t top = raw(drawfix::insert_rec(1, 0, blk, 0, 0, 0, 1, 1));
  EXPECT_EQ(run(15), before);
  EXPECT_NE(run_log().find("insert " + std::to_string(top) + " of block 2 left as it is: its block reaches itself"),
            std::string::npos)
      << run_log();
}

// A chain of blocks, each holding a line and an insert of the next.
class Nesting : public Breakdown, public ::testing::WithParamInterface<int> {};

TEST_P(Nesting, SixteenLevelsExpandDeeperAreReported) {
  int levels = GetParam();
  int16_t la = line_attr();
  int32_t inner = 0;
  for (int i = levels; i >= 1; --i) {
    int32_t l = raw(Stored(52, 1, la).reals({0, double(i), 1, double(i)}));
    std::vector<int32_t> members{l};
    if (inner != 0) {
      Stored ins = drawfix::insert_rec(1, 0, inner, 0, 0, 0, 1, 1);
      qor::st_i16(ins.bytes.data(), 75);
      members.push_back(raw(ins));
    }
    inner = raw(drawfix::block_rec(0, 0, 1, 1, members));
  }
  int32_t top = raw(drawfix::insert_rec(1, 0, inner, 0, 0, 0, 1, 1));
  Elements out = run(1);
  if (levels <= 16) {
    EXPECT_EQ(out.count(top), 0u);
    EXPECT_EQ(of_kind(after(out, top), 2).size(), size_t(levels));
    EXPECT_EQ(run_log(), "");
  } else {
    EXPECT_EQ(out, before);
    EXPECT_NE(run_log().find("insert " + std::to_string(top) + " of block " + std::to_string(inner) +
                             " left as it is: nested deeper than 16 levels"),
              std::string::npos)
        << run_log();
  }
}

INSTANTIATE_TEST_SUITE_P(Depths, Nesting, ::testing::Values(16, 20));

}  // namespace

namespace {

using namespace brktest;

// A rectangle 10 x 5 hatched by one family of horizontal lines one unit
// apart from y = 0.5: five lines clipped to the rectangle, then the four
// lines of its shown outline.
TEST_F(Breakdown, HatchedRectangleBecomesClippedLinesAndItsOutline) {
  int16_t la = line_attr(), hatch_attr = line_attr(2);
  std::vector<int32_t> edges;
  const double r[4][4] = {{0, 0, 10, 0}, {10, 0, 10, 5}, {10, 5, 0, 5}, {0, 5, 0, 0}};
  for (const auto& e : r) edges.push_back(raw(Stored(52, 1, la).reals({e[0], e[1], e[2], e[3]})));
  int32_t border = raw(drawfix::block_rec(0, 0, 10, 5, edges));
  int16_t face = att_face(cb(), 1, 300);
  int32_t area = raw(drawfix::fill2_rec(1, la, face, border, {}, 5, 2.5, 6));
  uint8_t pattern[141] = {};
  qor::st_i16(pattern + 2, 2);
  pattern[4] = 1;
  qor::st_i16(pattern + 5, hatch_attr);
  const double family[4] = {0, 0.5, 0, 1};  // origin x, y, angle, spacing
  for (int i = 0; i < 4; ++i) qor::st_f64(pattern + 7 + 8 * i, family[i]);
  ASSERT_EQ(db_put_prim_exdata(cb(), area, -6, pattern, 141), 141);
  Elements out = run(8);
  EXPECT_EQ(out.count(area), 0u);
  auto lines = of_kind(after(out, area), 2);
  ASSERT_EQ(lines.size(), 5u + 4u);
  for (int i = 0; i < 5; ++i) {
    const Bytes& l = lines[size_t(i)];
    EXPECT_EQ(qor::ld_i16(l.data() + 6), hatch_attr);
    double y = real_at(l, 16);
    EXPECT_NEAR(y - std::floor(y), 0.5, 1e-9);
    EXPECT_NEAR(real_at(l, 32), y, 1e-9);
    EXPECT_NEAR(std::min(real_at(l, 8), real_at(l, 24)), 0, 1e-9);
    EXPECT_NEAR(std::max(real_at(l, 8), real_at(l, 24)), 10, 1e-9);
  }
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 4; ++k) EXPECT_EQ(real_at(lines[size_t(5 + i)], size_t(8 + 8 * k)), r[i][k]);
}

}  // namespace

namespace {

using namespace brktest;

struct MarkCase {
  int16_t kind;
  int32_t mode;
  double reach;  // length of each end's marked piece; 0: drawn as figures
};
void PrintTo(const MarkCase& c, std::ostream* os) { *os << "kind " << c.kind << " mode " << c.mode; }

class FilledArrows : public Breakdown, public ::testing::WithParamInterface<MarkCase> {};

// Filled arrowheads: in output mode 2 a short marked dimension piece from
// each tip, in mode 1 a fill element per head (its extent, then its edges).
TEST_P(FilledArrows, MarkedPiecesOrFills) {
  const MarkCase& c = GetParam();
  int16_t la = line_attr();
  int16_t arrows = att_arrow_ex(cb(), c.kind, 1, 2.0, c.kind, 1, 2.0);
  int32_t d = raw(Stored(11, 1, la).i16(arrows).reals({0, 0, 10, 0}));
  Elements added = after(run(2, c.mode), d);
  auto lines = of_kind(added, 2);
  auto marks = of_kind(added, 11);
  auto fills = of_kind(added, 16);
  if (c.reach > 0) {
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(real_at(lines[0], 8), 0);
    EXPECT_EQ(real_at(lines[0], 24), 10);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_NEAR(real_at(marks[0], 26), c.reach, 1e-12);
    EXPECT_NEAR(real_at(marks[1], 26), 10 - c.reach, 1e-12);
    int16_t kind = 0, code = 0;
    double size = 0;
    uint8_t dbcb[kDbcalDbcbSize] = {};
    ASSERT_EQ(DB_OPEN_LONG(dbcb, path.c_str()), 0);
    GET_ATT_ARROW(dbcb, qor::ld_i16(marks[0].data() + 8), &kind, &code, &size);
    DB_CLOSE(dbcb);
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(size, 2.0);
    EXPECT_TRUE(fills.empty());
  } else {
    EXPECT_TRUE(marks.empty());
    ASSERT_EQ(fills.size(), 2u);
    // Header and face, the extent circle, then the triangle's three edges.
    EXPECT_EQ(fills[0].size(), 10u + 4 * 50);
    EXPECT_EQ(qor::ld_i16(fills[0].data() + 10), 4);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(qor::ld_i16(fills[0].data() + 10 + 50 * i), 2);
  }
}

// A fill colour for an arrowhead's pen colour that the table lacks is the
// highest entry no live fill of the drawing uses: one far down the drawing
// holds 255; 254 was only held by a fill deleted before the run.
TEST_F(Breakdown, ArrowheadFillTakesTheHighestColourNoLiveFillUses) {
  int16_t la = line_attr();
  int16_t arrows = att_arrow_ex(cb(), 14, 1, 2.0, 14, 1, 2.0);
  int32_t gone = raw(Stored(16, 1, la).i16(att_face(cb(), 254, 1)));
  for (int i = 0; i < 300; ++i) b->line(i, 0, i, 1);
  raw(Stored(16, 1, la).i16(att_face(cb(), 255, 1)));
  int32_t d = raw(Stored(11, 1, la).i16(arrows).reals({0, 0, 10, 0}));
  b->close();
  uint8_t dbcb[kDbcalDbcbSize] = {};
  ASSERT_EQ(DB_OPEN_LONG(dbcb, path.c_str()), 0);
  int16_t width = 0, colour = 0;
  uint8_t pen_rgb[4] = {};
  ASSERT_TRUE(DB_GET_PENINFO(dbcb, 1, &width, &colour));
  ASSERT_TRUE(DB_GET_COLORINFO(dbcb, colour, pen_rgb));
  // No entry of the table has the pen's colour.
  const uint8_t other[4] = {uint8_t(pen_rgb[0] ^ 0x80), pen_rgb[1], pen_rgb[2], 1};
  for (int i = 0; i < 256; ++i) DB_PUT_FILLCLRINFO(dbcb, int16_t(i), other);
  ASSERT_EQ(DB_IDDEL(dbcb, gone), 0);
  ASSERT_EQ(DB_CLOSE(dbcb), 0);
  auto fills = of_kind(after(run(2, 1), d), 16);
  ASSERT_EQ(fills.size(), 2u);
  ASSERT_EQ(DB_OPEN_LONG(dbcb, path.c_str()), 0);
  for (const Bytes& f : fills) {
    int16_t fill_colour = -1, pattern = -1;
    GET_ATT_FACE(dbcb, qor::ld_i16(f.data() + 8), &fill_colour, &pattern);
    EXPECT_EQ(fill_colour, 254);
  }
  uint8_t rgb[4] = {};
  DB_GET_FILLCLRINFO(dbcb, 254, rgb);
  EXPECT_EQ(std::vector<uint8_t>(rgb, rgb + 3), std::vector<uint8_t>(pen_rgb, pen_rgb + 3));
  DB_CLOSE(dbcb);
}

INSTANTIATE_TEST_SUITE_P(Modes, FilledArrows,
                         ::testing::Values(MarkCase{14, 2, 2.0}, MarkCase{13, 2, 1.0}, MarkCase{15, 2, 1.0},
                                           MarkCase{14, 1, 0}),
                         [](const auto& info) {
                           return "Kind" + std::to_string(info.param.kind) + "Mode" +
                                  std::to_string(info.param.mode);
                         });

}  // namespace

namespace {

using namespace brktest;

// A plain-filled paint area inside an insert: written again with a copied
// boundary group whose number is negative, its shown outline as lines.
TEST_F(Breakdown, PaintAreaInInsertIsCopiedWithItsOutlineDrawn) {
  int16_t la = line_attr();
  std::vector<int32_t> edges;
  const double r[4][4] = {{0, 0, 10, 0}, {10, 0, 10, 5}, {10, 5, 0, 5}, {0, 5, 0, 0}};
  for (const auto& e : r) edges.push_back(raw(Stored(52, 1, la).reals({e[0], e[1], e[2], e[3]})));
  int32_t border = raw(drawfix::block_rec(0, 0, 10, 5, edges));
  Stored area = drawfix::fill2_rec(1, la, att_face(cb(), 1, 1), border, {}, 5, 2.5, 6);
  qor::st_i16(area.bytes.data(), 79);
  int32_t member = raw(area);
  int32_t blk = raw(drawfix::block_rec(0, 0, 10, 5, {member}));
  int32_t ins = raw(drawfix::insert_rec(1, 0, blk, 100, 0, 0, 1, 1));
  Elements out = run(1);
  Elements added = after(out, ins);
  auto areas = of_kind(added, 29);
  ASSERT_EQ(areas.size(), 1u);
  int32_t copy = qor::ld_i32(areas[0].data() + 26);
  ASSERT_LT(copy, 0);
  const Bytes& group = out.at(-copy);
  ASSERT_EQ(kind_of(group), 28);
  ASSERT_EQ(group.size(), 40u + 4 * 4);
  for (int i = 0; i < 4; ++i) {
    const Bytes& e = out.at(qor::ld_i32(group.data() + 40 + 4 * i));
    EXPECT_EQ(kind_of(e), 52);
    EXPECT_EQ(real_at(e, 8), r[i][0] + 100);
  }
  auto lines = of_kind(added, 2);
  ASSERT_EQ(lines.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(real_at(lines[size_t(i)], 24), r[i][2] + 100);
}

}  // namespace

// A drawing without room for what the breakdown writes: the run stops at
// the first refused write, keeps the insert it could not replace, leaves
// nothing it appended, and the caller's block answers 3.
TEST_F(Breakdown, FullDrawingKeepsWhatCouldNotBeReplaced) {
  int16_t la = line_attr();
  std::vector<int32_t> members;
  for (int i = 0; i < 40; ++i) members.push_back(raw(Stored(52, 1, la).reals({0, double(i), 10, double(i)})));
  int32_t blk = raw(drawfix::block_rec(0, 0, 10, 40, members));
  raw(drawfix::insert_rec(3, att_pnt(cb(), 1), blk, 100, 50, 0, 1, 1));
  // Filler until not even a few bytes more fit.
  for (size_t size : {size_t(30000), size_t(2000), size_t(100), size_t(10)}) {
    std::vector<uint8_t> filler(size, 0x33);
    qor::st_i16(filler.data(), 15);
    qor::st_i16(filler.data() + 2, 1);
    for (;;) {
      db_eof(cb());
      if (db_put(cb(), filler.data(), int16_t(filler.size())) == 3) break;
      cut_skp(cb());
    }
  }
  b->close();
  before = drawfix::read_elements(path);
  uint8_t dbcb[kDbcalDbcbSize] = {};
  ASSERT_EQ(DB_OPEN_LONG(dbcb, path.c_str()), 0);
  DB_PRM_BREAKDOWN_MASK(dbcb, 1, 15);
  int32_t at = 0;
  EXPECT_EQ(DB_RTN(dbcb, &at), 3);
  EXPECT_EQ(DB_CLOSE(dbcb), 0);
  EXPECT_EQ(drawfix::read_elements(path), before);
}
