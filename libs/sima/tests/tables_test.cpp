// Work tables, renumbering table, processed-number flags, name steps and
// the route table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sima/flags.h"
#include "sima/load_state.h"
#include "sima/messages.h"
#include "sima/numbering.h"
#include "sima/renumber.h"
#include "sima/routes.h"
#include "sima/work_tables.h"

namespace {

// The point table takes 3500 entries; the 3501st add stores nothing and only raises the dropped
// count.
TEST(SimaWorkTables, CapacityDropAndClosingDefine) {
  sima::ALL_MEM_INIT();
  for (int i = 1; i <= 3501; ++i) sima::P_MEM_ADD(sima::PointEntry{i, 0, 0, 0});
  int32_t n = 0;
  sima::P_MEM_CNT(n);
  EXPECT_EQ(n, 3500);
  EXPECT_EQ(sima::work().P.dropped(), 1);
  sima::PointEntry e;
  sima::P_MEM_REP(3500, e);
  EXPECT_EQ(e.id, 3500);
  // the closing point of a lot is defined one past the count
  sima::ALL_MEM_CLR();
  for (int i = 1; i <= 3; ++i) sima::P_MEM_ADD(sima::PointEntry{10 + i, 0, 0, 0});
  // Defining an index past the count leaves the count alone: it stays 3, while index 4 can be read
  // back. Id 11 is the id of the first point, so the lot closes on itself.
  sima::P_MEM_DEF(4, sima::PointEntry{11, 0, 0, 0});
  sima::P_MEM_CNT(n);
  EXPECT_EQ(n, 3);
  sima::P_MEM_REP(4, e);
  EXPECT_EQ(e.id, 11);
  // pages kept across sections; a never written index reads empty
  sima::ObsEntry o;
  sima::R_MEM_REP(3000, o);
  EXPECT_EQ(o.kind, 0);
  int32_t page = 0, slot = 0;
  // Pages and slots both count from 1, and index 101 is the first slot of the second page, so a
  // page spans 100 entries.
  sima::MEM_POSCAL(101, page, slot);
  EXPECT_EQ(page, 2);
  EXPECT_EQ(slot, 1);
  // The dropped count outlives ALL_MEM_CLR, so the message can still report the entry lost before
  // it; ALL_MEM_INIT below takes it back to nothing.
  auto msgs = sima::end_of_load_messages();
  ASSERT_EQ(msgs.size(), 1u);
  EXPECT_NE(msgs[0][1].find("1"), std::string::npos);
  sima::ALL_MEM_INIT();
  EXPECT_TRUE(sima::end_of_load_messages().empty());
  sima::ALL_MEM_FINI();
}

class SimaRenumber : public ::testing::Test {
 protected:
  void SetUp() override {
    sima::SFT_MEM_INIT();
    sima::set_message_sink([this](const std::vector<std::string>& l) { shown.push_back(l); });
  }
  void TearDown() override {
    sima::SFT_MEM_FINI();
    // The sink captured this fixture, so it has to go before the fixture is destroyed.
    sima::set_message_sink(nullptr);
  }
  std::vector<std::vector<std::string>> shown;
};

TEST_F(SimaRenumber, RangesKindsAndEdges) {
  int32_t count = 0;
  sima::ADD_SFT_MEM({1, 10, 20, 100}, count);
  sima::ADD_SFT_MEM({1, 15, 30, 500}, count);  // overlaps: the first decides
  sima::ADD_SFT_MEM({2, 1, 5, 1000}, count);
  sima::ADD_SFT_MEM({3, 1, 5, 99998}, count);
  EXPECT_EQ(count, 4);
  struct Case {
    int32_t kind, number, want;
  } cases[] = {
      {1, 9, 9}, {1, 10, 100}, {1, 20, 110}, {1, 21, 506}, {1, 30, 515}, {1, 31, 31},
      {4, 1, 1000}, {4, 5, 1004}, {1, 3, 3},   // kind 2 applies to lots only
      {3, 1, 99998}, {3, 2, 99999}, {3, 3, 3}, {3, 4, 4},  // past 99999: as read
      {2, 12, 12},
  };
  // A mapped number is the entry's target plus the distance from its first number. Number 20 lies
  // in both kind 1 ranges and takes the first: 100 + (20 - 10) = 110. Number 21 lies only in the
  // second: 500 + (21 - 15) = 506. For kind 3, number 2 reaches 99999, while 3 would give 100000
  // and stays 3.
  for (const auto& c : cases) {
    // No case expects -1, so a call that leaves the output unwritten fails.
    int32_t got = -1;
    sima::SFT_NUMBER(c.kind, c.number, got);
    EXPECT_EQ(got, c.want) << c.kind << "/" << c.number;
  }
  EXPECT_EQ(shown.size(), 1u);  // two overflows, one message
}

TEST_F(SimaRenumber, HoldsNinetyNineEntries) {
  int32_t count = 0;
  for (int i = 0; i < 100; ++i) sima::ADD_SFT_MEM({1, i, i, 1000 + i}, count);
  EXPECT_EQ(count, 99);
  sima::SFT_ENTRY e;
  // Entries are indexed from 1 but were filled from i = 0, so entry 99 holds first = 98.
  sima::REP_SFT_MEM(99, e);
  EXPECT_EQ(e.first, 98);
  // Deleting entry 1 moves the others down: the new entry 1 is the former second one, with first =
  // 1.
  sima::DEL_SFT_MEM(1);
  sima::GET_SFT_MEM_CNT(count);
  EXPECT_EQ(count, 98);
  sima::REP_SFT_MEM(1, e);
  EXPECT_EQ(e.first, 1);
  sima::CLR_SFT_MEM();
  int32_t got = 0;
  sima::SFT_NUMBER(1, 5, got);
  EXPECT_EQ(got, 5);
  // Kind 4 as read answers to entry kind 2, which is why the lot cases above matched the {2, 1, 5,
  // 1000} entry.
  EXPECT_EQ(sima::KIND_CONVERT(4), 2);
  EXPECT_EQ(sima::KIND_CONVERT(2), 0);
}

TEST(SimaFlags, BitsWalkAndGuards) {
  sima::SYORI_SUMI_STT();
  sima::SYORI_SUMI_DEF(1);
  sima::SYORI_SUMI_DEF(33);
  // 163840 is the highest number that has a flag; 163841 is the first one outside.
  sima::SYORI_SUMI_DEF(163840);
  // outside the array: never touched, never read as set
  sima::SYORI_SUMI_DEF(0);
  sima::SYORI_SUMI_DEF(163841);
  sima::SYORI_SUMI_DEF(-5);
  EXPECT_FALSE(sima::SYORI_SUMI_CHK(0));
  EXPECT_FALSE(sima::SYORI_SUMI_CHK(163841));
  EXPECT_TRUE(sima::SYORI_SUMI_CHK(1));
  EXPECT_FALSE(sima::SYORI_SUMI_CHK(2));
  sima::SYORI_SUMI_CLR(163840);  // the walk still goes up to it
  std::vector<int32_t> seen;
  int32_t n = -1;
  sima::SYORI_SUMI_READ_START();
  while (sima::SYORI_SUMI_READING(n)) seen.push_back(n);
  // The call that ends the walk also sets n to 0, so n is no usable number after the loop.
  EXPECT_EQ(n, 0);
  EXPECT_EQ(seen, (std::vector<int32_t>{1, 33}));
  sima::SYORI_SUMI_END();
  EXPECT_FALSE(sima::SYORI_SUMI_CHK(1));
}

TEST(SimaNumbering, NameStepsAndModes) {
  struct Case {
    const char* name;
    int32_t amount;
    const char* want;
  } cases[] = {
      {"KUI009", 3, "KUI012"}, {"P99", 1, "P100"}, {"A05", -9, "A00"}, {"ABC", 5, "ABC"},
      {"", 5, ""},             {"P1  ", 1, "P2"},  {"123", 2, "125"},  {"Z1", -5, "Z0"},
  };
  // The digits at the end of the name are stepped and keep their width: KUI009 + 3 is KUI012. The
  // width grows when needed (P99 to P100), and a negative result stops at zero (A05 - 9 is A00).
  // Trailing blanks are dropped first, and a name without closing digits is unchanged.
  for (const auto& c : cases) {
    std::string n = c.name;
    sima::NAME_CNTUP(n, c.amount);
    EXPECT_EQ(n, c.want) << c.name;
  }
  EXPECT_EQ(sima::mode_of_group(11), 4);
  EXPECT_EQ(sima::mode_of_group(21), 4);
  EXPECT_EQ(sima::mode_of_group(101), 4);
  // 10 gives no mode although its neighbour 11 gives 4, so the tens alone do not decide.
  EXPECT_EQ(sima::mode_of_group(10), 0);
  EXPECT_EQ(sima::mode_of_group(204), 1);
  EXPECT_EQ(sima::mode_of_group(365), 26);
}

TEST(SimaRoutes, KindsAndTable) {
  int32_t code = 0, fk = 0;
  sima::RSN_KND_CNV(2, code, fk);
  EXPECT_EQ(code, 369);
  EXPECT_EQ(fk, 29);
  sima::RSN_KND_CNV(6, code, fk);
  EXPECT_EQ(code, 313);
  EXPECT_EQ(fk, 10);
  // Code 0 marks a route kind without a group code; callers have to test it before they use the
  // result.
  sima::RSN_KND_CNV(8, code, fk);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(sima::GET_FINF_KIND(365), 41);
  sima::start_run(1, 1);
  sima::RSN_TBL_STT();
  sima::RSN_TBL_MDL(5, 1, 100);
  sima::RSN_TBL_MDL(5, 1, 101);  // a later route of the same kind replaces
  sima::RSN_TBL_MDL(5, 3, 102);
  sima::RSN_TBL_MDL(0, 1, 103);  // group 0 joins nothing
  sima::RSN_TBL_MDL(6, 6, 104);  // kinds 6 and 7 join nothing
  for (int g = 10; g < 20; ++g) sima::RSN_TBL_MDL(g, 2, 200 + g);
  int32_t count = 0;
  sima::RSN_TBL_CNT(count);
  // Group 5 and groups 10 to 19 make eleven, but the table holds ten.
  EXPECT_EQ(count, 10);
  EXPECT_EQ(sima::report().routes_without_group, 1);
  int32_t group = 0;
  sima::RouteMember list[5];
  sima::RSN_TBL_GET(1, group, list);
  EXPECT_EQ(group, 5);
  // A member carries the figure kind, not the route kind: route kind 1 reads as 10 and route kind
  // 3 as 29. Unfilled places read as figure 0.
  EXPECT_EQ(list[0].kind, 10);
  EXPECT_EQ(list[0].figure, 101);
  EXPECT_EQ(list[1].kind, 29);
  EXPECT_EQ(list[1].figure, 102);
  EXPECT_EQ(list[2].figure, 0);
  sima::RSN_TBL_END();
  auto msgs = sima::end_of_load_messages();
  ASSERT_EQ(msgs.size(), 1u);
}

}  // namespace
