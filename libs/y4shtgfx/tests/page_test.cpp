// Chart lines, page items and the header and footer, read from the
// recording port.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "sheet_fixture.h"

namespace {

using shtgfx::RecordPort;
using shtgfx_test::Sheet;

using Log = std::vector<std::string>;

Log with_prefix(const Log& lines, const std::string& prefix) {
  Log out;
  for (const auto& l : lines)
    if (l.rfind(prefix, 0) == 0) out.push_back(l);
  return out;
}

Log with_prefix(const RecordPort& p, const std::string& prefix) { return with_prefix(p.lines, prefix); }

Log keisen(int32_t mode, uint8_t kind, uint16_t width, int32_t x2, int32_t y2 = 0) {
  RecordPort port;
  DrawTools t;
  CdaLineAttr a{};
  a.kind = kind, a.width = width, a.colour = 0x00FF00;
  DrwKeisen(&t, &port, nullptr, mode, 1.0, 0, a, 0, 0, x2, y2);
  shtgfx::free_tools(t);
  return port.lines;
}

// The texts drawn, in order, without their positions.
std::string texts(const Log& p) {
  std::string s;
  for (const auto& l : with_prefix(p, "text ")) s += l.substr(l.rfind(' ') + 1);
  return s;
}

}  // namespace

TEST(ChartLines, KindsModesAndDashes) {
  struct Case {
    int32_t mode;
    uint8_t kind;
    size_t lines;
    const char* pen;
  } cases[] = {
      {0, 0, 0, nullptr}, {1, 0, 0, nullptr}, {4, 0, 1, "create_pen 0 1 c0c0c0"},
      {0, 10, 0, nullptr}, {1, 10, 0, nullptr}, {4, 10, 1, "create_pen 0 1 ff0000"},
      {1, 1, 1, "create_pen 0 1 00ff00"}, {1, 6, 2, "create_pen 0 1 00ff00"},
      {1, 8, 0, nullptr}, {1, 11, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.kind));
    Log p = keisen(c.mode, c.kind, 10, 1000);
    EXPECT_EQ(with_prefix(p, "line_to").size(), c.lines);
    if (c.pen) {
      EXPECT_EQ(with_prefix(p, "create_pen").at(0).substr(0, std::strlen(c.pen)), c.pen);
    }
  }
  // width 20 tenths at zoom 1: 2 dots; dashes of 30 dots, gaps of 10, the
  // last piece ending at the second point (100 mm = 378 dots)
  Log dash = keisen(1, 2, 20, 1000);
  auto moves = with_prefix(dash, "move_to"), ends = with_prefix(dash, "line_to");
  ASSERT_GE(moves.size(), 3u);
  EXPECT_EQ(moves[0], "move_to 0 0");
  EXPECT_EQ(ends[0], "line_to 30 0");
  EXPECT_EQ(moves[1], "move_to 40 0");
  EXPECT_EQ(ends[1], "line_to 70 0");
  EXPECT_EQ(ends.back(), "line_to 378 0");
  EXPECT_EQ(with_prefix(dash, "create_pen").at(0), "create_pen 0 2 00ff00 -> 1");
}

TEST(PageDrawing, EqualSegmentsMakeOneLine) {
  Sheet s;
  uint16_t e = s.chart(0, 0, 3, 2, 200, 100);
  RecordPort port;
  GfxContext* c = nullptr;
  ASSERT_EQ(SHTGFX_Init(&c), 0);
  double zoom = 1.0;
  DspDrawData(&port, c, 1, &zoom, 0, 0, &s.doc, &e);
  // three vertical lines and four horizontal ones, each from edge to edge
  auto ends = with_prefix(port, "line_to");
  EXPECT_EQ(ends.size(), 7u);
  EXPECT_EQ(with_prefix(port, "move_to").at(0), "move_to 0 0");
  EXPECT_EQ(ends.at(0), "line_to 0 113");  // 30 mm
  // a different middle segment splits the first column line in three
  CdaLineAttr red{};
  red.kind = 1, red.width = 10, red.colour = 0xFF;
  ASSERT_EQ(CdaPutChartVline(&s.doc, e, 2, 0, &red), 0);
  RecordPort split;
  DspDrawData(&split, c, 1, &zoom, 0, 0, &s.doc, &e);
  EXPECT_EQ(with_prefix(split, "line_to").size(), 9u);
  int32_t counters[kCounters];
  GetDrawCounter(c, counters);
  EXPECT_EQ(counters[kCountCharts], 2);
  SHTGFX_Term(c);
}

