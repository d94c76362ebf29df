// The field-book tables on a fixture job folder: lines written, changed and
// deleted, read back through the table library and the distribution's
// dBASE reader; the clean-up of shared distance records and of points no
// longer used; the list cursor; tables that cannot be opened.
#include <gtest/gtest.h>

#include "job_fixture.h"
#include "dspjkn.h"
#include "rdb_memo.h"
#include "rdbsrv.h"
#include "y4appkit/obs_tables.h"

namespace fbdbedit {
namespace {

using fbdbtest::u8s;
namespace fs = std::filesystem;

// Opens both tables for each test. The tests call close() before they read the files with
// records(), and open_ keeps TearDown from closing them twice; a test that reopens the tables has
// to set open_ again.
class Tables : public fbdbtest::JobFolder {
 protected:
  void SetUp() override {
    JobFolder::SetUp();
    int32_t st = -1;
    SSRDB_STT(&st);
    ASSERT_EQ(st, 0);
  }
  void TearDown() override {
    if (open_) SSRDB_END();
    JobFolder::TearDown();
  }
  void close() {
    SSRDB_END();
    open_ = false;
  }
  void add(const YACYOU_REC& r) {
    int32_t st = -1;
    SSRDB_ADD(&r, &st);
    ASSERT_EQ(st, 0);
  }
  // SSRDB_DEL works on the current record, so the seek must succeed first. The bracket around it
  // is what lets the delete also erase points no longer used. It is ended before the status is
  // asserted, so a failed delete does not leave it open.
  void remove(int32_t backsight, int32_t instrument, int32_t target) {
    int32_t st = -1;
    SSRDB_SEK(backsight, instrument, target, &st);
    ASSERT_EQ(st, 0);
    SSRDB_DEL_START();
    SSRDB_DEL(&st);
    SSRDB_DEL_END();
    ASSERT_EQ(st, 0);
  }
  YACYOU_REC get(int32_t backsight, int32_t instrument, int32_t target) {
    int32_t st = -1;
    SSRDB_SEK(backsight, instrument, target, &st);
    // EXPECT and not ASSERT, because an ASSERT can only return from a void function.
    EXPECT_EQ(st, 0);
    YACYOU_REC r;
    SSRDB_GET(&r, &st);
    return r;
  }
  bool open_ = true;
};

TEST_F(Tables, ALineWithoutVerticalAngleAndSlopeWritesNoDistanceButSetsTheSiteAttribute) {
  add(fb_line(1, 2, 3, 45.3015, 0, 0, "  12"));
  // The site text "  12" is stored on the target point as the number 12.
  EXPECT_EQ(site_of(3), 12);
  int32_t n = -1;
  SSRDB_RMAX(&n);
  EXPECT_EQ(n, 1);
  SSRDB_DMAX(&n);
  EXPECT_EQ(n, 1);
  close();
  // The order is instrument, backsight, target, then the horizontal angle twice, as measured and
  // as corrected, and the site text. With vertical angle and slope both 0 the distance table gets
  // no row.
  EXPECT_EQ(records(angle_file()), "2|1|3|45.3015|45.3015|'  12'\n");
  EXPECT_EQ(records(distance_file()), "");
}

TEST_F(Tables, TablesAreMadeWithTheLayoutTheCalculationProgramsRead) {
  // The editor made both tables in the job folder and their indexes in the
  // work folder.
  EXPECT_TRUE(fs::exists(job() / "WORK" / u8s(u8"角度ＤＢ.IDX")));
  EXPECT_TRUE(fs::exists(job() / "WORK" / u8s(u8"距離ＤＢ.IDX")));
  // Backsight 12, instrument 40 and target 41 all differ, so swapped columns would show.
  YACYOU_REC r = fb_line(12, 40, 41, 123.4530, 91.2015, 98.765, "   3");
  r.instrument_height = 1.45;
  r.target_height = 1.6;
  r.scale = 0.999912;
  add(r);
  close();

  // Keeps the first two lines of the dump, the code page and the field list, by cutting at the
  // second line break. Each field reads as name, type, width and decimals.
  auto fields = [&](const fs::path& table) {
    auto dump = qortest::dbf_dump({table}, ws.root() / "dbf.txt");
    EXPECT_TRUE(dump.has_value()) << "python3-dbfread is needed (scripts/deps.sh)";
    return dump ? dump->substr(0, dump->find('\n', dump->find('\n') + 1)) : std::string();
  };
  EXPECT_EQ(fields(angle_file()),
            u8s(u8"cp932\n器械点名:N:5:0;後視点名:N:5:0;視準点名:N:5:0;水平角:F:9:4;"
                u8"補正水平角:F:9:4;点属性:C:4:0"));
  EXPECT_EQ(fields(distance_file()),
            u8s(u8"cp932\n器械点名:N:5:0;視準点名:N:5:0;高低角:F:9:4;斜距離:F:8:3;器械高:F:8:3;"
                u8"目標高:F:8:3;仮標高:F:8:3;球面距離:F:8:3;縮尺係数:F:8:6;補正後距離:F:8:3"));

  // The line as the traverse and network programs read it.
  RDB_TABLE_BLOCK dist{}, angle{};
  RDB_HORI_KYORI_OPEN(&dist, &angle);
  const qor::PStr instrument("    40#"), backsight("    12#"), target("    41#");
  double packed = 0;
  int32_t missing = -1;
  // The names go in as instrument, backsight, target, while the SSRDB calls take the backsight
  // first.
  RDB_HORI_GET(&angle, instrument.raw(), backsight.raw(), target.raw(), &packed, &missing);
  EXPECT_EQ(missing, 0);
  EXPECT_DOUBLE_EQ(packed, 123.4530);
  double v[9] = {};
  // A distance is found by instrument and target alone; the backsight is not part of its key.
  RDB_KYORI_GET_2P(&dist, instrument.raw(), target.raw(), &v[0], &v[1], &v[2], &v[3], &v[4],
                   &v[5], &v[6], &v[7], &v[8], &missing);
  EXPECT_EQ(missing, 0);
  EXPECT_DOUBLE_EQ(v[1], 98.765);  // slope distance
  EXPECT_DOUBLE_EQ(v[3], 1.45);    // instrument height
  EXPECT_DOUBLE_EQ(v[4], 1.6);     // target height
  EXPECT_DOUBLE_EQ(v[8], 0.999912);
  RDB_HORI_KYORI_CLOSE(&dist, &angle);
}

TEST_F(Tables, LinesReadBackWithTheirDistanceAndPointAttributes) {
  YACYOU_REC r = fb_line(1, 2, 3, 120.1530, 89.5930, 123.456, "   7");
  r.instrument_height = 1.5;
  r.scale = 0.9999;
  add(r);
  TEN_REC t{3, 7, 4, 0};
  int32_t st = 0;
  // Written after add(), which sets the site of point 3 itself. The line carries no stake kind, so
  // the 4 read back below comes from this record.
  TEN_PUT(3, &t, &st);

  YACYOU_REC got = get(1, 2, 3);
  EXPECT_EQ(got.backsight, 1);
  EXPECT_EQ(got.instrument, 2);
  EXPECT_EQ(got.target, 3);
  EXPECT_DOUBLE_EQ(got.horizontal, 120.1530);
  EXPECT_DOUBLE_EQ(got.vertical, 89.5930);
  EXPECT_DOUBLE_EQ(got.slope, 123.456);
  EXPECT_DOUBLE_EQ(got.instrument_height, 1.5);
  EXPECT_DOUBLE_EQ(got.scale, 0.9999);
  EXPECT_EQ(qor::pstr_view(got.site), "   7");
  EXPECT_EQ(got.stake, 4);

  YACYOU_REC listed;
  st = -1;
  SSRDB_READ(1, &listed, &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(listed.target, 3);
  EXPECT_DOUBLE_EQ(listed.slope, 123.456);
  EXPECT_EQ(listed.instrument_height, 0.0) << "a list read takes the angle and slope only";
  // Past the list nothing is read and the status stays.
  st = 55;
  SSRDB_READ(2, &listed, &st);
  // The 55 is still there, so a caller cannot tell from the status alone that the entry was past
  // the list.
  EXPECT_EQ(st, 55);

  close();
  EXPECT_EQ(records(distance_file()),
            "2|3|89.593|123.456|1.5|0.0|0.0|0.0|0.9999|0.0\n");
}

TEST_F(Tables, AChangeKeepsTheStoredSiteTextAndTheDistanceValuesItDoesNotCarry) {
  YACYOU_REC r = fb_line(1, 2, 3, 10.0, 91.0, 50.0, "   5");
  r.instrument_height = 1.45;
  r.target_height = 1.6;
  add(r);

  // The sheet changes the angle; the line carries no vertical angle and the
  // input line shows two rows, so heights are not its to change.
  YACYOU_REC c = fb_line(1, 2, 3, 11.0, 0, 60.0, "   9");
  int32_t st = -1;
  SSRDB_SEK(1, 2, 3, &st);
  ASSERT_EQ(st, 0);
  SSRDB_CHG(&c, &st);
  ASSERT_EQ(st, 0);
  // The new site goes to the point attribute only; the angle row checked at the end still has the
  // '   5' it was added with.
  EXPECT_EQ(site_of(3), 9);

  YACYOU_REC got = get(1, 2, 3);
  EXPECT_DOUBLE_EQ(got.horizontal, 11.0);
  EXPECT_DOUBLE_EQ(got.vertical, 91.0) << "a vertical angle of 0 keeps the stored one";
  EXPECT_DOUBLE_EQ(got.slope, 60.0);
  EXPECT_DOUBLE_EQ(got.instrument_height, 1.45);
  EXPECT_DOUBLE_EQ(got.target_height, 1.6);
  close();
  EXPECT_EQ(records(angle_file()), "2|1|3|11.0|11.0|'   5'\n");
}

TEST_F(Tables, WithTheThirdInputRowAChangeWritesTheHeightsItCarries) {
  YACYOU_REC r = fb_line(1, 2, 3, 10.0, 91.0, 50.0);
  r.instrument_height = 1.45;
  r.spherical = 49.9;
  add(r);
  // DSPMODE_CHG toggles, so the test must start with two input rows for the first call to switch
  // the third one on.
  ASSERT_FALSE(DSPMODE_REP());
  DSPMODE_CHG();
  YACYOU_REC c = fb_line(1, 2, 3, 10.0, 91.0, 50.0);
  c.target_height = 2.0;
  int32_t st = -1;
  SSRDB_SEK(1, 2, 3, &st);
  SSRDB_CHG(&c, &st);
  // Switches back before the status is asserted, so that a failure here does not leave the third
  // row on for later tests.
  DSPMODE_CHG();
  ASSERT_EQ(st, 0);
  YACYOU_REC got = get(1, 2, 3);
  // The changed line carries no instrument height, and in this mode its 0 replaces the stored
  // 1.45. The spherical distance of 49.9 goes to 0 in the same way.
  EXPECT_DOUBLE_EQ(got.instrument_height, 0.0);
  EXPECT_DOUBLE_EQ(got.target_height, 2.0);
  EXPECT_DOUBLE_EQ(got.spherical, 0.0);
}

TEST_F(Tables, ANewDistanceRecordTakesAZeroVerticalAngle) {
  // The slope of 25.5 alone is enough to make a distance record. A change would take the vertical
  // angle of 0 as "keep the stored one", but here nothing is stored yet, so the 0 is written.
  add(fb_line(1, 2, 3, 10.0, 0, 25.5));
  YACYOU_REC got = get(1, 2, 3);
  EXPECT_DOUBLE_EQ(got.vertical, 0.0);
  EXPECT_DOUBLE_EQ(got.slope, 25.5);
}

TEST_F(Tables, ADistanceSharedByTwoBacksightsStaysUntilItsLastLineGoes) {
  add(fb_line(1, 2, 3, 10.0, 90.0, 100.0));
  add(fb_line(4, 2, 3, 20.0, 90.0, 100.0));
  add(fb_line(1, 2, 5, 30.0, 90.0, 80.0));
  remove(1, 2, 3);
  int32_t st = -1;
  SSRDB_SEK2(qor::PStr("    2    4    3").raw(), &st);
  EXPECT_EQ(st, 0);
  close();
  EXPECT_EQ(records(distance_file()),
            "2|3|90.0|100.0|0.0|0.0|0.0|0.0|0.0|0.0\n"
            "2|5|90.0|80.0|0.0|0.0|0.0|0.0|0.0|0.0\n");
  // The tables were closed to read the file, so they are opened again for the second delete, and
  // open_ is set to match.
  SSRDB_STT(&st);
  ASSERT_EQ(st, 0);
  open_ = true;
  remove(4, 2, 3);
  close();
  EXPECT_EQ(records(distance_file()), "2|5|90.0|80.0|0.0|0.0|0.0|0.0|0.0|0.0\n");
  EXPECT_EQ(records(angle_file()), "2|1|5|30.0|30.0|''\n");
}

TEST_F(Tables, DeletingTheLastLineOfAPointErasesOnlyPointsNothingElseNeeds) {
  // 3: field-book only, in two groups. 9: has coordinates. 7: on a line
  // that bounds a surface of kind 37. 8: its operation record names a live
  // element. 4: still a backsight of another line.
  int32_t p3 = point_entity(3, "FB", reserved_figure());
  // Two child records, one for each group; both must go together with the entity.
  child_of(p3);
  child_of(p3);
  int32_t p9 = point_entity(9, "XY", figure_with_coordinates(1, 2));
  int32_t f7 = reserved_figure(), f10 = reserved_figure();
  int32_t p7 = point_entity(7, "S37", f7);
  point_entity(10, "S37B", f10);
  surface(37, line(f7, f10));
  int32_t live = point_entity(90, "LIVE", reserved_figure(), -1, 1);
  int32_t p8 = point_entity(8, "OP", reserved_figure(), operation_naming(live));
  int32_t p4 = point_entity(4, "BS", reserved_figure());

  for (int32_t t : {3, 9, 7, 8, 4}) add(fb_line(1, 2, t, 10.0 + t));
  // This line keeps point 4 in use as a backsight after 1,2,4 is deleted. Its own target 11 has no
  // entity.
  add(fb_line(4, 2, 11, 50.0));
  for (int32_t t : {3, 9, 7, 8, 4}) remove(1, 2, t);

  EXPECT_FALSE(entity_exists(p3));
  EXPECT_EQ(children(p3), 0);
  EXPECT_TRUE(entity_exists(p9));
  EXPECT_TRUE(entity_exists(p7));
  EXPECT_TRUE(entity_exists(p8));
  EXPECT_TRUE(entity_exists(p4)) << "4 is still the backsight of a line";

  // The name-only check on its own, once 4 is no longer used.
  remove(4, 2, 11);
  // Deleting 4,2,11 only looks at whether point 11 is still needed, so point 4 stays although no
  // line uses it any more.
  EXPECT_TRUE(entity_exists(p4)) << "a delete checks the line's target only";
  int32_t st = -1;
  SSRDB_DEL_NAME_ONLY(4, &st);
  EXPECT_TRUE(entity_exists(p4)) << "outside the delete bracket nothing is erased";
  // The same call as above, now inside the bracket, erases point 4.
  SSRDB_DEL_START();
  SSRDB_DEL_NAME_ONLY(4, &st);
  SSRDB_DEL_END();
  EXPECT_FALSE(entity_exists(p4));
}

TEST_F(Tables, TheListCursorStopsOnTheLastEntry) {
  int32_t st = 0;
  SSRDB_TOP(&st);
  EXPECT_EQ(st, -1) << "an empty list";
  for (int32_t t = 3; t <= 5; ++t) add(fb_line(1, 2, t, 1.0));
  // Rebuilds the list from the lines just added, so it has three entries.
  SSRDB_FILTER();
  SSRDB_TOP(&st);
  EXPECT_EQ(SSRDB_INDEX(), 1);
  SSRDB_SKP(1, &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(SSRDB_INDEX(), 2);
  // From entry 2 a step of 5 would lead to 7. The cursor stops on entry 3 instead, and the status
  // -1 tells that the full step was not made.
  SSRDB_SKP(5, &st);
  EXPECT_EQ(st, -1);
  EXPECT_EQ(SSRDB_INDEX(), 3);
  int32_t b = 0, i = 0, t = 0;
  SSRDB_GET2(&b, &i, &t, &st);
  EXPECT_EQ(t, 5) << "the cursor's line is the current record";
  SSRDB_CLR();
  int32_t n = -1;
  SSRDB_RMAX(&n);
  // SSRDB_RMAX counts the entries of the list, which SSRDB_CLR has just emptied.
  EXPECT_EQ(n, 0);
}

TEST_F(Tables, AListEntryWhoseLineIsGoneReadsNothing) {
  for (int32_t t = 3; t <= 5; ++t) add(fb_line(1, 2, t, 1.0 + t));
  SSRDB_FILTER();
  // The line goes without the list being rebuilt: its entry is stale.
  int32_t st = -1;
  SSRDB_SEK(1, 2, 4, &st);
  ASSERT_EQ(st, 0);
  // Removes the current line from the tables and leaves the list alone, so entry 2 still names
  // 1,2,4.
  SSRDB_DEL_NOT_NAME_DEL(&st);
  ASSERT_EQ(st, 0);
  YACYOU_REC r;
  SSRDB_READ(2, &r, &st);
  EXPECT_NE(st, 0);
  // The next line has target 5, which would appear here if the entry were read by its position.
  EXPECT_EQ(r.target, 0) << "never the next line in the entry's place";
  SSRDB_READ(3, &r, &st);
  EXPECT_EQ(st, 0);
  // Entry 3 still finds its own line, so one stale entry does not shift those behind it.
  EXPECT_EQ(r.target, 5);
}

// Uses JobFolder directly, because the SetUp of Tables asserts that the tables open.
class BrokenTables : public fbdbtest::JobFolder {};

TEST_F(BrokenTables, ATableThatCannotBeOpenedIsReportedAndLeftAlone) {
  {
    // Closed at the end of the block, so the bytes are on file before SSRDB_STT opens it.
    std::ofstream junk(angle_file(), std::ios::binary);
    junk << "not a table";
  }
  int32_t st = 0;
  SSRDB_STT(&st);
  EXPECT_NE(st, 0);
  YACYOU_REC r = fb_line(1, 2, 3, 10.0, 90.0, 10.0);
  SSRDB_ADD(&r, &st);
  EXPECT_NE(st, 0);
  SSRDB_SEK(1, 2, 3, &st);
  // With the table unopened, add, seek and get each report a failure through the status.
  EXPECT_NE(st, 0);
  YACYOU_REC got;
  SSRDB_GET(&got, &st);
  EXPECT_NE(st, 0);
  EXPECT_EQ(got.target, 0) << "a failed read gives an empty line";
  int32_t n = -1;
  SSRDB_DMAX(&n);
  EXPECT_EQ(n, 0);
  // Called although the opening failed, since the distance table was still made. The angle file is
  // read only after this, so bytes written on closing would show as well.
  SSRDB_END();
  std::ifstream in(angle_file(), std::ios::binary);
  std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, "not a table");
  EXPECT_EQ(records(distance_file()), "") << "the other table was made as usual";
}

}  // namespace
}  // namespace fbdbedit
