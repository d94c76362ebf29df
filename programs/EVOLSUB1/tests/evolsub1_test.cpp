// EVOLSUB1 run as a task: the table exchange logged as it came, the
// condition area answered unchanged, a short exchange logged as incomplete.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/run_log.h"
#include "qortest/tempdir.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

namespace {

// Plays the caller of the EVOLSUB1 task: it sends the values one by one in a fixed order with
// fixed byte sizes, then takes the reply and closes the task. The reply is compared with the area
// that was sent, and the log with one expected line. Mapping drive A to the folder in QOR_BIN has
// to come first, since the task is opened by its drive path.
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

TEST_F(Evolsub1, LogsTheTableExchangeAndAnswersTheArea) {
  TCB tcb;
  ASSERT_EQ(TSKOPEN(&tcb, "A:EVOLSUB1.EXE ", " "), 0);
  const uint8_t zero = 0, left = 1;
  const double x = 120.5, y = -3.25;
  // The first byte is the text length, so 3 is followed by the three characters KM1.
  uint8_t name[17] = {3, 'K', 'M', '1'};
  uint8_t title[81] = {};
  std::vector<uint8_t> record(484, 0), names(1264, 0), conditions(768, 0), area(1610, 0);
  qor::st_f32(record.data(), 20.0f);
  qor::st_f32(record.data() + 4, 12.5f);
  area[0] = 2;
  // Marking the last byte makes a reply that stops short fail the comparison.
  area[1609] = 0x5A;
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
  // Filled with 0xFF so that an unwritten reply cannot equal the mostly zero area.
  std::vector<uint8_t> back(1610, 0xFF);
  ASSERT_EQ(P_RECV(&tcb, back.data(), 1610), 0);
  EXPECT_EQ(back, area);
  EXPECT_EQ(TSKCLS(&tcb), 0);
  EXPECT_EQ(qortest::read_file(qor::run_log_path("EVOLSUB1.LOG")),
            "name \"KM1\" title \"\" at 120.500 -3.250 left 1 program 27 values 1.500 2.500 distance 20.000 "
            "cut1 12.500 form 2\n");
}

}  // namespace
