// The free-format list against a recording sheet server, and the input
// list "INPUT.LST".
#include <gtest/gtest.h>

#include <string>

#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "sheet_recorder.h"
#include "y4appkit/free_list.h"

namespace {

using sheettest::Recorder;

qor::PStr p(const std::string& s) { return qor::PStr(s); }
void text(const std::string& s) { FREE_ST_TEXT(p(s).raw()); }

class FreeList : public ::testing::Test {
 protected:
  void SetUp() override {
    rec_ = sheettest::serve(&link_);
    SHEET_REC sheet{};
    std::memcpy(sheet.part, sheettest::server_part().data(), 24);
    sheet.sheet = 7;
    FREE_ST_OPEN(&sheet, 64, 1, 2);
  }
  void TearDown() override {
    SDBM_UNLNK(&link_);
    nubex::unregister_server(shtdbmgr::kServerName);
    nubex::reset_process_state();
  }
  // Writes `n` lines "L<i>" one after the other.
  void lines(int n) {
    for (int i = 1; i <= n; ++i) {
      text("L" + std::to_string(i));
      FREE_ST_LF(1);
    }
  }

  qortest::TempWorkspace ws_;
  TCB link_{};
  std::shared_ptr<Recorder> rec_;
};

TEST_F(FreeList, LineBecomesRecordOfItemWithItsLengthByte) {
  text("ABC");
  FREE_ST_LF(1);
  EXPECT_EQ(rec_->line(2, 1), "ABC");
  // 181 bytes, the sheet part's handle at 6, write mode 0.
  const auto m = rec_->taken();
  ASSERT_FALSE(m.empty());
  const auto& w = m.back();
  EXPECT_EQ(qor::ld_i16(w.data() + 4), shtdbmgr::code::kWriteItem);
  EXPECT_EQ(qor::ld_u16(w.data() + 215), 181);
  EXPECT_EQ(w[219], 0);
  EXPECT_EQ(std::memcmp(w.data() + 6, sheettest::server_part().data(), 4), 0);
  text("D");
  FREE_ST_LF(1);
  EXPECT_EQ(rec_->line(2, 2), "D") << "line 2 after one line feed";
}

TEST_F(FreeList, DoubleSpacingWritesBlankRecords) {
  SHEET_REC sheet{};
  FREE_ST_OPEN(&sheet, 64, 2, 2);
  text("X");
  FREE_ST_LF(2);  // the line and three blank records; line 5
  EXPECT_EQ(rec_->line(2, 1), "X");
  for (int r = 2; r <= 4; ++r) EXPECT_EQ(rec_->line(2, r), " ") << r;
  EXPECT_EQ(rec_->line(2, 5), "<none>");
  text("Y");
  FREE_ST_LF(1);
  EXPECT_EQ(rec_->line(2, 5), "Y");
  EXPECT_EQ(rec_->line(2, 6), " ");
  text("Z");
  FREE_ST_LF(0);  // written, not advanced: the next line takes the record
  text("W");
  FREE_ST_LF(1);
  EXPECT_EQ(rec_->line(2, 7), "W");
}

TEST_F(FreeList, CheckAnswersByTheLinesLeftOnThePage) {
  struct Case {
    int spacing, steps, n;  // steps: FREE_ST_LF(1) calls after the open
    bool fits;
  } cases[] = {{2, 30, 2, true},  {2, 31, 2, false}, {1, 63, 1, true},
               {1, 63, 2, false}, {1, 0, 64, true},  {1, 0, 65, false}};
  for (auto c : cases) {
    SHEET_REC sheet{};
    FREE_ST_OPEN(&sheet, 64, c.spacing, 2);
    for (int i = 0; i < c.steps; ++i) FREE_ST_LF(1);
    EXPECT_EQ(FREE_ST_CHECK(c.n), c.fits) << c.spacing << " " << c.steps << " " << c.n;
  }
}

TEST_F(FreeList, TopFillsThePageAndStartsTheNext) {
  lines(9);  // line 10
  text("dropped");
  FREE_ST_TOP();
  for (int r = 10; r <= 64; ++r) EXPECT_EQ(rec_->line(2, r), "") << r;
  text("next");
  FREE_ST_LF(1);
  EXPECT_EQ(rec_->line(2, 65), "next");
  // On line 1 nothing is written and the page stays.
  const size_t before = rec_->taken().size();
  SHEET_REC sheet{};
  FREE_ST_OPEN(&sheet, 64, 1, 2);
  FREE_ST_TOP();
  EXPECT_EQ(rec_->taken().size(), before);
  text("first");
  FREE_ST_LF(1);
  EXPECT_EQ(rec_->line(2, 1), "first");
}

// Lines past the page start the next page: a later FREE_ST_TOP leaves
// them and fills the rest of that page.
TEST_F(FreeList, LinesPastThePageStartTheNextPage) {
  lines(66);  // records 1 to 66: page 2, line 3
  EXPECT_TRUE(FREE_ST_CHECK(62));
  EXPECT_FALSE(FREE_ST_CHECK(63));
  FREE_ST_TOP();
  EXPECT_EQ(rec_->line(2, 65), "L65");
  EXPECT_EQ(rec_->line(2, 66), "L66");
  EXPECT_EQ(rec_->line(2, 67), "");
  EXPECT_EQ(rec_->line(2, 128), "");
  text("page 3");
  FREE_ST_LF(1);
  EXPECT_EQ(rec_->line(2, 129), "page 3");
}

TEST_F(FreeList, RefusedWriteIsReportedByTheNextCheckOnce) {
  rec_->refused_records = {2};
  lines(1);
  EXPECT_TRUE(FREE_ST_CHECK(1));
  lines(1);  // record 2 refused (11 and the retry 12)
  EXPECT_EQ(rec_->line(2, 2), "<none>");
  EXPECT_FALSE(FREE_ST_CHECK(1)) << "the lost line is reported";
  EXPECT_TRUE(FREE_ST_CHECK(1)) << "once";
}

// A line the sheet-database manager refused is lost: FREE_ST_LOST answers
// it once, whatever FREE_ST_CHECK said meanwhile, and a new list starts
// without the loss.
TEST_F(FreeList, ALostLineIsAnsweredOnceByLost) {
  rec_->refused_records = {3, 5, 6};
  lines(2);
  EXPECT_FALSE(FREE_ST_LOST()) << "nothing lost yet";
  lines(1);
  EXPECT_FALSE(FREE_ST_CHECK(1));
  EXPECT_TRUE(FREE_ST_LOST());
  EXPECT_FALSE(FREE_ST_LOST()) << "told once";
  lines(2);
  EXPECT_TRUE(FREE_ST_LOST()) << "lost again: told again";
  lines(1);
  SHEET_REC sheet{};
  FREE_ST_OPEN(&sheet, 64, 1, 2);
  EXPECT_FALSE(FREE_ST_LOST()) << "a new list";
}

TEST_F(FreeList, ColumnAndLineLimits) {
  text(std::string(100, 'a'));
  FREE_ST_LF(1);
  EXPECT_EQ(rec_->line(2, 1), std::string(80, 'a')) << "texts are cut to 80";

  FREE_ST_SPACE(200);
  text("X");  // column 180: the line is full
  FREE_ST_LF(1);
  EXPECT_EQ(rec_->line(2, 2), std::string(179, ' ') + "X");

  for (int i = 0; i < 3; ++i) text(std::string(80, 'b'));
  FREE_ST_SPACE(5);
  FREE_ST_LF(1);
  EXPECT_EQ(rec_->line(2, 3), std::string(180, 'b'));

  // A title at column 180 adds only its escapes, as far as the line has room.
  text(std::string(80, 'c'));
  text(std::string(80, 'c'));
  text(std::string(19, 'c'));  // column 180, 179 bytes
  FREE_ST_TITLE(p("T").raw());
  FREE_ST_LF(1);
  EXPECT_EQ(rec_->line(2, 4), std::string(179, 'c') + "\x1B");

  text("ab");
  FREE_ST_TITLE(p("TITLE").raw());
  text("z");
  FREE_ST_LF(1);
  EXPECT_EQ(rec_->line(2, 5), "ab\x1B(1TITLE\x1B(0z");

  // A double-byte character is never cut in half by the 180-byte limit.
  text(std::string(80, 'f'));
  text(std::string(80, 'f'));
  text(std::string(19, 'f'));
  text("漢");  // would take bytes 180 and 181
  FREE_ST_LF(1);
  EXPECT_EQ(rec_->line(2, 6), std::string(179, 'f'));
}

TEST_F(FreeList, NumbersAndAnglesAppendedByCount) {
  FMPRA(12.3456, 3, 3, 1, 7);
  FREE_ST_SPACE(1);
  FMPRA(-5.0, 4, 0, 1, 4);
  FREE_ST_SPACE(1);
  ANGPRA(0.5, 3, 0, 1, 8);
  FREE_ST_LF(1);
  EXPECT_EQ(rec_->line(2, 1), " 12.346   -5 28-38-52");
}

TEST(Haihun, OnlyByteB0BecomesAHyphen) {
  struct Case {
    std::string in, out;
  } cases[] = {{"ABC", "ABC"}, {"1\xB0" "2", "1-2"}, {"\xB0\xB0", "--"}, {"", ""}};
  for (auto& c : cases) {
    qor::PStr t(c.in);
    HAIHUN_CHG(t.raw());
    EXPECT_EQ(t.str(), c.out);
  }
}

class InputList : public ::testing::Test {
 protected:
  std::string file() {
    return qortest::read_file(qor::host_path("INPUT.LST").path);
  }
  qortest::TempWorkspace ws_;
};

TEST_F(InputList, LinesAndBlankLines) {
  IPE_ST_OPEN(p("TITLE").raw());
  IPE_ST_TITLE(p("AB").raw());
  IPE_ST_SPACE(2);
  IPE_ST_TEXT(p(std::string(90, 'x')).raw());
  IPE_ST_LF(3);
  IPE_ST_TEXT(p("C").raw());
  IPE_ST_LF(0);
  IPE_ST_LF(1);
  IPE_ST_SPACE(300);
  IPE_ST_LF(1);
  IPE_ST_CLOSE();
  EXPECT_EQ(file(), "AB  " + std::string(80, 'x') + "\r\n \r\n \r\nC\r\n\r\n" +
                        std::string(180, ' ') + "\r\n");
  // Opening again empties the file.
  IPE_ST_OPEN(p("").raw());
  IPE_ST_CLOSE();
  EXPECT_EQ(file(), "");
}

}  // namespace
