// Y4SHTUTL through its exports on documents made with csftool: information,
// CSV, page ranges printed on a file printer, page metafiles, and PDF files
// through the distiller, the PDF printer and the writer (pdfinfo reads them,
// pdftoppm draws a page), the stop word set by another process, two jobs at
// once and an outside caller that loads the library by name.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "pdfhost/pdfhost.h"
#include "qcore/paths.h"
#include "qcore/process.h"
#include "qortest/tempdir.h"
#include "y4cdocio/y4cdocio.h"
#include "y4nubexd/nubex.h"
#include "y4shtutl/y4shtutl.h"

namespace fs = std::filesystem;

namespace {

std::string bin_dir() {
  const char* b = std::getenv("QOR_BIN");
  return b ? std::string(b) : std::string();
}

fs::path output_dir() {
  const char* out = std::getenv("QOR_TEST_OUTPUT");
  fs::path p = out && *out ? out : fs::temp_directory_path() / "qor-test-output";
  p /= "y4shtutl";
  fs::create_directories(p);
  return p;
}

// Runs a program; its exit code and standard output.
int run(const std::vector<std::string>& argv, std::string* out = nullptr,
        const std::vector<std::pair<std::string, std::string>>& env = {}) {
  qortest::TempDir d;
  auto file = d.path() / "out.txt";
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  qor::proc::SpawnOptions opt;
  opt.stdout_fd = fd;
  opt.env = env;
  int rc = qor::proc::run(argv, opt);
  ::close(fd);
  if (out) *out = qortest::read_file(file);
  return rc;
}

std::string tool(const char* name) { return bin_dir().empty() ? name : bin_dir() + "/" + name; }

fs::path host(const char* suite) { return qor::host_path(suite).path; }

struct PdfInfo {
  int pages = 0;
  double w = 0, h = 0;
};

PdfInfo pdfinfo(const fs::path& pdf) {
  std::string out;
  PdfInfo i;
  if (run({"pdfinfo", pdf.string()}, &out) != 0) return i;
  std::smatch m;
  if (std::regex_search(out, m, std::regex("Pages:\\s+(\\d+)"))) i.pages = std::stoi(m[1]);
  if (std::regex_search(out, m, std::regex("Page size:\\s+([0-9.]+) x ([0-9.]+)"))) {
    i.w = std::stod(m[1]);
    i.h = std::stod(m[2]);
  }
  return i;
}

// The page of a PDF drawn to a PNG in the output folder; its text through
// pdftotext when asked.
void draw_page(const fs::path& pdf, int page, const std::string& name) {
  const fs::path base = output_dir() / name;
  ASSERT_EQ(run({"pdftoppm", "-png", "-r", "40", "-f", std::to_string(page), "-l", std::to_string(page),
                 "-singlefile", pdf.string(), base.string()}),
            0);
  EXPECT_TRUE(fs::exists(base.string() + ".png"));
}

constexpr double kA4W = 595.0, kA4H = 842.0;

class Shtutl : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(run({tool("csftool"), "create", std::string(SHTUTL_DIR) + "/five_pages.desc", "B:\\FIVE.CSF"}), 0);
    qortest::write_file(qor::Workspace::settings_dir() / "print.ini",
                        "[PRINTER]\nDEFAULT=Adobe PDF\n"
                        "[PRINTERS]\nOFFICE=C:\\OUT\\*.PDF\nPS FILE=C:\\OUT\\*.PS\n"
                        "PDF Distiller=FILE:\nAdobe PDF=MY DOCUMENTS\\*.PDF\nPDFWriter=FILE:\n"
                        "[FOLDERS]\nDOCUMENTS=C:\\Users\\Docs\\\n"
                        "[PDFHOST]\nWRITER=PDFWriter\nDISTILLER=PDF Distiller\nPDFPRINTER=Adobe PDF\n"
                        "WAIT_SECONDS=8\n");
    fs::create_directories(host("C:\\OUT"));
    // A stop word left by an earlier job of the session would stop ours.
    if (void* b = nubex::shared_block("SHAREMEM_CREATEPDF", 128, true)) {
      std::memset(b, 0, 128);
      nubex::release_shared_block(b, 128);
    }
  }
  qortest::TempWorkspace ws;
};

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

