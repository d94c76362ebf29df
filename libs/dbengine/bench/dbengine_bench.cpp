// Appending 100,000 elements through the command interpreter and saving,
// then walking them back; appends refused by a full drawing; opening a
// damaged drawing.
//
// The append benchmarks carry their anchor in the same iteration, so that
// their ratios do not depend on the machine's load:
//  - BM_AppendAndSave times the appends and the save (-107), then writes
//    the saved file's bytes again by plain system calls, twice:
//      vs_write_fsync  engine / (create a new file, write, fsync, close)
//      vs_replace      engine / (create a temporary exclusively, write,
//                      fsync, close, rename over the file, fsync the folder)
//      save_vs_replace the save alone / the same
//    The save itself has the durability of the second: it writes the whole
//    drawing to a temporary of its own, syncs it, renames it over the
//    drawing and syncs the folder. The first is the plain write + fsync the
//    engine is held to; the second compares like with like.
//    BM_AppendAndSave/1 does the same in a workspace on tmpfs, where fsync
//    costs nothing: the ratios are then the CPU cost of the engine.
//  - BM_AppendRefused times appends (commands 13 and 18) that a full
//    drawing refuses, and as many successful appends to a new drawing:
//      vs_append       refused append / successful append
//      ins_vs_append   the same in user-space instructions (with
//                      refused_ins and taken_ins, per append)
//
// QOR_BENCH_KEEP=<folder> copies the drawings the workloads leave into that
// folder (for byte comparisons between builds).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dbengine/dbengine.h"
#include "../tests/fixture.h"
#include "qcore/clock.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/instructions.h"
#include "qortest/plain_io.h"
#include "qortest/tempdir.h"

using namespace dbeng::testing;
namespace fs = std::filesystem;

namespace {

constexpr int kElements = 100000;

void cmd(Block& b, int16_t c) {
  b.code(c);
  DBX_CONTROL_X1(&b.redrawn, &b.copy_back, b.b);
}

void open_drawing(Block& b, const char* name) {
  qor::PStr n(name);
  ZUMEN_OPEN_LONG_X1(n.raw(), b.dbcb());
  cmd(b, 9);
}

const std::vector<uint8_t>& line() {
  static const auto e = element(1, 1, 40, 0);  // a line: header and two points
  return e;
}

void append(Block& b) {
  const auto& e = line();
  cmd(b, 13);
  qor::st_u16(b.at(286), uint16_t(e.size()));
  std::memcpy(b.at(288), e.data(), e.size());
  cmd(b, 18);
}

void fill(Block& b, int n = kElements) {
  for (int i = 0; i < n; ++i) append(b);
  cmd(b, 12);
}

void keep(const fs::path& file, const char* as) {
  const char* dir = std::getenv("QOR_BENCH_KEEP");
  if (!dir || !*dir) return;
  std::error_code ec;
  fs::create_directories(dir, ec);
  fs::copy_file(file, fs::path(dir) / as, fs::copy_options::overwrite_existing, ec);
}

// Arguments: 1 for a tmpfs folder (the CPU cost), and the number of
// elements appended (the growth from 10,000 to 200,000, about what a drawing of these lines holds).
void BM_AppendAndSave(benchmark::State& state) {
  const int elements = int(state.range(1));
  const fs::path tmpfs = state.range(0) ? qortest::tmpfs_folder() : fs::path();
  if (state.range(0) && tmpfs.empty()) {
    state.SkipWithError("no tmpfs on this machine");
    return;
  }
  qortest::TempParent on(tmpfs);
  qortest::TempWorkspace ws;
  const fs::path dwg = ws.drive('B') / "BENCH.DWG";
  const fs::path other = ws.drive('B') / "PLAIN.BIN";
  int64_t engine_ns = 0, save_ns = 0, fsync_ns = 0, replace_ns = 0, bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    write_file(dwg, new_drawing(1));
    Block b;
    open_drawing(b, "B:\\BENCH.DWG");
    state.ResumeTiming();
    int64_t t0 = qor::now_ns();
    fill(b, elements);
    int64_t ts = qor::now_ns();
    cmd(b, -107);
    int64_t t1 = qor::now_ns();
    if (b.at(286)[0] != 1) state.SkipWithError("save failed");
    state.PauseTiming();
    ZUMEN_CLOSE_X1(b.dbcb());
    engine_ns += t1 - t0;
    save_ns += t1 - ts;
    // The anchors write the very bytes the save wrote, in the same folder.
    const auto saved = qortest::slurp(dwg);
    bytes += int64_t(saved.size());
    write_file(other, saved);
    int64_t a = qortest::plain_write(ws.drive('B') / "PLAIN.NEW", saved, qortest::PlainSync::Fsync);
    ::unlink((ws.drive('B') / "PLAIN.NEW").c_str());
    int64_t r = qortest::plain_write(other, saved, qortest::PlainSync::Replace);
    if (a <= 0 || r <= 0) state.SkipWithError("plain write failed");
    fsync_ns += a;
    replace_ns += r;
    state.ResumeTiming();
  }
  if (elements == kElements) keep(dwg, "append_and_save.dwg");
  state.SetItemsProcessed(int64_t(state.iterations()) * elements);
  state.counters["ns_per_element"] = double(engine_ns) / double(int64_t(state.iterations()) * elements);
  state.SetBytesProcessed(bytes);
  if (fsync_ns > 0) state.counters["vs_write_fsync"] = double(engine_ns) / double(fsync_ns);
  if (replace_ns > 0) {
    state.counters["vs_replace"] = double(engine_ns) / double(replace_ns);
    state.counters["save_vs_replace"] = double(save_ns) / double(replace_ns);
  }
}
BENCHMARK(BM_AppendAndSave)
    ->ArgsProduct({{0, 1}, {10000, kElements, 200000}})
    ->Unit(benchmark::kMillisecond);

