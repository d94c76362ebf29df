// Whole conversions of small feature-comment files made here: the drawing
// layers, pens, widths, paint colours and mode values read back through
// DFACCESS, and the conversion log read back as an INI file.
#include <sxfimprt/colour_table.h>
#include <sxfimprt/numeric.h>
#include <sxfimprt/run.h>

#include <dfaccess/dfaccess.h>
#include <qcore/paths.h>
#include <qcore/settings.h>

#include <qortest/tempdir.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "conversion_fixture.h"

namespace fs = std::filesystem;
using namespace sxfimprt;
using namespace sxfimprt_test;

namespace {

struct Sheet {
  int user_colours = 0;  // after the sixteen predefined ones (codes 17 ...)
  int fills = 0;         // colour fills, one per user colour from 17
};

// Layers "3", "0", "1" (codes 1 to 3); lines on codes 3, 0 and 1; widths
// 0.5, 0.13 and 0.35 of which the lines use 0.13 and 0.35.
std::string sheet_file(const Sheet& s) {
  std::vector<std::string> e = {"layer_feature('3','1')", "layer_feature('0','0')", "layer_feature('1','1')"};
  // These take colour codes 1 to 16 in table order, which is why the user colours begin at 17.
  for (int i = 0; i < 16; ++i) e.push_back("pre_defined_colour_feature('" + std::string(SxfColourTable::entry(i).name) + "')");
  // Each user colour has its own values, none of them black: code 17 is 10, 20, 30 and code 18 is
  // 11, 21, 31. The tests recognise a colour by them.
  for (int i = 0; i < s.user_colours; ++i)
    e.push_back("user_defined_colour_feature(" + q(10 + i) + "," + q(20 + i) + "," + q(30 + i) + ")");
  e.push_back("pre_defined_font_feature('continuous')");
  // The widths get codes 1 to 3 in this order. No line uses code 1, so 0.5 is needed only when the
  // composite curve is written.
  e.push_back("width_feature('0.5')");
  e.push_back("width_feature('0.13')");
  e.push_back("width_feature('0.35')");
  e.push_back("text_font_feature('ＭＳ 明朝')");
  e.push_back("line_feature('3','2','1','2','0.0','0.0','10.0','0.0')");
  // Without user colours, code 17 has no entry, and the conversion still has to succeed.
  e.push_back("line_feature('0','17','1','3','0.0','5.0','10.0','5.0')");
  e.push_back("line_feature('1','1','1','2','0.0','9.0','10.0','9.0')");
  if (s.fills > 0) {
    e.push_back("polyline_feature('1','1','1','2','4','(0.0,1.0,1.0,0.0)','(0.0,0.0,1.0,1.0)')");
    // sfc() numbers the entities from #10, so the next one to be added has the number 10 + size.
    // It must be taken before the push: with 55 user colours 83 entities come first, and the curve
    // is #93.
    const int curve = 10 + static_cast<int>(e.size());
    e.push_back("composite_curve_org_feature('1','1','1','1')");  // width 0.5, used by the curve alone
    // The fills share one boundary curve and differ only in colour code. There should be no more
    // fills than user colours, or the codes run past the table.
    for (int i = 0; i < s.fills; ++i)
      e.push_back("fill_area_style_colour_feature('1'," + q(17 + i) + ",'#" + std::to_string(curve) + "','0','()')");
  }
  // Sheet type 3 is what the tests expect to find as 420 by 297.
  e.push_back("drawing_sheet_feature('平面図','3','1','0','0')");
  return sfc(e);
}

struct Dump {
  std::vector<std::string> layers;  // names of layers 1 ... while defined
  int16_t pen_mode = 0;
  uint8_t colour17[4] = {};
  float width1 = 0, width2 = 0, width3 = 0;
  int paints = 0;  // paint colours 200 ... 255 that are not black
  uint8_t paint200[4] = {}, paint255[4] = {};
  int16_t w514 = 0, w512 = 0, w1040 = 0, w1104 = 0, version = 0;
  double paper_x2 = 0, paper_y2 = 0;
};

// Reads the values the tests compare from the finished drawing. If it cannot be opened, the
// defaults come back, with no layers, and the comparison of the layer names fails.
Dump dump(const char* drawing) {
  Dump d;
  dfa_dbcb cb{};
  if (db_open_ex(&cb, drawing, 0, 1) != 0) return d;
  // Goes past the three layers expected, so that a surplus layer shows up as an extra name.
  for (int16_t layer = 1; layer <= 5; ++layer) {
    char name[258] = {};
    int16_t pen = 0, v1 = 0, v2 = 0, status = 0;
    uint8_t block[72] = {}, flag = 0;
    rep_layer_ex(&cb, layer, name, &pen, &v1, &v2, block, &flag, &status);
    if (status != 0) break;
    d.layers.push_back(name);
  }
  d.pen_mode = db_get_penmode(&cb);
  db_get_colorinfo(&cb, 17, d.colour17);
  db_get_lwidthinfo(&cb, 1, &d.width1);
  db_get_lwidthinfo(&cb, 2, &d.width2);
  db_get_lwidthinfo(&cb, 3, &d.width3);
  for (int16_t p = 200; p <= 255; ++p) {
    uint8_t v[4] = {};
    db_get_paint_color(&cb, p, v);
    // An unregistered paint colour is taken to be black, which works because the user colours of
    // sheet_file() are not.
    if (v[0] || v[1] || v[2]) ++d.paints;
  }
  db_get_paint_color(&cb, 200, d.paint200);
  db_get_paint_color(&cb, 255, d.paint255);
  get_mode_inf(&cb, 512, &d.w512, 2);
  get_mode_inf(&cb, 514, &d.w514, 2);
  get_mode_inf(&cb, 1040, &d.w1040, 2);
  get_mode_inf(&cb, 1104, &d.w1104, 2);
  get_version(&cb, &d.version);
  double x1, y1;
  get_psize(&cb, &x1, &y1, &d.paper_x2, &d.paper_y2);
  db_not_update();
  db_close(&cb);
  return d;
}


}  // namespace

