// The adjustment of a network at the table limit: 2 given points, 98
// junctions in a chain, 100 routes of 20 stations each (approximations and
// the three component passes). The anchor writes and reads back the
// stations of the network as a plain file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "netfixture.h"
#include "qcore/clock.h"

namespace {

using netfix::Network;
using netfix::Pt;

Network limit_network() {
  Network net;
  const int K = 98;
  auto at = [](int j) { return Pt{1000.0 * (j % 10), 1000.0 * (j / 10) + 37.0 * (j % 10)}; };
  net.nodes.push_back({{-1500, -1500}, {-2000, -1600}, true});
  net.nodes.push_back({{11000, 11000}, {11500, 11200}, true});
  for (int j = 0; j < K; ++j) net.nodes.push_back({at(j), {at(j).x + 300, at(j).y + 80}, false});
  // 17 legs: start reference, start, 16 points, end, end reference.
  net.routes.push_back({0, 2, netfix::legs({-1500, -1500}, at(0), 17, 0.02)});
  for (int j = 0; j + 1 < K; ++j)
    net.routes.push_back({2 + j, 3 + j, netfix::legs(at(j), at(j + 1), 17, 0.02)});
  net.routes.push_back({1, 2 + K - 1, netfix::legs({11000, 11000}, at(K - 1), 17, 0.02)});
  net.routes.push_back({0, 2 + K / 2, netfix::legs({-1500, -1500}, at(K / 2), 17, 0.02)});
  for (size_t r = 0; r < net.routes.size(); ++r) {
    net.angle_noise.push_back(double(r % 7) - 3.0);
    net.side_noise.push_back(0.001 * double(r % 5) - 0.002);
  }
  return net;
}

void BM_AdjustAtTheLimit(benchmark::State& st) {
  const Network net = limit_network();
  std::vector<double> rhs(trnet::kMaxParams), mat(trnet::kPackedSize);
  const std::string path = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                           "/trnetadj_bench_" + std::to_string(qor::now_ns()) + ".bin";
  int64_t adjust_ns = 0, file_ns = 0;
  for (auto _ : st) {
    st.PauseTiming();
    net.load();
    st.ResumeTiming();
    const int64_t t0 = qor::now_ns();
    trnet::adjust_components(rhs.data(), mat.data(), netfix::reader);
    const int64_t t1 = qor::now_ns();
    // Anchor: the stations of all routes to a file and back.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    for (const auto& s : netfix::stations()) std::fwrite(s.data(), sizeof s[0], s.size(), f);
    std::fclose(f);
    f = std::fopen(path.c_str(), "rb");
    std::vector<trnet::ROUTE_STATION> back(21);
    for (size_t r = 0; r < netfix::stations().size(); ++r)
      benchmark::DoNotOptimize(std::fread(back.data(), sizeof back[0], back.size(), f));
    std::fclose(f);
    const int64_t t2 = qor::now_ns();
    adjust_ns += t1 - t0;
    file_ns += t2 - t1;
  }
  std::remove(path.c_str());
  if (trnet::failed()) st.SkipWithError("the adjustment failed");
  st.counters["junctions"] = trnet::g.K;
  st.counters["routes"] = trnet::g.R;
  st.counters["ms_per_run"] = double(adjust_ns) / 1e6 / double(st.iterations());
  st.counters["vs_file"] = double(adjust_ns) / double(file_ns);
}
BENCHMARK(BM_AdjustAtTheLimit)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
