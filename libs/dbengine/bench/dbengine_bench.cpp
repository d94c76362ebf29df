// Appending 100,000 elements through the command interpreter and saving,
// then walking them back.
#include <benchmark/benchmark.h>

#include <cstring>

#include "dbengine/dbengine.h"
#include "../tests/fixture.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"

using namespace dbeng::testing;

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

void fill(Block& b) {
  auto e = element(1, 1, 40, 0);  // a line: header and two points
  for (int i = 0; i < kElements; ++i) {
    cmd(b, 13);
    qor::st_u16(b.at(286), uint16_t(e.size()));
    std::memcpy(b.at(288), e.data(), e.size());
    cmd(b, 18);
  }
  cmd(b, 12);
}

void BM_AppendAndSave(benchmark::State& state) {
  qortest::TempWorkspace ws;
  for (auto _ : state) {
    state.PauseTiming();
    write_file(ws.drive('B') / "BENCH.DWG", new_drawing(1));
    Block b;
    open_drawing(b, "B:\\BENCH.DWG");
    state.ResumeTiming();
    fill(b);
    cmd(b, -107);
    if (b.at(286)[0] != 1) state.SkipWithError("save failed");
    state.PauseTiming();
    ZUMEN_CLOSE_X1(b.dbcb());
    state.ResumeTiming();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kElements);
}
BENCHMARK(BM_AppendAndSave)->Unit(benchmark::kMillisecond);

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
}
BENCHMARK(BM_OpenDamaged)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
