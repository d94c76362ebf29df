// The survey input sample task "A:INPSAMPL.EXE" under qorhost, played from
// a console script: a point read by a pick, a length, an end key. Its
// screen before the end is kept as a golden file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "qortest/host.h"
#include "qortest/tempdir.h"

namespace {

// The snapshot named `name` in a record file.
std::string snapshot_in(const std::string& record, const std::string& name) {
  const std::string head = "--- snapshot " + name + "\n";
  size_t at = record.find(head);
  if (at == std::string::npos) return {};
  at += head.size();
  size_t end = record.find("---\n", at);
  return record.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

}  // namespace

TEST(InputSample, PointByPickLengthAndEnd) {
  qortest::HostWorkspace ws;
  ASSERT_EQ(ws.init().code, 0);
  qortest::TempDir tmp;
  const std::string script = (tmp.path() / "input.txt").string();
  const std::string record = (tmp.path() / "record.txt").string();
  qortest::write_file(script,
                      "pick 12.5 -3.25 1\n"
                      "type 25.5\n"
                      "snapshot end\n"
                      "key 8\n");
  const std::string expected = "XY 6 12.500 -3.250\nLNG 0 25.500\nEND 8\n";
  auto r = ws.host({"run", "INPSAMPL", "--recv", std::to_string(expected.size())},
                   {{"QOR_CONSOLE_SCRIPT", script}, {"QOR_CONSOLE_RECORD", record}});
  EXPECT_NE(r.out.find("task ended with code 0"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(std::to_string(expected.size()) + " bytes"), std::string::npos) << r.out;
  const std::string rec = qortest::read_file(record);
  EXPECT_NE(rec.find("REF_QTOOLST"), std::string::npos) << rec;
  EXPECT_NE(rec.find("REF_QTOOLED"), std::string::npos) << rec;

  const std::string snap = snapshot_in(rec, "end");
  ASSERT_FALSE(snap.empty()) << rec;
  const std::string golden = std::string(E2E_CONSOLE_GOLDEN) + "/input_sample.txt";
  if (const char* up = std::getenv("QOR_UPDATE_GOLDEN"); up && *up == '1') {
    qortest::write_file(golden, snap);
  } else {
    EXPECT_EQ(snap, qortest::read_file(golden));
  }
}
