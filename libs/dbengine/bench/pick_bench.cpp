// Element picks (411) over a drawing of 100,000 lines: the whole directory
// walked from the newest element down (no pick list, as when the region
// reaches outside the view), and the same pick over a valid view pick list
// of 3,000 ids. The pick point lies away from every line, so each pick
// tests every candidate.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "../tests/fixture.h"
#include "engine.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"

using namespace dbeng;
using namespace dbeng::testing;

namespace {

constexpr int kElements = 100000;
constexpr int kListed = 3000;

struct Drawing {
  qortest::TempWorkspace ws;
  Engine eng{SlotConfig{3, false, false}};
  Block b;
  void cmd(int16_t c) {
    b.code(c);
    eng.dbx_control(&b.redrawn, &b.copy_back, b.b);
  }
  Drawing() {
    write_file(ws.drive('B') / "PICK.DWG", new_drawing(1));
    qor::PStr n("B:\\PICK.DWG");
    eng.zumen_open_long(n.raw(), b.dbcb());
    cmd(9);
    std::vector<uint8_t> e(40);
    qor::st_i16(e.data(), 2);
    qor::st_i16(e.data() + 2, 1);
    for (int i = 0; i < kElements; ++i) {
      const double x = i % 1000, y = i / 1000;
      for (int k = 0; k < 4; ++k) qor::st_f64(e.data() + 8 + 8 * k, k % 2 ? y : x + (k == 2 ? 0.5 : 0));
      cmd(13);
      qor::st_u16(b.at(286), uint16_t(e.size()));
      std::memcpy(b.at(288), e.data(), e.size());
      cmd(18);
    }
    cmd(12);
  }
  ~Drawing() { eng.zumen_close(b.dbcb()); }
  // A point region away from every line.
  PickRegion region() const {
    PickRegion r{};
    r.mode = kPickPoint;
    r.x0 = 500.25;
    r.y0 = 50.5;
    r.r = 0.1;
    return r;
  }
};

void BM_Pick411Directory(benchmark::State& state) {
  Drawing d;
  const PickRegion r = d.region();
  for (auto _ : state) {
    std::memcpy(d.b.at(286), &r, sizeof r);
    d.cmd(411);
    if (qor::ld_i32(d.b.at(328)) != -1) state.SkipWithError("hit");
  }
  state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_Pick411Directory)->Unit(benchmark::kMillisecond);

void BM_Pick411PickList(benchmark::State& state) {
  Drawing d;
  const PickRegion r = d.region();
  PickList& list = d.eng.pick_list();
  list.reset();
  for (int32_t i = 1; list.count() < kListed; i += 33) {
    if (i % 128 != 0) list.append(i);
  }
  list.sort();
  for (auto _ : state) {
    // what 411 does for a region inside the view
    d.eng.pick_state().negative_kinds = false;
    d.eng.pick_scan_start(true, 1, d.eng.prm_last_id());
    if (d.eng.pick_first(d.b.dbcb(), r) != -1) state.SkipWithError("hit");
  }
  state.SetItemsProcessed(state.iterations() * kListed);
}
BENCHMARK(BM_Pick411PickList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
