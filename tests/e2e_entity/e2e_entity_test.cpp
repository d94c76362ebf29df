// A point entity's life through Y4APPKIT in a task run under qorhost, and
// what a second process reads of it through ELMSRV afterwards.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "qcore/paths.h"
#include "qortest/host.h"
#include "qortest/tempdir.h"

namespace {

// One message of 28 zero bytes in the script form that --send reads. Two of them follow the CAL_AP
// text; the task's CAL_AP3 ignores both of its inputs, so zeros will do.
std::string sheet_rec() {
  std::string s = "hex";
  for (int i = 0; i < 28; ++i) s += " 00";
  return s + "\n";
}

class EntityE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    auto init = host_.init();
    ASSERT_EQ(init.code, 0) << init.out;
    ASSERT_TRUE(host_.open());
  }
  // No drawing is lent: the entity store is the data folder's.
  qortest::Env env() { return {{"QOR_LENT_DRAWING", ""}}; }

  qortest::HostWorkspace host_;
};

}  // namespace

TEST_F(EntityE2e, TaskFilesRenamesAndDeletesAndAnotherProcessReadsIt) {
  auto msgs = host_.write("send.msg", "text8 CAL_AP\n" + sheet_rec() + sheet_rec());
  qortest::Run task = host_.host(
      {"run", "A:ENTTASK.EXE", "--send", msgs.string(), "--recv", "1", "--timeout", "10000"}, env());
  ASSERT_EQ(task.code, 0) << task.out;
  // 05 is the count CAL_AP3 answers: it adds one for each step that read back right, so one failed
  // step out of the five gives 04.
  EXPECT_NE(task.out.find("recv 1: 1 byte: 05"), std::string::npos) << task.out;
  int eid = 0, fip = 0, child = 0, gone = 0, gone_fip = 0;
  size_t at = task.out.find("entity ");
  ASSERT_NE(at, std::string::npos) << task.out;
  // All five numbers must parse. The id of the deleted entity is not used further; the other four
  // become ENTREAD's arguments.
  ASSERT_EQ(std::sscanf(task.out.c_str() + at, "entity %d figure %d child %d gone %d figure %d", &eid,
                        &fip, &child, &gone, &gone_fip),
            5);

  // The server starts after the task has ended and with the same empty lent drawing, so ENTREAD
  // asks the data folder's store, where the task wrote.
  ASSERT_TRUE(host_.serve({"ELMSRV"}, env()));
  qortest::Run read = host_.run({host_.bin() + "/ENTREAD", std::to_string(eid), std::to_string(fip),
                                 std::to_string(child), std::to_string(gone_fip)},
                                env());
  ASSERT_EQ(read.code, 0) << read.out;
  char want[512];
  std::snprintf(want, sizeof want,
                "figure: 0 %d [    10#B] fk 1 fip %d\n"
                "old name: none\n"
                "new name: 0 %d\n"
                "child of: %d\n"
                "read: jk 1 [    10#B] fk 1 fip %d flag 0\n"
                "deleted: none\n",
                eid, fip, eid, eid, fip);
  EXPECT_EQ(read.out, want);
}
