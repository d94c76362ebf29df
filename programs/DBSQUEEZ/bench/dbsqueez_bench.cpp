// Compaction by the compaction task's SQUEEZE_FILE of a drawing of the
// 32000 class holding 32,000 elements (lines, polylines, texts), a fifth
// of them deleted, renumbered (mode 0) and with kept numbers (mode 2).
//
// Each iteration first copies the pristine drawing file by plain system
// calls, which is also the anchor: `vs_copy` is the compaction's time over
// the time of that copy, measured in the same iteration; `elements_per_s`
// counts the source elements walked.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "drawfix/drawfix.h"
#include "qcore/clock.h"
#include "qcore/paths.h"
#include "qortest/plain_io.h"
#include "qortest/tempdir.h"
#include "squeeze.h"
#include "y4dbcal/y4dbcal.h"

namespace fs = std::filesystem;

namespace {

constexpr int kElements = 32000;

void make_drawing(const std::string& path) {
  drawfix::Builder b(path, 2);
  std::vector<int32_t> numbers;
  numbers.reserve(kElements);
  for (int i = 0; i < kElements; ++i) {
    const double x = i % 200, y = i / 200;
    if (i % 10 == 3)
      numbers.push_back(b.polyline({{x, y}, {x + 0.5, y + 0.5}, {x + 1, y}}));
    else if (i % 10 == 7)
      numbers.push_back(b.text(x, y, "TEXT"));
    else
      numbers.push_back(b.line(x, y, x + 1, y));
  }
  for (int i = 0; i < kElements; i += 5) db_iddel(&b.cb(), numbers[size_t(i)]);
  b.close();
  uint8_t db[kDbcalDbcbSize] = {};
  DB_OPEN_LONG(db, path.c_str());
  uint8_t block[72] = {};
  qor::st_f64(block + 16, 1.0);
  qor::st_f64(block + 24, 1.0);
  DEF_LAYER_EX(db, 1, "L1", 1, 0, 0, block, 1);
  DB_CLOSE(db);
}

void path81(uint8_t* p, const std::string& s) {
  std::memset(p, 0, 81);
  p[0] = uint8_t(s.size());
  std::memcpy(p + 1, s.data(), s.size());
}

void BM_CompactFifthDeleted(benchmark::State& state) {
  const uint8_t mode = uint8_t(state.range(0));
  qortest::TempWorkspace ws;
  make_drawing("B:\\PRISTINE.DRW");
  fs::path pristine = qor::host_path("B:\\PRISTINE.DRW").path;
  fs::path work = pristine.parent_path() / "WORK.DRW";
  double copy_ns = 0, squeeze_ns = 0;
  uint8_t source[81], target[81];
  path81(source, "B:\\WORK.DRW");
  path81(target, "B:\\NEW.DRW");
  for (auto _ : state) {
    fs::remove(qor::host_path("B:\\NEW.DRW").path);
    int64_t t0 = qor::now_ns();
    qortest::plain_write(work, qortest::slurp(pristine), qortest::PlainSync::None);
    int64_t t1 = qor::now_ns();
    int32_t result = 1;
    SQUEEZE_FILE(source, target, mode, &result);
    int64_t t2 = qor::now_ns();
    if (result != 0) state.SkipWithError("SQUEEZE_FILE failed");
    copy_ns += double(t1 - t0);
    squeeze_ns += double(t2 - t1);
    state.SetIterationTime(double(t2 - t1) / 1e9);
  }
  state.counters["elements_per_s"] = double(kElements) * double(state.iterations()) / (squeeze_ns / 1e9);
  state.counters["vs_copy"] = squeeze_ns / copy_ns;
}
BENCHMARK(BM_CompactFifthDeleted)->Arg(0)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