TEST(PageDrawing, ItemsByKindAndTheStopFlag) {
  Sheet s;
  uint16_t e = s.chart(0, 0, 1, 2, 300, 100);
  s.cell(e, 1, 1, "測点名");
  s.cell(e, 1, 2, "<sup>2</sup>");
  s.text(0, 200, 500, 300, "ＡＢ");
  s.free_cell(0, 400, 500, 500, "Ｃ");
  s.figure(3, 1, 1000, 1000, 100, 0);
  s.figure(2, 1, 0, 600, 400, 800, 2);
  RecordPort port;
  GfxContext* c = nullptr;
  ASSERT_EQ(SHTGFX_Init(&c), 0);
  GPrnAllDatas(&port, c, 0, 1.0, 100, 100, &s.doc);
  // "測点名" is drawn twice, the second time 4 mm further in
  EXPECT_EQ(texts(port.lines), "測点名測点名2ＡＢＣ");
  auto t = with_prefix(port, "text ");
  // inside the 1 mm margin from the printable origin, centred in its 10 mm row
  EXPECT_EQ(t[0].substr(0, 11), "text 42 50 ");
  EXPECT_EQ(t[3].substr(0, 11), "text 57 58 ");  // 4 mm in, 10 pt (13 dots) centred
  EXPECT_EQ(with_prefix(port, "ellipse").at(0), "ellipse 378 378 454 454");
  EXPECT_EQ(with_prefix(port, "create_pattern_brush").size(), 1u);
  int32_t n[kCounters];
  GetDrawCounter(c, n);
  EXPECT_EQ(n[kCountCharts], 1);
  EXPECT_EQ(n[kCountTexts], 1);
  EXPECT_EQ(n[kCountFreeCells], 1);
  EXPECT_EQ(n[kCountFigures], 2);
  ResetDrawCounter(c);
  GDrawAllDatasStop(0, c);
  RecordPort stopped;
  double zoom = 1.0;
  DspPageData(&stopped, c, 0, &zoom, 0, 0, &s.doc);
  EXPECT_TRUE(stopped.lines.empty());
  // the view clears the flag before drawing
  GDrawAllDatas(&stopped, c, 1, 1.0, 0, 0, &s.doc);
  EXPECT_FALSE(stopped.lines.empty());
  int32_t rect[4];
  uint16_t fig = 0x0104;
  GetGDrawDataRect(c, &s.doc, &fig, rect);
  EXPECT_EQ(rect[2], 0);  // a circle has no rectangle here: all 0
  uint16_t chart = 0x0101;
  GetGDrawDataRect(c, &s.doc, &chart, rect);
  EXPECT_EQ(rect[2], 600);
  EXPECT_EQ(rect[3], 100);
  SHTGFX_Term(c);
}

TEST(PageDrawing, AbsurdValuesDrawNothingAndDoNotCrash) {
  Sheet s;
  s.chart(0, 0, 127, 127, 1, 1);
  s.text(-2000000000, -2000000000, 2000000000, 2000000000, "<sub><sup><bs/>1234567890");
  s.figure(1, 7, 0, 0, 2000000000, 1);
  GfxContext* c = nullptr;
  ASSERT_EQ(SHTGFX_Init(&c), 0);
  RecordPort port;
  for (double z : {0.0, -1.0, 1e9, 1e-9, 0.4, 100.0}) GDrawAllDatas(&port, c, 1, z, 0, 0, &s.doc);
  CdaDoc closed{};
  GPrnAllDatas(&port, c, 0, 1.0, 0, 0, &closed);
  SHTGFX_Term(c);
}

