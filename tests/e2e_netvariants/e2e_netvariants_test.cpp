// The builds of the traverse network adjustment without the book, run by
// name under the host. TRNETAD3 takes one tag and one 28-byte record and
// answers one byte; the conditions decide whether the new points are
// registered (condition value 2) or only the standard errors are written.
// TRNETAD2 stores its records in the report sheet.
#include <gtest/gtest.h>

#include <string>

#include "e2e_network_host.h"
#include "trnet_fixture.h"
#include "trnetad2.h"

namespace {

using trnettest::NetData;

class E2eNetVariants : public trvtest::E2eNetworkTest<NetData> {
 protected:
  qortest::Run run_one() { return run_one_record("TRNETAD3", "TRVIN"); }
};

TEST_F(E2eNetVariants, ConditionValueDecidesTheRegistration) {
  struct Case {
    uint8_t condition;
    bool registers;
  };
  for (const Case c : {Case{1, false}, Case{2, true}}) {
    SCOPED_TRACE(int(c.condition));
    with_servers([&] {
      NetData::conditions(c.condition);
      qortest::make_point_table();
      data.points.clear();
      trnettest::four_route_network(data);
      data.observe_all({{{0, 1}, 4.0}, {{3, 2}, -3.0}});
      data.file();
    });
    const auto r = run_one();
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("recv 1: 1 byte: 00 (0)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("sheet TRVIN 5: stored with result 0"), std::string::npos) << r.out;
    // The standard errors: direction in whole seconds, X and Y in metres.
    EXPECT_EQ(stored_item<int32_t>(35, 1), 1);
    EXPECT_GT(stored_item<double>(36, 1), 0.0);
    EXPECT_GT(stored_item<double>(37, 1), 0.0);
    EXPECT_EQ(stored_item<int32_t>(29, 3) > 0, c.registers) << "entity of J1 in its row";
    with_servers([&] {
      for (int n : {10, 20, 101, 402}) {
        double x = 0, y = 0;
        const bool stored = data.coordinates(n, &x, &y) && (x != 0 || y != 0);
        EXPECT_EQ(stored, c.registers) << n;
        if (c.registers) {
          EXPECT_NEAR(x, data.pt(n).x, 0.05) << n;
          EXPECT_NEAR(y, data.pt(n).y, 0.05) << n;
        }
      }
    });
  }
}

TEST_F(E2eNetVariants, InputErrorAnswersOne) {
  with_servers([&] {
    NetData::conditions(2);
    qortest::make_point_table();
    trnettest::four_route_network(data);
    data.kind = 3;
    data.observe_all();
    data.file();
  });
  const auto r = run_one();
  ASSERT_EQ(r.code, 4) << r.out;  // the host: the task answered a failure
  EXPECT_NE(r.out.find("recv 1: 1 byte: 01 (1)"), std::string::npos) << r.out;
  EXPECT_EQ(stored_item<int32_t>(35, 1), 0);
}

// TRNETAD2 by name with the input sheet and a report sheet of the two
// tables: one answer byte, and the records stored with the report sheet.
TEST_F(E2eNetVariants, SheetDocumentBuildStoresItsRecords) {
  with_servers([&] {
    NetData::conditions();
    qortest::make_point_table();
    shtdbmgr::Form f = shtdbmgr::default_form("TRVLIST");
    f.dbs = {{trnet2::kHeaderLabel, 104, {}}, {trnet2::kDetailLabel, 49, {}}};
    f.per_page[size_t(trnet2::kRowsItem - 1)] = 10;
    ASSERT_TRUE(shtdbmgr::put_form(f));
    trnettest::four_route_network(data);
    data.observe_all();
    data.file();
  });
  const auto r = run_task("TRNETAD2", "CAL_AP3", "TRVIN", "TRVLIST", 0);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("recv 1: 1 byte: 00 (0)"), std::string::npos) << r.out;
  const auto report = shtdbmgr::load_sheet(kListNumber);
  ASSERT_TRUE(report.has_value());
  ASSERT_EQ(report->dbs.size(), 2u);
  EXPECT_EQ(report->dbs[0].records.size(), 4u) << "a header for each route's page";
  EXPECT_EQ(report->dbs[1].records.size(), 40u) << "four pages of ten rows";
  trnet2::TK_HEADER h{};
  std::memcpy(&h, report->dbs[0].records[1].data(), sizeof h);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(h.start + 1), h.start[0]), "B");
}

}  // namespace
