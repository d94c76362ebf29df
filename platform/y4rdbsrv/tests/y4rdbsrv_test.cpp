// Map sheets and area records through the calls, in a temporary workspace.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/dbf_reader.h"
#include "qortest/tempdir.h"
#include "y4rdbhea/y4rdbhea.h"
#include "y4rdbsrv/fixtures.h"
#include "y4rdbsrv/y4rdbsrv.h"

namespace {

namespace fs = std::filesystem;

class Records : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(ws_.drive('B')); }
  void TearDown() override {
    RS_ZMN_END();
    RS_MEN_END();
  }
  fs::path sheets_file() const { return qor::host_path("B:\\図郭.DBF").path; }
  fs::path areas_file() const { return qor::host_path("B:\\画地面積.DBF").path; }
  // Fixture sheets: ids given out of order.
  void load(const std::string& text) {
    const fs::path f = ws_.root() / "sheets.csv";
    qortest::write_file(f, text);
    std::string error;
    ASSERT_GT(y4rdbsrv::load_map_sheets(f.string(), &error), 0) << error;
  }
  qortest::TempWorkspace ws_;
};

std::string u(const char8_t* s) { return reinterpret_cast<const char*>(s); }

RS_MEN_REC area(int32_t parcel, int32_t seq, const char* label, double a, int32_t sheet) {
  RS_MEN_REC r{};
  r.parcel = parcel;
  r.sequence = seq;
  qor::pstr_set(r.label, label, 80);
  r.area = a;
  r.sheet = sheet;
  return r;
}

