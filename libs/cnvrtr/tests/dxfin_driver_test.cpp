// The DXF reader driver: paper and scale from the header, layers of the
// tables, the paper frame of an empty drawing, the kinds the reader does not
// convert yet, and DWG input without a converter.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cnvrtr/cnvrtr.h"
#include "core/logfile.h"
#include "core/newdraft.h"
#include "core/result_codes.h"
#include "core/workfile.h"
#include "dxfin/drawcalls.h"
#include "dxfin/driver.h"
#include "dxfin/params.h"
#include "tests/cond_fixture.h"
#include "tests/dxfin_support.h"
#include "tests/dxfin_dump.h"
#include "tests/fixture.h"

namespace {

using namespace cnvrtr;
using namespace cnvrtr::dxfin;

std::string dxf(std::initializer_list<std::pair<int, std::string>> pairs) {
  std::string s;
  for (const auto& [c, v] : pairs) s += std::to_string(c) + "\r\n" + v + "\r\n";
  return s;
}

const std::string kHeader = dxf({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1009"},
                                  {9, "$EXTMIN"}, {10, "0.0"}, {20, "0.0"}, {30, "0.0"},
                                  {9, "$EXTMAX"}, {10, "100.0"}, {20, "50.0"}, {30, "0.0"}, {0, "ENDSEC"}});
const std::string kTables =
    dxf({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {70, "3"},
         {0, "LAYER"}, {2, "0"}, {70, "0"}, {62, "7"}, {6, "CONTINUOUS"},
         {0, "LAYER"}, {2, "A B"}, {70, "0"}, {62, "2"}, {6, "CONTINUOUS"},
         {0, "LAYER"}, {2, "AB"}, {70, "0"}, {62, "-3"}, {6, "CONTINUOUS"},
         {0, "LAYER"}, {2, "ABCDEFGHIJKLMNOP"}, {70, "0"}, {62, "12"},
         {0, "ENDTAB"}, {0, "ENDSEC"}});
const std::string kBlocks = dxf({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {8, "0"}, {2, "B1"}, {70, "0"},
                                 {10, "0"}, {20, "0"}, {30, "0"}, {3, "B1"}, {0, "LINE"}, {8, "0"}, {10, "0"},
                                 {20, "0"}, {11, "1"}, {21, "1"}, {0, "ENDBLK"}, {0, "ENDSEC"}});
const std::string kEntities =
    dxf({{0, "SECTION"}, {2, "ENTITIES"},
         {0, "LINE"}, {8, "A B"}, {10, "0"}, {20, "0"}, {30, "0"}, {11, "100"}, {21, "50"}, {31, "0"},
         {0, "LINE"}, {8, "AB"}, {10, "0"}, {20, "50"}, {11, "100"}, {21, "0"},
         {0, "HATCH"}, {8, "AB"}, {0, "SPLINE"}, {8, "AB"}, {0, "DIMENSION"}, {8, "AB"},
         {0, "INSERT"}, {8, "AB"}, {2, "B1"}, {10, "0"}, {20, "0"},
         {0, "ENDSEC"}, {999, "written by TESSARA"}, {0, "EOF"}});
const std::string kEof = dxf({{0, "EOF"}});

class DxfDriver : public cnvtest::ConvertDrawing {
 protected:
  void SetUp() override {
    ConvertDrawing::SetUp();
    NEW_ZUMEN_SETTING(dbcb, 297.0, 420.0);
  }
  int32_t run(const std::string& text, int32_t mode = 0, bool tqd = false, bool autoscale = true) {
    qortest::write_file(cnvtest::host("B:\\IN.DXF"), text);
    int32_t rtn = -99;
    DXFINCONVERTMAIN(dbcb, "B:\\IN.DXF", false, false, mode, autoscale, 1.0, tqd, &rtn);
    return rtn;
  }
  std::string log() { return qortest::read_file(cnvtest::host(log_name())); }
};

TEST_F(DxfDriver, AutoScaleLayersAndPaperFrame) {
  ASSERT_EQ(run(kHeader + kTables + kBlocks + kEntities), 0);
  EXPECT_NEAR(dxfin_run().scale, 4.2, 1e-12);
  EXPECT_TRUE(GTESSARA_DXF_FLG());
  EXPECT_EQ(layer_name(1), "");  // mapped by the conditions, which name it
  EXPECT_EQ(layer_name(2), "A B");
  EXPECT_EQ(layer_name(3), "AB");
  const auto els = cnvtest::dump_elements(dbcb);
  ASSERT_EQ(els.size(), 4u);
  EXPECT_EQ(els[0].kind, PKD_POLY);  // the paper frame
  EXPECT_EQ(els[0].v, (std::vector<double>{0, 297, 0, 0, 420, 0, 420, 297, 0, 297}));
  EXPECT_EQ(els[1].kind, PKD_Line);
  EXPECT_EQ(els[1].lay, 2);
  EXPECT_EQ(els[1].pen, 2);
  EXPECT_EQ(els[1].v, (std::vector<double>{0, 0, 420, 210}));
  EXPECT_EQ(els[2].lay, 3);
  EXPECT_EQ(els[2].pen, 3);  // the switched-off layer's colour, not 253
  EXPECT_EQ(els[3].kind, PKD_Line);  // the insert of block B1
  EXPECT_EQ(els[3].v, (std::vector<double>{0, 0, 4.2, 4.2}));
  // Nothing is counted as skipped any more: blocks and inserts are read;
  // these conditions draw a dimension from its block (this one names none:
  // nothing).
  const std::string l = log();
  for (const char* k : {"DXFI,S080,BLOCK[", "DXFI,S080,INSERT[", "DXFI,S080,DIMENSION["})
    EXPECT_EQ(l.find(k), std::string::npos) << k;
  // Hatches and splines are converted (these two have no boundary and no
  // points, so they give nothing), never counted.
  for (const char* k : {"DXFI,S080,HATCH[", "DXFI,S080,SPLINE["}) EXPECT_EQ(l.find(k), std::string::npos) << k;

  // A drawing that holds primitives gets no second frame.
  // (Without its BLOCKS section the insert finds no block: nothing.)
  ASSERT_EQ(run(kHeader + kEntities), 0);
  EXPECT_EQ(cnvtest::dump_elements(dbcb).size(), 6u);
  // The work copy is gone.
  EXPECT_FALSE(std::filesystem::exists(cnvtest::host(work_dir() + "########.DXF")));
}

TEST_F(DxfDriver, AutoScaleInEntityCoordinates) {
  ASSERT_EQ(run(kHeader + kTables + kEof, 1), 0);
  EXPECT_NEAR(dxfin_run().scale, 0.0042, 1e-15);
  uint8_t name[18] = {};
  int16_t g = 0, k = 0, st = 1;
  double tr[9] = {};
  REP_LAYER(dbcb, 1, name, &g, &k, tr, &st);
  ASSERT_EQ(st, 0);
  EXPECT_NEAR(tr[2], 4.2, 1e-12);
  EXPECT_NEAR(tr[3], 4.2, 1e-12);
  // The DXF layers take the current layer's definition.
  REP_LAYER(dbcb, 2, name, &g, &k, tr, &st);
  EXPECT_NEAR(tr[2], 4.2, 1e-12);
}

TEST_F(DxfDriver, WithoutExtentsTheScaleIsOne) {
  ASSERT_EQ(run(dxf({{0, "SECTION"}, {2, "HEADER"}, {0, "ENDSEC"}, {0, "EOF"}})), 0);
  EXPECT_EQ(dxfin_run().scale, 1.0);
}

// The writers' unset extents (1e20 above -1e20) and extents of that size
// are no extents: AutoSize keeps the paper and AutoScale the scale 1.
TEST_F(DxfDriver, UnsetOrAbsurdExtentsKeepThePaper) {
  for (const auto& [lo, hi] : {std::pair<const char*, const char*>{"1e20", "-1e20"}, {"-1e20", "1e20"}}) {
    SCOPED_TRACE(lo);
    qortest::write_file(cnvtest::host("B:\\IN.DXF"),
                        dxf({{0, "SECTION"}, {2, "HEADER"}, {9, "$EXTMIN"}, {10, lo}, {20, lo}, {30, "0"},
                             {9, "$EXTMAX"}, {10, hi}, {20, hi}, {30, "0"}, {0, "ENDSEC"}, {0, "EOF"}}));
    int32_t rtn = -99;
    DXFINCONVERTMAIN(dbcb, "B:\\IN.DXF", false, true, 0, true, 1.0, false, &rtn);
    ASSERT_EQ(rtn, 0);
    double x0 = -1, y0 = -1, x1 = -1, y1 = -1;
    GET_PSIZE(dbcb, &x0, &y0, &x1, &y1);
    EXPECT_EQ(std::vector<double>({x0, y0, x1, y1}), std::vector<double>({0, 0, 420, 297}));
    EXPECT_EQ(dxfin_run().scale, 1.0);
  }
}

// A file that is not whole (empty, binary, of another format, cut short
// anywhere before its EOF) is refused before the drawing is touched.
TEST_F(DxfDriver, FileNotWholeIsRefusedAndTheDrawingStays) {
  const std::string whole = kHeader + kTables + kBlocks + kEntities;
  std::string binary;
  for (int i = 0; i < 600; ++i) binary.push_back(static_cast<char>((i * 37 + 11) % 256));
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"binary", binary},
      {"a TUF file", "VER,1.03\r\nLINE,0,0,1,1\r\n"},
      {"cut in the header", whole.substr(0, 50)},
      {"cut in the tables", whole.substr(0, kHeader.size() + 100)},
      {"cut in the entities", whole.substr(0, whole.size() - 80)},
      {"cut before EOF", whole.substr(0, whole.rfind("EOF"))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(run(c.text), DXFIN_ERROR_FILE_READ);
    EXPECT_TRUE(cnvtest::dump_elements(dbcb).empty());  // not even the paper frame
    EXPECT_EQ(layer_name(2), "<none>");
    EXPECT_NE(log().find("DXFN,S080,"), std::string::npos);
  }
  EXPECT_EQ(run(whole), 0);
  EXPECT_EQ(layer_name(2), "A B");
}

