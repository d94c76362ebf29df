// The print dialog's model, the Windows road and the print-system road.
#include <gtest/gtest.h>

#include <filesystem>

#include "fake_ui.h"
#include "qcore/paths.h"
#include "qcore/settings.h"
#include "qortest/tempdir.h"
#include "shteditr_core/print.h"

using namespace shted;

namespace {

namespace fs = std::filesystem;

void printers(const qortest::TempWorkspace& ws) {
  qortest::write_file(ws.root() / "settings" / "print.ini",
                      "[PRINTERS]\r\nPDF=C:\\OUT\\*.PDF\r\nTQDPORT=C:\\OUT\\*.PDF\r\nBROKEN=FILE:\r\n"
                      "[PRINTSYSTEM_PRINTERS]\r\nLBP-A3=2\r\nPLOTTER=5\r\nHIDDEN=0,1\r\nOLD=0\r\n"
                      "[PRINTSYSTEM]\r\nCURRENT=OLD\r\nHIDE=TQDPORT\r\n");
}

}  // namespace

TEST(Print, JobFileLines) {
  TqdJob job;
  job.printer = "LBP-A3";
  job.document = "C:\\TEMP\\PRINTWK.CSF";
  job.name = "見積書";
  const std::string head =
      "PRINTER_NAME LBP-A3\r\nQDML         C:\\TEMP\\PRINTWK.CSF\r\nSHEET_SUB_ID 2\r\nCONTINUE     1\r\n"
      "SHEETNAME    見積書\r\n";
  const struct {
    int32_t range, current, first, last;
    const char* line;
  } cases[] = {{kRangeAll, 7, 2, 3, "COVERPAGES    1"},
               {kRangeCurrent, 7, 2, 3, "COVERPAGES    0 7 7"},
               {kRangeSome, 7, 2, 13, "COVERPAGES    0 2 13"}};
  for (const auto& c : cases) {
    job.range = c.range, job.current = c.current, job.first = c.first, job.last = c.last;
    EXPECT_EQ(TqdJobText(job), head + c.line + "\r\nEOF          \r\n");
  }
}

TEST(Print, ListingSelectionAndPropertyButton) {
  qortest::TempWorkspace ws;
  printers(ws);
  PrinterService service;
  TTqdPrintDlg dlg(service);
  dlg.FormShow();
  // Print-system printers first (kinds 0 and 2, not hidden), then the
  // Windows printers it does not keep for itself.
  EXPECT_EQ(dlg.Items, (std::vector<std::string>{"LBP-A3", "OLD", "PDF", "BROKEN"}));
  EXPECT_EQ(dlg.ChosenName, "OLD");  // the print system's current printer
  EXPECT_EQ(dlg.ItemIndex, 1);
  EXPECT_FALSE(dlg.PropertyEnabled);
  EXPECT_FALSE(dlg.IsWindowsPrinter());
  dlg.SelectPrinter("PDF");
  EXPECT_TRUE(dlg.PropertyEnabled);
  EXPECT_TRUE(dlg.IsWindowsPrinter());
  EXPECT_EQ(dlg.Win.Printer(), "PDF");
  dlg.SelectPrinter("LBP-A3");
  EXPECT_FALSE(dlg.PropertyEnabled);
  EXPECT_EQ(dlg.Win.Printer(), "PDF");  // only Windows printers reach it
  // Shown again, the chosen printer stays chosen.
  dlg.FormShow();
  EXPECT_EQ(dlg.ChosenName, "LBP-A3");

  // Without the library: every Windows printer, the first one chosen.
  PrinterService missing("liby1sport-none.so");
  TTqdPrintDlg plain(missing);
  plain.FormShow();
  EXPECT_EQ(plain.Items, (std::vector<std::string>{"PDF", "TQDPORT", "BROKEN"}));
  EXPECT_EQ(plain.ChosenName, "PDF");
  EXPECT_TRUE(plain.PropertyEnabled);
}

TEST(Print, RangeEditsKeepStartAtMostEnd) {
  PrinterService service("liby1sport-none.so");
  TTqdPrintDlg dlg(service);
  shtedtest::NotingUi ui;
  dlg.SetRangeKind(kRangeCurrent);
  EXPECT_FALSE(dlg.RangeEditsEnabled());
  dlg.SetRangeKind(kRangeSome);
  EXPECT_TRUE(dlg.RangeEditsEnabled());
  dlg.SetPageCount(10);
  dlg.SetRangeEnd(6);
  dlg.SetRangeStart(6);
  // The end edit's spin stops at the start; the start's at the end.
  dlg.PRangeEEdit.Spin(ui, false);
  dlg.EndChanged();
  EXPECT_EQ(dlg.RangeEnd(), 6);
  dlg.PRangeSEdit.Spin(ui, true);
  dlg.StartChanged();
  EXPECT_EQ(dlg.RangeStart(), 6);
  dlg.PRangeEEdit.Spin(ui, true);
  dlg.EndChanged();
  dlg.PRangeSEdit.Spin(ui, true);
  dlg.StartChanged();
  EXPECT_EQ(dlg.RangeStart(), 7);
  EXPECT_EQ(dlg.RangeEnd(), 7);
  // Past the page count neither moves.
  for (int i = 0; i < 5; ++i) dlg.PRangeEEdit.Spin(ui, true), dlg.EndChanged();
  EXPECT_EQ(dlg.RangeEnd(), 10);
}