// With the sixteen predefined colours the cases make 16, 17 and 40 colours. The expected pen mode
// is the smallest of 16, 32 and 256 that holds them: 17 no longer fits 16, and 40 no longer fits
// 32.
TEST_F(Conversion, LayersPensWidthsAndModeValues) {
  struct Case {
    int user_colours;
    int16_t pen_mode;
  } cases[] = {{0, 16}, {1, 32}, {24, 256}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.user_colours);
    ASSERT_EQ(convert(sheet_file(Sheet{c.user_colours, 0})), 0);
    // Each case writes the same drawing again, so it has to be read before the next conversion.
    const Dump d = dump("B:\\OUT\\T.DRW");
    // Codes 1, 3, then 0 (named by the first record).
    EXPECT_EQ(d.layers, (std::vector<std::string>{"3", "1", "3"}));
    EXPECT_EQ(d.pen_mode, c.pen_mode);
    if (c.user_colours > 0) {
      EXPECT_EQ(d.colour17[0], 10);
      EXPECT_EQ(d.colour17[1], 20);
      EXPECT_EQ(d.colour17[2], 30);
    }
    // Numbers go to the widths in use, in table order: 0.5 is skipped, 0.13 becomes 1 and 0.35
    // becomes 2.
    EXPECT_FLOAT_EQ(d.width1, 0.13f);
    EXPECT_FLOAT_EQ(d.width2, 0.35f);
    EXPECT_NE(d.width3, 0.5f) << "an unused width gets no number";
    EXPECT_EQ(d.w514, d.w512);
    EXPECT_EQ(d.w1040, -1);
    EXPECT_EQ(d.w1104, -1);
    EXPECT_EQ(d.version, 250);
    EXPECT_EQ(d.paper_x2, 420.0) << "A3 across";
    EXPECT_EQ(d.paper_y2, 297.0);
  }
}

// Runs both sides of the limit: 55 filled colours get paint entries of their own from 200 on,
// while with 56 the paint colours are expected to follow the pens.
TEST_F(Conversion, PaintColoursUpTo55AreRegisteredMoreComeFromThePens) {
  ASSERT_EQ(convert(sheet_file(Sheet{55, 55})), 0);
  Dump d = dump("B:\\OUT\\T.DRW");
  EXPECT_EQ(d.paints, 55);
  // The first fill has colour code 17, so its 10, 20, 30 should stand at paint colour 200.
  EXPECT_EQ(d.paint200[0], 10);
  EXPECT_EQ(d.paint200[1], 20);
  EXPECT_EQ(d.paint200[2], 30);
  // Third place, behind the two widths the lines use, although its code is the lowest.
  EXPECT_FLOAT_EQ(d.width3, 0.5f) << "a width used by a composite curve alone is registered";

  ASSERT_EQ(convert(sheet_file(Sheet{56, 56})), 0);
  d = dump("B:\\OUT\\T.DRW");
  EXPECT_EQ(d.pen_mode, 256);
  EXPECT_EQ(d.paint255[0], 127) << "the pens' colours copied over the paint colours";
}

