// The drawing conditions: modes, colour overrides per layer, brightness
// and the width table, seen in the pens of the metafile.
#include <gtest/gtest.h>

#include <cctype>

#include "metafile/dump.h"
#include "metafile/emf.h"
#include "qortest/tempdir.h"
#include "y4gdimet/y4gdimet.h"

namespace {

using metafile::rgb;

struct Pen {
  uint32_t style;
  int32_t width;
  uint32_t color;
  bool operator==(const Pen&) const = default;
};

// The pens of lines drawn with (layer, colour) pairs under the conditions
// file `text` (pen colour k of the table is rgb(k, k, k)).
std::vector<Pen> pens_of(const std::string& text, std::vector<std::pair<int32_t, int32_t>> lines,
                         bool paint = false, uint32_t* paint_color = nullptr) {
  qortest::write_suite_file("B:\\COND.INI", text);
  jken_ini_read("B:\\COND.INI");
  EXPECT_EQ(CLIPBOARDPUTINIT2("B:\\A.EMF", "", "", 1, 0, 0, 0, 1000, 1000), 1);
  GDISETPALETTECOLORCNT(0, 40);
  GDISETPALETTECOLORCNT(1, 40);
  for (int32_t k = 0; k < 40; ++k) GDISETPALETTECOLOR(0, k, rgb(k + 1, k + 1, k + 1)), GDISETPALETTECOLOR(1, k, rgb(k, 0, 0));
  for (auto [layer, k] : lines) GDILINE(layer, k, 0, 0, 0, 0, 0, 0, 10, 10);
  if (paint) GDIPAINTSTART(3, 5, 0), GDIPAINTEND();
  CLIPBOARDPUTFINISH2(1);
  std::vector<Pen> out;
  const auto d = metafile::dump_emf(qortest::read_file(qor::host_path("B:\\A.EMF").path));
  for (const std::string& l : d) {
    std::vector<int64_t> v;  // the numbers of the line
    for (size_t at = l.find(' '); at != std::string::npos; at = l.find(' ', at + 1))
      if (at + 1 < l.size() && (std::isdigit(uint8_t(l[at + 1])) || l[at + 1] == '-')) v.push_back(std::stoll(l.substr(at + 1)));
    if (l.rfind("CREATEPEN ", 0) == 0) out.push_back({uint32_t(v[1]), int32_t(v[2]), uint32_t(v[4])});
    if (l.rfind("EXTCREATEPEN ", 0) == 0) out.push_back({uint32_t(v[1]), int32_t(v[2]), uint32_t(v[3])});
    if (l.rfind("SETBKCOLOR ", 0) == 0 && paint_color) *paint_color = uint32_t(v[0]);
  }
  return out;
}

class Conditions : public ::testing::Test {
 protected:
  qortest::TempWorkspace ws;
  void TearDown() override {
    // the modes outlive a reset: set them back for the other tests
    qortest::write_suite_file("B:\\RESET.INI", "[モード]\n色=0\n線種=0\n線幅=0\n");
    jken_ini_read("B:\\RESET.INI");
    jken_ini_read(nullptr);
  }
};

TEST_F(Conditions, ModesByNameContents) {
  qortest::write_suite_file("B:\\COND.INI", "[モード]\n色モード=1\n線種モード=2\n線幅の扱い=3\n");
  EXPECT_EQ(jken_ini_read("B:\\COND.INI"), 0);
  EXPECT_EQ(jken_color_mode(), 1);
  EXPECT_EQ(jken_style_mode(), 2);
  EXPECT_EQ(jken_width_mode(), 3);
  jken_ini_read(nullptr);  // keeps the modes
  EXPECT_EQ(jken_style_mode(), 2);
  EXPECT_EQ(jken_ini_read("B:\\MISSING.INI"), 0);
}

TEST_F(Conditions, PenOverridesFirstMatchWins) {
  const auto pens = pens_of("[ペン]\na=3,5,0,0,255\nb=0,5,255,0,0\n", {{1, 5}, {3, 5}, {3, 6}});
  ASSERT_EQ(pens.size(), 3u);
  EXPECT_EQ(pens[0].color, rgb(255, 0, 0));  // any layer
  EXPECT_EQ(pens[1].color, rgb(0, 0, 255));  // layer 3 first
  EXPECT_EQ(pens[2].color, rgb(6, 6, 6));    // no override
}

TEST_F(Conditions, BrightnessScalesPenColoursOnlyAndSaturates) {
  uint32_t paint = 0;
  auto pens = pens_of("[ペン]\nx=0,1,255,100,3\n[色]\n照度=50\n", {{1, 1}}, true, &paint);
  EXPECT_EQ(pens.at(0).color, rgb(128, 50, 2));  // 127.5 becomes 128, 1.5 becomes 2
  EXPECT_EQ(paint, rgb(5, 0, 0));                // paint colour 5 untouched
  pens = pens_of("[ペン]\nx=0,1,200,100,3\n[色]\n照度=200\n", {{1, 1}});
  EXPECT_EQ(pens.at(0).color, rgb(255, 200, 6));  // never wraps past 255
  pens = pens_of("", {{1, 1}});                    // a reset: 100 %
  EXPECT_EQ(pens.at(0).color, rgb(1, 1, 1));
}

TEST_F(Conditions, PaintOverrides) {
  uint32_t paint = 0;
  pens_of("[ペイント]\nx=3,5,1,2,3\n", {}, true, &paint);
  EXPECT_EQ(paint, rgb(1, 2, 3));
}

TEST_F(Conditions, WidthTableOnNonZeroLayers) {
  const auto pens = pens_of("[線幅]\nw=0,7,3\n", {{0, 7}, {2, 7}, {2, 8}});
  ASSERT_EQ(pens.size(), 3u);
  EXPECT_EQ(pens[0].width, 1);
  EXPECT_EQ(pens[1].width, 3);
  EXPECT_NE(pens[1].style & metafile::gdi::PS_GEOMETRIC, 0u);
  EXPECT_EQ(pens[2].width, 1);
}

TEST_F(Conditions, StyleModesGivePenStyles) {
  qortest::write_suite_file("B:\\COND.INI", "[モード]\n線種=0\n");
  jken_ini_read("B:\\COND.INI");
  ASSERT_EQ(CLIPBOARDPUTINIT2("B:\\A.EMF", "", "", 1, 0, 0, 0, 1000, 1000), 1);
  for (int32_t t : {1, 2, 3, 9}) GDILINE(0, 1, t, 0, 0, 0, 0, 0, 10, 10);
  CLIPBOARDPUTFINISH2(1);
  std::vector<std::string> styles;
  for (const std::string& l : metafile::dump_emf(qortest::read_file(qor::host_path("B:\\A.EMF").path)))
    if (l.rfind("CREATEPEN ", 0) == 0) styles.push_back(l.substr(l.find(' ', 11) + 1, 1));
  EXPECT_EQ(styles, (std::vector<std::string>{"2", "1", "3", "0"}));  // dot, dash, dash-dot, solid
}

TEST_F(Conditions, OversizedSectionsAndTablesAreCut) {
  std::string text = "[ペン]\n";
  for (int k = 0; k < 40; ++k) text += "x=0," + std::to_string(k + 1) + ",9,9,9\n";
  text += "[モード]\n";
  for (int k = 0; k < 600; ++k) text += "padding" + std::to_string(k) + "=1\n";
  text += "線種=1\n";  // beyond the 4096 bytes of the section
  const auto pens = pens_of(text, {{1, 32}, {1, 33}});
  EXPECT_EQ(pens.at(0).color, rgb(9, 9, 9));
  EXPECT_EQ(pens.at(1).color, rgb(33, 33, 33));  // the 33rd entry is not kept
  EXPECT_EQ(jken_style_mode(), 0);
}

}  // namespace
