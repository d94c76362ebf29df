// Page drawing speed: a chart of 40 x 40 cells, every cell a tagged text,
// drawn through the cairo port (A4 at zoom 1) and through the recording
// port (the layout and tools alone). Items per second are pages.
#include <benchmark/benchmark.h>

#include <string>

#include "sheet_fixture.h"

namespace {

struct ChartPage : shtgfx_test::Sheet {
  ChartPage() {
    uint16_t e = chart(0, 0, 40, 40, 47, 69);
    for (int r = 1; r <= 40; ++r)
      for (int c = 1; c <= 40; ++c) {
        std::string t = std::to_string(r * c) + "<sup>" + std::to_string(c % 3) + "</sup>";
        cell(e, r, c, t.c_str(), uint8_t(c % 3));
      }
  }
};

void BM_ChartPageCairo(benchmark::State& st) {
  ChartPage page;
  GfxContext* c = nullptr;
  SHTGFX_Init(&c);
  auto port = shtgfx::CairoPort::image(794, 1123);
  for (auto _ : st) GPrnAllDatas(port.get(), c, 0, 1.0, 100, 100, &page.doc);
  st.SetItemsProcessed(st.iterations());
  SHTGFX_Term(c);
}
BENCHMARK(BM_ChartPageCairo)->Unit(benchmark::kMillisecond);

void BM_ChartPageLayout(benchmark::State& st) {
  ChartPage page;
  GfxContext* c = nullptr;
  SHTGFX_Init(&c);
  for (auto _ : st) {
    shtgfx::RecordPort port;
    GPrnAllDatas(&port, c, 0, 1.0, 100, 100, &page.doc);
    benchmark::DoNotOptimize(port.lines.size());
  }
  st.SetItemsProcessed(st.iterations());
  SHTGFX_Term(c);
}
BENCHMARK(BM_ChartPageLayout)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
