// Reading speed of the SXF readers: a generated drawing of 100,000 line,
// circle and polyline features on one sheet, as a part 21 file and as a
// feature-comment file. Items are features.
#include "readers.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// Builds the same drawing in both file forms and times how long each reader takes to bring it into
// a Drawing. The texts are made once before the timed loop; each round starts with a new Drawing
// and ends with a count of the features, so a reader that drops some cannot pass as fast. Lines,
// circles and polylines take turns by i % 3, which gives 33334, 33333 and 33333 of them.
constexpr int kFeatures = 100000;

std::string part21() {
  std::string s =
      "ISO-10303-21;\nHEADER;\nFILE_NAME('bench','t',('a'),('o'),'p','s','');\nENDSEC;\nDATA;\n"
      "#1=DRAUGHTING_PRE_DEFINED_COLOUR('red');\n#2=DRAUGHTING_PRE_DEFINED_CURVE_FONT('continuous');\n"
      "#3=CURVE_STYLE('',#2,POSITIVE_LENGTH_MEASURE(0.25),#1);\n#4=PRESENTATION_STYLE_ASSIGNMENT((#3));\n";
  std::string items;
  char buf[512];
  // Numbers below 10 are left for the shared style, sheet and context instances, so the running
  // numbers never meet them.
  uint32_t id = 10;
  for (int i = 0; i < kFeatures; ++i) {
    // Integer division lays the features on a grid 1000 wide: i = 2500 gives x = 500, y = 2.
    double x = i % 1000, y = i / 1000;
    uint32_t p1 = id++, p2 = id++, geom, occ;
    // snprintf cuts what does not fit, so a longer record needs a larger buf or the file will hold
    // a broken instance.
    std::snprintf(buf, sizeof buf, "#%u=CARTESIAN_POINT('',(%.3f,%.3f));\n#%u=CARTESIAN_POINT('',(%.3f,%.3f));\n",
                  p1, x, y, p2, x + 0.5, y + 0.25);
    s += buf;
    if (i % 3 == 0) {
      uint32_t dir = id++, vec = id++, line = id++;
      geom = id++;
      std::snprintf(buf, sizeof buf,
                    "#%u=DIRECTION('',(1.0,0.5));\n#%u=VECTOR('',#%u,1.0);\n#%u=LINE('',#%u,#%u);\n"
                    "#%u=TRIMMED_CURVE('',#%u,(#%u),(#%u),.T.,.CARTESIAN.);\n",
                    dir, vec, dir, line, p1, vec, geom, line, p1, p2);
    } else if (i % 3 == 1) {
      uint32_t ax = id++;
      geom = id++;
      std::snprintf(buf, sizeof buf, "#%u=AXIS2_PLACEMENT_2D('',#%u,$);\n#%u=CIRCLE('',#%u,0.4);\n", ax, p1, geom, ax);
    } else {
      geom = id++;
      std::snprintf(buf, sizeof buf, "#%u=POLYLINE('',(#%u,#%u,#%u));\n", geom, p1, p2, p1);
    }
    s += buf;
    occ = id++;
    std::snprintf(buf, sizeof buf, "#%u=ANNOTATION_CURVE_OCCURRENCE('',(#4),#%u);\n", occ, geom);
    s += buf;
    items += (i ? ",#" : "#") + std::to_string(occ);
  }
  // The sheet lists every occurrence, so it can be written only when the loop has collected them
  // all.
  s += "#5=DRAWING_SHEET_REVISION('sheet',(" + items + "),#6,'1');\n#6=GEOMETRIC_REPRESENTATION_CONTEXT('','',2);\n";
  return s + "ENDSEC;\nEND-ISO-10303-21;\n";
}

std::string feature_comments() {
  std::string s =
      "ISO-10303-21;\nHEADER;\nFILE_NAME('bench','t',('a'),('o'),'p','s','');\nENDSEC;\nDATA;\n"
      "/*SXF\n#1 = layer_feature('L','1')\nSXF*/\n";
  char buf[512];
  for (int i = 0; i < kFeatures; ++i) {
    double x = i % 1000, y = i / 1000;
    if (i % 3 == 0)
      std::snprintf(buf, sizeof buf, "/*SXF\n#%d = line_feature('1','1','1','1','%.3f','%.3f','%.3f','%.3f')\nSXF*/\n",
                    i + 10, x, y, x + 0.5, y + 0.25);
    else if (i % 3 == 1)
      std::snprintf(buf, sizeof buf, "/*SXF\n#%d = circle_feature('1','1','1','1','%.3f','%.3f','0.4')\nSXF*/\n", i + 10, x, y);
    else
      std::snprintf(buf, sizeof buf,
                    "/*SXF\n#%d = polyline_feature('1','1','1','1','3','(%.3f,%.3f,%.3f)','(%.3f,%.3f,%.3f)')\nSXF*/\n",
                    i + 10, x, x + 0.5, x, y, y + 0.25, y);
    s += buf;
  }
  // The sheet must follow its features, since it closes those before it. Its number 9 is lower
  // than theirs, but the place in the file is what counts.
  return s + "/*SXF\n#9 = drawing_sheet_feature('sheet','3','1','0','0')\nSXF*/\nENDSEC;\nEND-ISO-10303-21;\n";
}

void check(benchmark::State& state, const sxf::lib::Drawing& d) {
  // Exactly one sheet holding all 100,000 features is accepted; anything else marks the run as
  // failed.
  if (d.assemblies[1].size() != 1 || d.assemblies[1][0].features.size() != kFeatures)
    state.SkipWithError("not every feature was read");
}

void BM_Part21(benchmark::State& state) {
  const std::string file = part21();
  for (auto _ : state) {
    sxf::lib::Drawing d;
    // The reader takes its text by value, so each round also times one copy of the file.
    benchmark::DoNotOptimize(sxf::lib::read_part21(file, d));
    // This reader maps features only when they are read back. Holding them here puts that work
    // into the measured time and lets check count them.
    sxf::lib::hold_features(d);
    check(state, d);
  }
  // Iterations times features turns the result into features per second, comparable between both
  // readers.
  state.SetItemsProcessed(state.iterations() * kFeatures);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(file.size()));
}
BENCHMARK(BM_Part21)->Unit(benchmark::kMillisecond);

void BM_FeatureComments(benchmark::State& state) {
  const std::string file = feature_comments();
  for (auto _ : state) {
    sxf::lib::Drawing d;
    // No holding step is needed here: the features are counted directly after reading.
    benchmark::DoNotOptimize(sxf::lib::read_feature_comments(file, d));
    check(state, d);
  }
  state.SetItemsProcessed(state.iterations() * kFeatures);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(file.size()));
}
BENCHMARK(BM_FeatureComments)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
