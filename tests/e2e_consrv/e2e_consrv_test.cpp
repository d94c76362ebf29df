// GET_INT_SP in a task under qorhost on a lent drawing, played from a
// console script: 0 and 11 typed are read again, a picked text of the
// full-width digits 1 and 2 shows 12 and is read again, a picked text
// without digits is read again, and 10 is taken.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "drawfix/drawfix.h"
#include "qortest/host.h"
#include "qortest/tempdir.h"

namespace {

const char* kDrawing = "B:\\NUMBERS.DRW";

std::string snapshot_in(const std::string& record, const std::string& name) {
  const std::string head = "--- snapshot " + name + "\n";
  size_t at = record.find(head);
  if (at == std::string::npos) return {};
  at += head.size();
  const size_t end = record.find("---\n", at);
  return record.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

TEST(ConsrvE2e, IntegerFieldWithRangeAndPickedNumbers) {
  qortest::HostWorkspace host;
  auto init = host.init();
  ASSERT_EQ(init.code, 0) << init.out;
  ASSERT_TRUE(host.open());
  {
    drawfix::Builder b(kDrawing);
    ASSERT_TRUE(b.ok());
    b.text(0, 0, "１２");
    b.text(50, 0, "ABC");
    b.close();
  }
  qortest::TempDir tmp;
  const std::string script = (tmp.path() / "script.txt").string();
  const std::string record = (tmp.path() / "record.txt").string();
  qortest::write_file(script,
                      "type 0\n"
                      "type 11\n"
                      "pick 1 1 0.5\n"
                      "snapshot picked\n"
                      "pick 51 1 0.5\n"
                      "type 10\n");
  const std::string expected = "INT 0 10\n";
  auto r = host.host({"run", "A:CSRVTASK.EXE", "--recv", std::to_string(expected.size()),
                      "--timeout", "20000"},
                     {{"QOR_LENT_DRAWING", kDrawing}, {"QOR_CONSOLE_SCRIPT", script},
                      {"QOR_CONSOLE_RECORD", record}});
  ASSERT_EQ(r.code, 0) << r.out;
  // The answer as the host prints it: "INT 0 10\n" in hexadecimal.
  EXPECT_NE(r.out.find("9 bytes: 49 4E 54 20 30 20 31 30 0A"), std::string::npos) << r.out;
  const std::string rec = qortest::read_file(record);
  EXPECT_NE(rec.find("DSP_INT #1 12 4"), std::string::npos) << rec;

  const std::string snap = snapshot_in(rec, "picked");
  ASSERT_FALSE(snap.empty()) << rec;
  const std::string golden = std::string(E2E_CONSRV_GOLDEN) + "/picked.txt";
  if (const char* up = std::getenv("QOR_UPDATE_GOLDEN"); up && *up == '1') {
    qortest::write_file(golden, snap);
  } else {
    EXPECT_EQ(snap, qortest::read_file(golden));
  }
}

}  // namespace
