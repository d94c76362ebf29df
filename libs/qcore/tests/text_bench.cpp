/*
 * Times safe_cut at byte 150 of a repeated mixed-width string and cp932_to_utf8 on 40 joined file
 * names, each input built before its timed loop.
 */
#include <benchmark/benchmark.h>

#include "qcore/text.h"

static void BM_SafeCut(benchmark::State& st) {
  std::string s;
  for (int i = 0; i < 60; ++i) s += "測量A";
  for (auto _ : st) benchmark::DoNotOptimize(qor::safe_cut(s, 150));
}
BENCHMARK(BM_SafeCut);

static void BM_Cp932ToUtf8(benchmark::State& st) {
  std::string s;
  for (int i = 0; i < 40; ++i) s += "角度ＤＢ.DBF";
  for (auto _ : st) benchmark::DoNotOptimize(qor::cp932_to_utf8(s));
}
BENCHMARK(BM_Cp932ToUtf8);

BENCHMARK_MAIN();
