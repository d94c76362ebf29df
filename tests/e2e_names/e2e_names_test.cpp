// Entity names under qorhost: the same-name choice window of a task played
// from a console script and cancelled, a range of names reserved twice,
// and what a second process finds under those names afterwards.
#include <gtest/gtest.h>

#include <string>

#include "qortest/host.h"
#include "qortest/tempdir.h"

namespace {

std::string sheet_rec() {
  std::string s = "hex";
  for (int i = 0; i < 28; ++i) s += " 00";
  return s + "\n";
}

std::string snapshot_in(const std::string& record, const std::string& name) {
  const std::string head = "--- snapshot " + name + "\n";
  size_t at = record.find(head);
  if (at == std::string::npos) return {};
  at += head.size();
  return record.substr(at, record.find("---\n", at) - at);
}

}  // namespace

TEST(EntityNamesE2e, ChoiceWindowCancelledAndRangeReserved) {
  qortest::HostWorkspace host;
  ASSERT_EQ(host.init().code, 0);
  ASSERT_TRUE(host.open());
  qortest::TempDir tmp;
  const std::string script = (tmp.path() / "script.txt").string();
  const std::string record = (tmp.path() / "record.txt").string();
  qortest::write_file(script, "snapshot choice\nkey cancel\n");
  qortest::Env env = {{"QOR_LENT_DRAWING", ""}, {"QOR_CONSOLE_SCRIPT", script},
                      {"QOR_CONSOLE_RECORD", record}};
  auto msgs = host.write("send.msg", "text8 CAL_AP\n" + sheet_rec() + sheet_rec());
  qortest::Run task = host.host(
      {"run", "A:NMRECTSK.EXE", "--send", msgs.string(), "--recv", "1", "--timeout", "20000"}, env);
  ASSERT_EQ(task.code, 0) << task.out;
  EXPECT_NE(task.out.find("same 255 [    11#MON]"), std::string::npos) << task.out;
  // The first pass writes B2 and B3; the second finds them all.
  EXPECT_NE(task.out.find("reserve 1 30..32\nreserve 1 30..32\n"), std::string::npos) << task.out;

  const std::string snap = snapshot_in(qortest::read_file(record), "choice");
  ASSERT_FALSE(snap.empty()) << qortest::read_file(record);
  EXPECT_NE(snap.find("22x7"), std::string::npos) << snap;
  for (const char* row : {"<   11>", "<   12>", "<   13>", "Max(   3)"})
    EXPECT_NE(snap.find(row), std::string::npos) << row << "\n" << snap;

  ASSERT_TRUE(host.serve({"ELMSRV"}, {{"QOR_LENT_DRAWING", ""}}));
  qortest::Run read = host.run({host.bin() + "/NMREAD", "B1", "B2", "B3", "B4"},
                               {{"QOR_LENT_DRAWING", ""}});
  ASSERT_EQ(read.code, 0) << read.out;
  EXPECT_EQ(read.out,
            "B1: [    30#B1]\n"
            "B2: [    31#B2]\n"
            "B3: [    32#B3]\n"
            "B4:\n");
}
