/*
 * Saves small sheet documents into a temporary workspace and checks the CSV text that CdocToText
 * makes from the saved file. The fixture's csv() saves, exports and reads back in one go, so cells
 * must be added before it is called. The last test passes paths that hold no document.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "qcore/paths.h"
#include "qortest/tempdir.h"
#include "y4cdocio/y4cdocio.h"
#include "y4shtgfx/csv_export.h"

namespace {

// Members are destroyed after the destructor body, so the document is closed while its workspace
// still exists.
struct Sheet {
  qortest::TempWorkspace ws;
  CdaDoc doc{};
  Sheet() {
    CdaDocInf inf{};
    EXPECT_EQ(qor::cda::new_document(&doc, inf), 0);
    EXPECT_EQ(CdaInsertPage(&doc, 0), 0);
  }
  ~Sheet() { CdaCloseDoc(&doc); }
  uint16_t chart(int rows, int cols) {
    CdaChartInf ci{};
    ci.right = 100 * cols;
    ci.bottom = 50 * rows;
    ci.rows = uint16_t(rows);
    ci.columns = uint16_t(cols);
    uint16_t e = 0;
    EXPECT_EQ(CdaAddChart(&doc, &ci, &e), 0);
    return e;
  }
  void cell(uint16_t e, int r, int c, const char* text, uint8_t kind = 1) {
    CdaCellAttr a;
    char t[256];
    ASSERT_EQ(CdaGetChartCell(&doc, e, r, c, &a, t), 0);
    a.kind = kind;
    ASSERT_EQ(CdaPutChartCell(&doc, e, r, c, &a, text), 0);
  }
  void free_cell(const char* text) {
    CdaTextRec r{};
    uint16_t e;
    ASSERT_EQ(CdaAddFreCell(&doc, &r, text, &e), 0);
  }
  // Saves the document and exports it; the file's bytes, "<none>" when no
  // file was written.
  std::string csv(int32_t mode = 0) {
    EXPECT_EQ(CdaSaveDoc(&doc, "B:\\S.CSF"), 0);
    // Starts at -1, so the check for 0 also proves that the export stored a result.
    int32_t result = -1;
    EXPECT_EQ(CdocToText("B:\\S.CSF", "B:\\S.CSV", mode, &result), 0);
    EXPECT_EQ(result, 0);
    auto p = qor::host_path("B:\\S.CSV").path;
    return qor::fs::exists(p) ? qortest::read_file(p) : "<none>";
  }
};

}  // namespace

TEST(CsvExport, ChartRowsAndFreeCells) {
  Sheet s;
  // Each cell ends in a comma, so row 1 with text only in column 2 gives ,"A",, while row 3, whose
  // one text has kind 0, gives no line.
  uint16_t e = s.chart(3, 3);
  s.cell(e, 1, 2, "A");
  s.cell(e, 2, 1, "12.5");
  s.cell(e, 2, 2, "ab");
  s.cell(e, 2, 3, "a1");
  s.cell(e, 3, 3, "label", 0);  // a cell without input is not written
  s.free_cell("自由");
  s.free_cell("");
  s.free_cell("No.3");
  EXPECT_EQ(s.csv(), ",\"A\",,\r\n12.5,\"ab\",a1,\r\n\"自由\",\r\nNo.3,\r\n");
  EXPECT_EQ(s.csv(1), "\"自由\",\r\nNo.3,\r\n");
  // A second export to the same file gives the same file.
  EXPECT_EQ(s.csv(), ",\"A\",,\r\n12.5,\"ab\",a1,\r\n\"自由\",\r\nNo.3,\r\n");
}

TEST(CsvExport, NoTextNoFileAndTheOldFileGoes) {
  Sheet s;
  s.chart(2, 2);
  // Without this file the test could not tell a removed old export from one that was never there.
  qortest::write_suite_file("B:\\S.CSV", "old\r\n");
  EXPECT_EQ(s.csv(), "<none>");
}

TEST(CsvExport, OpenFailureIsTheResult) {
  qortest::TempWorkspace ws;
  int32_t result = 0;
  EXPECT_EQ(CdocToText("B:\\NONE.CSF", "B:\\X.CSV", 0, &result), kCdaNotFound);
  EXPECT_EQ(result, kCdaNotFound);
  qortest::write_suite_file("B:\\BAD.CSF", "not a document");
  EXPECT_EQ(CdocToText("B:\\BAD.CSF", "B:\\X.CSV", 0, &result), kCdaBadData);
}