TEST_F(Records, MapSheetsRoundTripInIdOrder) {
  load(u(u8"# id,name,paper X,paper Y,scale,origin X,origin Y,kind\n"
       u8"12,ＸⅡ-12,25,35,500,-12500.25,3000.125,2\n"
       u8"3,Ⅲ-3,30,40,1000,100,200,1\r\n"
       u8"\n"
       u8"7,Ⅶ-7,25,35,500,-12587.75,3175.5,2\n"));
  RS_ZMN_STT();
  std::vector<int32_t> ids;
  int32_t st = 0;
  for (RS_ZMN_TOP(&st); st == 0; RS_ZMN_SKP(&st)) {
    RS_ZMN_REC r{};
    RS_ZMN_READ_SP_SP(&r, &st);
    ASSERT_EQ(st, 0);
    ids.push_back(r.id);
  }
  EXPECT_EQ(ids, (std::vector<int32_t>{3, 7, 12}));

  RS_ZMN_REC r{};
  std::memset(&r, 0x55, sizeof r);
  RS_ZMN_GET(12, &r, &st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(r.id, 12);
  EXPECT_EQ(qor::pstr_view(r.name), qor::utf8_to_cp932(u(u8"ＸⅡ-12")));
  EXPECT_EQ(r.paper_x, 25.0);
  EXPECT_EQ(r.paper_y, 35.0);
  EXPECT_EQ(r.scale, 500);
  EXPECT_EQ(r.origin_x, -12500.25);
  EXPECT_EQ(r.origin_y, 3000.125);
  EXPECT_EQ(r.kind, 2);
  EXPECT_EQ(r.reserved1[0], 0);
  RS_ZMN_GET(8, &r, &st);
  EXPECT_NE(st, 0);
}

TEST_F(Records, FixtureLinesThatDoNotReadWriteNothing) {
  const fs::path f = ws_.root() / "bad.csv";
  qortest::write_file(f, "1,A,25,35,500,0,0,2\n2,B,25,x,500,0,0,2\n");
  std::string error;
  EXPECT_EQ(y4rdbsrv::load_map_sheets(f.string(), &error), -1);
  EXPECT_NE(error.find(":2:"), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(sheets_file()));
}

TEST_F(Records, AreaRecordsRoundTripCountAndDelete) {
  RS_MEN_STT();
  int32_t st = -1;
  const RS_MEN_REC recs[] = {area(123, 2, " 2/ 2 ", 40.125, 7), area(123, 0, "", 100.5, 0),
                             area(45, 1, " 1/ 1 ", 9.75, 3), area(123, 1, " 1/ 2 ", 60.375, 3)};
  for (const RS_MEN_REC& r : recs) {
    RS_MEN_PUT(r.parcel, r.sequence, &r, &st);
    EXPECT_EQ(st, 0);
  }
  // Replaced, not added.
  const RS_MEN_REC again = area(123, 1, " 1/ 2A", 60.5, 3);
  RS_MEN_PUT(123, 1, &again, &st);
  EXPECT_EQ(st, 0);

  RS_MEN_REC got{};
  RS_MEN_GET(123, 1, &got, &st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(qor::pstr_view(got.label), " 1/ 2A");
  EXPECT_EQ(got.area, 60.5);
  EXPECT_EQ(got.sheet, 3);

  int32_t count = -1;
  RS_MEN_CNT(123, &count);
  EXPECT_EQ(count, 2);
  RS_MEN_CNT(999, &count);
  EXPECT_EQ(count, 0);

  // Scan: by parcel, then sequence.
  std::vector<std::pair<int32_t, int32_t>> order;
  for (RS_MEN_TOP(&st); st == 0; RS_MEN_SKP(&st)) {
    RS_MEN_READ(&got, &st);
    ASSERT_EQ(st, 0);
    order.emplace_back(int32_t(got.parcel), int32_t(got.sequence));
  }
  EXPECT_EQ(order, (std::vector<std::pair<int32_t, int32_t>>{{45, 1}, {123, 0}, {123, 1}, {123, 2}}));

  RS_MEN_DEL(123, 0, &st);
  EXPECT_EQ(st, 0);
  RS_MEN_GET(123, 0, &got, &st);
  EXPECT_NE(st, 0);
  RS_MEN_DEL(123, 0, &st);
  EXPECT_NE(st, 0);

  // An area that does not fit its field writes nothing.
  const RS_MEN_REC huge = area(46, 1, "", 1e300, 1);
  RS_MEN_PUT(46, 1, &huge, &st);
  EXPECT_NE(st, 0);
  RS_MEN_GET(46, 1, &got, &st);
  EXPECT_NE(st, 0);
}

TEST_F(Records, AreasKeepEveryDecimalAndOldTablesStillRead) {
  RS_MEN_STT();
  int32_t st = -1;
  const double areas[] = {5e-7, 0.123456789, 1234567.987654321};
  for (int i = 0; i < 3; ++i) {
    const RS_MEN_REC r = area(10 + i, 1, " 1/ 1 ", areas[i], 1);
    RS_MEN_PUT(r.parcel, r.sequence, &r, &st);
    ASSERT_EQ(st, 0);
  }
  RS_MEN_END();
  RS_MEN_STT();
  RS_MEN_REC got{};
  RS_MEN_GET(10, 1, &got, &st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(got.area, 5e-7);
  RS_MEN_GET(11, 1, &got, &st);
  EXPECT_EQ(got.area, 0.123456789);
  RS_MEN_GET(12, 1, &got, &st);
  EXPECT_NEAR(got.area, 1234567.987654321, 5e-10);
  RS_MEN_END();

  // A table written with six decimals opens by its own layout.
  fs::remove(areas_file());
  RDB_FIELD_DEF old[5]{};
  const char* names[] = {"PARCEL", "SEQ", "LABEL", "AREA", "SHEET"};
  const char types[] = {'N', 'N', 'C', 'R', 'N'};
  const uint8_t widths[] = {10, 10, 80, 20, 10};
  for (int i = 0; i < 5; ++i) {
    qor::pstr_set(old[i].name, names[i], 10);
    old[i].type = types[i];
    old[i].width = widths[i];
    old[i].decimals = i == 3 ? 6 : 0;
  }
  RDB_FULLNAME_GEN(5, old, qor::PStr("B:\\画地面積.DBF").raw(), &st);
  ASSERT_EQ(st, 0);
  RS_MEN_STT();
  const RS_MEN_REC r = area(7, 0, "", 40.125, 0);
  RS_MEN_PUT(7, 0, &r, &st);
  ASSERT_EQ(st, 0);
  RS_MEN_GET(7, 0, &got, &st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(got.area, 40.125);
}

TEST_F(Records, EqualLandNumbersGiveEqualKeysInNumberOrder) {
  auto key = [](const std::string& land) {
    uint8_t t[256] = {};
    qor::pstr_set(t, land);
    RS_CBN_FORMAT(t, 30);
    return std::string(qor::pstr_view(t));
  };
  EXPECT_EQ(key("123-4").size(), 30u);
  EXPECT_EQ(key("123-4"), key("  123-4 "));
  EXPECT_EQ(key("123-4"), key("0123-04"));
  EXPECT_NE(key("123-4"), key("123-5"));
  EXPECT_LT(key("9-1"), key("10-1"));
  EXPECT_LT(key("123-4"), key("123-10"));
  // A double-byte character is never split at the width.
  const std::string wide = key(qor::utf8_to_cp932(u(u8"一二三四五六七八九十一二三四五六")));
  EXPECT_EQ(wide.size(), 30u);
  EXPECT_EQ(wide, qor::utf8_to_cp932(u(u8"一二三四五六七八九十一二三四五")));
}

TEST_F(Records, AnotherProcessSeesAPut) {
  RS_MEN_STT();
  int32_t st = -1;
  const RS_MEN_REC first = area(1, 0, "", 10.0, 0);
  RS_MEN_PUT(1, 0, &first, &st);
  ASSERT_EQ(st, 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    RS_MEN_REC r = area(2, 1, " 1/ 1 ", 22.25, 4);
    int32_t s = -1;
    RS_MEN_STT();
    RS_MEN_PUT(2, 1, &r, &s);
    RS_MEN_END();
    ::_exit(s == 0 ? 0 : 1);
  }
  int wstatus = 0;
  ASSERT_EQ(::waitpid(child, &wstatus, 0), child);
  ASSERT_TRUE(WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0);
  RS_MEN_REC got{};
  RS_MEN_GET(2, 1, &got, &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(got.area, 22.25);
}

TEST_F(Records, TruncatedTableGivesAnErrorAndStays) {
  load("1,A,25,35,500,0,0,2\n2,B,25,35,500,125,0,2\n");
  const auto size = fs::file_size(sheets_file());
  fs::resize_file(sheets_file(), size - 60);
  const std::string before = qortest::read_file(sheets_file());
  RS_ZMN_STT();
  int32_t st = 0;
  RS_ZMN_TOP(&st);
  EXPECT_NE(st, 0);
  RS_ZMN_REC r{};
  RS_ZMN_GET(1, &r, &st);
  EXPECT_NE(st, 0);
  RS_ZMN_END();
  EXPECT_EQ(qortest::read_file(sheets_file()), before);
}

// A reader of a workspace that has no table yet finds nothing and makes
// nothing; the first record put makes the table.
TEST_F(Records, ReadingMissingTablesMakesNothing) {
  RS_MEN_STT();
  RS_ZMN_STT();
  int32_t st = 0;
  RS_MEN_TOP(&st);
  EXPECT_EQ(st, RDB_MISSING);
  RS_MEN_REC a{};
  RS_MEN_GET(1, 0, &a, &st);
  EXPECT_NE(st, 0);
  int32_t count = -1;
  RS_MEN_CNT(1, &count);
  EXPECT_EQ(count, 0);
  RS_ZMN_TOP(&st);
  EXPECT_EQ(st, RDB_MISSING);
  RS_ZMN_END();
  RS_MEN_END();
  EXPECT_FALSE(fs::exists(areas_file()));
  EXPECT_FALSE(fs::exists(sheets_file()));

  RS_MEN_STT();
  const RS_MEN_REC r = area(9, 0, "", 12.5, 0);
  RS_MEN_PUT(9, 0, &r, &st);
  EXPECT_EQ(st, 0);
  RS_MEN_GET(9, 0, &a, &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(a.area, 12.5);
  RS_MEN_END();
  EXPECT_TRUE(fs::exists(areas_file()));
}

TEST_F(Records, TablesReadByADbaseReader) {
  load(u(u8"12,ＸⅡ-12,25,35,500,-12500.25,3000.125,2\n"));
  RS_MEN_STT();
  const RS_MEN_REC r = area(123, 1, " 1/ 2 ", 60.375, 12);
  int32_t st = -1;
  RS_MEN_PUT(123, 1, &r, &st);
  ASSERT_EQ(st, 0);
  RS_MEN_END();
  const auto dump = qortest::dbf_dump({sheets_file(), areas_file()}, ws_.root() / "dbf.txt");
  if (!dump) GTEST_SKIP() << "python3-dbfread is not installed";
  EXPECT_EQ(*dump, u(u8"cp932\nID:N:10:0;NAME:C:80:0;PAPERX:F:20:6;PAPERY:F:20:6;SCALE:N:10:0;"
                     u8"ORGX:F:20:6;ORGY:F:20:6;KIND:N:10:0\n"
                     u8"12|'ＸⅡ-12'|25.0|35.0|500|-12500.25|3000.125|2\n"
                     u8"cp932\nPARCEL:N:10:0;SEQ:N:10:0;LABEL:C:80:0;AREA:F:20:9;SHEET:N:10:0\n"
                     u8"123|1|' 1/ 2'|60.375|12\n"));
}

}  // namespace
