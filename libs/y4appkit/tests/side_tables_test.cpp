// Side-length and triangle tables of the sheet data folder and the rounded
// side-length and triangle calculations over them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "elmsrv/server.h"
#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "y4appkit/jkn_internal.h"
#include "jkn_srv/server.h"
#include "qcore/paths.h"
#include "qcore/process.h"
#include "qcore/text.h"
#include "qortest/dbf_reader.h"
#include "qortest/tempdir.h"
#include "y4appkit/blocks.h"
#include "y4appkit/conditions.h"
#include "y4appkit/enames.h"
#include "y4appkit/figures.h"
#include "y4appkit/side_tables.h"
#include "y4appkit/survey.h"
#include "y4nubexd/nubex.h"
#include "y4rdbhea/y4rdbhea.h"

namespace {

namespace fs = std::filesystem;

constexpr double kPi = 3.14159265358979323846;
// One second of arc in radians, about 4.85e-6. It sets the tolerance where a direction has passed
// through the table, which keeps whole seconds only.
constexpr double kSecond = kPi / 180 / 3600;

double rad(int d, int m, double s) { return (d + m / 60.0 + s / 3600.0) * kPi / 180; }

// The length byte stays in front of the text, hence enm[0] + 1 bytes, because the triangle
// routines take the parcel as a length-prefixed name.
std::string parcel(int32_t n) {
  uint8_t enm[41] = {};
  uint8_t part[17] = {};
  DEF_ENM_FM_NUMNAM(n, part, enm);
  return std::string(reinterpret_cast<const char*>(enm), enm[0] + 1);
}
// The pointer lives only as long as the string. In u(parcel(1)) the temporary lasts until the call
// it is passed to has returned, so the result must not be kept in a variable.
const uint8_t* u(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

class SideTables : public ::testing::Test {
 protected:
  // The file server and its folder 10 are in place before a test starts the tables. The host
  // directory is made inside the temporary workspace, which as a member exists before SetUp and
  // outlives TearDown.
  void SetUp() override {
    nubex::register_server(flsvc::kServerName, flsvc::make_server());
    flsvc::set_folder(10, "B:\\SHEET");
    fs::create_directories(qor::host_path("B:\\SHEET").path);
  }
  // Both tables are ended while the file server is still registered. Tests that end a table
  // themselves cause a second END here, so END must tolerate a table that is already closed.
  void TearDown() override {
    END_LRDB();
    END_SRDB();
    nubex::unregister_server(flsvc::kServerName);
    nubex::reset_process_state();
  }
  // Tables and indexes live in the sheet data folder.
  static fs::path table(const char* name) {
    return qor::host_path(std::string("B:\\SHEET\\") + name).path;
  }

  qortest::TempWorkspace ws;
};

// The stored direction field of a pair as the table holds it.
double stored_direction(int32_t a, int32_t b) {
  // Reads the table through a block of its own instead of GET_LRDB, so the test sees the raw field
  // and not a converted angle. The pair must be given in its stored order, (3, 5) and not (5, 3);
  // with no match the result is -1.
  RDB_TABLE_BLOCK t{};
  RDB_ACCESS_START(&t);
  qor::PStr name{};
  qor::pstr_set(name.raw(), "B:\\SHEET\\辺長ＤＢ.DBF");
  int32_t st = -1;
  RDB_OPN(&t, name.raw(), &st);
  EXPECT_EQ(st, 0);
  double d = -1;
  // The loop ends on the status of RDB_TOP or RDB_SKP. The reads in the body share st, but RDB_SKP
  // overwrites it before the next check.
  for (RDB_TOP(&t, &st); st == 0; RDB_SKP(&t, &st)) {
    uint8_t rec[512];
    int32_t fa = 0, fb = 0;
    RDB_GET(&t, rec, &st);
    RDB_FIELD_GET(&t, rec, 1, &fa, &st);
    RDB_FIELD_GET(&t, rec, 2, &fb, &st);
    if (fa == a && fb == b) RDB_FIELD_GET(&t, rec, 4, &d, &st);
  }
  RDB_CLS(&t, &st);
  RDB_ACCESS_END(&t);
  return d;
}

TEST_F(SideTables, DirectionsAreKeptToWholeSecondsInEitherOrderOfThePair) {
  ASSERT_EQ(STT_LRDB(), 0);
  EXPECT_TRUE(fs::exists(table("辺長ＤＢ.DBF")));
  EXPECT_TRUE(fs::exists(table("辺長ＤＢ.IDX")));

  const double d = rad(30, 15, 20);
  PUT_LRDB(3, 5, 7, 0.0);
  PUT_LRDB(5, 3, 10, d);  // the record (3, 5) takes d + pi
  double l = 0, a = 0;
  ASSERT_TRUE(GET_LRDB(5, 3, &l, &a));
  EXPECT_EQ(l, 10);
  EXPECT_NEAR(a, d, 1e-9);
  ASSERT_TRUE(GET_LRDB(3, 5, &l, &a));
  EXPECT_NEAR(a, d + kPi, 1e-9);
  // The pair is found, but same comes back false because the record holds it as (3, 5), the
  // reverse of what was asked.
  bool same = false;
  EXPECT_TRUE(SEK_LRDB(5, 3, &same));
  EXPECT_FALSE(same);
  // The field is written as degrees, a point, then two digits each of minutes and seconds:
  // 30°15'20" plus 180° is 210°15'20", stored as 210.1520.
  EXPECT_NEAR(stored_direction(3, 5), 210.1520, 1e-9);

  struct Case {
    double direction, stored;
  } cases[] = {
      {0.5, 28.3852},                   // 28 38 52.4 to whole seconds
      {rad(12, 34, 56.6), 12.3457},     // 56.6 seconds half up
      {rad(359, 59, 59.7), 360.0000},   // the second carries into the degrees
      {-400, -400},                     // no direction: as given
  };
  // Each case gets its own pair, (1, 10) to (1, 13), so no case reads a record left by another.
  int32_t b = 10;
  for (const Case& c : cases) {
    PUT_LRDB(1, b, 2.5, c.direction);
    EXPECT_NEAR(stored_direction(1, b), c.stored, 1e-9) << c.direction;
    ASSERT_TRUE(GET_LRDB(1, b, &l, &a));
    // The marker -400 must come back exactly. A real angle may be off by half a second from the
    // rounding, and 360.0000 has to read back as a full turn, not as 0, to stay within that.
    if (c.direction < -399)
      EXPECT_EQ(a, -400);
    else
      EXPECT_NEAR(a, c.direction, 0.5 * kSecond) << c.direction;
    ++b;
  }

  EXPECT_FALSE(GET_LRDB(8, 9, &l, &a));
  EXPECT_EQ(l, -400);
  EXPECT_EQ(a, -400);

  // Deleting by the reversed pair removes the single record that serves both orders.
  DEL_LRDB(5, 3);
  EXPECT_FALSE(GET_LRDB(3, 5, &l, &a));
}

TEST_F(SideTables, NumbersOfMoreThanSixCharactersAreRefused) {
  ASSERT_EQ(STT_LRDB(), 0);
  ASSERT_EQ(STT_SRDB(), 0);
  uint8_t key[13] = {};
  // Each number is right-aligned in six characters, which makes a 12-character key behind its
  // length byte and explains the 13-byte buffer.
  MAKE_RDB_KEYNM(3, -5, key);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(key + 1), key[0]), "     3    -5");
  // Seven digits do not fit the six-character column, so the key comes back empty.
  MAKE_RDB_KEYNM(999999, 1234567, key);
  EXPECT_EQ(key[0], 0);

