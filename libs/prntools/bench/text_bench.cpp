// Rasterising a page of 5,000 Japanese texts (five characters, 3 mm high)
// at 600 dpi: every character laid out (argument 0: equal pitch; 1:
// proportional, measured with the face) and drawn with its own font size into 1-bit tiles of 4500 × 4500 pixels, and the page's
// tiles pasted into a 1-bit page file (A2 at 600 dpi, 9921 × 14031).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "prntools/bitmap.h"
#include "prntools/text_raster.h"
#include "qcore/paths.h"
#include "qortest/tempdir.h"

namespace {

constexpr double kPelsPerMm = 600 / 25.4;
constexpr int kTexts = 5000;

TqdBmpDesc mono(int32_t w, int32_t h) {
  TqdBmpDesc d{};
  d.header = {40, w, h, 1, 1, 0, 0, 23622, 23622, 2, 2};
  d.table[1] = {255, 255, 255, 0};
  return d;
}

void BM_RasterisePage(benchmark::State& state) {
  qortest::TempWorkspace ws;
  const int32_t page_w = 9921, page_h = 14031, tile = 4500;
  TqdBmpDesc pd = mono(page_w, page_h);
  {
    TqdMemBitmap* blank = nullptr;
    TqdBmp_CreateMem(&pd, &blank);
    TqdBmp_FillMem(blank, 255, 255, 255);
    std::filesystem::create_directories(qor::host_path("C:\\B\\").path);
    TqdBmp_WriteFile(&blank->desc, blank->bits, "C:\\B\\PAGE.BMP");
    TqdBmp_DeleteMem(blank);
  }
  const char* words[4] = {"測量基準点", "道路中心線", "境界杭Ａ１", "用地幅杭２"};
  const uint8_t black[3] = {0, 0, 0};
  int64_t chars = 0;
  for (auto _ : state) {
    for (int ty = 0; ty * tile < page_h; ++ty)
      for (int tx = 0; tx * tile < page_w; ++tx) {
        TqdBmpDesc td = mono(std::min(tile, page_w - tx * tile), std::min(tile, page_h - ty * tile));
        TqdMemBitmap* t = nullptr;
        TqdBmp_CreateMem(&td, &t);
        TqdBmp_FillMem(t, 255, 255, 255);
        const double x0 = tx * tile / kPelsPerMm, y0 = ty * tile / kPelsPerMm;
        for (int i = 0; i < kTexts; ++i) {
          // Texts on a grid over the page (mm, y from the top).
          const double x = 10 + (i % 50) * 8.0, y = 10 + (i / 50) * 5.6;
          const double line[4] = {x, y, x + 6 * 3.0, y};
          if (x + 20 < x0 || x > x0 + tile / kPelsPerMm || y + 4 < y0 || y > y0 + tile / kPelsPerMm) continue;
          TqdCharRecord rec[8];
          const int32_t n = state.range(0) == 0
                                ? TqdText_EqualPitch(3, 3, 0, line, words[i % 4], rec, 8)
                                : TqdText_Proportional("ＭＳ ゴシック", 3, 3, 0, line, words[i % 4], rec, 8);
          for (int32_t k = 0; k < n; ++k) {
            TqdLogFont f{};
            f.height = -static_cast<int32_t>(std::lround(rec[k].height * kPelsPerMm));
            f.width = static_cast<int32_t>(std::lround(rec[k].width * 0.5 * kPelsPerMm)) + 1;
            f.weight = 400;
            std::strcpy(f.face, "ＭＳ ゴシック");
            const int32_t px = static_cast<int32_t>(std::lround((rec[k].x - x0) * kPelsPerMm));
            const int32_t py = static_cast<int32_t>(std::lround((rec[k].y - y0) * kPelsPerMm));
            TqdText_OutChar(t, &f, px, py, rec[k].ch, black, nullptr);
            ++chars;
          }
        }
        // Tile row ty counts from the top; the page's rows from the bottom.
        const TqdPoint at{tx * tile, page_h - ty * tile - td.header.height};
        const TqdRgbQuad white{255, 255, 255, 0};
        TqdBmp_PasteMem("C:\\B\\PAGE.BMP", &at, t, nullptr, nullptr, &white, nullptr, 0);
        TqdBmp_DeleteMem(t);
      }
  }
  state.counters["chars"] = benchmark::Counter(static_cast<double>(chars), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RasterisePage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
