// The traverse programs run by name under qorhost (MPE_AP: tag, selection
// kind, form id) on routes filed into the session's workspace; the outside
// tasks are the stand-ins TRVCALC1 and TRVENTWR.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "calctasks/calctasks.h"
#include "qortest/golden.h"
#include "radial_host.h"
#include "trav_fixture.h"

namespace travtest {
namespace {

std::string utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

class E2eTrav : public radtest::HostSession<TraverseData<radtest::RadialData>> {
 protected:
  // Route 7 (hand-checked) and route 8 (a straight route of `rows` rows),
  // their elements and operations; the stake kinds and route 7's accuracy.
  void file_routes(int rows = 40) {
    with_servers([&] {
      hand_route(7);
      long_route(8, rows);
      tables(7);
      eid7 = route(7, 7, &op7, travcalc::kProgram);
      eid8 = route(8, 8, &op8, travcalc::kProgram);
      // A point element whose operation also names the traverse system.
      point_eid = route(70, 8, &point_op, travcalc::kProgram, 101);
    });
  }
  qortest::Run run(const char* program, int kind, int form) {
    return run_tagged("TRAVERSE", program, kind, form);
  }
  static void answered_zero(const qortest::Run& r) {
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("recv 1: 1 byte: 00"), std::string::npos) << r.out;
  }

