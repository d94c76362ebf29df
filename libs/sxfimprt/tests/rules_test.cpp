// The converter's tables and rules: numeric constants bit for bit, angle
// ranges, transforms, the predefined colours, line kinds, fonts, the
// attribute services and the log's numbering.
#include <sxfimprt/colour_table.h>
#include <sxfimprt/converter.h>
#include <sxfimprt/environment.h>
#include <sxfimprt/log_messages.h>
#include <sxfimprt/numeric.h>
#include <sxfimprt/question.h>
#include <sxfimprt/tables.h>

#include <qcore/settings.h>

#include <qortest/tempdir.h>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>

using namespace sxfimprt;

namespace {

// Compares the bit patterns, so it is stricter than ==: 0.0 and -0.0 count as different, and a NaN
// equals a NaN with the same bits.
bool same_bits(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

}  // namespace

TEST(Rules, AnglesEqualityAndOrientation) {
  // One full turn is added to a negative angle: 6.283185307179586 - 0.5 = 5.783185307179586,
  // expected down to the last bit.
  EXPECT_TRUE(same_bits(radians_0_2pi(-0.5), 5.783185307179586));
  // The argument is still a distinct double, one step below a full turn, so the 0.0 comes from a
  // tolerance at the upper end and not from rounding in the subtraction. The degree version below
  // does the same 5e-13 short of 360.
  EXPECT_EQ(radians_0_2pi(kTwoPi - 1e-15), 0.0);
  EXPECT_EQ(degrees_0_360(359.9999999999995), 0.0);
  EXPECT_EQ(degrees_0_360(-30.0), 330.0);
  EXPECT_EQ(degrees_pm_180(-30.0), -30.0);
  EXPECT_EQ(clamp_slant(89.0), 85.0);
  // Doubles near 85 lie about 1.4e-14 apart, so this literal is already 85.0 when it reaches the
  // call. The line checks that the limit itself passes through unchanged, and the next one does so
  // for the negative limit.
  EXPECT_TRUE(same_bits(clamp_slant(85.000000000000005), 85.0));
  EXPECT_EQ(clamp_slant(-85.000000000000005), -85.0);
  EXPECT_TRUE(equal_magnitudes(2.0, -2.0));
  // The accepted difference is 5e-11 and the refused one is 1e-6, so the tolerance may move only
  // between these two.
  EXPECT_TRUE(equal_magnitudes(1.0, 1.00000000005));
  EXPECT_FALSE(equal_magnitudes(1.0, 1.000001));
  // The middle point lies 0.000005 off the line through the other two, which makes the cross
  // product about 1e-5 in size. The tolerant test takes the three as collinear, the exact one
  // still sees a turn.
  EXPECT_EQ(orientation(0, 0, 1, 0.000005, 2, 0), 0);
  EXPECT_NE(orientation_exact(0, 0, 1, 0.000005, 2, 0), 0);
  // Both values round to 25 hundredths. Cutting off the digits instead would give 25 and 24 and
  // fail here.
  EXPECT_TRUE(equal_hundredths(0.254, 0.246));
  EXPECT_FALSE(equal_hundredths(0.25, 0.26));
  // Near 1e300 neighbouring doubles are far more than a full turn apart, so taking off one turn at
  // a time would leave the value as it is and loop forever. The check is mainly that the call
  // returns.
  EXPECT_EQ(radians_0_2pi(1e300) >= 0.0, true) << "a huge angle ends";
}

TEST(Rules, TransformsAndArrows) {
  const LayerTransformRecord r = LayerTransformRecord::from_placement(100, 50, 90, 1, 1);
  // The angle goes in as degrees, and a scale of 1 is held as a factor of 1000. to_placement has
  // to undo both, so a change of unit in one direction needs the same change in the other.
  EXPECT_EQ(r.sxf, 1000.0);
  EXPECT_EQ(r.syf, 1000.0);
  EXPECT_TRUE(same_bits(r.a, kPi / 2));
  double x, y, angle, sx, sy;
  r.to_placement(x, y, angle, sx, sy);
  EXPECT_NEAR(x, 100.0, 1e-9);
  EXPECT_NEAR(y, 50.0, 1e-9);
  EXPECT_NEAR(angle, 90.0, 1e-9);
  // The record maps drawing coordinates back: the placed origin is (0, 0).
  double bx, by;
  r.to_transform().map(100.0, 50.0, bx, by);
  EXPECT_NEAR(bx, 0.0, 1e-9);
  EXPECT_NEAR(by, 0.0, 1e-9);
  PlacementTransform p, l;
  // The sheet's own transform must read back as the identity in both results, with no leftover
  // factor of 1000.
  kSheetTransform.readback_pair(p, l);
  for (const PlacementTransform& t : {p, l}) {
    EXPECT_EQ(t.a, 1.0);
    EXPECT_EQ(t.b, 0.0);
    EXPECT_EQ(t.tx, 0.0);
    EXPECT_EQ(t.sx, 1.0);
  }
  int16_t kind;
  double size;
  // Code 8 becomes kind 16 and the size grows from 2.0 to 7.0, a factor of 3.5. Code 12 ends as
  // kind 0, and its size is then cleared too instead of being scaled.
  convert_arrow(8, 2.0, kind, size);
  EXPECT_EQ(kind, 16);
  EXPECT_EQ(size, 7.0);
  convert_arrow(12, 2.0, kind, size);
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(size, 0.0);
}

TEST(Tables, PredefinedColoursLineKindsAndFonts) {
  const SxfColourTable t;
  int n = 0;
  // The 9s are markers: a failed lookup must leave the caller's values alone, which the check
  // after the search for "Black" relies on. That search fails on the capital letter alone.
  uint8_t r = 9, g = 9, b = 9;
  EXPECT_FALSE(t.find_by_name("Black", n, r, g, b));
  EXPECT_EQ(r, 9);
  EXPECT_TRUE(t.find_by_name("black", n, r, g, b));
  EXPECT_EQ(n, 1);
  EXPECT_TRUE(t.drawing_colour_of(192, 0, 128, r, g, b));
  EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{168, 0, 115}));
  // The mapping runs one way. The drawing colour 168, 0, 115 found above is not itself a key of
  // the table.
  EXPECT_FALSE(t.drawing_colour_of(168, 0, 115, r, g, b));
  EXPECT_TRUE(t.drawing_colour_of(128, 128, 128, r, g, b));
  EXPECT_EQ(r, 127);

  LineKindEntry e;
  EXPECT_TRUE(predefined_line_kind("DASHED", e));
  EXPECT_EQ(e.segments, 2);
  EXPECT_EQ(e.pitch[0], 6.0f);
  // The entry still holds the two segments of DASHED at this point, so the 0 shows that a failed
  // lookup clears it. This differs from find_by_name, which leaves its outputs as they were.
  EXPECT_FALSE(predefined_line_kind("wavy", e));
  EXPECT_EQ(e.segments, 0);

  std::string name;
  int16_t number = 0;
  // The key is spelled with full-width parentheses and the name given back with ASCII ones. The
  // result is therefore no valid key, as the last check shows.
  EXPECT_TRUE(standard_font("標準体（半角）", name, number));
  EXPECT_EQ(name, "標準体(半角)");
  EXPECT_EQ(number, 10);
  EXPECT_FALSE(standard_font("標準体(半角)", name, number));
}

