// The cadastral coordinate table in a temporary workspace.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "coordarea/tis_xy.h"
#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/dbf_reader.h"
#include "qortest/tempdir.h"
#include "y4nubexd/nubex.h"

namespace {

namespace fs = std::filesystem;
using namespace coordarea;

// Exercises the coordinate table between STT_TISXY and END_TISXY: adding, walking and deleting
// rows, then reading the closed file from disk. The fixture registers the file server and sets
// folder 16 before a test opens the table; the teardown removes the server and resets the process
// state, which would otherwise reach the next test. Rows are told apart by parcel name, sheet and
// sequence number.
class CoordinateTable : public ::testing::Test {
 protected:
  void SetUp() override {
    nubex::register_server(flsvc::kServerName, flsvc::make_server());
    flsvc::set_folder(16, "B:\\WORK");
    fs::create_directories(qor::host_path("B:\\WORK").path);
  }
  void TearDown() override {
    nubex::unregister_server(flsvc::kServerName);
    nubex::reset_process_state();
  }
  static qor::PStr name(const char* n) { return qor::PStr(n); }
  // The rows of a parcel and sheet through the walk.
  static std::vector<std::pair<double, double>> rows(const char* parcel, int32_t sheet) {
    int32_t count = -1, st = 0;
    // Starts the walk and must come before the first TISXY_GET; its count is checked against the
    // rows actually read.
    TISXY_GETSTR(name(parcel).raw(), sheet, &count);
    std::vector<std::pair<double, double>> out;
    // The comma operator runs TISXY_GET first and lets st decide, so the x and y of a failed read
    // are not stored.
    for (double x = 0, y = 0; TISXY_GET(name(parcel).raw(), sheet, &x, &y, &st), st == 0;)
      out.emplace_back(x, y);
    EXPECT_EQ(int32_t(out.size()), count);
    return out;
  }
  qortest::TempWorkspace ws;
};

TEST_F(CoordinateTable, RowsByParcelAndSheetReplacedNotDoubled) {
  STT_TISXY();
  TISXY_ADD(name("   123#A-1").raw(), 7, 1, 100.125, 200.5);
  TISXY_ADD(name("   123#A-1").raw(), 7, 2, 101.0, 201.0);
  TISXY_ADD(name("   123#A-1").raw(), 8, 1, 102.0, 202.0);
  TISXY_ADD(name("   124#B").raw(), 7, 1, 300.0, 400.0);
  // Computed again: new centres, no second row.
  TISXY_ADD(name("   123#A-1").raw(), 7, 1, 110.25, 210.75);
  using Rows = std::vector<std::pair<double, double>>;
  // The replaced row keeps its place: the rows come in the order of sequence numbers 1 and 2, not
  // of adding.
  EXPECT_EQ(rows("   123#A-1", 7), (Rows{{110.25, 210.75}, {101.0, 201.0}}));
  EXPECT_EQ(rows("   123#A-1", 8), (Rows{{102.0, 202.0}}));
  EXPECT_EQ(rows("   125#C", 7), Rows{});

  // Deleting stops at the next parcel.
  TISXY_DEL(name("   123#A-1").raw());
  EXPECT_EQ(rows("   123#A-1", 7), Rows{});
  EXPECT_EQ(rows("   124#B", 7), (Rows{{300.0, 400.0}}));
  // Parcel 125 has no rows; deleting it must leave 124, the parcel before it, alone.
  TISXY_DEL(name("   125#C").raw());
  EXPECT_EQ(rows("   124#B", 7), (Rows{{300.0, 400.0}}));
  END_TISXY();

  // The key of parcel 123 begins with two blanks and 123; field 1 is 123.
  const auto dump = qortest::dbf_dump({qor::host_path("地籍座標.DBF").path}, ws.root() / "dbf.txt");
  if (!dump) GTEST_SKIP() << "python3-dbfread is not installed";
  // Each column is listed as name, type, length and decimals. The one row left is that of 124#B,
  // whose first column holds just the number 124.
  EXPECT_EQ(*dump, qor::cp932_to_utf8("cp932\n画地ＮＯ:N:5:0;図郭ＮＯ:N:5:0;ＳＥＱＮＯ:N:3:0;"
                                      "中心Ｘ座標:F:12:4;中心Ｙ座標:F:12:4\n124|7|1|300.0|400.0\n"));
}

TEST_F(CoordinateTable, GetWithoutItsWalkAndADamagedTable) {
  STT_TISXY();
  TISXY_ADD(name("   200#X").raw(), 1, 1, 1.0, 2.0);
  int32_t count = 0, st = 0;
  TISXY_GETSTR(name("   200#X").raw(), 1, &count);
  EXPECT_EQ(count, 1);
  double x = 0, y = 0;
  // Another parcel's walk: the first row read is not its own.
  TISXY_GET(name("   201#Y").raw(), 1, &x, &y, &st);
  // The walk stands on parcel 200 while 201 is asked for, so the status is 1 although a row
  // exists.
  EXPECT_EQ(st, 1);
  END_TISXY();

  const fs::path table = qor::host_path("地籍座標.DBF").path;
  qortest::write_file(table, "damaged");
  STT_TISXY();
  TISXY_ADD(name("   200#X").raw(), 1, 1, 1.0, 2.0);
  TISXY_GETSTR(name("   200#X").raw(), 1, &count);
  // count still held 1 from the first walk, so 0 shows that TISXY_GETSTR sets it even when the
  // table cannot be read.
  EXPECT_EQ(count, 0);
  END_TISXY();
  // The add and the close must leave the damaged file byte for byte as it was, not replace it with
  // a new table.
  EXPECT_EQ(qortest::read_file(table), "damaged");
}

}  // namespace
