// A DXF of 1,000 blocks of five lines each, every block inserted 100 times
// (500,000 lines drawn), read into a new drawing.
//
// Anchor: the DXF file read whole and the drawing's worth of line records
// (40 bytes each) written to a plain file, in the same run. Counters:
// lines per second, and the reader's time over the anchor's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cnvrtr/cnvrtr.h"
#include "drawfix/drawfix.h"
#include "dxfin/driver.h"
#include "qcore/clock.h"
#include "qcore/paths.h"
#include "qortest/tempdir.h"
#include "y4dbcal/y4dbcal.h"
#include "y4dir_lo/y4dir_lo.h"

namespace {

constexpr int kBlocks = 1000, kInserts = 100, kLines = 5;

// Builds the file in memory as DXF group pairs, a code line and a value line each ending in CR LF.
// The blocks come before the inserts that name them, so B0 is defined before any INSERT of it.
std::string make_dxf() {
  std::string s;
  auto put = [&s](int code, const std::string& v) { s += std::to_string(code) + "\r\n" + v + "\r\n"; };
  put(0, "SECTION");
  put(2, "TABLES");
  put(0, "ENDSEC");
  put(0, "SECTION");
  put(2, "BLOCKS");
  for (int b = 0; b < kBlocks; ++b) {
    put(0, "BLOCK");
    put(8, "0");
    put(2, "B" + std::to_string(b));
    put(70, "0");
    put(10, "0");
    put(20, "0");
    for (int l = 0; l < kLines; ++l) {
      put(0, "LINE");
      put(8, "0");
      put(10, std::to_string(l));
      put(20, "0");
      put(11, std::to_string(l + 1));
      // Line l runs from (l, 0) to (l + 1, 0.5), so a block is 5 wide. With inserts 10 apart in x
      // and rows 2 apart in y, no two overlap: B1 of row 3 covers x 10 to 15, y 6 to 6.5.
      put(21, "0.5");
    }
    put(0, "ENDBLK");
  }
  put(0, "ENDSEC");
  put(0, "SECTION");
  put(2, "ENTITIES");
  for (int i = 0; i < kInserts; ++i)
    for (int b = 0; b < kBlocks; ++b) {
      put(0, "INSERT");
      put(8, "0");
      put(2, "B" + std::to_string(b));
      put(10, std::to_string(b * 10));
      put(20, std::to_string(i * 2));
    }
  put(0, "ENDSEC");
  put(0, "EOF");
  return s;
}

void BM_DxfBlocksRead(benchmark::State& state) {
  qortest::TempWorkspace ws;
  qor::dirs::set_folder(8, "C:\\JOKEN\\");
  std::filesystem::create_directories(qor::host_path("C:\\JOKEN\\").path);
  // fopen creates a file but not its folder, so the folder has to exist before the DXF is written.
  std::filesystem::create_directories(qor::host_path("B:\\").path);
  ::setenv("TEMP", "C:\\JKNWORK", 1);
  const std::string dxf = make_dxf();
  const std::filesystem::path host = qor::host_path("B:\\IN.DXF").path;
  {
    std::FILE* f = std::fopen(host.c_str(), "wb");
    std::fwrite(dxf.data(), 1, dxf.size(), f);
    std::fclose(f);
  }
  const std::filesystem::path anchor_out = qor::host_path("B:\\ANCHOR.BIN").path;
  double read_ns = 0, anchor_ns = 0;
  for (auto _ : state) {
    DRAFTCONVERTINIT();
    {
      // A new drawing for each iteration, so both runs start from the same state. The scope ends
      // the builder before the same path is opened.
      drawfix::Builder b("B:\\NEW.DRW", 2);
    }
    uint8_t dst[kDbcalDbcbSize] = {};
    DB_OPEN_LONG(dst, "B:\\NEW.DRW");
    const int64_t t0 = qor::now_ns();
    // Starts as a failure, so a conversion that never sets its result is not counted as a success.
    int32_t rtn = -1;
    cnvrtr::dxfin::DXFINCONVERTSUB(dst, "B:\\IN.DXF", false, 0, false, 1.0, &rtn);
    const int64_t t1 = qor::now_ns();
    // SkipWithError does not leave the loop body, so the close and the finish call still run after
    // a failed read.
    if (rtn != 0) state.SkipWithError("DXF read failed");
    DB_CLOSE(dst);
    DRAFTCONVERTFINISH();
    // Anchor: the file read whole, the line records written.
    const int64_t a0 = qor::now_ns();
    {
      std::FILE* f = std::fopen(host.c_str(), "rb");
      std::vector<char> buf(dxf.size());
      benchmark::DoNotOptimize(std::fread(buf.data(), 1, buf.size(), f));
      std::fclose(f);
      std::vector<char> rec(40, 'x');
      std::FILE* o = std::fopen(anchor_out.c_str(), "wb");
      // 500,000 records of 40 bytes make 20,000,000 bytes.
      for (int i = 0; i < kBlocks * kInserts * kLines; ++i) std::fwrite(rec.data(), 1, rec.size(), o);
      std::fclose(o);
    }
    const int64_t a1 = qor::now_ns();
    read_ns += double(t1 - t0);
    anchor_ns += double(a1 - a0);
    // Manual time is given in seconds and covers the conversion alone; set-up, open, close and
    // anchor stay outside.
    state.SetIterationTime(double(t1 - t0) / 1e9);
  }
  // Lines and read_ns both add up over the iterations, so the rate is an average: two iterations
  // count 1,000,000 lines.
  const double lines = double(kBlocks) * kInserts * kLines * double(state.iterations());
  state.counters["lines_per_s"] = lines / (read_ns / 1e9);
  state.counters["vs_anchor"] = read_ns / anchor_ns;
}
BENCHMARK(BM_DxfBlocksRead)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