// The template is zero except at offset 1104. Modes 512, 514 and 1040 are still expected to hold
// 1, 1 and -1, so zeros there do not win over the conversion's own values.
TEST_F(Conversion, TheModeTemplateOverridesTheBuiltInValues) {
  std::string block(2048, '\0');
  // Low byte first: 0x34 and then 0x12 read back as 0x1234.
  block[1104] = 0x34;
  block[1105] = 0x12;
  qortest::write_file(program_ / "MODEINF.BIN", block);
  ASSERT_EQ(convert(sheet_file(Sheet{})), 0);
  const Dump d = dump("B:\\OUT\\T.DRW");
  EXPECT_EQ(d.w512, 1);
  EXPECT_EQ(d.w514, 1);
  EXPECT_EQ(d.w1040, -1);
  EXPECT_EQ(d.w1104, 0x1234);
}

TEST_F(Conversion, FontsOutsideTheTableAreReplacedAndLoggedInOrder) {
  std::string file = sheet_file(Sheet{});
  // sfc() wraps each entity in its own comment block, so this text closes the block after FontA
  // and opens a second one for FontB. The number #990 stays clear of the running numbers, which
  // end at #37 for this sheet.
  const std::string extra = "text_font_feature('FontA')\r\nSXF*/\r\n/*SXF\r\n#990 = text_font_feature('FontB')";
  file.replace(file.find("text_font_feature('ＭＳ 明朝')"), std::string("text_font_feature('ＭＳ 明朝')").size(), extra);
  ASSERT_EQ(convert(file), 0);
  const fs::path log = host("B:\\SXF.LOG");
  // The messages are numbered in the order in which the fonts stand in the file.
  EXPECT_EQ(qor::ini::get_or(log, "USER", "FONT_1", ""), "フォント｢FontA｣を｢ＭＳ 明朝｣に置換しました。");
  EXPECT_EQ(qor::ini::get_or(log, "USER", "FONT_2", ""), "フォント｢FontB｣を｢ＭＳ 明朝｣に置換しました。");
  // A replaced font is a notice to the user and must not turn up as an error.
  EXPECT_EQ(qor::ini::get_or(log, "ERROR", "MESSAGE", "(none)"), "(none)");
}

