// TRNETAD2 in process: the header and detail records of the report sheet's
// tables over single routes and a network, the page fillers, and the
// closure ratio.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "trnet_fixture.h"
#include "trnetad2.h"
#include "y4appkit/sheet_db.h"

namespace {

using namespace trnettest;
using trnet2::TK_DETAIL;
using trnet2::TK_HEADER;

// Runs trnet2::run on small networks and reads back the records it left in the two tables of the
// report sheet. The fixture sets up a form with a chosen number of detail rows a page, files the
// network, runs the procedure and compares names, coordinates, limits and blank rows with values
// worked out here. The form has to be filed before the run, since its rows a page decide how many
// blank records and headers follow. The closure ratio is tested by itself, without a sheet.
std::string text(const uint8_t* field) {
  return std::string(reinterpret_cast<const char*>(field + 1), field[0]);
}

// A packed D.MMSS value as degrees.
double degrees(double packed) {
  // Only the magnitude is unpacked, the sign is dropped: 12.3456 gives 123456, then 12 degrees, 34
  // minutes and 56 seconds, about 12.5822 degrees.
  const double whole = std::fabs(packed) * 10000.0;
  const double d = std::trunc(whole / 10000.0), m = std::trunc((whole - d * 10000.0) / 100.0);
  const double s = whole - d * 10000.0 - m * 100.0;
  return d + m / 60.0 + s / 3600.0;
}

class Trnetad2 : public NetTest {
 protected:
  // The report form: the two tables and `rows` detail rows a page.
  void report_form(int16_t rows) {
    shtdbmgr::Form f = shtdbmgr::default_form("TRVLIST");
    // The record sizes must equal those of TK_HEADER and TK_DETAIL, because records are read back
    // straight into these structs.
    f.dbs = {{trnet2::kHeaderLabel, 104, {}}, {trnet2::kDetailLabel, 49, {}}};
    // Items count from 1 and the array from 0, hence the minus one.
    f.per_page[size_t(trnet2::kRowsItem - 1)] = rows;
    ASSERT_TRUE(shtdbmgr::put_form(f));
  }
  template <class T>
  std::vector<T> records(int16_t label) {
    uint8_t h[6] = {};
    int32_t result = 1, count = 0;
    CSD_DBH_GET(&d.list, label, h, &result);
    EXPECT_EQ(result, 0);
    CSD_RECORD_CNT(h, &count, &result);
    std::vector<T> v(size_t(std::max(count, 0)));
    // Record numbers start at 1, so record n lands in element n - 1.
    for (int32_t n = 1; n <= count; ++n) {
      int32_t spare = 0;
      CSD_READ_RECORD(h, n, &v[size_t(n - 1)], int16_t(sizeof(T)), &spare, &result);
    }
    return v;
  }
  // The record as the table itself initialises it, which is what a filler row has to equal; zeroed
  // bytes need not be the same.
  TK_DETAIL blank() {
    uint8_t h[6] = {};
    int32_t result = 1;
    CSD_DBH_GET(&d.list, trnet2::kDetailLabel, h, &result);
    TK_DETAIL b{};
    CSD_INIT_RECORD(h, &b, int16_t(sizeof b), &result);
    return b;
  }
  // A byte comparison is exact here because the struct is packed to 49 bytes and has no padding.
  static bool same(const TK_DETAIL& a, const TK_DETAIL& b) { return std::memcmp(&a, &b, 49) == 0; }
};

TEST_F(Trnetad2, RouteFillingOnePageHasNoFillerAndOneHeader) {
  report_form(4);  // A, S1, S2, B
  single_route(d);
  d.file();
  ASSERT_EQ(d.run(trnet2::run), 0) << NetData::shown();
  EXPECT_TRUE(NetData::shows(" ただいま計算書印刷中です｡"));

  const auto details = records<TK_DETAIL>(trnet2::kDetailLabel);
  ASSERT_EQ(details.size(), 4u);
  const auto heads = records<TK_HEADER>(trnet2::kHeaderLabel);
  ASSERT_EQ(heads.size(), 1u);

  const int pts[] = {1, 5, 6, 3};
  double sum = 0;
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const TK_DETAIL& r = details[i];
    const auto& p = d.pt(pts[i]);
    EXPECT_EQ(text(r.name), p.name);
    EXPECT_NEAR(r.x, p.x, 0.02);
    EXPECT_NEAR(r.y, p.y, 0.02);
    EXPECT_EQ(r.x, std::round(r.x * 1000) / 1000) << "rounded to the coordinate digits";
    if (i == 3) {
      const TK_DETAIL b = blank();
      // The 16 bytes from dist on cover dist and dir, the last two fields of the record.
      EXPECT_EQ(std::memcmp(&r.dist, &b.dist, 16), 0) << "no distance or direction at the end";
      continue;
    }
    const auto& q = d.pt(pts[i + 1]);
    EXPECT_NEAR(r.dist, std::hypot(q.x - p.x, q.y - p.y), 0.02);
    double truth = std::atan2(q.y - p.y, q.x - p.x) * 180 / survcalc::kPi;
    // atan2 gives -180 to 180 degrees while the record is compared as 0 to 360: -90 becomes 270.
    if (truth < 0) truth += 360;
    EXPECT_NEAR(degrees(r.dir), truth, 5.0 / 3600) << "within the disturbance";
    sum += r.dist;
  }

