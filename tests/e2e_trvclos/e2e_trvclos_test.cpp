// The traverse closure programs run by name under the host: the network of
// libs/trvclos/tests is filed into the session's workspace (tables, points,
// the route input sheet, the conditions), the host opens the input and list
// sheets the two 28-byte records name, runs the task and stores the sheets.
// The list equals the one the calculation writes in process; the points
// and one route accuracy record per route are in the workspace.
#include <gtest/gtest.h>

#include <string>

#include "e2e_network_host.h"

namespace {

using trvtest::NetworkData;

class E2eTrvclos : public trvtest::E2eNetworkTest<NetworkData> {
 protected:
  qortest::Run run(const char* program, const char* tag, int32_t variant) {
    return run_task(program, tag, "TRVIN", "TRVLIST", variant);
  }
};

TEST_F(E2eTrvclos, Trvclos2ThreeRoutes) {
  with_servers([&] {
    NetworkData::conditions();
    data.three_route_network();
    data.observe({{{1, 0}, 6.0}});
    data.sheet(41, 1, 1, 2);
  });
  const auto r = run("TRVCLOS2", "TRVCLOS2", 0);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("sheet TRVIN 5: result 0 part 01 00 01 00"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("recv 1: 1 byte: 00 (0)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("sheet TRVLIST 7: stored with result 0"), std::string::npos) << r.out;
  EXPECT_EQ(stored_list(), golden("programs/TRVCLOS2/tests/golden/three_routes.txt"));

  with_servers([&] {
    double x = 0, y = 0;
    ASSERT_TRUE(data.coordinates(900, &x, &y));
    EXPECT_NEAR(x, 1000, 0.01);
    EXPECT_NEAR(y, 1000, 0.01);
    for (int route = 1; route <= 3; ++route) {
      int32_t st = -1;
      const LOS_REC rec = data.accuracy(route, &st);
      EXPECT_EQ(st, 0) << route;
      EXPECT_EQ(rec.arrival_point, 900);
    }
  });
}

TEST_F(E2eTrvclos, Trvclos1FiveRoutesUnderVariantTwo) {
  with_servers([&] {
    NetworkData::conditions();
    data.two_junction_network();
    data.observe({{{1, 1}, 5.0}, {{4, 2}, -4.0}});
    data.sheet(44, 2, 1, 1);
  });
  const auto r = run("TRVCLOS1", "TRVCLOS1", 2);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("recv 1: 1 byte: 00 (0)"), std::string::npos) << r.out;
  EXPECT_EQ(stored_list(), golden("programs/TRVCLOS1/tests/golden/two_junctions.txt"));
  // The mean square errors written back into the stored input sheet.
  const auto input = shtdbmgr::load_sheet(5);
  ASSERT_TRUE(input.has_value());
  EXPECT_EQ(input->items[41].records.at(0).data.substr(0, 8), std::string(8, '\0'));
  with_servers([&] {
    for (int route = 1; route <= 5; ++route) {
      int32_t st = -1;
      const LOS_REC rec = data.accuracy(route, &st);
      EXPECT_EQ(st, 0) << route;
      const bool ends = route == 1 || route == 3;
      EXPECT_DOUBLE_EQ(rec.start_direction, ends ? 5.004 : 4.003) << route;
    }
  });
}

}  // namespace
