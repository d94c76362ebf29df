// Writing a drawing of 100,000 elements as TUF: the drawing is opened
// through the drawing-database interface, written as TUF (breakdown,
// both passes, copy to the target) and closed.
//
// Each iteration first copies the pristine drawing file by plain system
// calls, which is also the anchor: `vs_copy` is the TUF run's time over the
// time of that copy, measured in the same iteration; `elements_per_s`
// counts the elements written.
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
#include "y4dbcal/y4dbcal.h"

namespace fs = std::filesystem;

namespace {

using tufbench::kElements;
using tufbench::make_drawing;

void BM_TufOut(benchmark::State& state) {
  qortest::TempWorkspace ws;
  make_drawing("B:\\PRISTINE.DRW");
  fs::path pristine = qor::host_path("B:\\PRISTINE.DRW").path;
  fs::path work = pristine.parent_path() / "WORK.DRW";
  double copy_ns = 0, tuf_ns = 0;
  size_t tuf_bytes = 0;
  for (auto _ : state) {
    int64_t t0 = qor::now_ns();
    qortest::plain_write(work, qortest::slurp(pristine), qortest::PlainSync::None);
    int64_t t1 = qor::now_ns();
    uint8_t dbcb[kDbcalDbcbSize] = {};
    DB_OPEN_LONG(dbcb, "B:\\WORK.DRW");
    const qor::PStr target("B:\\OUT.TUF");
    int32_t rtn = 0;
    cnvrtr::TUFOUTCONVERTMAIN(dbcb, &target.len, &rtn);
    DB_CLOSE(dbcb);
    int64_t t2 = qor::now_ns();
    if (rtn != 0) state.SkipWithError("TUF run failed");
    copy_ns += double(t1 - t0);
    tuf_ns += double(t2 - t1);
    state.SetIterationTime(double(t2 - t1) / 1e9);
  }
  tuf_bytes = qortest::slurp(qor::host_path("B:\\OUT.TUF").path).size();
  state.counters["elements_per_s"] = double(kElements) * double(state.iterations()) / (tuf_ns / 1e9);
  state.counters["vs_copy"] = tuf_ns / copy_ns;
  state.counters["tuf_bytes"] = double(tuf_bytes);
}
BENCHMARK(BM_TufOut)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
