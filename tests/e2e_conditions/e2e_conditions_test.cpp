// The calculation conditions across processes: a page stored by one task
// is read by the next, across host restarts; the conditions task under a
// console script stores what the user typed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "jkn_srv/jkn_srv.h"
#include "qcore/clock.h"
#include "qortest/host.h"
#include "y4appkit/cond_window.h"

namespace {

namespace fs = std::filesystem;

// A UTF-8 literal of the sources as the console record shows texts.
std::string utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

std::string hex(const std::vector<int>& bytes) {
  std::string s;
  char h[4];
  for (int b : bytes) {
    std::snprintf(h, sizeof h, " %02X", b & 0xFF);
    s += h;
  }
  return s;
}

class ConditionsE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    auto init = host_.init();
    ASSERT_EQ(init.code, 0) << init.out;
    ASSERT_TRUE(host_.open());
  }
  qortest::Run task(const std::string& msgs) {
    fs::path f = host_.write("send.msg", msgs);
    return host_.host({"run", "A:JKNTASK.EXE", "--send", f.string(), "--recv", "32"});
  }
  qortest::HostWorkspace host_;
};

TEST_F(ConditionsE2E, PageStoredByOneTaskIsReadByTheNextAcrossHostRestarts) {
  std::string put = "text8 PUT\nhex";
  std::vector<int> want;
  for (int i = 1; i <= 26; ++i) want.push_back(100 + i);
  put += hex(want) + "\n";
  // Value bytes 27 to 32 stay as the default set has them.
  const JKN_PAGE defaults = jkn_srv::default_page(3);
  for (int v = 27; v <= 32; ++v) want.push_back(defaults.value[v - 1]);

  auto r = task(put);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find(hex(want)), std::string::npos) << r.out;

  // Each run is a host of its own: the second reads what the first stored.
  r = task("text8 GET\n");
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find(hex(want)), std::string::npos) << r.out;
  const JKN_PAGE stored = jkn_srv::stored_page(3, 1);
  for (int v = 1; v <= 32; ++v) EXPECT_EQ(stored.value[v - 1], int8_t(want[size_t(v - 1)])) << v;
}

TEST_F(ConditionsE2E, ConditionsTaskIsWokenAskedAndPutToSleep) {
  ASSERT_TRUE(host_.serve({jkn::kServerName}));
  struct Run {
    const char* what;
    void (*calls)();
    const char* script;
    const char* log;
  } runs[] = {
      // No console input: the window is left with 7 and nothing is stored.
      {"AP_JYOUKEN_TASK(0)", [] { AP_JYOUKEN_TASK(0); }, "",
       "CNDWORK -1\nCNDWORK 1\nCNDWORK answer 1\nCNDWORK -2\n"},
      // Page 3's first condition (coordinates): floating, 5 decimals, method
      // 2; key 5 on the next condition ends the window and stores the page.
      // Then page 0, left with 7.
      {"AP_KYOUKEN_TASK(3), (0)",
       [] {
         WAKEUP_JYOUKEN();
         AP_KYOUKEN_TASK(3);
         AP_KYOUKEN_TASK(0);
         SLEEP_JYOUKEN();
       },
       "snapshot page\ntype 2\ntype 5\ntype 2\nkey 5\n",
       "CNDWORK -1\nCNDWORK 4\nCNDWORK answer 0\nCNDWORK 1\nCNDWORK answer 1\nCNDWORK -2\n"},
  };
  for (const Run& r : runs) {
    const fs::path log = host_.dir() / "calls.log", record = host_.dir() / "console.txt";
    fs::remove(log);
    fs::remove(record);
    const fs::path script = host_.write("cndwork.script", r.script);
    ::setenv("QOR_CALL_LOG", log.c_str(), 1);
    ::setenv("QOR_CONSOLE_SCRIPT", script.c_str(), 1);
    ::setenv("QOR_CONSOLE_RECORD", record.c_str(), 1);
    r.calls();
    ::unsetenv("QOR_CALL_LOG");
    ::unsetenv("QOR_CONSOLE_SCRIPT");
    ::unsetenv("QOR_CONSOLE_RECORD");
    // The task ends once its channel is closed; wait for its last line.
    std::string text;
    for (int i = 0; i < 200; ++i) {
      text = qortest::read_file(log);
      if (text.find("CNDWORK -2\n") != std::string::npos) break;
      qor::sleep_ms(50);
    }
    EXPECT_EQ(text, r.log) << r.what;
  }

  // The page as the window showed it, and as it was stored.
  const std::string shown = qortest::read_file(host_.dir() / "console.txt");
  EXPECT_NE(shown.find(utf8(u8"title \"座標面積\"")), std::string::npos) << shown;
  EXPECT_NE(shown.find(utf8(u8"|座標計算条件    [1] 1:丸め処理 2:浮動処理   |")), std::string::npos) << shown;
  EXPECT_NE(shown.find(utf8(u8"|条件９  少数以下[  2]位  丸め方法(2)切り捨て|")), std::string::npos) << shown;
  const JKN_PAGE stored = jkn_srv::stored_page(3, 1);
  const JKN_PAGE defaults = jkn_srv::default_page(3);
  EXPECT_EQ(stored.value[0], 2);
  EXPECT_EQ(stored.value[1], 5);
  EXPECT_EQ(stored.value[2], 2);
  for (int v = 4; v <= 40; ++v) EXPECT_EQ(stored.value[v - 1], defaults.value[v - 1]) << v;
  const JKN_PAGE zero = jkn_srv::stored_page(0, 1), zero_defaults = jkn_srv::default_page(0);
  EXPECT_EQ(std::memcmp(&zero, &zero_defaults, sizeof zero), 0);
}

}  // namespace
