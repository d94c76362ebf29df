// The printing stand-in: printers from the settings, port folders, DEVMODEs
// and jobs written whole.
#include <gtest/gtest.h>

#include <cairo.h>
#include <filesystem>
#include <string>

#include "qcore/paths.h"
#include "qortest/tempdir.h"
#include "winspool/winspool.h"

namespace fs = std::filesystem;

namespace {

// Runs the library against a print.ini in a temporary workspace. Each test makes its TempWorkspace
// first and then calls settings(), since the file goes into the settings folder of the open
// workspace. The cases go from looking up names and ports, over folders and paper sizes, to whole
// jobs whose files are checked on disk.
void settings() {
  // DEFAULT and the printer's key differ in case, so the default is found only by a lookup that
  // ignores case. The empty DESKTOP makes that folder unavailable.
  qortest::write_file(qor::Workspace::settings_dir() / "print.ini",
                      "[PRINTER]\nDEFAULT=office\n[PRINTERS]\nOFFICE=C:\\OUT\\*.PDF\nPS=C:\\OUT\\*.ps\n"
                      "FILE=FILE:\nQUEUE=CUPS:qor-no-such-queue\n[FOLDERS]\nDESKTOP=\n");
}

TEST(Winspool, PrintersAndDefault) {
  qortest::TempWorkspace ws;
  settings();
  char names[256];
  ASSERT_GT(WspEnumPrinters(names, sizeof names), 0);
  // The names follow one another, each with its own 0, so this comparison sees only the first.
  EXPECT_STREQ(names, "OFFICE");
  char def[64];
  EXPECT_EQ(WspGetDefaultPrinter(def, sizeof def), 0);
  EXPECT_STREQ(def, "office");
  char port[64];
  EXPECT_EQ(WspGetPrinterPort("Office", port, sizeof port), 0);
  EXPECT_STREQ(port, "C:\\OUT\\*.PDF");
  EXPECT_EQ(WspGetPrinterPort("NONE", port, sizeof port), -1);
  EXPECT_EQ(WspCreateDC("WINSPOOL", "NONE", nullptr), nullptr);
}

TEST(Winspool, PortFolders) {
  qortest::TempWorkspace ws;
  settings();
  struct Case {
    const char* port;
    int32_t result;
    const char* folder;
    const char* ext;
  } cases[] = {
      {"C:\\OUT\\*.PDF", 0, "C:\\OUT\\", ".PDF"},
      {"c:\\out\\*.ps", 0, "c:\\out\\", ".PS"},
      {"MY DOCUMENTS\\*.PDF", 0, "C:\\Documents\\", ".PDF"},
      {"my documents\\SUB\\*.pdf", 0, "C:\\Documents\\SUB\\", ".PDF"},
      {"マイドキュメント\\*.PDF", 0, "C:\\Documents\\", ".PDF"},
      {"PERSONAL\\*.PDF", 0, "C:\\Documents\\", ".PDF"},
      {"DESKTOP\\*.PDF", -2, "", ""},
      {"*.PDF", -3, "", ""},
      {"LPT1:", -1, "", ""},
  };
  // Folder and ending are compared only on success; the empty strings of the failing rows are not
  // checked. DESKTOP gives -2 because its setting is empty, a bare *.PDF gives -3 because no
  // folder is left.
  for (const auto& c : cases) {
    char folder[256] = {}, ext[8] = {};
    EXPECT_EQ(WspPortFolder(c.port, folder, sizeof folder, ext), c.result) << c.port;
    if (c.result == 0) {
      EXPECT_STREQ(folder, c.folder) << c.port;
      EXPECT_STREQ(ext, c.ext) << c.port;
    }
  }
}

TEST(Winspool, DevmodeAndPaper) {
  qortest::TempWorkspace ws;
  settings();
  WspDevMode dm{};
  ASSERT_EQ(WspGetDefaultDevMode("OFFICE", &dm), 0);
  EXPECT_EQ(dm.paper_size, WSP_PAPER_A4);
  dm.paper_size = 77;  // unknown: A4
  dm.orientation = WSP_LANDSCAPE;
  ASSERT_EQ(WspAdaptDevMode("OFFICE", &dm), 0);
  int32_t w, h;
  WspPaperSize(&dm, &w, &h);
  // Sizes are in tenths of a millimetre: A4 is 2100 by 2970, and landscape swaps the two.
  EXPECT_EQ(w, 2970);
  EXPECT_EQ(h, 2100);
  dm.paper_size = WSP_PAPER_USER, dm.paper_length = 2794, dm.paper_width = 2540, dm.orientation = WSP_PORTRAIT;
  WspPaperSize(&dm, &w, &h);
  EXPECT_EQ(w, 2540);
  EXPECT_EQ(h, 2794);
}

TEST(Winspool, JobsAreWrittenWhole) {
  qortest::TempWorkspace ws;
  settings();
  // The port's folder must exist before is_empty looks at it below, which throws for a missing
  // path.
  fs::create_directories(qor::host_path("C:\\OUT").path);
  WspDc* dc = WspCreateDC("WINSPOOL", "OFFICE", nullptr);
  ASSERT_NE(dc, nullptr);
  // A job without pages leaves nothing.
  ASSERT_GT(WspStartDoc(dc, "EMPTY", nullptr), 0);
  EXPECT_EQ(WspEndDoc(dc), -1);
  EXPECT_TRUE(fs::is_empty(qor::host_path("C:\\OUT").path));
  // Two pages into the port's folder under the job's name.
  ASSERT_GT(WspStartDoc(dc, "TWO", nullptr), 0);
  for (int i = 0; i < 2; ++i) {
    ASSERT_GT(WspStartPage(dc), 0);
    cairo_t* cr = cairo_create(static_cast<cairo_surface_t*>(WspSurface(dc)));
    cairo_rectangle(cr, 72, 72, 100, 50);
    cairo_fill(cr);
    cairo_destroy(cr);
    ASSERT_GT(WspEndPage(dc), 0);
  }
  ASSERT_GT(WspEndDoc(dc), 0);
  EXPECT_TRUE(fs::exists(qor::host_path("C:\\OUT\\TWO.PDF").path));
  // An output file of the job wins; ".PS" makes PostScript.
  ASSERT_GT(WspStartDoc(dc, "PS", "C:\\OUT\\JOB.PS"), 0);
  ASSERT_GT(WspStartPage(dc), 0);
  ASSERT_GT(WspEndPage(dc), 0);
  ASSERT_GT(WspEndDoc(dc), 0);
  // A search with rfind from position 0 can match only at the very start, so this asks whether the
  // file begins with %!PS.
  EXPECT_EQ(qortest::read_file(qor::host_path("C:\\OUT\\JOB.PS").path).rfind("%!PS", 0), 0u);
  // A file printer without an output file cannot start.
  WspDc* file = WspCreateDC("WINSPOOL", "FILE", nullptr);
  EXPECT_EQ(WspStartDoc(file, "X", nullptr), -1);
  WspDeleteDC(file);
  WspDeleteDC(dc);

  // A queue that takes no job: the job fails at its end and leaves nothing.
  WspDc* q = WspCreateDC("WINSPOOL", "QUEUE", nullptr);
  ASSERT_GT(WspStartDoc(q, "Q", nullptr), 0);
  ASSERT_GT(WspStartPage(q), 0);
  ASSERT_GT(WspEndPage(q), 0);
  EXPECT_EQ(WspEndDoc(q), -1);
  // The folder itself has to be there still, with no job file left in it.
  EXPECT_TRUE(fs::is_empty(qor::Workspace::run_dir() / "winspool"));
  WspDeleteDC(q);
}

}  // namespace
