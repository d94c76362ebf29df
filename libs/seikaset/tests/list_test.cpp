// The list file "KYS1LIST.HMN": lookups by list number and kind with the
// group check, replacement, the per-kind name table, form pages, and files
// that are not whole.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "seikaset/seikaset.h"

namespace {

QSEK_ENTRY entry(const std::string& name, int kind) {
  QSEK_ENTRY e{};
  qor::pstr_set(e.qsek_name, name, 16);
  e.qsek_kind = static_cast<uint8_t>(kind);
  e.carried[0] = 0x5A;
  return e;
}

std::string name_of(const uint8_t* p) { return std::string(qor::pstr_view(p)); }

class ListFile : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(STT_QSEK(), 0); }
  void TearDown() override { END_QSEK(); }
  std::string bytes() { return qortest::read_file(qor::host_path("KYS1LIST.HMN").path); }
  qortest::TempWorkspace ws_;
  int32_t st_ = 99;
};

TEST_F(ListFile, NewFileAndGroupConflicts) {
  EXPECT_EQ(bytes().size(), 4096u);
  QSEK_CTL c{};
  GET_QSEK_CTL(&c);
  EXPECT_EQ(c.qsek_ver, 100);
  QSEK_ENTRY got{};
  GET_QSEK_1DATA(3, 1, &got, &st_);
  EXPECT_EQ(st_, -1);

  QSEK_ENTRY e = entry("TABLE-A", 1);
  PUT_QSEK_1DATA(3, &e, &st_);
  ASSERT_EQ(st_, 0);
  struct Case {
    int list, kind, status;
  } cases[] = {{3, 1, 0}, {3, 2, -2}, {3, 5, -1}, {4, 2, -1}, {0, 1, -1}};
  for (const Case& k : cases) {
    GET_QSEK_1DATA(k.list, k.kind, &got, &st_);
    EXPECT_EQ(st_, k.status) << k.list << "/" << k.kind;
  }
  GET_QSEK_1DATA(3, 1, &got, &st_);
  EXPECT_EQ(name_of(got.qsek_name), "TABLE-A");
  EXPECT_EQ(got.carried[0], 0x5A);
}

TEST_F(ListFile, ReplacementKeepsTheFormPageAndSurvivesReopen) {
  QSEK_ENTRY e = entry("FIRST", 7);
  PUT_QSEK_1DATA(9, &e, &st_);
  uint8_t page[4096], back[4096] = {};
  std::memset(page, 0xC3, sizeof page);
  PUT_QSEK_1FORM(9, 7, page, &st_);
  ASSERT_EQ(st_, 0);
  QSEK_ENTRY second = entry("SECOND", 7);
  PUT_QSEK_1DATA(9, &second, &st_);
  QSEK_ENTRY got{};
  GET_QSEK_1DATA(9, 7, &got, &st_);
  EXPECT_EQ(name_of(got.qsek_name), "SECOND");
  EXPECT_EQ(got.form_page, 1);
  QSEK_NAME_ROW rows[QSEK_NAME_ROWS];
  GET_QSEK_QNAME(7, rows, &st_);
  EXPECT_EQ(st_, 0);
  EXPECT_EQ(rows[1].name[0], 0);  // one entry only: replaced, not added

  ASSERT_EQ(END_QSEK(), 0);
  EXPECT_EQ(bytes().size(), 8192u);
  ASSERT_EQ(STT_QSEK(), 0);
  GET_QSEK_1FORM(9, 7, back, &st_);
  EXPECT_EQ(st_, 0);
  EXPECT_EQ(std::memcmp(page, back, sizeof page), 0);
  GET_QSEK_1DATA(9, 7, &got, &st_);
  EXPECT_EQ(name_of(got.qsek_name), "SECOND");
}

// Every entry can be of one kind: the name table lists all 120, the last
// one included, and a freed entry in the middle is skipped.
TEST_F(ListFile, NameTableHoldsEveryEntryOfAKind) {
  for (int i = 1; i <= 120; ++i) {
    QSEK_ENTRY e = entry("N" + std::to_string(i) + "-0123456789ABCDEFGH", 13);
    PUT_QSEK_1DATA(i, &e, &st_);
    ASSERT_EQ(st_, 0) << i;
  }
  QSEK_ENTRY more = entry("MORE", 14);
  PUT_QSEK_1DATA(121, &more, &st_);
  EXPECT_EQ(st_, -1);  // no free entry
  DEL_QSEK_DATA(60, 13);
  QSEK_NAME_ROW rows[QSEK_NAME_ROWS];
  GET_QSEK_QNAME(13, rows, &st_);
  ASSERT_EQ(st_, 0);
  EXPECT_EQ(rows[58].list_no, 59);
  EXPECT_EQ(rows[59].list_no, 61);
  EXPECT_EQ(rows[118].list_no, 120);
  EXPECT_EQ(name_of(rows[118].name), "N120-0123456789A");  // cut at 16 in the entry
  EXPECT_EQ(rows[119].list_no, 0);
  EXPECT_EQ(rows[119].name[0], 0);
  QSEK_ENTRY got{};
  GET_QSEK_1DATA(120, 13, &got, &st_);
  EXPECT_EQ(st_, 0);
  GET_QSEK_QNAME(2, rows, &st_);
  EXPECT_EQ(st_, -1);
}

TEST_F(ListFile, PageNumbersStopAt120) {
  int32_t no = 0;
  for (int i = 1; i <= 120; ++i) ASSERT_EQ(GET_QSEK_NEWPNO(&no), 0);
  EXPECT_EQ(no, 120);
  EXPECT_EQ(GET_QSEK_NEWPNO(&no), -1);
  QSEK_CTL c{};
  GET_QSEK_CTL(&c);
  EXPECT_EQ(c.last_page, 120);
  // A page out of range or not in the file is not read.
  uint8_t page[4096];
  EXPECT_EQ(GET_QSEK_FORM(0, page), -1);
  EXPECT_EQ(GET_QSEK_FORM(121, page), -1);
  EXPECT_EQ(GET_QSEK_FORM(5, page), -1);
}

// A list file that is shorter than its control record or cut inside a page
// is not opened and is left as it is; a damaged control record (page
// counter and form pages past the table) gives -1 on use.
TEST(ListFileDamage, ShortFilesAndWildNumbers) {
  qortest::TempWorkspace ws;
  const auto path = qor::host_path("KYS1LIST.HMN").path;
  for (size_t size : {size_t(10), size_t(4096 + 100)}) {
    std::string junk(size, '\x7F');
    qortest::write_file(path, junk);
    EXPECT_EQ(STT_QSEK(), -1);
    EXPECT_EQ(END_QSEK(), 0);
    EXPECT_EQ(qortest::read_file(path), junk);
  }
  QSEK_CTL c{};
  c.qsek_ver = 100;
  c.last_page = 30000;
  c.list_no[0] = 200;
  c.entry[0].qsek_kind = 4;
  c.entry[0].form_page = -7;
  qortest::write_file(path, std::string(reinterpret_cast<const char*>(&c), sizeof c));
  ASSERT_EQ(STT_QSEK(), 0);
  int32_t no = 0, st = 0;
  EXPECT_EQ(GET_QSEK_NEWPNO(&no), -1);
  uint8_t page[4096] = {};
  GET_QSEK_1FORM(200, 4, page, &st);
  EXPECT_EQ(st, -1);
  PUT_QSEK_1FORM(200, 4, page, &st);
  EXPECT_EQ(st, -1);
  END_QSEK();
}

}  // namespace