  PUT_LRDB(1234567, 2, 10, 0.5);
  // The limit counts characters, not size: -99999 takes six with its sign and is accepted.
  PUT_LRDB(999999, -99999, 10, 0.5);
  double l = 0, a = 0;
  EXPECT_FALSE(GET_LRDB(1234567, 2, &l, &a));
  EXPECT_TRUE(GET_LRDB(999999, -99999, &l, &a));
  PUT2SRDB(u(parcel(1)), 1000000, 5, 4, 0, 0);
  double base = 0, height = 0;
  EXPECT_FALSE(GET_SRDB(u(parcel(1)), 1000000, &base, &height));
  // Nor is a triangle renumbered to such a number.
  PUT2SRDB(u(parcel(1)), 1, 5, 4, 0, 0);
  CHG_SRDB(u(parcel(1)), 1, 1000000);
  // The GET2 form takes the parcel as a plain number, and finds what was stored under the name
  // parcel(1).
  EXPECT_TRUE(GET2SRDB(1, 1, &base, &height));

  RDB_TABLE_BLOCK t{};
  RDB_ACCESS_START(&t);
  qor::PStr name{};
  qor::pstr_set(name.raw(), "B:\\SHEET\\三斜ＤＢ.DBF");
  int32_t st = -1, count = -1;
  RDB_OPN(&t, name.raw(), &st);
  // Counting the keys shows that the refused write and the refused renumbering left no stray
  // record, which lookups by number alone would not reveal.
  RDB_KEY_COUNT(&t, &count, &st);
  EXPECT_EQ(count, 1);  // triangle 1 alone
  RDB_CLS(&t, &st);
  RDB_ACCESS_END(&t);
}

