// The document store: rows over pages, the remaining rows of a page, group
// sizes of the form, discard, the name list on a closed document, and calls
// on no document.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "qcore/paths.h"
#include "qortest/tempdir.h"
#include "y4cdclep/document.h"
#include "y4cdclep/y4cdclep.h"

namespace {

namespace fs = std::filesystem;

// Form F1 gets three rows a page and a size for group 8. Both callers make their TempWorkspace
// first, since the settings folder belongs to the workspace.
void form_file() {
  qortest::write_file(qor::Workspace::settings_dir() / "y4cdclep.ini",
                      "[form.F1]\nrows=3\ngroup.8=1500,1200\n");
}

std::string read(const fs::path& p) { return qortest::read_file(p); }

TEST(Y4cdclepDocument, RowsOverPagesGroupsAndRemainingRows) {
  qortest::TempWorkspace ws;
  form_file();
  int32_t ctx = 0;
  ASSERT_EQ(CDC_CREATE_DOCUMENT(&ctx, "F1", "DOC A"), 0);
  int32_t w = -1, h = -1;
  EXPECT_EQ(CDC_GROUP_SIZE(&ctx, 8, &w, &h), 0);
  EXPECT_EQ(w, 1500);
  EXPECT_EQ(h, 1200);
  // A group with no entry in the form is not an error: the call gives 0 and a width of 0.
  EXPECT_EQ(CDC_GROUP_SIZE(&ctx, 7, &w, &h), 0);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(CDC_REMAINING_RECORDS(&ctx, 9), 3);
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(CDC_TABLE_BLOCK_START(&ctx, 1001), 0);
    EXPECT_EQ(CDC_PUT_TABLE_FIELD(&ctx, 9, std::to_string(i).c_str(), 0), 0);
    EXPECT_EQ(CDC_TABLE_BLOCK_END(&ctx), 0);
    // A page that has just been filled reports a whole new page, not 0. The four rows give 2, 1, 3
    // and 2.
    EXPECT_EQ(CDC_REMAINING_RECORDS(&ctx, 9), i == 3 ? 3 : 3 - i % 3) << i;
  }
  // Page 2 holds one row of three here, yet the row that follows opens page 3 in the dump.
  EXPECT_EQ(CDC_NEXT_PAGE(&ctx, 1001), 0);
  EXPECT_EQ(CDC_TABLE_BLOCK_START(&ctx, 1001), 0);
  EXPECT_EQ(CDC_TABLE_BLOCK_END(&ctx), 0);
  // The form has a group 8, so this value lands on the GROUP line. It comes after FIELD 1 in the
  // dump although it is put first.
  EXPECT_EQ(CDC_PUT_FIELD(&ctx, 8, "DRAFTBKN.001", 0), 0);
  EXPECT_EQ(CDC_PUT_FIELD(&ctx, 1, "old", 0), 0);
  EXPECT_EQ(CDC_PUT_FIELD(&ctx, 1, "\x92\x6e", 0), 0);  // a kanji (UTF-8 in the dump), replacing "old"
  EXPECT_EQ(CDC_CLOSE_OUTPUT(&ctx, true, false, 5, 1, 2), 0);
  EXPECT_EQ(read(y4cdclep::dump_path("DOC A")),
            "DOCUMENT DOC A\nFORM F1\nFIELD 1 \xE5\x9C\xB0\n"
            "GROUP 8 1500 1200 DRAFTBKN.001\n"
            "PAGE 1\nROW 1001\nCELL 9 1\nROW 1001\nCELL 9 2\nROW 1001\nCELL 9 3\n"
            "PAGE 2\nROW 1001\nCELL 9 4\nPAGE 3\nROW 1001\nOUTPUT 1 0 5 1 2\n");
  // The document is gone: further calls find none.
  EXPECT_EQ(CDC_PUT_FIELD(&ctx, 1, "x", 0), y4cdclep::kNoDocument);
  EXPECT_EQ(CDC_CLOSE_OUTPUT(&ctx, true, false, 5, 1, 2), y4cdclep::kNoDocument);
}

TEST(Y4cdclepDocument, DiscardWritesNothingAndNoDocumentChangesNothing) {
  qortest::TempWorkspace ws;
  // A value that no create call gave out; a null context pointer below gets the same answer.
  int32_t none = 12345;
  EXPECT_EQ(CDC_PUT_FIELD(&none, 1, "x", 0), y4cdclep::kNoDocument);
  EXPECT_EQ(CDC_TABLE_BLOCK_START(nullptr, 1001), y4cdclep::kNoDocument);
  EXPECT_EQ(CDC_CLOSE_DOCUMENT(&none), y4cdclep::kNoDocument);
  int32_t ctx = 0;
  EXPECT_EQ(CDC_CREATE_DOCUMENT(&ctx, "  ", "X"), y4cdclep::kBadArgument);
  ASSERT_EQ(CDC_CREATE_DOCUMENT(&ctx, "F1", "GONE"), 0);
  // A cell needs an open row. The refusal leaves the document usable, as the next call shows.
  EXPECT_EQ(CDC_PUT_TABLE_FIELD(&ctx, 9, "no row open", 0), y4cdclep::kBadArgument);
  EXPECT_EQ(CDC_PUT_FIELD(&ctx, 1, "x", 0), 0);
  // With the first flag false the close still gives 0 but drops the document; not even the output
  // folder is made.
  EXPECT_EQ(CDC_CLOSE_OUTPUT(&ctx, false, false, 5, 1, 2), 0);
  EXPECT_FALSE(fs::exists(y4cdclep::output_dir()));
}

