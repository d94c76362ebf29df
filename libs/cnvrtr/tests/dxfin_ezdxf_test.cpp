// DXF files written by ezdxf (tests/dxfin/make_fixtures.py, run by ctest
// before this test) read into new drawings; the elements compared with the
// table of what the drawing ezdxf was given must become.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cnvrtr/cnvrtr.h"
#include "core/newdraft.h"
#include "dxfin/driver.h"
#include "dxfin/tables.h"
#include "tests/cond_fixture.h"
#include "tests/dxfin_support.h"
#include "tests/dxfin_dump.h"
#include "tests/fixture.h"

#ifndef CNVRTR_EZDXF_DIR
#error CNVRTR_EZDXF_DIR names the folder the fixture script writes
#endif

namespace {

using namespace cnvrtr;
using namespace cnvrtr::dxfin;
using cnvtest::Elem;

class EzdxfFiles : public cnvtest::ConvertDrawing, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    ConvertDrawing::SetUp();
    NEW_ZUMEN_SETTING(dbcb, 297.0, 420.0);
  }
  // Reads the parameter's file, made by ezdxf, into the drawing.
  void read_param_file() {
    const std::filesystem::path src = std::filesystem::path(CNVRTR_EZDXF_DIR) / GetParam();
    ASSERT_TRUE(std::filesystem::exists(src)) << src;
    std::filesystem::copy_file(src, cnvtest::host("B:\\EZ.DXF"));
    int32_t rtn = -1;
    DXFINCONVERTMAIN(dbcb, "B:\\EZ.DXF", false, false, 0, false, 1.0, false, &rtn);
    ASSERT_EQ(rtn, 0);
  }
};

std::string describe(const Elem& e) {
  std::string s = "kind " + std::to_string(e.kind) + " lay " + std::to_string(e.lay) + " pen " +
                  std::to_string(e.pen) + " lno " + std::to_string(e.lno) + " [";
  for (double v : e.v) s += " " + std::to_string(v);
  return s + " ] \"" + qor::cp932_to_utf8(e.text) + "\"";
}

TEST_P(EzdxfFiles, ReadIntoANewDrawing) {
  ASSERT_NO_FATAL_FAILURE(read_param_file());
  // Layers in table order after "0" (mapped to 1 by the conditions); the
  // names keep their blanks and their code page 932 text.
  const char* const layers[] = {"", "Defpoints", "WALL", "A B", "AB", "OFF LAYER", "文字"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(layer_name(int16_t(i + 1)), layers[i]) << i + 1;

  struct Want {
    const char* what;
    int16_t kind, lay, pen, lno;
    std::vector<double> v;  // a string: start point and size
    const char* text;
  } const want[] = {
      {"paper frame", PKD_POLY, 0, 1, 0, {0, 297, 0, 0, 420, 0, 420, 297, 0, 297}, ""},
      {"line, layer colour 1", PKD_Line, 3, 1, 0, {0, 0, 100, 50}, ""},
      {"circle, the layer's dotted type", PKD_Circle, 4, 2, 1, {50, 25, 10}, ""},
      {"arc 0..90", PKD_Arch, 5, 3, 0, {25, 20, 20 + 5 * 0.70710678118654752, 20 + 5 * 0.70710678118654752, 20, 25}, ""},
      {"point of colour 4", PKD_Point, 5, 4, 0, {10, 40}, ""},
      {"text", PKD_STRING, 7, 5, 0, {5, 5, 2.5}, "測量 ABC"},
      {"line on the switched-off layer", PKD_Line, 6, 7, 0, {0, 50, 100, 0}, ""},
      {"line of colour 256", PKD_Line, 4, 2, 1, {0, 10, 10, 10}, ""},
      {"polyline", PKD_POLY, 3, 1, 0, {60, 5, 80, 5, 80, 15}, ""},
  };
  const auto els = cnvtest::dump_elements(dbcb);
  ASSERT_EQ(els.size(), std::size(want));
  for (size_t i = 0; i < els.size(); ++i) {
    const Want& w = want[i];
    Elem got = els[i];
    if (got.kind == PKD_STRING) got.v = {got.v[0], got.v[1], got.v[4]};
    EXPECT_EQ(got.kind, w.kind) << w.what << ": " << describe(got);
    EXPECT_EQ(got.lay, w.lay) << w.what;
    EXPECT_EQ(got.pen, w.pen) << w.what;
    EXPECT_EQ(got.lno, w.lno) << w.what;
    EXPECT_EQ(got.text, w.text) << w.what;
    ASSERT_EQ(got.v.size(), w.v.size()) << w.what << ": " << describe(got);
    for (size_t k = 0; k < w.v.size(); ++k) EXPECT_NEAR(got.v[k], w.v[k], 1e-9) << w.what << " " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Versions, EzdxfFiles, ::testing::Values("ezdxf_r12.dxf", "ezdxf_r2000.dxf"));

// Characters outside the file's code page: "\U+" escapes of an R2000 file
// of code page 1252 and the UTF-8 text of R2007 and R2010 files arrive in
// code page 932, in texts and layer names; "\M+1" double-byte escapes
// too; a character code page 932 lacks keeps its escape.
class EzdxfUnicode : public EzdxfFiles {};

TEST_P(EzdxfUnicode, TextsInCodePage932) {
  ASSERT_NO_FATAL_FAILURE(read_param_file());
  bool named = false;
  for (int16_t i = 1; i <= 8; ++i) named = named || layer_name(i) == "文字";
  EXPECT_TRUE(named);
  const bool escapes = std::string(GetParam()).find("escapes") != std::string::npos;
  const std::vector<std::string> want = {"測点 A", escapes ? "\\U+d55cX" : "\\U+D55CX", "測点", "中心 線"};
  std::vector<std::string> got;
  for (const Elem& e : cnvtest::dump_elements(dbcb))
    if (e.kind == PKD_STRING) got.push_back(e.text);
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i)
    EXPECT_EQ(got[i], want[i]) << i << ": " << qor::cp932_to_utf8(got[i]);
}

INSTANTIATE_TEST_SUITE_P(Versions, EzdxfUnicode,
                         ::testing::Values("ezdxf_escapes_r2000.dxf", "ezdxf_utf8_r2007.dxf",
                                           "ezdxf_utf8_r2010.dxf"));

}  // namespace
