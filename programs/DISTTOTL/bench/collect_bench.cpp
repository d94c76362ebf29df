// Collecting and ordering 100,000 area records of 50 districts: the entry
// buffer filled, the entries filed in the work table, the table read back
// in key order. Parcel numbers stay within the table's five columns.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "cadlist/entry_buffer.h"
#include "cadlist/work_table.h"
#include "grouping.h"
#include "qortest/tempdir.h"

namespace {

void BM_CollectAndOrder(benchmark::State& state) {
  qortest::TempWorkspace ws;
  for (auto _ : state) {
    cadlist::BUFF_MEN_INIT();
    if (cadlist::RDB_MEMO_INIT() != cadlist::MemoStatus::Ok) {
      state.SkipWithError("work table");
      break;
    }
    for (int32_t i = 0; i < 100000; ++i) {
      int32_t district = 1000 + (i % 50) * 10;
      std::string land = (i % 7 == 0) ? "東" + std::to_string(i / 50) : std::to_string(i / 50) + "-1";
      cadlist::BUFF_MEN_ADD(district, i % 99999 + 1, land, 100.0 + i % 13);
    }
    disttotl::FileResult r = disttotl::FILE_ENTRIES();
    benchmark::DoNotOptimize(r);
    cadlist::RDB_MEMO_REP_STT();
    int32_t d = 0, f = 0, n = 0;
    std::string t;
    double a = 0;
    while (cadlist::RDB_MEMO_REP(&d, &t, &f, &a)) ++n;
    if (n != 100000) {
      std::fprintf(stderr, "filed %d kept %d refused %zu failed %d read %d\n", r.filed, r.kept, r.refused.size(), int(r.table_failed), n);
      state.SkipWithError("records lost");
    }
    cadlist::RDB_MEMO_FINI();
    cadlist::BUFF_MEN_FINI();
  }
}
BENCHMARK(BM_CollectAndOrder)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
