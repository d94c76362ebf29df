// csftool: a document built from a description, dumped, built again from
// its dump and dumped equal; the dump of the fixture is a golden file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "qcore/paths.h"
#include "qcore/process.h"
#include "qortest/golden.h"
#include "qortest/run.h"
#include "qortest/tempdir.h"
#include "y4cdocio/y4cdocio.h"

using qortest::csftool;

// A dump is itself valid input for create, so the test runs create, dump, create, dump and
// compares both generations. The ASSERT steps stop the test early because each later step reads
// the file made before it.
TEST(Csftool, DescriptionDumpRoundTrip) {
  qortest::TempWorkspace ws;
  const std::string desc = std::string(CSFTOOL_DIR) + "/sample.desc";
  ASSERT_EQ(csftool({"create", desc, "B:\\SAMPLE.CSF"}), 0);
  std::string first;
  ASSERT_EQ(csftool({"dump", "B:\\SAMPLE.CSF"}, &first), 0);
  // The golden text pins the content itself: a round trip alone would still match if create
  // dropped the same item both times.
  qortest::expect_golden_file(std::string(CSFTOOL_DIR) + "/golden/sample.dump", first);

  // The dump read back gives the same document.
  auto again = ws.root() / "again.desc";
  qortest::write_file(again, first);
  ASSERT_EQ(csftool({"create", again.string(), "B:\\AGAIN.CSF"}), 0);
  std::string second;
  ASSERT_EQ(csftool({"dump", "B:\\AGAIN.CSF"}, &second), 0);
  EXPECT_EQ(second, first);
  // Equal dumps only prove what dump prints; comparing the stored bytes also covers the rest, and
  // shows that the file's name leaves no trace in it.
  EXPECT_EQ(qortest::read_file(qor::host_path("B:\\AGAIN.CSF").path),
            qortest::read_file(qor::host_path("B:\\SAMPLE.CSF").path));

  // Opened through the library: three pages, the chart's merged cells.
  CdaDoc doc{};
  ASSERT_EQ(CdaOpenDoc(&doc, "B:\\SAMPLE.CSF"), 0);
  int32_t n = 0;
  CdaGetPageCount(&doc, &n);
  EXPECT_EQ(n, 3);
  ASSERT_EQ(CdaPutCurPage(&doc, 1), 0);
  uint16_t e = 0;
  ASSERT_EQ(CdaNextPageData(&doc, &e), 0);
  // Row and column go in and come back changed: asked for row 4, column 1, the call answers with
  // the existing cell that covers it, row 3, column 1, so 3 * 10 + 1 = 31.
  int32_t r = 4, c = 1;
  ASSERT_EQ(CdaChartGetExistCell(&doc, e, &r, &c), 0);
  EXPECT_EQ(r * 10 + c, 31);
  CdaCloseDoc(&doc);
}

// Exit codes tell the failures apart: 1 for a description that is rejected, 2 for an unknown
// command, 3 for a document that cannot be opened or saved.
TEST(Csftool, BadDescriptionsAndDocuments) {
  qortest::TempWorkspace ws;
  auto bad = ws.root() / "bad.desc";
  qortest::write_file(bad, "document title=\"x\"\nchart at=0,0 heights=1 widths=1\n");
  EXPECT_EQ(csftool({"create", bad.string(), "B:\\BAD.CSF"}), 1);  // a chart before any page
  qortest::write_file(bad, "page\ncell at=1,1 text=\"x\"\n");
  EXPECT_EQ(csftool({"create", bad.string(), "B:\\BAD.CSF"}), 1);  // no chart
  qortest::write_file(bad, "page\nfreecell rect=1,2,3 text=\"x\"\n");
  EXPECT_EQ(csftool({"create", bad.string(), "B:\\BAD.CSF"}), 1);
  // All three rejected descriptions name the same target, so one check covers them.
  EXPECT_FALSE(qor::fs::exists(qor::host_path("B:\\BAD.CSF").path));
  EXPECT_EQ(csftool({"dump", "B:\\NONE.CSF"}), 3);
  EXPECT_EQ(csftool({"frobnicate"}), 2);
}

// A refusal of the sheet-document library says what was refused and why,
// and leaves no file behind.
TEST(Csftool, RefusalsSayWhatWasRefused) {
  qortest::TempWorkspace ws;
  const auto desc = ws.root() / "one.desc";
  qortest::write_file(desc, "document kind=0\npage\nchart at=0,0 heights=100 widths=100\ncell at=5,5 text=\"x\"\n");
  const auto plain = ws.root() / "plain.desc";
  qortest::write_file(plain, "document kind=0\npage\n");
  qortest::write_file(ws.drive('B') / "PLAN.DXF", std::string(4096, 'x'));
  const struct {
    std::vector<std::string> args;
    int code;
    const char* said;
  } cases[] = {
      {{"dump", "B:\\PLAN.DXF"}, 3,
       "opening B:\\PLAN.DXF as a sheet document was refused (102: the file is truncated, of another kind or damaged)"},
      {{"dump", "B:\\NONE.CSF"}, 3, "(100: no such file, folder, page or item)"},
      {{"create", plain.string(), "B:\\NODIR\\X.CSF"}, 3, "saving B:\\NODIR\\X.CSF was refused (100: "},
      {{"create", desc.string(), "B:\\X.CSF"}, 1,
       "line 4: the cell was refused (107: an entry, row, column or line that is not there)"},
  };
  // Each case needs at least two arguments, since args[1] labels a failure.
  for (const auto& c : cases) {
    std::vector<std::string> argv{qortest::bin_program("csftool")};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    qortest::RunOptions o;
    // The messages are looked for in r.err, which needs standard error captured.
    o.err = qortest::Err::Capture;
    const qortest::Run r = qortest::run_program(argv, o);
    EXPECT_EQ(r.code, c.code) << c.args[1];
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
  }
  // The page and chart before the bad cell were accepted, yet no partial document may be saved.
  EXPECT_FALSE(qor::fs::exists(qor::host_path("B:\\X.CSF").path));
}
