// Removing the selected half of a list's positions (the list screen's
// delete), at 10,000 and 100,000 positions: the time grows with the size.
// The anchor is filling the table, which every delete follows.
#include <benchmark/benchmark.h>

#include <cstring>

#include "y4listct/position.h"

namespace {

void fill(TBL_POS_TABLE& t, int32_t n) {
  TBL_POS_STT(&t);
  for (int32_t k = 0; k < n; ++k) TBL_POS_ADD2(&t, k);
  for (int32_t p = 1; p <= n; p += 2) TBL_POS_ACT_FLG_ON(&t, p);
}

void BM_FillAnchor(benchmark::State& st) {
  TBL_POS_TABLE t;
  std::memset(&t, 0, sizeof t);
  const auto n = static_cast<int32_t>(st.range(0));
  for (auto _ : st) fill(t, n);
  TBL_POS_END(&t);
  st.SetItemsProcessed(st.iterations() * n);
}

void BM_RemoveSelected(benchmark::State& st) {
  TBL_POS_TABLE t;
  std::memset(&t, 0, sizeof t);
  const auto n = static_cast<int32_t>(st.range(0));
  for (auto _ : st) {
    st.PauseTiming();
    fill(t, n);
    st.ResumeTiming();
    y4listct::remove_flagged(&t);
    int32_t left = t.count;
    benchmark::DoNotOptimize(left);
  }
  TBL_POS_END(&t);
  st.SetItemsProcessed(st.iterations() * n);
}

}  // namespace

BENCHMARK(BM_FillAnchor)->Arg(10000)->Arg(100000);
BENCHMARK(BM_RemoveSelected)->Arg(10000)->Arg(100000);
BENCHMARK_MAIN();