TEST(Attributes, PensLineKindsLayersAndFonts) {
  qortest::TempWorkspace ws;
  SxfConverter conv("B:\\A.SFC", 1, "B:\\A.DRW", "", "", SXF_BIN);
  // A zeroed control block with no drawing opened on it; the calls below get their answers from
  // the converter's own tables and settings.
  dfa_dbcb cb{};
  conv.colours[3] = ColourEntry{3, 0, 255, 0, "green", false, 3};
  conv.widths[2] = WidthEntry{2, 0.35, true, 2};
  conv.pen_mode = 16;
  // With width code 2 the pen is colour number 3 plus pen_mode: 3 + 16 = 19, and 3 + 32 = 35
  // below. Width code 0 adds nothing, and a negative colour code gives its magnitude, so -7
  // becomes pen 7.
  EXPECT_EQ(conv.PenNumber(cb, 3, 2), 19);
  conv.pen_mode = 32;
  EXPECT_EQ(conv.PenNumber(cb, 3, 2), 35);
  EXPECT_EQ(conv.PenNumber(cb, 3, 0), 3);
  EXPECT_EQ(conv.PenNumber(cb, -7, 2), 7);

  // Each call replaces the entry of code 9 and sets user_to_extended again, so the cases do not
  // depend on each other. The kind is read from the first two bytes of the attributes. The
  // segments are copied without a length check and must fit the entry's pitch array.
  auto kind_of = [&](std::vector<float> segments, bool to_extended = false) {
    LineKindEntry e;
    e.code = 9;
    e.name = "user";
    e.segments = static_cast<int32_t>(segments.size());
    std::copy(segments.begin(), segments.end(), e.pitch);
    conv.line_kinds[9] = e;
    conv.settings.user_to_extended = to_extended;
    LineAttributes a;
    conv.LineKind(cb, 9, a);
    int16_t k;
    std::memcpy(&k, a.bytes, 2);
    return k;
  };
  // The second and fourth lengths are equal here, 1 and 1, and give kind 3. With 1 and 2 the
  // pattern becomes kind 6. Three segments give 0, and the extended setting does not change that,
  // while it does turn the two-segment pattern from kind 1 into 6.
  EXPECT_EQ(kind_of({3, 1, 0.5f, 1}), 3);
  EXPECT_EQ(kind_of({3, 1, 0.5f, 2}), 6);
  EXPECT_EQ(kind_of({3, 1, 0.5f}), 0);
  EXPECT_EQ(kind_of({0.25f, 1.5f}), 1);
  EXPECT_EQ(kind_of({0.25f, 1.5f}, true), 6);
  EXPECT_EQ(kind_of({3, 1, 0.5f}, true), 0);

  // Only the name is set, so kind 3 and the stored name at byte 43 follow from "Chain" and not
  // from any pitches.
  LineKindEntry chain;
  chain.name = "Chain";
  conv.line_kinds[4] = chain;
  LineAttributes a;
  conv.LineKind(cb, 4, a);
  EXPECT_EQ(a.bytes[0], 3);
  EXPECT_STREQ(reinterpret_cast<const char*>(a.bytes + 43), "$$SXF一点鎖線");

  EXPECT_EQ(conv.LayerNumber(cb, 5, ""), 1) << "no sheet";
  // The font table is still empty here, so this is the number for a code without an entry. It has
  // to be asked before the fonts are added below.
  EXPECT_EQ(conv.FontNumber(cb, 44), 101);
  // Either form of the mark in front of the name, ASCII or full-width, makes a font vertical. The
  // number -1 of these entries plays no part in that.
  conv.fonts[1] = FontEntry{1, "@x", "@x", -1};
  conv.fonts[2] = FontEntry{2, "＠y", "＠y", -1};
  EXPECT_TRUE(conv.IsVerticalFontCode(1));
  EXPECT_TRUE(conv.IsVerticalFontCode(2));
  EXPECT_EQ(conv.PaintNumber(cb, 8), 1);
}

