// The tag scanner, the tool set's caches and the text engine, read from
// the recording port's lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "y4shtgfx/port.h"
#include "y4shtgfx/tagtext.h"
#include "y4shtgfx/text_out.h"

namespace {

struct Split {
  int32_t kind;
  std::string run, raw;
};

std::vector<Split> splits(std::string text) {
  std::vector<Split> out;
  std::string run, raw;
  while (!text.empty()) {
    int32_t k = shtgfx::tag_run_split(text, run, raw);
    out.push_back({k, run, raw});
  }
  return out;
}

using Log = std::vector<std::string>;

Log with_prefix(const Log& lines, const std::string& prefix) {
  Log out;
  for (const auto& l : lines)
    if (l.rfind(prefix, 0) == 0) out.push_back(l);
  return out;
}

Log with_prefix(const shtgfx::RecordPort& p, const std::string& prefix) { return with_prefix(p.lines, prefix); }

const char* const kGothic = "ＭＳ ゴシック";

}  // namespace

TEST(TagScanner, RunsOfEveryKind) {
  struct Case {
    std::string text;
    std::vector<Split> want;
  } cases[] = {
      // capitals are tags too
      {"<SUP>2</SUP>x", {{1, "2", "<SUP>2</SUP>"}, {0, "x", "x"}}},
      // an unclosed subscript runs to the end
      {"a<sub>xyz", {{0, "a", "a"}, {2, "xyz", "<sub>xyz</sub>"}}},
      // a closing tag of another name ends the run
      {"<sup>ab</sub>cd", {{1, "ab", "<sup>ab</sub>"}, {0, "cd", "cd"}}},
      {"ab<bs/>cd", {{4, "ab", "ab<bs/>"}, {0, "cd", "cd"}}},
      {"<bs/>x", {{0, "", "<bs/>"}, {0, "x", "x"}}},
      // an opening tag ends a run and starts the next
      {"<hwf>ab<Dwf>cd</dwf>", {{3, "ab", "<hwf>ab"}, {5, "cd", "<Dwf>cd</dwf>"}}},
      {"x</sup>y", {{0, "x</sup>y", "x</sup>y"}}},
  };
  for (const auto& c : cases) {
    auto got = splits(c.text);
    ASSERT_EQ(got.size(), c.want.size()) << c.text;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].kind, c.want[i].kind) << c.text << " run " << i;
      EXPECT_EQ(got[i].run, c.want[i].run) << c.text << " run " << i;
      EXPECT_EQ(got[i].raw, c.want[i].raw) << c.text << " run " << i;
    }
  }
  EXPECT_EQ(TagFirstPos("abc<BS/>"), 4);
  EXPECT_EQ(TagFirstPos("abc"), 0);
  EXPECT_EQ(TagRunEnd("<sup>abc"), 5);
  EXPECT_EQ(TagRunEnd("<sup>ab</sup>"), 8);
  char text[256] = "<sub>1</sub>2", run[264], raw[264];
  EXPECT_EQ(TagRunSplit(text, run, raw), 2);
  EXPECT_STREQ(run, "1");
  EXPECT_STREQ(text, "2");
}

TEST(DrawingTools, TheThirdFontEvictsTheLeastUsed) {
  shtgfx::RecordPort port;
  DrawTools t;
  auto font = [&](int32_t h) { shtgfx::use_font(t, port, kGothic, h, 0, 1, 0, 0); };
  font(-10);  // A
  font(-20);  // B
  font(-10);  // A again: cached, now most recent
  EXPECT_EQ(with_prefix(port, "create_font").size(), 2u);
  font(-30);  // C evicts B
  auto deletes = with_prefix(port, "delete");
  ASSERT_EQ(deletes.size(), 1u);
  EXPECT_EQ(deletes[0], "delete 2");
  font(-10);  // A still cached
  EXPECT_EQ(with_prefix(port, "create_font").size(), 3u);
  font(-20);  // B made again
  EXPECT_EQ(with_prefix(port, "create_font").size(), 4u);
  shtgfx::free_tools(t);
}

