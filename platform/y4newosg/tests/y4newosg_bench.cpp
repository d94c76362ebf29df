// Drawing speed of the raster: lines and texts on a 2000 x 2000 surface.
#include <benchmark/benchmark.h>

#include <cstring>

#include "y4newosg/y4newosg.h"

namespace {

// Surface, view and an opened record shared by both benchmarks. The record is opened on the
// surface before the line type is set through it, and closed before the surface is destroyed.
struct Canvas {
  int32_t surface = 0;
  OsgRecord rec{};
  Canvas() {
    surface = osgw_surface_create(2000, 2000);
    // One drawing unit a pixel, y up.
    const double m[9] = {1, 0, 0, 0, -1, 2000, 0, 0, 1};
    osgw_set_view(surface, m, 0, 0);
    OSG_ACCESS_STT(surface, 0, &rec);
    OsgLineType t{};
    OSG_SET_LINE_TYPE(1, 0.13, &t, &rec);
  }
  ~Canvas() {
    OSG_ACCESS_END(&rec);
    osgw_surface_destroy(surface);
  }
};

void BM_Lines(benchmark::State& st) {
  Canvas c;
  for (auto _ : st) {
    for (int k = 0; k < 100000; ++k) {
      // The two moduli differ, so the end points keep changing; the colour runs through 1 to 16.
      double a = k % 1997, b = (k * 7) % 1999;
      OSG_LINE(a, b, 1999 - b, a, 0, int16_t(1 + k % 16), &c.rec);
    }
  }
  st.SetItemsProcessed(int64_t(st.iterations()) * 100000);
}
BENCHMARK(BM_Lines)->Unit(benchmark::kMillisecond);

void BM_Texts(benchmark::State& st) {
  Canvas c;
  OsgFont font;
  std::memset(&font, ' ', sizeof font);
  // Set after the memset, which would otherwise overwrite them with spaces.
  font.number = 1;
  font.flag = 0;
  const char* text = "道路中心線 No.12+5.00";
  uint8_t p[256];
  // The text is passed with its byte count in front, so it can hold at most 255 bytes.
  p[0] = uint8_t(std::strlen(text));
  std::memcpy(p + 1, text, p[0]);
  for (auto _ : st) {
    for (int k = 0; k < 10000; ++k) {
      // x stays below 1800 and y within 20 to 1969, so the end at x + 150 is still on the surface.
      double x = (k * 37) % 1800, y = (k * 53) % 1950 + 20;
      OSG_SYMB_EX(p, x, y, x + 150, y, 0, 14, false, 1.0, &font, 1, &c.rec);
    }
  }
  st.SetItemsProcessed(int64_t(st.iterations()) * 10000);
}
BENCHMARK(BM_Texts)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