TEST_F(Shtutl, PdfPrinterPorts) {
  qortest::write_file(qor::Workspace::settings_dir() / "print.ini",
                      "[PRINTERS]\nAdobe PDF LPT=LPT1:\nAdobe PDF DESK=DESKTOP\\*.PDF\nAdobe PDF ROOT=*.PDF\n"
                      "Adobe PDF PS=C:\\OUT\\*.PS\n[FOLDERS]\nDESKTOP=\n[PDFHOST]\nPDFPRINTER=Adobe PDF LPT\n");
  WspDevMode dm{};
  ASSERT_EQ(WspGetDefaultDevMode("Adobe PDF LPT", &dm), 0);
  struct Case {
    const char* printer;
    int32_t result;
  } cases[] = {{"Adobe PDF LPT", -11013}, {"Adobe PDF DESK", -11014}, {"Adobe PDF ROOT", -11015},
               {"Adobe PDF PS", -11013}, {"Adobe PDF NONE", -11001}};
  for (const auto& c : cases)
    EXPECT_EQ(ShuMakePdfByAdobePDF(c.printer, &dm, "B:\\FIVE.CSF", "P", 0, 0, "B:\\P.PDF", "", 0, 0), c.result)
        << c.printer;
  // No DEVMODE given and none from the service.
  qortest::write_file(qor::Workspace::settings_dir() / "print.ini", "[PRINTERS]\nAdobe PDF LPT=LPT1:\n");
  EXPECT_EQ(ShuMakePdfByAdobePDF("Adobe PDF LPT", nullptr, "B:\\FIVE.CSF", "P", 0, 0, "B:\\P.PDF", "", 0, 0),
            -10203);
  EXPECT_FALSE(fs::exists(host("B:\\P.PDF")));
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

TEST_F(Shtutl, DriverChoiceByName) {
  // "distiller" in any case: the distiller path, ps2pdf makes the PDF.
  ASSERT_EQ(ShuMakePdf("my pdf DISTILLER", nullptr, "B:\\FIVE.CSF", "D", 0, 0, "B:\\D.PDF", "", 0, 0), -30005);
  ASSERT_EQ(ShuMakePdf("Pdf Distiller", nullptr, "B:\\FIVE.CSF", "D", 2, 3, "B:\\D.PDF", "", 0, 0), 0);
  PdfInfo d = pdfinfo(host("B:\\D.PDF"));
  EXPECT_EQ(d.pages, 2);
  EXPECT_NEAR(d.w, kA4W, 1);
  EXPECT_NEAR(d.h, kA4H, 1);
  draw_page(host("B:\\D.PDF"), 1, "distiller_page1");
  // No work file is left in the temporary folder.
  for (const auto& e : fs::directory_iterator(host("C:\\TEMP")))
    EXPECT_EQ(e.path().extension().string().find("PS"), std::string::npos) << e.path();

  EXPECT_EQ(ShuMakePdf("OFFICE", nullptr, "B:\\FIVE.CSF", "X", 0, 0, "B:\\X.PDF", "", 0, 0), -2);
  EXPECT_FALSE(fs::exists(host("B:\\X.PDF")));

  // The writer: the PDF goes straight to the path.
  ASSERT_EQ(ShuMakePdf("PDFWriter", nullptr, "B:\\FIVE.CSF", "W", 4, 0, "B:\\W.PDF", "", 0, 0), 0);
  EXPECT_EQ(pdfinfo(host("B:\\W.PDF")).pages, 2);

  // Bad input through the distiller: a missing document, an unwritable
  // PDF path (a folder that does not exist).
  EXPECT_EQ(ShuMakePdfByDistiller("PDF Distiller", nullptr, "B:\\NONE.CSF", "N", 0, 0, "B:\\N.PDF", "", 0),
            -30001);
  EXPECT_LT(ShuMakePdfByDistiller("PDF Distiller", nullptr, "B:\\FIVE.CSF", "N", 0, 0, "B:\\NO\\DIR\\N.PDF",
                                  "", 0),
            0);
  EXPECT_FALSE(fs::exists(host("B:\\N.PDF")));
}

TEST_F(Shtutl, PdfPrinterIntoMyDocuments) {
  ASSERT_EQ(ShuMakePdf("Adobe PDF", nullptr, "B:\\FIVE.CSF", "A", 0, 0, "B:\\A.PDF", "", 0, 0), 0);
  PdfInfo a = pdfinfo(host("B:\\A.PDF"));
  EXPECT_EQ(a.pages, 5);
  EXPECT_NEAR(a.w, kA4W, 1);
  draw_page(host("B:\\A.PDF"), 5, "pdfprinter_page5");
  // The printer wrote into the documents folder; the file was taken away.
  ASSERT_TRUE(fs::is_directory(host("C:\\Users\\Docs")));
  EXPECT_TRUE(fs::is_empty(host("C:\\Users\\Docs")));

  // An outside caller with no printer and no DEVMODE gets the default.
  std::string out;
  const std::string lib = bin_dir().empty() ? "" : bin_dir() + "/../lib";
  EXPECT_EQ(run({tool("../tests/shtutl_pdf_caller"), "B:\\FIVE.CSF", "B:\\CALLER.PDF"}, &out,
                {{"LD_LIBRARY_PATH", lib}}),
            0)
      << out;
  EXPECT_EQ(pdfinfo(host("B:\\CALLER.PDF")).pages, 5);
}

TEST_F(Shtutl, StopWordFromAnotherProcessEndsTheWait) {
  // The PDF path cannot be written, so the job waits until it is stopped.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::usleep(1500 * 1000);
    void* b = nubex::shared_block("SHAREMEM_CREATEPDF", 128, true);
    if (b) static_cast<std::atomic<int32_t>*>(b)->store(1);
    ::_exit(b ? 0 : 1);
  }
  const time_t start = ::time(nullptr);
  EXPECT_EQ(ShuMakePdf("Adobe PDF", nullptr, "B:\\FIVE.CSF", "S", 1, 1, "B:\\NO\\DIR\\S.PDF", "", 0, 0),
            -10206);
  EXPECT_LT(::time(nullptr) - start, 6);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(Shtutl, TwoJobsAtOnceFromTwoProcesses) {
  const char* printers[] = {"Adobe PDF", "PDF Distiller"};
  std::vector<pid_t> kids;
  for (int k = 0; k < 2; ++k)
    for (const char* prn : printers) {
      const std::string pdf = "B:\\TWO_" + std::to_string(kids.size()) + ".PDF";
      pid_t c = ::fork();
      ASSERT_GE(c, 0);
      if (c == 0) ::_exit(ShuMakePdf(prn, nullptr, "B:\\FIVE.CSF", "T", 0, 0, pdf.c_str(), "", 0, 0) == 0 ? 0 : 1);
      kids.push_back(c);
    }
  for (size_t i = 0; i < kids.size(); ++i) {
    int status = 0;
    ::waitpid(kids[i], &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << i;
    EXPECT_EQ(pdfinfo(host(("B:\\TWO_" + std::to_string(i) + ".PDF").c_str())).pages, 5) << i;
  }
}

}  // namespace
