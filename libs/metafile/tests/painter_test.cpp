// The drawing primitives and the dash walker, checked on the records of
// the written metafile.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "metafile/dump.h"
#include "metafile/painter.h"
#include "mf_test_util.h"
#include "qcore/record.h"
#include "qcore/text.h"

namespace {

using namespace metafile;
using mftest::count_of;
using mftest::lines_of;

// Draws with a Painter or a Dasher, turns the finished metafile into text with dump_emf and
// compares the lines of chosen records with what the geometry predicts. The setup gives the put
// face device factors of 1, so expected coordinates can be worked out from the page alone; y is
// counted from the page's other edge, which makes 5 on a page of 10000 come out as 9995. These
// conditions leave colours and widths as they are, and a test can change the style to get pen
// styles instead of cut dashes. The last test also reads bounds from the raw bytes.
struct StyleConditions : Conditions {
  int32_t style = 1;
  int32_t style_mode() const override { return style; }
  int32_t width_mode() const override { return 1; }
  uint32_t pen_color(int32_t, int32_t, uint32_t c) const override { return c; }
  uint32_t paint_color(int32_t, int32_t, uint32_t c) const override { return c; }
  int32_t pen_width(int32_t, int32_t, int32_t w) const override { return w; }
};

PainterSetup setup(Form form, int32_t w = 10000, int32_t h = 10000, bool switch16 = false) {
  PainterSetup s;
  s.form = form;
  s.width = w, s.height = h, s.switch16 = switch16;
  s.right = w, s.bottom = h;  // the put face's rectangle
  // square pixels at the logical resolution: device factors of 1
  s.device.horzres = s.device.vertres = 960;
  s.device.horzsize = s.device.vertsize = 254;
  return s;
}

// Builds attributes for a line type with up to ten segment lengths; more would overrun the local
// array. The lengths are copied in as bytes at the field's offset, and the unused ones stay 0.
// Without segments the count is 0, which the dasher tests use to get a line drawn whole.
LINEATTR attr(int16_t lno, std::initializer_list<float> segs = {}) {
  LINEATTR a{};
  a.widthReal = 0.25;
  a.lno = lno;
  a.segcnt = uint8_t(segs.size());
  float s[10] = {};
  size_t k = 0;
  for (float v : segs) s[k++] = v;
  std::memcpy(reinterpret_cast<char*>(&a) + offsetof(LINEATTR, segs), s, sizeof s);
  return a;
}

// The larger side decides: 32000 / 40000 gives 0.8, and the window extent shrinks with it, 265 to
// 212. A side of exactly 32000 is not scaled, even though the line drawn there runs out to 40000.
// The line's y of 0 becomes the page height, so 20000 * 0.8 gives the 16000 of the first case.
TEST(Painter, SixteenBitScalingOnlyAboveThirtyTwoThousand) {
  const struct {
    int32_t w, h;
    bool sw;
    double s;
    const char* window;
    const char* line;
  } cases[] = {{40000, 20000, true, 0.8, "SETWINDOWEXTEX 212 212", "LINETO 32000 16000"},
               {40000, 20000, false, 1.0, "SETWINDOWEXTEX 265 265", "LINETO 40000 20000"},
               {32000, 32000, true, 1.0, "SETWINDOWEXTEX 265 265", "LINETO 40000 32000"}};
  for (auto c : cases) {
    Painter p(setup(Form::GdiMeta, c.w, c.h, c.sw));
    EXPECT_DOUBLE_EQ(p.s(), c.s);
    p.line(0, 1, 0, nullptr, 0, 0, 40000, 0);
    const auto d = dump_emf(p.finish());
    EXPECT_EQ(lines_of(d, "SETWINDOWEXTEX").at(0), c.window) << c.w;
    EXPECT_EQ(lines_of(d, "LINETO").at(0), c.line) << c.w;
  }
  // the put face: device factor first, then the scaling (the same here)
  Painter p(setup(Form::PutFace, 40000, 20000, true));
  EXPECT_EQ(p.map(40000, 0), (Point{32000, 16000}));
}

// A full batch is written out and the next one starts by repeating its last point, so the sizes
// add up to more than the points given: 500 + 500 + 202 is 1200 and two repeats. The single
// MOVETOEX shows that the later batches go on from the current position.
TEST(Painter, PolylinesRunOnAcrossTheirFlushes) {
  const struct {
    Form form;
    int32_t points;
    std::vector<size_t> sizes;
  } cases[] = {{Form::GdiMeta, 1200, {500, 500, 202}}, {Form::PutFace, 4500, {2000, 2000, 502}}};
  for (auto c : cases) {
    Painter p(setup(c.form));
    p.polyline_start(0, 1, 0, nullptr);
    for (int32_t k = 1; k <= c.points; ++k) p.polyline_point(k, k % 7);
    p.polyline_end();
    const auto d = dump_emf(p.finish());
    EXPECT_EQ(count_of(d, "MOVETOEX"), 1u);
    const auto polys = lines_of(d, "POLYLINETO");
    ASSERT_EQ(polys.size(), c.sizes.size());
    for (size_t k = 0; k < polys.size(); ++k) {
      // Skips the record name and its blank, 11 characters; the number ends at the next blank.
      EXPECT_EQ(std::stoul(polys[k].substr(11)), c.sizes[k]);
      if (k) {
        EXPECT_EQ(mftest::first_point(polys[k]), mftest::last_point(polys[k - 1]));
      }
    }
    // Point 1200 has y = 1200 % 7 = 3, which is written as 9997.
    EXPECT_EQ(mftest::last_point(polys.back()), std::to_string(c.points) + "," + std::to_string(10000 - c.points % 7));
  }
}

// The three cases share one metafile, so the single MOVETOEX and LINETO also prove that the first
// two wrote nothing. The y of 200 is written as 10000 - 200 = 9800.
TEST(Painter, PolylineEdges) {
  Painter p(setup(Form::GdiMeta));
  p.polyline_point(5, 5);  // no start: nothing
  p.polyline_start(0, 1, 0, nullptr);
  p.polyline_end();  // no point: nothing
  p.polyline_start(0, 1, 0, nullptr);
  p.polyline_point(100, 200);
  p.polyline_end();  // one point: a line to it
  const auto d = dump_emf(p.finish());
  EXPECT_EQ(lines_of(d, "MOVETOEX"), std::vector<std::string>{"MOVETOEX 100 9800"});
  EXPECT_EQ(lines_of(d, "LINETO"), std::vector<std::string>{"LINETO 100 9800"});
  EXPECT_EQ(count_of(d, "POLYLINETO"), 0u);
}

TEST(Painter, HatchedFillIsOneFigure) {
  std::string pat(50, '\0');
  pat[0] = 2, qor::st_f64(pat.data() + 1, 0.7854);
  // The second pattern starts at byte 25, one record further on, with an angle of 90 degrees.
  pat[25] = 2, qor::st_f64(pat.data() + 26, 1.5708);
  PainterSetup s = setup(Form::PutFace);
  s.patterns = parse_patterns(pat);
  s.paint.count = 2, s.paint.rgb[1] = rgb(0, 0, 255);
  Painter p(s);
  // Pattern numbers count from 1, so these are the 45-degree and the 90-degree records.
  for (int32_t pattern : {1, 2}) {
    p.paint_start(0, 1, pattern, false);
    p.line(0, 1, 0, nullptr, 0, 0, 1000, 0);
    // A half circle about (500, 0) leads from the base line's end back to its start. The line
    // after it has no length, and the figure still needs just one MOVETOEX.
    p.point_arc(0, 1, 0, nullptr, 500, 0, 500, 1000, 0, 0, 0, 1);
    p.line(0, 1, 0, nullptr, 0, 0, 0, 0);
    p.paint_end();
  }
  const auto d = dump_emf(p.finish());
  const auto brushes = lines_of(d, "CREATEBRUSHINDIRECT");
  ASSERT_EQ(brushes.size(), 2u);
  // The colour is written with blue in the high byte, so rgb(0, 0, 255) is 0xFF0000, or 16711680.
  EXPECT_EQ(brushes[0].substr(brushes[0].size() - 13), " 2 16711680 2");  // hatched, forward diagonal
  EXPECT_EQ(brushes[1].substr(brushes[1].size() - 13), " 2 16711680 1");  // hatched, vertical
  EXPECT_EQ(count_of(d, "MOVETOEX"), 2u);  // one a figure
  EXPECT_EQ(count_of(d, "ARCTO"), 2u);
  EXPECT_EQ(count_of(d, "FILLPATH"), 2u);
  EXPECT_EQ(lines_of(d, "GDICOMMENT").at(0), "GDICOMMENT 66 TESSARA_EXTEND 16 1 1");
}

TEST(Painter, ColourNumbersWrapOnTheTable) {
  PainterSetup s = setup(Form::GdiMeta);
  s.pen.count = 256;
  // Each entry holds its own index, so the colour of a dumped pen tells which entry was used.
  // Colour 300 wraps to 300 - 256 = 44, and numbers count from 1, hence 43.
  for (int k = 0; k < 256; ++k) s.pen.rgb[k] = uint32_t(k);
  Painter p(s);
  p.line(0, 300, 0, nullptr, 0, 0, 1, 1);  // palette entry 44: table entry 43
  p.line(0, -256, 0, nullptr, 0, 0, 1, 1);  // the default: beyond the table, black
  const auto d = dump_emf(p.finish());
  const auto pens = lines_of(d, "CREATEPEN");
  ASSERT_EQ(pens.size(), 2u);
  EXPECT_EQ(pens[0], "CREATEPEN 2 0 1 0 43");
  EXPECT_EQ(pens[1], "CREATEPEN 3 0 1 0 0");
}

// With a dash of 25 and a gap of 150, dashes start at 0, 175 and 350; the next would start at 525,
// past the end at 400. That makes three moves and three lines for each of the two lines drawn. The
// second line does not start where the first ended, so its pattern begins again with a full dash.
TEST(Painter, LineTypeOneDashesAQuarterMillimetreAndGapsOneAndAHalf) {
  Painter p(setup(Form::PutFace));
  const LINEATTR a = attr(1);
  LINEATTR copy;
  std::memcpy(&copy, &a, sizeof a);
  p.line(0, 1, 0, &a, 0, 5000, 400, 5000);
  p.line(0, 1, 0, &a, 0, 6000, 400, 6000);  // the same record elsewhere: the same pattern
  // The painter must leave the caller's attributes untouched, down to the last byte.
  EXPECT_EQ(std::memcmp(&copy, &a, sizeof a), 0);
  const auto d = dump_emf(p.finish());
  const std::vector<std::string> want = {"MOVETOEX 0 5000", "LINETO 25 5000", "MOVETOEX 175 5000",
                                         "LINETO 200 5000", "MOVETOEX 350 5000", "LINETO 375 5000"};
  std::vector<std::string> got;
  for (const std::string& l : d)
    if (l.rfind("MOVETOEX", 0) == 0 || l.rfind("LINETO", 0) == 0) got.push_back(l);
  ASSERT_EQ(got.size(), 12u);
  EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + 6), want);
  EXPECT_EQ(got[6], "MOVETOEX 0 4000");
  EXPECT_EQ(got[7], "LINETO 25 4000");
}

