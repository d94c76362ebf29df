// The two readers on damaged and rule-breaking files: a negative code or a
// logged skip, never more.
#include "readers.h"

#include <common_lib/common_lib.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace sxf;
using namespace sxf::lib;

namespace {

// Wraps feature comments into a whole feature-comment file. Layer 1 is defined before them, so
// features can name layer '1' and the layer table already holds one record. The sheet comes after
// them, because an assembly takes the features that stand before it.
std::string sfc(const std::string& comments, bool sheet = true) {
  std::string s = "ISO-10303-21;\nHEADER;\nFILE_NAME('n','t',('a'),('o'),'p','s','');\nENDSEC;\nDATA;\n";
  s += "/*SXF #1 = layer_feature('L','1') SXF*/\n";
  s += comments;
  if (sheet) s += "/*SXF #900 = drawing_sheet_feature('S','3','1','0','0') SXF*/\n";
  return s + "ENDSEC;\nEND-ISO-10303-21;\n";
}

// Wraps instances into a part 21 file whose sheet #900 lists #500 as its only item, so a case
// gives the element it tests the number #500. Numbers 900 and 901 are taken.
std::string p21(const std::string& data) {
  return "ISO-10303-21;\nHEADER;\nENDSEC;\nDATA;\n" + data +
         "#900=DRAWING_SHEET_REVISION('S',(#500),#901,'1');\n#901=GEOMETRIC_REPRESENTATION_CONTEXT('','',2);\n"
         "ENDSEC;\nEND-ISO-10303-21;\n";
}

// Assemblies are not counted themselves: a composite curve adds its members, not itself.
size_t features(const Drawing& d) {
  size_t n = 0;
  for (int k = 1; k <= 3; ++k)
    for (const auto& a : d.assemblies[k]) n += a.features.size();
  return n;
}

}  // namespace

