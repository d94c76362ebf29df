// Cross sections of 300 field-book rows written and walked through the FX
// units, the relational-database server served over the session socket (a
// listener of this process; the link reaches it as a task would), at 50
// and at 500 sections in one run, for the growth with the sections.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "qcore/clock.h"
#include "qcore/paths.h"
#include "qortest/tempdir.h"
#include "relstor/relstor.h"
#include "roadcmn/rdb_tables.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

namespace {

std::atomic<int64_t> g_requests{0};

// The server with every message counted.
class Counting : public nubex::Server {
 public:
  explicit Counting(std::shared_ptr<nubex::Server> inner) : inner_(std::move(inner)) {}
  std::unique_ptr<nubex::Session> open(const nubex::ClientInfo& client) override {
    return std::make_unique<CountingSession>(inner_->open(client));
  }

 private:
  class CountingSession : public nubex::Session {
   public:
    explicit CountingSession(std::unique_ptr<nubex::Session> s) : s_(std::move(s)) {}
    void message(const uint8_t* data, size_t length, nubex::Reply& reply) override {
      g_requests.fetch_add(1, std::memory_order_relaxed);
      s_->message(data, length, reply);
    }
    void closed() override { s_->closed(); }

   private:
    std::unique_ptr<nubex::Session> s_;
  };
  std::shared_ptr<nubex::Server> inner_;
};

constexpr int kRows = 300;

struct Pass {
  double seconds = 0;
  int64_t requests = 0, rows_walked = 0;
  bool ok = false;
};

// `sections` cross sections of 300 rows written and walked back in a
// workspace of their own, with the server listening in this process.
Pass sections_pass(int sections) {
  Pass p;
  qortest::TempWorkspace ws;
  const uint8_t survey_id = 11;
  AP_COM_AREA_PUT(1, 4096, &survey_id, 1);
  std::filesystem::create_directories(qor::Workspace::drive_root('B') / "ROAD" / "SYS");
  nubex::Listener listener;
  if (!listener.start(relstor::kServerName, std::make_shared<Counting>(relstor::make_server()))) return p;
  road::rdb_reset();
  road::JOS_LINK();
  int32_t st = 0;
  road::JOS_START(st);
  std::string row(road::kFxRow, ' ');
  const int64_t before = g_requests.load();
  const int64_t t0 = qor::now_ns();
  for (int s = 1; s <= sections; ++s) {
    road::JOF_OTKL_OPEN(s, st);
    road::ODAN_HEAD h{};
    h.distance = 20.0 * s;
    road::JOF_OTKL_PUT(h, st);
    for (int r = 1; r <= kRows; ++r) {
      std::snprintf(row.data(), row.size(), "%03d%03d", s, r);
      road::JOF_OOKL_PUT(reinterpret_cast<const uint8_t*>(row.data()), st);
    }
    road::JOF_OTKL_CLOSE(st);
  }
  uint8_t back[road::kFxRow];
  for (int s = 1; s <= sections; ++s) {
    road::JOF_OTKL_OPEN(s, st);
    for (road::JOF_OOKL_GET(back, st); st == 0; road::JOF_OOKL_GET(back, st)) ++p.rows_walked;
    road::JOF_OTKL_CLOSE(st);
  }
  p.seconds = double(qor::now_ns() - t0) / 1e9;
  p.requests = g_requests.load() - before;
  road::JOS_END(st);
  road::JOS_UNLINK();
  listener.stop();
  p.ok = p.rows_walked == int64_t(sections) * kRows;
  return p;
}

// 50 and 500 sections (the most a route holds) in the same iteration: the
// time of ten times the sections over the time of the first (`growth_10x`;
// 10 when linear), with the server's requests per second at 500.
void BM_FxSectionsOverSessionSocket(benchmark::State& state) {
  double small_s = 0, large_s = 0;
  int64_t requests = 0;
  for (auto _ : state) {
    const Pass small = sections_pass(50);
    const Pass large = sections_pass(500);
    if (!small.ok || !large.ok) {
      state.SkipWithError("the sections did not come back whole");
      return;
    }
    small_s += small.seconds;
    large_s += large.seconds;
    requests += large.requests;
  }
  const double n = double(state.iterations());
  state.counters["s_50"] = small_s / n;
  state.counters["s_500"] = large_s / n;
  state.counters["growth_10x"] = small_s > 0 ? large_s / small_s : 0;
  state.counters["requests_per_s_500"] = large_s > 0 ? double(requests) / large_s : 0;
}
BENCHMARK(BM_FxSectionsOverSessionSocket)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
