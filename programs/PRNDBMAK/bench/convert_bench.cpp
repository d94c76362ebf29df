// The full conversion of a drawing of 10,000, 100,000 and 1,000,000
// elements (lines, circles, texts and polylines, pens 1 to 8; fewer texts
// and polylines at a million, which the largest drawing holds) into a
// print database: the program PRNDBMAK as a process of its own, timed over its
// whole run (its start, its work copy, the checker's start, the pass that
// writes through the manager DFKEEPER, the join and the database put in
// place).
//
// Its anchors are measured in the same iteration, so that the ratios do
// not depend on the machine's load:
//   vs_durable  the run / a two-process durable write of the drawing's
//               bytes: read here and written into a pipe to a second
//               process (dd) that writes and syncs them under a
//               temporary name, then the temporary renamed into place and
//               the folder synced
//   vs_copy     the run / a plain copy of the drawing file
// (`run_ms`, `durable_ms` and `copy_ms` are the three per iteration;
// `elements_per_s` counts the drawing's elements). QOR_BENCH_KEEP=<folder>
// copies the drawing and the print database of the last iteration there,
// to compare two builds'.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "dfaccess/dfaccess.h"
#include "drawfix/drawfix.h"
#include "qcore/clock.h"
#include "qcore/paths.h"
#include "qcore/process.h"
#include "qortest/run.h"
#include "qortest/tempdir.h"

namespace {

namespace fs = std::filesystem;

using qortest::bin_dir;

// The drawing's bytes through a pipe to `dd`, which writes and syncs them
// under `temp`; then `temp` renamed to `target` and the folder synced.
bool durable_two_process_write(const fs::path& drawing, const fs::path& temp, const fs::path& target) {
  int in = ::open(drawing.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  int p[2];
  if (::pipe2(p, O_CLOEXEC) != 0) {
    ::close(in);
    return false;
  }
  qor::proc::SpawnOptions o;
  o.stdin_fd = p[0];
  const pid_t pid =
      qor::proc::spawn({"dd", "of=" + temp.string(), "bs=64K", "conv=fsync", "status=none"}, o);
  ::close(p[0]);
  bool ok = pid > 0;
  static char buf[1 << 16];
  for (ssize_t n; ok && (n = ::read(in, buf, sizeof buf)) > 0;)
    for (ssize_t done = 0; ok && done < n;) {
      const ssize_t w = ::write(p[1], buf + done, size_t(n - done));
      ok = w > 0;
      done += w > 0 ? w : 0;
    }
  ::close(p[1]);
  ::close(in);
  ok = pid > 0 && qor::proc::wait(pid) == 0 && ok;
  ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
  if (int d = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); d >= 0) {
    ok = ::fsync(d) == 0 && ok;
    ::close(d);
  } else {
    ok = false;
  }
  return ok;
}

// The elements of a drawing or print database, opened read-only.
int32_t count_elements(const char* name) {
  int32_t count = 0;
  dfa_dbcb cb{};
  if (db_open_ex(&cb, name, 2, 1) != 0) return -1;
  db_head(&cb);
  for (int32_t n = 0; db_rtn(&cb, &n) != 1; db_skp(&cb)) ++count;
  db_not_update();
  db_close(&cb);
  return count;
}

void BM_FullConversion(benchmark::State& state) {
  const int elements = int(state.range(0));
  qortest::TempWorkspace ws;
  fs::create_directories(ws.drive('A'));
  for (const char* p : {"DFKEEPER", "DFCHECKR"}) fs::create_symlink(bin_dir() + "/" + p, ws.drive('A') / p);
  drawfix::mixed_drawing("B:\\BIG.001", elements);
  const fs::path drawing = qor::host_path("B:\\BIG.001").path;
  const fs::path folder = drawing.parent_path();
  const std::string program = bin_dir() + "/PRNDBMAK";
  double run_s = 0, durable_s = 0, copy_s = 0;
  for (auto _ : state) {
    const int64_t t0 = qor::now_ns();
    const int rc = qor::proc::run({program, "B:\\BIG.001", "B:\\BIG.PDB", "1", "/D0"});
    const int64_t t1 = qor::now_ns();
    const bool durable = durable_two_process_write(drawing, folder / "DURABLE.TMP", folder / "DURABLE.001");
    const int64_t t2 = qor::now_ns();
    std::error_code ec;
    fs::copy_file(drawing, folder / "COPY.001", fs::copy_options::overwrite_existing, ec);
    const int64_t t3 = qor::now_ns();
    if (rc != 0) state.SkipWithError("the conversion failed");
    if (!durable || ec) state.SkipWithError("an anchor's write failed");
    run_s += double(t1 - t0) / 1e9;
    durable_s += double(t2 - t1) / 1e9;
    copy_s += double(t3 - t2) / 1e9;
  }
  // Every element arrived in the print database.
  const int32_t written = count_elements("B:\\BIG.PDB");
  if (written != elements) state.SkipWithError("elements missing from the print database");
  if (const char* keep = std::getenv("QOR_BENCH_KEEP"); keep && *keep) {
    std::error_code ec;
    fs::create_directories(keep, ec);
    const auto opt = fs::copy_options::overwrite_existing;
    const std::string suffix = "_" + std::to_string(elements);
    bool kept = fs::copy_file(drawing, fs::path(keep) / ("BIG" + suffix + ".001"), opt, ec);
    kept = fs::copy_file(qor::host_path("B:\\BIG.PDB").path, fs::path(keep) / ("BIG" + suffix + ".PDB"), opt, ec) &&
           kept;
    if (!kept) state.SkipWithError("the kept files could not be copied");
  }
  const double n = state.iterations() > 0 ? double(state.iterations()) : 1;
  state.counters["vs_durable"] = durable_s > 0 ? run_s / durable_s : 0;
  state.counters["vs_copy"] = copy_s > 0 ? run_s / copy_s : 0;
  state.counters["run_ms"] = run_s * 1000 / n;
  state.counters["durable_ms"] = durable_s * 1000 / n;
  state.counters["copy_ms"] = copy_s * 1000 / n;
  state.counters["elements_per_s"] =
      benchmark::Counter(double(elements) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FullConversion)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
