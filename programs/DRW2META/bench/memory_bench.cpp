// DRW2META as a process on drawings of 100,000 and 1,000,000 elements
// (lines, circles, texts and polylines, pens 1 to 8; fewer texts and
// polylines at a million, which the largest drawing holds) into an
// enhanced metafile: its peak memory (the largest resident set the system
// saw, from the process's resource use) beside the sizes of the drawing
// and of the metafile it wrote, and its time.
//   peak_mib       the run's peak resident memory
//   drawing_mib    the drawing file
//   metafile_mib   the metafile written
//   peak_vs_meta   peak / metafile size (well under 1 when the metafile is
//                  written out as it is drawn)
// QOR_BENCH_KEEP=<folder> copies the drawing and the metafile there, to
// compare two builds'.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "drawfix/drawfix.h"
#include "qcore/clock.h"
#include "qcore/paths.h"
#include "qcore/process.h"
#include "qortest/run.h"
#include "qortest/tempdir.h"

namespace {

namespace fs = std::filesystem;

using qortest::bin_dir;

void BM_Drw2MetaMemory(benchmark::State& state) {
  const int elements = int(state.range(0));
  qortest::TempWorkspace ws;
  drawfix::mixed_drawing("B:\\BIG.001", elements);
  const fs::path drawing = qor::host_path("B:\\BIG.001").path;
  const fs::path meta = qor::host_path("B:\\BIG.EMF").path;
  double peak = 0, run_s = 0;
  for (auto _ : state) {
    std::error_code ec;
    fs::remove(meta, ec);
    const int64_t t0 = qor::now_ns();
    const pid_t pid = qor::proc::spawn({bin_dir() + "/DRW2META", "B:\\BIG.001", "/E", "/O", "B:\\BIG.EMF"});
    int status = 0;
    struct rusage ru{};
    if (pid <= 0 || ::wait4(pid, &status, 0, &ru) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("DRW2META failed");
      return;
    }
    run_s += double(qor::now_ns() - t0) / 1e9;
    peak = std::max(peak, double(ru.ru_maxrss) * 1024.0);
  }
  std::error_code ec;
  const double meta_bytes = double(fs::file_size(meta, ec));
  if (ec || meta_bytes <= 0) state.SkipWithError("no metafile");
  if (const char* keep = std::getenv("QOR_BENCH_KEEP"); keep && *keep) {
    fs::create_directories(keep, ec);
    const auto opt = fs::copy_options::overwrite_existing;
    const std::string suffix = "_" + std::to_string(elements);
    bool kept = fs::copy_file(drawing, fs::path(keep) / ("BIG" + suffix + ".001"), opt, ec);
    kept = fs::copy_file(meta, fs::path(keep) / ("BIG" + suffix + ".EMF"), opt, ec) && kept;
    if (!kept) state.SkipWithError("the kept files could not be copied");
  }
  constexpr double kMiB = 1024.0 * 1024.0;
  state.counters["peak_mib"] = peak / kMiB;
  state.counters["drawing_mib"] = double(fs::file_size(drawing, ec)) / kMiB;
  state.counters["metafile_mib"] = meta_bytes / kMiB;
  state.counters["peak_vs_meta"] = meta_bytes > 0 ? peak / meta_bytes : 0;
  state.counters["run_ms"] = run_s * 1000 / double(state.iterations());
}
BENCHMARK(BM_Drw2MetaMemory)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
