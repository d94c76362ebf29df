// Y4SHTUTL through its exports on documents made with csftool: information,
// templates, CSV, the text check-and-replace, page ranges printed on a file
// printer (pdfinfo and pdftotext read them, pdftoppm draws a page), the
// paper code over the DEVMODE, page metafiles read by emf2svg-conv.
#include <gtest/gtest.h>
#include <regex>

#include "shtutl_fixture.h"

using namespace shtutl_test;
namespace fs = std::filesystem;

namespace {

TEST_F(Shtutl, InformationAndCsv) {
  CdaDocInf inf{};
  int32_t pages = -1;
  EXPECT_EQ(ShuGetCsfInf("B:\\FIVE.CSF", &inf, &pages), 0);
  EXPECT_EQ(pages, 5);
  EXPECT_EQ(inf.paper, 14);
  pages = -1;
  EXPECT_EQ(ShuGetCsfInf("B:\\FIVE.CSF", nullptr, &pages), 0);
  EXPECT_EQ(pages, 5);
  // A missing and a damaged document: the library's result, no pages.
  pages = -1;
  EXPECT_NE(ShuGetCsfInf("B:\\NONE.CSF", nullptr, &pages), 0);
  EXPECT_EQ(pages, 0);
  qortest::write_suite_file("B:\\BAD.CSF", "not a sheet document at all");
  EXPECT_NE(ShuGetCsfInf("B:\\BAD.CSF", nullptr, &pages), 0);
  EXPECT_EQ(pages, 0);

  EXPECT_EQ(ShuCsfToCsv("B:\\FIVE.CSF", "B:\\FIVE.CSV"), 0);
  const std::string csv = qortest::read_file(host("B:\\FIVE.CSV"));
  EXPECT_NE(csv.find("123.456,"), std::string::npos);
  EXPECT_NE(ShuCsfToCsv("B:\\NONE.CSF", "B:\\NONE.CSV"), 0);
}

TEST_F(Shtutl, TemplatesAndTextCheck) {
  // The description is UTF-8.
  qortest::write_file(ws.root() / "form.desc",
                      reinterpret_cast<const char*>(u8"document kind=1 paper=13 size=2970,4200 title=\"様式\"\npage\n"));
  ASSERT_EQ(run({tool("csftool"), "create", (ws.root() / "form.desc").string(), "B:\\FORM.CFD"}), 0);
  CdaDocInf inf{};
  EXPECT_EQ(ShuGetCfdInf("B:\\FORM.CFD", sizeof inf, &inf), 0);
  EXPECT_EQ(inf.paper, 13);
  EXPECT_STREQ(inf.title, "様式");
  EXPECT_NE(ShuGetCfdInf("B:\\NONE.CFD", sizeof inf, &inf), 0);

  // A free cell holding a byte that is no character: found, replaced when
  // a count is given, and the document saved back.
  {
    CdaDoc doc{};
    ASSERT_EQ(CdaOpenDoc(&doc, "B:\\FIVE.CSF"), 0);
    CdaTextRec rec{};
    rec.right = 400, rec.bottom = 50;
    uint16_t entry = 0;
    ASSERT_EQ(CdaAddFreCell(&doc, &rec, "AB\x7F", &entry), 0);
    ASSERT_EQ(CdaSaveDoc(&doc, "B:\\FIVE.CSF"), 0);
    CdaCloseDoc(&doc);
  }
  EXPECT_EQ(ShuCheckReplaceText("B:\\FIVE.CSF", 0, 0), 1);
  EXPECT_EQ(ShuCheckReplaceText("B:\\FIVE.CSF", 5, '?'), 1);
  EXPECT_EQ(ShuCheckReplaceText("B:\\FIVE.CSF", 0, 0), 0);
  EXPECT_EQ(ShuCheckReplaceText("B:\\NONE.CSF", 0, 0), -100001);
}

TEST_F(Shtutl, PrintedPageRanges) {
  struct Case {
    int32_t first, last;
    int pages;
  } cases[] = {{0, 3, 5}, {2, 99, 4}, {2, 3, 2}, {5, 0, 1}, {1, -4, 5}};
  int n = 0;
  for (const auto& c : cases) {
    const std::string job = "RANGE" + std::to_string(n++);
    EXPECT_EQ(ShuPrintCsf("OFFICE", nullptr, "B:\\FIVE.CSF", job.c_str(), c.first, c.last), 0) << job;
    PdfInfo i = pdfinfo(host(("C:\\OUT\\" + job + ".PDF").c_str()));
    EXPECT_EQ(i.pages, c.pages) << c.first << ".." << c.last;
  }
  // 2 to 99: the first printed page is page 2 of the document.
  std::string text;
  ASSERT_EQ(run({"pdftotext", "-f", "1", "-l", "1", host("C:\\OUT\\RANGE1.PDF").string(), "-"}, &text), 0);
  // pdftotext answers UTF-8.
  EXPECT_NE(text.find(reinterpret_cast<const char*>(u8"第2頁")), std::string::npos) << text;
  draw_page(host("C:\\OUT\\RANGE0.PDF"), 3, "print_page3");

  // Bad input: negative codes and no file.
  EXPECT_EQ(ShuPrintCsf("OFFICE", nullptr, "B:\\NONE.CSF", "NONE", 0, 0), -1);
  EXPECT_EQ(ShuPrintCsf("NO SUCH PRINTER", nullptr, "B:\\FIVE.CSF", "NOPRN", 0, 0), -5);
  EXPECT_EQ(ShuPrintCsf("OFFICE", nullptr, "B:\\FIVE.CSF", "PAST", 7, 9), -8);
  EXPECT_FALSE(fs::exists(host("C:\\OUT\\NONE.PDF")));
  EXPECT_FALSE(fs::exists(host("C:\\OUT\\PAST.PDF")));
}

TEST_F(Shtutl, PaperCodeOverTheDevmode) {
  WspDevMode dm{};
  ASSERT_EQ(WspGetDefaultDevMode("OFFICE", &dm), 0);
  dm.paper_size = WSP_PAPER_A3;
  dm.orientation = WSP_LANDSCAPE;
  ASSERT_EQ(ShuPrintCsf("OFFICE", &dm, "B:\\FIVE.CSF", "PAPER", 1, 1), 0);
  EXPECT_EQ(dm.paper_size, WSP_PAPER_A4);
  EXPECT_EQ(dm.orientation, WSP_PORTRAIT);
  PdfInfo i = pdfinfo(host("C:\\OUT\\PAPER.PDF"));
  EXPECT_EQ(i.pages, 1);
  EXPECT_NEAR(i.w, kA4W, 1);
  EXPECT_NEAR(i.h, kA4H, 1);
}

TEST_F(Shtutl, PageMetafiles) {
  ShuEmfJob* job = ShuCsftoEmfStart("B:\\FIVE.CSF", nullptr);
  ASSERT_NE(job, nullptr);
  EXPECT_EQ(ShuCsftoEmf(job, 0, "B:\\P0.EMF"), -2);
  EXPECT_EQ(ShuCsftoEmf(job, 6, "B:\\P6.EMF"), -2);
  EXPECT_FALSE(fs::exists(host("B:\\P0.EMF")));
  EXPECT_FALSE(fs::exists(host("B:\\P6.EMF")));
  EXPECT_EQ(ShuCsftoEmf(job, 3, "B:\\P3.EMF"), 0);
  EXPECT_EQ(ShuCsftoEmfEnd(job), 0);
  EXPECT_EQ(ShuCsftoEmf(nullptr, 1, "B:\\X.EMF"), -1);
  EXPECT_EQ(ShuCsftoEmfEnd(nullptr), -1);
  EXPECT_EQ(ShuCsftoEmfStart("B:\\NONE.CSF", nullptr), nullptr);

  // Page 3 it is: its number and the chart's "123.456", a character a
  // text record, in the picture.
  const fs::path svg = output_dir() / "page3.svg";
  ASSERT_EQ(run({"emf2svg-conv", "-i", host("B:\\P3.EMF").string(), "-o", svg.string()}), 0);
  const std::string s = qortest::read_file(svg);
  std::string chars;
  const std::regex cdata("<!\\[CDATA\\[(.*?)\\]\\]>");
  for (std::sregex_iterator i(s.begin(), s.end(), cdata), e; i != e; ++i) chars += (*i)[1].str();
  EXPECT_NE(chars.find(reinterpret_cast<const char*>(u8"第3頁")), std::string::npos) << chars;
  EXPECT_NE(chars.find("123.456"), std::string::npos) << chars;
  EXPECT_EQ(chars.find(reinterpret_cast<const char*>(u8"第2頁")), std::string::npos);

  EXPECT_EQ(ShuMakeCsfThum("B:\\FIVE.CSF", "B:\\THUM.EMF"), 0);
  EXPECT_TRUE(fs::exists(host("B:\\THUM.EMF")));
  EXPECT_EQ(ShuMakeCsfThum("B:\\NONE.CSF", "B:\\THUM2.EMF"), -1);
}

}  // namespace
