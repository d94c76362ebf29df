// The editor's output roads with the programs that take them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "qcore/paths.h"
#include "qcore/settings.h"
#include "qortest/tempdir.h"
#include "shteditr_core/pictures.h"
#include "shteditr_core/print.h"
#include "y4cdocio/y4cdocio.h"

using namespace shted;

namespace {

namespace fs = std::filesystem;

// Answers every message box with OK and keeps its text, so a test can check afterwards that
// nothing was reported to the user.
struct Ui : UiPort {
  std::vector<std::string> shown;
  void beep() override {}
  Answer message_box(const std::string& text, BoxKind, Buttons) override {
    shown.push_back(text);
    return Answer::kOk;
  }
};

// The suite's programs in the workspace's folders, as installed.
void install(const fs::path& folder, const char* program) {
  // QOR_BIN must be set to the folder of the built programs. The link makes a program appear in
  // the workspace without copying it; create_symlink throws if the name is already there, so
  // install a program once per folder.
  fs::create_directories(folder);
  fs::create_symlink(fs::path(std::getenv("QOR_BIN")) / program, folder / program);
}

// Collects what the command writes to standard output. The exit status is dropped, and a command
// that can't be started gives an empty or short string, so callers have to check the text itself.
std::string run_output(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> p(::popen(command.c_str(), "r"), ::pclose);
  char buf[256];
  while (p && std::fgets(buf, sizeof buf, p.get())) out += buf;
  return out;
}

// Writes a document of blank pages. The ASSERT macros return without a value, which is why this
// function is void.
void save_document(const char* path, int pages) {
  CdaDoc doc{};
  CdaDocInf inf{};
  std::strcpy(inf.title, "T");
  inf.paper = 14;
  inf.paper_width = 2100;
  inf.paper_height = 2970;
  ASSERT_EQ(qor::cda::new_document(&doc, inf), 0);
  for (int p = 1; p <= pages; ++p) ASSERT_EQ(CdaInsertPage(&doc, 1), 0);
  ASSERT_EQ(CdaSaveDoc(&doc, path), 0);
  CdaCloseDoc(&doc);
}

}  // namespace

