// The run of an install script with an undo record at two lengths, to show
// how the cost grows with the script.
//
//  - BM_UndoRecord/<commands>: one "UNINST," item of that many "C" lines,
//    each copying a media file over an installed file of its own (the file
//    is backed up and its "C" line recorded), in a workspace set up as an
//    installed suite. `ms_per_command` is the run's time per command.
//  - BM_UndoGrowth: the same at 200 and at 2,000 commands, timed in one
//    iteration: `ratio` is the longer run's time over the shorter one's
//    (10 for a cost linear in the script; the record of the longer run is
//    ten times as long).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "install_fixture.h"
#include "qcore/clock.h"

namespace {

// The run's time in nanoseconds, -1 when it did not complete without
// failures.
int64_t run_script(int commands) {
  insttest::InstallFixture f;
  f.ControlFile();
  std::string script = std::string(insttest::kHeader) + "\r\nUNINST,Bench\r\n";
  for (int i = 0; i < commands; ++i) {
    const std::string name = "F" + std::to_string(10000 + i) + ".TXT";
    f.MediaFile(name, "new " + name + "\r\n");
    qortest::write_file(f.ws.drive('A') / "APP" / name, "old " + name + "\r\n");
    script += "C " + name + " A:\\APP\\\r\n";
  }
  f.MediaFile("INST00.DAT", script + "INSTEND\r\n");
  if (int rc = f.Open(); rc < 0) {
    std::fprintf(stderr, "open %d\n", rc);
    return -1;
  }
  const int64_t t0 = qor::now_ns();
  const inst::WorkerResult r = f.installer.RunAllItems(true);
  const int64_t t = qor::now_ns() - t0;
  if (!r.completed || r.failures != 0)
    std::fprintf(stderr, "completed %d, %d failures\n", int(r.completed), r.failures);
  return r.completed && r.failures == 0 ? t : -1;
}

void BM_UndoRecord(benchmark::State& state) {
  const int commands = int(state.range(0));
  int64_t total = 0;
  for (auto _ : state) {
    const int64_t t = run_script(commands);
    if (t < 0) {
      state.SkipWithError("the install failed");
      return;
    }
    total += t;
    state.SetIterationTime(double(t) / 1e9);
  }
  state.counters["ms_per_command"] = double(total) / 1e6 / double(state.iterations()) / commands;
}
BENCHMARK(BM_UndoRecord)->Arg(200)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_UndoGrowth(benchmark::State& state) {
  int64_t small = 0, large = 0;
  for (auto _ : state) {
    const int64_t a = run_script(200);
    const int64_t b = run_script(2000);
    if (a < 0 || b < 0) {
      state.SkipWithError("the install failed");
      return;
    }
    small += a;
    large += b;
    state.SetIterationTime(double(a + b) / 1e9);
  }
  state.counters["ms_1x"] = double(small) / 1e6 / double(state.iterations());
  state.counters["ms_10x"] = double(large) / 1e6 / double(state.iterations());
  state.counters["ratio"] = double(large) / double(small);
}
BENCHMARK(BM_UndoGrowth)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
