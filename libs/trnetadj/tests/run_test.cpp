// Whole runs of the work procedure in process: the calculation books of a
// network and of single routes (golden texts), the summary items, the
// registered points with their attributes and sheet items, the route
// accuracy records, a rerun, and the runs that stop with a message.
#include <gtest/gtest.h>

#include <cmath>

#include "flsvc/flsvc.h"
#include "qortest/golden.h"
#include "trnetadj/state.h"
#include "trnetadj/trnetadj.h"
#include "trnet_fixture.h"
#include "y4appkit/lookups.h"
#include "y4appkit/obs_tables.h"

namespace {

using namespace trnettest;
using trnet::g;

const std::string kGolden = TRNETADJ_GOLDEN;

// A code page 932 literal as the UTF-8 of the book texts.
std::string utf8(const char* text) { return qor::cp932_to_utf8(text); }

class RunTest : public NetTest {
 protected:
  // The four-route network with two disturbed angles, filed.
  void network(uint8_t survey = 1) {
    four_route_network(d);
    d.survey = survey;
    d.observe_all({{{0, 1}, 4.0}, {{3, 2}, -3.0}});
    d.file();
  }
  int32_t entity_in_row(int16_t row) { return d.item<int32_t>(29, row); }
  TEN_REC attribute(int32_t number) {
    TEN_REC rec{};
    int32_t st = -1;
    TEN_STT();
    TEN_GET(number, &rec, &st);
    TEN_END();
    EXPECT_EQ(st, 0) << number;
    return rec;
  }
  void expect_near_truth(int n, double tolerance) {
    double x = 0, y = 0;
    ASSERT_TRUE(d.coordinates(n, &x, &y)) << n;
    EXPECT_NEAR(x, d.pt(n).x, tolerance) << n;
    EXPECT_NEAR(y, d.pt(n).y, tolerance) << n;
  }
};

TEST_F(RunTest, NetworkBookPointsAndRecords) {
  network();
  ASSERT_EQ(d.run_net(11), 0) << NetData::shown();
  qortest::expect_golden_file(kGolden + "/network_v11.txt", d.list_text());

  // Summary items: the direction error in whole seconds, X and Y in metres.
  const int32_t seconds = d.item<int32_t>(35, 1);
  EXPECT_EQ(seconds, int32_t(std::floor(g.m0[0] * 206264.80624709633 + 0.5)));
  EXPECT_DOUBLE_EQ(d.item<double>(36, 1), g.m0[1]);
  EXPECT_DOUBLE_EQ(d.item<double>(37, 1), g.m0[2]);
  EXPECT_GT(g.m0[1], 0.0);

  // Junctions and new points near the truth, accuracy code 51 (kind 1).
  for (int n : {10, 20, 101, 102, 201, 202, 301, 302, 401, 402}) {
    expect_near_truth(n, 0.05);
    EXPECT_EQ(attribute(n).accuracy, 51) << n;
  }
  // Entity numbers in the station rows; each route's last row is its end
  // reference, which is not registered.
  std::vector<int32_t> ids;
  for (int16_t row = 1; row <= 16; ++row) ids.push_back(entity_in_row(row));
  for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i] > 0, i % 4 != 3) << i;
  EXPECT_EQ(ids[2], ids[6]) << "J1 ends routes 1 and 2";

  // One route accuracy record per route, with its end points and class.
  for (int r = 1; r <= 4; ++r) {
    int32_t st = -1;
    const LOS_REC rec = d.accuracy(r, &st);
    ASSERT_EQ(st, 0) << r;
    EXPECT_EQ(rec.route, r);
    EXPECT_EQ(rec.order, 100 + 30 + 2) << "kind 1, order 3, class 2";
    EXPECT_EQ(rec.start_point, d.nroutes[size_t(r - 1)].pts[1]);
    EXPECT_EQ(rec.arrival_point, d.nroutes[size_t(r - 1)].pts[4]);
    EXPECT_GT(rec.route_length, 700.0);
  }

  // A second run updates the same entities and attribute records.
  ASSERT_EQ(d.run_net(11), 0) << NetData::shown();
  for (int16_t row = 1; row <= 16; ++row) EXPECT_EQ(entity_in_row(row), ids[size_t(row - 1)]);
  EXPECT_EQ(d.list_text().size(), qortest::read_file(kGolden + "/network_v11.txt").size());
}

