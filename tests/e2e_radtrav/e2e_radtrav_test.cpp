// The radial programs run by name under qorhost (MPE_AP: tag, selection
// kind, form id) on routes filed into the session's workspace; the outside
// tasks are the stand-ins RADCALC1 and RADENTWR.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "calctasks/calctasks.h"
#include "radial_host.h"

namespace radtest {
namespace {

// A u8 literal is char8_t in C++20 and does not convert to std::string. Its bytes are viewed as
// plain char so that it can be searched for in the console log.
std::string utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// Each test follows the same order: file the routes, store a selection, run one program, then read
// back the sheets and logs it left in the session.
class E2eRadial : public HostSession<RadialData> {
 protected:
  // Files the two routes of the book; their route elements and operations.
  void file_routes() {
    with_servers([&] {
      book_routes();
      // route() returns the element id and writes the operation id through its pointer argument,
      // so a test can select the same route either way: by element with kind 2, by operation with
      // kind 7.
      eid61 = route(61, 61, &op61);
      eid62 = route(62, 62, &op62);
      route63();
      route(63, 63, &op63);
      // A point element whose operation also names the radial traverse.
      point_eid = route(70, 62, &point_op, radtrav::kProgram, 101);
    });
  }
  // `kind` has to repeat the number given to set_selection() before the run.
  qortest::Run run(const char* program, int kind, int form) {
    return run_tagged("RADTRAV", program, kind, form);
  }

  // Zero until file_routes() has run, so a selection item built earlier would carry id 0.
  int32_t eid61 = 0, eid62 = 0, point_eid = 0, op61 = 0, op62 = 0, op63 = 0, point_op = 0;
};

TEST_F(E2eRadial, Radtrav2ComputesTheSelectedRoutes) {
  file_routes();
  // The point element comes first, so the route is reached only if the program goes on past an
  // item it skips.
  oplogsrv::set_selection(2, {element_item(point_eid), element_item(eid62)});
  const auto r = run("RADTRAV2", 2, kCalcFormId);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("recv 1: 1 byte: 00"), std::string::npos) << r.out;
  // Only the route: the point element is skipped.
  EXPECT_EQ(log(calctasks::kLogName),
            "RADCALC1 tag \"        \" sheet \"08646_00\" 62\n"
            "RADENTWR tag \"        \" sheet \"08646_00\" 62\n");
  const auto calc = sheets_of(kCalcForm);
  ASSERT_EQ(calc.size(), 1u);
  const Layout& L = radtrav::kCalcLayout;
  const auto& rs = calc[0].dbs[1].records;
  ASSERT_EQ(rs.size(), 3u);
  EXPECT_DOUBLE_EQ(real(calc[0].dbs[0].records.at(0), L.h_direction), 180.0);
  // The tolerance covers no more than floating point noise: the sheet must hold the coordinate
  // already rounded to three decimals.
  EXPECT_NEAR(real(rs[1], L.r_x), 1099.003, 1e-9);
  EXPECT_NEAR(real(rs[1], L.r_y), 1111.799, 1e-9);
  EXPECT_EQ(text(rs[1], L.r_sight_disp), "P11");
  EXPECT_NEAR(real(rs[2], L.r_x), 1000.0, 1e-9);
  // Number formats of the form's items: coordinates, angles, distances.
  ASSERT_GE(calc[0].items.size(), 63u);
  std::string formats;
  // Item numbers count from 1, so item 63 is read at index 62, the reason for the size check
  // above. The expected string follows this list's order: item 5 gives 3, item 15 gives 4, item 7
  // gives 0.
  for (int item : {5, 63, 15, 50, 36, 52, 7})
    formats += std::to_string(calc[0].items[size_t(item - 1)].format) + " ";
  EXPECT_EQ(formats, "3 3 4 4 3 3 0 ");
}

TEST_F(E2eRadial, Radtrav2DirectionModeAndCheckColumn) {
  file_routes();
  oplogsrv::set_selection(7, {operation_item(op63)});
  const auto r = run("RADTRAV2", 7, kCalcFormId);
  ASSERT_EQ(r.code, 0) << r.out;
  const auto calc = sheets_of(kCalcForm);
  ASSERT_EQ(calc.size(), 1u);
  const Layout& L = radtrav::kCalcLayout;
  // The same 210 must stand in the head record and in the first row.
  EXPECT_DOUBLE_EQ(real(calc[0].dbs[0].records.at(0), L.h_direction), 210.0);
  const auto& rs = calc[0].dbs[1].records;
  ASSERT_EQ(rs.size(), 3u);
  EXPECT_DOUBLE_EQ(real(rs[0], L.r_direction), 210.0);
  EXPECT_NEAR(real(rs[1], L.r_x), 1150.0, 1e-9);
  EXPECT_NEAR(real(rs[2], L.r_y), 900.0, 1e-9);
  // The number is padded to three places, hence two blanks before the 0.
  EXPECT_EQ(text(rs[1], L.r_check), "  0mm");
  EXPECT_EQ(text(rs[2], L.r_check), "999mm");
}

TEST_F(E2eRadial, RadtravsComputesInTheInputLayout) {
  file_routes();
  // The item carrying 8833 is passed over: two operations are selected, yet one sheet results,
  // with route 62's coordinates.
  oplogsrv::set_selection(7, {operation_item(op62), operation_item(op61, 8833)});
  const auto r = run("RADTRAVS", 7, kInputCalcFormId);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("recv 1: 1 byte: 00"), std::string::npos) << r.out;
  const auto calc = sheets_of(kInputCalcForm);
  ASSERT_EQ(calc.size(), 1u);
  const Layout& L = radtrav::kInputLayout;
  const auto& rs = calc[0].dbs[1].records;
  ASSERT_EQ(rs.size(), 3u);
  // Stops the test before fields are read at this layout's offsets from a record of another size.
  ASSERT_EQ(rs[1].size(), 289u);
  EXPECT_NEAR(real(rs[1], L.r_x), 1099.003, 1e-9);
  EXPECT_NEAR(real(rs[1], L.r_direction), 90.304, 1e-9);
}

