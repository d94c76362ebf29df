// Reading the TUF file of the writer benchmark's drawing (100,000 lines,
// circles, arcs and points) into a new, empty drawing: the work copy, the
// pre-read, the tables and the record loop, then the drawing closed.
//
// Anchor: each iteration first copies the TUF file by plain system calls;
// `vs_copy` is the reader's time over the time of that copy, measured in
// the same iteration; `elements_per_s` counts the figure records read.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/tuf_bench_drawing.h"
#include "qcore/clock.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/plain_io.h"
#include "qortest/tempdir.h"
#include "tuf/driver.h"
#include "tuf/reader.h"
#include "y4dbcal/y4dbcal.h"

namespace fs = std::filesystem;

namespace {

void BM_TufIn(benchmark::State& state) {
  qortest::TempWorkspace ws;
  tufbench::make_drawing("B:\\SOURCE.DRW");
  {
    uint8_t dbcb[kDbcalDbcbSize] = {};
    DB_OPEN_LONG(dbcb, "B:\\SOURCE.DRW");
    const qor::PStr target("B:\\IN.TUF");
    int32_t rtn = 0;
    cnvrtr::TUFOUTCONVERTMAIN(dbcb, &target.len, &rtn);
    DB_CLOSE(dbcb);
    if (rtn != 0) return state.SkipWithError("TUF file not written");
  }
  { drawfix::Builder empty("B:\\EMPTY.DRW", 2); }
  const fs::path tuf = qor::host_path("B:\\IN.TUF").path;
  const fs::path empty = qor::host_path("B:\\EMPTY.DRW").path;
  const fs::path work = empty.parent_path() / "WORK.DRW";
  const fs::path copy = empty.parent_path() / "COPY.TUF";
  double copy_ns = 0, read_ns = 0;
  for (auto _ : state) {
    qortest::plain_write(work, qortest::slurp(empty), qortest::PlainSync::None);
    const int64_t t0 = qor::now_ns();
    qortest::plain_write(copy, qortest::slurp(tuf), qortest::PlainSync::None);
    const int64_t t1 = qor::now_ns();
    uint8_t dbcb[kDbcalDbcbSize] = {};
    DB_OPEN_LONG(dbcb, "B:\\WORK.DRW");
    const qor::PStr source("B:\\IN.TUF");
    int32_t rtn = 0;
    cnvrtr::TUFINCONVERTMAIN(dbcb, &source.len, &rtn);
    DB_CLOSE(dbcb);
    const int64_t t2 = qor::now_ns();
    if (rtn != 0) state.SkipWithError("TUF read failed");
    copy_ns += double(t1 - t0);
    read_ns += double(t2 - t1);
    state.SetIterationTime(double(t2 - t1) / 1e9);
  }
  state.counters["elements_per_s"] = double(tufbench::kElements) * double(state.iterations()) / (read_ns / 1e9);
  state.counters["vs_copy"] = read_ns / copy_ns;
  state.counters["tuf_bytes"] = double(fs::file_size(tuf));
}
BENCHMARK(BM_TufIn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
