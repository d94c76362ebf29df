// The offset-point book's registration read back from the tables: the
// angle and distance observations of the targets only, the point accuracy
// codes by point kind, the check points of kinds 1 and 3, and the rows of
// the distance computation book.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "fieldbook/offstbk.h"
#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "survcalc/tisten.h"
#include "y4appkit/lookups.h"
#include "y4appkit/obs_tables.h"
#include "y4appkit/survey.h"
#include "y4nubexd/nubex.h"
#include "y4rdbhea/y4rdbhea.h"

namespace {

namespace fs = std::filesystem;
using namespace offstbk;

constexpr double kPi = 3.1415926535897936;

double dms(int d, int m, double s) { return (d + m / 60.0 + s / 3600.0) * kPi / 180.0; }

// The text is a space, the number in five columns, then "#P" and the number: 10 gives "
// 10#P10". Five digits come to 13 characters, so the 16-byte buffer holds them with the
// terminator.
qor::PStr name(int n) {
  char t[16];
  std::snprintf(t, sizeof t, " %5d#P%d", n, n);
  return qor::PStr(t);
}
// Copies the length byte and the text only. The bytes behind keep their old content, and the
// target must have room for the length plus one.
void set_name(uint8_t* name41, int n) {
  const qor::PStr p = name(n);
  std::memcpy(name41, p.raw(), size_t(p.raw()[0]) + 1);
}

class OffsetRegistration : public ::testing::Test {
 protected:
  // The service has to be registered and its sheet-data (10) and work (16) folders set before the
  // tables are used. The same folders are created on the host inside the temporary workspace.
  void SetUp() override {
    nubex::register_server(flsvc::kServerName, flsvc::make_server());
    flsvc::set_folder(10, "B:\\DATA\\SHEET");
    flsvc::set_folder(16, "B:\\WORK");
    fs::create_directories(qor::host_path("B:\\DATA\\SHEET").path);
    fs::create_directories(qor::host_path("B:\\WORK").path);
    // The point-attribute table as the suite's table maintenance makes it.
    RDB_FIELD_DEF t[4]{};
    const char* names[4] = {"点番号", "現場属性", "杭種別CD", "点精度CD"};
    for (int i = 0; i < 4; ++i) {
      qor::pstr_set(t[i].name, names[i], 10);
      t[i].type = 'N';
      t[i].width = 5;
    }
    int32_t st = -1;
    RDB_GEN(4, t, qor::PStr("点属性.DBZ").raw(), &st);
    ASSERT_EQ(st, 0);
  }
  // Closes the tables again although the test body does so, because a failed ASSERT leaves the
  // body early. They are closed while the service is still registered.
  void TearDown() override {
    close_tables();
    nubex::unregister_server(flsvc::kServerName);
    nubex::reset_process_state();
  }
  qortest::TempWorkspace ws;
};

TEST_F(OffsetRegistration, TargetsBacksightAndCheckPoints) {
  Book& b = book();
  // The book is shared by the whole process, so whatever an earlier test left in it is cleared
  // first.
  b = Book{};
  b.cond.d_digits = 3;
  set_name(b.header.instrument, 10);
  set_name(b.header.backsight, 11);
  b.header.elevation = 100.0;
  b.header.instrument_height = 1.45;
  b.header.scale = 0.0;
  // Backsight, then targets of point kinds 0, 1 and 2.
  const int numbers[4] = {11, 20, 21, 22};
  const uint8_t kinds[4] = {9, 0, 1, 2};
  for (int i = 0; i < 4; ++i) {
    OffsetRecord r{};
    set_name(r.target, numbers[i]);
    r.kind = kinds[i];
    r.target_height = 1.5;
    b.obs.push_back(r);
    // Results count from 1 and records from 0, so record i has its result at i + 1.
    SightResult& e = b.results[i + 1];
    std::memcpy(e.name, r.target, sizeof e.name);
    // Means as the reduction leaves them: rounded to whole seconds.
    e.horizontal = i == 0 ? 0.0 : dms(30 * i, 0, 0);
    ANG_MAR(0, 1, &e.horizontal);
    e.vertical = dms(90, 0, 0);
    // Gives slopes of 100, 200, 0 and 400 m; the zero marks target 21 as having no distance.
    e.distance = i == 2 ? 0.0 : 100.0 * (i + 1);
  }
  b.n = 4;
  b.first[0] = 1;
  open_tables();
  TOUROKU();
  close_tables();

  ASSERT_EQ(b.distance_count, 3);
  EXPECT_DOUBLE_EQ(b.distances[0].slope, 200.0);
  // 1000 m at 100 m elevation is corrected by -0.0157 m, so 200 m by about -0.0031 m, which is
  // -0.003 at three digits.
  EXPECT_DOUBLE_EQ(b.distances[0].projection_correction, -0.003);
  EXPECT_DOUBLE_EQ(b.distances[0].plane, 199.997);

  RDB_TABLE_BLOCK dist{}, angle{};
  STT_TRV_DATA(&dist, &angle);
  for (int i = 0; i < 4; ++i) {
    double packed = -1;
    int32_t not_found = -1;
    // An angle is looked up by instrument, backsight and target, a distance by instrument and
    // target only. The backsight itself has no angle row.
    RDB_HORI_GET(&angle, name(10).raw(), name(11).raw(), name(numbers[i]).raw(), &packed,
                 &not_found);
    EXPECT_EQ(not_found != 0, i == 0) << numbers[i];
    if (i > 0) {
      // The packed DDD.MMSS angle, read as degrees.
      double degrees = packed * 10000.0;
      DMS_DEG(&degrees);
      EXPECT_NEAR(degrees, 30.0 * i, 1e-6);
    }
    double v = 0, s = 0, spare = 0, ih = 0, th = 0, el = 0, sph = 0, plane = 0, scale = 0;
    RDB_KYORI_GET_2P(&dist, name(10).raw(), name(numbers[i]).raw(), &v, &s, &spare, &ih, &th, &el,
                     &sph, &plane, &scale, &not_found);
    // Neither the backsight nor a target without distance is stored.
    EXPECT_EQ(not_found == 0, i == 1 || i == 3) << numbers[i];
    if (i == 1) {
      EXPECT_NEAR(v, 90.0, 1e-9);
      EXPECT_DOUBLE_EQ(s, 200.0);
      EXPECT_DOUBLE_EQ(sph, 199.997);
      EXPECT_DOUBLE_EQ(ih, 1.45);
      EXPECT_DOUBLE_EQ(th, 1.5);
    }
  }
  END_TRV_DATA(&dist, &angle);

  TEN_STT();
  for (int i = 1; i < 4; ++i) {
    TEN_REC rec{};
    int32_t st = -1;
    TEN_GET(numbers[i], &rec, &st);
    if (i == 3) {
      EXPECT_NE(st, 0) << "point kind 2 writes no accuracy code";
    } else {
      EXPECT_EQ(st, 0);
      // Kind 0 gives 61 and kind 1 gives 53. Target 21 has its code although it has no distance,
      // so the code does not depend on one.
      EXPECT_EQ(rec.accuracy, i == 1 ? 61 : 53);
    }
  }
  TEN_END();

  TS_TEN_STT();
  // The status is not reset between the three lookups. The last one expects a failure after two
  // zeros, so TS_TEN_GET must write it on a miss too.
  int32_t inst = 0, back = 0, kind = 0, st = -1;
  double x = -1, y = -1;
  TS_TEN_GET(22, &inst, &back, &kind, &x, &y, &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(inst, 10);
  EXPECT_EQ(back, 11);
  TS_TEN_GET(11, &inst, &back, &kind, &x, &y, &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(kind, 3) << "the backsight's distance";
  // For a check point of kind 3 the x value carries the measured distance, here the backsight's
  // 100 m, and not a coordinate.
  EXPECT_DOUBLE_EQ(x, 100.0);
  TS_TEN_GET(20, &inst, &back, &kind, &x, &y, &st);
  EXPECT_NE(st, 0);
  TS_TEN_END();
}

}  // namespace
