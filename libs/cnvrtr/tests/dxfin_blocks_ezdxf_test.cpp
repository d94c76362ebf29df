// Blocks and inserts of a DXF file written by ezdxf
// (tests/dxfin/make_fixtures.py, run by ctest before this test): a block
// inserting one defined after it, and a mirrored insert, read into a new
// drawing and compared with the table of what they must become.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "cnvrtr/cnvrtr.h"
#include "core/newdraft.h"
#include "dxfin/driver.h"
#include "tests/cond_fixture.h"
#include "tests/dxfin_support.h"
#include "tests/dxfin_dump.h"
#include "tests/fixture.h"

#ifndef CNVRTR_EZDXF_DIR
#error CNVRTR_EZDXF_DIR names the folder the fixture script writes
#endif

namespace {

using namespace cnvrtr;

class EzdxfBlocks : public cnvtest::ConvertDrawing {};

TEST_F(EzdxfBlocks, ForwardReferenceNestingAndMirror) {
  const std::filesystem::path src = std::filesystem::path(CNVRTR_EZDXF_DIR) / "ezdxf_blocks.dxf";
  ASSERT_TRUE(std::filesystem::exists(src)) << src;
  std::filesystem::copy_file(src, cnvtest::host("B:\\EZB.DXF"));
  int32_t rtn = -1;
  dxfin::DXFINCONVERTMAIN(dbcb, "B:\\EZB.DXF", false, false, 0, false, 1.0, false, &rtn);
  ASSERT_EQ(rtn, 0);
  const double h = std::sqrt(0.5);
  struct Want {
    int16_t kind;
    std::vector<double> v;
  };
  // OUTER at (100, 100), base (5, 5): INNER in it at (10, 0), scale 2,
  // turned 90; its own circle. Then INNER mirrored in x at the origin.
  const Want want[] = {
      {PKD_Line, {105, 95, 105, 97}},
      {PKD_Arch, {105, 97, 105 - 2 * h, 95 + 2 * h, 103, 95}},
      {PKD_Circle, {100, 100, 1}},
      {PKD_Line, {0, 0, -1, 0}},
      // The same quarter from 90 to 180, written from its other end.
      {PKD_Arch, {-1, 0, -h, h, 0, 1}},
  };
  auto els = cnvtest::dump_elements(dbcb);
  ASSERT_FALSE(els.empty());
  EXPECT_EQ(els[0].kind, PKD_POLY);  // the paper frame of the empty drawing
  els.erase(els.begin());
  ASSERT_EQ(els.size(), std::size(want));
  for (size_t i = 0; i < els.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(els[i].kind, want[i].kind);
    ASSERT_EQ(els[i].v.size(), want[i].v.size());
    for (size_t k = 0; k < els[i].v.size(); ++k) EXPECT_NEAR(els[i].v[k], want[i].v[k], 1e-9) << k;
  }
}

// A block's text turns with its insert: one turned by 90 degrees runs up
// from the insert point, one mirrored in x runs to the left.
TEST_F(EzdxfBlocks, TextsTurnWithTheirInsert) {
  const std::filesystem::path src = std::filesystem::path(CNVRTR_EZDXF_DIR) / "ezdxf_turned_texts.dxf";
  ASSERT_TRUE(std::filesystem::exists(src)) << src;
  std::filesystem::copy_file(src, cnvtest::host("B:\\EZT.DXF"));
  int32_t rtn = -1;
  dxfin::DXFINCONVERTMAIN(dbcb, "B:\\EZT.DXF", false, false, 0, false, 1.0, false, &rtn);
  ASSERT_EQ(rtn, 0);
  std::vector<cnvtest::Elem> texts;
  for (const auto& e : cnvtest::dump_elements(dbcb))
    if (e.kind == PKD_STRING) texts.push_back(e);
  ASSERT_GE(texts.size(), 2u);
  for (const auto& t : texts) {
    const double dx = t.v[2] - t.v[0], dy = t.v[3] - t.v[1];
    SCOPED_TRACE(t.text);
    if (t.v[0] > 25) {  // in the turned insert at (50, 50): x stays 50
      EXPECT_NEAR(t.v[0], 50, 1e-6);
      EXPECT_NEAR(dx, 0, 1e-6);
      EXPECT_GT(dy, 0);
    } else {  // mirrored: from x = -1 towards -x
      EXPECT_NEAR(dy, 0, 1e-6);
      EXPECT_LT(dx, 0);
    }
  }
}

}  // namespace
