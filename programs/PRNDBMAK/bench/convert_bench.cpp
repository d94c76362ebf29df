// The full conversion of a 100,000-element drawing (lines, circles, texts
// and polylines, pens 1 to 8) into a print database through the manager
// DFKEEPER, joined with its extension file.
//
// Each iteration first copies the drawing file by plain system calls,
// which is also the anchor: `vs_copy` is the conversion's time over the
// time of that copy, measured in the same iteration (`run_ms` and
// `copy_ms` are the two per iteration); `elements_per_s` counts the
// drawing's elements. QOR_BENCH_KEEP=<folder> copies the drawing and the
// print database of the last iteration there, to compare two builds'.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "dfaccess/dfaccess.h"
#include "drawfix/drawfix.h"
#include "qcore/clock.h"
#include "qcore/paths.h"
#include "qortest/tempdir.h"
#include "run.h"

namespace {

namespace fs = std::filesystem;
constexpr int kElements = 100000;

std::string bin_dir() {
  if (const char* b = std::getenv("QOR_BIN")) return b;
  char self[4096] = {};
  ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  return fs::path(std::string(self, n > 0 ? size_t(n) : 0)).parent_path().parent_path() / "bin";
}

void BM_FullConversion(benchmark::State& state) {
  qortest::TempWorkspace ws;
  fs::create_directories(ws.drive('A'));
  fs::create_symlink(bin_dir() + "/DFKEEPER", ws.drive('A') / "DFKEEPER");
  {
    drawfix::Builder b("B:\\BIG.001", 2);
    for (int i = 0; i < kElements; ++i) {
      double x = i % 1000, y = i / 1000;
      switch (i % 4) {
        case 0: b.add(drawfix::line_rec(x, y, x + 1, y + 1, int16_t(1 + i % 8))); break;
        case 1: b.add(drawfix::circle_rec(x, y, 0.5, int16_t(1 + i % 8))); break;
        case 2: b.text(x, y, "ABC"); break;
        default: b.polyline({{x, y}, {x + 1, y}, {x + 1, y + 1}}); break;
      }
    }
    b.close();
  }
  fs::path drawing = qor::host_path("B:\\BIG.001").path;
  double copy_s = 0, run_s = 0;
  for (auto _ : state) {
    int64_t t0 = qor::now_ns();
    fs::copy_file(drawing, qor::host_path("B:\\COPY.001").path, fs::copy_options::overwrite_existing);
    int64_t t1 = qor::now_ns();
    int rc = prndb::run({"B:\\COPY.001", "B:\\BIG.PDB", "1", "/D0"});
    int64_t t2 = qor::now_ns();
    if (rc != 0) state.SkipWithError("the conversion failed");
    copy_s += double(t1 - t0) / 1e9;
    run_s += double(t2 - t1) / 1e9;
  }
  // Every element arrived in the print database.
  int32_t written = 0;
  {
    dfa_dbcb cb{};
    if (db_open_ex(&cb, "B:\\BIG.PDB", 2, 1) == 0) {
      db_head(&cb);
      for (int32_t n = 0; db_rtn(&cb, &n) != 1; db_skp(&cb)) ++written;
      db_not_update();
      db_close(&cb);
    }
  }
  if (written != kElements) state.SkipWithError("elements missing from the print database");
  if (const char* keep = std::getenv("QOR_BENCH_KEEP"); keep && *keep) {
    std::error_code ec;
    fs::create_directories(keep, ec);
    const auto opt = fs::copy_options::overwrite_existing;
    bool kept = fs::copy_file(drawing, fs::path(keep) / "BIG.001", opt, ec);
    kept = fs::copy_file(qor::host_path("B:\\BIG.PDB").path, fs::path(keep) / "BIG.PDB", opt, ec) && kept;
    if (!kept) state.SkipWithError("the kept files could not be copied");
  }
  state.counters["vs_copy"] = copy_s > 0 ? run_s / copy_s : 0;
  const double n = state.iterations() > 0 ? double(state.iterations()) : 1;
  state.counters["run_ms"] = run_s * 1000 / n;
  state.counters["copy_ms"] = copy_s * 1000 / n;
  state.counters["elements_per_s"] =
      benchmark::Counter(double(kElements) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FullConversion)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
