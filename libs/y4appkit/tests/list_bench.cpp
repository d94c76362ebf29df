// 10,000 lines of a free-format list over the session socket to the
// sheet-database manager, with the write buffers off (one request per
// line) and on (the lines go in 5120-byte blocks), and as the anchor the
// same number of bare 256-byte round trips over a sequenced-packet socket
// pair to an echo thread. Counters:
//   lines_per_s       list lines per second
//   bare_lines_per_s  bare round trips per second (one per line)
#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <thread>

#include "qcore/clock.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "shtdbmgr/server.h"
#include "y4appkit/blocks.h"
#include "y4appkit/free_list.h"
#include "y4appkit/output_sheet.h"
#include "y4appkit/sheet_db.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

namespace {

constexpr int kLines = 10000;
constexpr int kReq = 256;

void write_list(const SHEET_REC& rec) {
  FREE_ST_OPEN(&rec, 64, 1, 2);
  qor::PStr no("No.");
  for (int i = 1; i <= kLines; ++i) {
    if (!FREE_ST_CHECK(1)) FREE_ST_TOP();
    FREE_ST_TEXT(no.raw());
    FMPRA(i, 6, 0, 1, 6);
    FREE_ST_SPACE(2);
    FMPRA(i * 0.125, 6, 3, 1, 10);
    FREE_ST_LF(1);
  }
  FREE_ST_CLOSE();
}

void BM_ListLines(benchmark::State& st) {
  qortest::TempWorkspace ws;
  nubex::Listener server;
  server.start(shtdbmgr::kServerName, shtdbmgr::make_server());
  TCB link{};
  SDBM_LNK(&link);
  SET_SDBM(&link);
  const bool buffered = st.range(0) != 0;
  SHTDBMGR_BUFF_MDSET(&link, buffered);
  SHEET_REC rec{};
  int32_t result = 0;
  OPN_MAKE_SHEET(qor::PStr("BENCH").raw(), -1, &rec, &result);
  if (result != 0) st.SkipWithError("the sheet did not open");
  for (auto _ : st) {
    write_list(rec);
    SHTDBMGR_ALL_BUFF_DRAW(&link);
  }
  st.counters["lines_per_s"] =
      benchmark::Counter(double(kLines) * double(st.iterations()), benchmark::Counter::kIsRate);
  SDBM_UNLNK(&link);
}
BENCHMARK(BM_ListLines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The anchor: one bare 256-byte round trip per line.
void BM_BareRoundTrips(benchmark::State& st) {
  int fd[2];
  if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, fd) != 0) std::abort();
  std::thread echo([peer = fd[1]] {
    uint8_t buf[kReq * 2];
    for (;;) {
      ssize_t n = ::recv(peer, buf, sizeof buf, 0);
      if (n <= 0 || ::send(peer, buf, size_t(n), MSG_NOSIGNAL) != n) return;
    }
  });
  uint8_t req[kReq], rep[kReq];
  std::memset(req, 0x5A, sizeof req);
  for (auto _ : st) {
    for (int i = 0; i < kLines; ++i) {
      if (::send(fd[0], req, kReq, MSG_NOSIGNAL) != kReq || ::recv(fd[0], rep, kReq, 0) != kReq)
        std::abort();
    }
    benchmark::DoNotOptimize(rep[0]);
  }
  st.counters["bare_lines_per_s"] =
      benchmark::Counter(double(kLines) * double(st.iterations()), benchmark::Counter::kIsRate);
  ::shutdown(fd[0], SHUT_RDWR);
  echo.join();
  ::close(fd[0]);
  ::close(fd[1]);
}
BENCHMARK(BM_BareRoundTrips)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
