// The stop request: flag 16 raised while writing, and the user's answer in
// the confirmation window.
#include <gtest/gtest.h>

#include "drwexprt.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4conlib/console.h"
#include "y4nubexd/y4nubexd.h"

namespace {

TEST(StopRequest, FlagSixteenAsksAndIsCleared) {
  qortest::TempWorkspace ws;
  struct Case {
    const char* script;
    bool stop;
  };
  const Case cases[] = {
      {"key 8\n", false},                 // go on is selected at the start
      {"key 4\nkey 8\n", true},           // moved to stop
      {"key 4\nkey 2\nkey 5\n", false},   // and back
      {"key 4\nkey 7\n", false},          // cancel never stops
      {"click 0 21\n", true},             // a click on the word
      {"key 4\nclick 0 15\n", false},
      {"key 9\nkey 4\nkey 8\n", true},    // other codes are ignored
  };
  for (const Case& c : cases) {
    qor::con::reset();
    qor::con::use_script(c.script);
    SFLGSET(16);
    EXPECT_EQ(drwexprt::TEISI_CHK(), c.stop) << c.script;
    EXPECT_EQ(SFLGTEST() & 16, 0) << c.script;
  }
  // Without the flag nothing is asked; TEISI_INIT clears it.
  qor::con::reset();
  EXPECT_FALSE(drwexprt::TEISI_CHK());
  EXPECT_TRUE(qor::con::call_log().empty());
  SFLGSET(16);
  drwexprt::TEISI_INIT();
  EXPECT_EQ(SFLGTEST() & 16, 0);
}

TEST(StopRequest, WindowText) {
  qortest::TempWorkspace ws;
  qor::con::reset();
  qor::con::use_script("snapshot ask\nkey 4\nsnapshot stop\nkey 8\n");
  SFLGSET(16);
  EXPECT_TRUE(drwexprt::TEISI_CHK());
  auto shots = qor::con::snapshots();
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_NE(shots[0].find(qor::cp932_to_utf8("|確認：        継続／停止       |")), std::string::npos)
      << shots[0];
  EXPECT_NE(shots[0].find(qor::cp932_to_utf8("停止処理")), std::string::npos);
  // The selected word is shown reversed.
  EXPECT_NE(shots[0].find("|" + std::string(14, '0') + "2222" + std::string(13, '0') + "|"), std::string::npos) << shots[0];
  EXPECT_NE(shots[1].find("|" + std::string(20, '0') + "2222" + std::string(7, '0') + "|"), std::string::npos) << shots[1];
}

}  // namespace