TEST(Print, PrintSystemRoadWritesTheJobAndWaitsForTqdmetra) {
  qortest::TempWorkspace ws;
  printers(ws);
  // tqdmetra stand-in: notes its arguments beside itself.
  const fs::path tqd = ws.drive('C') / "TQD";
  qortest::write_file(tqd / "TQDMETRA", "#!/bin/sh\necho \"$0|$1\" > \"$(dirname \"$0\")/ran\"\nexit 0\n");
  fs::permissions(tqd / "TQDMETRA", fs::perms::owner_all);
  ASSERT_TRUE(qor::reg::set_string(qor::reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorSYS", "TQD", "C:\\TQD\\"));
  PrinterService service;
  TTqdPrintDlg dlg(service);
  dlg.FormShow();
  dlg.SelectPrinter("LBP-A3");
  dlg.CurrentPage = 7;
  dlg.SetRangeKind(kRangeCurrent);
  EXPECT_EQ(dlg.PrintTqd("C:\\TEMP\\PRINTWK.CSF", "見積書"), 0);
  const std::string job = qortest::read_file(ws.drive('C') / "TEMP" / "TQDCAL.TXT");
  EXPECT_NE(job.find("PRINTER_NAME LBP-A3\r\n"), std::string::npos);
  EXPECT_NE(job.find("\r\nCOVERPAGES    0 7 7\r\n"), std::string::npos);
  EXPECT_EQ(qortest::read_file(tqd / "ran"), (tqd / "TQDMETRA").string() + "|C:\\TEMP\\TQDCAL.TXT\n");

  // A failing output program is reported; a Windows printer goes nowhere.
  qortest::write_file(tqd / "TQDMETRA", "#!/bin/sh\nexit 3\n");
  EXPECT_EQ(dlg.PrintTqd("C:\\TEMP\\PRINTWK.CSF", "x"), 3);
  fs::remove(tqd / "TQDMETRA");
  EXPECT_EQ(dlg.PrintTqd("C:\\TEMP\\PRINTWK.CSF", "x"), 2);
  dlg.SelectPrinter("PDF");
  fs::remove(ws.drive('C') / "TEMP" / "TQDCAL.TXT");
  EXPECT_EQ(dlg.PrintTqd("C:\\TEMP\\PRINTWK.CSF", "x"), 0);
  EXPECT_FALSE(fs::exists(ws.drive('C') / "TEMP" / "TQDCAL.TXT"));
}

TEST(Print, WindowsRoadPaperChangeAndReportedFailures) {
  qortest::TempWorkspace ws;
  printers(ws);
  fs::create_directories(ws.drive('C') / "OUT");
  shtedtest::NotingUi ui;
  TWinDriverPrint win;
  ASSERT_TRUE(win.SetPrinter("PDF"));
  EXPECT_FALSE(win.SetPrinter("LBP-A3"));  // no Windows printer
  win.SetPaper(13);
  win.SetOrientation(1);
  ASSERT_NE(win.PrinterDC(ui), nullptr);
  EXPECT_EQ(win.DevMode().paper_size, WSP_PAPER_A3);
  EXPECT_EQ(win.DevMode().orientation, WSP_LANDSCAPE);
  ASSERT_TRUE(win.StartDoc(ui, "JOB1"));
  EXPECT_TRUE(win.StartPage());
  EXPECT_TRUE(win.EndPage());
  EXPECT_TRUE(win.EndDoc());
  EXPECT_TRUE(fs::exists(ws.drive('C') / "OUT" / "JOB1.PDF"));
  // Another paper between two prints makes the context again.
  win.SetPaper(1);
  ASSERT_NE(win.PrinterDC(ui), nullptr);
  EXPECT_EQ(win.DevMode().paper_size, WSP_PAPER_USER);
  EXPECT_EQ(win.DevMode().paper_length, 2794);
  EXPECT_EQ(win.DevMode().paper_width, 2540);
  EXPECT_TRUE(ui.shown.empty());

  // A job that cannot start: five tries, then the failure.
  TWinDriverPrint file_port;
  ASSERT_TRUE(file_port.SetPrinter("BROKEN"));
  EXPECT_FALSE(file_port.StartDoc(ui, "JOB2"));
  EXPECT_EQ(ui.shown, std::vector<std::string>(5, "StartDoc:SP_ERROR"));
  // A printer gone before it was opened: its message, and no job.
  ui.shown.clear();
  TWinDriverPrint gone;
  ASSERT_TRUE(gone.SetPrinter("PDF"));
  ASSERT_TRUE(qor::ini::write_string(ws.root() / "settings" / "print.ini", "PRINTERS", "PDF", nullptr));
  EXPECT_FALSE(gone.StartDoc(ui, "JOB3"));
  EXPECT_EQ(ui.shown, std::vector<std::string>{"OpenPrinter Error[PDF]"});
}