TEST(Log, NumberingOnceMessagesAndAngleDigits) {
  qortest::TempWorkspace ws;
  ConversionLog log("B:\\T.LOG");
  LogMessages m(log);
  // The repeated call further down writes nothing, and the replacement logged between the two
  // takes FONT_2. Numbers count the lines written under a key, not the calls.
  m.vertical_font();
  m.font_replaced("F", "ＭＳ 明朝");
  m.vertical_font();
  m.polyline_split();
  m.polyline_split();
  // Here a message is held back per kind of element: circle and hatching share one numbering and
  // take 1 and 2, and the second circle adds no DIFSCALE_3.
  m.different_scale(DiffScaleKind::kCircle, false);
  m.different_scale(DiffScaleKind::kHatching, false);
  m.different_scale(DiffScaleKind::kCircle, false);
  m.extended_layer();
  const auto path = qor::host_path("B:\\T.LOG").path;
  EXPECT_EQ(qor::ini::get_or(path, "USER", "FONT_1", ""),
            "縦書きフォント(＠フォント)で横書き配置の文字列がありました。縦書き配置で表示を行います。");
  EXPECT_EQ(qor::ini::get_or(path, "USER", "FONT_2", ""), "フォント｢F｣を｢ＭＳ 明朝｣に置換しました。");
  EXPECT_EQ(qor::ini::keys(path, "DEVELOPER"), std::vector<std::string>{"POLYLINE_1"});
  EXPECT_EQ(qor::ini::get_or(path, "USER", "DIFSCALE_1", ""), "異縮尺部分図上に円がありました。");
  EXPECT_EQ(qor::ini::get_or(path, "USER", "DIFSCALE_2", ""), "異縮尺部分図上にハッチングがありました。");
  EXPECT_EQ(qor::ini::get_or(path, "USER", "DIFSCALE_3", "(none)"), "(none)");
  // The leading @ survives the substitution, so a vertical font stays vertical. A name with 明朝 in
  // it gets the Mincho face, and "Other" falls back to Gothic.
  EXPECT_EQ(variable_pitch_substitute("@Ｐ明朝"), "@ＭＳ 明朝");
  EXPECT_EQ(variable_pitch_substitute("Other"), "ＭＳ ゴシック");

  // The four attribute codes take one row each and each point takes one row, which makes six. The
  // width code 4 therefore lands in DATA_4 and the end point in DATA_6.
  sxf::LineFeature line{{3, 2, 1, 4}, 1.0, 2.0, 3.5, -4.0};
  m.conversion_error(kLine, &line);
  EXPECT_EQ(qor::ini::get_or(path, "CONVERTERROR", "ElementType", ""), "線分");
  EXPECT_EQ(qor::ini::keys(path, "CONVERTERROR"),
            (std::vector<std::string>{"ElementType", "DATA_1", "DATA_2", "DATA_3", "DATA_4", "DATA_5", "DATA_6"}));
  EXPECT_EQ(qor::ini::get_or(path, "CONVERTERROR", "DATA_4", ""), "線幅コード [4]");
  EXPECT_EQ(qor::ini::get_or(path, "CONVERTERROR", "DATA_6", ""), "終点 [3.500000][-4.000000]");

  // The angle is printed with 15 significant digits, trailing zeros kept, so the decimals shrink
  // as the whole part grows: 14 for 1.5, 13 for 45 and 12 for 180.
  for (const auto& [angle, row] : std::vector<std::pair<double, std::string>>{
           {1.5, "始角 [1.50000000000000]"}, {45.0, "始角 [45.0000000000000]"}, {180.0, "始角 [180.000000000000]"}}) {
    sxf::ArcFeature arc{};
    arc.start_angle = angle;
    EXPECT_EQ(element_data_rows(kArc, &arc)[7], row);
  }
}

