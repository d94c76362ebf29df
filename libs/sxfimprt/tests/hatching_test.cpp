// Hatchings read back from converted drawings: the fill elements, their
// pattern blocks, the outline written into the paint area, the holes, and
// the run failing on a curve the file does not hold.
#include <sxfimprt/converter.h>
#include <sxfimprt/numeric.h>
#include <sxfimprt/registration.h>

#include <dfaccess/dfaccess.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "conversion_fixture.h"
#include "element_readback.h"

#include <common_lib/sxf_records.h>
#include <qcore/settings.h>
#include <qortest/tempdir.h>

using namespace sxfimprt;
using namespace sxfimprt_test;

namespace {

// A fill element with its pattern block and its paint area's kinds.
struct Fill {
  db_element_ex rec{};
  std::vector<uint8_t> pattern;
  std::vector<int16_t> outline;
};

std::vector<Fill> read_fills(const char* drawing) {
  std::vector<Fill> out;
  const std::vector<Element> all = read_elements(drawing);
  dfa_dbcb cb{};
  if (db_open_ex(&cb, drawing, 0, 1) != 0) return out;
  for (const Element& e : all) {
    if (e.rec.kind != 29) continue;
    Fill f;
    f.rec = e.rec;
    uint8_t block[141] = {};
    const int16_t n = db_get_prim_exdata(&cb, e.position, -6, block, sizeof block);
    if (n > 0) f.pattern.assign(block, block + n);
    uint8_t flag = 0;
    if (db_get_expaint_area_start(&cb, e.position, &flag) == 0) {
      const int32_t count = db_get_expaint_areaprm_count(&cb);
      for (int32_t i = 0; i < count; ++i) {
        db_element_ex rec{};
        int32_t number = 0;
        db_get_expaint_areaprm(&cb, &rec, &number);
        f.outline.push_back(rec.kind);
      }
      db_get_expaint_area_end(&cb);
    }
    out.push_back(f);
  }
  db_not_update();
  db_close(&cb);
  return out;
}

template <class T>
T at(const std::vector<uint8_t>& block, size_t offset) {
  T v{};
  if (offset + sizeof v <= block.size()) std::memcpy(&v, block.data() + offset, sizeof v);
  return v;
}

// The curves: #16 a line and a square polyline, #18 and #20 small squares.
std::vector<std::string> curves() {
  return {"line_feature('1','1','1','1','0.0','0.0','9.0','9.0')",
          "polyline_feature('1','1','1','1','5','(0.0,100.0,100.0,0.0,0.0)','(0.0,0.0,100.0,100.0,0.0)')",
          "composite_curve_org_feature('1','1','1','1')",
          "polyline_feature('1','1','1','1','4','(10.0,20.0,20.0,10.0)','(10.0,10.0,20.0,20.0)')",
          "composite_curve_org_feature('1','1','1','1')",
          "polyline_feature('1','1','1','1','4','(50.0,60.0,60.0,50.0)','(50.0,50.0,60.0,60.0)')",
          "composite_curve_org_feature('1','1','1','1')"};
}

const char* kTiles = "'1','5.0','6.0','10.0','0.0','10.0','90.0','1.0','1.0','0.0'";

}  // namespace