TEST(Summary, DirectionErrorInWholeSeconds) {
  struct Case {
    double seconds;
    int32_t item;
  };
  for (const Case c : {Case{2.4, 2}, Case{2.5, 3}, Case{0.0, 0}, Case{59.49, 59}})
    EXPECT_EQ(trnet::direction_seconds(c.seconds / 206264.80624709633), c.item) << c.seconds;
}

TEST_F(RunTest, LimitMarks) {
  // A 300-second error on route 1 against the 55-second limit of class 2;
  // survey kind 5 has no tolerance row: limits 0, never a mark.
  struct Case {
    uint8_t survey;
    int marks;
  };
  for (const Case c : {Case{1, 1}, Case{5, 0}}) {
    SCOPED_TRACE(int(c.survey));
    d.points.clear();
    four_route_network(d);
    d.survey = c.survey;
    d.observe_all({{{0, 1}, 300.0}});
    d.file();
    ASSERT_EQ(d.run_net(12), 0) << NetData::shown();
    const std::string book = d.list_text(), mark = utf8("制限オーバー");
    int marks = 0;
    for (size_t at = book.find(mark); at != std::string::npos; at = book.find(mark, at + 1))
      ++marks;
    EXPECT_GE(marks, c.marks);
    if (c.marks == 0) {
      EXPECT_EQ(marks, 0);
    }
  }
}

TEST_F(RunTest, FixedModeBookAndSelectorTwo) {
  network(2);
  ASSERT_EQ(d.run_net(1), 0) << NetData::shown();
  const std::string fixed = d.list_text();
  qortest::expect_golden_file(kGolden + "/network_v1.txt", fixed);
  EXPECT_EQ(attribute(10).accuracy, 52) << "survey kind 2";
  // Condition mode with selector 2 computes in fixed mode as well.
  NetData::conditions(2);
  ASSERT_EQ(d.run_net(11), 0) << NetData::shown();
  EXPECT_EQ(d.list_text(), fixed);
}

