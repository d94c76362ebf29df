// Blocks and inserts of the DXF reader: the block table, the dimension
// kinds, centred-string texts read out of a block, and whole DXF texts with
// BLOCKS sections read into a fixture drawing (nested and forward
// references, mirrored arcs, self and cyclic references, a full table,
// symbols and marks).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "cnvrtr/cnvrtr.h"
#include "cond_fixture.h"
#include "dxfin_support.h"
#include "core/logfile.h"
#include "core/shape_io.h"
#include "core/workfile.h"
#include "dxfin/blktable.h"
#include "dxfin/blocks.h"
#include "dxfin/driver.h"
#include "dxfin/params.h"
#include "dxfin/transform.h"
#include "qortest/tempdir.h"
#include "y4dbcal/elements.h"
#include "y4dbcal/y4dbcal.h"

namespace {

using namespace cnvrtr;
using namespace cnvrtr::dxfin;
using cnvtest::CondDrawing;

using Pairs = std::vector<std::pair<int, std::string>>;

std::string text_of(const Pairs& pairs) {
  std::string s;
  for (const auto& [c, v] : pairs) s += std::to_string(c) + "\r\n" + v + "\r\n";
  return s;
}

Pairs cat(std::initializer_list<Pairs> parts) {
  Pairs out;
  for (const Pairs& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Pairs block(const std::string& name, const Pairs& body, double bx = 0, double by = 0) {
  Pairs p{{0, "BLOCK"}, {8, "0"}, {2, name}, {70, "0"}, {10, std::to_string(bx)}, {20, std::to_string(by)},
          {30, "0"}, {3, name}};
  p.insert(p.end(), body.begin(), body.end());
  p.push_back({0, "ENDBLK"});
  p.push_back({8, "0"});
  return p;
}

Pairs insert(const std::string& name, double x, double y, double sx = 1, double sy = 1, double rot = 0) {
  return {{0, "INSERT"}, {8, "0"}, {2, name}, {10, std::to_string(x)}, {20, std::to_string(y)},
          {41, std::to_string(sx)}, {42, std::to_string(sy)}, {50, std::to_string(rot)}};
}

Pairs line(const std::string& x0, const std::string& y0, const std::string& x1, const std::string& y1) {
  return {{0, "LINE"}, {8, "0"}, {10, x0}, {20, y0}, {11, x1}, {21, y1}};
}

struct Elem {
  shape s{};
};

class DxfInBlocks : public cnvtest::ConvertDrawingTemp {
 protected:

  // Reads a DXF of the given BLOCKS and ENTITIES sections; answers the
  // result of the run.
  int32_t read(const Pairs& blocks, const Pairs& entities) {
    Pairs all{{0, "SECTION"}, {2, "TABLES"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "BLOCKS"}};
    all.insert(all.end(), blocks.begin(), blocks.end());
    all.insert(all.end(), {{0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}});
    all.insert(all.end(), entities.begin(), entities.end());
    all.insert(all.end(), {{0, "ENDSEC"}, {0, "EOF"}});
    qortest::write_file(qor::host_path("B:\\T.DXF").path, text_of(all));
    LOGOUTINIT();
    int32_t rtn = -99;
    DXFINCONVERTSUB(dbcb, "B:\\T.DXF", false, 0, false, 1.0, &rtn);
    return rtn;
  }

  std::vector<shape> dump() {
    std::vector<shape> out;
    for (uint8_t r = ::DB_HEAD(dbcb); r == 0; r = ::DB_SKP(dbcb)) {
      shape s{};
      if (DB_READ_EX(dbcb, &s) != 0) break;
      out.push_back(s);
    }
    return out;
  }
  std::vector<shape> lines() {
    std::vector<shape> out;
    for (const shape& s : dump())
      if (s.prm_kind == PKD_Line) out.push_back(s);
    return out;
  }
  std::string log() { return qortest::read_file(qor::host_path(log_name()).path); }
  bool work_file(const std::string& name) { return std::filesystem::exists(qor::host_path(BLOCK_WORK_PATH(name)).path); }
};

void expect_line(const shape& s, double xs, double ys, double xe, double ye, double eps = 1e-9) {
  const line_rec l = s.line;
  EXPECT_EQ(l.pkd, PKD_Line);
  EXPECT_NEAR(l.xs, xs, eps);
  EXPECT_NEAR(l.ys, ys, eps);
  EXPECT_NEAR(l.xe, xe, eps);
  EXPECT_NEAR(l.ye, ye, eps);
}

// ---------------------------------------------------------------- table
class BlockTable : public ::testing::Test {
 protected:
  void SetUp() override {
    PARAM_BUFF_INIT();
    BLOCKS_BUFF_INIT();
  }
  void put(const std::string& name, const std::string& file, double x0) {
    PARAM_BUFF_INIT();
    PARAM_BUFF_PUT(2, name);
    PARAM_BUFF_PUT(10, std::to_string(x0));
    std::string stored;
    int32_t rtn = -9;
    BLOCKS_BUFF_PUT(file, &stored, &rtn);
    EXPECT_EQ(rtn, 0);
  }
};

TEST_F(BlockTable, LongNamesThatShareTheirFirst32BytesStayTwoBlocks) {
  const std::string stem(32, 'N');
  put(stem + "ONE_OF_FORTY", "BLK00001.WFP", 1.0);
  put(stem + "TWO_OF_FORTY", "BLK00002.WFP", 2.0);
  put("A", "BLK00003.WFP", 3.0);
  EXPECT_EQ(BLOCKS_RECORD(1)->block_name, stem);  // the name as reported
  std::string f;
  double x = -1, y = -1, z = -1;
  BLOCKS_FILE_GET(stem + "TWO_OF_FORTY", &f, &x, &y, &z);
  EXPECT_EQ(f, "BLK00002.WFP");
  EXPECT_EQ(x, 2.0);
  BLOCKS_FILE_GET(stem + "ONE_OF_FORTY", &f, &x, &y, &z);
  EXPECT_EQ(f, "BLK00001.WFP");
  x = -7;
  BLOCKS_FILE_GET(stem, &f, &x, &y, &z);  // neither: nothing, outputs kept
  EXPECT_EQ(f, "");
  EXPECT_EQ(x, -7);

  // Flags: first flagged in table order, count; sorting keeps them.
  BLOCKS_INSERT_SET("A", true);
  BLOCKS_INSERT_SET(stem + "TWO_OF_FORTY", true);
  std::string bf, bn;
  GET_BLOCKS_INSERT_INF(&bf, &bn);
  EXPECT_EQ(bn, stem + "TWO_OF_FORTY");
  EXPECT_EQ(BLOCKS_INSERT_COUNT(), 2);
  BLOCKS_QUICK_SORT(true);
  GET_BLOCKS_INSERT_INF(&bf, &bn);
  EXPECT_EQ(bn, "A");
  EXPECT_EQ(BLOCKS_RECORD(3)->file_name, "BLK00002.WFP");
  BLOCKS_FILE_GET("A", &f, &x, &y, &z);
  EXPECT_EQ(f, "BLK00003.WFP");
}

TEST_F(BlockTable, DimensionKinds) {
  struct Case {
    int16_t g70;
    double rot, kind;
  };
  const Case cases[] = {{1, 0, 4},   {129, 0, 4}, {2, 0, 5},    {130, 0, 5},   {3, 0, 6},    {131, 0, 6},
                        {4, 0, 7},   {132, 0, 7}, {5, 0, 8},    {133, 0, 8},   {0, 0, 1},    {0, 90, 2},
                        {0, 270, 3}, {0, -90, 3}, {0, 360, 3},  {0, 450, 2},   {33, 0, 1},   {33, 90, 2},
                        {33, 45, 3}, {128, 0, 1}, {6, 0, 1},    {64, 30, 3},   {0, -270, 2}, {32, 1e-6, 1}};
  for (const Case& c : cases) {
    PARAM_BUFF_INIT();
    PARAM_BUFF_PUT(70, std::to_string(c.g70));
    PARAM_BUFF_PUT(50, std::to_string(c.rot));
    EXPECT_EQ(GET_DIMENSION_KIND(), c.kind) << c.g70 << " " << c.rot;
  }
  // The rotation is brought into [0, 360] in its slot.
  PARAM_BUFF_INIT();
  PARAM_BUFF_PUT(50, "-90");
  GET_DIMENSION_KIND();
  EXPECT_EQ(PARAM_REAL(50), 270.0);
}

// ------------------------------------------------------------ whole files
TEST_F(DxfInBlocks, InsertsAreExpandedAtEveryLevel) {
  // INNER: a line; OUTER: INNER at (10, 0) turned 90 and scaled 2.
  const Pairs blocks = cat({block("INNER", line("0", "0", "1", "0")),
                            block("OUTER", insert("INNER", 10, 0, 2, 2, 90), 5, 5)});
  ASSERT_EQ(read(blocks, cat({insert("OUTER", 100, 100), insert("INNER", 0, 0, 3, 3),
                              insert("NOWHERE", 0, 0)})),
            0);
  const auto ls = lines();
  ASSERT_EQ(ls.size(), 2u);  // the insert of no block yields nothing
  expect_line(ls[0], 105, 95, 105, 97);
  expect_line(ls[1], 0, 0, 3, 0);
  // The work files are gone with the run.
  EXPECT_FALSE(work_file("BLK00001.WFP"));
  EXPECT_FALSE(work_file("BLK00002.WFP"));
}

TEST_F(DxfInBlocks, NestedCoordinatesKeepTheirPrecision) {
  const Pairs blocks = cat({block("L0", line("12.34567891234", "0.000012345678", "1", "1")),
                            block("L1", insert("L0", 0.5, 0)), block("L2", insert("L1", 0.25, 0))});
  ASSERT_EQ(read(blocks, insert("L2", 0, 0)), 0);
  const auto ls = lines();
  ASSERT_EQ(ls.size(), 1u);
  expect_line(ls[0], 13.09567891234, 0.000012345678, 1.75, 1, 1e-12);
}

TEST_F(DxfInBlocks, ForwardReferenceIsResolvedByTheSecondPass) {
  // A inserts B (defined later) turned by 90 degrees, then draws a line of
  // its own; C inserts A before B is known, so C holds B only as a
  // placeholder copied out of A.
  const Pairs blocks = cat({block("A", cat({insert("B", 10, 0, 1, 1, 90), line("0", "0", "0", "1")})),
                            block("C", insert("A", 100, 0)), block("B", line("0", "0", "2", "0"))});
  ASSERT_EQ(read(blocks, cat({insert("A", 0, 0), insert("C", 0, 50)})), 0);
  const auto ls = lines();
  ASSERT_EQ(ls.size(), 4u);
  expect_line(ls[0], 10, 0, 10, 2);  // B in A
  expect_line(ls[1], 0, 0, 0, 1);
  expect_line(ls[2], 110, 50, 110, 52);  // B in A in C
  expect_line(ls[3], 100, 50, 100, 51);
}

// Block texts are held in memory while there is room, then written as
// files: all in memory, some of each, and all files read alike.
TEST_F(DxfInBlocks, BlocksInMemoryAndInFilesReadAlike) {
  const Pairs blocks = cat({block("A", cat({insert("B", 10, 0, 1, 1, 90), line("0", "0", "0", "1")})),
                            block("C", insert("A", 100, 0)), block("B", line("0", "0", "2", "0"))});
  size_t runs = 0;
  for (const size_t room : {size_t(256) << 20, size_t(150), size_t(0)}) {
    block_text_room(room);
    ASSERT_EQ(read(blocks, cat({insert("A", 0, 0), insert("C", 0, 50)})), 0) << room;
    const auto ls = lines();  // each run adds its four lines to the drawing
    ASSERT_EQ(ls.size(), 4 * ++runs) << room;
    const size_t at = ls.size() - 4;
    expect_line(ls[at], 10, 0, 10, 2);
    expect_line(ls[at + 1], 0, 0, 0, 1);
    expect_line(ls[at + 2], 110, 50, 110, 52);
    expect_line(ls[at + 3], 100, 50, 100, 51);
    EXPECT_FALSE(work_file("BLK00001.WFP")) << room;
    EXPECT_FALSE(work_file("BLCKWORK.WFP")) << room;
  }
  block_text_room(size_t(256) << 20);
}

TEST_F(DxfInBlocks, MirroredArcInsideABlockKeepsItsSide) {
  const Pairs arc{{0, "ARC"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "1.5"}, {50, "0"}, {51, "90"}};
  const Pairs circle{{0, "CIRCLE"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "1.5"}};
  const Pairs blocks = cat({block("ARCB", cat({arc, circle})), block("MIR", insert("ARCB", 0, 0, -1, 2))});
  ASSERT_EQ(read(blocks, insert("MIR", 10, 10)), 0);
  std::vector<shape> arcs, circles;
  for (const shape& s : dump()) {
    if (s.prm_kind == PKD_Arch) arcs.push_back(s);
    if (s.prm_kind == PKD_Circle) circles.push_back(s);
  }
  ASSERT_EQ(arcs.size(), 1u);
  ASSERT_EQ(circles.size(), 1u);
  // Radius scaled by the x scale's size; the quarter from 90 to 180.
  const arc_rec a = arcs[0].arc;
  EXPECT_NEAR(a.xs, 10, 1e-9);
  EXPECT_NEAR(a.ys, 11.5, 1e-9);
  EXPECT_NEAR(a.xe, 8.5, 1e-9);
  EXPECT_NEAR(a.ye, 10, 1e-9);
  EXPECT_NEAR(a.xt, 10 - 1.5 * std::sqrt(0.5), 1e-9);
  EXPECT_NEAR(a.yt, 10 + 1.5 * std::sqrt(0.5), 1e-9);
  const circle_rec c = circles[0].circle;
  EXPECT_NEAR(c.R, 1.5, 1e-9);
}

TEST_F(DxfInBlocks, UnresolvableReferencesStopWith1201) {
  const std::string msg = "ﾌﾞﾛｯｸ定義内の参照関係を解決できません。";
  struct Case {
    const char* what;
    Pairs blocks;
    bool reput;
  };
  const Case cases[] = {
      {"self", block("S", cat({line("0", "0", "1", "1"), insert("S", 1, 1)})), false},
      {"two blocks", cat({block("A", insert("B", 0, 0)), block("B", insert("A", 1, 0))}), true},
      {"three blocks", cat({block("A", insert("B", 0, 0)), block("B", insert("C", 0, 0)),
                            block("C", insert("A", 1, 0))}), true},
      {"no such block", block("A", insert("MISSING", 0, 0)), true},
      {"chain into a cycle", cat({block("X", insert("A", 0, 0)), block("A", insert("B", 0, 0)),
                                  block("B", insert("A", 1, 0))}), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(read(c.blocks, line("0", "0", "5", "5")), DXFIN_ERROR_BLOCK_FORMAT);
    EXPECT_TRUE(lines().empty());  // the run stopped before the entities
    const std::string l = log();
    EXPECT_NE(l.find(msg), std::string::npos);
    EXPECT_EQ(l.find("####,S080,REPUT") != std::string::npos, c.reput);
  }
}

TEST_F(DxfInBlocks, AFullTableStopsWith1202) {
  Pairs blocks;
  for (int i = 0; i <= kBlockMax; ++i) {
    const std::string n = "B" + std::to_string(i);
    blocks.insert(blocks.end(), {{0, "BLOCK"}, {2, n}, {10, "0"}, {20, "0"}, {0, "ENDBLK"}});
  }
  ASSERT_EQ(read(blocks, line("0", "0", "5", "5")), DXFIN_ERROR_BLOCK_OVER);
  EXPECT_TRUE(lines().empty());
  EXPECT_NE(log().find("ﾌﾞﾛｯｸ図形数が許容範囲を超えています。"), std::string::npos);
  EXPECT_FALSE(work_file("BLK25001.WFP"));
  EXPECT_FALSE(work_file("BLK00001.WFP"));
}

TEST_F(DxfInBlocks, SplineInsideANestedBlock) {
  const Pairs spline{{0, "SPLINE"}, {8, "0"}, {70, "8"}, {71, "3"}, {72, "8"}, {73, "4"}, {74, "0"},
                     {40, "0"}, {40, "0"}, {40, "0"}, {40, "0"}, {40, "1"}, {40, "1"}, {40, "1"}, {40, "1"},
                     {10, "0"}, {20, "0"}, {10, "1"}, {20, "2"}, {10, "3"}, {20, "2"}, {10, "4"}, {20, "0"}};
  const Pairs blocks = cat({block("SP", spline), block("SP2", insert("SP", 10, 0))});
  ASSERT_EQ(read(blocks, insert("SP2", 0, 5)), 0);
  std::vector<std::pair<double, double>> pts;
  for (uint8_t r = ::DB_HEAD(dbcb); r == 0; r = ::DB_SKP(dbcb)) {
    shape s{};
    if (DB_READ_EX(dbcb, &s) != 0) break;
    if (s.prm_kind != PKD_CONTA) continue;
    DBCAL_CONTA_POINT p{};
    while (::DB_CONTA_POINT_READ(dbcb, &p) == 0) {
      const double x = p.x, y = p.y;
      pts.emplace_back(x, y);
    }
  }
  ASSERT_GE(pts.size(), 2u);
  EXPECT_NEAR(pts.front().first, 10, 1e-9);
  EXPECT_NEAR(pts.front().second, 5, 1e-9);
  EXPECT_NEAR(pts.back().first, 14, 1e-9);
  EXPECT_NEAR(pts.back().second, 5, 1e-9);
}

TEST_F(DxfInBlocks, DimensionDrawnFromItsBlockAtItsInsertionPoint) {
  // These conditions draw dimensions from their blocks (the dimension
  // switch is on), placed at groups 12, 22 unscaled and unturned.
  const Pairs dim{{0, "DIMENSION"}, {8, "0"}, {2, "*D1"}, {10, "9"}, {20, "9"}, {12, "5"}, {22, "5"},
                  {70, "0"}, {50, "30"}};
  ASSERT_EQ(read(block("*D1", line("0", "0", "1", "0")), dim), 0);
  const auto ls = lines();
  ASSERT_EQ(ls.size(), 1u);
  expect_line(ls[0], 5, 5, 6, 5);
}

TEST_F(DxfInBlocks, LongMtextKeepsItsContinuationGroups) {
  const Pairs mtext{{0, "MTEXT"}, {8, "0"}, {10, "1"}, {20, "1"}, {40, "2.5"}, {11, "1"}, {21, "0"},
                    {3, "ABC"}, {3, "DEF"}, {1, "GHI"}};
  ASSERT_EQ(read(block("MT", mtext), cat({mtext, insert("MT", 0, 10)})), 0);
  std::vector<std::string> texts;
  for (uint8_t r = ::DB_HEAD(dbcb); r == 0; r = ::DB_SKP(dbcb)) {
    shape s{};
    if (DB_READ_EX(dbcb, &s) != 0) break;
    if (s.prm_kind != PKD_STRING) continue;
    uint8_t buf[84] = {};
    ::DB_STR_READ(dbcb, buf);
    texts.emplace_back(reinterpret_cast<const char*>(buf + 1), buf[0]);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"ABCDEFGHI", "ABCDEFGHI"}));
}

TEST_F(DxfInBlocks, SymbolsAndMarksOfThisSuitesWriter) {
  const Pairs blocks = cat({block("QOR-SYMBOL12", line("0", "0", "1", "1")),
                            block("QOR-PLOTMK5", line("0", "0", "1", "1"))});
  ASSERT_EQ(read(blocks, cat({insert("QOR-SYMBOL12", 10, 20, 2, 3, 30), insert("QOR-PLOTMK5", 5, 6, 4, 4)})), 0);
  const auto all = dump();
  ASSERT_EQ(all.size(), 2u);  // the blocks' own lines are not drawn
  const usymbol_rec u = all[0].usymbol;
  EXPECT_EQ(u.pkd, PKD_USymbol);
  EXPECT_EQ(u.symno, 12);
  EXPECT_NEAR(u.size, 2.5, 1e-12);
  EXPECT_NEAR(u.X, 10, 1e-12);
  EXPECT_NEAR(u.y, 20, 1e-12);
  EXPECT_NEAR(u.ang, M_PI / 6, 1e-12);
  const mark_rec m = all[1].mark;
  EXPECT_EQ(m.pkd, PKD_MARK);
  EXPECT_EQ(m.mkno, 5);
  EXPECT_NEAR(m.size, 4, 1e-12);
  EXPECT_NEAR(m.X, 5, 1e-12);
}

TEST_F(DxfInBlocks, CentredStringInsertOfThisSuitesWriter) {
  // The block as the DXF writer makes it: base point and circle at the
  // centre, the text beside it; placed turned by 90 and scaled 2.
  const Pairs body{{0, "TEXT"}, {8, "0"}, {62, "0"}, {10, "97.5"}, {20, "50"}, {40, "5"}, {1, "測点A"},
                   {50, "0"}, {7, "TXT_BIGFONT"},
                   {0, "CIRCLE"}, {8, "0"}, {6, "CONTINUOUS"}, {62, "0"}, {10, "100"}, {20, "50"}, {40, "2.5"}};
  const Pairs text{{0, "TEXT"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "5"}, {1, "T"}, {7, "TXT_BIGFONT"}};
  ASSERT_EQ(read(block("QOR-CSTRNG1", body, 100, 50), cat({insert("QOR-CSTRNG1", 10, 20, 2, 2, 90), text})), 0);
  std::vector<std::pair<shape, std::string>> got;
  for (uint8_t r = ::DB_HEAD(dbcb); r == 0; r = ::DB_SKP(dbcb)) {
    shape s{};
    if (DB_READ_EX(dbcb, &s) != 0) break;
    uint8_t buf[84] = {};
    ::DB_STR_READ(dbcb, buf);
    got.emplace_back(s, std::string(reinterpret_cast<const char*>(buf + 1), buf[0]));
  }
  ASSERT_EQ(got.size(), 2u);  // the block's own text and circle are not drawn
  const cstring_rec c = got[0].first.cstr;
  EXPECT_EQ(c.pkd, PKD_CSTRING);
  EXPECT_EQ(got[0].second, "測点A");
  EXPECT_NEAR(c.X, 10, 1e-9);
  EXPECT_NEAR(c.y, 20, 1e-9);
  EXPECT_NEAR(c.size, 10, 1e-9);
  EXPECT_NEAR(c.ang, M_PI / 2, 1e-9);
  ASSERT_EQ(got[1].first.prm_kind, PKD_STRING);
  EXPECT_EQ(c.font, got[1].first.str.font);  // the style maps as for texts
}

// The folder of a block file is found by whole characters: 表 ends in the
// separator's byte, and two names that start with it stay two files.
TEST_F(DxfInBlocks, BlockFileNamesWithADoubleByteCharacterStayApart) {
  std::filesystem::create_directories(qor::host_path("B:\\W").path);
  for (const std::string name : {"表1.WFP", "表2.WFP"}) {
    BlockOut out;
    ASSERT_TRUE(out.open("B:\\W\\" + name));
    out.pair("  0", name);
  }
  for (const std::string name : {"表1.WFP", "表2.WFP"})
    EXPECT_EQ(qortest::read_file(qor::host_path("B:\\W\\" + name).path), "  0\r\n" + name + "\r\n") << name;
}

TEST_F(DxfInBlocks, CentredStringTextAndSizeFromTheBlock) {
  const Pairs body{{0, "TEXT"}, {8, "0"}, {1, "AB"}, {7, "STD"}, {50, "10"}, {40, "1"},
                   {0, "TEXT"}, {8, "0"}, {1, "CD"}, {7, "OTHER"}, {50, "20"},
                   {0, "CIRCLE"}, {8, "0"}, {10, "1"}, {20, "2"}, {40, "1.5"}};
  BLOCKS_BUFF_INIT();
  PARAM_BUFF_INIT();
  PARAM_BUFF_PUT(2, "QOR-CSTRNG0");
  std::string stored;
  int32_t rtn = 0;
  BLOCKS_BUFF_PUT("BLKTEST.WFP", &stored, &rtn);
  {
    BlockOut out;
    ASSERT_TRUE(out.open(BLOCK_WORK_PATH("BLKTEST.WFP")));
    out.pair("  0", "BLOCK");
    for (const auto& [c, v] : body) out.pair(std::to_string(c), v);
    out.pair("  0", "ENDBLK");
  }
  PARAM_BUFF_INIT();
  for (const auto& [c, v] : insert("QOR-CSTRNG0", 10, 10, 2, 2)) PARAM_BUFF_PUT(c, v);
  double x = 0, y = 0, size = 0, ang = 0;
  std::string font, moji;
  CSTRINGINFOGET(&x, &y, &size, &ang, &font, &moji);
  EXPECT_EQ(moji, "ABCD");
  EXPECT_EQ(font, "STD");
  EXPECT_NEAR(size, 6.0, 1e-12);
  EXPECT_NEAR(x, 12, 1e-12);
  EXPECT_NEAR(y, 14, 1e-12);
  EXPECT_NEAR(ang, 20 * M_PI / 180, 1e-12);
  // A dimension's text: the first text of its block.
  PARAM_BUFF_INIT();
  PARAM_BUFF_PUT(2, "QOR-CSTRNG0");
  double h = 0;
  DIMENSTEXTINFOGET(&font, &h, &moji);
  EXPECT_EQ(moji, "AB");
  EXPECT_EQ(font, "STD");
  EXPECT_EQ(h, 1.0);
  BLOCKS_BUFF_FINISH(0);
}

}  // namespace

namespace {

// Held texts lie one after the other in one arena: a text written after
// another was begun moves to the end, one made anew leaves the old bytes
// to a reader that has them, and a text larger than a piece of the arena
// is held whole.
TEST(HeldBlockTexts, InterleavedRemadeAndLargeTextsReadBack) {
  block_texts_clear();
  const int32_t a = block_text_create("W:\\A.WFP");
  const int32_t b = block_text_create("W:\\B.WFP");
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  block_text_append(a, "  0", "\r\n", "LINE", "\r\n");
  block_text_append(b, "bb");
  block_text_append(a, "aa");
  block_text_append(b, "cc");
  std::string_view ta, tb;
  ASSERT_TRUE(block_text_find("W:\\A.WFP", &ta));
  ASSERT_TRUE(block_text_find("W:\\B.WFP", &tb));
  EXPECT_EQ(ta, "  0\r\nLINE\r\naa");
  EXPECT_EQ(tb, "bbcc");
  const std::string kept(ta);
  const std::string_view old = ta;
  ASSERT_EQ(block_text_create("W:\\A.WFP"), a);
  const std::string big(size_t(9) << 20, 'x');  // past one piece
  block_text_append(a, big);
  ASSERT_TRUE(block_text_find("W:\\A.WFP", &ta));
  EXPECT_EQ(ta.size(), big.size());
  EXPECT_EQ(ta, big);
  EXPECT_EQ(old, kept);
  ASSERT_TRUE(block_text_find("W:\\B.WFP", &tb));
  EXPECT_EQ(tb, "bbcc");
  block_texts_clear();
  EXPECT_FALSE(block_text_find("W:\\A.WFP", &ta));
}

}  // namespace