TEST_F(Conversion, HatchingsAreFillsWithTheirPatternAndOutline) {
  std::vector<std::string> e = curves();
  e.push_back("fill_area_style_hatching_feature('1','2','1','1','1','5.0','6.0','2.0','45.0',"
              "'1','1','1','7.0','6.0','3.0','0.0','#16','0','()')");
  e.push_back(std::string("fill_area_style_tiles_feature('1','sxf_hatch_style_8_symbol',") + kTiles + ",'#16','0','()')");
  e.push_back(std::string("fill_area_style_tiles_feature('1','SXF_HATCH_STYLE_8_SYMBOL',") + kTiles + ",'#16','0','()')");
  e.push_back("fill_area_style_colour_feature('1','1','#16','2','(#18,#20)')");
  e.push_back("externally_defined_hatch_feature('1','HATCH','#16','0','()')");
  ASSERT_EQ(convert(drawing_file(e)), 0);
  const std::vector<Fill> fills = read_fills("B:\\OUT\\T.DRW");
  ASSERT_EQ(fills.size(), 4u) << "the external hatch writes nothing";

  const Fill& hatch = fills[0];
  EXPECT_EQ(at<int16_t>(std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(&hatch.rec),
                                             reinterpret_cast<const uint8_t*>(&hatch.rec) + 340), 309), 300);
  ASSERT_EQ(hatch.pattern.size(), 141u);
  EXPECT_EQ(at<int16_t>(hatch.pattern, 2), 2);
  EXPECT_EQ(hatch.pattern[4], 2);
  EXPECT_EQ(at<double>(hatch.pattern, 5 + 2), 0.0) << "the first family's origin is the pattern's";
  EXPECT_EQ(at<double>(hatch.pattern, 39 + 2), 2.0) << "the second family's offset";
  EXPECT_NEAR(at<double>(hatch.pattern, 5 + 18), 2.0, 1e-12);
  EXPECT_NEAR(at<double>(hatch.pattern, 5 + 26), kPi / 4, 1e-12);
  EXPECT_NEAR(at<double>(hatch.pattern, 39 + 18), 3.0, 1e-12);
  for (size_t i = 73; i < 141; ++i) ASSERT_EQ(hatch.pattern[i], 0) << "entries 3 and 4 stay empty";
  EXPECT_EQ(hatch.outline, (std::vector<int16_t>{6})) << "the line of the curve is passed over";

  ASSERT_EQ(fills[1].pattern.size(), 141u);
  EXPECT_EQ(at<int16_t>(fills[1].pattern, 2), 3);
  EXPECT_EQ(at<int32_t>(fills[1].pattern, 6), 2);
  EXPECT_EQ(at<double>(fills[1].pattern, 10), 10.0);
  EXPECT_EQ(at<int32_t>(fills[2].pattern, 6), 0) << "the name is compared exactly";

  EXPECT_TRUE(fills[3].pattern.empty());
  EXPECT_EQ(fills[3].outline, (std::vector<int16_t>{6}));
}

// The library passes over a hatching whose curves it does not hold; the
// converter still refuses one: the hole list is ended at the first unknown
// curve and the write pass fails (integer 18, the run's 70).
TEST(Hatching, AnUnknownHoleCurveFailsTheWrite) {
  qortest::TempWorkspace ws;
  SxfConverter conv("B:\\H.SFC", 1, "B:\\H.DRW", "", "");
  conv.sheet = std::make_unique<LayeredAssembly>(&conv);
  conv.sheet->layer_map[1] = 1;
  ASSERT_EQ(db_open_ex(&conv.drawing, "B:\\H.DRW", 2, 0), 0);
  double xs[4] = {0, 10, 10, 0}, ys[4] = {0, 0, 10, 10};
  sxf::PolylineFeature square{};
  square.d = {1, 1, 1, 1};
  square.points = 4;
  square.x = {xs, 4, 4, 0};
  square.y = {ys, 4, 4, 0};
  auto curve = std::make_unique<CompositeCurveAssembly>(&conv);
  curve->record = {1, 1, 1, 1};
  curve->append(make_feature(kPolyline, &conv));
  curve->features().back()->take_structure(&square);
  conv.curves[1] = std::move(curve);
  int32_t holes[3] = {1, 7, 1};
  sxf::ColourFillFeature fill{};
  fill.layer = 1;
  fill.colour = 1;
  fill.outline = 1;
  fill.holes = 3;
  fill.hole = {holes, 3, 3, 0};
  conv.sheet->append(make_feature(kColourFill, &conv));
  conv.sheet->features().back()->take_structure(&fill);
  EXPECT_EQ(write_features(conv, conv.drawing), 70);
  EXPECT_EQ(conv.current_kind, kColourFill) << "the failing feature is named";
  db_close(&conv.drawing);
}

// A fill naming curves the file does not hold (an instance that is no curve
// and one that is not there) fails the run with 70, and the log's record of
// the failing fill names both instances, each as the negative of its number.
TEST_F(Conversion, AFillOfMissingCurvesNamesThemInTheLog) {
  std::vector<std::string> e = curves();
  e.push_back("fill_area_style_colour_feature('1','1','#10','2','(#18,#99)')");
  ASSERT_EQ(convert(drawing_file(e)), 70);
  const auto log = host("B:\\SXF.LOG");
  EXPECT_EQ(qor::ini::get_or(log, "CONVERTERROR", "DATA_3", ""), "外形フィーチャコード [-10]");
  EXPECT_EQ(qor::ini::get_or(log, "CONVERTERROR", "DATA_5", ""), "1領域目 中抜きフィーチャコード [2]");
  EXPECT_EQ(qor::ini::get_or(log, "CONVERTERROR", "DATA_6", ""), "2領域目 中抜きフィーチャコード [-99]");
}