// A drawing without room for an element refuses it: the reader stops
// there, takes back what it wrote and answers 1102 with a log block.
TEST_F(DxfDriver, FullDrawingStopsTheRun) {
  constexpr int kLines = 3000;
  std::string text = dxf({{0, "SECTION"}, {2, "ENTITIES"}});
  for (int i = 0; i < kLines; ++i)
    text += dxf({{0, "LINE"}, {8, "0"}, {10, std::to_string(i)}, {20, "0"}, {11, std::to_string(i)}, {21, "10"}});
  text += dxf({{0, "ENDSEC"}, {0, "EOF"}});
  qortest::write_file(cnvtest::host("B:\\IN.DXF"), text);
  if (!cnvtest::engine_refuses_when_full("B:\\PROBE.DRW", 30))
    GTEST_SKIP() << "this engine drops what does not fit without a word";
  uint8_t small[kDbcalDbcbSize] = {};
  ASSERT_TRUE(cnvtest::open_small_drawing(small, "B:\\SMALL.DRW", 30));
  NEW_ZUMEN_SETTING(small, 297.0, 420.0);
  int32_t rtn = -99;
  DXFINCONVERTMAIN(small, "B:\\IN.DXF", false, false, 0, false, 1.0, false, &rtn);
  const int stored = cnvtest::count_elements(small);
  DB_CLOSE(small);
  EXPECT_EQ(rtn, ERROR_DISK_FREE_SIZE);
  EXPECT_EQ(stored, 0);  // what the run wrote was taken back
  EXPECT_NE(log().find("DXFN,S080,"), std::string::npos);
}

