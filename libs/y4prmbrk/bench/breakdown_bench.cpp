// Breaking down a drawing of 10,000 inserts of a block of 20 lines: the
// drawing is opened through the drawing-database interface, broken down
// (200,000 line elements written, the inserts deleted) and closed.
//
// Each iteration first copies the pristine drawing file by plain system
// calls, which is also the anchor: `vs_copy` is the breakdown's time (open,
// breakdown, close) over the time of that copy, measured in the same
// iteration; `elements_per_s` counts the elements written.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "drawfix/drawfix.h"
#include "drawfix/stored.h"
#include "qcore/clock.h"
#include "qcore/paths.h"
#include "qortest/plain_io.h"
#include "qortest/tempdir.h"
#include "y4dbcal/y4dbcal.h"
#include "y4prmbrk/y4prmbrk.h"

namespace fs = std::filesystem;

namespace {

constexpr int kInserts = 10000;
constexpr int kMembers = 20;

void make_drawing(const std::string& path) {
  drawfix::Builder b(path, 2);
  int16_t la = att_line_ex(&b.cb(), 1, 1, 0, nullptr);
  std::vector<int32_t> members;
  for (int i = 0; i < kMembers; ++i) {
    drawfix::Stored s(52, 1, la);
    s.reals({0, double(i), 10, double(i)});
    members.push_back(b.raw(s.bytes.data(), s.bytes.size()));
  }
  drawfix::Stored blk = drawfix::block_rec(0, 0, 10, kMembers, members);
  int32_t block = b.raw(blk.bytes.data(), blk.bytes.size());
  for (int i = 0; i < kInserts; ++i) {
    drawfix::Stored ins = drawfix::insert_rec(1, 0, block, (i % 100) * 20.0, (i / 100) * 30.0, 0.25, 1.5, 1.5);
    b.raw(ins.bytes.data(), ins.bytes.size());
  }
  b.close();
}

void BM_BreakdownInserts(benchmark::State& state) {
  qortest::TempWorkspace ws;
  make_drawing("B:\\PRISTINE.DRW");
  fs::path pristine = qor::host_path("B:\\PRISTINE.DRW").path;
  fs::path work = pristine.parent_path() / "WORK.DRW";
  size_t file_bytes = qortest::slurp(pristine).size();
  double copy_ns = 0, brk_ns = 0;
  for (auto _ : state) {
    int64_t t0 = qor::now_ns();
    qortest::plain_write(work, qortest::slurp(pristine), qortest::PlainSync::None);
    int64_t t1 = qor::now_ns();
    uint8_t dbcb[kDbcalDbcbSize] = {};
    DB_OPEN_LONG(dbcb, "B:\\WORK.DRW");
    DB_PRM_BREAKDOWN_MASK(dbcb, 2, 15);
    DB_CLOSE(dbcb);
    int64_t t2 = qor::now_ns();
    copy_ns += double(t1 - t0);
    brk_ns += double(t2 - t1);
    state.SetIterationTime(double(t2 - t1) / 1e9);
  }
  state.counters["elements_per_s"] = double(kInserts) * kMembers * double(state.iterations()) / (brk_ns / 1e9);
  state.counters["vs_copy"] = brk_ns / copy_ns;
  state.counters["file_bytes"] = double(file_bytes);
}
BENCHMARK(BM_BreakdownInserts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
