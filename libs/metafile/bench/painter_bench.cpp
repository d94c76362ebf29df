// Drawing into an enhanced metafile: plain lines and dashed polylines.
#include <benchmark/benchmark.h>

#include "metafile/painter.h"

namespace {

using namespace metafile;

PainterSetup setup() {
  PainterSetup s;
  s.form = Form::GdiMeta;
  s.width = 84100, s.height = 59400;
  return s;
}

void BM_HundredThousandLines(benchmark::State& st) {
  for (auto _ : st) {
    Painter p(setup());
    // The remainders keep both ends inside the width and height from setup(), and the second
    // argument runs through 1 to 7.
    for (int32_t k = 0; k < 100000; ++k) p.line(0, 1 + k % 7, 0, nullptr, k % 84100, k % 59400, (k * 7) % 84100, (k * 3) % 59400);
    benchmark::DoNotOptimize(p.finish());
  }
  st.SetItemsProcessed(st.iterations() * 100000);
}
BENCHMARK(BM_HundredThousandLines)->Unit(benchmark::kMillisecond);

// Colours and widths come back as given, so the drawing differs from one without conditions only
// through the two modes.
struct Dashes : Conditions {
  int32_t style_mode() const override { return 1; }
  int32_t width_mode() const override { return 1; }
  uint32_t pen_color(int32_t, int32_t, uint32_t c) const override { return c; }
  uint32_t paint_color(int32_t, int32_t, uint32_t c) const override { return c; }
  int32_t pen_width(int32_t, int32_t, int32_t w) const override { return w; }
};

void BM_TenThousandDashedPolylines(benchmark::State& st) {
  static const Dashes dashes;
  LINEATTR a{};
  a.widthReal = 0.25, a.lno = 1;
  // The painter is made and finished inside the loop, so both are part of the measured time.
  for (auto _ : st) {
    PainterSetup s = setup();
    s.conditions = &dashes;
    Painter p(s);
    for (int32_t k = 0; k < 10000; ++k) {
      p.polyline_start(0, 1, 0, &a);
      // Ten points in a zigzag, 500 apart across and 700 up and down. The last polylines wrap at
      // the right edge: k = 9999 and j = 9 give 84492, which becomes 392.
      for (int32_t j = 0; j < 10; ++j) p.polyline_point((k * 8 + j * 500) % 84100, (k * 5 + (j % 2) * 700) % 59400);
      p.polyline_end();
    }
    benchmark::DoNotOptimize(p.finish());
  }
  // Counts polylines, not their points.
  st.SetItemsProcessed(st.iterations() * 10000);
}
BENCHMARK(BM_TenThousandDashedPolylines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