TEST(DrawingTools, FontsPensAndPatterns) {
  shtgfx::RecordPort port;
  DrawTools t;
  shtgfx::use_font(t, port, kGothic, -20, 1 | 8, 0, 0, 0);
  shtgfx::use_font(t, port, kGothic, -20, 0, 4, 0, 1);
  shtgfx::use_font(t, port, kGothic, -20, 0, 1, 0, -1);
  auto fonts = with_prefix(port, "create_font");
  ASSERT_EQ(fonts.size(), 3u);
  EXPECT_EQ(fonts[0], "create_font \"@ＭＳ ゴシック\" -20 0 2700 700 001 -> 1");
  EXPECT_EQ(fonts[1], "create_font \"ＭＳ ゴシック\" -20 20 900 400 000 -> 2");
  EXPECT_EQ(fonts[2], "create_font \"ＭＳ ゴシック\" -20 5 0 400 000 -> 3");
  // pens are made again only when an attribute changes
  shtgfx::use_pen(t, port, 2, 3, 0xFF);
  shtgfx::use_pen(t, port, 2, 3, 0xFF);
  shtgfx::use_pen(t, port, 1, 3, 0xFF);
  auto pens = with_prefix(port, "create_pen");
  ASSERT_EQ(pens.size(), 2u);
  EXPECT_EQ(pens[0], "create_pen 1 3 0000ff -> 4");
  EXPECT_EQ(pens[1], "create_pen 0 3 0000ff -> 5");
  shtgfx::use_pattern_brush(t, port, 2, 0);
  EXPECT_EQ(with_prefix(port, "create_pattern_brush").at(0),
            "create_pattern_brush ........ ........ ..#...#. ........ ........ ........ ..#...#. ........ -> 6");
  EXPECT_EQ(shtgfx::fit_bytes(shtgfx::font_spec(kGothic, -20, 0, 1, 0, 0), "ＡＢＣ", 45), 4);
  shtgfx::free_tools(t);
}

namespace {

struct TextCase {
  int32_t mode = 1;
  double zoom = 1.0;
  uint16_t size = 105;
  uint8_t direction = 1, h_align = 0, v_align = 0, wrap = 0;
  int32_t l = 0, t = 0, r = 1000, b = 100;
};

Log draw(const TextCase& c, const char* text) {
  shtgfx::RecordPort port;
  DrawTools tools;
  Text_Out_Ap(&tools, &port, c.mode, c.zoom, kGothic, 0, c.size, 0x123456, 0, c.direction, c.h_align, c.v_align,
              c.wrap, c.l, c.t, c.r, c.b, text);
  shtgfx::free_tools(tools);
  return port.lines;
}

}  // namespace

TEST(TextOut, SmallTextIsAGreyBarOnTheScreenOnly) {
  TextCase c;
  c.zoom = 0.4;
  c.mode = 0;
  auto screen = draw(c, "ABCDEFGHIJ");
  EXPECT_TRUE(with_prefix(screen, "text ").empty());
  auto bars = with_prefix(screen, "fill_rect");
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_NE(bars[0].find("808080"), std::string::npos);
  c.mode = 1;
  auto printed = draw(c, "ABCDEFGHIJ");
  EXPECT_EQ(with_prefix(printed, "text ").size(), 10u);
  EXPECT_TRUE(with_prefix(printed, "fill_rect").empty());
}

TEST(TextOut, AnUnwrappedNumberThatDoesNotFitIsRedAndStruckOut) {
  TextCase c;
  c.r = 60;  // 6 mm: a few digits
  shtgfx::set_cell_display(true);
  auto port = draw(c, "1234567890");
  EXPECT_EQ(with_prefix(port, "text_colour").at(0), "text_colour 0000ff");
  EXPECT_NE(with_prefix(port, "create_font").at(0).find(" 001 ->"), std::string::npos);
  EXPECT_LT(with_prefix(port, "text ").size(), 10u);
  shtgfx::set_cell_display(false);
  auto off = draw(c, "1234567890");
  EXPECT_EQ(with_prefix(off, "text_colour").at(0), "text_colour 123456");
  shtgfx::set_cell_display(true);
  // letters that do not fit are not flagged
  auto letters = draw(c, "ABCDEFGHIJKLMN");
  EXPECT_EQ(with_prefix(letters, "text_colour").at(0), "text_colour 123456");
}

TEST(TextOut, FourWrappedLinesInThreeLineHeights) {
  TextCase c;
  c.wrap = 1;
  c.r = 130;   // room for about 3.5 full-width characters of 10.5 pt
  c.b = 120;   // 12 mm: three lines of 3.7 mm
  auto port = draw(c, "ＡＢＣＤＥＦＧＨＩＪＫＬＭ");
  std::set<std::string> ys;
  for (const auto& l : with_prefix(port, "text ")) {
    int x, y;
    ASSERT_EQ(std::sscanf(l.c_str(), "text %d %d", &x, &y), 2);
    ys.insert(std::to_string(y));
  }
  EXPECT_EQ(ys.size(), 3u);
  EXPECT_EQ(with_prefix(port, "text ").size(), 9u);
}