// The entities converted on a thread of their own while the drawing is
// written come out as when they are converted where it is written: the
// same drawing and log (each broken spline's line among the elements'
// writes), and in a drawing that fills up part way the same stop (no line
// of a spline after it).
TEST_F(DxfDriver, EntitiesConvertedApartAsWhereTheDrawingIsWritten) {
  std::string text = kHeader + kTables + kBlocks + dxf({{0, "SECTION"}, {2, "ENTITIES"}});
  for (int i = 0; i < 3000; ++i) {
    const std::string x = std::to_string(i % 100), y = std::to_string(i / 100);
    text += dxf({{0, "LINE"}, {8, "A B"}, {10, x}, {20, y}, {11, x + ".5"}, {21, y + ".5"}});
    if (i % 7 == 0) text += dxf({{0, "TEXT"}, {8, "AB"}, {10, x}, {20, y}, {40, "2.5"}, {1, "T" + x}});
    if (i % 11 == 0) text += dxf({{0, "INSERT"}, {8, "0"}, {2, "B1"}, {10, x}, {20, y}});
    if (i % 400 == 5)  // degree 1 with three control points: broken, and logged
      text += dxf({{0, "SPLINE"}, {8, "0"}, {70, "8"}, {71, "1"}, {72, "5"}, {73, "3"}, {40, "0"}, {40, "0"},
                   {40, "1"}, {40, "2"}, {40, "2"}, {10, "0"}, {20, "0"}, {30, "0"}, {10, "1"}, {20, "1"},
                   {30, "0"}, {10, "2"}, {20, "0"}, {30, "0"}});
  }
  text += dxf({{0, "ENDSEC"}, {0, "EOF"}});
  qortest::write_file(cnvtest::host("B:\\IN.DXF"), text);
  if (!cnvtest::engine_refuses_when_full("B:\\PROBE.DRW", 30))
    GTEST_SKIP() << "this engine drops what does not fit without a word";
  struct Out {
    int32_t rtn = -99;
    std::string log, dump;
    size_t elements = 0;
  };
  auto read = [&](uint16_t pages, bool apart) {
    draw::convert_apart(apart);
    uint8_t cb[kDbcalDbcbSize] = {};
    const char* path = apart ? "B:\\APART.DRW" : "B:\\HERE.DRW";
    std::filesystem::remove(cnvtest::host(path));
    EXPECT_TRUE(cnvtest::open_small_drawing(cb, path, pages));
    NEW_ZUMEN_SETTING(cb, 297.0, 420.0);
    Out o;
    DXFINCONVERTMAIN(cb, "B:\\IN.DXF", false, false, 0, false, 1.0, false, &o.rtn);
    for (const cnvtest::Elem& e : cnvtest::dump_elements(cb)) {
      o.dump += std::to_string(e.kind) + "," + std::to_string(e.lay) + "," + std::to_string(e.pen) + "," +
                std::to_string(e.lno) + ":";
      for (const double v : e.v) o.dump += " " + std::to_string(v);
      o.dump += "|" + e.text + "\n";
      ++o.elements;
    }
    DB_CLOSE(cb);
    const std::string l = log();
    for (size_t at = 0, end = 0; at < l.size(); at = end) {  // each line but the time it was written
      end = std::min(l.find('\n', at), l.size() - 1) + 1;
      if (l.compare(at, 5, "TIME,") != 0) o.log += l.substr(at, end - at);
    }
    draw::convert_apart(true);
    return o;
  };
  auto lines_of = [](const std::string& log, const std::string& what) {
    size_t n = 0;
    for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
    return n;
  };
  for (const uint16_t pages : {uint16_t{2000}, uint16_t{30}}) {
    SCOPED_TRACE(pages);
    const Out here = read(pages, false), apart = read(pages, true);
    EXPECT_EQ(apart.rtn, here.rtn);
    EXPECT_EQ(apart.log, here.log);
    EXPECT_EQ(apart.dump, here.dump);
    if (pages == 30) {
      EXPECT_EQ(here.rtn, ERROR_DISK_FREE_SIZE);
      EXPECT_LT(lines_of(here.log, "CODE,S080,1401"), 3u);
    } else {
      EXPECT_EQ(lines_of(here.log, "CODE,S080,1401"), 8u);
      EXPECT_GT(here.elements, 3000u);
    }
  }
}

