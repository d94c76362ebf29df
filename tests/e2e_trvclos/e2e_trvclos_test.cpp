// The traverse closure programs run by name under the host: the network of
// libs/trvclos/tests is filed into the session's workspace (tables, points,
// the route input sheet, the conditions), the host opens the input and list
// sheets the two 28-byte records name, runs the task and stores the sheets.
// The list equals the one the calculation writes in process; the points
// and one route accuracy record per route are in the workspace.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "network_fixture.h"
#include "qortest/host.h"

namespace {

using trvtest::NetworkData;

// A 28-byte record as a message line: the server part the host's opens
// give (the n-th open: slot and serial n, the name, the number) and the
// 32-bit value after it.
std::string record(int open, const char* name, int32_t number, int32_t value) {
  std::string b(28, '\0');
  b[0] = char(open % 11);
  b[2] = char(open);
  char fixed[8];
  qor::put_fixed(fixed, 8, name);
  std::memcpy(b.data() + 4, fixed, 8);
  std::memcpy(b.data() + 12, &number, 4);
  std::memcpy(b.data() + 24, &value, 4);
  std::string line = "hex";
  char h[4];
  for (unsigned char c : b) {
    std::snprintf(h, sizeof h, " %02X", c);
    line += h;
  }
  return line + "\n";
}

class E2eTrvclos : public ::testing::Test {
 protected:
  void SetUp() override {
    auto init = host.init();
    ASSERT_EQ(init.code, 0) << init.out;
    ASSERT_TRUE(host.open());
    flsvc::set_folder(10, "B:\\SHEET");
    flsvc::set_folder(16, "B:\\WORK");
    for (const char* f : {"B:\\SHEET", "B:\\WORK"})
      trvtest::fs::create_directories(qor::host_path(f).path);
  }
  // The servers of this process on the session's stores while `work` runs.
  template <class Work>
  void with_servers(Work work) {
    nubex::register_server(flsvc::kServerName, flsvc::make_server());
    nubex::register_server("ELMSRV", elmsrv::make_server());
    alignas(8) uint8_t block[1536] = {};
    data.edb = block;
    EFADB_LNK(block);
    SET_EDB(block);
    work();
    EFADB_UNLNK(block);
    data.edb = nullptr;
    nubex::unregister_server("ELMSRV");
    nubex::unregister_server(flsvc::kServerName);
    nubex::reset_process_state();
  }
  qortest::Run run(const char* program, const char* tag, int32_t variant) {
    const auto msgs = host.write("send.msg", std::string("text8 ") + tag + "\n" +
                                                 record(1, "TRVIN", 5, 5) +
                                                 record(2, "TRVLIST", 7, variant));
    return host.host({"run", program, "--sheet", "TRVIN:5", "--sheet", "TRVLIST:7", "--send",
                      msgs.string(), "--recv", "1", "--timeout", "20000"});
  }
  std::string stored_list() {
    const auto sheet = shtdbmgr::load_sheet(7);
    EXPECT_TRUE(sheet.has_value());
    std::string text;
    if (!sheet || sheet->items.size() < 2) return text;
    for (const auto& rec : sheet->items[1].records) {
      std::string line = rec.data.empty() ? "" : rec.data.substr(1, uint8_t(rec.data[0]));
      while (!line.empty() && line.back() == ' ') line.pop_back();
      text += qor::cp932_to_utf8(line) + "\n";
    }
    return text;
  }
  static std::string golden(const char* path) {
    return qortest::read_file(std::string(QOR_SOURCE_DIR) + "/" + path);
  }

  qortest::HostWorkspace host;
  NetworkData data;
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
