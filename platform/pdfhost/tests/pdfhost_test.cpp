// The PDF service: printers by role, distilling with ps2pdf (a missing or
// rejected PostScript file makes no PDF).
#include <gtest/gtest.h>

#include <filesystem>

#include "pdfhost/pdfhost.h"
#include "qcore/paths.h"
#include "qortest/tempdir.h"

namespace fs = std::filesystem;

namespace {

TEST(PdfHost, RolesAndDistilling) {
  qortest::TempWorkspace ws;
  qortest::write_file(qor::Workspace::settings_dir() / "print.ini",
                      "[PRINTERS]\nDist=FILE:\n[PDFHOST]\nDISTILLER=Dist\nPDFPRINTER=Gone\nOLDDRIVERS=1\n");
  char name[64];
  EXPECT_EQ(PdhPrinterName(PDH_DISTILLER, name, sizeof name), 0);
  EXPECT_STREQ(name, "Dist");
  EXPECT_EQ(PdhPrinterName(PDH_PDFPRINTER, name, sizeof name), -1);  // not a printer
  EXPECT_EQ(PdhPrinterName(PDH_WRITER, name, sizeof name), -1);
  EXPECT_EQ(PdhOldDriversPresent(), 1);
  EXPECT_EQ(PdhWaitSeconds(), 120);
  WspDevMode* dm = PdhGetDevMode(PDH_DISTILLER);
  ASSERT_NE(dm, nullptr);
  EXPECT_STREQ(dm->device_name, "Dist");
  PdhFreeDevMode(dm);

  int32_t status = 0;
  EXPECT_EQ(PdhDistillFile("B:\\NONE.PS", "", "B:\\A.PDF", &status), -1);
  qortest::write_suite_file("B:\\BAD.PS", "%!PS\nthis is no postscript program {{{\n");
  EXPECT_EQ(PdhDistillFile("B:\\BAD.PS", "", "B:\\A.PDF", &status), -1);
  EXPECT_NE(status, 0);
  EXPECT_FALSE(fs::exists(qor::host_path("B:\\A.PDF").path));
  qortest::write_suite_file("B:\\GOOD.PS", "%!PS\n72 72 moveto 200 200 lineto stroke showpage\n");
  EXPECT_EQ(PdhDistillFile("B:\\GOOD.PS", "", "B:\\A.PDF", &status), 0);
  EXPECT_EQ(qortest::read_file(qor::host_path("B:\\A.PDF").path).rfind("%PDF", 0), 0u);
  // No work file of ps2pdf is left beside the PDF.
  for (const auto& e : fs::directory_iterator(qor::host_path("B:\\").path))
    EXPECT_EQ(e.path().string().find(".part"), std::string::npos) << e.path();
}

}  // namespace