// A thousand layer codes in use (the library holds 256 layer records; the
// codes past them get empty layers): the thousandth drawing layer is an
// extended layer, its line carries layer 32765 and the true layer as
// extended data.
TEST_F(Conversion, LinesAreWrittenAndTheThousandthLayerIsExtended) {
  std::vector<std::string> e;
  for (int i = 1; i <= 256; ++i) e.push_back("layer_feature('L" + std::to_string(i) + "','1')");
  e.push_back("pre_defined_colour_feature('red')");
  e.push_back("pre_defined_font_feature('dashed')");
  e.push_back("width_feature('0.25')");
  // Line i lies on layer code i at height i, so each line can be traced back to its code by its y
  // value.
  for (int i = 1; i <= 1000; ++i) {
    const std::string y = "'" + std::to_string(i) + ".0'";
    e.push_back("line_feature(" + q(i) + ",'1','1','1','0.0'," + y + ",'10.0'," + y + ")");
  }
  e.push_back("drawing_sheet_feature('S','9','0','500','300')");
  ASSERT_EQ(convert(sfc(e)), 0);
  EXPECT_EQ(qor::ini::get_or(host("B:\\SXF.LOG"), "USER", "LAYER_1", ""),
            "拡張層（999番以降の層）が登録されました。拡張層のCAD編集は制限されます。");

  dfa_dbcb cb{};
  ASSERT_EQ(db_open_ex(&cb, "B:\\OUT\\T.DRW", 0, 1), 0);
  // The position is kept along with the fields because the extended data is asked for by position
  // after the loop.
  struct Line {
    int32_t position;
    int16_t layer, pen, line_kind;
    double y;
  };
  std::vector<Line> lines;
  int32_t n = 0;
  for (db_head(&cb); db_rtn(&cb, &n) == 0; db_skp(&cb)) {
    db_element_ex r{};
    db_read_ex2(&cb, &r);
    // Kind 2 is a line; other elements are passed over.
    if (r.kind != 2) continue;
    Line l{n, r.layno, 0, 0, 0};
    // These fields are copied by byte offset, and the y value at 315 is not aligned for a double.
    std::memcpy(&l.pen, reinterpret_cast<const uint8_t*>(&r) + 6, 2);
    std::memcpy(&l.line_kind, reinterpret_cast<const uint8_t*>(&r) + 8, 2);
    std::memcpy(&l.y, reinterpret_cast<const uint8_t*>(&r) + 315, 8);
    lines.push_back(l);
  }
  ASSERT_EQ(lines.size(), 1000u);
  EXPECT_EQ(lines[0].layer, 1);
  EXPECT_EQ(lines[0].y, 1.0);
  EXPECT_EQ(lines[0].pen, 2) << "red is the second base colour";
  EXPECT_EQ(lines[0].line_kind, 2) << "dashed";
  // Index 998 is the line on code 999, the last ordinary layer. The next one carries 32765 in the
  // element, and its real number 1000 comes from the extended data.
  EXPECT_EQ(lines[998].layer, 999);
  EXPECT_EQ(lines[999].layer, 32765);
  int32_t true_layer = 0;
  db_get_prim_exdata(&cb, lines[999].position, -1, &true_layer, 4);
  EXPECT_EQ(true_layer, 1000);
  // Reset first, so that the 1000 of the call above cannot be taken for an answer to this one.
  true_layer = 0;
  db_get_prim_exdata(&cb, lines[998].position, -1, &true_layer, 4);
  EXPECT_EQ(true_layer, 0) << "no extended data below 1000";
  char name[258] = {}, note[258] = {};
  int16_t group = -1, flag = -1, pen = 0, set = 0;
  uint8_t block[72] = {}, display = 0;
  EXPECT_EQ(db_get_exlayer(&cb, 1000, name, &group, &flag, block, note, &pen, &set, &display), 0);
  int16_t colour = 0, v1 = 0, v2 = 0, status = 0;
  // Layer 256 is the last one with a record in the file and must have kept its name.
  rep_layer_ex(&cb, 256, name, &colour, &v1, &v2, block, &display, &status);
  EXPECT_STREQ(name, "L256");
  double x1, y1, x2, y2;
  get_psize(&cb, &x1, &y1, &x2, &y2);
  // Sheet type 9 takes its size from the feature's last two values, 500 and 300.
  EXPECT_EQ(x2, 500.0) << "free size";
  EXPECT_EQ(y2, 300.0);
  db_not_update();
  db_close(&cb);
}

// Codes the file's tables do not hold: a layer past the table and no
// colour, width or line kind of that code still convert.
TEST_F(Conversion, CodesOutsideTheTablesStillConvert) {
  // The file has no table records at all, so layer 7 and the code 9 used for the rest refer to
  // nothing.
  ASSERT_EQ(convert(sfc({"line_feature('7','9','9','9','0.0','0.0','1.0','1.0')",
                         "drawing_sheet_feature('S','4','0','0','0')"})),
            0);
  const Dump d = dump("B:\\OUT\\T.DRW");
  // The layer is made for the code in use and has an empty name, as no record gives it one.
  EXPECT_EQ(d.layers, std::vector<std::string>{""});
}

