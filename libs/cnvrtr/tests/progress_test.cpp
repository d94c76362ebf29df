// The progress line's exact bytes on standard output.
#include "core/progress.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "qcore/text.h"

namespace {

using namespace cnvrtr;

// Runs `steps` with the progress going to a temporary file; its bytes.
template <class F>
std::string captured(F&& steps) {
  std::FILE* f = std::tmpfile();
  progress_output(f);
  steps();
  progress_output(nullptr);
  std::string s;
  std::rewind(f);
  for (int c; (c = std::fgetc(f)) != EOF;) s.push_back(static_cast<char>(c));
  std::fclose(f);
  return s;
}

TEST(Progress, ExactBytesOfALine) {
  qor::PStr start("ＤＸＦ変換中"), change("B"), wait("W");
  std::string s = captured([&] {
    PROCESSMESSAGEDISPLAY(5);  // no line open: dropped
    PROCESSMESSAGEDISPLAYCHANGE(change.raw());
    PROCESSMESSAGEDISPLAYEND();
    PROCESSMESSAGEDISPLAYSTART(start.raw());
    PROCESSMESSAGEDISPLAY(7);
    PROCESSMESSAGEDISPLAY(100);
    PROCESSMESSAGEDISPLAY(1000);  // four characters, nothing cut
    PROCESSMESSAGEDISPLAYCHANGE(change.raw());
    PROCESSMESSAGEDISPLAYEND();
    PROCESSMESSAGEDISPLAY(7);  // after the end: nothing
    PROCESSMESSAGEDISPLAYEND();
    PROCESSMESSAGEDISPLAYWAIT(wait.raw());
    PROCESSMESSAGEDISPLAY(0);
    PROCESSMESSAGEDISPLAYEND();
  });
  const std::string pct = "\x81\x93";  // full-width percent sign
  EXPECT_EQ(s, "\r" + start.str() + "\n" + "\r  7" + pct + "\r100" + pct + "\r1000" + pct + "\rB\n" + "\n" +
                   "\rW\n" + "\r  0" + pct + "\n");
}

// The line goes to the process's standard output itself (descriptor 1)
// unless a file was named.
TEST(Progress, GoesToStandardOutput) {
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  std::fflush(stdout);
  const int saved = ::dup(1);
  ASSERT_GE(saved, 0);
  ASSERT_EQ(::dup2(::fileno(f), 1), 1);
  qor::PStr msg("TUF変換初期処理中");
  PROCESSMESSAGEDISPLAYSTART(msg.raw());
  PROCESSMESSAGEDISPLAY(50);
  PROCESSMESSAGEDISPLAYEND();
  std::fflush(stdout);
  ::dup2(saved, 1);
  ::close(saved);
  std::string s;
  std::rewind(f);
  for (int c; (c = std::fgetc(f)) != EOF;) s.push_back(static_cast<char>(c));
  std::fclose(f);
  EXPECT_EQ(s, "\r" + msg.str() + "\n\r 50\x81\x93\n");
}

TEST(Progress, MessagesCutTo80BytesAndNoBreakKey) {
  qor::PStr longmsg(std::string(79, 'a') + "あい");
  std::string s = captured([&] { PROCESSMESSAGEDISPLAYSTART(longmsg.raw()); });
  EXPECT_EQ(s, "\r" + std::string(79, 'a') + "\n");  // never half a character
  BREAKKEYINIT();
  EXPECT_FALSE(BREAKKEYON());
}

}  // namespace