TEST_F(E2eRadial, FailedCalculationTaskLeavesTheSheetUnoutput) {
  file_routes();
  ASSERT_TRUE(calctasks::set_answer("RADCALC1", 1, 62));
  oplogsrv::set_selection(2, {element_item(eid62)});
  const auto r = run("RADTRAV2", 2, kCalcFormId);
  ASSERT_EQ(r.code, 0) << r.out;
  // The reply is 00 here as after a success, so the failure shows only in the task log, the absent
  // sheet and the console message.
  EXPECT_NE(r.out.find("recv 1: 1 byte: 00"), std::string::npos) << r.out;
  EXPECT_EQ(log(calctasks::kLogName), "RADCALC1 tag \"        \" sheet \"08646_00\" 62\n");
  EXPECT_TRUE(sheets_of(kCalcForm).empty());
  const std::string console = qortest::read_file(host.dir() / "console.log");
  EXPECT_NE(console.find(utf8(u8"路線名 62   :R62 の計算ができませんでした")), std::string::npos)
      << console;
}

TEST_F(E2eRadial, RadtravfBook) {
  file_routes();
  oplogsrv::set_selection(7, {operation_item(op61), operation_item(op62)});
  const auto r = run("RADTRAVF", 7, kBookFormId);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("recv 1: 1 byte: 00"), std::string::npos) << r.out;
  const auto books = sheets_of(kBookForm);
  ASSERT_EQ(books.size(), 1u);
  // The whole book is compared as text, so an intended change of its contents needs the golden
  // file changed too.
  EXPECT_EQ(book_text(books[0]),
            qortest::read_file(std::string(QOR_SOURCE_DIR) + "/libs/radtrav/tests/golden/book.txt"));
}

TEST_F(E2eRadial, RadtravfWithoutRadialItems) {
  file_routes();
  oplogsrv::set_selection(7, {operation_item(op61, 8833)});
  const auto r = run("RADTRAVF", 7, kBookFormId);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("recv 1: 1 byte: 00"), std::string::npos) << r.out;
  EXPECT_TRUE(sheets_of(kBookForm).empty());
  // An empty log proves that no outside task was started, not just that no book was output.
  EXPECT_EQ(log(calctasks::kLogName), "");
}

TEST_F(E2eRadial, RadtravfLeavesAFailedRouteOut) {
  file_routes();
  ASSERT_TRUE(calctasks::set_answer("RADCALC1", 1, 61));
  oplogsrv::set_selection(7, {operation_item(op61), operation_item(op62)});
  const auto r = run("RADTRAVF", 7, kBookFormId);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("recv 1: 1 byte: 00"), std::string::npos) << r.out;
  const auto books = sheets_of(kBookForm);
  ASSERT_EQ(books.size(), 1u);
  const std::string text = book_text(books[0]);
  // T102 would come from the failed route 61, while P11 is a sight point of route 62. One failure
  // must drop its own route and keep the rest of the book.
  EXPECT_EQ(text.find("T102"), std::string::npos) << text;
  EXPECT_NE(text.find("P11"), std::string::npos) << text;
  EXPECT_NE(qortest::read_file(host.dir() / "console.log").find(utf8(u8"R61 の計算ができませんでした")),
            std::string::npos);
}

}  // namespace
}  // namespace radtest
