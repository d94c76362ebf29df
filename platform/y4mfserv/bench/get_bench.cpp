// The get face reading a metafile of 200,000 records: every shape taken
// and every polyline point pulled, as a caller reads a large drawing.
#include <benchmark/benchmark.h>

#include <string>

#include "metafile/emf.h"
#include "metafile/wmf.h"
#include "qortest/tempdir.h"
#include "y4mfserv/get.h"

namespace {

// 66,666 lines as move and line records and as many two-point polylines,
// with the header and the end record 200,000 records.
std::string big_metafile() {
  metafile::EmfWriter w(metafile::RefDevice{}, 0, 0, 100000, 100000, u"bench");
  w.select_object(w.create_pen(0, 1, 0xFF));
  const metafile::Point two[2] = {{0, 0}, {100, 100}};
  while (w.records() + 2 < 200000) {
    const int32_t k = int32_t(w.records());
    w.move_to({k % 9000, k % 7000});
    if (w.records() + 2 >= 200000) break;
    w.line_to({k % 5000, k % 3000});
    if (w.records() + 2 >= 200000) break;
    w.polyline(two, 2);
  }
  return w.finish();
}

void BM_GetFaceTwoHundredThousandRecords(benchmark::State& st) {
  qortest::TempWorkspace ws;
  if (!metafile::write_whole("B:\\BIG.EMF", big_metafile())) {
    st.SkipWithError("metafile not written");
    return;
  }
  int64_t shapes = 0;
  for (auto _ : st) {
    if (CLIPBOARDGETINIT_EX("B:\\BIG.EMF", nullptr, nullptr, 0, 0, 0, 0, 0) != 0) {
      st.SkipWithError("metafile not opened");
      return;
    }
    uint8_t shape[340], point[8];
    while (CLIPBOARDSHAPEGET_EX(shape) >= 0) {
      ++shapes;
      if (shape[0] == 6)
        while (CLIPBOARDPOLYMGET(point) == 0) {
        }
    }
    CLIPBOARDGETFINISH();
  }
  st.SetItemsProcessed(shapes);
}
BENCHMARK(BM_GetFaceTwoHundredThousandRecords)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