// The first line uses 60 of the 100-unit dash. The second starts at that very point, so the
// remaining 40 are drawn to x = 100 without a new move, then the gap of 50 leads to 150 and the
// line's end cuts the next dash at 200.
TEST(Painter, ADashRunsOnIntoTheNextLineOfTheElement) {
  Painter p(setup(Form::PutFace));
  const LINEATTR a = attr(2, {100, 50});
  p.line(0, 1, 0, &a, 0, 5000, 60, 5000);    // shorter than the first dash
  p.line(0, 1, 0, &a, 60, 5000, 200, 5000);  // goes on from where it stopped
  const auto d = dump_emf(p.finish());
  std::vector<std::string> got;
  for (const std::string& l : d)
    if (l.rfind("MOVETOEX", 0) == 0 || l.rfind("LINETO", 0) == 0) got.push_back(l);
  EXPECT_EQ(got, (std::vector<std::string>{"MOVETOEX 0 5000", "LINETO 60 5000", "LINETO 100 5000",
                                           "MOVETOEX 150 5000", "LINETO 200 5000"}));
}

TEST(Painter, DisplayModeTwoDrawsLineTypeOneSolid) {
  for (int32_t mode : {1, 2}) {
    PainterSetup s = setup(Form::PutFace);
    s.display_mode = mode;
    Painter p(s);
    const LINEATTR a = attr(1);
    p.line(0, 1, 0, &a, 0, 0, 1000, 0);
    // Over 1000 units the dashes start at 0, 175, 350, 525, 700 and 875, which makes six; drawn
    // solid it is one line.
    EXPECT_EQ(count_of(dump_emf(p.finish()), "LINETO"), mode == 2 ? 1u : 6u) << mode;
  }
}