// The fixture sheet: lines and a hatching on the sheet (codes 1 and 3), and
// a partial drawing placed twice on code 2: one drawing group per
// placement, each with a layer carrying the placement's transform.
TEST_F(Conversion, PartialDrawingsGetAGroupAndLayerPerPlacement) {
  ASSERT_EQ(convert(qortest::read_file(fs::path(SXF_FIXTURES) / "sheet.sfc")), 0);
  dfa_dbcb cb{};
  ASSERT_EQ(db_open_ex(&cb, "B:\\OUT\\T.DRW", 0, 1), 0);
  struct Layer {
    std::string name;
    int16_t group, flag;
    LayerTransformRecord transform;
  };
  std::vector<Layer> layers;
  for (int16_t layer = 1; layer <= 6; ++layer) {
    char name[258] = {};
    int16_t colour = 0, group = 0, flag = 0, status = 0;
    uint8_t block[72] = {}, f = 0;
    rep_layer_ex(&cb, layer, name, &colour, &group, &flag, block, &f, &status);
    if (status != 0) break;
    uint8_t short_name[17] = {};
    // This call uses the same group, flag and block variables, so the values stored below are
    // those left after it.
    rep_layer(&cb, layer, short_name, &group, &flag, block, &status);
    Layer l{name, group, flag, {}};
    // The transform is taken from the front of the layer's block, so it must not grow beyond the
    // 72 bytes held there.
    std::memcpy(&l.transform, block, sizeof l.transform);
    layers.push_back(l);
  }
  char group1[258] = {};
  get_gname_ex(&cb, 1, group1);
  db_not_update();
  db_close(&cb);
  // Two layers for the codes on the sheet and one for each of the two placements.
  ASSERT_EQ(layers.size(), 4u);
  EXPECT_EQ(layers[0].name, "3");
  EXPECT_EQ(layers[1].name, "1");
  EXPECT_EQ(layers[2].name, "0");
  EXPECT_EQ(layers[2].group, 1);
  EXPECT_EQ(layers[3].group, 2);
  EXPECT_EQ(layers[3].flag, 0) << "a partial drawing of kind 1";
  const LayerTransformRecord expected = LayerTransformRecord::from_placement(60.0, 20.0, 90.0, 1.0, 2.0);
  // A bytewise comparison: the stored transform has to equal the computed one exactly, without a
  // tolerance.
  EXPECT_EQ(std::memcmp(&layers[3].transform, &expected, sizeof expected), 0);
  EXPECT_EQ(layers[0].transform.sxf, 1000.0) << "the sheet's transform";
  EXPECT_EQ(std::string(group1).substr(0, 6), "部品A");
}

// Names whose double-byte characters end in 0x5C (十, 表, ソ) stay as the
// file gives them: the layer, the figure placed by its name and the text
// all convert.
TEST_F(Conversion, NamesWithTrailBytesOf5CConvertWhole) {
  // 0x5C is also the backslash, so code that goes through these names byte by byte could take half
  // a character for an escape or a path separator. The figure's name appears twice, in its
  // definition and its placement, and both must still match.
  ASSERT_EQ(convert(sfc({"layer_feature('十表','1')",
                         "line_feature('1','1','1','1','0.0','0.0','10.0','0.0')",
                         "sfig_org_feature('表十','1')",
                         "line_feature('1','1','1','1','0.0','5.0','10.0','5.0')",
                         "text_string_feature('1','1','1','ソフト表示','0.0','9.0','3.0','15.0','0.0','0.0','0.0','1','1')",
                         "sfig_locate_feature('1','表十','20.0','20.0','0.0','1.0','1.0')",
                         "drawing_sheet_feature('十','3','1','0','0')"})),
            0);
  dfa_dbcb cb{};
  ASSERT_EQ(db_open_ex(&cb, "B:\\OUT\\T.DRW", 0, 1), 0);
  char name[258] = {};
  int16_t colour = 0, v1 = 0, v2 = 0, status = 0;
  uint8_t block[72] = {}, flag = 0;
  rep_layer_ex(&cb, 1, name, &colour, &v1, &v2, block, &flag, &status);
  int lines = 0, texts = 0;
  int32_t n = 0;
  for (db_head(&cb); db_rtn(&cb, &n) == 0; db_skp(&cb)) {
    db_element_ex r{};
    db_read_ex2(&cb, &r);
    lines += r.kind == 2;
    texts += r.kind == 7;
  }
  db_not_update();
  db_close(&cb);
  EXPECT_STREQ(name, "十表");
  // One line belongs to the figure, so a placement that no longer finds its figure would leave a
  // single line.
  EXPECT_EQ(lines, 2);
  EXPECT_EQ(texts, 1);
}

