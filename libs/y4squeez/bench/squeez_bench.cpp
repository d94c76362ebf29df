// Compacting a drawing of 100,000 line elements of which every second one
// is deleted: the drawing is opened through the drawing-database interface,
// copied by DB_GARBAGE2 into a new drawing file (50,000 elements) and
// closed.
//
// Each iteration first copies the pristine drawing file by plain system
// calls, which is also the anchor: `vs_copy` is the compaction's time
// (open, DB_GARBAGE2, close) over the time of that copy, measured in the
// same iteration; `elements_per_s` counts the source elements walked.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "drawfix/drawfix.h"
#include "qcore/clock.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/plain_io.h"
#include "qortest/tempdir.h"
#include "y4dbcal/y4dbcal.h"
#include "y4squeez/y4squeez.h"

namespace fs = std::filesystem;

namespace {

constexpr int kElements = 100000;

void make_drawing(const std::string& path) {
  drawfix::Builder b(path, 2);
  std::vector<int32_t> numbers;
  numbers.reserve(kElements);
  for (int i = 0; i < kElements; ++i) numbers.push_back(b.line(i % 300, i / 300, i % 300 + 1, i / 300));
  for (int i = 0; i < kElements; i += 2) db_iddel(&b.cb(), numbers[size_t(i)]);
  b.close();
}

void BM_CompactHalfDeleted(benchmark::State& state) {
  qortest::TempWorkspace ws;
  make_drawing("B:\\PRISTINE.DRW");
  fs::path pristine = qor::host_path("B:\\PRISTINE.DRW").path;
  fs::path work = pristine.parent_path() / "WORK.DRW";
  size_t file_bytes = qortest::slurp(pristine).size();
  double copy_ns = 0, squeeze_ns = 0;
  size_t new_bytes = 0;
  qor::PStr target("B:\\NEW.DRW");
  for (auto _ : state) {
    int64_t t0 = qor::now_ns();
    qortest::plain_write(work, qortest::slurp(pristine), qortest::PlainSync::None);
    int64_t t1 = qor::now_ns();
    uint8_t dbcb[kDbcalDbcbSize + 3] = {};
    DB_OPEN_LONG(dbcb, "B:\\WORK.DRW");
    int32_t result = 0;
    DB_GARBAGE2(dbcb, target.raw(), 0, &result);
    DB_CLOSE(dbcb);
    int64_t t2 = qor::now_ns();
    if (result != 0) state.SkipWithError("DB_GARBAGE2 failed");
    new_bytes = fs::file_size(qor::host_path("B:\\NEW.DRW").path);
    copy_ns += double(t1 - t0);
    squeeze_ns += double(t2 - t1);
    state.SetIterationTime(double(t2 - t1) / 1e9);
  }
  state.counters["elements_per_s"] = double(kElements) * double(state.iterations()) / (squeeze_ns / 1e9);
  state.counters["vs_copy"] = squeeze_ns / copy_ns;
  state.counters["file_bytes"] = double(file_bytes);
  state.counters["new_bytes"] = double(new_bytes);
}
BENCHMARK(BM_CompactHalfDeleted)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
