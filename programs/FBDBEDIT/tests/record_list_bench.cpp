// The filtered, sorted record list over a field book of 75,000 lines,
// against a plain read of the same table rows through the relational-table
// library in the same run (the anchor), so that the figure is a ratio that
// does not depend on the machine's load.
//
// Counters:
//   lines_per_s      lines of the field book listed per second (the flat
//                    list with a number range in force, ordered by target)
//   x_plain_read     how many times as long the list takes as the plain
//                    read of the rows (RDB_TOP, RDB_GET, RDB_SKP)
#include <benchmark/benchmark.h>

#include <random>

#include "angle_fixture.h"
#include "qcore/clock.h"
#include "qortest/tempdir.h"
#include "rdb_memo.h"

namespace {

constexpr int32_t kLines = 75000;

int64_t plain_read(RDB_TABLE_BLOCK* table) {
  RDB_TABLE_BLOCK walk = *table;
  uint8_t record[kRdbRecordBytes];
  int64_t n = 0;
  int32_t st = 0;
  RDB_TOP(&walk, &st);
  while (st == 0) {
    int32_t got = 0;
    RDB_GET(&walk, record, &got);
    if (got != 0) break;
    ++n;
    RDB_SKP(&walk, &st);
  }
  return n;
}

void BM_FilteredSortedList(benchmark::State& state) {
  qortest::TempWorkspace ws;
  fbdbtest::AngleTable table;
  if (!table.make("B:\\JOB")) {
    state.SkipWithError("angle table not made");
    return;
  }
  std::mt19937 rng(54);
  std::uniform_int_distribution<int32_t> point(1, 99999);
  for (int32_t k = 0; k < kLines; ++k) table.add(k / 25 + 1, k % 25 + 1, point(rng));
  const qor::PStr none("");
  fbdbedit::EMEM2INIT();
  double list_s = 0, plain_s = 0;
  int32_t count = 0;
  for (auto _ : state) {
    int64_t t0 = qor::now_ns();
    fbdbedit::EMEM2READING(&table.block, nullptr, true, 1, 99999, none.raw(), 0, 0, none.raw(), 3,
                           &count);
    int64_t t1 = qor::now_ns();
    const int64_t rows = plain_read(&table.block);
    int64_t t2 = qor::now_ns();
    benchmark::DoNotOptimize(rows);
    list_s += double(t1 - t0) / 1e9;
    plain_s += double(t2 - t1) / 1e9;
  }
  if (count != kLines) state.SkipWithError("the list does not hold every line");
  state.counters["lines_per_s"] = double(kLines) * double(state.iterations()) / list_s;
  state.counters["x_plain_read"] = list_s / plain_s;
  fbdbedit::EMEM2FINI();
  table.close();
}

}  // namespace

BENCHMARK(BM_FilteredSortedList)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