// Every imported layer keeps its SXF display flag, whatever its code:
// ordinary layers in their companion records, layers from 1000 on as
// extended layers (with their pens).
TEST_F(Conversion, LayersKeepDisplayFlagAndPenAlsoPast999) {
  std::vector<std::string> e;
  // Layers 5 and 1001 are hidden, one on each side of the limit at 1000.
  for (int i = 1; i <= 1002; ++i) e.push_back("layer_feature('L" + std::to_string(i) + "'," + q(i == 5 || i == 1001 ? 0 : 1) + ")");
  // A line on each layer puts all 1002 codes into use.
  for (int i = 1; i <= 1002; ++i)
    e.push_back("line_feature(" + q(i) + ",'1','1','1','0.0','" + std::to_string(i) + ".0','10.0','0.0')");
  e.push_back("drawing_sheet_feature('S','9','0','500','300')");
  ASSERT_EQ(convert(sfc(e)), 0);
  dfa_dbcb cb{};
  ASSERT_EQ(db_open_ex(&cb, "B:\\OUT\\T.DRW", 0, 1), 0);
  struct Want {
    int16_t layer;
    uint8_t shown;
    int16_t pen;
  };
  for (const Want& w : {Want{1, 1, 1}, Want{2, 1, 2}, Want{5, 0, 5}, Want{18, 1, 2}, Want{999, 1, 7}}) {
    SCOPED_TRACE(w.layer);
    char name[258] = {};
    int16_t colour = 0, v1 = 0, v2 = 0, status = 0;
    // The flag starts at 9, a value no layer has, so a call that leaves it unwritten fails the
    // test.
    uint8_t block[72] = {}, flag = 9;
    rep_layer_ex(&cb, w.layer, name, &colour, &v1, &v2, block, &flag, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(name, "L" + std::to_string(w.layer));
    EXPECT_EQ(flag, w.shown);
  }
  // The pens repeat after 16, as (layer - 1) mod 16 + 1: for layer 1000, 999 mod 16 is 7, which
  // gives pen 8.
  for (const Want& w : {Want{1000, 1, 8}, Want{1001, 0, 9}, Want{1002, 1, 10}}) {
    SCOPED_TRACE(w.layer);
    char name[258] = {}, note[258] = {};
    int16_t group = -1, flag = -1, pen = 0, set = 0;
    uint8_t block[72] = {}, display = 9;
    EXPECT_EQ(db_get_exlayer(&cb, w.layer, name, &group, &flag, block, note, &pen, &set, &display), 0);
    EXPECT_EQ(name, "L" + std::to_string(w.layer));
    EXPECT_EQ(display, w.shown);
    EXPECT_EQ(pen, w.pen);
  }
  db_not_update();
  db_close(&cb);
}

// What the library cannot read reaches the converter's own failures: a
// table record it cannot read ends the read with that table's code, a
// fill whose boundary curve is missing the write pass with 70. No
// drawing is left.
TEST_F(Conversion, UnreadableRecordsAndMissingCurvesFailWithTheirCodes) {
  // Each table case breaks one record by a missing or surplus value or one out of range, such as
  // 300 for a colour. The fill names #77, while the file's entities are #10 to #13.
  struct Case {
    const char* bad;
    int code;
    const char* message;
  } cases[] = {
      {"layer_feature('L')", 10, "層定義テーブルの読み込みに失敗しました。"},
      {"pre_defined_colour_feature('red','x')", 11, "色定義テーブル(既定義)の読み込みに失敗しました。"},
      {"user_defined_colour_feature('1','2','300')", 12, "色定義テーブル(ユーザー定義)の読み込みに失敗しました。"},
      {"pre_defined_font_feature()", 13, "線種定義テーブル(既定義)の読み込みに失敗しました。"},
      {"user_defined_font_feature('u','1','(1)')", 14, "線種定義テーブル(ユーザー定義)の読み込みに失敗しました。"},
      {"width_feature('-1')", 15, "線幅定義テーブルの読み込みに失敗しました。"},
      {"text_font_feature('a','b')", 16, "フォントテーブルの読み込みに失敗しました。"},
      {"fill_area_style_colour_feature('1','1','#77','0','()')", 70, "図形要素の変換に失敗しました。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // The bad record follows a good layer, so for code 10 the table fails at its second record,
    // after one has already been stored.
    EXPECT_EQ(convert(sfc({"layer_feature('L','1')", c.bad, "line_feature('1','1','1','1','0.0','0.0','10.0','0.0')",
                           "drawing_sheet_feature('S','3','1','0','0')"})),
              c.code);
    EXPECT_EQ(qor::ini::get_or(host("B:\\SXF.LOG"), "ERROR", "MESSAGE", ""), c.message);
    // The cases share one output path, so a drawing left by an earlier case would show here as
    // well.
    EXPECT_FALSE(fs::exists(host("B:\\OUT\\T.DRW")));
  }
}
