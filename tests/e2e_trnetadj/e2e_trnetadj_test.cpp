// TRNETADJ run by name under the host: the four-route network of the
// program's tests is filed into the session's workspace (observation
// tables, points, the point-attribute table, the input sheet, the
// conditions); the host opens the input and list sheets the two 28-byte
// records name, runs the task and stores the sheets. The book equals the
// one the run writes in process; points, attributes, entity numbers, the
// standard errors and the route accuracy records are in the workspace, and
// a second run changes the same entities.
#include <gtest/gtest.h>

#include <string>

#include "e2e_network_host.h"
#include "trnet_fixture.h"

namespace {

using trnettest::NetData;

class E2eTrnetadj : public trvtest::E2eNetworkTest<NetData> {
 protected:
  // The run; the task's console calls go to `console` (a host file).
  qortest::Run run(int32_t variant) {
    return run_task("TRNETADJ", "TRNETADJ", "TRVIN", "TRVLIST", variant,
                    {{"QOR_CONSOLE_RECORD", console.string()}});
  }
  std::filesystem::path console = host.dir() / "console.log";
};

TEST_F(E2eTrnetadj, FourRouteNetwork) {
  with_servers([&] {
    NetData::conditions();
    qortest::make_point_table();
    trnettest::four_route_network(data);
    data.observe_all({{{0, 1}, 4.0}, {{3, 2}, -3.0}});
    data.file();
  });
  for (int pass = 1; pass <= 2; ++pass) {
    SCOPED_TRACE(pass);
    const auto r = run(11);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("recv 1: 1 byte: 00 (0)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("sheet TRVLIST 7: stored with result 0"), std::string::npos) << r.out;
    EXPECT_EQ(stored_list(), golden("libs/trnetadj/tests/golden/network_v11.txt"));
  }
  // Direction error in whole seconds, X and Y in metres.
  EXPECT_EQ(stored_item<int32_t>(35, 1), 1);
  EXPECT_GT(stored_item<double>(36, 1), 0.0);
  EXPECT_GT(stored_item<double>(37, 1), 0.0);
  const int32_t j1 = stored_item<int32_t>(29, 3);
  EXPECT_GT(j1, 0);
  EXPECT_EQ(stored_item<int32_t>(29, 7), j1) << "one entity for J1";
  with_servers([&] {
    for (int n : {10, 20, 101, 402}) {
      double x = 0, y = 0;
      ASSERT_TRUE(data.coordinates(n, &x, &y)) << n;
      EXPECT_NEAR(x, data.pt(n).x, 0.05) << n;
      EXPECT_NEAR(y, data.pt(n).y, 0.05) << n;
      TEN_REC rec{};
      int32_t st = -1;
      TEN_STT();
      TEN_GET(n, &rec, &st);
      TEN_END();
      EXPECT_EQ(st, 0) << n;
      EXPECT_EQ(rec.accuracy, 51) << n;
    }
    for (int route = 1; route <= 4; ++route) {
      int32_t st = -1;
      const LOS_REC rec = data.accuracy(route, &st);
      EXPECT_EQ(st, 0) << route;
      EXPECT_EQ(rec.arrival_point, route <= 2 ? 10 : 20);
    }
  });
}

TEST_F(E2eTrnetadj, SingleRoutesAndJunctionsBehindJunctions) {
  struct Case {
    const char* what;
    void (*build)(NetData&);
    int result;
    const char* golden;   // the book, or nullptr
    const char* message;  // shown, or nullptr
    int probe;            // a computed point, or 0
  };
  const Case cases[] = {
      {"single route", trnettest::single_route, 0, "single.txt", nullptr, 6},
      {"closed route", trnettest::closed_route, 0, "closed.txt", nullptr, 5},
      {"junction behind a junction", trnettest::junction_behind_junction, 0, nullptr, nullptr, 30},
      {"junctions without a given point", trnettest::isolated_junctions, 1, nullptr,
       "近似方向角が計算できない交点があります。", 0},
  };
  with_servers([&] {
    NetData::conditions();
    qortest::make_point_table();
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    with_servers([&] {
      data.points.clear();
      c.build(data);
      data.file();
    });
    std::filesystem::remove(console);
    const auto r = run(11);
    ASSERT_EQ(r.code, c.result ? 4 : 0) << r.out;  // 4: the task answered a failure
    EXPECT_NE(r.out.find(c.result ? "recv 1: 1 byte: 01 (1)" : "recv 1: 1 byte: 00 (0)"),
              std::string::npos)
        << r.out << qortest::read_file(console);
    if (c.golden) {
      EXPECT_EQ(stored_list(),
                golden(("libs/trnetadj/tests/golden/" + std::string(c.golden)).c_str()));
    }
    if (c.message) {
      EXPECT_NE(qortest::read_file(console).find(qor::cp932_to_utf8(c.message)),
                std::string::npos);
    }
    if (c.probe) {
      with_servers([&] {
        double x = 0, y = 0;
        ASSERT_TRUE(data.coordinates(c.probe, &x, &y));
        EXPECT_NEAR(x, data.pt(c.probe).x, 0.05);
        EXPECT_NEAR(y, data.pt(c.probe).y, 0.05);
      });
    }
  }
}

}  // namespace
