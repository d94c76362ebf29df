// The helper-task starters against a helper program started on a task
// channel: the messages in order and size, the answer byte, and the
// failure of a helper that does not answer or does not exist.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "qcore/clock.h"
#include "qcore/text.h"
#include "qortest/host.h"
#include "qortest/tempdir.h"
#include "y4appkit/helper_tasks.h"

namespace {

namespace fs = std::filesystem;

// Gives the bytes in the helper's log format: two upper-case digits each, a space between, none
// before the first, so "\xFE\xFF" becomes "FE FF". Expected messages built with it can be compared
// with the log as plain text.
std::string hex(const std::string& bytes) {
  std::string s;
  char h[4];
  for (size_t k = 0; k < bytes.size(); ++k) {
    // Without the cast to uint8_t a byte such as 0xFE could be sign-extended and print as
    // FFFFFFFE, cut to fit the buffer.
    std::snprintf(h, sizeof h, k ? " %02X" : "%02X", uint8_t(bytes[k]));
    s += h;
  }
  return s;
}

class Helpers : public ::testing::Test {
 protected:
  void SetUp() override {
    auto init = host_.init();
    ASSERT_EQ(init.code, 0) << init.out;
    ASSERT_TRUE(host_.open());
    log_ = host_.dir() / "helper.log";
    // The bytes run from A0 to BB, all different, so a shifted or shortened record shows in the
    // log.
    for (int i = 0; i < 28; ++i) rec_[i] = uint8_t(0xA0 + i);
  }
  void TearDown() override {
    ::unsetenv("QOR_HELPER_PARTS");
    ::unsetenv("QOR_HELPER_LOG");
    ::unsetenv("QOR_HELPER_ANSWER");
  }
  // Runs one starter with the helper expecting `parts` messages; gives the
  // result and the helper's log (waited for, the helper writes it before
  // it answers).
  std::pair<int32_t, std::string> start(int parts, const char* answer,
                                        const std::function<void(int32_t*)>& call) {
    // The old log must go first, or the wait below would end at once with the text of the previous
    // case.
    fs::remove(log_);
    ::setenv("QOR_HELPER_PARTS", std::to_string(parts).c_str(), 1);
    ::setenv("QOR_HELPER_LOG", log_.c_str(), 1);
    ::setenv("QOR_HELPER_ANSWER", answer, 1);
    // A start value that is neither an answer byte nor the failure -1, so a starter that leaves
    // the result alone is noticed.
    int32_t result = -99;
    call(&result);
    std::string text;
    // Waits at most 200 times 25 ms, about 5 seconds; after that the text stays empty and the
    // caller's check fails.
    for (int i = 0; i < 200 && text.empty(); ++i) {
      text = fs::exists(log_) ? qortest::read_file(log_) : "";
      if (text.empty()) qor::sleep_ms(25);
    }
    return {result, text};
  }
  std::string rec() const { return std::string(reinterpret_cast<const char*>(rec_), 28); }

  qortest::HostWorkspace host_;
  fs::path log_;
  uint8_t rec_[28];
  qor::PStr program_{"HLPTASK"};
};

}  // namespace

TEST_F(Helpers, EachStarterSendsItsTagRecordAndValueAndTakesTheAnswer) {
  struct Case {
    const char* what;
    int parts;
    std::function<void(int32_t*)> call;
    std::string messages;
  };
  const uint8_t* p = program_.raw();
  // The tags are padded with blanks to eight characters. Numbers go low byte first: 0x01020304 is
  // sent as 04 03 02 01, and -2 as the two bytes FE FF.
  std::vector<Case> cases = {
      {"EXEC_PCLRDR", 3, [&](int32_t* r) { EXEC_PCLRDR(p, 0x01020304, rec_, r); },
       hex("PCLRDR  ") + "\n" + hex(std::string("\x04\x03\x02\x01", 4)) + "\n" + hex(rec()) + "\n"},
      {"EXEC_WT_ENT", 2, [&](int32_t* r) { EXEC_WT_ENT(p, rec_, r); },
       hex("WT_ENT  ") + "\n" + hex(rec()) + "\n"},
      {"EXEC_CAL_AP", 2, [&](int32_t* r) { EXEC_CAL_AP(p, rec_, r); },
       hex("CAL_AP  ") + "\n" + hex(rec()) + "\n"},
      {"EXEC_WT_DRF", 3, [&](int32_t* r) { EXEC_WT_DRF(p, rec_, -2, r); },
       hex("WT_DRAFT") + "\n" + hex(rec()) + "\n" + hex(std::string("\xFE\xFF", 2)) + "\n"},
  };
  for (const Case& c : cases) {
    // 200 lies above 127, so an answer byte read as signed would come back as -56.
    auto [result, text] = start(c.parts, "200", c.call);
    EXPECT_EQ(result, 200) << c.what;
    EXPECT_EQ(text, c.messages) << c.what;
  }
}

TEST_F(Helpers, NoAnswerOrNoProgramIsAFailureNotAByte) {
  // The log shows that the helper ran and took both messages, so the -1 comes from the absent
  // answer and not from a failed start.
  auto [result, text] = start(2, "none", [&](int32_t* r) { EXEC_CAL_AP(program_.raw(), rec_, r); });
  EXPECT_EQ(result, -1);
  EXPECT_FALSE(text.empty());
  qor::PStr missing("NOSUCHP");
  int32_t r = 7;
  EXEC_WT_ENT(missing.raw(), rec_, &r);
  EXPECT_EQ(r, -1);
}
