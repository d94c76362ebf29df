// Calls per second of the rounding routine and of the parcel area.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "survey/survey_internal.h"
#include "y4appkit/survey.h"

// Times MAR_RTN over a cycle of eight values, with the digits and the method taken from the
// benchmark's arguments.
static void BM_MarRtn(benchmark::State& st) {
  const int32_t digits = static_cast<int32_t>(st.range(0));
  const uint8_t method = static_cast<uint8_t>(st.range(1));
  const double values[8] = {2.675, -12.3456, 100234.4565, 0.005, 7.1, 99999.9995, 1.23999999, 3.5};
  size_t i = 0;
  for (auto _ : st) {
    // MAR_RTN rounds in place, so each pass needs a fresh copy; otherwise later passes would time
    // values already rounded. The mask 7 works because the table holds eight entries, a power of
    // two.
    double v = values[i++ & 7];
    MAR_RTN(digits, method, &v);
    benchmark::DoNotOptimize(v);
  }
  st.SetItemsProcessed(st.iterations());
}
// Each pair is digits, then method.
BENCHMARK(BM_MarRtn)->Args({3, 1})->Args({2, 2})->Args({1, 4})->Args({2, 6});

static void BM_MarRtnAngle(benchmark::State& st) {
  const double values[4] = {102059.6, 1235959.7, 453015.6, 5.4};
  size_t i = 0;
  for (auto _ : st) {
    double v = values[i++ & 3];
    MAR_RTN(-1, 1, &v);
    benchmark::DoNotOptimize(v);
  }
  st.SetItemsProcessed(st.iterations());
}
BENCHMARK(BM_MarRtnAngle);

// The corners lie on an ellipse and are built before the timed loop, so only the area routine is
// measured. The first corner is not repeated at the end.
static void BM_ParcelArea(benchmark::State& st) {
  const int n = static_cast<int>(st.range(0));
  std::vector<double> xs, ys;
  for (int i = 0; i < n; ++i) {
    const double t = 2 * M_PI * i / n;
    xs.push_back(100000.0 + 250.0 * std::cos(t));
    ys.push_back(-35000.0 + 180.0 * std::sin(t));
  }
  const y4appkit::AreaCond c{3, 1, 2, 2, 2};
  double area, dbl, tsubo;
  int32_t count;
  for (auto _ : st) {
    y4appkit::TOCHI_MENSEKI2(c, xs.data(), ys.data(), n, area, dbl, tsubo, count);
    benchmark::DoNotOptimize(area);
  }
  // An item is one whole parcel, not a corner, so rates for 4 and 2000 corners are not per-point
  // figures.
  st.SetItemsProcessed(st.iterations());
}
BENCHMARK(BM_ParcelArea)->Arg(4)->Arg(100)->Arg(2000);

BENCHMARK_MAIN();
