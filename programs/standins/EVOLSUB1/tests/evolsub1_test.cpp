// The earthwork volume table (average end areas, running totals, the book)
// and EVOLSUB1 run as a task: the table exchange logged as it came, the
// condition area answered unchanged, the route's table written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "hwydat/hwydat.h"
#include "hwydat/quantity.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/run_log.h"
#include "qortest/tempdir.h"
#include "volume_table.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

namespace {

// Three stations 20 m and 15 m apart: each volume is the mean of its and
// the station before's area times its section distance; the first has none.
TEST(VolumeTable, AverageEndAreasAndTotals) {
  const auto v =
      evolsub1::volumes({{"NO.0+0.000", 0, 0, 2, 0}, {"NO.1+0.000", 20, 20, 1, 3}, {"NO.1+15.000", 35, 15, 0, 5}});
  ASSERT_EQ(v.size(), 3u);
  const double cut[] = {0, 30, 7.5}, fill[] = {0, 30, 60}, cut_total[] = {0, 30, 37.5}, fill_total[] = {0, 30, 90};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(v[i].cut, cut[i]);
    EXPECT_DOUBLE_EQ(v[i].fill, fill[i]);
    EXPECT_DOUBLE_EQ(v[i].cut_total, cut_total[i]);
    EXPECT_DOUBLE_EQ(v[i].fill_total, fill_total[i]);
  }
  const std::string book = evolsub1::volume_book(v);
  EXPECT_NE(book.find("NO.1+15.000         35.000    15.000     0.000     5.000       7.500      60.000      37.500"
                      "      90.000\n"),
            std::string::npos)
      << book;
  EXPECT_NE(book.find("      37.500      90.000\n", book.find("合計")), std::string::npos) << book;
  // A station name longer than its column is cut whole characters at a time.
  const std::string cut_name = evolsub1::volume_book(evolsub1::volumes({{"測点測点測点測点測点", 0, 0, 0, 0}}));
  EXPECT_NE(cut_name.find("測点測点測点測点     0.000"), std::string::npos) << cut_name;
  size_t width = 0;
  for (size_t at = 0, end; (end = book.find('\n', at)) != std::string::npos; at = end + 1)
    width = std::max(width, end - at);
  EXPECT_LE(width, 120u);
}

class Evolsub1 : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* bin = std::getenv("QOR_BIN");
    ASSERT_NE(bin, nullptr);
    ASSERT_TRUE(qor::Workspace::map_drive('A', bin));
  }
  void TearDown() override { nubex::reset_process_state(); }
  qortest::TempWorkspace ws;
};

// Sends the table exchange (name "KM1", position (120.5, -3.25), a record
// of section distance 20 and cut item 1 12.5) with the condition area;
// the area that comes back.
std::vector<uint8_t> exchange(const std::vector<uint8_t>& area) {
  TCB tcb;
  if (TSKOPEN(&tcb, "A:EVOLSUB1.EXE ", " ") != 0) return {};
  const uint8_t zero = 0, left = 1;
  const double x = 120.5, y = -3.25;
  uint8_t name[17] = {3, 'K', 'M', '1'};
  uint8_t title[81] = {};
  std::vector<uint8_t> record(484, 0), names(1264, 0), conditions(768, 0);
  qor::st_f32(record.data(), 20.0f);
  qor::st_f32(record.data() + 4, 12.5f);
  const int16_t program = 27;
  const float v0 = 1.5f, v2 = 2.5f;
  P_SEND(&tcb, "        ", 8);
  P_SEND(&tcb, &zero, 1);
  P_SEND(&tcb, &x, 8);
  P_SEND(&tcb, &y, 8);
  P_SEND(&tcb, name, 17);
  P_SEND(&tcb, title, 81);
  P_SEND(&tcb, record.data(), 484);
  P_SEND(&tcb, names.data(), 1264);
  P_SEND(&tcb, conditions.data(), 768);
  P_SEND(&tcb, &left, 1);
  P_SEND(&tcb, &program, 2);
  P_SEND(&tcb, area.data(), 1610);
  P_SEND(&tcb, &v0, 4);
  P_SEND(&tcb, &v2, 4);
  std::vector<uint8_t> back(1610, 0xFF);
  if (P_RECV(&tcb, back.data(), 1610) != 0 || TSKCLS(&tcb) != 0) return {};
  return back;
}

TEST_F(Evolsub1, LogsTheExchangeAnswersTheAreaAndWritesTheRoutesTable) {
  ASSERT_TRUE(hwydat::set_current_route("B:\\ROAD\\R1"));
  const uint8_t road_id = 15;  // the road system, no station interval
  AP_COM_AREA_PUT(0, 0, &road_id, 1);
  uint8_t q[hwydat::kQuantityRecord] = {};
  qor::st_f32(q + 4, 1.5f), qor::st_f32(q + 8, 0.5f), qor::st_f32(q + 64, 4.0f);
  ASSERT_TRUE(hwydat::put_quantity("B:\\ROAD\\R1", 0, 0.0f, q));
  qor::st_f32(q, 20.0f), qor::st_f32(q + 4, 3.0f), qor::st_f32(q + 8, 0.0f), qor::st_f32(q + 64, 0.0f);
  ASSERT_TRUE(hwydat::put_quantity("B:\\ROAD\\R1", 0, 20.0f, q));
  std::vector<uint8_t> area(1610, 0);
  area[1609] = 0x5A;
  // Table form 0 (nothing drawn) writes the book too.
  EXPECT_EQ(exchange(area), area);
  EXPECT_TRUE(std::filesystem::exists(qor::run_log_path("EVOLSUB1.TXT")));
  area[0] = 2;
  EXPECT_EQ(exchange(area), area);
  EXPECT_EQ(qortest::read_file(qor::run_log_path("EVOLSUB1.LOG")),
            "name \"KM1\" title \"\" at 120.500 -3.250 left 1 program 27 values 1.500 2.500 distance 20.000 "
            "cut1 12.500 form 0\n"
            "name \"KM1\" title \"\" at 120.500 -3.250 left 1 program 27 values 1.500 2.500 distance 20.000 "
            "cut1 12.500 form 2\n");
  // The route's two stations (no station interval set: station 0 and the
  // plus): the cut items summed, the volumes by average end areas.
  const std::string book = qortest::read_file(qor::run_log_path("EVOLSUB1.TXT"));
  EXPECT_NE(book.find("0+0.000              0.000     0.000     2.000     4.000       0.000       0.000"),
            std::string::npos)
      << book;
  EXPECT_NE(book.find("0+20.000            20.000    20.000     3.000     0.000      50.000      40.000"),
            std::string::npos)
      << book;
}

}  // namespace