TEST_F(SideTables, TrianglesKeepTheirBaseSideAndAreRenumbered) {
  ASSERT_EQ(STT_LRDB(), 0);
  ASSERT_EQ(STT_SRDB(), 0);
  const std::string p = parcel(12);

  // A base point 0: the side-length table stays as it was.
  PUT_SRDB(u(p), 1, 50, 24, 0, 7);
  double base = 0, height = 0, l = 0, a = 0;
  ASSERT_TRUE(GET_SRDB(u(p), 1, &base, &height));
  EXPECT_EQ(base, 50);
  EXPECT_EQ(height, 24);
  EXPECT_FALSE(GET_LRDB(0, 7, &l, &a));

  // A known side keeps its direction and takes the base as its length.
  PUT_LRDB(8, 7, 49.5, 1.0);
  PUT_SRDB(u(p), 2, 30, 12, 7, 8);
  ASSERT_TRUE(GET_LRDB(7, 8, &l, &a));
  EXPECT_EQ(l, 30);
  // The side was stored as (8, 7) with direction 1.0, so asking for (7, 8) adds half a turn.
  EXPECT_NEAR(a, 1.0 + kPi, kSecond);
  PUT_SRDB(u(p), 3, 20, 11, 4, 6);
  ASSERT_TRUE(GET_LRDB(4, 6, &l, &a));
  // The side (4, 6) was new, so it was added with the base as its length and no direction.
  EXPECT_EQ(a, -400);

  // Only triangle 1 of the pair exists: it becomes triangle 4.
  CHG_SRDB(u(p), 1, 4);
  EXPECT_FALSE(GET2SRDB(12, 1, &base, &height));
  EXPECT_EQ(base, 0);
  ASSERT_TRUE(GET2SRDB(12, 4, &base, &height));
  EXPECT_EQ(base, 50);
  // Both exist: they exchange their values.
  CHG_SRDB(u(p), 2, 4);
  ASSERT_TRUE(GET2SRDB(12, 2, &base, &height));
  EXPECT_EQ(base, 50);
  ASSERT_TRUE(GET2SRDB(12, 4, &base, &height));
  EXPECT_EQ(base, 30);
  EXPECT_EQ(height, 12);

  DEL_SRDB(u(p), 4);
  EXPECT_FALSE(GET_SRDB(u(p), 4, &base, &height));
}