  const TK_HEADER& h = heads[0];
  EXPECT_EQ(text(h.route), "単路線");
  EXPECT_EQ(h.condition, 9) << "page 5, item 2";
  EXPECT_EQ(text(h.cls), "甲二");
  EXPECT_EQ(h.order, 3);
  EXPECT_EQ(text(h.start), "A");
  EXPECT_EQ(text(h.end), "B");
  // The header sum must equal the stored distances added up, not the route length that the ratio
  // below uses.
  EXPECT_DOUBLE_EQ(h.length_sum, sum);
  EXPECT_EQ(h.pos_closure, std::round(h.pos_closure * 1000) / 1000);
  EXPECT_EQ(h.ratio, trnet2::closure_ratio(trnet::g.rt[1].length, h.pos_closure));
  // The disturbed angle leaves a direction misclosure of about 5 seconds.
  EXPECT_NEAR(std::fabs(degrees(h.dir_closure)) * 3600, 5.0, 1.0);
  LOS_STT();
  LOS_REC los{};
  int32_t st = 1;
  LOS_GET(1, &los, &st);
  LOS_END();
  ASSERT_EQ(st, 0);
  EXPECT_DOUBLE_EQ(h.pos_limit, los.position_limit);
  EXPECT_NEAR(degrees(h.dir_limit) * 3600, los.direction_limit, 0.5);
}

TEST_F(Trnetad2, RoutesFollowPageByPageWithFillers) {
  report_form(3);  // four points a route: two pages each
  four_route_network(d);
  d.observe_all({{{0, 1}, 4.0}});
  d.file();
  ASSERT_EQ(d.run(trnet2::run), 0) << NetData::shown();

  const auto details = records<TK_DETAIL>(trnet2::kDetailLabel);
  const auto heads = records<TK_HEADER>(trnet2::kHeaderLabel);
  // Four points at three rows a page take two pages, so each route owns 6 detail records and 2
  // headers: 24 and 8 for four routes.
  ASSERT_EQ(details.size(), 24u);
  ASSERT_EQ(heads.size(), 8u);
  const TK_DETAIL b = blank();
  const char* const routes[] = {"北一号", "東二号", "西三号", "南四号"};
  for (size_t r = 0; r < 4; ++r) {
    SCOPED_TRACE(r);
    const size_t first = r * 6;
    // pts[0] gets no detail record; the first row of a route is its second point.
    EXPECT_EQ(text(details[first].name), d.pt(d.nroutes[r].pts[1]).name) << "starts a page";
    // Row 3 holds the fourth point, on the second page; rows 4 and 5 fill that page up.
    EXPECT_FALSE(same(details[first + 3], b));
    EXPECT_TRUE(same(details[first + 4], b));
    EXPECT_TRUE(same(details[first + 5], b));
    for (size_t page = 0; page < 2; ++page) {
      EXPECT_EQ(text(heads[r * 2 + page].route), routes[r]);
      // Both headers of a route must agree in all 104 bytes, so the second page repeats the first
      // one's values.
      EXPECT_EQ(std::memcmp(&heads[r * 2], &heads[r * 2 + page], 104), 0);
    }
  }
}

TEST_F(Trnetad2, InputErrorWritesNoRecords) {
  report_form(4);
  single_route(d);
  d.given = {1};
  d.file();
  ASSERT_EQ(d.run(trnet2::run), 1);
  EXPECT_TRUE(records<TK_DETAIL>(trnet2::kDetailLabel).empty());
  EXPECT_TRUE(records<TK_HEADER>(trnet2::kHeaderLabel).empty());
}

// 999.9 / 0.7 is 1428.43 and is cut to 1428; 0.000009 lies below the threshold and gives the cap
// without a division; 100000 / 0.001 exceeds the cap, while 9999.999 / 0.001 just reaches it.
TEST(ClosureRatio, TruncatedAndCapped) {
  struct Case {
    double length, misclosure;
    int32_t ratio;
  } cases[] = {
      {1000.0, 0.0, 9999999},      {1000.0, 0.000009, 9999999}, {1000.0, 0.001, 1000000},
      {1234.5, 0.1, 12345},        {999.9, 0.7, 1428},          {100000.0, 0.001, 9999999},
      {9999.999, 0.001, 9999999},
  };
  for (const Case& c : cases)
    EXPECT_EQ(trnet2::closure_ratio(c.length, c.misclosure), c.ratio)
        << c.length << " / " << c.misclosure;
}

}  // namespace