// Appends refused by a full drawing beside as many successful ones. The
// full drawing is a small one (capacity 4000 pages) filled past its
// capacity once; every further append is refused.
void BM_AppendRefused(benchmark::State& state) {
  constexpr int kRefused = 20000;
  qortest::TempWorkspace ws;
  const fs::path full = ws.drive('B') / "FULL.DWG";
  write_file(full, new_drawing(0));
  {
    Block b;
    open_drawing(b, "B:\\FULL.DWG");
    fill(b, 140000);  // 64 bytes an element with its entry: past 4000 pages
    ZUMEN_CLOSE_X1(b.dbcb());
  }
  const auto full_img = qortest::slurp(full);
  int64_t refused_ns = 0, ok_ns = 0;
  uint64_t refused_ins = 0, ok_ins = 0;
  const qortest::InstructionCounter ins;
  for (auto _ : state) {
    state.PauseTiming();
    write_file(full, full_img);
    Block b;
    open_drawing(b, "B:\\FULL.DWG");
    state.ResumeTiming();
    const uint64_t i0 = ins.read();
    int64_t t0 = qor::now_ns();
    for (int i = 0; i < kRefused; ++i) append(b);
    int64_t t1 = qor::now_ns();
    refused_ins += ins.read() - i0;
    state.PauseTiming();
    cmd(b, 12);
    ZUMEN_CLOSE_X1(b.dbcb());
    refused_ns += t1 - t0;
    // As many appends to a new drawing, each one taken.
    write_file(ws.drive('B') / "OK.DWG", new_drawing(0));
    open_drawing(b, "B:\\OK.DWG");
    const uint64_t i2 = ins.read();
    int64_t t2 = qor::now_ns();
    for (int i = 0; i < kRefused; ++i) append(b);
    int64_t t3 = qor::now_ns();
    ok_ins += ins.read() - i2;
    cmd(b, 12);
    ZUMEN_CLOSE_X1(b.dbcb());
    ok_ns += t3 - t2;
    state.ResumeTiming();
  }
  keep(full, "append_refused.dwg");
  keep(ws.drive('B') / "OK.DWG", "append_taken.dwg");
  state.SetItemsProcessed(int64_t(state.iterations()) * kRefused);
  if (ok_ns > 0) state.counters["vs_append"] = double(refused_ns) / double(ok_ns);
  // The same in user-space instructions (steady under any load), and per append.
  if (ins.valid() && ok_ins > 0) {
    const double n = double(state.iterations()) * kRefused;
    state.counters["ins_vs_append"] = double(refused_ins) / double(ok_ins);
    state.counters["refused_ins"] = double(refused_ins) / n;
    state.counters["taken_ins"] = double(ok_ins) / n;
  }
}
BENCHMARK(BM_AppendRefused)->Unit(benchmark::kMillisecond);

void BM_WalkBack(benchmark::State& state) {
  qortest::TempWorkspace ws;
  write_file(ws.drive('B') / "BENCH.DWG", new_drawing(1));
  Block b;
  open_drawing(b, "B:\\BENCH.DWG");
  fill(b);
  ZUMEN_CLOSE_X1(b.dbcb());
  open_drawing(b, "B:\\BENCH.DWG");
  int64_t seen = 0;
  for (auto _ : state) {
    int n = 0;
    for (cmd(b, 12); b.rtn1() == 0; cmd(b, 14)) {
      qor::st_u16(b.at(286), 48);
      cmd(b, 17);
      ++n;
    }
    if (n != kElements) state.SkipWithError("walk lost elements");
    seen += n;
  }
  ZUMEN_CLOSE_X1(b.dbcb());
  keep(ws.drive('B') / "BENCH.DWG", "walk_back.dwg");
  state.SetItemsProcessed(seen);
}
BENCHMARK(BM_WalkBack)->Unit(benchmark::kMillisecond);

// Opening and closing a small damaged drawing whose every page lies within
// ten pages of its capacity and whose element count runs far beyond its
// directory: each directory entry and page touched finds a condition.
void BM_OpenDamaged(benchmark::State& state) {
  qortest::TempWorkspace ws;
  auto img = new_drawing();
  qor::st_u16(img.data() + 512, 12);
  qor::st_i32(img.data() + 554, 0x7fffffff);
  for (auto _ : state) {
    state.PauseTiming();
    write_file(ws.drive('B') / "BAD.DWG", img);
    state.ResumeTiming();
    Block b;
    open_drawing(b, "B:\\BAD.DWG");
    cmd(b, 10);
    ZUMEN_CLOSE_X1(b.dbcb());
  }
  keep(ws.drive('B') / "BAD.DWG", "open_damaged.dwg");
}
BENCHMARK(BM_OpenDamaged)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
