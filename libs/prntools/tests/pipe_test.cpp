#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "prntools/pipe.h"
#include "prntools/prntools.h"
#include "qcore/paths.h"
#include "qortest/tempdir.h"

TEST(Pipes, NamesMapUnderTheRunFolder) {
  qortest::TempWorkspace ws;
  std::string run = qor::Workspace::run_dir().string();
  EXPECT_EQ(prntools::pipe_socket_path("\\PIPE\\DBMAN"), run + "/pipe/DBMAN");
  EXPECT_EQ(prntools::pipe_socket_path("\\\\.\\pipe\\dbgprt\\TqdMon"), run + "/pipe/DBGPRT/TQDMON");
  for (const char* bad : {"\\PIPE\\..\\X", "\\PIPE\\", "\\PIPE\\A\\\\B", "C:\\PIPE\\X",
                          "\\PIPE\\A/B", "\\PIPE\\\x95\x5C"})
    EXPECT_FALSE(prntools::pipe_socket_path(bad)) << bad;
  EXPECT_FALSE(prntools::pipe_socket_path("\\PIPE\\" + std::string(300, 'A')));
}

TEST(Pipes, TraceLinesReachAListenerOrAreDropped) {
  qortest::TempWorkspace ws;
  // Nobody listens: the line is dropped at once.
  EXPECT_EQ(TqdTrace("dropped %d", 1), -1);
  EXPECT_FALSE(prntools::pipe_wait("\\PIPE\\DBGPRT\\TQDMON"));

  int l = prntools::pipe_listen("\\PIPE\\DBGPRT\\TQDMON");
  ASSERT_GE(l, 0);
  EXPECT_TRUE(prntools::pipe_wait("\\PIPE\\DBGPRT\\TQDMON"));
  int waited = prntools::pipe_accept(l);  // the wait's own probe
  prntools::pipe_close(waited);
  std::string got;
  std::thread t([&] {
    int c = prntools::pipe_accept(l);
    char buf[400];
    long n = prntools::pipe_read(c, buf, sizeof buf);
    if (n > 0) got.assign(buf, static_cast<size_t>(n));
    prntools::pipe_close(c);
  });
  EXPECT_EQ(TqdTrace("rc[%d] %s", 7, "表"), 8);
  t.join();
  EXPECT_EQ(got, std::string("rc[7] 表") + '\0');

  // A line longer than the buffer is cut on a whole character.
  std::thread t2([&] {
    int c = prntools::pipe_accept(l);
    char buf[400];
    long n = prntools::pipe_read(c, buf, sizeof buf);
    got.assign(buf, n > 0 ? static_cast<size_t>(n) : 0);
    prntools::pipe_close(c);
  });
  std::string kanji;
  for (int i = 0; i < 200; ++i) kanji += "表";
  EXPECT_EQ(TqdTrace("%s", kanji.c_str()), 258);
  t2.join();
  EXPECT_EQ(got.size(), 259u);
  prntools::pipe_unlisten(l, "\\PIPE\\DBGPRT\\TQDMON");
  EXPECT_EQ(TqdTrace("gone"), -1);
}