TEST(Dispatch, FeatureNamesAndPaperSizes) {
  EXPECT_EQ(feature_code("LINE"), 1);
  EXPECT_EQ(feature_code("line"), 0);
  EXPECT_EQ(feature_code("SFIG_LOCATE"), 21);
  EXPECT_STREQ(element_name(17), "ハッチング(ユーザ定義)");
  struct Case {
    int paper, orientation, width, height;
    // Orientation 1 puts the long side across and 0 upright, as the two rows of paper 3 show.
    // Paper 9 takes its size from the record's own width and height, which the other rows leave at
    // 0.
    double w, h;
  } cases[] = {{3, 1, 0, 0, 420, 297}, {3, 0, 0, 0, 297, 420}, {9, 1, 500, 300, 500, 300}, {0, 0, 0, 0, 841, 1189}};
  for (const Case& c : cases) {
    sxf::SheetRecord r{};
    r.paper = c.paper;
    r.orientation = c.orientation;
    r.width = c.width;
    r.height = c.height;
    double w = 0, h = 0;
    paper_size(r, w, h);
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
  }
}

TEST(Question, UnattendedTakesTheDefaultOrTheWorkspaceAnswer) {
  qortest::TempWorkspace ws;
  ConversionLog log("B:\\Q.LOG");
  // The workspace holds no answer yet, so the default comes back, and the question's text goes to
  // the log. The answer must be set only after this call, because it then wins over the default.
  EXPECT_EQ(ask_question(log, "text", "caption", kAnswerNo), kAnswerNo);
  EXPECT_EQ(qor::ini::get_or(qor::host_path("B:\\Q.LOG").path, "ERROR", "MESSAGE", ""), "text");
  qor::reg::set_dword(qor::reg::Hive::CurrentUser, "SOFTWARE\\Qor\\SXFIMPRT", "Answer", kAnswerYes);
  EXPECT_EQ(ask_question(log, "text", "caption", kAnswerNo), kAnswerYes);
}