// The number of points follows the radius, so a large circle stays round and a small one does not
// waste points. The dasher is driven directly here, without a painter, and prepare has to come
// before the drawing.
TEST(Dasher, CirclePointsByRadius) {
  const struct {
    int32_t r;
    size_t n;
  } cases[] = {{3000, 80}, {300, 40}, {900, 60}};
  for (auto c : cases) {
    EmfWriter w(RefDevice{}, 0, 0, 100, 100, u"x");
    Dasher dash;
    dash.prepare(attr(2), 1.0);  // no segments: drawn whole
    dash.ellipse(w, -c.r, -c.r, c.r, c.r);
    const auto polys = lines_of(dump_emf(w.finish()), "POLYLINETO");
    ASSERT_EQ(polys.size(), 1u);
    EXPECT_EQ(std::stoul(polys[0].substr(11)), c.n) << c.r;
  }
}

TEST(Dasher, QuarterArcAndATooFinePattern) {
  EmfWriter w(RefDevice{}, 0, 0, 100, 100, u"x");
  Dasher dash;
  dash.prepare(attr(2), 1.0);
  dash.arc(w, -1000, -1000, 1000, 1000, {1000, 0}, {0, -1000});  // 0 to 90 degrees, y down
  // A period that rounds to 0 would never advance along the line, so two billion units would not
  // be finished in steps. The expected result is a single LINETO to the end.
  dash.prepare(attr(2, {0.4f, 0.4f}), 1.0);  // rounds to nothing: drawn whole
  dash.move(w, {0, 0});
  dash.line_to(w, {2000000000, 0});
  const auto d = dump_emf(w.finish());
  const auto polys = lines_of(d, "POLYLINETO");
  ASSERT_EQ(polys.size(), 1u);
  EXPECT_EQ(lines_of(d, "MOVETOEX").at(0), "MOVETOEX 1000 0");
  EXPECT_EQ(mftest::last_point(polys[0]), "0,-1000");
  // An arc taken the long way round would pass x = -1000. The comma in the search keeps the end
  // point's y of -1000 from matching.
  for (const std::string& l : polys) EXPECT_EQ(l.find("-1000,"), std::string::npos);  // never the far side
  EXPECT_EQ(lines_of(d, "LINETO").back(), "LINETO 2000000000 0");
}

