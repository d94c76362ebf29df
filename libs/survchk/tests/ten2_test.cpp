// The reference-point table 点ＤＢ２: new records, the route-number
// precedence of the writes and the checks, and the file as a dBASE reader
// sees it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "check_fixture.h"
#include "qortest/dbf_reader.h"
#include "qortest/plain_io.h"
#include "survchk/ten2.h"

namespace {

using checktest::en;
using survchk::Ten2Values;

class Ten2 : public checktest::CheckServers {
 protected:
  void SetUp() override {
    CheckServers::SetUp();
    survchk::STT_RKIJUN_TEN();
  }
  void TearDown() override {
    survchk::END_RKIJUN_TEN();
    CheckServers::TearDown();
  }
  static Ten2Values values(double z) { return {100.5, 200.25, z, 0.01, 0.02, 0.03}; }
};

TEST_F(Ten2, HeightWritesFollowTheRouteNumbers) {
  const qor::PStr p(en(12, "P12"));
  // Route 5 into an empty table: a new record owned by route 5 for the
  // height, the horizontal route left at 99999.
  survchk::RKIJUN_TEN_WRITE_KOUTEI(p.raw(), values(10.0), 1, 5);
  Ten2Values v;
  int32_t route = 0, st = -1;
  survchk::RKIJUN_TEN_SERCH_KOUTEI(p.raw(), &v, &route, &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(route, 5);
  EXPECT_DOUBLE_EQ(v.z, 10.0);
  EXPECT_DOUBLE_EQ(v.y, 200.25);
  EXPECT_DOUBLE_EQ(v.sz, 0.03);
  survchk::RKIJUN_TEN_SERCH_SUIHEI(p.raw(), &v, &route, &st);
  EXPECT_EQ(route, 99999);

  struct {
    int32_t route, mode;
    double z;
    double want_z;
    int32_t want_route;
  } writes[] = {
      {7, 1, 11.0, 10.0, 5},  // a higher route does not take the point
      {3, 1, 12.0, 12.0, 3},  // a lower one does
      {9, 0, 13.0, 13.0, 3},  // without ownership: values written, owner kept
  };
  for (const auto& w : writes) {
    survchk::RKIJUN_TEN_WRITE_KOUTEI(p.raw(), values(w.z), w.mode, w.route);
    survchk::RKIJUN_TEN_SERCH_KOUTEI(p.raw(), &v, &route, &st);
    EXPECT_DOUBLE_EQ(v.z, w.want_z) << "route " << w.route;
    EXPECT_EQ(route, w.want_route) << "route " << w.route;
  }
}

TEST_F(Ten2, ChecksAcceptMissingPointsAndRoutesNotAboveTheOwner) {
  const qor::PStr p4(en(4)), p5(en(5)), none(en(6));
  survchk::RKIJUN_TEN_WRITE_KOUTEI(p4.raw(), values(1), 1, 4);
  survchk::RKIJUN_TEN_WRITE_KOUTEI(p5.raw(), values(1), 1, 5);
  survchk::RKIJUN_TEN_WRITE_SUIHEI(p5.raw(), values(1), 1, 2);
  EXPECT_TRUE(survchk::RKIJUN_TEN_CHECK_KOUTEI(p5.raw(), 5));
  EXPECT_FALSE(survchk::RKIJUN_TEN_CHECK_KOUTEI(p4.raw(), 5));
  EXPECT_TRUE(survchk::RKIJUN_TEN_CHECK_KOUTEI(none.raw(), 5));
  EXPECT_FALSE(survchk::RKIJUN_TEN_CHECK_SUIHEI(p5.raw(), 5));  // the horizontal owner is 2
  EXPECT_TRUE(survchk::RKIJUN_TEN_CHECK_SUIHEI(p4.raw(), 5));   // 99999: never owned
}

TEST_F(Ten2, MissingPointsReadAsZerosWithAStatus) {
  Ten2Values v{1, 2, 3, 4, 5, 6};
  int32_t route = 7, st = 0;
  survchk::RKIJUN_TEN_SERCH_SUIHEI(qor::PStr(en(99)).raw(), &v, &route, &st);
  EXPECT_NE(st, 0);
  EXPECT_EQ(v.x, 0.0);
  EXPECT_EQ(v.sz, 0.0);
  EXPECT_EQ(route, 0);
}

TEST_F(Ten2, TheTableIsADbaseFileOfTheWorkFolderKeptAcrossOpens) {
  survchk::RKIJUN_TEN_WRITE_SUIHEI(qor::PStr(en(12)).raw(), values(7.25), 1, 8);
  survchk::END_RKIJUN_TEN();
  survchk::STT_RKIJUN_TEN();
  Ten2Values v;
  int32_t route = 0, st = -1;
  survchk::RKIJUN_TEN_SERCH_SUIHEI(qor::PStr(en(12)).raw(), &v, &route, &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(route, 8);
  survchk::END_RKIJUN_TEN();
  const auto dbf = qor::host_path("B:\\WORK").path / u8"点ＤＢ２.DBF";
  ASSERT_TRUE(std::filesystem::exists(dbf));
  ASSERT_TRUE(std::filesystem::exists(qor::host_path("B:\\WORK").path / u8"点ＤＢ２.IDX"));
  const auto d = qortest::dbf_dump({dbf}, ws.root() / "ten2.txt");
  if (!d) GTEST_SKIP() << "python3-dbfread is not installed";
  EXPECT_EQ(*d, qor::cp932_to_utf8("cp932\n"
                                   "点ＮＯ:N:5:0;仮Ｘ値:F:12:4;仮Ｙ値:F:12:4;仮Ｚ値:F:12:4;"
                                   "標準偏差Ｘ:F:7:4;標準偏差Ｙ:F:7:4;標準偏差Ｚ:F:7:4;"
                                   "水平路ＮＯ:N:5:0;高低路ＮＯ:N:5:0\n"
                                   "12|100.5|200.25|7.25|0.01|0.02|0.03|8|99999\n"));
}

}  // namespace

namespace {

// A write the table refuses answers its status and leaves the point and
// the file as they were: a value too wide for its field (R12.4, R7.4) on a
// new or a stored point, or no open table.
TEST_F(Ten2, ARefusedWriteAnswersItsStatusAndKeepsThePoint) {
  const qor::PStr stored(en(12)), fresh(en(13));
  ASSERT_EQ(survchk::RKIJUN_TEN_WRITE_KOUTEI(stored.raw(), values(10.0), 1, 5), 0);
  survchk::END_RKIJUN_TEN();
  const auto dbf = qor::host_path("B:\\WORK").path / u8"点ＤＢ２.DBF";
  const std::string before = qortest::read_file(dbf);
  struct {
    const char* what;
    const qor::PStr* point;
    Ten2Values values;
    bool open;
  } cases[] = {
      {"an X too wide, stored point", &stored, {1e9, 200, 11, 0, 0, 0}, true},
      {"a deviation too wide, stored point", &stored, {100, 200, 11, 0, 0, 1000}, true},
      {"an X too wide, new point", &fresh, {-1e9, 200, 11, 0, 0, 0}, true},
      {"no open table", &stored, values(11.0), false},
  };
  for (const auto& c : cases) {
    if (c.open) {
      ASSERT_EQ(survchk::STT_RKIJUN_TEN(), 0);
    }
    EXPECT_NE(survchk::RKIJUN_TEN_WRITE_KOUTEI(c.point->raw(), c.values, 1, 3), 0) << c.what;
    EXPECT_NE(survchk::RKIJUN_TEN_WRITE_SUIHEI(c.point->raw(), c.values, 0, 3), 0) << c.what;
    survchk::END_RKIJUN_TEN();
    EXPECT_EQ(qortest::read_file(dbf), before) << c.what;
  }
  ASSERT_EQ(survchk::STT_RKIJUN_TEN(), 0);
  Ten2Values v;
  int32_t route = 0, st = -1;
  survchk::RKIJUN_TEN_SERCH_KOUTEI(stored.raw(), &v, &route, &st);
  EXPECT_EQ(st, 0);
  EXPECT_DOUBLE_EQ(v.z, 10.0);
  EXPECT_EQ(route, 5);
  survchk::RKIJUN_TEN_SERCH_KOUTEI(fresh.raw(), &v, &route, &st);
  EXPECT_NE(st, 0) << "the new point was not added";
}

// A table file that is no table is not opened (the status says so), not
// made anew, and left as it is; writes then answer a failure.
TEST_F(Ten2, AFileThatIsNoTableIsNotOpened) {
  survchk::END_RKIJUN_TEN();
  const auto dbf = qor::host_path("B:\\WORK").path / u8"点ＤＢ２.DBF";
  std::filesystem::remove(dbf);
  qortest::write_file(dbf, "not a table");
  EXPECT_NE(survchk::STT_RKIJUN_TEN(), 0);
  EXPECT_NE(survchk::RKIJUN_TEN_WRITE_SUIHEI(qor::PStr(en(12)).raw(), values(1), 1, 5), 0);
  EXPECT_EQ(qortest::read_file(dbf), "not a table");
}

}  // namespace
