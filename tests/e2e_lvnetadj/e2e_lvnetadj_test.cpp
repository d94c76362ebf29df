// LVNETADJ run by name under the host: a levelling network filed into the
// session's workspace (points, distance records, the input sheet, the
// conditions), the host opens the input and report sheets the two 28-byte
// records name, runs the task and stores the sheets. The report is compared
// with its golden text; the heights are in the figure database and MH in
// the stored input sheet.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "e2e_network_host.h"
#include "lv_fixture.h"
#include "qortest/golden.h"

namespace {

class E2eLvnetadj : public trvtest::E2eNetworkTest<lvtest::LvData> {
 protected:
  qortest::Run run(int32_t print_mode) {
    return run_task("LVNETADJ", "LVNETADJ", "TRVIN", "TRVLIST", print_mode);
  }
  // Sheet item 39 of the stored input sheet (8 bytes), empty when unwritten.
  static std::string stored_mh() {
    const auto input = shtdbmgr::load_sheet(kInputNumber);
    EXPECT_TRUE(input.has_value());
    if (!input || input->items.size() < 39 || input->items[38].records.empty()) return "";
    return input->items[38].records.at(0).data;
  }
};

TEST_F(E2eLvnetadj, FiveRouteNetwork) {
  with_servers([&] {
    lvtest::LvData::conditions();
    lvtest::five_route_network(data);
    data.file();
  });
  const auto r = run(11);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("recv 1: 1 byte: 00 (0)"), std::string::npos) << r.out;
  qortest::expect_golden_file(
      std::string(QOR_SOURCE_DIR) + "/libs/lvnetadj/tests/golden/five_routes.txt",
      stored_list());
  const std::string mh = stored_mh();
  ASSERT_GE(mh.size(), 8u);
  double value = 0;
  std::memcpy(&value, mh.data(), 8);
  EXPECT_GT(value, 0.0);
  EXPECT_LT(value, 0.02);
  with_servers([&] { data.expect_five_route_heights(); });
}

TEST_F(E2eLvnetadj, NoKnownPointsAnswersOneAndWritesNothing) {
  with_servers([&] {
    lvtest::LvData::conditions();
    lvtest::five_route_network(data);
    data.known.clear();
    data.file();
  });
  const auto r = run(1);
  ASSERT_EQ(r.code, 4) << r.out;  // the host: the task answered a failure
  EXPECT_NE(r.out.find("recv 1: 1 byte: 01 (1)"), std::string::npos) << r.out;
  EXPECT_EQ(stored_list(), "");
  EXPECT_EQ(stored_mh().find_first_not_of('\0'), std::string::npos);
  with_servers([&] {
    double h = -1;
    ASSERT_TRUE(data.entity_height(10, &h));
    EXPECT_EQ(h, 0.0);
  });
}

}  // namespace
