// The angle-observation books run by name under qorhost (MPE_AP: tag,
// selection kind 7, form id) on input sheets filed into the session's
// workspace; ANGOBSB3's calculation task is the stand-in ANGCALC1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "angobs_fixture.h"
#include "calctasks/calctasks.h"
#include "qortest/dbf_reader.h"
#include "qortest/golden.h"
#include "radial_host.h"

namespace angtest {
namespace {

std::string utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

class E2eAngobs : public radtest::HostSession<AngobsData> {
 protected:
  // Operations for the sheets: 6202 items for sheets 11 and 12 (or those
  // given), a 6203 item for sheet 13.
  void select(std::vector<std::pair<int32_t, int16_t>> sheets) {
    std::vector<std::string> items;
    with_servers([&] {
      for (auto [sheet, program] : sheets)
        items.push_back(operation_item(operation(sheet, program), program));
    });
    oplogsrv::set_selection(7, items);
  }
  qortest::Run run(const char* program) {
    return run_tagged("ANGOBS", program, 7, kBookFormId);
  }
  static void answered(const qortest::Run& r, int answer) {
    ASSERT_EQ(r.code, answer == 0 ? 0 : 4) << r.out;  // 4: the task answered a failure
    char expect[40];
    std::snprintf(expect, sizeof expect, "recv 1: 1 byte: %02X", answer);
    EXPECT_NE(r.out.find(expect), std::string::npos) << r.out;
  }
  std::string books() {
    std::string out;
    for (const auto& s : sheets_of(kBookForm)) out += radtest::RadialData::book_text(s, 65);
    return out;
  }
  std::string tables() {
    const std::filesystem::path folder = qor::host_path("B:\\SHEET").path;
    auto dump = qortest::dbf_dump({folder / u8"角度ＤＢ.DBF", folder / u8"距離ＤＢ.DBF"},
                                  host.dir() / "tables.txt");
    return dump ? *dump : "no reader";
  }
  void file_sheets() {
    with_servers([&] {
      two_sets();
      three_sets();
      detail();
    });
  }
};

// The averages line of a target (in any of the books): what follows its
// name.
std::string average_of(const std::string& book, const std::string& name) {
  const std::string head = utf8(u8"平　均　値"), end = utf8(u8"距  離  計  算  簿");
  for (size_t h = book.find(head); h != std::string::npos; h = book.find(head, h + 1)) {
    const size_t stop = book.find(end, h);
    const size_t at = book.find(name, h);
    if (at != std::string::npos && at < stop)
      return book.substr(at + name.size(), book.find('\n', at) - at - name.size());
  }
  return {};
}

TEST_F(E2eAngobs, Angobsb1BooksAndTables) {
  file_sheets();
  select({{11, 6202}, {13, 6203}, {12, 6202}});
  answered(run("ANGOBSB1"), 0);
  const std::string b = books();
  qortest::expect_golden_file(std::string(ANGOBS_GOLDEN) + "/angobsb1.txt", b);
  // The 6203 sheet was left alone.
  EXPECT_EQ(b.find("D8"), std::string::npos);

  // Plain face averaging of the raw readings gives the printed seconds:
  // T3 (45°00'10"+45°00'07"+45°00'12"+45°00'11")/4, T4 120°30'20.75",
  // T6 over three sets.
  const double set1 = (10 + 7) / 2.0, set2 = (12 + 11) / 2.0;
  const long t3 = std::lround((set1 + set2) / 2.0);
  EXPECT_NE(average_of(b, "T3").find(" 45 00 " + std::string(t3 < 10 ? "0" : "") +
                                     std::to_string(t3)),
            std::string::npos)
      << average_of(b, "T3");
  const long t4 = std::lround((20 + 21 + 22 + 20) / 4.0);
  EXPECT_NE(average_of(b, "T4").find("120 30 " + std::to_string(t4)), std::string::npos)
      << average_of(b, "T4");
  const long t6 = std::lround((0 + 2 + 2 + 2 + 4 + 2) / 6.0);
  EXPECT_NE(average_of(b, "T6").find("100 00 0" + std::to_string(t6)), std::string::npos)
      << average_of(b, "T6");

  const std::string t = tables();
  qortest::expect_golden_file(std::string(ANGOBS_GOLDEN) + "/angobsb1_tables.txt", t);
  // The backsight row of sheet 12 (T3 -> K1, no distance of its own) took
  // the spherical distance of the reverse record K1 -> T3 of sheet 11.
  if (t != "no reader") {
    EXPECT_NE(t.find("\n1|3|84.5955|100.002|1.4|1.6|12.345|99.621|"), std::string::npos) << t;
    EXPECT_NE(t.find("\n3|1|0.0|0.0|1.4|0.0|12.345|99.621|"), std::string::npos) << t;
  }
}

TEST_F(E2eAngobs, Angobsb2TakesItsOwnItems) {
  file_sheets();
  select({{11, 6202}, {13, 6203}});
  answered(run("ANGOBSB2"), 0);
  const std::string b = books();
  qortest::expect_golden_file(std::string(ANGOBS_GOLDEN) + "/angobsb2.txt", b);
  EXPECT_EQ(b.find("T3"), std::string::npos);
  qortest::expect_golden_file(std::string(ANGOBS_GOLDEN) + "/angobsb2_tables.txt", tables());
}

// Only selection kind 7 is served.
TEST_F(E2eAngobs, OtherSelectionKindsAreLeftAlone) {
  file_sheets();
  select({{11, 6202}});
  const qortest::Run r = run_tagged("ANGOBS", "ANGOBSB1", 2, kBookFormId);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(sheets_of(kBookForm).empty());
}

// ANGOBSB3: ANGCALC1 is asked for every sheet, the operation state is
// restored, nothing is registered, the book is printed two columns left.
TEST_F(E2eAngobs, Angobsb3AfterTheCalculationTask) {
  file_sheets();
  select({{11, 6202}, {12, 6202}});
  const oplogsrv::State before = oplogsrv::load();
  answered(run("ANGOBSB3"), 0);
  EXPECT_EQ(log(calctasks::kLogName),
            "ANGCALC1 tag \"        \" sheet \"06202_IN\" 11\n"
            "ANGCALC1 tag \"        \" sheet \"06202_IN\" 12\n");
  const oplogsrv::State after = oplogsrv::load();
  EXPECT_EQ(after.now_id, before.now_id);
  for (const auto& [client, sense] : after.sense) {
    auto it = before.sense.find(client);
    EXPECT_EQ(sense, it == before.sense.end() ? 0 : it->second) << client;
  }
  const std::string b = books();
  qortest::expect_golden_file(std::string(ANGOBS_GOLDEN) + "/angobsb3.txt", b);
  EXPECT_EQ(b.find(utf8(u8"距  離  計  算  簿")), std::string::npos);
  const std::string t = tables();
  // Tables opened, nothing stored: the dump holds the two headings only.
  EXPECT_EQ(std::count(t.begin(), t.end(), '\n') <= 4 || t == "no reader", true) << t;
}

// ANGCALC1 rebuilding sheet 11's field book from sheet 12: the book is
// printed from the rebuilt sheet (sheet 12's instrument point and targets),
// and the input sheet written back holds the rebuilt book.
TEST_F(E2eAngobs, Angobsb3PrintsTheBookTheTaskRebuilt) {
  file_sheets();
  ASSERT_TRUE(calctasks::set_rebuild(11, 12));
  select({{11, 6202}});
  answered(run("ANGOBSB3"), 0);
  const auto sheets = sheets_of(kBookForm);
  ASSERT_EQ(sheets.size(), 1u);
  const std::string book = radtest::RadialData::book_text(sheets[0], 65);
  EXPECT_NE(book.find("(T6"), std::string::npos) << book;
  EXPECT_EQ(book.find("(T4"), std::string::npos) << book;
  EXPECT_EQ(log(calctasks::kLogName), "ANGCALC1 tag \"        \" sheet \"06202_IN\" 11\n");
  // A source that is not there: the rebuild fails, the sheet is skipped.
  ASSERT_TRUE(calctasks::set_rebuild(11, 99));
  answered(run("ANGOBSB3"), 0);
  EXPECT_NE(log(calctasks::kLogName).find("ANGCALC1 rebuild 11 from 99 failed"), std::string::npos);
  EXPECT_NE(console().find(utf8(u8"観測手簿の再計算ができませんでした")), std::string::npos);
}

// The calculation task answering 1 for sheet 11: that sheet is skipped
// with a message, sheet 12 is printed.
TEST_F(E2eAngobs, Angobsb3SkipsASheetTheTaskFailed) {
  file_sheets();
  ASSERT_TRUE(calctasks::set_answer("ANGCALC1", 1, 11));
  select({{11, 6202}, {12, 6202}});
  answered(run("ANGOBSB3"), 0);
  EXPECT_NE(console().find(utf8(u8"観測手簿の再計算ができませんでした")), std::string::npos);
  const auto sheets = sheets_of(kBookForm);
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_NE(radtest::RadialData::book_text(sheets[0], 65).find("(T6"), std::string::npos);
}

// Two sheets, the first rejected (a target found in two further columns
// only), the second printed: the answer is that of the last.
TEST_F(E2eAngobs, FirstSheetFailsSecondSucceeds) {
  with_servers([&] {
    renamed_target(14);
    three_sets(12);
  });
  select({{14, 6202}, {12, 6202}});
  answered(run("ANGOBSB1"), 0);
  EXPECT_NE(console().find(utf8(u8"入力データに誤りがあります")), std::string::npos);
  const auto sheets = sheets_of(kBookForm);
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_NE(radtest::RadialData::book_text(sheets[0], 65).find("(T6"), std::string::npos);
  // The failed sheet alone: answer 1.
  select({{14, 6202}});
  answered(run("ANGOBSB1"), 1);
}

// A sheet of 501 sightings exceeds the 500 records of the book: refused
// as an input error, nothing printed.
TEST_F(E2eAngobs, SheetBeyondTheBlockIsRefused) {
  with_servers([&] {
    std::vector<Rec> recs;
    for (int i = 0; i < 501; ++i) recs.push_back({i % 2, 1 + i / 2, "P", dms(i % 360, 0, 0)});
    sheet("06202_IN", 15, header(1, "P", 2, "P"), recs);
  });
  select({{15, 6202}});
  answered(run("ANGOBSB1"), 1);
  EXPECT_NE(console().find(utf8(u8"入力データに誤りがあります")), std::string::npos);
  EXPECT_TRUE(sheets_of(kBookForm).empty());
}

}  // namespace
}  // namespace angtest
