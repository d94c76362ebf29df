// A drawing of 100,000 elements (points, lines, arcs, circles, polylines,
// texts) written as DXF AC1014 and that DXF read into a new drawing.
//
// Anchor: the same work done by ezdxf (bench/dxfin_ezdxf.py: the entities
// built and saved, the file read back), run once as an outside program and
// timed by itself. Counters: elements per second of each half, ours and
// ezdxf's, and the ratios (ours over ezdxf's speed).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "cnvrtr/cnvrtr.h"
#include "core/dxf_cond.h"
#include "core/dxfout_cond.h"
#include "drawfix/drawfix.h"
#include "dxfin/driver.h"
#include "qcore/clock.h"
#include "qcore/paths.h"
#include "qcore/process.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4dbcal/y4dbcal.h"
#include "y4dir_lo/y4dir_lo.h"

namespace {

constexpr int kElements = 100000;

void make_drawing(const std::string& path) {
  drawfix::Builder b(path, 2);
  for (int i = 0; i < kElements; ++i) {
    const double x = (i % 1000) * 2.0, y = (i / 1000) * 3.0;
    switch (i % 6) {
      case 0: b.point(x, y); break;
      case 1: b.line(x, y, x + 1.5, y + 0.7); break;
      case 2: b.arc(x, y, x + 0.5, y + 0.5, x + 1, y); break;
      case 3: b.circle(x, y, 0.8); break;
      case 4: b.polyline({{x, y}, {x + 1, y + 1}, {x + 1.5, y}}); break;
      default: b.text(x, y, "T" + std::to_string(i), 1.0); break;
    }
  }
  b.close();
}

// ezdxf's seconds for the write and the read half.
bool ezdxf_times(const std::string& dir, double& write_s, double& read_s) {
  const std::string out = dir + "/ezdxf_times.txt";
  const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return false;
  qor::proc::SpawnOptions opt;
  opt.stdout_fd = fd;
  const int rc = qor::proc::run({"/usr/bin/python3", CNVRTR_BENCH_DIR "/dxfin_ezdxf.py", std::to_string(kElements),
                                 dir + "/ezdxf.dxf"},
                                opt);
  ::close(fd);
  if (rc != 0) return false;
  FILE* f = std::fopen(out.c_str(), "r");
  if (!f) return false;
  int n = 0;
  const bool ok = std::fscanf(f, "%lf %lf %d", &write_s, &read_s, &n) == 3;
  std::fclose(f);
  return ok;
}

void BM_DxfRoundTrip(benchmark::State& state) {
  qortest::TempWorkspace ws;
  qor::dirs::set_folder(8, "C:\\JOKEN\\");
  qor::dirs::set_folder(44, "A:\\XLOG\\");
  std::filesystem::create_directories(qor::host_path("C:\\JOKEN\\").path);
  std::filesystem::create_directories(qor::host_path("B:\\").path);
  ::setenv("TEMP", "C:\\JKNWORK", 1);
  make_drawing("B:\\SRC.DRW");
  uint8_t src[kDbcalDbcbSize] = {};
  DB_OPEN_LONG(src, "B:\\SRC.DRW");
  SET_PSIZE(src, 0, 0, 2000, 300);
  SET_PFRAME(src, 0, 0, 2000, 300);
  uint8_t block72[72] = {};
  DEF_LAYER(src, 1, qor::PStr("").raw(), 0, 0, block72);
  const cnvrtr::dxfout::Param p{14, 1, 0, 5, 0, 0};
  cnvrtr::DXFOUTCONVERTDATASAVE(&p);

  double write_ns = 0, read_ns = 0;
  int64_t read_elements = 0;
  for (auto _ : state) {
    DRAFTCONVERTINIT();
    const int64_t t0 = qor::now_ns();
    int32_t rtn = -1;
    const qor::PStr target("B:\\OUT.DXF");
    DXFOUTCONVERTMAIN(src, target.raw(), false, 0, &rtn);
    const int64_t t1 = qor::now_ns();
    if (rtn != 0) state.SkipWithError("DXF write failed");
    {
      drawfix::Builder b("B:\\NEW.DRW", 2);
    }
    uint8_t dst[kDbcalDbcbSize] = {};
    DB_OPEN_LONG(dst, "B:\\NEW.DRW");
    const int64_t t2 = qor::now_ns();
    cnvrtr::dxfin::DXFINCONVERTMAIN(dst, "B:\\OUT.DXF", false, false, 0, false, 1.0, false, &rtn);
    const int64_t t3 = qor::now_ns();
    if (rtn != 0) state.SkipWithError("DXF read failed");
    read_elements = cnvrtr::dxfin::dxfin_run().entities;
    DB_CLOSE(dst);
    DRAFTCONVERTFINISH();
    write_ns += double(t1 - t0);
    read_ns += double(t3 - t2);
    state.SetIterationTime(double(t1 - t0 + t3 - t2) / 1e9);
  }
  DB_CLOSE(src);
  const double iters = double(state.iterations());
  const double write_eps = kElements * iters / (write_ns / 1e9);
  const double read_eps = double(read_elements) * iters / (read_ns / 1e9);
  state.counters["write_eps"] = write_eps;
  state.counters["read_eps"] = read_eps;
  state.counters["read_entities"] = double(read_elements);
  double ez_w = 0, ez_r = 0;
  if (!ezdxf_times(qor::host_path("B:\\").path.string(), ez_w, ez_r)) {
    state.SkipWithError("ezdxf anchor failed");
    return;
  }
  state.counters["ezdxf_write_eps"] = kElements / ez_w;
  state.counters["ezdxf_read_eps"] = kElements / ez_r;
  state.counters["write_vs_ezdxf"] = write_eps / (kElements / ez_w);
  state.counters["read_vs_ezdxf"] = read_eps / (kElements / ez_r);
}
BENCHMARK(BM_DxfRoundTrip)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