TEST_F(SideTables, ADamagedTableIsNeverMadeAgain) {
  const std::string junk = "not a table at all, and longer than a table header is";
  qortest::write_file(table("辺長ＤＢ.DBF"), junk);
  EXPECT_NE(STT_LRDB(), 0);
  // After a failed start the write is dropped and the lookup finds nothing; the file is compared
  // only after END_LRDB, so closing must not write to it either.
  PUT_LRDB(1, 2, 3, 0.5);
  double l = 0, a = 0;
  EXPECT_FALSE(GET_LRDB(1, 2, &l, &a));
  END_LRDB();
  EXPECT_EQ(qortest::read_file(table("辺長ＤＢ.DBF")), junk);

  // A table cut short is damaged too.
  ASSERT_EQ(STT_SRDB(), 0);
  PUT2SRDB(u(parcel(1)), 1, 5, 4, 1, 2);
  END_SRDB();
  const fs::path t = table("三斜ＤＢ.DBF");
  // The only record has 42 bytes of fields plus its deletion flag, so losing ten bytes cuts into
  // it while the header still announces a whole record.
  fs::resize_file(t, fs::file_size(t) - 10);
  const std::string cut = qortest::read_file(t);
  EXPECT_NE(STT_SRDB(), 0);
  END_SRDB();
  EXPECT_EQ(qortest::read_file(t), cut);
}

TEST_F(SideTables, AStandardDbaseReaderReadsBothTables) {
  ASSERT_EQ(STT_LRDB(), 0);
  ASSERT_EQ(STT_SRDB(), 0);
  PUT_LRDB(3, 5, 10.25, rad(12, 34, 56.6));
  PUT_LRDB(4, 6, 7.5, -400);
  PUT2SRDB(u(parcel(12)), 2, 50, 24, 3, 5);
  // Both tables are closed first, since a separate program reads the files next.
  END_LRDB();
  END_SRDB();

  const auto dump =
      qortest::dbf_dump({table("辺長ＤＢ.DBF"), table("三斜ＤＢ.DBF")}, ws.drive('B') / "read.txt");
  if (!dump) GTEST_SKIP() << "python3-dbfread is not installed";
  // In the triangle table height comes before base, the reverse of the PUT2SRDB arguments: 50, 24
  // is dumped as 24.0|50.0.
  const char8_t want[] =
      u8"cp932\nＡ点ＩＰ:N:6:0;Ｂ点ＩＰ:N:6:0;辺長:F:9:4;方向角:F:9:4\n"
      u8"3|5|10.25|12.3457\n"
      u8"4|6|7.5|-400.0\n"
      u8"cp932\n地番ＮＯ:N:6:0;三角形ＮＯ:N:6:0;高さ:F:9:4;底辺:F:9:4;Ａ点ＩＰ:N:6:0;Ｂ点ＩＰ:N:6:0\n"
      u8"12|2|24.0|50.0|3|5\n";
  EXPECT_EQ(*dump, std::string(reinterpret_cast<const char*>(want)));
}

// ------------------------------------------------------------ calculations