  int32_t eid7 = 0, eid8 = 0, point_eid = 0, op7 = 0, op8 = 0, point_op = 0;
};

TEST_F(E2eTrav, TravbookNormalBook) {
  file_routes();
  oplogsrv::set_selection(2, {element_item(point_eid), element_item(eid7), element_item(eid8)});
  answered_zero(run("TRAVBOOK", 2, kBookFormId));
  // Only the routes, each with both tasks.
  EXPECT_EQ(log(calctasks::kLogName),
            "TRVCALC1 tag \"        \" sheet \"08833_IN\" 7\n"
            "TRVENTWR tag \"        \" sheet \"08833_IN\" 7\n"
            "TRVCALC1 tag \"        \" sheet \"08833_IN\" 8\n"
            "TRVENTWR tag \"        \" sheet \"08833_IN\" 8\n");
  const auto books = sheets_of(kBookForm);
  ASSERT_EQ(books.size(), 1u);
  qortest::expect_golden_file(std::string(TRAV_GOLDEN) + "/book.txt", book_text(books[0], 35));
  // The computed input sheet went back to the sheet server.
  const auto rs = stored(7).dbs[1].records;
  EXPECT_NEAR(real(rs[1], R::kY), 1100.015, 1e-9);
}

TEST_F(E2eTrav, TravbookA4Book) {
  file_routes();
  oplogsrv::set_selection(7, {operation_item(op7, travcalc::kProgram),
                              operation_item(op8, travcalc::kProgram)});
  answered_zero(run("TRAVBOOK", 7, kA4FormId));
  const auto books = sheets_of(kA4Form);
  ASSERT_EQ(books.size(), 1u);
  qortest::expect_golden_file(std::string(TRAV_GOLDEN) + "/book_a4.txt", book_text(books[0], 25));
}

// The stake result tables of two computed routes in one sheet: each route
// from a page of its own, the header with the route-accuracy items.
TEST_F(E2eTrav, Travtsk2SheetRecords) {
  file_routes(12);
  oplogsrv::set_selection(2, {element_item(eid7), element_item(eid8)});
  answered_zero(run("TRAVBOOK", 2, kBookFormId));
  answered_zero(run("TRAVTSK2", 2, kSheetFormId));
  const auto sheets = sheets_of(kSheetForm);
  ASSERT_EQ(sheets.size(), 1u);
  const auto& heads = sheets[0].dbs[0].records;
  const auto& rows = sheets[0].dbs[1].records;
  ASSERT_EQ(heads.size(), 3u);   // one page of route 7, two of route 8
  ASSERT_EQ(rows.size(), 30u);   // 3 rows and 7 blank, 11 rows and 9 blank
  struct Row {
    size_t index;
    const char* name;
    double x, y, dist, dir;
    const char* kind;
  };
  const Row expect[] = {
      {0, "S1", 1000, 1000, 100.0, 90.0, ""},
      {1, "T3", 1000, 1100, 100.0, 90.0, "金属標"},
      {2, "E4", 1000, 1200, 0, 0, "金属標"},
      {10, "L0", 1000, 1000, 10.0, 90.0, ""},
      {20, "L10", 1000, 1100, 0, 0, ""},
  };
  for (const Row& e : expect) {
    SCOPED_TRACE(e.index);
    const std::string& r = rows[e.index];
    EXPECT_EQ(qor::cp932_to_utf8(text(r, 0)), (e.name + std::string(16, ' ')).substr(0, 16));
    EXPECT_NEAR(real(r, 41), e.x, 1e-9);
    EXPECT_NEAR(real(r, 49), e.y, 1e-9);
    EXPECT_NEAR(real(r, 57), e.dist, 1e-9);
    EXPECT_NEAR(real(r, 65), e.dir, 1e-9);
    EXPECT_EQ(text(r, 73), (e.kind + std::string(20, ' ')).substr(0, 20));
  }
  EXPECT_EQ(text(rows[3], 0), "");
  const std::string& h = heads[0];
  EXPECT_EQ(qor::cp932_to_utf8(text(h, 0)), "R7              ");
  EXPECT_EQ(i16(h, 17), 2);
  EXPECT_EQ(qor::cp932_to_utf8(text(h, 19)), utf8(u8"甲三"));
  EXPECT_EQ(i32(h, 24), 20001);
  EXPECT_EQ(i16(h, 28), 4);
  EXPECT_EQ(qor::cp932_to_utf8(text(h, 30)), "S1              ");
  EXPECT_EQ(qor::cp932_to_utf8(text(h, 47)), "E4              ");
  EXPECT_NEAR(real(h, 64), 0.0025, 1e-9);   // 25.4" truncated
  EXPECT_NEAR(real(h, 72), 0.0007, 1e-9);
  EXPECT_NEAR(real(h, 80), 0.123, 1e-9);
  EXPECT_NEAR(real(h, 88), 0.010, 1e-9);
  EXPECT_NEAR(real(h, 96), 200.010, 1e-9);
  // Route 8 has no accuracy record: those items stay blank.
  for (size_t p : {1u, 2u}) {
    EXPECT_EQ(qor::cp932_to_utf8(text(heads[p], 0)), "R8              ");
    EXPECT_EQ(i32(heads[p], 24), 0);
    EXPECT_NEAR(real(heads[p], 96), 0.0, 1e-12);
  }
}

// Selection kind 7: a sheet of its own for each route, from row 1.
TEST_F(E2eTrav, Travtsk2SheetPerOperation) {
  file_routes(12);
  oplogsrv::set_selection(2, {element_item(eid7), element_item(eid8)});
  answered_zero(run("TRAVBOOK", 2, kBookFormId));
  oplogsrv::set_selection(7, {operation_item(op7, travcalc::kProgram),
                              operation_item(op8, travcalc::kProgram)});
  answered_zero(run("TRAVTSK2", 7, kSheetFormId));
  const auto sheets = sheets_of(kSheetForm);
  ASSERT_EQ(sheets.size(), 2u);
  for (const auto& s : sheets) {
    const std::string first = qor::cp932_to_utf8(text(s.dbs[1].records.at(0), 0));
    EXPECT_TRUE(first == "S1              " || first == "L0              ") << first;
    EXPECT_EQ(s.dbs[1].records.size(), first[0] == 'S' ? 10u : 20u);
  }
}

// The calculation task answering 1 and a route of 202 stations (203 rows)
// leave both routes unprinted with their messages; the program still
// answers 0.
TEST_F(E2eTrav, FailedRoutesAreReported) {
  file_routes(203);
  ASSERT_TRUE(calctasks::set_answer("TRVCALC1", 1, 7));
  oplogsrv::set_selection(2, {element_item(eid7), element_item(eid8)});
  answered_zero(run("TRAVBOOK", 2, kBookFormId));
  EXPECT_EQ(log(calctasks::kLogName),
            "TRVCALC1 tag \"        \" sheet \"08833_IN\" 7\n"
            "TRVCALC1 tag \"        \" sheet \"08833_IN\" 8\n"
            "TRVENTWR tag \"        \" sheet \"08833_IN\" 8\n");
  // Nothing printed: the list sheet is not kept.
  EXPECT_TRUE(sheets_of(kBookForm).empty());
  const std::string c = console();
  EXPECT_NE(c.find(utf8(u8"路線名 7    :R7 の計算ができませんでした")), std::string::npos) << c;
  EXPECT_NE(c.find(utf8(u8"路線名 8    :R8 の計算ができませんでした")), std::string::npos) << c;
}

}  // namespace
}  // namespace travtest