// Three strings give only two font records, so a font already made is used again. The comment
// keeps the numbered name that was asked for, which the font record itself does not show; a plain
// face name gets no comment.
TEST(Painter, FontNumbersAndTheirComment) {
  Painter p(setup(Form::PutFace));
  p.string(0, 1, "QOR-FONT12", 350, 1000, false, 0, 0, 0, "AB", false);
  p.string(0, 1, "QOR-FONT5", 350, 1000, false, 0, 0, 0, "AB", false);
  p.string(0, 1, "ＭＳ 明朝", 350, 1000, false, 0, 0, 0, "AB", false);
  const auto d = dump_emf(p.finish());
  const auto fonts = lines_of(d, "EXTCREATEFONTINDIRECTW");
  ASSERT_EQ(fonts.size(), 2u);
  EXPECT_NE(fonts[0].find(mftest::u8s(u8"\"ＭＳ ゴシック\"")), std::string::npos);
  EXPECT_NE(fonts[1].find(mftest::u8s(u8"\"ＭＳ 明朝\"")), std::string::npos);
  EXPECT_EQ(lines_of(d, "GDICOMMENT"), (std::vector<std::string>{"GDICOMMENT 66 TESSARA_EXTEND 7 \"QOR-FONT12\"",
                                                                 "GDICOMMENT 66 TESSARA_EXTEND 7 \"QOR-FONT5\""}));
}

TEST(Painter, LongTextIsCutAtACharacter) {
  Painter p(setup(Form::GdiMeta));
  std::string text;
  while (text.size() < 3000) text += "測";
  // In code page 932 the "A" takes one byte and each following character two, so a cut between
  // characters leaves an odd length. The limit is even, and filling it completely would split a
  // character; the text therefore stops one byte short.
  text = "A" + text;
  p.string(0, 1, "ＭＳ 明朝", 350, 1000, false, 0, 0, 0, text.c_str(), true);
  // A null face and a null text are accepted and still give a text record, the second one counted
  // below.
  p.string(0, 1, nullptr, 350, 1000, false, 0, 0, 0, nullptr, true);
  const auto texts = lines_of(dump_emf(p.finish()), "EXTTEXTOUTW");
  ASSERT_EQ(texts.size(), 2u);
  // Takes what stands after the opening quote; the closing quote is dropped in the next line.
  const std::string shown = texts[0].substr(texts[0].find('"') + 1);
  EXPECT_EQ(qor::utf8_to_cp932(shown.substr(0, shown.size() - 1)).size(), Painter::kMaxText - 1);
}