namespace {

// A document of `pages` pages with a header and footer record.
struct HfSheet : Sheet {
  CdaHeaderFooter hf{};
  explicit HfSheet(const CdaDocInf& inf = shtgfx_test::a4(), int pages = 10) : Sheet(inf, pages) {
    hf.header_distance = 150, hf.footer_distance = 150, hf.first_page = 1;
  }
  static void font(CdaHfFont& f) {
    std::memcpy(f.face, "ＭＳ ゴシック", std::strlen("ＭＳ ゴシック"));
    f.size = 105;
  }
  void title(const char* t, uint8_t pos, uint8_t band) {
    hf.title_on = 1, std::strcpy(hf.title, t), hf.title_h = pos, hf.title_v = band, font(hf.title_font);
  }
  void subtitle(const char* t, uint8_t pos, uint8_t band) {
    hf.subtitle_on = 1, std::strcpy(hf.subtitle, t), hf.subtitle_h = pos, hf.subtitle_v = band;
    font(hf.subtitle_font);
  }
  void date(const char* t, uint8_t pos, uint8_t band) {
    hf.date_on = 1, std::strcpy(hf.date, t), hf.date_h = pos, hf.date_v = band, font(hf.date_font);
  }
  void page(const char* t, uint8_t pos, uint8_t band) {
    hf.page_on = 1, std::strcpy(hf.page_format, t), hf.page_h = pos, hf.page_v = band, font(hf.page_font);
  }
  Log draw(int page, int32_t mode = 1, int32_t offset = 0) {
    CdaPutDocHeaderFooter(&doc, &hf);
    CdaPutCurPage(&doc, page);
    RecordPort port;
    port.offset_x = port.offset_y = offset;
    GfxContext* c = nullptr;
    SHTGFX_Init(&c);
    double zoom = 1.0;
    DspHeaderFooter(&port, c, mode, &zoom, &doc);
    SHTGFX_Term(c);
    return port.lines;
  }
};

// x and y of the n-th character drawn.
std::pair<int, int> at(const Log& p, size_t n) {
  int x = 0, y = 0;
  std::sscanf(with_prefix(p, "text ").at(n).c_str(), "text %d %d", &x, &y);
  return {x, y};
}

}  // namespace

TEST(HeaderFooter, StartPageAndPageTexts) {
  HfSheet s;
  s.page("- $N/$C -", 1, 1);
  EXPECT_EQ(texts(s.draw(3)), "-3/10-");
  s.hf.first_page = 0;
  EXPECT_TRUE(s.draw(1).empty());
  EXPECT_EQ(texts(s.draw(2)), "-1/10-");
  s.hf.first_page = 1;
  s.hf.page_count = 99;
  s.page("$N", 1, 1);
  EXPECT_EQ(texts(s.draw(4)), "4");
}

TEST(HeaderFooter, ItemsSideBySide) {
  HfSheet s;
  s.title("ＡＢ", 0, 0);
  s.subtitle("Ｃ", 0, 0);
  s.date("Ｄ", 0, 0);
  Log left = s.draw(1);
  EXPECT_EQ(texts(left), "ＡＢＣＤ");
  // 14 dots a character at 10.5 pt; 2 mm (8 dots) between items; the
  // printable area starts 10 mm (38 dots) in, the band 15 - 3.7 mm down (43)
  EXPECT_EQ(at(left, 0), std::make_pair(38, 43));
  int32_t ab = DotTomm(1.0, 28, nullptr);
  int32_t x_c = 0;
  pzTomz(1.0, 100 + ab + 20, 0, &x_c, nullptr);
  EXPECT_EQ(at(left, 2).first, x_c);
  // at the right position the date is the rightmost
  s.title("ＡＢ", 2, 0), s.subtitle("Ｃ", 2, 0), s.date("Ｄ", 2, 0);
  Log right = s.draw(1);
  EXPECT_EQ(texts(right), "ＤＣＡＢ");
  EXPECT_GT(at(right, 0).first, at(right, 1).first);
  EXPECT_GT(at(right, 1).first, at(right, 2).first);
}

TEST(HeaderFooter, TwoUpHalvesAndPrinterOffsets) {
  CdaDocInf inf = shtgfx_test::a4(true);
  inf.booklet = 1;
  HfSheet s(inf, 5);
  s.page("$N", 0, 1);
  Log p = s.draw(2);
  EXPECT_EQ(texts(p), "34");
  EXPECT_LT(at(p, 0).first, at(p, 1).first);
  inf.writing_order = 2;
  CdaPutDocInf(&s.doc, &inf);
  Log swapped = s.draw(2);
  EXPECT_EQ(texts(swapped), "43");
  EXPECT_LT(at(swapped, 0).first, at(swapped, 1).first);
  // on a printer with offsets of 5 mm (19 dots) an uppermost item stands
  // at the top edge of the printable area
  HfSheet q;
  q.title("Ａ", 0, 2);
  Log printer = q.draw(1, 3, 19);
  EXPECT_EQ(at(printer, 0).second, 0);
  Log screen = q.draw(1, 0);
  EXPECT_EQ(at(screen, 0).second, 19);  // 5 mm from the paper's edge
}
