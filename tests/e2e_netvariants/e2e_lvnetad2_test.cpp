// LVNETAD2 run by name under the host with one tag and one 28-byte record:
// it answers one byte, registers the heights whatever the condition value
// and writes MH to the input sheet; an input error answers 1.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "e2e_network_host.h"
#include "lv_fixture.h"

namespace {

class E2eLvnetad2 : public trvtest::E2eNetworkTest<lvtest::LvData> {
 protected:
  qortest::Run run_one() { return run_one_record("LVNETAD2", "TRVIN"); }
};

TEST_F(E2eLvnetad2, HeightsRegisteredWhateverTheConditionValue) {
  for (uint8_t condition : {1, 2}) {
    SCOPED_TRACE(int(condition));
    with_servers([&] {
      lvtest::LvData::conditions(condition);
      auto* edb = data.edb;
      data = lvtest::LvData{};
      data.edb = edb;
      lvtest::five_route_network(data);
      data.file();
    });
    const auto r = run_one();
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("recv 1: 1 byte: 00 (0)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("sheet TRVIN 5: stored with result 0"), std::string::npos) << r.out;
    const double mh = stored_item<double>(39, 1);
    EXPECT_GT(mh, 0.0);
    EXPECT_LT(mh, 0.02);
    with_servers([&] { data.expect_five_route_heights(); });
  }
}

TEST_F(E2eLvnetad2, NoKnownPointsAnswersOneAndWritesNothing) {
  with_servers([&] {
    lvtest::LvData::conditions();
    lvtest::five_route_network(data);
    data.known.clear();
    data.file();
  });
  const auto r = run_one();
  ASSERT_EQ(r.code, 4) << r.out;  // the host: the task answered a failure
  EXPECT_NE(r.out.find("recv 1: 1 byte: 01 (1)"), std::string::npos) << r.out;
  EXPECT_EQ(stored_item<double>(39, 1), 0.0);
  with_servers([&] {
    double h = -1;
    ASSERT_TRUE(data.entity_height(10, &h));
    EXPECT_EQ(h, 0.0);
  });
}

}  // namespace
