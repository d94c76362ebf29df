// Test support of the console windows: length-prefixed texts, the call log
// from a mark on, and golden files of scripted sessions.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4conlib/console.h"

namespace contest {

// A length-prefixed text (code page 932 from a literal of the sources).
inline qor::PStr text(std::string_view s) { return qor::PStr(s); }

// A text of the sources (code page 932) as the log and snapshots show it.
inline std::string shown(std::string_view cp932) { return qor::con::show_text(cp932); }

// Call-log lines after the first `from`.
inline std::vector<std::string> log_from(size_t from) {
  auto all = qor::con::call_log();
  return std::vector<std::string>(all.begin() + std::min(from, all.size()), all.end());
}

// Every snapshot taken, then the call log, as one text.
inline std::string session(const std::vector<std::string>& snaps) {
  std::string out;
  for (auto& s : snaps) out += "snapshot\n" + s;
  out += "log\n";
  for (auto& l : qor::con::call_log()) out += l + "\n";
  return out;
}

// Compare with a golden file (QOR_UPDATE_GOLDEN=1 writes it).
inline void expect_golden(const std::string& name, const std::string& got) {
  const std::string path = std::string(Y4APPKIT_GOLDEN) + "/" + name;
  if (const char* up = std::getenv("QOR_UPDATE_GOLDEN"); up && *up == '1') {
    qortest::write_file(path, got);
    return;
  }
  const std::string want = qortest::read_file(path);
  ASSERT_FALSE(want.empty()) << "no golden file " << name << " (QOR_UPDATE_GOLDEN=1 writes it)";
  EXPECT_EQ(got, want);
}

// Each test starts on a console without windows, script or log.
class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override { qor::con::reset(); }
  void TearDown() override { qor::con::reset(); }
};

}  // namespace contest
