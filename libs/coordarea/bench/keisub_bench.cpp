// One parcel over 50 map sheets of 100 m (5 by 10): the whole area, the
// crossings, the pieces, the sheets inside the parcel and the detail rows,
// from the loaded vertex table. The parcel has 1800 vertices: its crossings,
// sheet corners and the corners of the sheets inside it take the rest of
// the 2000 detail rows (2000 vertices over 50 sheets would not fit them).
//
// The anchor is a plain write and read back of the vertex table's 44,000
// bytes (2000 records of 22) by system calls, timed in the same
// iteration: `vs_plain_io` is the computation's time over that one.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "coordarea/keisub.h"
#include "qcore/clock.h"
#include "qortest/plain_io.h"
#include "qortest/tempdir.h"

namespace {

using namespace coordarea;

constexpr int kVertices = 1800;

KsTables parcel() {
  KsTables t;
  t.digits = 3;
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 10; ++c) {
      ZukakuEntry e;
      e.id = 100 * r + c + 1;
      e.scale = 500;
      e.xmin = 100.0 * r;
      e.xmax = e.xmin + 100;
      e.ymin = 100.0 * c;
      e.ymax = e.ymin + 100;
      t.sheets.push_back(e);
    }
  for (int i = 0; i < kVertices; ++i) {
    const double a = 2 * M_PI * i / kVertices;
    const double w = 1 + 0.03 * std::sin(9 * a);
    KsVertex v;
    v.number = i + 1;
    v.x = KS_ROUND(250 + 240 * w * std::cos(a), 3);
    v.y = KS_ROUND(500 + 480 * w * std::sin(a), 3);
    t.vertex.push_back(v);
  }
  return t;
}

void BM_Keisub(benchmark::State& state) {
  qortest::TempWorkspace ws;
  const KsTables pristine = parcel();
  const std::filesystem::path file = ws.root() / "vertices.bin";
  const std::vector<uint8_t> bytes(size_t(kKsVertexMax) * 22, 0x5a);
  double plain_ns = 0, calc_ns = 0;
  size_t pieces = 0;
  for (auto _ : state) {
    const int64_t t0 = qor::now_ns();
    qortest::plain_write(file, bytes, qortest::PlainSync::None);
    qortest::plain_read(file);
    const int64_t t1 = qor::now_ns();
    KsTables t = pristine;
    KAKU_ALL_MEN(t);
    if (t.reversed) HANTAI_MAWARI(t);
    int32_t sheet = -1, status = -1;
    std::string message;
    KS_COMPUTE(t, &sheet, &status, &message);
    const int64_t t2 = qor::now_ns();
    if (status != 0) state.SkipWithError(("the parcel was not computed: " + message).c_str());
    pieces = t.entry.size();
    benchmark::DoNotOptimize(t.detail.data());
    plain_ns += double(t1 - t0);
    calc_ns += double(t2 - t1);
    state.SetIterationTime(double(t2 - t1) / 1e9);
  }
  state.counters["pieces"] = double(pieces);
  state.counters["vertices"] = kVertices;
  state.counters["vs_plain_io"] = calc_ns / plain_ns;
}
BENCHMARK(BM_Keisub)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
