// The DXF writer in the standard build: the layers of a conversion of the
// host's drawing, the layer table's names, the kinds left out of the file
// and the progress line.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cnvrtr/cnvrtr.h"
#include "cond_fixture.h"
#include "dxf/dxfout_cond.h"
#include "core/logfile.h"
#include "core/progress.h"
#include "core/runframe.h"
#include "core/shape_io.h"
#include "drawfix/drawfix.h"
#include "dxf_readers.h"
#include "dxfout/driver.h"
#include "fixture.h"
#include "y4dbcal/layerdata.h"
#include "y4dbcal/y4dbcal.h"

namespace {

using namespace cnvrtr;
using cnvtest::host;

class DxfHost : public cnvtest::CondDrawing {
 protected:
  void SetUp() override {
    CondDrawing::SetUp();
    ASSERT_TRUE(qor::dirs::set_folder(0, "A:\\LOG\\"));
    const dxfout::Param p{13, 1, 0, 5, 0, 0};
    DXFOUTCONVERTDATASAVE(&p);
  }
  void TearDown() override {
    set_run_flags(false, false);
    progress_output(nullptr);
    CondDrawing::TearDown();
  }
  // The drawing anew with a line on each of layers 0 to 3, a text and a mark.
  void rebuild() {
    DB_CLOSE(dbcb);
    {
      drawfix::Builder b(kPath);
      ASSERT_TRUE(b.ok());
      b.text(10, 10, "文字");
      b.mark(20, 20, 1, 2.0);
    }
    ASSERT_EQ(DB_OPEN_LONG(dbcb, kPath), 0);
    for (int16_t n = 1; n <= 3; ++n) layer(n, "L" + std::to_string(n));
    for (int16_t n = 0; n <= 3; ++n) line_on(n, 10.0 + n, 5.0);
  }
  // A line from the origin to (xe, ye) on layer `n`.
  void line_on(int16_t n, double xe, double ye) {
    shape s{};
    s.line.pkd = 2;
    s.line.layno = n;
    s.line.vfno = 1;
    s.line.penno = 1;
    s.line.xe = xe;
    s.line.ye = ye;
    DB_EOF(dbcb);
    ASSERT_EQ(DB_WRITE_EX(dbcb, &s), 0);
  }
  std::string convert(const std::string& target) {
    const qor::PStr name(target);
    int32_t rtn = -1;
    DXFOUTCONVERTMAIN(dbcb, name.raw(), false, 0, &rtn);
    EXPECT_EQ(rtn, 0);
    cnvtest::expect_read_whole(host(target));
    return qortest::read_file(host(target));
  }
  // The values of group 8 of the LINE entities.
  static std::vector<std::string> line_layers(const std::string& text) {
    std::vector<std::string> out;
    size_t p = 0;
    while ((p = text.find("  0\r\nLINE\r\n", p)) != std::string::npos) {
      const size_t l = text.find("  8\r\n", p);
      const size_t e = text.find("\r\n", l + 5);
      out.push_back(text.substr(l + 5, e - l - 5));
      p = e;
    }
    return out;
  }
};

TEST_F(DxfHost, HiddenLayersOfTheHostsDrawingAreLeftOut) {
  rebuild();
  LAY_DISP(dbcb, 0, 1);
  for (int16_t n = 1; n <= 3; ++n) LAY_DISP(dbcb, n, n == 3 ? 0 : 1);
  EXPECT_EQ(dxfout::YUUKOU_LAYER_SET(dbcb).count(), 4u);
  set_run_flags(false, true);
  const auto shown = dxfout::YUUKOU_LAYER_SET(dbcb);
  EXPECT_EQ(shown.count(), 3u);
  EXPECT_FALSE(shown.test(3));
  const std::string text = convert("B:\\HOST.DXF");
  EXPECT_EQ(line_layers(text).size(), 3u);
  // Only its table entry names layer 3.
  EXPECT_EQ(text.find("L3"), text.rfind("L3"));
  EXPECT_EQ(text.find("L3"), text.find("  2\r\nL3") + 5);

  // The standard build names layer 0 after the drawing's auxiliary layer
  // and the others by their own names.
  std::vector<std::string> names;
  for (size_t p = 0; (p = text.find("  0\r\nLAYER\r\n", p)) != std::string::npos; ++p) {
    const size_t n = text.find("  2\r\n", p) + 5;
    names.push_back(text.substr(n, text.find("\r\n", n) - n));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"0", "補助層", "L1", "L2", "L3"}));
}

// The entities name the layers the drawing has when the conversion runs:
// a layer renamed between two conversions goes out by its new name.
TEST_F(DxfHost, EntitiesNameTheLayersOfEachRun) {
  rebuild();
  EXPECT_EQ(line_layers(convert("B:\\ONE.DXF")), (std::vector<std::string>{"補助層", "L1", "L2", "L3"}));
  layer(2, "NEU");
  EXPECT_EQ(line_layers(convert("B:\\TWO.DXF")), (std::vector<std::string>{"補助層", "L1", "NEU", "L3"}));
}

