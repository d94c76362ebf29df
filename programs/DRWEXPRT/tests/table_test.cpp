// The drawing table filled from the cabinet, its list line, numbers and
// re-orderings, and the check order of the marks.
#include <gtest/gtest.h>

#include <vector>

#include "cabinet_fixture.h"
#include "memo.h"

using namespace drwexprt;
using drwexprt_test::drawing_bytes;

namespace {

std::vector<int32_t> check_order() {
  std::vector<int32_t> out;
  int32_t index = 0;
  CHKMEM_READ_START();
  while (CHKMEM_READING(&index)) out.push_back(index);
  return out;
}

std::vector<std::string> sheet_names() {
  std::vector<std::string> out;
  for (int32_t i = 1; i <= MEM_COUNT(); ++i) {
    std::string s;
    REP_SRC_UNAME(i, &s);
    out.push_back(std::string(qor::trim_right(s)));
  }
  return out;
}

// A table of `n` entries with dates falling by index, so that the table
// keeps the order they were added in.
void plain_table(int32_t n) {
  MEM_INIT();
  for (int32_t i = 1; i <= n; ++i) {
    MemEntry e{};
    set_field(e.uname, "S" + std::to_string(i), 20);
    e.date_key = 100000 - i;
    MEM_ADD(e);
  }
}

class CheckOrder : public ::testing::Test {
 protected:
  void SetUp() override {
    CHKMEM_INIT();
    plain_table(12);
  }
  void TearDown() override {
    MEM_FINI();
    CHKMEM_FINI();
  }
};

TEST_F(CheckOrder, ReadsMarksInTheOrderTheyWereSet) {
  struct Case {
    std::vector<int32_t> on, off, want;
  };
  const Case cases[] = {
      {{5, 2, 9}, {2}, {5, 9}},
      {{5, 2, 9}, {}, {5, 2, 9}},
      {{3, 3, 1}, {}, {3, 1}},       // a second mark of one entry keeps its place
      {{4, 7}, {4, 7}, {}},
      {{4}, {8}, {4}},               // unmarking an unmarked entry changes nothing
  };
  for (const Case& c : cases) {
    CHKMEM_CLEAR();
    for (int32_t i : c.on) CHECK_ON(i);
    for (int32_t i : c.off) CHECK_OFF(i);
    EXPECT_EQ(check_order(), c.want);
  }
}

TEST_F(CheckOrder, UnmarkingTheLastMarkEmptiesTheList) {
  CHECK_ON(3);
  CHECK_ON(6);
  CHECK_OFF(3);
  EXPECT_EQ(CHKMEM_USED(), 2);
  CHECK_OFF(6);
  EXPECT_EQ(CHKMEM_USED(), 0);
  EXPECT_EQ(CHKMEM_REMOVED(), 0);
  CHECK_ON(8);
  int32_t position = 0;
  ASSERT_TRUE(CHKMEM_SERCH(8, &position));
  EXPECT_EQ(position, 1);
}

TEST_F(CheckOrder, AFullListNeverOverwritesTheFirstSlot) {
  // Entry 1 stays marked while entry 2 is marked and unmarked until the
  // slots of all 256 pages are used up and more.
  CHECK_ON(1);
  for (int32_t k = 0; k < kChkSlots + 10; ++k) {
    CHECK_ON(2);
    CHECK_OFF(2);
  }
  CHECK_ON(2);
  EXPECT_EQ(check_order(), (std::vector<int32_t>{1, 2}));
  CHECK_OFF(1);
  EXPECT_EQ(check_order(), (std::vector<int32_t>{2}));
}

TEST(CheckOrderPosition, PagesOf256AndNothingBeyondPage256) {
  struct Case {
    int32_t position, page, slot;
  };
  for (const Case& c : {Case{1, 1, 1}, Case{256, 1, 256}, Case{257, 2, 1}, Case{65536, 256, 256},
                        Case{65537, 1, 1}}) {
    int32_t page = 0, slot = 0;
    CHKMEM_POS(c.position, &page, &slot);
    EXPECT_EQ(page, c.page) << c.position;
    EXPECT_EQ(slot, c.slot) << c.position;
  }
}

TEST_F(CheckOrder, NextFreeNumberAndTakenNumbers) {
  DEF_DST_FNAME(1, "A");
  DEF_DST_RNO(1, 1);
  DEF_DST_FNAME(2, "A");
  DEF_DST_RNO(2, 2);
  DEF_DST_FNAME(3, "A");
  DEF_DST_RNO(3, 4);
  DEF_DST_FNAME(4, "B");
  DEF_DST_RNO(4, 3);
  EXPECT_EQ(GET_NXT_RNO("A"), 3);
  EXPECT_EQ(GET_NXT_RNO("B"), 1);
  EXPECT_EQ(GET_NXT_RNO("C"), 1);
  EXPECT_TRUE(DEF_RNO_CHECK(5, "A", 4));
  EXPECT_FALSE(DEF_RNO_CHECK(3, "A", 4));  // the entry itself does not count
  EXPECT_FALSE(DEF_RNO_CHECK(5, "A", 3));
  EXPECT_TRUE(DEF_FNAME_CHECK(5, "B"));
  EXPECT_FALSE(DEF_FNAME_CHECK(4, "B"));
}

TEST(NextNumber, AllNinetyNineTakenGivesZero) {
  CHKMEM_INIT();
  plain_table(kMaxEntries);
  for (int32_t i = 1; i <= 99; ++i) {
    DEF_DST_FNAME(i, "KOUZU");
    DEF_DST_RNO(i, i);
  }
  EXPECT_EQ(GET_NXT_RNO("KOUZU"), 0);
  DEF_DST_RNO(50, 0);
  EXPECT_EQ(GET_NXT_RNO("KOUZU"), 50);
  MEM_FINI();
  CHKMEM_FINI();
}

TEST_F(CheckOrder, FailedRunListsTheRestFirst) {
  // Five marked in the order 9, 2, 5, 11, 7; the first two were written and
  // lose their marks; the rest come first, the others after them by date.
  for (int32_t i : {9, 2, 5, 11, 7}) CHECK_ON(i);
  CHECK_OFF(9);
  CHECK_OFF(2);
  MEM_TBL_SORT();
  EXPECT_EQ(sheet_names(), (std::vector<std::string>{"S5", "S7", "S11", "S1", "S2", "S3", "S4",
                                                     "S6", "S8", "S9", "S10", "S12"}));
  EXPECT_EQ(check_order(), (std::vector<int32_t>{1, 2, 3}));
  for (int32_t i = 1; i <= 12; ++i) EXPECT_EQ(CHECKKING(i), i <= 3) << i;
}

TEST_F(CheckOrder, OverwriteFlagsFirstThenCleared) {
  CHECK_ON(4);
  CHECK_ON(6);
  DEF_UWAGAKI(6, true);
  MEM_TBL_UWAGAKI_SORT();
  EXPECT_EQ(sheet_names().front(), "S6");
  for (int32_t i = 1; i <= 12; ++i) EXPECT_EQ(MEM_ENTRY(i)->uwagaki, 0);
  // Marks rebuilt in table order: S6 (now 1), then S4 (now 5).
  EXPECT_EQ(check_order(), (std::vector<int32_t>{1, 5}));
}

class Table : public drwexprt_test::CabinetTest {
 protected:
  void SetUp() override {
    CabinetTest::SetUp();
    CHKMEM_INIT();
    MEM_INIT();
  }
  void TearDown() override {
    MEM_FINI();
    CHKMEM_FINI();
    CabinetTest::TearDown();
  }
};

TEST_F(Table, FilledFromTheCabinetNewestFirst) {
  sheet("平面図 その1", "HEIMEN.001", drawing_bytes({2019, 4, 1}, 3));
  sheet("old plan", "OLD.001", drawing_bytes({1999, 12, 31}));
  sheet("split", "SPLIT.001", drawing_bytes({2021, 7, 9}, 1, true));
  sheet("no file", "NONE.001", "");
  sheet("not a drawing", "LIST.001", drawing_bytes({2022, 1, 1}), 2);
  sheet("short", "SHORT.001", std::string(100, 'x'));
  sheet("A.B*C:D/E?F<G>H", "PUNCT.001", drawing_bytes({2020, 1, 1}));
  int32_t count = 0;
  MAKE_MEM_TBL(&count);
  ASSERT_EQ(count, 4);
  EXPECT_EQ(sheet_names(), (std::vector<std::string>{"split", "A.B*C:D/E?F<G>H", "平面図 その1",
                                                     "old plan"}));
  // The list line: sheet name in 20, size in 5, date, the glyph and the
  // destination name in 9 with the number.
  auto line = [](std::string sheet, const char* size, const char* date, std::string name) {
    sheet.resize(20, ' ');
    name.resize(9, ' ');
    return sheet + " " + size + " " + date + "\xF0\xA2[" + name + "－]";
  };
  struct Want {
    int32_t index;
    std::string name, line;
    int32_t key;
  };
  const Want want[] = {
      // continuation header: the date of the second record
      {1, "split", line("split", "    4", "21/07/09", "split"), 41 * 365 + 7 * 30 + 9},
      {2, "ABCDEFGH", line("A.B*C:D/E?F<G>H", "    2", "20/01/01", "ABCDEFGH"), 40 * 365 + 31},
      // blanks removed, cut to 8 bytes without splitting a character
      {3, "平面図そ", line("平面図 その1", "    6", "19/04/01", "平面図そ"), 39 * 365 + 121},
      {4, "oldplan", line("old plan", "    2", "99/12/31", "oldplan"), 19 * 365 + 360 + 31},
  };
  for (const Want& w : want) {
    std::string name, shown;
    REP_DST_FNAME(w.index, &name);
    GET_DSP_INF(w.index, &shown);
    EXPECT_EQ(name, w.name) << w.index;
    EXPECT_EQ(shown, w.line) << w.index;
    EXPECT_EQ(shown.size(), 50u) << w.index;
    EXPECT_EQ(MEM_ENTRY(w.index)->date_key, w.key) << w.index;
    std::string remarks;
    REP_BKO(w.index, &remarks);
    EXPECT_EQ(remarks, std::string(60, ' '));
  }
  DEF_DST_RNO(4, 7);
  std::string numbered;
  GET_DSP_INF(4, &numbered);
  EXPECT_EQ(numbered.substr(37), "[oldplan  07]");
}

TEST_F(Table, TakesTheFirst200Drawings) {
  // One sheet through the cabinet's set-up, then its section copied for the
  // other 202 straight into the cabinet file (a write per key would take
  // long for so many sheets).
  flsvc::Sheet first;
  first.form = drwexprt_test::kForm;
  first.user_name = "sheet 1";
  first.data_name = "D1.001";
  flsvc::put_sheet(1, first);
  flsvc::place_sheet(1, 1, 1);
  const std::filesystem::path file = flsvc::cabinet_file();
  std::string text = qortest::read_file(file);
  const size_t from = text.find("[sheet.1]");
  ASSERT_NE(from, std::string::npos) << text;
  const size_t to = text.find("\n[", from + 1);
  const std::string section = text.substr(from, to == std::string::npos ? std::string::npos : to - from);
  std::string more, place = "\n[place.1.1]\ncount=203\n";
  for (int i = 1; i <= 203; ++i) {
    std::string copy = section;
    for (const auto& [a, b] : {std::pair<std::string, std::string>{"[sheet.1]", "[sheet." + std::to_string(i) + "]"},
                               {"sheet 1", "sheet " + std::to_string(i)},
                               {"D1.001", "D" + std::to_string(i) + ".001"}}) {
      copy.replace(copy.find(a), a.size(), b);
    }
    if (i > 1) more += "\n" + copy + "\n";
    place += "e" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    qortest::write_suite_file(("B:\\CAB\\D" + std::to_string(i) + ".001").c_str(),
                              drawing_bytes({2000, 1, int16_t(i % 28 + 1)}));
  }
  const size_t old_place = text.find("[place.1.1]");
  ASSERT_NE(old_place, std::string::npos);
  size_t old_end = text.find("\n[", old_place + 1);
  text.erase(old_place, old_end == std::string::npos ? std::string::npos : old_end + 1 - old_place);
  qortest::write_file(file, text + more + place);
  int32_t count = 0;
  MAKE_MEM_TBL(&count);
  EXPECT_EQ(count, kMaxEntries);
  for (int32_t i = 1; i <= count; ++i) {
    std::string name;
    REP_SRC_UNAME(i, &name);
    int n = std::stoi(name.substr(6));
    EXPECT_LE(n, 200) << "sheet " << n << " beyond the first 200";
  }
}

}  // namespace