TEST(TriangleCalculation, BaseIsTheLongestRoundedSideAndHeightComesFromTheArea) {
  using appkit::Rounding;
  const appkit::TriangleRounding r{{3, 1}, {3, 1}, {3, 2}, {3, 2}};
  struct Case {
    double p[3][2];
    double l12, l23, l31, base, height;
  } cases[] = {
      {{{0, 0}, {0, 30}, {40, 0}}, 30, 50, 40, 50, 24},
      {{{0, 0}, {0, 10}, {10, 0}}, 10, 14.142, 10, 14.142, 7.071},
      // Two equal longest sides: either is the base.
      {{{0, 0}, {0, 10}, {5, 5}}, 10, 7.071, 7.071, 10, 5},
      {{{0, 0}, {8, 0}, {4, 3}}, 8, 5, 5, 8, 3},
  };
  for (const Case& c : cases) {
    appkit::TriangleSides s{};
    double base = 0, height = 0;
    // The height is handed back ahead of the base, unlike in CALC_SAN_RORC; swapping the two
    // pointers would still compile.
    appkit::HENCYO_KEISAN(c.p[0], c.p[1], c.p[2], r, &s, &height, &base);
    EXPECT_DOUBLE_EQ(s.l12, c.l12);
    EXPECT_DOUBLE_EQ(s.l23, c.l23);
    EXPECT_DOUBLE_EQ(s.l31, c.l31);
    EXPECT_DOUBLE_EQ(base, c.base);
    EXPECT_DOUBLE_EQ(height, c.height);
  }
  // The area truncated to whole units: 1200 / 2 = 600 stays, 99.99 gives 49.
  appkit::TriangleSides s{};
  double base = 0, height = 0;
  const double a[2] = {0, 0}, b[2] = {0, 30}, c[2] = {40, 0};
  appkit::HENCYO_KEISAN(a, b, c, {{3, 1}, {3, 1}, {0, 2}, {0, 2}}, &s, &height, &base);
  EXPECT_DOUBLE_EQ(height, 24);
  const double d[2] = {0, 0}, e[2] = {0, 10.1}, f[2] = {9.9, 0};
  // The doubled area 10.1 * 9.9 = 99.99 is cut to 99, its half 49.5 to 49. The longest side,
  // 14.1428, rounds to 14.143, and 98 / 14.143 gives 6.929.
  appkit::HENCYO_KEISAN(d, e, f, {{3, 1}, {3, 1}, {0, 2}, {0, 2}}, &s, &height, &base);
  EXPECT_DOUBLE_EQ(height, 6.929);  // 2 * 49 / 14.143
  // Coincident vertices: no base, no height.
  appkit::HENCYO_KEISAN(a, a, a, r, &s, &height, &base);
  EXPECT_EQ(base, 0);
  EXPECT_EQ(height, 0);
}

// Adds the element and condition servers to the table fixture, so that the calculations can take
// points by number and rounding from the stored conditions.
class RoundedCalc : public SideTables {
 protected:
  void SetUp() override {
    SideTables::SetUp();
    nubex::register_server("ELMSRV", elmsrv::make_server(ws.root() / "plan.qdb"));
    nubex::register_server(jkn::kServerName, jkn_srv::make_server());
    EFADB_LNK(edb);
    SET_EDB(edb);
  }
  // Undone in reverse: the calculation and the link end while their servers are still registered,
  // and the base class comes last because it resets the process state.
  void TearDown() override {
    END_KSN_CALC2();
    EFADB_UNLNK(edb);
    nubex::unregister_server("ELMSRV");
    nubex::unregister_server(jkn::kServerName);
    SideTables::TearDown();
  }
  int32_t point(double x, double y) {
    COD_REC c{};
    c.x = x;
    c.y = y;
    int32_t n = 0;
    WT_FDB_PNT(edb, &n, &c);
    return n;
  }
  // Page-3 items: coordinates (use flag, digits, method), directions,
  // sides, heights, second sides, areas, doubled areas.
  void conditions(uint8_t use, uint8_t coord_digits, uint8_t side_digits) {
    // The current values are read first and only the listed bytes replaced, so the rest of the
    // page keeps its settings. STT_KSN_CALC2 comes after the values are put back, so that the
    // calculation starts with the new ones.
    uint8_t items[41] = {};
    ASSERT_TRUE(appkit::jkn::FST_JKN_MODE2(3, items));
    STT_JKN_WND(3);
    uint8_t v[40] = {};
    GET_PART_JYOUKEN2(3, v);
    auto set = [&](int item, std::initializer_list<uint8_t> bytes) {
      // Item positions count from 1, so a position of 5 means v[4]; an item's further bytes follow
      // directly.
      int at = items[item] - 1;
      for (uint8_t b : bytes) v[at++] = b;
    };
    set(2, {use, coord_digits, 1});
    set(3, {0, 1});
    set(4, {side_digits, 1});
    set(5, {3, 1});
    set(6, {1, 1});
    set(10, {3, 2});
    set(11, {3, 2});
    PUT_PART_JYOUKEN2(3, v);
    END_JKN_WND();
    STT_KSN_CALC2();
  }