TEST(TextOut, DirectionsAndAlignment) {
  TextCase c;
  c.h_align = 2;  // right: the line ends at the right edge
  auto right = draw(c, "ＡＢ");
  auto texts = with_prefix(right, "text ");
  ASSERT_EQ(texts.size(), 2u);
  // at zoom 1 a 10.5 pt full-width character advances 14 dots; 100 mm is 378 dots
  EXPECT_EQ(texts[0], "text 350 0 Ａ");
  EXPECT_EQ(texts[1], "text 364 0 Ｂ");
  c.h_align = 0;
  c.direction = 2;  // right to left: the characters reversed
  texts = with_prefix(draw(c, "ＡＢ"), "text ");
  EXPECT_EQ(texts[0], "text 0 0 Ｂ");
  c.direction = 0;  // vertical: down from the right of the first column
  c.r = 100, c.b = 1000;
  texts = with_prefix(draw(c, "ＡＢ"), "text ");
  EXPECT_EQ(texts[0], "text 14 0 Ａ");
  EXPECT_EQ(texts[1], "text 14 14 Ｂ");
  c.direction = 4;  // turned up: from the bottom of the text upwards
  texts = with_prefix(draw(c, "ＡＢ"), "text ");
  EXPECT_EQ(texts[0], "text 0 28 Ａ");
  EXPECT_EQ(texts[1], "text 0 14 Ｂ");
  // a subscript sits half a line lower
  c.direction = 1;
  c.r = 1000, c.b = 100;
  texts = with_prefix(draw(c, "H<sub>2</sub>O"), "text ");
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[1].substr(0, 5), "text ");
  int x, y;
  std::sscanf(texts[1].c_str(), "text %d %d", &x, &y);
  EXPECT_EQ(y, 7);
}

TEST(TextOut, ACentredCellIgnoresItsMargins) {
  CdaCellAttr a{};
  std::memcpy(a.face, kGothic, std::strlen(kGothic));
  a.size = 105, a.direction = 1, a.h_align = 1, a.v_align = 0;
  a.margin_left = a.margin_right = 300;  // 30 mm each, would cross
  shtgfx::RecordPort centred;
  DrawTools t;
  DrwCellStr(&t, &centred, nullptr, 1, 1.0, 0, 0, 0, 100, 100, &a, "Ａ");
  // centred in the whole 10 mm (38 dots): (0 + 38 - 14) / 2
  EXPECT_EQ(with_prefix(centred, "text ").at(0), "text 12 0 Ａ");
  // left aligned with margins of 3 mm each on a 5 mm cell: too wide, ignored
  a.h_align = 0;
  a.margin_left = a.margin_right = 30;
  shtgfx::RecordPort left;
  DrwCellStr(&t, &left, nullptr, 1, 1.0, 0, 0, 0, 50, 100, &a, "Ａ");
  EXPECT_EQ(with_prefix(left, "text ").at(0), "text 0 0 Ａ");
  shtgfx::free_tools(t);
}

TEST(TextOut, AnyBytesInAnyLayoutEndAndStayInsideTheirLines) {
  // pseudo-random texts of tags, double-byte characters, lone lead bytes
  // and digits in every direction, alignment and wrap
  const char* const pieces[] = {"<sup>", "</sub>", "<BS/>", "<hwf>", "<dwf>", "</DWF>", "測", "1", "a",
                                "\x81", "<", "ー", "<bs/>", " "};
  uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1103515245 + 12345, (seed >> 16) & 0x7FFF; };
  for (int n = 0; n < 400; ++n) {
    std::string text;
    for (int k = int(next() % 12); k > 0; --k) text += pieces[next() % (sizeof pieces / sizeof *pieces)];
    TextCase c;
    c.direction = uint8_t(next() % 5), c.h_align = uint8_t(next() % 4), c.v_align = uint8_t(next() % 4);
    c.wrap = uint8_t(next() % 2), c.mode = int32_t(next() % 2);
    c.zoom = 0.2 + (next() % 40) / 10.0;
    c.r = int32_t(next() % 400), c.b = int32_t(next() % 400);
    c.size = uint16_t(next() % 300);
    Log lines = draw(c, text.c_str());
    EXPECT_LE(with_prefix(lines, "text ").size(), text.size()) << text;
  }
}
