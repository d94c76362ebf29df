// PDF files through the three PDF printers: the choice by name, the
// distiller through ps2pdf, the writer, the PDF printer's port folders, the
// stop word set by another process, two jobs of each printer at once from
// four processes, and an outside caller that loads the library by name.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

#include "shtutl_fixture.h"

using namespace shtutl_test;
namespace fs = std::filesystem;

namespace {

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
    void* b = nubex::shared_block("SHAREMEM_CREATEPDF", 128, true, nubex::BlockScope::kWorkspace);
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
      if (c == 0) ::_exit(ShuMakePdf(prn, nullptr, "B:\\FIVE.CSF", "T", 2, 3, pdf.c_str(), "", 0, 0) == 0 ? 0 : 1);
      kids.push_back(c);
    }
  for (size_t i = 0; i < kids.size(); ++i) {
    int status = 0;
    ::waitpid(kids[i], &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << i;
    EXPECT_EQ(pdfinfo(host(("B:\\TWO_" + std::to_string(i) + ".PDF").c_str())).pages, 2) << i;
  }
}

}  // namespace
