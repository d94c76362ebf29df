// A page with every kind of item drawn through the cairo port (a PNG to
// look at), into a page metafile that emf2svg-conv reads, and printed to
// a PDF file whose page size pdfinfo reports.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "bmpcodec/bmp_codec.h"
#include "qcore/paths.h"
#include "qcore/process.h"
#include "qortest/run.h"
#include "sheet_fixture.h"

namespace fs = std::filesystem;

namespace {

// The fixture: a chart with tagged, vertical, wrapped, distributed and
// overflowing cells and every line kind, a text, a free cell, figures, a
// bitmap picture and a header and footer.
struct Fixture : shtgfx_test::Sheet {
  Fixture() {
    uint16_t e = chart(0, 0, 6, 4, 400, 120);
    cell(e, 1, 1, "測点名");
    cell(e, 1, 2, "X<sup>2</sup>+Y<sub>1</sub>", 1);
    cell(e, 1, 3, "<hwf>半角</hwf><dwf>倍</dwf>", 1);
    cell(e, 1, 4, "12345678901234567890", 0);
    cell(e, 2, 1, "右寄せ", 2);
    cell(e, 2, 2, "均等割付", 3);
    CdaCellAttr a;
    char t[256];
    CdaGetChartCell(&doc, e, 3, 1, &a, t);
    a.wrap = 1, a.v_align = 0;
    CdaPutChartCell(&doc, e, 3, 1, &a, "折り返しのある長い文章です");
    for (int k = 0; k <= 7; ++k) {
      CdaLineAttr l{};
      l.kind = uint8_t(k), l.width = 20, l.colour = k == 1 ? 0xFF0000 : 0;
      CdaPutChartHline(&doc, e, 4 + (k > 3), 1 + k % 4, &l);
    }
    qor::cda::merge_cells(&doc, e, 5, 3, 6, 4);
    cell(e, 5, 3, "結合セル", 1);
    // a vertical text and one turned up
    text(1700, 0, 1900, 900, "縦書きの文字（１２３）", 0);
    text(1600, 0, 1700, 900, "上向きの文字", 4);
    free_cell(0, 800, 900, 900, "自由セル Free cell");
    figure(1, 2, 0, 1000, 900, 1000, 0, 0x0000FF);
    figure(2, 6, 0, 1100, 600, 1500, 5, 0x008000);
    figure(2, 1, 700, 1100, 1100, 1500, 3);
    figure(3, 1, 1400, 1300, 200, 0, 4, 0xFF0000);
    // a bitmap: a blue-to-red gradient, 64 x 32 pixels
    std::vector<uint32_t> px(64 * 32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 64; ++x) px[y * 64 + x] = 0xFF000000u | uint32_t(x * 4) << 16 | uint32_t(y * 8) << 8 | 0xC0;
    auto bytes = dbeng::bmp_encode_24(64, 32, 2953, 2953, px);
    qortest::write_suite_file("B:\\PIC\\GRAD.BMP", std::string(bytes.begin(), bytes.end()));
    picture("B:\\PIC\\GRAD.BMP", 0, 1600, 800, 2000);
    // a metafile: a filled polygon, an ellipse and a text, 60 x 30 mm
    {
      shtgfx::EmfPort m(6000, 3000);
      uint32_t pen = m.create_pen(shtgfx::kPsSolid, 3, 0x0000C0), brush = m.create_solid_brush(0x80FFFF);
      m.select(pen), m.select(brush);
      const int32_t tri[] = {10, 100, 110, 10, 210, 100};
      m.polygon(tri, 3);
      m.ellipse(120, 20, 220, 100);
      shtgfx::FontSpec f;
      f.face = "ＭＳ ゴシック", f.height = -20;
      m.select(m.create_font(f));
      m.set_text_colour(0x008000);
      int32_t x = 20;
      for (const char* ch : {"図", "形", "E", "M", "F"}) m.text(x, 80, ch), x += std::string(ch).size() * 10;
      qortest::write_suite_file("B:\\PIC\\MARK.EMF", m.finish());
    }
    picture("B:\\PIC\\MARK.EMF", 900, 1600, 1500, 1900);
    CdaHeaderFooter hf{};
    hf.header_distance = 80, hf.footer_distance = 80, hf.first_page = 1;
    auto font = [](CdaHfFont& f) {
      std::memcpy(f.face, "ＭＳ ゴシック", std::strlen("ＭＳ ゴシック"));
      f.size = 105;
    };
    hf.title_on = 1, std::strcpy(hf.title, "見出し"), hf.title_h = 1, hf.title_v = 0, font(hf.title_font);
    hf.date_on = 1, std::strcpy(hf.date, "2026/12/18"), hf.date_h = 2, hf.date_v = 0, font(hf.date_font);
    hf.page_on = 1, std::strcpy(hf.page_format, "- $N/$C -"), hf.page_h = 1, hf.page_v = 1, font(hf.page_font);
    CdaPutDocHeaderFooter(&doc, &hf);
  }
};

std::string run_out(const std::vector<std::string>& argv) {
  std::string s;
  return qortest::run_to(argv, &s) == 0 ? s : "";
}

}  // namespace