// Ordered comparisons with a NaN are false, so a dash walk over such lengths might never reach its
// end. Both the single line and the polyline are tried, and the small record count shows that
// neither was cut up.
TEST(Painter, NonFiniteLineAttributesDrawSolid) {
  Painter p(setup(Form::PutFace));
  LINEATTR a = attr(2, {std::nanf(""), INFINITY, -INFINITY, 1e30f});
  a.widthReal = std::nan("");
  p.line(0, 1, 0, &a, 0, 0, 5000, 0);
  p.polyline_start(0, 1, 0, &a);
  p.polyline_point(0, 0);
  p.polyline_point(5000, 5000);
  p.polyline_end();
  const auto d = dump_emf(p.finish());
  EXPECT_EQ(d.back().substr(0, 3), "EOF");
  EXPECT_LT(d.size(), 40u);  // nothing cut into pieces
}

TEST(Painter, FullCircles) {
  Painter gm(setup(Form::GdiMeta));
  gm.full_arc(0, 1, 0, nullptr, 5000, 5000, 1000);
  EXPECT_EQ(lines_of(dump_emf(gm.finish()), "ELLIPSE").at(0), "ELLIPSE 4000 4000 6000 6000");
  Painter pf(setup(Form::PutFace));
  pf.full_arc(0, 1, 0, nullptr, 5000, 5000, 1000);
  // The put face turns y over, so the box's first y is the larger one. Its far corner also lies
  // beyond the plain radius, 6025 against 6000 and 3977 against 4000.
  EXPECT_EQ(lines_of(dump_emf(pf.finish()), "ELLIPSE").at(0), "ELLIPSE 4000 6000 6025 3977");
}

TEST(Painter, UserStylePensOfTheDrawingLibrary) {
  StyleConditions cond;
  // Has to be set before the line is drawn, and cond must outlive the painter that points to it.
  cond.style = 0;  // line types as pen styles
  PainterSetup s = setup(Form::GdiMeta);
  s.conditions = &cond;
  Painter p(s);
  LINEATTR a = attr(6, {10, 5, 30, 5, 20, 5});
  a.widthReal = 0;
  p.line(0, 1, 0, &a, 0, 0, 10, 10);
  const auto pens = lines_of(dump_emf(p.finish()), "EXTCREATEPEN");
  ASSERT_EQ(pens.size(), 1u);
  // The segments come out as small whole steps: 10, 30 and 20 become 1, 3 and 2, and a gap of 5
  // still counts as 1 instead of vanishing.
  EXPECT_EQ(pens[0], "EXTCREATEPEN 2 style 7 width 1 color 0 1 1 3 1 2 1");
}

}  // namespace

// Every text record's bounds hold its font's cell height on the device,
// across the baseline whichever way the text is turned.
TEST(Painter, TextBoundsHoldTheCellHeight) {
  Painter p(setup(Form::GdiMeta));
  p.string(0, 1, "ＭＳ 明朝", 350, 1000, false, 0, 1000, 1000, "測点A", false);
  // The angle is in tenths of a degree, so 900 is a quarter turn and the cell's height lies across
  // the page.
  p.string(0, 1, "ＭＳ 明朝", 350, 1000, false, 900, 5000, 5000, "測点A", false);
  const std::string emf = p.finish();
  const auto d = dump_emf(emf);
  auto second = [](const std::string& line) {  // the second number of a dump line
    const size_t a = line.find(' ', line.find(' ') + 1) + 1;
    return std::abs(std::stod(line.substr(a)));
  };
  const std::vector<std::string> fonts = lines_of(d, "EXTCREATEFONTINDIRECTW");
  ASSERT_EQ(fonts.size(), 2u);
  // The font's height is in logical units, the bounds are in device units; viewport over window
  // converts one to the other. The sign is dropped in second(), since a font height may be
  // negative.
  const double height = second(fonts[0]) * second(lines_of(d, "SETVIEWPORTEXTEX").at(0)) /
                        second(lines_of(d, "SETWINDOWEXTEX").at(0));
  // Keeps the comparisons below from passing merely because the height came out near zero.
  ASSERT_GT(height, 10.0);
  const auto b = mftest::text_bounds(emf);
  // Entry 0 is the header's bounds and the other two are the texts, in drawing order.
  ASSERT_EQ(b.size(), 3u);
  EXPECT_GE(b[1][3] - b[1][1], height) << "upright: the cell's height top to bottom";
  EXPECT_GE(b[2][2] - b[2][0], height) << "turned a quarter: the cell's height across";
  // The header's bounds must enclose both texts: no greater at the left and top, no smaller at the
  // right and bottom.
  for (size_t k : {1u, 2u}) {
    EXPECT_LE(b[0][0], b[k][0]);
    EXPECT_LE(b[0][1], b[k][1]);
    EXPECT_GE(b[0][2], b[k][2]);
    EXPECT_GE(b[0][3], b[k][3]);
  }
}
