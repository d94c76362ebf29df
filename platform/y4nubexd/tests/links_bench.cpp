// Request/reply round trips of 2 KB each way through the base system's
// calls: in process, and over the session socket to a served server.
//
// The socket figures carry their anchor in the same run: every iteration
// makes one round trip through the base system and one bare ping-pong of
// the same sizes over a sequenced-packet socket pair to an echo thread
// (blocking receive and send, nothing else). The two are timed one after
// the other, so the machine's load weighs on both alike; the time shown is
// the base system's round trip alone. Counters:
//   bare_us   the bare ping-pong, microseconds per round trip
//   x_bare    base-system round trip / bare ping-pong (lower is better)
#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <thread>

#include "qcore/clock.h"
#include "qortest/tempdir.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

namespace {

constexpr int kSize = 2048;

struct Echo : nubex::Session {
  void message(const uint8_t* data, size_t length, nubex::Reply& reply) override {
    reply.send(data, length);
  }
};

std::shared_ptr<nubex::Server> echo() {
  return nubex::make_server([](const nubex::ClientInfo&) { return std::make_unique<Echo>(); });
}

// The anchor: a socket pair and a thread that sends back what it receives,
// until the pair is closed.
class BarePingPong {
 public:
  BarePingPong() {
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, fd_) != 0) std::abort();
    thread_ = std::thread([fd = fd_[1]] {
      uint8_t buf[kSize * 2];
      for (;;) {
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0 || ::send(fd, buf, static_cast<size_t>(n), MSG_NOSIGNAL) != n) return;
      }
    });
  }
  ~BarePingPong() {
    ::shutdown(fd_[0], SHUT_RDWR);
    thread_.join();
    ::close(fd_[0]);
    ::close(fd_[1]);
  }
  void round_trip(const uint8_t* req, uint8_t* rep) {
    if (::send(fd_[0], req, kSize, MSG_NOSIGNAL) != kSize || ::recv(fd_[0], rep, kSize, 0) != kSize) std::abort();
  }

 private:
  int fd_[2];
  std::thread thread_;
};

// Argument 1: each exchange under SRVLCK/SRVUNLCK, as the clients do.
void round_trips(benchmark::State& st, TCB& link, BarePingPong* bare) {
  uint8_t req[kSize], rep[kSize];
  std::memset(req, 0x5A, sizeof req);
  bool lock = st.range(0) != 0;
  int64_t own_ns = 0, bare_ns = 0;
  for (auto _ : st) {
    int64_t t0 = qor::now_ns();
    if (lock) SRVLCK(&link);
    P_SEND(&link, req, kSize);
    P_RECV(&link, rep, kSize);
    if (lock) SRVUNLCK(&link);
    benchmark::DoNotOptimize(rep[0]);
    if (!bare) continue;
    int64_t t1 = qor::now_ns();
    bare->round_trip(req, rep);
    int64_t t2 = qor::now_ns();
    own_ns += t1 - t0;
    bare_ns += t2 - t1;
    st.SetIterationTime(double(t1 - t0) / 1e9);
  }
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * 2 * kSize);
  if (bare && bare_ns > 0) {
    st.counters["bare_us"] = double(bare_ns) / 1000.0 / double(st.iterations());
    st.counters["x_bare"] = double(own_ns) / double(bare_ns);
  }
}

void BM_RoundTripInProcess(benchmark::State& st) {
  qortest::TempWorkspace ws;
  nubex::register_server("BENCH", echo());
  TCB link;
  SRVLNK2(&link, "BENCH");
  round_trips(st, link, nullptr);
  SRVUNLNK(&link);
  nubex::unregister_server("BENCH");
}
BENCHMARK(BM_RoundTripInProcess)->Arg(0)->Arg(1);

void BM_RoundTripSocket(benchmark::State& st) {
  qortest::TempWorkspace ws;
  nubex::Listener l;
  l.start("BENCH", echo());
  BarePingPong bare;
  TCB link;
  SRVLNK2(&link, "BENCH");
  round_trips(st, link, &bare);
  SRVUNLNK(&link);
}
BENCHMARK(BM_RoundTripSocket)->Arg(0)->Arg(1)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