TEST(Render, EveryItemKindOnAnImage) {
  Fixture f;
  auto port = shtgfx::CairoPort::image(860, 1180);
  ASSERT_TRUE(port);
  GfxContext* c = nullptr;
  ASSERT_EQ(SHTGFX_Init(&c), 0);
  int32_t x = 100, y = 100;  // 10 mm of grey around the paper
  double zoom = 1.0;
  ASSERT_EQ(DspPaper(port.get(), c, 0, &zoom, &x, &y, &f.doc), 0);
  EXPECT_EQ(x, 200);
  GDrawGrid(port.get(), c, zoom, x, y, 1900, 2770, 100);
  GDrawCenterLine(port.get(), c, zoom, x, y, 1900, 2770);
  GDrawPaperOffSet(port.get(), c, zoom, x, y, x + 1900, y + 2770);
  GDrawAllDatas(port.get(), c, 1, zoom, x, y, &f.doc);
  DspHeaderFooter(port.get(), c, 0, &zoom, &f.doc);
  int32_t n[kCounters];
  GetDrawCounter(c, n);
  EXPECT_EQ(n[kCountPictures], 2);
  EXPECT_EQ(n[kCountBitmaps], 1);
  EXPECT_EQ(n[kCountMetafiles], 1);
  EXPECT_EQ(n[kCountFigures], 4);
  SHTGFX_Term(c);
  // the picture's middle is the gradient, the paper white, the shadow grey
  int32_t px, py;
  pzTomz(1.0, 200 + 400, 100 + 1800, &px, &py);
  EXPECT_NE(port->pixel(px, py), 0xFFFFFFu);
  EXPECT_EQ(port->pixel(845, 600), 0x808080u);
  ASSERT_TRUE(port->write_png((shtgfx_test::output_dir() / "page.png").string()));

  // the five directions, large
  auto dirs = shtgfx::CairoPort::image(900, 600);
  DrawTools t;
  const char* face = "ＭＳ 明朝";
  for (uint8_t d : {0, 3, 4})
    Text_Out_Ap(&t, dirs.get(), 1, 2.0, face, 0, 120, 0, 0, d, 0, 0, 0, d * 120, 0, d * 120 + 110, 780,
                "縦「１２３」ー。abc<sup>2</sup>H<sub>2</sub>O");
  for (uint8_t d : {1, 2})
    Text_Out_Ap(&t, dirs.get(), 1, 2.0, face, 0, 120, 0, 0, d, 0, 0, 0, 600, d * 100, 1180, d * 100 + 90,
                "横「１２３」ー。abc<sup>2</sup>H<sub>2</sub>O");
  shtgfx::free_tools(t);
  ASSERT_TRUE(dirs->write_png((shtgfx_test::output_dir() / "directions.png").string()));

  // the rulers of the view
  auto ruler = shtgfx::CairoPort::image(800, 24);
  GDrawHMeasure(ruler.get(), 0, 1.0, 24, 800, 0, 0, 2100);
  ASSERT_TRUE(ruler->write_png((shtgfx_test::output_dir() / "ruler.png").string()));
}

TEST(Render, PageMetafileAndPdf) {
  Fixture f;
  ASSERT_EQ(GMakePageEmf(&f.doc, nullptr, "B:\\PAGE.EMF", 0), 0);
  fs::path emf = qor::host_path("B:\\PAGE.EMF").path;
  ASSERT_TRUE(fs::exists(emf));
  fs::copy_file(emf, shtgfx_test::output_dir() / "page.emf", fs::copy_options::overwrite_existing);
  // the page metafile played back through the record replay
  {
    std::ifstream in(emf, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    auto back = shtgfx::CairoPort::image(794, 1123);
    back->play_metafile(0, 0, 794, 1123, bytes);
    int32_t px, py;
    pzTomz(1.0, 100 + 400, 100 + 1800, &px, &py);  // the bitmap picture
    EXPECT_NE(back->pixel(px, py), 0xFFFFFFu);
    ASSERT_TRUE(back->write_png((shtgfx_test::output_dir() / "page_emf.png").string()));
  }
  // mode 1 leaves out the paper: its white box and frame (objects and two
  // polygons of four points)
  ASSERT_EQ(GMakePageEmf(&f.doc, nullptr, "B:\\BARE.EMF", 1), 0);
  EXPECT_GE(fs::file_size(emf) - fs::file_size(qor::host_path("B:\\BARE.EMF").path), 2u * 44u);
  // a folder that is a file: the page cannot be written
  EXPECT_EQ(GMakePageEmf(&f.doc, nullptr, "B:\\PAGE.EMF\\X.EMF", 0), -1);
  if (fs::exists("/usr/bin/emf2svg-conv")) {
    fs::path svg = f.ws.root() / "page.svg";
    ASSERT_EQ(qor::proc::run({"/usr/bin/emf2svg-conv", "-i", emf.string(), "-o", svg.string()}), 0);
    std::ifstream in(svg);
    std::string s((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(s.find("<svg"), std::string::npos);
    EXPECT_NE(s.find("text"), std::string::npos);
    fs::copy_file(svg, shtgfx_test::output_dir() / "page.svg", fs::copy_options::overwrite_existing);
  }
  // printed to PDF: dots are points, so the zoom is 72 / 96
  fs::path pdf = f.ws.root() / "page.pdf";
  {
    auto port = shtgfx::CairoPort::pdf(pdf.string(), 2100 / 25.4 * 7.2, 2970 / 25.4 * 7.2);
    ASSERT_TRUE(port);
    GfxContext* c = nullptr;
    ASSERT_EQ(SHTGFX_Init(&c), 0);
    GPrnAllDatas(port.get(), c, 0, 0.75, 100, 100, &f.doc);
    SHTGFX_Term(c);
    ASSERT_TRUE(port->finish());
  }
  fs::copy_file(pdf, shtgfx_test::output_dir() / "page.pdf", fs::copy_options::overwrite_existing);
  if (!fs::exists("/usr/bin/pdfinfo")) GTEST_SKIP() << "poppler-utils is not installed";
  std::string info = run_out({"/usr/bin/pdfinfo", pdf.string()});
  EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
  EXPECT_NE(info.find("595.276 x 841.89 pts (A4)"), std::string::npos) << info;
}