TEST_F(RunTest, VariantsSelectTitleAndHeadings) {
  network();
  struct Case {
    int32_t variant;
    bool title_block;
    const char* heading;
  };
  const Case cases[] = {
      {1, true, "多  角  測  量  座  標  計  算  簿"},
      {11, true, "多  角  測  量  座  標  計  算  簿"},
      {12, false, "多  角  測  量  座  標  計  算  簿"},
      {13, true, "簡  易  水  平  網  平  均  計  算"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    ASSERT_EQ(d.run_net(c.variant), 0) << NetData::shown();
    const std::string book = d.list_text();
    EXPECT_EQ(book.find(utf8("＜　与　件　＞")) != std::string::npos, c.title_block);
    EXPECT_NE(book.find(utf8(c.heading)), std::string::npos);
  }
}

TEST_F(RunTest, SimpleNetworkTitleBlock) {
  // The other title mode in network mode: its title, the subtitle line
  // under it, the standard errors and the scale factor. The first page of
  // the book is the title block.
  network();
  ASSERT_EQ(d.run_net(13), 0) << NetData::shown();
  const std::string book = d.list_text();
  size_t end = 0;
  for (int line = 0; line < 53 && end != std::string::npos; ++line) end = book.find('\n', end) + 1;
  qortest::expect_golden_file(kGolden + "/title_v13.txt", book.substr(0, end));
}

TEST_F(RunTest, SingleRouteAndClosedRoute) {
  single_route(d);
  d.file();
  ASSERT_EQ(d.run_net(11), 0) << NetData::shown();
  qortest::expect_golden_file(kGolden + "/single.txt", d.list_text());
  expect_near_truth(5, 0.05);
  expect_near_truth(6, 0.05);
  double x = 0, y = 0;
  ASSERT_TRUE(d.coordinates(3, &x, &y));
  EXPECT_EQ(x, 1000.0) << "the end point keeps its coordinates";
  EXPECT_EQ(y, 3000.0);
  int32_t st = -1;
  EXPECT_EQ(d.accuracy(1, &st).arrival_point, 3);

  // A route closed on its start point, oriented on its own reference.
  closed_route(d);
  d.file();
  ASSERT_EQ(d.run_net(11), 0) << NetData::shown();
  const std::string book = d.list_text();
  qortest::expect_golden_file(kGolden + "/closed.txt", book);
  EXPECT_NE(book.find(utf8("閉合")), std::string::npos);
  expect_near_truth(5, 0.05);

  // A route whose end reference is its end point: no direction closure.
  d.nroutes = {{3, "片側", {2, 1, 5, 6, 3, 3}}};
  d.file();
  ASSERT_EQ(d.run_net(11), 0) << NetData::shown();
  EXPECT_EQ(g.closed_single, 1);
  const std::string open_end = d.list_text();
  qortest::expect_golden_file(kGolden + "/closed_flag.txt", open_end);
  EXPECT_NE(open_end.find("-----------"), std::string::npos);
  EXPECT_NE(open_end.find("----"), std::string::npos);
}

TEST_F(RunTest, JunctionReachedThroughAnotherJunction) {
  junction_behind_junction(d);
  d.file();
  ASSERT_EQ(d.run_net(11), 0) << NetData::shown();
  expect_near_truth(30, 0.05);
  EXPECT_EQ(g.K, 3);
  EXPECT_EQ(g.pt[g.G + 3].state, trnet::kJunctionDir);
}

TEST_F(RunTest, AWorkFolderThatIsMissingStopsTheRunBeforeAnythingIsStored) {
  network();
  auto filed = [&] {
    std::vector<std::pair<double, double>> xy;
    for (int n : {10, 20, 101, 102, 201}) {
      double x = 0, y = 0;
      xy.emplace_back(d.coordinates(n, &x, &y) ? x : -1, y);
    }
    return xy;
  };
  const auto before = filed();
  // The route-accuracy table's folder is named but not there: the run
  // stops with the message before a point is registered.
  flsvc::set_folder(16, "B:\\MISSING");
  EXPECT_EQ(d.run_net(11), 1);
  flsvc::set_folder(16, "B:\\WORK");
  EXPECT_TRUE(NetData::shows("路線精度テーブルが書き込めません。")) << NetData::shown();
  EXPECT_EQ(d.list_text(), "");
  bool found = false;
  int32_t st = -1, seconds = -1;
  GET_SDBM_DATA(&d.input, 35, 1, &seconds, 4, &found, &st);
  EXPECT_FALSE(found);
  EXPECT_EQ(filed(), before);
  EXPECT_FALSE(std::filesystem::exists(qor::host_path("B:\\MISSING").path));
}

TEST_F(RunTest, RunsThatStopWithAMessage) {
  struct Case {
    const char* what;
    void (*change)(NetData&);
    const char* message;
  };
  const Case cases[] = {
      {"junctions without a given point", isolated_junctions,
       "近似方向角が計算できない交点があります。"},
      {"calculation kind 3", [](NetData& n) { n.kind = 3; },
       "計算区分の指定が正しくありません。"},
      {"no given point", [](NetData& n) { n.given.clear(); }, "与点デ－タの数が０個です。"},
      // Last: the pair records stay in the angle table.
      {"more than a hundred eccentric pairs",
       [](NetData& n) {
         RDB_TABLE_BLOCK dt{}, at{};
         RDB_HORI_KYORI_OPEN(&dt, &at);
         for (int i = 1; i <= 101; ++i) {
           const Pt e{2000 + i, "E" + std::to_string(i), 0, 0};
           const Pt ecc{3000 + i, e.name + "++2", 0, 0};
           n.entity(e, true);
           n.entity(ecc, true);
           RDB_HORI_PUT(&at, qor::PStr(en(e.number, e.name)).raw(),
                        qor::PStr(en(1, "A")).raw(), qor::PStr(en(ecc.number, ecc.name)).raw(),
                        1.0);
         }
         RDB_HORI_KYORI_CLOSE(&dt, &at);
       },
       "偏心点の数が制限を越えました｡"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    d.points.clear();
    four_route_network(d);
    d.observe_all();
    c.change(d);
    d.file();
    EXPECT_EQ(d.run_net(11), 1);
    EXPECT_TRUE(NetData::shows(c.message)) << NetData::shown();
    // Nothing written back, no book.
    bool found = false;
    int32_t st = -1, seconds = -1;
    GET_SDBM_DATA(&d.input, 35, 1, &seconds, 4, &found, &st);
    EXPECT_FALSE(found);
    EXPECT_EQ(d.list_text(), "");
  }
}

}  // namespace