TEST(EditorOutput, PrintSystemJobTakenByTqdmetra) {
  qortest::TempWorkspace ws;
  install(ws.drive('C') / "TQD", "TQDMETRA");
  // The registry entry, the printer settings and the document are all in place before the dialog
  // is shown, since FormShow is expected to have picked LBP-A3 already.
  ASSERT_TRUE(qor::reg::set_string(qor::reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorSYS", "TQD", "C:\\TQD"));
  qortest::write_file(ws.root() / "settings" / "print.ini", "[PRINTSYSTEM_PRINTERS]\r\nLBP-A3=2\r\n");
  save_document("C:\\TEMP\\PRINTWK.CSF", 9);
  PrinterService service;
  TTqdPrintDlg dlg(service);
  dlg.FormShow();
  ASSERT_EQ(dlg.ChosenName, "LBP-A3");
  EXPECT_FALSE(dlg.PropertyEnabled);
  dlg.SetPageCount(9);
  dlg.CurrentPage = 7;
  // The current page range narrows the nine pages to the one in CurrentPage, so page 7 appears in
  // the log as "COVERPAGES    0 7 7".
  dlg.SetRangeKind(kRangeCurrent);
  ASSERT_EQ(dlg.PrintTqd("C:\\TEMP\\PRINTWK.CSF", "見積書"), 0);
  const std::string log = qortest::read_file(ws.root() / "run" / "tqdmetra.log");
  // The size is taken from the saved file, so the expected DOC line stays right if the document
  // format grows.
  const std::string doc_size = std::to_string(fs::file_size(ws.drive('C') / "TEMP" / "PRINTWK.CSF"));
  EXPECT_EQ(log,
            "JOB C:\\TEMP\\TQDCAL.TXT\nPRINTER_NAME LBP-A3\nQDML         C:\\TEMP\\PRINTWK.CSF\nSHEET_SUB_ID 2\n"
            "CONTINUE     1\nSHEETNAME    見積書\nCOVERPAGES    0 7 7\nEOF          \n"
            "DOC C:\\TEMP\\PRINTWK.CSF " + doc_size + "\n");
  // The document gone: tqdmetra's failure comes back.
  fs::remove(ws.drive('C') / "TEMP" / "PRINTWK.CSF");
  EXPECT_EQ(dlg.PrintTqd("C:\\TEMP\\PRINTWK.CSF", "見積書"), 2);
}

TEST(EditorOutput, FilePrinterWritesAPdfOfItsPages) {
  qortest::TempWorkspace ws;
  // The star in the printer's path stands for the job name: the document "THREE" comes out as
  // C:\OUT\THREE.PDF.
  qortest::write_file(ws.root() / "settings" / "print.ini", "[PRINTERS]\r\nPDF=C:\\OUT\\*.PDF\r\n");
  fs::create_directories(ws.drive('C') / "OUT");
  Ui ui;
  TWinDriverPrint win;
  ASSERT_TRUE(win.SetPrinter("PDF"));
  win.SetPaper(13);
  ASSERT_TRUE(win.StartDoc(ui, "THREE"));
  // Nothing is drawn, yet each StartPage and EndPage pair must still give a page. The file is
  // looked at only after EndDoc.
  for (int p = 0; p < 3; ++p) {
    ASSERT_TRUE(win.StartPage());
    ASSERT_TRUE(win.EndPage());
  }
  ASSERT_TRUE(win.EndDoc());
  const fs::path pdf = ws.drive('C') / "OUT" / "THREE.PDF";
  ASSERT_TRUE(fs::exists(pdf));
  const std::string info = run_output("pdfinfo '" + pdf.string() + "'");
  EXPECT_NE(info.find("Pages:           3\n"), std::string::npos) << info;
  // A3 is 297 by 420 mm; at 72 points to 25.4 mm that is 841.89 by 1190.55 points.
  EXPECT_NE(info.find("841.89 x 1190.55 pts (A3)"), std::string::npos) << info;
  EXPECT_TRUE(ui.shown.empty());
}

TEST(EditorOutput, DrawingPictureShownBySHELLHST) {
  qortest::TempWorkspace ws;
  install(ws.drive('C') / "TESSARA", "SHELLHST");
  ASSERT_TRUE(qor::reg::set_string(qor::reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorSYS", "TESSARA", "C:\\TESSARA\\"));
  qortest::write_file(ws.drive('B') / "ZU" / "PLAN.001", "drawing");
  CdaDoc doc{};
  CdaDocInf inf{};
  inf.paper = 14, inf.paper_width = 2100, inf.paper_height = 2970;
  ASSERT_EQ(qor::cda::new_document(&doc, inf), 0);
  ASSERT_EQ(CdaInsertPage(&doc, 1), 0);
  ASSERT_EQ(CdaPutCurPage(&doc, 1), 0);
  CdaInsFigureRec rec{};
  std::strcpy(rec.name, "PLAN.001");
  rec.right = rec.bottom = 100;
  uint16_t entry = 0;
  // The picture is given in lower case although the file was made as ZU/PLAN.001, and the log
  // below must show the path just as it was given. `entry` receives the number that OpenDrawing
  // needs to find the figure.
  ASSERT_EQ(CdaAddInsFigure(&doc, &rec, "b:\\zu\\plan.001", &entry), 0);
  {
    SpawnRunner runner;
    EXPECT_EQ(OpenDrawing(&doc, entry, runner), 0);
  }
  // The viewer is a separate program and may still be writing when OpenDrawing returns, so the log
  // is read once it holds a line end.
  EXPECT_EQ(qortest::file_once_holding(ws.root() / "run" / "shellhst.log", "\n"), "b:\\zu\\plan.001\n");
  CdaCloseDoc(&doc);
}