TEST_F(DxfDriver, PrintSystemLayerNames) {
  ASSERT_EQ(run(kHeader + kTables + kEof, 0, true), 0);
  // Layer "0" is an ordinary entry then, numbered in table order.
  EXPECT_EQ(layer_name(1), ",7");
  EXPECT_EQ(layer_name(2), "A B,2");
  EXPECT_EQ(layer_name(4), "ABCDEFGHIJKLM,12");
}

TEST_F(DxfDriver, MissingSourceAndMissingDwgConverter) {
  int32_t rtn = 0;
  DXFINCONVERTMAIN(dbcb, "B:\\NONE.DXF", false, true, 0, true, 1.0, false, &rtn);
  EXPECT_NE(rtn, 0);
  EXPECT_NE(log().find("####,S080,DxfFile[B:\\NONE.DXF]"), std::string::npos);

  qortest::write_file(cnvtest::host("B:\\IN.DWG"), "not a drawing");
  rtn = 0;
  DXFINCONVERTMAIN(dbcb, "B:\\IN.DWG", true, true, 0, true, 1.0, false, &rtn);
  EXPECT_NE(rtn, 0);
  const std::string l = log();
  EXPECT_NE(l.find("DWGCONVERTER"), std::string::npos) << qor::cp932_to_utf8(l);
  EXPECT_TRUE(cnvtest::dump_elements(dbcb).empty());
  EXPECT_FALSE(std::filesystem::exists(cnvtest::host(work_dir() + "########.DWG")));
  EXPECT_FALSE(std::filesystem::exists(cnvtest::host(work_dir() + "########.DXF")));
}

}  // namespace