// Each case puts one damaged comment or one fill with a lost curve into a readable file and
// expects the file as a whole to be read: result 0 and exactly one log line.
TEST(FeatureComments, DamagedFeaturesAreLoggedAndPassedOver) {
  struct Case {
    const char* what;
    std::string comments;
    const char* log;  // start of the log line after "#n "
  } cases[] = {
      {"too few parameters", "/*SXF #10 = line_feature('1','1','1','1','0','0','1') SXF*/", "line_feature"},
      {"not a number", "/*SXF #10 = circle_feature('1','1','1','1','x','0','1') SXF*/", "circle_feature"},
      {"infinite", "/*SXF #10 = circle_feature('1','1','1','1','1e999','0','1') SXF*/", "circle_feature"},
      {"absurd point count",
       "/*SXF #10 = polyline_feature('1','1','1','1','99999999','(0,1)','(0,1)') SXF*/", "polyline_feature"},
      {"lists of two lengths",
       "/*SXF #10 = polyline_feature('1','1','1','1','2','(0,1)','(0)') SXF*/", "polyline_feature"},
      {"invalid code page 932", "/*SXF #10 = text_string_feature('1','1','1','\x81','0','0','1','1','0','0','0','1','1') SXF*/",
       "text_string_feature"},
      {"unknown feature", "/*SXF #10 = clothoid_feature('1') SXF*/", "clothoid_feature"},
      {"hatching of a missing curve",
       "/*SXF #10 = fill_area_style_colour_feature('1','1','#77','0','()') SXF*/", "FILL_AREA_STYLE_COLOUR"},
      {"hole of a missing curve",
       "/*SXF #5 = polyline_feature('1','1','1','1','2','(0,1)','(0,1)') SXF*/"
       "/*SXF #6 = composite_curve_org_feature('1','1','1','1') SXF*/"
       "/*SXF #10 = fill_area_style_colour_feature('1','1','#6','2','(#6,#8)') SXF*/", "FILL_AREA_STYLE_COLOUR"},
      {"syntax inside the comment", "/*SXF #10 = line_feature('1', SXF*/", "/*SXF"},
      {"comment not closed by SXF", "/*SXF #10 = line_feature('1') */", "/*SXF"},
      {"too many pitches",
       "/*SXF #10 = user_defined_font_feature('u','12','(1,1,1,1,1,1,1,1,1,1,1,1)') SXF*/", "user_defined_font_feature"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Drawing d;
    EXPECT_EQ(read_feature_comments(sfc(c.comments), d), 0);
    // A fill naming a missing curve is kept for the reader of the fill to
    // judge, with a curve number no curve has.
    const std::string what = c.what;
    // The hatching case keeps the fill alone, 1 feature. The hole case keeps 2: polyline #5,
    // gathered by composite curve #6, and the fill on the sheet, whose outline #6 exists while its
    // hole #8 does not. In the other cases nothing but the damaged comment could give a feature,
    // so 0 remain.
    const size_t kept = what == "hatching of a missing curve" ? 1u : what == "hole of a missing curve" ? 2u : 0u;
    EXPECT_EQ(features(d), kept);
    // Fatal because the next line indexes the log; the exact 1 also catches damage that is told
    // twice.
    ASSERT_EQ(d.log.size(), 1u);
    EXPECT_NE(d.log[0].find(c.log), std::string::npos) << d.log[0];
  }
}

// Table records are kept at their places: a record the reader cannot read
// stays as an empty one (its code is not given to the next record), and a
// table holds as many records as the file gives.
TEST(FeatureComments, TablesKeepEveryRecordAtItsPlace) {
  struct Case {
    std::string comment;
    int table;
  } cases[] = {
      {"layer_feature('L')", kLayers},
      {"pre_defined_colour_feature('\x81')", kPredefinedColours},
      {"user_defined_colour_feature('1','2','256')", kUserColours},
      {"pre_defined_font_feature('a','b')", kPredefinedLineKinds},
      {"user_defined_font_feature('u','12','(1,1,1,1,1,1,1,1,1,1,1,1)')", kUserLineKinds},
      {"width_feature('0')", kLineWidths},
      {"text_font_feature()", kTextFonts},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.comment);
    Drawing d;
    EXPECT_EQ(read_feature_comments(sfc("/*SXF #10 = " + c.comment + " SXF*/\n"), d), 0);
    // sfc has already put a layer at place 0, so the damaged layer lands at place 1. The other
    // tables start empty and get the damaged record at place 0.
    const size_t before = c.table == kLayers ? 1u : 0u;
    // A reader that dropped the bad record would leave the size at `before`, and the codes of
    // later records would shift by one.
    ASSERT_EQ(d.tables[c.table].size(), before + 1);
    EXPECT_TRUE(d.tables[c.table][before].empty());
    EXPECT_EQ(d.log.size(), 1u);
  }

  // These 1001 layers and the one from sfc make the 1002 records expected below: the table must
  // neither stop at a limit of 1000 nor merge records with equal content.
  std::string layers;
  for (int i = 0; i < 1001; ++i)
    layers += "/*SXF #" + std::to_string(10 + i) + " = layer_feature('L','1') SXF*/\n";
  Drawing long_table;
  EXPECT_EQ(read_feature_comments(sfc(layers), long_table), 0);
  EXPECT_EQ(long_table.tables[kLayers].size(), 1002u);
}

TEST(FeatureComments, RulesOfTheFile) {
  Drawing none;
  // The one comment here is well formed; the lack of a drawing sheet is what makes the result
  // kBreaksRules instead of 0 with a log line.
  EXPECT_EQ(read_feature_comments(sfc("", false), none), kBreaksRules);

  // Members after the last assembly belong to none.
  Drawing left;
  // The search text takes in the start of the closing line, so it matches the ENDSEC of the data
  // section and not that of the header, which DATA follows. The circle thus lands after sheet
  // #900, with no later assembly to take it.
  EXPECT_EQ(read_feature_comments(sfc("", true).insert(sfc("", true).find("ENDSEC;\nEND"),
                                                        "/*SXF #950 = circle_feature('1','1','1','1','0','0','1') SXF*/\n"),
                                   left),
            0);
  ASSERT_EQ(left.log.size(), 1u);
  EXPECT_NE(left.log[0].find("#950 CIRCLE"), std::string::npos);

  // A valid comment alone is not enough: without the ISO-10303-21 frame the bytes are refused as
  // no exchange file.
  Drawing not_exchange;
  EXPECT_EQ(read_feature_comments("/*SXF #1 = layer_feature('L','1') SXF*/", not_exchange), kNotExchange);
}

