// EVOLCALC run as a task: the exchange logged, the answer of the settings,
// the quantities stored on 0 and left alone otherwise.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "hwydat/quantity.h"
#include "qcore/paths.h"
#include "qcore/run_log.h"
#include "qortest/tempdir.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

namespace {

// Starts the real EVOLCALC program as a task and plays the calling side of its exchange, with the
// settings file of a temporary workspace deciding the answer and the quantities.
class Evolcalc : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* bin = std::getenv("QOR_BIN");
    ASSERT_NE(bin, nullptr);
    // Drive A must point to the built programs, since run() starts "A:EVOLCALC.EXE ".
    ASSERT_TRUE(qor::Workspace::map_drive('A', bin));
  }
  void TearDown() override { nubex::reset_process_state(); }
  int16_t run(double distance, uint8_t o1, uint8_t o2) {
    TCB tcb;
    // -99 means the task did not start; -98 below is the starting value of the result, before an
    // answer is received.
    if (TSKOPEN(&tcb, "A:EVOLCALC.EXE ", " ") != 0) return -99;
    const uint8_t zero = 0, one = 1;
    P_SEND(&tcb, "        ", 8);
    P_SEND(&tcb, &zero, 1);
    P_SEND(&tcb, &one, 1);
    P_SEND(&tcb, &distance, 8);
    P_SEND(&tcb, &o1, 1);
    P_SEND(&tcb, &o2, 1);
    int16_t result = -98;
    P_RECV(&tcb, &result, 2);
    P_SEND(&tcb, &zero, 1);
    TSKCLS(&tcb);
    return result;
  }
  qortest::TempWorkspace ws;
};

TEST_F(Evolcalc, AnswersAndStoresOnDone) {
  const auto ini = ws.root() / "settings" / "calctasks.ini";
  qortest::write_file(ini, "[EVOLCALC]\r\nanswer=101\r\nroute=B:\\ROAD\\R1\r\nstation=2\r\nplus=0\r\n"
                           "distance=20\r\ncut=1.5 2.5\r\nfill=3\r\n");
  EXPECT_EQ(run(40.0, 0, 1), 101);
  // Nothing is stored on 101, although the settings name a station.
  EXPECT_EQ(hwydat::dump_quantities("B:\\ROAD\\R1"), "");
  qortest::write_file(ini, "[EVOLCALC]\r\nanswer=0\r\nroute=B:\\ROAD\\R1\r\nstation=2\r\nplus=0\r\n"
                           "distance=20\r\ncut=1.5 2.5\r\nfill=3\r\n");
  EXPECT_EQ(run(40.0, 1, 0), 0);
  // The 20.000 is the settings' distance; the 40.0 sent appears only in the log. The third cut
  // value was not given and stays 0.
  EXPECT_EQ(hwydat::dump_quantities("B:\\ROAD\\R1").substr(0, 33), "2 0.000 20.000 1.500 2.500 0.000 ");
  EXPECT_EQ(qortest::read_file(qor::run_log_path("EVOLCALC.LOG")),
            "bytes 0 1 distance 40.000 options 0 1\nbytes 0 1 distance 40.000 options 1 0\n");
}

}  // namespace
