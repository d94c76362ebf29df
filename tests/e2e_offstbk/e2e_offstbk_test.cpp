// The offset-point field book OFFSTBK1 run by name under qorhost (MPE_AP:
// tag, selection kind 7, form id) on input sheets "08642_00" filed into
// the session's workspace with its points in the drawing: the printed
// book, and the angle, distance, point-attribute and check-point tables
// read back by the dBASE reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "offstbk_fixture.h"
#include "qortest/dbf_reader.h"
#include "qortest/golden.h"
#include "radial_host.h"

namespace offtest {
namespace {

namespace fs = std::filesystem;

std::string utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

class E2eOffstbk : public radtest::HostSession<OffsetData> {
 protected:
  // The points of both instrument stations; element ids of K10 and K30.
  void drawing() {
    with_servers([&] {
      k10_ = point(10, "K10", 1000, 1000);
      point(11, "B11", 1150, 1000);
      point(21, "P21", 0, 0);
      point(22, "P22", 0, 0);
      point(23, "C23", 0, 0);
      k30_ = point(30, "K30", 2000, 2000);
      point(31, "B31", 2100, 2000);
      point_attributes();
    });
  }
  // Operations naming the sheets (and their instrument points' elements).
  void select(std::vector<std::pair<int32_t, int32_t>> sheets) {
    std::vector<std::string> items;
    with_servers([&] {
      for (auto [sheet, element] : sheets)
        items.push_back(radtest::RadialData::operation_item(operation(sheet, element),
                                                            offstbk::kProgram));
    });
    oplogsrv::set_selection(7, items);
  }
  qortest::Run run() { return run_tagged("OFFSTBK", "OFFSTBK1", 7, kBookFormId); }
  static void answered(const qortest::Run& r, int answer) {
    ASSERT_EQ(r.code, 0) << r.out;
    char expect[40];
    std::snprintf(expect, sizeof expect, "recv 1: 1 byte: %02X", answer);
    EXPECT_NE(r.out.find(expect), std::string::npos) << r.out;
  }
  std::string books() {
    std::string out;
    for (const auto& s : sheets_of(kBookForm)) out += radtest::RadialData::book_text(s, 64);
    return out;
  }
  // A table of the workspace by its file name.
  fs::path table(const std::u8string& name) {
    for (const auto& e : fs::recursive_directory_iterator(host.dir()))
      if (e.path().filename() == fs::path(name)) return e.path();
    return {};
  }
  std::string tables() {
    std::vector<fs::path> files;
    for (const auto* n : {u8"角度ＤＢ.DBF", u8"距離ＤＢ.DBF", u8"点属性.DBZ", u8"地籍点検.DBF"}) {
      const fs::path p = table(n);
      EXPECT_FALSE(p.empty()) << reinterpret_cast<const char*>(n);
      files.push_back(p);
    }
    auto dump = qortest::dbf_dump(files, host.dir() / "tables.txt");
    return dump ? *dump : "no reader";
  }
  int32_t k10_ = 0, k30_ = 0;
};

TEST_F(E2eOffstbk, BookAndTables) {
  drawing();
  with_servers([&] {
    two_faces();
    single_face();
  });
  select({{21, k10_}, {22, k30_}});
  answered(run(), 0);
  const std::string b = books();
  qortest::expect_golden_file(std::string(OFFSTBK_GOLDEN) + "/offstbk1_e2e.txt", b);
  // Two books, the first of two pages with the 定数差 line.
  EXPECT_NE(b.find("=== page 2"), std::string::npos);
  EXPECT_NE(b.find(utf8(u8"定数差")), std::string::npos);

  const std::string t = tables();
  qortest::expect_golden_file(std::string(OFFSTBK_GOLDEN) + "/offstbk1_e2e_tables.txt", t);
  if (t != "no reader") {
    // Accuracy codes: P21 (kind 0) 61, P22 (kind 1) 53, P32 61, P33 53.
    for (const char* row : {"\n21|0|0|61\n", "\n22|0|0|53\n", "\n32|0|0|61\n", "\n33|0|0|53\n"})
      EXPECT_NE(t.find(row), std::string::npos) << row << t;
    // Check points: C23 of kind 1; the backsights B11 and B31 of kind 3
    // only.
    EXPECT_NE(t.find("\n23|10|11|1|"), std::string::npos) << t;
    EXPECT_NE(t.find("\n11|10|11|3|"), std::string::npos) << t;
    EXPECT_EQ(t.find("\n11|10|11|1|"), std::string::npos) << t;
  }
}

// An input sheet the sheet server refuses to open: no book is printed,
// nothing registered.
TEST_F(E2eOffstbk, UnreadableSheetIsSkipped) {
  drawing();
  with_servers([&] { two_faces(); });
  select({{21, k10_}});
  std::ofstream(shtdbmgr::forms_file(), std::ios::app) << "\n[test]\nfailopens=08642_00\n";
  const qortest::Run r = run();
  ASSERT_EQ(r.code, 0) << r.out;
  for (const auto& sheet : sheets_of(kBookForm))
    EXPECT_EQ(radtest::RadialData::book_text(sheet, 64), "");
  EXPECT_TRUE(table(u8"角度ＤＢ.DBF").empty());
}

}  // namespace
}  // namespace offtest
