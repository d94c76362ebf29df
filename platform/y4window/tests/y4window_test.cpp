// The group window's progress texts go to the session's log.
#include <gtest/gtest.h>

#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4window/y4window.h"

TEST(Y4window, ProgressTextsAreLoggedAsUtf8) {
  qortest::TempWorkspace ws;
  // Room for the length byte and the longest text it can count, 255 bytes.
  uint8_t t[256];
  qor::pstr_set(t, "ﾗｽﾀｰを読み込み中です");
  WGRPMSGWRITE(t);
  // Quotes and backslashes must each gain a backslash in the log.
  qor::pstr_set(t, "a \"b\" \\c");
  WGRPMSGWRITE(t);
  WGRPMSGWRITE(nullptr);
  const std::string log = qortest::read_file(qor::Workspace::run_dir() / y4window::kLogName);
  // The u8 literal fixes the expected bytes as UTF-8, whatever encoding plain literals have.
  const std::string want = std::string("WGRPMSGWRITE \"") + reinterpret_cast<const char*>(u8"ﾗｽﾀｰを読み込み中です") +
                           "\"\nWGRPMSGWRITE \"a \\\"b\\\" \\\\c\"\nWGRPMSGWRITE \"\"\n";
  EXPECT_EQ(log, want);
}
