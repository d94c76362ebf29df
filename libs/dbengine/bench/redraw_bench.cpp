// Redraw of a drawing of 100,000 lines into a 2000 x 2000 window, through
// the slot exports of Y4DBENG3 (command 1001 of DBX_CONTROL_X3):
//  - BM_RedrawFull: the whole drawing in view, so every redraw is full
//    (more elements are drawn than the view's pick list holds);
//  - BM_RedrawListed: a window of about 1,000 of the lines, redrawn again
//    unchanged, so each redraw draws only the listed elements.
// Each iteration carries its anchor: the drawing file read whole by plain
// system calls (slurp). Counters: redraw_ms, read_ms and vs_read (redraw /
// read), so the ratio does not depend on the machine's load.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "../tests/fixture.h"
#include "dbengine/dbengine.h"
#include "qcore/clock.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/plain_io.h"
#include "qortest/tempdir.h"
#include "y4newosg/y4newosg.h"

using namespace dbeng::testing;

namespace {

constexpr int kElements = 100000;
constexpr int kSide = 2000;

struct Drawing {
  qortest::TempWorkspace ws;
  Block b;
  std::filesystem::path file;

  void cmd(int16_t c) {
    b.code(c);
    DBX_CONTROL_X3(&b.redrawn, &b.copy_back, b.b);
  }

  // 1000 columns of 100 short lines over (0, 0) - (2000, 2000), written
  // before the view opens, then saved.
  Drawing() {
    file = ws.drive('B') / "REDRAW.DWG";
    write_file(file, new_drawing(2));
    qor::st_i16(b.dbcb() + 256, 1);  // window 1
    qor::PStr n("B:\\REDRAW.DWG");
    ZUMEN_OPEN_LONG_X3(n.raw(), b.dbcb());
    cmd(9);
    std::vector<uint8_t> e(40);
    qor::st_i16(e.data(), 2);
    qor::st_i16(e.data() + 2, 1);
    for (int i = 0; i < kElements; ++i) {
      const double x = 2.0 * (i % 1000), y = 20.0 * (i / 1000);
      const double v[4] = {x, y, x + 1.5, y + 15};
      for (int k = 0; k < 4; ++k) qor::st_f64(e.data() + 8 + 8 * k, v[k]);
      cmd(13);
      qor::st_u16(b.at(286), uint16_t(e.size()));
      std::memcpy(b.at(288), e.data(), e.size());
      cmd(18);
    }
    cmd(12);
    cmd(-107);
    osgw_window_create(1, kSide, kSide);
    VO_OPEN_X3(b.dbcb());
  }
  ~Drawing() {
    VO_CLOSE_X3(b.dbcb());
    cmd(10);
    ZUMEN_CLOSE_X3(b.dbcb());
    osgw_window_destroy(1);
  }

  // The drawing rectangle (x0, y0) - (x0 + side, y0 + side) fills the window.
  void window(double x0, double y0, double side) {
    uint8_t r[149] = {};
    qor::st_i16(r + 2, 61);
    const double part[5] = {0, 0, kSide, kSide, 0};
    const double s = kSide / side;
    const double m[9] = {s, 0, -s * x0, 0, -s, kSide + s * y0, 0, 0, 1};
    for (int k = 0; k < 5; ++k) qor::st_f64(r + 4 + 8 * k, part[k]);
    for (int k = 0; k < 9; ++k) qor::st_f64(r + 77 + 8 * k, m[k]);
    SET_VO_WMATRIX_X3(r, 0);
  }
};

void run(benchmark::State& state, Drawing& d) {
  double redraw_ns = 0, read_ns = 0;
  for (auto _ : state) {
    int64_t t0 = qor::now_ns();
    d.cmd(1001);
    int64_t t1 = qor::now_ns();
    auto bytes = qortest::slurp(d.file);
    int64_t t2 = qor::now_ns();
    if (bytes.empty()) state.SkipWithError("drawing not read");
    benchmark::DoNotOptimize(bytes.data());
    redraw_ns += double(t1 - t0);
    read_ns += double(t2 - t1);
  }
  const double n = double(state.iterations());
  state.counters["redraw_ms"] = redraw_ns / n / 1e6;
  state.counters["read_ms"] = read_ns / n / 1e6;
  state.counters["vs_read"] = read_ns > 0 ? redraw_ns / read_ns : 0;
}

void BM_RedrawFull(benchmark::State& state) {
  Drawing d;
  d.window(0, 0, kSide);
  run(state, d);
  state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_RedrawFull)->Unit(benchmark::kMillisecond);

void BM_RedrawListed(benchmark::State& state) {
  Drawing d;
  d.window(0, 0, kSide);
  d.cmd(1001);  // the first redraw is full
  d.window(0, 0, 200);
  d.cmd(1001);  // inside the last window: the view's list of the lines it shows
  run(state, d);
}
BENCHMARK(BM_RedrawListed)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