  uint8_t edb[1536] = {};
};

TEST_F(RoundedCalc, SidesAndTrianglesFromThePointsBesideTheStoredValues) {
  conditions(1, 3, 3);
  const int32_t p1 = point(0, 0), p2 = point(0, 30), p3 = point(40, 0);
  double base = 0, height = 0;
  CALC_SAN_RORC(p1, p2, p3, &base, &height);
  EXPECT_DOUBLE_EQ(base, 50);
  EXPECT_DOUBLE_EQ(height, 24);

  // An unknown triangle: stored 0, computed beside it.
  double sb = 1, sh = 1;
  READ2SAN_RORC(7, 1, p1, p2, p3, &sb, &sh, &base, &height);
  EXPECT_EQ(sb, 0);
  EXPECT_EQ(sh, 0);
  EXPECT_DOUBLE_EQ(base, 50);
  // The base ends are p2 and p3 because that side is the longest, 50 against 30 and 40.
  WRITE_SAN_RORC(u(parcel(7)), 1, 49.9, 24.1, p2, p3);
  READ_SAN_RORC(u(parcel(7)), 1, p1, p2, p3, &sb, &sh, &base, &height);
  EXPECT_DOUBLE_EQ(sb, 49.9);
  EXPECT_DOUBLE_EQ(sh, 24.1);

  // A pair stored without a direction answers the computed one.
  double sl = 0, sd = 0, l = 0, d = 0;
  WRITE_LA_RORC(p1, p3, 39.99, -400);
  READ_LA_RORC(p1, p3, &sl, &sd, &l, &d);
  EXPECT_DOUBLE_EQ(sl, 39.99);
  EXPECT_DOUBLE_EQ(l, 40);
  // Exact equality holds because the computed direction is handed back in place of the missing
  // one, without passing through the table's rounding.
  EXPECT_EQ(sd, d);
  uint8_t lt[31] = {}, dt[31] = {};
  CHG_STR_FOR_LA(l, d, lt, dt);
  // The three decimals follow from the side digits set by conditions(1, 3, 3).
  EXPECT_EQ(std::string(reinterpret_cast<char*>(lt + 1), lt[0]), "40.000");
}

TEST_F(RoundedCalc, CoordinatesRoundedOnlyByTheUseFlagExceptForTheFixedArea) {
  conditions(2, 0, 1);
  // All three points share the offset 0.4, so the sides stay 30, 50 and 40 whether or not the
  // coordinates are rounded.
  const int32_t p1 = point(0.4, 0.4), p2 = point(0.4, 30.4), p3 = point(40.4, 0.4);
  double xy[2] = {};
  GET_COD_FOR_MAR(p1, xy);
  EXPECT_DOUBLE_EQ(xy[0], 0.4);
  // The fixed-area variant rounds to 0 digits although the use flag is 2, turning 0.4 into 0.
  appkit::GET_COD_FOR_MAR_FIX(p1, xy);
  EXPECT_DOUBLE_EQ(xy[0], 0);
  double base = 0, height = 0, sb = 0, sh = 0;
  READ3SAN_RORC(1, 1, p1, p2, p3, &sb, &sh, &base, &height);
  EXPECT_DOUBLE_EQ(base, 50);  // second sides: 1 digit
  EXPECT_DOUBLE_EQ(height, 24);
}

}  // namespace