// Each case breaks a link, a kind or a rule in an otherwise readable part 21 file. The reader must
// return 0, come to an end even where #100 refers to itself, and log a line that tells what was
// wrong.
TEST(Part21, ReferencesThatLeadNowhere) {
  // A complete curve style shared by the cases: #40 leads through #30 to font #20 and colour #10.
  // With it in place a curve case fails for its own reason and not for lack of a style. Some cases
  // also use #40 as an instance of the wrong kind, for example as the placement of a circle.
  const std::string style =
      "#10=DRAUGHTING_PRE_DEFINED_COLOUR('red');#20=DRAUGHTING_PRE_DEFINED_CURVE_FONT('continuous');"
      "#30=CURVE_STYLE('',#20,POSITIVE_LENGTH_MEASURE(0.25),#10);#40=PRESENTATION_STYLE_ASSIGNMENT((#30));\n";
  struct Case {
    const char* what;
    std::string data;
    const char* log;
  } cases[] = {
      {"forward reference to a missing instance", "#500=ANNOTATION_CURVE_OCCURRENCE('',(#40),#777);\n", "#777"},
      {"cycle of references",
       "#100=TRIMMED_CURVE('',#100,(PARAMETER_VALUE(0.0)),(PARAMETER_VALUE(1.0)),.T.,.PARAMETER.);"
       "#500=ANNOTATION_CURVE_OCCURRENCE('',(#40),#100);\n",
       "TRIMMED_CURVE"},
      {"point of the wrong kind",
       "#100=CIRCLE('',#40,1.0);#500=ANNOTATION_CURVE_OCCURRENCE('',(#40),#100);\n", "AXIS2_PLACEMENT_2D"},
      {"fill bounded by a missing curve",
       "#200=ANNOTATION_FILL_AREA('',(#106));#201=FILL_AREA_STYLE_COLOUR('',#10);#202=FILL_AREA_STYLE('',(#201));"
       "#203=PRESENTATION_STYLE_ASSIGNMENT((#202));#500=ANNOTATION_FILL_AREA_OCCURRENCE('',(#203),#200,#1);\n",
       "FILL_AREA_STYLE_COLOUR"},
      {"composite curve of a circle",
       "#121=CARTESIAN_POINT('',(0.0,0.0));#122=AXIS2_PLACEMENT_2D('',#121,$);#123=CIRCLE('',#122,1.0);"
       "#124=COMPOSITE_CURVE_SEGMENT(.CONTINUOUS.,.T.,#123);#125=COMPOSITE_CURVE('',(#124),.F.);"
       "#500=ANNOTATION_CURVE_OCCURRENCE('',(#40),#125);\n",
       "ANNOTATION_CURVE_OCCURRENCE"},
      {"placement of no figure",
       "#121=CARTESIAN_POINT('',(0.0,0.0));#122=AXIS2_PLACEMENT_2D('',#121,$);#123=REPRESENTATION_MAP(#122,#40);"
       "#124=MAPPED_ITEM('',#123,#122);#500=ANNOTATION_SUBFIGURE_OCCURRENCE('',(),#124);\n",
       "PRESENTATION_STYLE_ASSIGNMENT"},
      {"unknown entity", "#100=OFFSET_CURVE_2D('',#40,1.0,.F.);"
                         "#500=ANNOTATION_CURVE_OCCURRENCE('',(#40),#100);\n", "OFFSET_CURVE_2D"},
      {"spline without points", "#100=B_SPLINE_CURVE('',1,(),.UNSPECIFIED.,.F.,.F.);"
                                "#500=ANNOTATION_CURVE_OCCURRENCE('',(#40),#100);\n", "スプラインの点が足りません"},
      {"dimension without a dimension curve", "#500=LINEAR_DIMENSION('',());\n", "寸法線・引出し線がありません"},
      {"dimension of a foreign element",
       "#101=CARTESIAN_POINT('',(0.0,0.0));#102=AXIS2_PLACEMENT_2D('',#101,$);"
       "#500=RADIUS_DIMENSION('',(#102));\n", "AXIS2_PLACEMENT_2D"},
      {"unknown terminator",
       "#101=CARTESIAN_POINT('',(0.0,0.0));#102=CARTESIAN_POINT('',(1.0,0.0));#100=POLYLINE('',(#101,#102));"
       "#103=LEADER_CURVE('',(#40),#100);#104=AXIS2_PLACEMENT_2D('',#101,$);#105=SYMBOL_TARGET('',#104,1.0,1.0);"
       "#106=PRE_DEFINED_TERMINATOR_SYMBOL('feather');#107=DEFINED_SYMBOL('',#106,#105);"
       "#108=LEADER_TERMINATOR('',(),#107,#103);#500=LEADER_DIRECTED_CALLOUT('',(#103,#108));\n", "feather"},
      {"two terminators of one role",
       "#101=CARTESIAN_POINT('',(0.0,0.0));#102=CARTESIAN_POINT('',(1.0,0.0));#109=DIRECTION('',(1.0,0.0));"
       "#110=VECTOR('',#109,1.0);#111=LINE('',#101,#110);#100=TRIMMED_CURVE('',#111,(#101),(#102),.T.,.CARTESIAN.);"
       "#103=DIMENSION_CURVE('',(#40),#100);#104=AXIS2_PLACEMENT_2D('',#101,$);#105=SYMBOL_TARGET('',#104,1.0,1.0);"
       "#106=PRE_DEFINED_TERMINATOR_SYMBOL('open arrow');#107=DEFINED_SYMBOL('',#106,#105);"
       "#108=DIMENSION_CURVE_TERMINATOR('',(),#107,#103,.DIMENSION_VALUE_ORIGIN.);"
       "#112=DIMENSION_CURVE_TERMINATOR('',(),#107,#103,.DIMENSION_VALUE_ORIGIN.);"
       "#500=DIAMETER_DIMENSION('',(#103,#108,#112));\n", "DIMENSION_CURVE_TERMINATOR が二つあります"},
      {"angular dimension on a line",
       "#101=CARTESIAN_POINT('',(0.0,0.0));#102=CARTESIAN_POINT('',(1.0,0.0));#109=DIRECTION('',(1.0,0.0));"
       "#110=VECTOR('',#109,1.0);#111=LINE('',#101,#110);#100=TRIMMED_CURVE('',#111,(#101),(#102),.T.,.CARTESIAN.);"
       "#103=DIMENSION_CURVE('',(#40),#100);#500=ANGULAR_DIMENSION('',(#103));\n", "LINE は寸法線にできません"},
      {"tiles of two tiles",
       "#101=CARTESIAN_POINT('',(0.0,0.0));#102=CARTESIAN_POINT('',(1.0,0.0));#100=POLYLINE('',(#101,#102,#101));"
       "#103=COMPOSITE_CURVE_SEGMENT(.CONTINUOUS.,.T.,#100);#104=COMPOSITE_CURVE('',(#103),.F.);"
       "#105=ANNOTATION_CURVE_OCCURRENCE('',(#40),#104);#109=DIRECTION('',(1.0,0.0));#110=VECTOR('',#109,1.0);"
       "#111=TWO_DIRECTION_REPEAT_FACTOR('',#110,#110);#112=EXTERNALLY_DEFINED_TILE('t',$);"
       "#113=FILL_AREA_STYLE_TILES('',#111,(#112,#112),1.0);#114=FILL_AREA_STYLE('',(#113));"
       "#115=PRESENTATION_STYLE_ASSIGNMENT((#114));#200=ANNOTATION_FILL_AREA('',(#104));"
       "#500=ANNOTATION_FILL_AREA_OCCURRENCE('',(#115),#200,#101);\n", "タイルは一つです"},
      {"callout on no sheet", "#400=LEADER_DIRECTED_CALLOUT('',());#500=LINEAR_DIMENSION('',());\n",
       "#400 LEADER_DIRECTED_CALLOUT"},
      {"invalid code page 932", "#2=PRESENTATION_LAYER_ASSIGNMENT('\x81','',(#500));"
                                "#101=CARTESIAN_POINT('',(0.0,0.0));#102=CARTESIAN_POINT('',(1.0,0.0));"
                                "#100=POLYLINE('',(#101,#102));#500=ANNOTATION_CURVE_OCCURRENCE('',(#40),#100);\n",
       "PRESENTATION_LAYER_ASSIGNMENT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Drawing d;
    // The log is examined straight after the read, without hold_features, since it has to be whole
    // once the file is opened.
    EXPECT_EQ(read_part21(p21(style + c.data), d), 0);
    bool found = false;
    // Unlike the feature-comment cases, the number of lines is left open; one line with the text
    // is enough.
    for (const auto& line : d.log) found = found || line.find(c.log) != std::string::npos;
    // The message is built only on failure, and an empty log is one way to fail, so the first line
    // is taken only when there is one.
    EXPECT_TRUE(found) << (d.log.empty() ? "no log" : d.log[0]);
  }
}

// Values with no form of their own in a callout: a leader without a
// terminator has arrow 0, a dimension without a text occurrence text flag
// 0; the text style's spacing and slant reach the text of a label.
TEST(Part21, CalloutsWithoutTerminatorOrText) {
  // Label #113 has a leader from (0,0) to (4,3) and a text but no terminator; dimension #125 has a
  // dimension curve and nothing else. The sheet lists both, so the data brings its own #900
  // instead of going through p21.
  const std::string data =
      "#10=DRAUGHTING_PRE_DEFINED_COLOUR('red');#20=DRAUGHTING_PRE_DEFINED_CURVE_FONT('continuous');"
      "#30=CURVE_STYLE('',#20,POSITIVE_LENGTH_MEASURE(0.25),#10);#40=PRESENTATION_STYLE_ASSIGNMENT((#30));\n"
      "#101=CARTESIAN_POINT('',(0.0,0.0));#102=CARTESIAN_POINT('',(4.0,3.0));#100=POLYLINE('',(#101,#102));"
      "#103=LEADER_CURVE('',(#40),#100);#104=AXIS2_PLACEMENT_2D('',#102,$);#105=PLANAR_EXTENT('',6.0,2.0);"
      "#106=TEXT_LITERAL_WITH_EXTENT('','AB',#104,'top right',.DOWN.,#107,#105);"
      "#107=DRAUGHTING_PRE_DEFINED_TEXT_FONT('f');#108=TEXT_STYLE_FOR_DEFINED_FONT(#10);"
      "#109=TEXT_STYLE_WITH_SPACING('',#108,0.75);"
      "#110=TEXT_STYLE_WITH_BOX_CHARACTERISTICS('',#108,(BOX_SLANT_ANGLE(15.0),BOX_HEIGHT(2.0)));"
      "#111=PRESENTATION_STYLE_ASSIGNMENT((#109,#110));#112=ANNOTATION_TEXT_OCCURRENCE('',(#111),#106);"
      "#113=LEADER_DIRECTED_CALLOUT('',(#103,#112));\n"
      "#120=DIRECTION('',(1.0,0.0));#121=VECTOR('',#120,1.0);#122=LINE('',#101,#121);"
      "#123=TRIMMED_CURVE('',#122,(#101),(#102),.T.,.CARTESIAN.);#124=DIMENSION_CURVE('',(#40),#123);"
      "#125=LINEAR_DIMENSION('',(#124));\n"
      "#900=DRAWING_SHEET_REVISION('S',(#113,#125),#901,'1');#901=GEOMETRIC_REPRESENTATION_CONTEXT('','',2);\n";
  Drawing d;
  ASSERT_EQ(read_part21("ISO-10303-21;\nHEADER;\nENDSEC;\nDATA;\n" + data + "ENDSEC;\nEND-ISO-10303-21;\n", d), 0);
  EXPECT_TRUE(d.log.empty()) << d.log[0];
  // A part 21 file's features are mapped on demand, so they are put into the assemblies' lists
  // before these are indexed.
  hold_features(d);
  ASSERT_EQ(d.assemblies[kSheet].size(), 1u);
  auto& f = d.assemblies[kSheet][0].features;
  ASSERT_EQ(f.size(), 2u);
  // The order follows the sheet's item list, #113 then #125. The name check is fatal because as<>
  // then takes the record for a label.
  ASSERT_EQ(f[0].name, "LABEL");
  const LabelFeature& label = f[0].as<LabelFeature>();
  EXPECT_EQ(label.arrow, 0);
  EXPECT_EQ(label.arrow_scale, 0.0);
  EXPECT_EQ(label.text_flag, 1);
  EXPECT_STREQ(label.text, "AB");
  // Spacing comes from #109 and slant from the BOX_SLANT_ANGLE of #110. Both are styles of the one
  // assignment #111, so the reader has to gather from each instead of stopping at the first.
  EXPECT_EQ(label.t.spacing, 0.75);
  EXPECT_EQ(label.t.slant, 15.0);
  // The alignment 'top right' gives base point 9, and the path .DOWN. gives direction 2.
  EXPECT_EQ(label.t.base_point, 9);
  EXPECT_EQ(label.t.direction, 2);
  EXPECT_EQ(f[0].a, (std::vector<double>{0.0, 4.0}));
  ASSERT_EQ(f[1].name, "LINEAR_DIMENSION");
  const LinearDimensionFeature& dim = f[1].as<LinearDimensionFeature>();
  EXPECT_EQ(dim.text_flag, 0);
  // With text flag 0 the text has to be an empty string.
  EXPECT_EQ(dim.text[0], '\0');
  EXPECT_EQ(dim.arrow1.direction, 0);
  EXPECT_EQ(dim.proj1.flag, 0);
  // The end is the second trimming point, #102, whose x is 4.0.
  EXPECT_EQ(dim.end_x, 4.0);
}

// A dimension arrow's code goes by its terminator's role: the origin
// terminator's outward is toward the curve's start, the target's toward its
// end, wherever the tips lie. Here the roles sit at the other ends, each
// pointing away from the curve (along it at the end, against it at the
// start): both read inward, which is what turns them outward again once
// the start-side arrow is found by its tip.
TEST(Part21, DimensionArrowCodesGoByTheTerminatorsRole) {
  // Terminator #133 has the origin role but its tip is at #102, (10,0); #143 has the target role
  // with its tip at #101, (0,0). Both use the same 'filled arrow' symbol.
  const std::string data =
      "#10=DRAUGHTING_PRE_DEFINED_COLOUR('red');#20=DRAUGHTING_PRE_DEFINED_CURVE_FONT('continuous');"
      "#30=CURVE_STYLE('',#20,POSITIVE_LENGTH_MEASURE(0.25),#10);#40=PRESENTATION_STYLE_ASSIGNMENT((#30));\n"
      "#101=CARTESIAN_POINT('',(0.0,0.0));#102=CARTESIAN_POINT('',(10.0,0.0));"
      "#120=DIRECTION('',(1.0,0.0));#121=DIRECTION('',(-1.0,0.0));#122=VECTOR('',#120,1.0);"
      "#123=LINE('',#101,#122);#124=TRIMMED_CURVE('',#123,(#101),(#102),.T.,.CARTESIAN.);"
      "#125=DIMENSION_CURVE('',(#40),#124);#126=PRE_DEFINED_TERMINATOR_SYMBOL('filled arrow');\n"
      "#130=AXIS2_PLACEMENT_2D('',#102,#120);#131=SYMBOL_TARGET('',#130,2.0,2.0);"
      "#132=DEFINED_SYMBOL('',#126,#131);#133=DIMENSION_CURVE_TERMINATOR('',(),#132,#125,.DIMENSION_VALUE_ORIGIN.);\n"
      "#140=AXIS2_PLACEMENT_2D('',#101,#121);#141=SYMBOL_TARGET('',#140,2.0,2.0);"
      "#142=DEFINED_SYMBOL('',#126,#141);#143=DIMENSION_CURVE_TERMINATOR('',(),#142,#125,.DIMENSION_VALUE_TARGET.);\n"
      "#150=LINEAR_DIMENSION('',(#125,#133,#143));\n"
      "#900=DRAWING_SHEET_REVISION('S',(#150),#901,'1');#901=GEOMETRIC_REPRESENTATION_CONTEXT('','',2);\n";
  Drawing d;
  ASSERT_EQ(read_part21("ISO-10303-21;\nHEADER;\nENDSEC;\nDATA;\n" + data + "ENDSEC;\nEND-ISO-10303-21;\n", d), 0);
  EXPECT_TRUE(d.log.empty()) << d.log[0];
  hold_features(d);
  ASSERT_EQ(d.assemblies[kSheet].size(), 1u);
  ASSERT_EQ(d.assemblies[kSheet][0].features.size(), 1u);
  const LinearDimensionFeature& dim = d.assemblies[kSheet][0].features[0].as<LinearDimensionFeature>();
  EXPECT_EQ(dim.arrow1.shape, 2);
  // For the origin role outward is toward the curve's start, (-1,0). The symbol points along
  // (1,0), the opposite way, hence code 2, inward. The role chooses the arrow's slot while the tip
  // stays where the file puts it, so arrow1 has x 10.
  EXPECT_EQ(dim.arrow1.direction, 2);
  EXPECT_EQ(dim.arrow1.x, 10.0);
  // The mirror case: outward for the target role is (1,0) and the symbol points along (-1,0), so
  // this arrow reads inward as well.
  EXPECT_EQ(dim.arrow2.direction, 2);
  EXPECT_EQ(dim.arrow2.x, 0.0);
}

// A part 21 file's features are mapped again when they are read: each is
// the feature a reader holding them all gives (hatchings with their curve
// numbers), and the log is whole when the file is opened.
TEST(Part21, FeaturesMappedWhenReadAreTheHeldOnes) {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(SXF_FIXTURES))
    if (e.path().extension() == ".p21") files.push_back(e.path());
  // A wrong or emptied fixture folder would otherwise leave the loop little to compare and let it
  // pass.
  ASSERT_GE(files.size(), 20u);
  // A fill naming a missing curve and a member that cannot be mapped: the
  // log tells both at the open.
  const std::string damaged = p21(
      "#10=DRAUGHTING_PRE_DEFINED_COLOUR('red');\n#11=FILL_AREA_STYLE_COLOUR('',#10);\n"
      "#12=FILL_AREA_STYLE('',(#11));\n#13=PRESENTATION_STYLE_ASSIGNMENT((#12));\n"
      "#14=ANNOTATION_FILL_AREA('',(#77));\n#500=ANNOTATION_FILL_AREA_OCCURRENCE('',(#13),#14,$);\n");
  // The damaged text takes place 0, so contents[n] belongs to files[n - 1]; the trace and the
  // checks on n below rely on this.
  std::vector<std::string> contents = {damaged};
  size_t fills = 0;
  for (const auto& f : files) {
    std::ifstream in(f, std::ios::binary);
    contents.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  for (size_t n = 0; n < contents.size(); ++n) {
    SCOPED_TRACE(n == 0 ? std::string("damaged") : files[n - 1].filename().string());
    // The same bytes are read twice: `held` has its features mapped together, `read` hands them
    // out one at a time through next_feature.
    Drawing held, read;
    ASSERT_EQ(read_part21(contents[n], held), 0);
    hold_features(held);
    ASSERT_EQ(read_part21(contents[n], read), 0);
    // A copy taken before any feature is read, compared again at the end to show that reading them
    // adds no line.
    const std::vector<std::string> log = read.log;
    EXPECT_EQ(log, held.log);
    size_t count = 0;
    for (int kind = 1; kind <= 3; ++kind) {
      ASSERT_EQ(read.assemblies[kind].size(), held.assemblies[kind].size());
      for (size_t a = 0; a < read.assemblies[kind].size(); ++a) {
        const auto& want = held.assemblies[kind][a].features;
        // The cursor keeps next_feature's place in the assembly and starts at 0 for each one; k
        // counts what is handed out.
        size_t cursor = 0, k = 0;
        Feature f;
        while (next_feature(read, read.assemblies[kind][a], cursor, f)) {
          // Stops a reader that gives too many features before want[k] runs past the end; the
          // check after the loop catches one that gives too few.
          ASSERT_LT(k, want.size());
          EXPECT_EQ(f.name, want[k].name);
          EXPECT_EQ(f.bytes, want[k].bytes);
          EXPECT_EQ(f.a, want[k].a);
          EXPECT_EQ(f.b, want[k].b);
          EXPECT_EQ(f.holes, want[k].holes);
          // A negative offset marks a feature without an outline field. The damaged file is left
          // out because its fill names the missing curve #77.
          if (f.off_outline >= 0 && n > 0) {  // the fixtures' fills name curves they hold
            int32_t outline = 0;
            // The offset points into raw bytes, so the number is copied out and not read through a
            // cast pointer, which might not be aligned.
            std::memcpy(&outline, f.bytes.data() + f.off_outline, 4);
            EXPECT_GT(outline, 0) << f.name;
            for (int32_t h : f.holes) EXPECT_GT(h, 0) << f.name;
            ++fills;
          }
          ++k;
        }
        EXPECT_EQ(k, want.size());
        count += k;
      }
    }
    // Two empty drawings would agree with each other, so each file has to give a feature; the
    // damaged one still gives its fill.
    EXPECT_GT(count, 0u);
    EXPECT_EQ(read.log, log) << "nothing is logged when the features are read";
    if (n == 0) {
      ASSERT_EQ(log.size(), 1u);
      EXPECT_NE(log[0].find("#500 FILL_AREA_STYLE_COLOUR"), std::string::npos) << log[0];
    }
  }
  // Shows that the outline checks above were reached: the fixtures must bring at least four fills
  // between them.
  EXPECT_GE(fills, 4u);
}
