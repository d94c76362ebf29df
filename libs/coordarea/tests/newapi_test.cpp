// The sheet documents: a sample document with fields, 30 table rows over
// two pages and a figure group against its golden dump; the output switches
// by sense; the name-list path; discard; calls on no document.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "coordarea/newapi.h"
#include "qcore/paths.h"
#include "qcore/run_log.h"
#include "qcore/text.h"
#include "qortest/golden.h"
#include "qortest/tempdir.h"
#include "y4appkit/outmode.h"
#include "y4cdclep/document.h"
#include "y4cdclep/y4cdclep.h"

namespace {

namespace fs = std::filesystem;
using namespace coordarea;

// Drives sheet documents through open, field and row writes and close or discard, and checks the
// dump, the run log and the status codes. The tests share no files, as each has its own temporary
// workspace. The output sense and device are set before a document is opened and come back as the
// first three numbers of the dump's OUTPUT line. P holds a string argument as a temporary that
// lives until the end of the call it is written in.
struct P {
  explicit P(std::string_view s) { qor::pstr_set(b, s); }
  uint8_t b[256] = {};
};

void forms() {
  // With 20 rows to a page the sample's 30 rows need a second page; group.8 is the size that
  // NZ_GETGRP_SIZE is expected to return.
  qortest::write_file(qor::Workspace::settings_dir() / "y4cdclep.ini",
                      "[form.06288_14]\nrows=20\ngroup.8=1500,1200\n");
}

int32_t open(const char* name) {
  int32_t r = -99;
  NZ_OPN_MAKE_SHEET(P("06288_14").b, P(name).b, &r);
  return r;
}

// Needs text that ends in a newline. The search starts before that newline; if it finds no other,
// npos + 1 wraps to 0 and the whole text is the line.
std::string last_line(const std::string& s) {
  const size_t end = s.size() - 1, at = s.rfind('\n', end - 1);
  return s.substr(at + 1, end - at - 1);
}

TEST(CoordareaNewapi, SampleDocumentMatchesItsGoldenDump) {
  qortest::TempWorkspace ws;
  forms();
  PUT_OM_SENSE(0);
  PUT_OM_DEVIS(5);
  ASSERT_EQ(open("面計(図付)1-2"), 0);
  const char* fields[] = {"1-2", "宅地", "245.1234", "122.56", "北町一丁目", "山田 太郎",
                          "   500"};
  for (int16_t i = 1; i <= 7; ++i) {
    // Set to -1 before each call, so a call that leaves the status alone fails the check.
    int32_t r = -1;
    NZ_PUT_SDBM_DATA_ALL(i, P(fields[i - 1]).b, &r);
    EXPECT_EQ(r, 0) << i;
  }
  int32_t w = 0, h = 0;
  NZ_GETGRP_SIZE(8, &w, &h);
  EXPECT_EQ(w, 1500);
  EXPECT_EQ(h, 1200);
  NZ_PUTGRP(8, P("DRAFTBKN.001").b);
  for (int row = 1; row <= 30; ++row) {
    // A row's cells go between STT and END, into items 9 to 14. Row 1 gives K-1 after a blank,
    // 101.000, -51.000, 10.000, 45-00-11 and an empty cell.
    NZ_CSD_WRITE_RECORD_STT(1001);
    const std::string n = std::to_string(row);
    const std::string cells[] = {" K-" + n, std::to_string(100 + row) + ".000",
                                 std::to_string(-50 - row) + ".000", "10.000",
                                 "45-00-" + std::to_string(10 + row), ""};
    for (int16_t c = 0; c < 6; ++c) {
      int32_t r = -1;
      NZ_CSD_WRITE_RECORD_MID(int16_t(9 + c), P(cells[c]).b, &r);
      EXPECT_EQ(r, 0);
    }
    NZ_CSD_WRITE_RECORD_END();
    if (row == 25) {
      // Row 25 is the fifth on page 2, and 20 - 5 = 15.
      EXPECT_EQ(NZ_GET_SDBM_PGRNO(9), 15);
    }
  }
  int32_t r = -1;
  NZ_CLS_MAKE_SHEET(&r);
  EXPECT_EQ(r, 0);
  qortest::expect_golden_file(std::string(COORDAREA_GOLDEN) + "/newapi_sample.txt",
                              qortest::read_file(y4cdclep::dump_path("面計(図付)1-2")));
}

TEST(CoordareaNewapi, SwitchesBySenseAndTheNameListPath) {
  qortest::TempWorkspace ws;
  forms();
  PUT_OM_DEVIS(7);
  // Sense 0 sets the first switch, 1 the second and 2 both; 3 gives the same output as 0.
  const struct {
    int8_t sense;
    const char* output;
  } cases[] = {{0, "OUTPUT 1 0 7 1 2"}, {1, "OUTPUT 0 1 7 1 2"}, {2, "OUTPUT 1 1 7 1 2"},
               {3, "OUTPUT 1 0 7 1 2"}};
  for (const auto& c : cases) {
    PUT_OM_SENSE(c.sense);
    const std::string name = "S" + std::to_string(c.sense);
    ASSERT_EQ(open(name.c_str()), 0);
    int32_t r = -1;
    NZ_CLS_MAKE_SHEET(&r);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(last_line(qortest::read_file(y4cdclep::dump_path(name))), c.output) << name;
  }
  // With the name list in system folder 0 the closed document is replaced
  // through it, then output.
  qortest::write_suite_file("C:\\TEMP\\NAM_MAKE.CSV", "K-1,境界1\n");
  // Removed so that the log searches below can match only what this last document writes.
  fs::remove(qor::run_log_path(y4cdclep::kLogName));
  PUT_OM_SENSE(2);
  ASSERT_EQ(open("R"), 0);
  NZ_CSD_WRITE_RECORD_STT(1001);
  int32_t r = -1;
  NZ_CSD_WRITE_RECORD_MID(9, P(" K-1").b, &r);
  NZ_CSD_WRITE_RECORD_END();
  NZ_CLS_MAKE_SHEET(&r);
  EXPECT_EQ(r, 0);
  // The blank before K-1 survives the replacement, hence two blanks after CELL 9. The literal is
  // split before the 1 because a \x escape would take that digit as its own.
  EXPECT_EQ(qortest::read_file(y4cdclep::dump_path("R")),
            "DOCUMENT R\nFORM 06288_14\nPAGE 1\nROW 1001\nCELL 9  \xE5\xA2\x83\xE7\x95\x8C"
            "1\nOUTPUT 1 1 7 1 2\n");
  const std::string log = qortest::read_file(qor::run_log_path(y4cdclep::kLogName));
  EXPECT_NE(log.find("CDC_CHECK_REPLACE_TEXT CDCDOC"), std::string::npos) << log;
  EXPECT_NE(log.find("CDC_OUTPUT_DOCUMENT 1 1 7 1 2 -1"), std::string::npos) << log;
}

TEST(CoordareaNewapi, DiscardAndCallsOnNoDocument) {
  qortest::TempWorkspace ws;
  // No forms() here: the document opens with status 0 without the settings file.
  PUT_OM_SENSE(0);
  ASSERT_EQ(open("GONE"), 0);
  int32_t r = -1;
  NZ_PUT_SDBM_DATA_ALL(1, P("x").b, &r);
  EXPECT_EQ(r, 0);
  NZ_CLS_MAKE_SHEET_DEL(&r);
  EXPECT_EQ(r, 0);
  EXPECT_FALSE(fs::exists(y4cdclep::dump_path("GONE")));
  // The document is closed: every call is refused and nothing is written.
  NZ_PUT_SDBM_DATA_ALL(1, P("x").b, &r);
  EXPECT_EQ(r, y4cdclep::kNoDocument);
  NZ_CSD_WRITE_RECORD_MID(9, P("x").b, &r);
  EXPECT_EQ(r, y4cdclep::kNoDocument);
  NZ_CLS_MAKE_SHEET(&r);
  EXPECT_EQ(r, y4cdclep::kNoDocument);
  // With the name list present the close is refused with the same code, so the replacement path is
  // covered too.
  qortest::write_suite_file("C:\\TEMP\\NAM_MAKE.CSV", "a,b\n");
  NZ_CLS_MAKE_SHEET(&r);
  EXPECT_EQ(r, y4cdclep::kNoDocument);
  EXPECT_FALSE(fs::exists(y4cdclep::output_dir()));
}

}  // namespace