// An element on a layer the drawing has no record of is not written and
// is counted in the log (a hidden layer of the host's drawing is left out
// as asked, not counted). Layer names of 16 bytes go into the LAYER table
// as the entities name them (15 bytes, on a character), and two layers
// whose names come out alike share one record.
TEST_F(DxfHost, LayersWithoutARecordAreCountedAndTheTableNamesTheEntitiesLayers) {
  rebuild();
  layer(1, "SAME_PREFIX_NAME");
  layer(2, "SAME_PREFIX_NAMX");
  layer(3, "A長長長長長長長B");
  for (int16_t n : {7, 7, 8}) line_on(n, 20.0 + n, 0.0);
  LAY_DISP(dbcb, 0, 1);
  for (int16_t n = 1; n <= 3; ++n) LAY_DISP(dbcb, n, n == 3 ? 0 : 1);
  set_run_flags(false, true);
  const std::string text = convert("B:\\NOREC.DXF");
  const std::string log = qortest::read_file(host(log_name()));
  EXPECT_NE(log.find("MSGS,S080," + no_layer_record_message(3)), std::string::npos) << log;
  EXPECT_EQ(line_layers(text), (std::vector<std::string>{"補助層", "SAME_PREFIX_NAM", "SAME_PREFIX_NAM"}));
  std::vector<std::string> names;
  for (size_t p = 0; (p = text.find("  0\r\nLAYER\r\n", p)) != std::string::npos; ++p) {
    const size_t n = text.find("  2\r\n", p) + 5;
    names.push_back(text.substr(n, text.find("\r\n", n) - n));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"0", "補助層", "SAME_PREFIX_NAM", "A長長長長長長長"}));
}

// Strings and marks have their writers: they are no longer counted in the
// log (the fixture's string has a font the drawing does not measure).
TEST_F(DxfHost, StringsAndMarksReachTheFile) {
  rebuild();
  const std::string text = convert("B:\\KINDS.DXF");
  const std::string log = qortest::read_file(host(log_name()));
  EXPECT_EQ(log.find("kind 7 not written"), std::string::npos) << log;
  EXPECT_EQ(log.find("kind 9 not written"), std::string::npos) << log;
  EXPECT_NE(text.find("  2\r\nQOR-PLOTMK1\r\n"), std::string::npos);
}

// The kind-11 switch asks the breakdown for dimension lines too: they then
// reach the file as their primitives instead of a DIMENSION.
TEST_F(DxfHost, DimensionLinesAreBrokenDownWhenTheSwitchAsks) {
  for (const bool sw : {false, true}) {
    SCOPED_TRACE(sw);
    dxfout::Block b{};
    const std::string file = read_cond("DXFOUT.XXX");
    ASSERT_EQ(file.size(), sizeof b);
    std::memcpy(&b, file.data(), sizeof b);
    b.prim.OutPrm[10] = sw ? 1 : 0;
    write_cond("DXFOUT.XXX", &b, sizeof b);
    rebuild();
    shape s{};
    s.measure.pkd = 11;
    s.measure.layno = 1;
    s.measure.vfno = 1;
    s.measure.penno = 1;
    s.measure.arwk = 1;
    s.measure.arwp = 3;
    s.measure.arws = 2.0;
    s.measure.xe = 50.0;
    DB_EOF(dbcb);
    ASSERT_EQ(DB_WRITE_EX(dbcb, &s), 0);
    const std::string text = convert("B:\\DIM.DXF");
    const std::string log = qortest::read_file(host(log_name()));
    EXPECT_EQ(log.find("kind 11 not written"), std::string::npos) << log;
    // Clear: a DIMENSION of its block; set: its line and heads as LINEs.
    EXPECT_EQ(text.find("  0\r\nDIMENSION\r\n") != std::string::npos, !sw);
    if (sw) { EXPECT_GT(line_layers(text).size(), 4u); }
  }
}

TEST_F(DxfHost, ProgressLine) {
  rebuild();
  set_run_flags(true, false);
  std::FILE* f = std::tmpfile();
  progress_output(f);
  convert("B:\\PROG.DXF");
  progress_output(nullptr);
  std::rewind(f);
  std::string shown;
  for (int c; (c = std::fgetc(f)) != EOF;) shown += static_cast<char>(c);
  std::fclose(f);
  const size_t start = shown.find("ＤＸＦ変換中");
  const size_t walk = shown.find("100％");
  const size_t join = shown.find("ＤＸＦ生成中");
  ASSERT_NE(start, std::string::npos);
  ASSERT_NE(walk, std::string::npos);
  ASSERT_NE(join, std::string::npos);
  EXPECT_LT(start, walk);
  EXPECT_LT(walk, join);
}

}  // namespace