TEST(Y4cdclepDocument, NameListOnTheClosedDocumentThenOutput) {
  qortest::TempWorkspace ws;
  // The pairs are applied in file order, each on the result of the one before: "A-1" becomes
  // "K-1", then "KK-1". The line without a comma and the one with an empty first part change
  // nothing.
  qortest::write_suite_file("B:\\NAM_MAKE.CSV", "A-1,K-1\r\nbad line\n,x\nK,KK\n");
  int32_t ctx = 0;
  ASSERT_EQ(CDC_CREATE_DOCUMENT(&ctx, "F1", "R"), 0);
  CDC_PUT_FIELD(&ctx, 1, "A-1 A-1", 0);
  CDC_TABLE_BLOCK_START(&ctx, 1001);
  CDC_PUT_TABLE_FIELD(&ctx, 9, " A-1", 0);
  // A closed document takes no more fields but is kept, so that the name list and the output can
  // still reach it.
  ASSERT_EQ(CDC_CLOSE_DOCUMENT(&ctx), 0);
  EXPECT_EQ(CDC_PUT_FIELD(&ctx, 1, "late", 0), y4cdclep::kNoDocument);
  char temp[64] = {};
  // The context still answers for the closed document's temporary name, which is how the replace
  // call finds it.
  ASSERT_EQ(CDC_TEMP_FILE_NAME(&ctx, temp, sizeof temp), 0);
  EXPECT_EQ(CDC_CHECK_REPLACE_TEXT(temp, 8, "", "B:\\NAM_MAKE.CSV"), 0);
  // Unlike CDC_CLOSE_OUTPUT, a false first flag does not discard here; it is just written to the
  // OUTPUT line.
  EXPECT_EQ(CDC_OUTPUT_DOCUMENT(false, true, 7, 1, 2, -1), 0);
  EXPECT_EQ(read(y4cdclep::dump_path("R")),
            "DOCUMENT R\nFORM F1\nFIELD 1 KK-1 KK-1\nPAGE 1\nROW 1001\nCELL 9  KK-1\n"
            "OUTPUT 0 1 7 1 2\n");
  // The output used up the closed document, so a second one finds none.
  EXPECT_EQ(CDC_OUTPUT_DOCUMENT(false, true, 7, 1, 2, -1), y4cdclep::kNoDocument);
}

}  // namespace

namespace {

TEST(Y4cdclepDocument, FigureGroupTakesItsDrawing) {
  qortest::TempWorkspace ws;
  form_file();
  const fs::path work = qor::host_path("C:\\TEMP\\W1.WF").path;
  fs::create_directories(work.parent_path());
  // The length is given because the zero byte would end the string early: 7 + 1 + 5 = 13 bytes.
  qortest::write_file(work, std::string("DRAWING\0BYTES", 13));
  int32_t ctx = 0;
  ASSERT_EQ(CDC_CREATE_DOCUMENT(&ctx, "F1", "FIG"), 0);
  ASSERT_EQ(CDC_PUT_FIELD(&ctx, 8, "C:\\TEMP\\W1.WF", 0), 0);
  fs::remove(work);  // the document holds the bytes already
  ASSERT_EQ(CDC_CLOSE_OUTPUT(&ctx, true, false, 1, 1, 2), 0);
  EXPECT_EQ(read(y4cdclep::group_path("FIG", 8)), std::string("DRAWING\0BYTES", 13));
  // The GROUP line names the drawing written beside the dump, not the path that was put into the
  // field.
  EXPECT_EQ(read(y4cdclep::dump_path("FIG")),
            "DOCUMENT FIG\nFORM F1\nGROUP 8 1500 1200 FIG.8.drw\nOUTPUT 1 0 1 1 2\n");
  // A discarded document writes no drawing either.
  qortest::write_file(work, "D");
  ASSERT_EQ(CDC_CREATE_DOCUMENT(&ctx, "F1", "GONE"), 0);
  ASSERT_EQ(CDC_PUT_FIELD(&ctx, 8, "C:\\TEMP\\W1.WF", 0), 0);
  ASSERT_EQ(CDC_CLOSE_OUTPUT(&ctx, false, false, 1, 1, 2), 0);
  EXPECT_FALSE(fs::exists(y4cdclep::group_path("GONE", 8)));
}

}  // namespace
