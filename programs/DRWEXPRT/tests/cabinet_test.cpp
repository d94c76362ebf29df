// The drawing table filled from the sheets of the cabinet position: dates,
// continuation headers, sheets left out, names and list lines, and the
// limit of 200 entries.
#include <gtest/gtest.h>

#include <filesystem>

#include "cabinet_fixture.h"
#include "memo.h"

using namespace drwexprt;
using drwexprt_test::sheet_names;
using drwexprt_test::drawing_bytes;

namespace {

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
