// Request/reply round trips of 2 KB each way through the base system's
// calls: in process, and over the session socket to a served server.
#include <benchmark/benchmark.h>

#include <cstring>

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

// Argument 1: each exchange under SRVLCK/SRVUNLCK, as the clients do.
void round_trips(benchmark::State& st, TCB& link) {
  uint8_t req[kSize], rep[kSize];
  std::memset(req, 0x5A, sizeof req);
  bool lock = st.range(0) != 0;
  for (auto _ : st) {
    if (lock) SRVLCK(&link);
    P_SEND(&link, req, kSize);
    P_RECV(&link, rep, kSize);
    if (lock) SRVUNLCK(&link);
    benchmark::DoNotOptimize(rep[0]);
  }
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * 2 * kSize);
}

void BM_RoundTripInProcess(benchmark::State& st) {
  qortest::TempWorkspace ws;
  nubex::register_server("BENCH", echo());
  TCB link;
  SRVLNK2(&link, "BENCH");
  round_trips(st, link);
  SRVUNLNK(&link);
  nubex::unregister_server("BENCH");
}
BENCHMARK(BM_RoundTripInProcess)->Arg(0)->Arg(1);

void BM_RoundTripSocket(benchmark::State& st) {
  qortest::TempWorkspace ws;
  nubex::Listener l;
  l.start("BENCH", echo());
  TCB link;
  SRVLNK2(&link, "BENCH");
  round_trips(st, link);
  SRVUNLNK(&link);
}
BENCHMARK(BM_RoundTripSocket)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