// Fonts outside the drawing's own names with ADD on: kept under their own
// names and logged by what the machine has.
TEST(Tables, AddedFontsAreLoggedByTheMachinesFaces) {
  qortest::TempWorkspace ws;
  std::string file =
      "ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('SXF level2 feature_mode'),'2;1');\r\n"
      "FILE_NAME('t','2026-12-18T00:00:00',('a'),('b'),'SXF 3.0','qor','');\r\n"
      "FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\r\nENDSEC;\r\nDATA;\r\n";
  int n = 10;
  for (const char* e : {"text_font_feature('ＭＳ 明朝')", "text_font_feature('Fixed')", "text_font_feature('Wide')",
                        "text_font_feature('Nowhere')", "drawing_sheet_feature('S','4','0','0','0')"})
    file += "/*SXF\r\n#" + std::to_string(n++) + " = " + e + "\r\nSXF*/\r\n";
  file += "ENDSEC;\r\nEND-ISO-10303-21;\r\n";
  qortest::write_suite_file("B:\\A.SFC", file);

  SxfConverter conv("B:\\A.SFC", 1, "B:\\A.DRW", "", "B:\\A.LOG", SXF_BIN);
  conv.settings.add_fonts = true;
  // Starting from an empty list keeps the result independent of the fonts on the machine running
  // the test. The flag marks a variable-pitch face. Both additions must come before read_tables,
  // which compares the file's fonts with this list.
  conv.environment_fonts = EnvironmentFonts();
  conv.environment_fonts.add("Fixed", false);
  conv.environment_fonts.add("Wide", true);
  ASSERT_EQ(conv.library.open(qor::host_path("B:\\A.SFC").path.string(), 1, 1e-6, 1e-15, 0.3, 2), 0);
  ASSERT_EQ(read_tables(conv), 0);
  conv.library.close();
  ASSERT_EQ(conv.fonts.size(), 4u);
  // The first font gets its number at once and is not logged, which is why FONT_1 below belongs to
  // "Fixed".
  EXPECT_EQ(conv.fonts[1].number, 100);
  EXPECT_EQ(conv.fonts[2].drawing_name, "Fixed");
  EXPECT_EQ(conv.fonts[2].number, -1) << "registered later";
  const auto log = qor::host_path("B:\\A.LOG").path;
  EXPECT_EQ(qor::ini::get_or(log, "USER", "FONT_1", ""), "フォント｢Fixed｣を追加しました。");
  EXPECT_EQ(qor::ini::get_or(log, "USER", "FONT_2", ""),
            "可変ピッチフォント｢Wide｣を追加しました。固定ピッチフォント｢ＭＳ ゴシック｣で代替表示します。");
  EXPECT_EQ(qor::ini::get_or(log, "USER", "FONT_3", ""),
            "環境にないフォント｢Nowhere｣を追加しました。｢ＭＳ ゴシック｣で代替表示します。");
}

// A feature keeps its own copy of the library's structure and arrays.
TEST(Dispatch, FeaturesCopyTheirStructureAndArrays) {
  double xs[3] = {1, 2, 3}, ys[3] = {4, 5, 6};
  sxf::PolylineFeature p{};
  p.d = {2, 1, 1, 1};
  p.points = 3;
  p.x = {xs, 3, 3, 0};
  p.y = {ys, 3, 3, 0};
  auto f = make_feature(kPolyline, nullptr);
  f->take_structure(&p);
  // Both changes come after the structure was taken. A shared array would now show 99 and a shared
  // structure 7 points, while the kept copy must still show 1.0 and 3.
  xs[0] = 99;
  p.points = 7;
  const auto& kept = f->as<sxf::PolylineFeature>();
  EXPECT_EQ(f->layer_code(), 2);
  EXPECT_EQ(kept.points, 3);
  EXPECT_EQ(kept.x.size, 3);
  EXPECT_NE(kept.x.data, xs);
  EXPECT_EQ(kept.x.at(0), 1.0);
  EXPECT_EQ(kept.y.at(2), 6.0);
  EXPECT_TRUE(f->writes());
  EXPECT_TRUE(make_feature(kHatching, nullptr)->writes());
  // Whether a feature writes depends on the class make_feature picks for its code, so building the
  // base class directly with the same code gives one that does not.
  EXPECT_FALSE(SxfFeature(kHatching, nullptr).writes()) << "the base keeps a feature without writing it";
  EXPECT_TRUE(make_feature(kLine, nullptr)->writes());
  // Code 0 is also what feature_code returns for an unknown name, so callers have to expect a null
  // feature.
  EXPECT_EQ(make_feature(0, nullptr), nullptr);
}
