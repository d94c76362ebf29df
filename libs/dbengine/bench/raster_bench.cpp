// Raster layers:
//  - BM_RasterLoadReduce: a 7600 x 1000 monochrome bitmap read into a
//    raster entry with its reduced copy of 2533 x 333;
//  - BM_RasterRedrawTwo: a redraw (command 1001 of DBX_CONTROL_X3) of a
//    drawing holding two such rasters and a line, into a 1000 x 1000
//    window showing both whole (the reduced copies are drawn).
// Each iteration carries its anchor: the bitmap file read whole by plain
// system calls (slurp). Counters: run_ms, read_ms and vs_read.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "../tests/fixture.h"
#include "bmp_file.h"
#include "dbengine/dbengine.h"
#include "drawfix/drawfix.h"
#include "drawfix/stored.h"
#include "qcore/clock.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/plain_io.h"
#include "qortest/tempdir.h"
#include "raster_ops.h"
#include "y4newosg/y4newosg.h"

using namespace dbeng::testing;

namespace {

constexpr int32_t kW = 7600, kH = 1000, kRes = 11811;
constexpr int kSide = 1000;

// The bitmap: a grid of lines every 50 pixels.
std::filesystem::path make_bitmap(const char* suite) {
  std::vector<bool> white(size_t(kW) * kH);
  for (int32_t y = 0; y < kH; ++y)
    for (int32_t x = 0; x < kW; ++x) white[size_t(y) * kW + x] = x % 50 != 0 && y % 50 != 0;
  const auto p = qor::host_path(suite).path;
  write_file(p, dbeng::bmp_encode_mono(kW, kH, 2, kRes, kRes, white));
  return p;
}

template <class F>
void run(benchmark::State& state, const std::filesystem::path& anchor, F body) {
  double run_ns = 0, read_ns = 0;
  for (auto _ : state) {
    int64_t t0 = qor::now_ns();
    if (!body()) state.SkipWithError("nothing done");
    int64_t t1 = qor::now_ns();
    auto bytes = qortest::slurp(anchor);
    int64_t t2 = qor::now_ns();
    if (bytes.empty()) state.SkipWithError("bitmap not read");
    benchmark::DoNotOptimize(bytes.data());
    run_ns += double(t1 - t0);
    read_ns += double(t2 - t1);
  }
  const double n = double(state.iterations());
  state.counters["run_ms"] = run_ns / n / 1e6;
  state.counters["read_ms"] = read_ns / n / 1e6;
  state.counters["vs_read"] = read_ns > 0 ? run_ns / read_ns : 0;
}

void BM_RasterLoadReduce(benchmark::State& state) {
  qortest::TempWorkspace ws;
  const auto file = make_bitmap("B:\\BIG.BMP");
  dbeng::Engine e(dbeng::SlotConfig{3, false, false});
  e.raster_table_init(1);
  run(state, file, [&] {
    dbeng::RasterEntry r;
    r.name = "B:\\BIG.BMP";
    const bool ok = dbeng::RasterOps::read(e, r, false);
    return ok && r.rw == 2533 && r.rh == 333;
  });
}
BENCHMARK(BM_RasterLoadReduce)->Unit(benchmark::kMillisecond);

void BM_RasterRedrawTwo(benchmark::State& state) {
  qortest::TempWorkspace ws;
  const auto file = make_bitmap("B:\\BIG.BMP");
  {
    drawfix::Builder fx("B:\\TWO.DRW");
    for (int32_t dy : {0, 2000}) {
      auto r = drawfix::raster_rec(1, "B:\\BIG.BMP", 0, dy);
      fx.raw(r.bytes.data(), r.bytes.size());
    }
    fx.line(0, 0, 600, 300);
    fx.close();
  }
  osgw_window_create(1, kSide, kSide);
  Block b;
  auto cmd = [&](int16_t c) {
    b.code(c);
    DBX_CONTROL_X3(&b.redrawn, &b.copy_back, b.b);
  };
  qor::st_i16(b.dbcb() + 256, 1);
  b.dbcb()[272] = 1;  // open mode 1: raster layers on
  qor::PStr n("B:\\TWO.DRW");
  ZUMEN_OPEN_LONG_X3(n.raw(), b.dbcb());
  cmd(9);
  VO_OPEN_X3(b.dbcb());
  // the drawing rectangle (0, 0) - (700, 700) fills the window
  uint8_t rec[149] = {};
  qor::st_i16(rec + 2, 61);
  const double part[5] = {0, 0, kSide, kSide, 0};
  const double s = kSide / 700.0;
  const double m[9] = {s, 0, 0, 0, -s, kSide, 0, 0, 1};
  for (int k = 0; k < 5; ++k) qor::st_f64(rec + 4 + 8 * k, part[k]);
  for (int k = 0; k < 9; ++k) qor::st_f64(rec + 77 + 8 * k, m[k]);
  SET_VO_WMATRIX_X3(rec, 0);
  cmd(1001);  // loads both rasters
  run(state, file, [&] {
    cmd(1001);
    return true;
  });
  VO_CLOSE_X3(b.dbcb());
  cmd(10);
  ZUMEN_CLOSE_X3(b.dbcb());
  osgw_window_destroy(1);
}
BENCHMARK(BM_RasterRedrawTwo)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
