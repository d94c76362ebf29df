// The full check of a drawing of 100,000 elements, against a plain walk
// of the same drawing (head, kind, skip) as the anchor: elements per
// second of the check and its cost in walks.
#include <benchmark/benchmark.h>

#include "buffsrv.h"
#include "check_fixture.h"
#include "chkmain.h"
#include "qcore/clock.h"

namespace {

constexpr int kElements = 100000;

// Lines on standard and other layers in four standard widths, one width
// outside the standard, wrong colours and line kinds, and texts.
void fill(drawfix::Builder& b) {
  using namespace chkfix;
  const int16_t layers[] = {kRoad, kRoad, kCntr, kArea, kXRoad, kPlain};
  const int16_t widths[] = {w018, w035, w07, w03};
  for (int i = 0; i < kElements; ++i) {
    const double x = 10 + (i % 300), y = 10 + (i / 300) % 250;
    db_element_ex r = (i % 10 == 9) ? drawfix::text_rec(x, y, x + 5, y, (i % 20 == 19) ? 3.0 : 2.5)
                                     : drawfix::line_rec(x, y, x + 1, y + 1);
    r.layno = layers[i % 6];
    uint8_t* p = reinterpret_cast<uint8_t*>(&r);
    qor::st_i16(p + 6, pen(widths[i % 4], int16_t(1 + i % 3)));
    if (r.kind == 2) qor::st_i16(p + 8, int16_t(i % 7 == 0 ? kDashed : kSolid));
    if (r.kind == 7) qor::st_i16(p + 8, 12);
    b.add(r);
  }
}

int32_t walk(uint8_t* dbcb) {
  int32_t n = 0, id = 0;
  for (DB_HEAD(dbcb); DB_RTN(dbcb, &id) == 0; DB_SKP(dbcb)) {
    int16_t kind = 0;
    DB_GET(dbcb, &kind, 2);
    n += kind != 0;
  }
  return n;
}

void BM_FullCheck(benchmark::State& st) {
  qortest::TempWorkspace ws;
  chkfix::Drawing d(420, 297, true, fill, 2);
  CHECKMAININIT();
  const STANDARD_SELECTION s = chkfix::selection();
  int64_t check_ns = 0, walk_ns = 0;
  int16_t bits = 0;
  for (auto _ : st) {
    int64_t t0 = qor::now_ns();
    bits = RESULT_BUFF_CHECK(d.dbcb, s, kCheckAll);
    int64_t t1 = qor::now_ns();
    benchmark::DoNotOptimize(walk(d.dbcb));
    int64_t t2 = qor::now_ns();
    check_ns += t1 - t0;
    walk_ns += t2 - t1;
  }
  CHECKMAINFINI();
  st.counters["elements_per_s"] =
      benchmark::Counter(double(kElements) * double(st.iterations()) * 1e9 / double(check_ns));
  st.counters["vs_walk"] = double(check_ns) / double(walk_ns);
  st.counters["result_bits"] = bits;
}
BENCHMARK(BM_FullCheck)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
