// A drawing of 100,000 elements (points, lines, arcs, circles, polylines,
// texts on a registered font, marks, user symbols from a small symbol
// sheet, dimensions) written as DXF AC1014 and that DXF read into a new
// drawing.
//
// Anchor: the same work done by ezdxf (bench/dxfin_ezdxf.py: the entities
// built and saved, the file read back), run once as an outside program and
// timed by itself. Counters: elements per second of each half (the read
// half over the DXF's 100,000 model-space entities), ours and ezdxf's, and
// the ratios (ours over ezdxf's speed); read_entities, the entities the
// reader handed to its primitive writer (inserts and dimensions drawn from
// their blocks are not among them); and what the new drawing holds: all its
// elements and those of the texts, marks, user symbols and dimensions.
//
// BM_DxfAgainstGdal/elements:<n>/dims:<1|0>: the same mix at 10,000,
// 100,000 and 500,000 elements with its dimensions, and at 10,000, 100,000,
// 300,000, 500,000 and 1,000,000 with a line in place of each, written as DXF and
// read into a new drawing of the size class estimated from the DXF's size
// (new_capacity; an estimate that proved short shows as read_code 1102);
// anchor:
// GDAL's `ogrinfo -al -q` reading the same file, run as a process in the
// same iteration (skipped with a message when ogrinfo is missing), and a
// plain read of the file. Counters: read_x_gdal (GDAL's time over ours),
// read_vs_file (ours over the plain read), read_MBps and write_MBps (DXF
// bytes a second), read_ns_per_entity and write_ns_per_element (for the
// growth from 10,000 to 1,000,000), dxf_bytes; read_cpu_MBps,
// write_cpu_MBps and read_cpu_x_gdal, the same in CPU time (of the
// converting thread, and of the ogrinfo process), which a loaded machine
// disturbs less; src_pages and new_pages
// (pages of the two drawings) and new_elements; read_code when the reader
// refused the file (the read counters are then left out).
// QOR_BENCH_KEEP=<folder> copies the DXF written and the drawing read back
// of each BM_DxfAgainstGdal case into that folder (OUT_<n>_<dims>.DXF,
// NEW_<n>_<dims>.DRW), to compare what two builds write.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "cnvrtr/cnvrtr.h"
#include "cnvrtr/dxf_cond.h"
#include "dxf/dxfout_cond.h"
#include "core/drawclass.h"
#include "core/shape.h"
#include "core/shape_io.h"
#include "drawfix/drawfix.h"
#include "dxfin/driver.h"
#include "qcore/clock.h"
#include "qcore/paths.h"
#include "qcore/process.h"
#include "qcore/text.h"
#include "qortest/plain_io.h"
#include "qortest/tempdir.h"
#include "seatfix/seatfix.h"
#include "y4dbcal/fonts.h"
#include "y4dbcal/y4dbcal.h"
#include "y4dir_lo/y4dir_lo.h"

namespace {

constexpr int kElements = 100000;

constexpr int kKinds = 9;

double x_of(int i) { return (i % 1000) * 2.0; }
double y_of(int i) { return (i / 1000) * 3.0; }

// The ninth slot of the mix holds a dimension in one round of <every> (a
// line in the others; every 0: no dimensions). BM_DxfRoundTrip has one each
// round; BM_DxfAgainstGdal one in three rounds (one dimension in 27
// elements, about 37 a thousand): each dimension is written with a block of
// its own, and the reader holds 25,000 blocks, so that mix stays inside the
// limit up to 600,000 elements.
bool dim_at(int i, int every) { return every > 0 && i % kKinds == 8 && (i / kKinds) % every == 0; }

// The geometric kinds through the fixture builder; texts, marks, symbols
// and dimensions are appended by append_drawn() once the drawing is open.
void make_drawing(const std::string& path, int count = kElements, int dims = 1) {
  drawfix::Builder b(path, 2);
  for (int i = 0; i < count; ++i) {
    const double x = x_of(i), y = y_of(i);
    switch (i % kKinds) {
      case 0: b.point(x, y); break;
      case 1: b.line(x, y, x + 1.5, y + 0.7); break;
      case 2: b.arc(x, y, x + 0.5, y + 0.5, x + 1, y); break;
      case 3: b.circle(x, y, 0.8); break;
      case 4: b.polyline({{x, y}, {x + 1, y + 1}, {x + 1.5, y}}); break;
      case 8:
        if (!dim_at(i, dims)) b.line(x, y, x + 1.5, y);
        break;
      default: break;
    }
  }
  b.close();
}

// The symbol sheet of the user symbols: one flag.
void write_symbol_sheet() {
  seatfix::Sheet sym;
  sym.add({1, "FLAG", 0.5f, 0, {{2, {0, 0, 0, 2}}, {3, {0, 2, 0.7f, 1.7f, 1, 1}}, {1, {1, 0}}}});
  qortest::write_suite_file("B:\\WORK\\SYMBSEAT.IDX", sym.idx());
  qortest::write_suite_file("B:\\WORK\\SYMBSEAT.DAT", sym.dat);
}

cnvrtr::shape record(int16_t kind) {
  cnvrtr::shape s{};
  s.point.pkd = kind;
  s.point.layno = 1;
  s.point.vfno = 1;
  s.point.penno = 1;
  return s;
}

bool append(uint8_t* dbcb, const cnvrtr::shape& s, const qor::PStr* text = nullptr) {
  DB_EOF(dbcb);
  if (cnvrtr::DB_WRITE_EX(dbcb, &s) != 0) return false;
  if (text) DB_STR_WRITE(dbcb, text->raw());
  int32_t n = 0;
  DB_RTN(dbcb, &n);
  DB_SKP(dbcb);
  return true;
}

// Texts (end point at the measured length), marks, user symbols and
// dimensions of the mix, appended to the open drawing.
bool append_drawn(uint8_t* dbcb, int count = kElements, int dims = 1) {
  const int16_t fno = DB_PUTQORFONTINFOMATION(dbcb, "GOTH", "GOTHIC");
  if (fno <= 0) return false;
  for (int i = 0; i < count; ++i) {
    const double x = x_of(i), y = y_of(i);
    cnvrtr::shape s{};
    bool ok = true;
    switch (i % kKinds) {
      case 5: {
        const qor::PStr t("T" + std::to_string(i));
        s = record(cnvrtr::PKD_STRING);
        s.str.font = fno, s.str.size = 1, s.str.ratio = 1;
        s.str.sx = x, s.str.sy = y, s.str.ex = x + DB_GETSTRINGLENG(dbcb, fno, 0, 1, 1, t.raw()), s.str.ey = y;
        if (s.str.ex <= x) return false;
        ok = append(dbcb, s, &t);
        break;
      }
      case 6:
        s = record(cnvrtr::PKD_MARK);
        s.mark.mkno = 2, s.mark.size = 0.8, s.mark.X = x, s.mark.y = y;
        ok = append(dbcb, s);
        break;
      case 7:
        s = record(cnvrtr::PKD_USymbol);
        s.usymbol.size = 1, s.usymbol.symno = 1, s.usymbol.X = x, s.usymbol.y = y;
        ok = append(dbcb, s);
        break;
      case 8:
        if (!dim_at(i, dims)) break;
        s = record(cnvrtr::PKD_SZLine);
        s.measure.arwk = 4, s.measure.arwp = 3, s.measure.arws = 0.3;
        s.measure.xs = x, s.measure.ys = y, s.measure.xe = x + 1.5, s.measure.ye = y;
        ok = append(dbcb, s);
        break;
      default: break;
    }
    if (!ok) return false;
  }
  return true;
}

struct Tally {
  int64_t all = 0, texts = 0, marks = 0, symbols = 0, dims = 0;
};

// The live elements of an open drawing, by kind.
Tally tally(uint8_t* dbcb) {
  Tally t;
  int32_t no = 0;
  for (DB_HEAD(dbcb); DB_RTN(dbcb, &no) == 0; DB_SKP(dbcb)) {
    int16_t length = 0, kind = 0, layer = 0, vfno = 0;
    uint8_t deleted = 0, written = 0;
    REP_PRM_STATUS(dbcb, no, &length, &deleted, &written, &kind, &layer, &vfno);
    if (deleted) continue;
    ++t.all;
    t.texts += kind == cnvrtr::PKD_STRING;
    t.marks += kind == cnvrtr::PKD_MARK;
    t.symbols += kind == cnvrtr::PKD_USymbol;
    t.dims += kind == cnvrtr::PKD_SZLine;
  }
  return t;
}

// ezdxf's seconds for the write and the read half.
bool ezdxf_times(const std::string& dir, double& write_s, double& read_s) {
  const std::string out = dir + "/ezdxf_times.txt";
  const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return false;
  qor::proc::SpawnOptions opt;
  opt.stdout_fd = fd;
  const std::string script = std::string(CNVRTR_BENCH_DIR) + "/dxfin_ezdxf.py";
  const int rc = qor::proc::run({"/usr/bin/python3", script, std::to_string(kElements), dir + "/ezdxf.dxf"}, opt);
  ::close(fd);
  if (rc != 0) return false;
  FILE* f = std::fopen(out.c_str(), "r");
  if (!f) return false;
  int n = 0;
  const bool ok = std::fscanf(f, "%lf %lf %d", &write_s, &read_s, &n) == 3;
  std::fclose(f);
  return ok;
}

// TEMP names the converter's work folder (a suite path) while a benchmark
// runs; the temporary folders of the next one are looked up without it.
struct TempSetting {
  ~TempSetting() { ::unsetenv("TEMP"); }
};

// The folders, condition settings and symbol sheet of a conversion.
void prepare_workspace() {
  qor::dirs::set_folder(8, "C:\\JOKEN\\");
  qor::dirs::set_folder(44, "A:\\XLOG\\");
  std::filesystem::create_directories(qor::host_path("C:\\JOKEN\\").path);
  std::filesystem::create_directories(qor::host_path("B:\\").path);
  qor::dirs::set_folder(3, "B:\\WORK\\");
  std::filesystem::create_directories(qor::host_path("B:\\WORK\\").path);
  ::setenv("TEMP", "C:\\JKNWORK", 1);
  write_symbol_sheet();
}

void BM_DxfRoundTrip(benchmark::State& state) {
  qortest::TempWorkspace ws;
  TempSetting temp_setting;
  prepare_workspace();
  make_drawing("B:\\SRC.DRW");
  uint8_t src[kDbcalDbcbSize] = {};
  DB_OPEN_LONG(src, "B:\\SRC.DRW");
  SET_PSIZE(src, 0, 0, 2000, 300);
  SET_PFRAME(src, 0, 0, 2000, 300);
  uint8_t block72[72] = {};
  DEF_LAYER(src, 1, qor::PStr("").raw(), 0, 0, block72);
  if (!append_drawn(src)) {
    state.SkipWithError("drawing not made");
    DB_CLOSE(src);
    return;
  }
  const cnvrtr::dxfout::Param p{14, 1, 0, 5, 0, 0};
  cnvrtr::DXFOUTCONVERTDATASAVE(&p);

  double write_ns = 0, read_ns = 0;
  int64_t read_elements = 0;
  Tally back;
  for (auto _ : state) {
    DRAFTCONVERTINIT();
    const int64_t t0 = qor::now_ns();
    int32_t rtn = -1;
    const qor::PStr target("B:\\OUT.DXF");
    DXFOUTCONVERTMAIN(src, target.raw(), false, 0, &rtn);
    const int64_t t1 = qor::now_ns();
    if (rtn != 0) state.SkipWithError("DXF write failed");
    // A new empty drawing each time: the fixture opens one that exists.
    std::filesystem::remove(qor::host_path("B:\\NEW.DRW").path);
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
    back = tally(dst);
    DB_CLOSE(dst);
    DRAFTCONVERTFINISH();
    write_ns += double(t1 - t0);
    read_ns += double(t3 - t2);
    state.SetIterationTime(double(t1 - t0 + t3 - t2) / 1e9);
  }
  DB_CLOSE(src);
  const double iters = double(state.iterations());
  const double write_eps = kElements * iters / (write_ns / 1e9);
  const double read_eps = kElements * iters / (read_ns / 1e9);
  state.counters["write_eps"] = write_eps;
  state.counters["read_eps"] = read_eps;
  state.counters["read_entities"] = double(read_elements);
  state.counters["new_elements"] = double(back.all);
  state.counters["new_texts"] = double(back.texts);
  state.counters["new_marks"] = double(back.marks);
  state.counters["new_symbols"] = double(back.symbols);
  state.counters["new_dims"] = double(back.dims);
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

constexpr const char* kOgrinfo = "/usr/bin/ogrinfo";

// CPU time of the children waited for so far (user and system).
int64_t children_cpu_ns() {
  rusage ru{};
  ::getrusage(RUSAGE_CHILDREN, &ru);
  auto ns = [](const timeval& t) { return int64_t(t.tv_sec) * 1000000000 + int64_t(t.tv_usec) * 1000; };
  return ns(ru.ru_utime) + ns(ru.ru_stime);
}

// GDAL reading every layer of the DXF quietly; its nanoseconds, -1 when it failed.
int64_t gdal_read_ns(const std::string& dxf) {
  const int null_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  qor::proc::SpawnOptions opt;
  opt.stdout_fd = null_fd;
  opt.stderr_fd = null_fd;
  const int64_t t0 = qor::now_ns();
  const int rc = qor::proc::run({kOgrinfo, "-al", "-q", dxf}, opt);
  const int64_t t = qor::now_ns() - t0;
  ::close(null_fd);
  return rc == 0 ? t : -1;
}

// The case's DXF and new drawing copied where QOR_BENCH_KEEP names.
void keep(const std::string& suffix) {
  const char* dir = std::getenv("QOR_BENCH_KEEP");
  if (!dir || !*dir) return;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const auto to = std::filesystem::path(dir);
  const auto opt = std::filesystem::copy_options::overwrite_existing;
  std::filesystem::copy_file(qor::host_path("B:\\OUT.DXF").path, to / ("OUT_" + suffix + ".DXF"), opt, ec);
  std::filesystem::copy_file(qor::host_path("B:\\NEW.DRW").path, to / ("NEW_" + suffix + ".DRW"), opt, ec);
}

void BM_DxfAgainstGdal(benchmark::State& state) {
  if (::access(kOgrinfo, X_OK) != 0) {
    state.SkipWithError("ogrinfo (gdal-bin) is not installed: no anchor");
    return;
  }
  const int count = int(state.range(0));
  const bool dims = state.range(1) != 0;
  const int dim_every = dims ? 3 : 0;
  qortest::TempWorkspace ws;
  TempSetting temp_setting;
  prepare_workspace();
  make_drawing("B:\\SRC.DRW", count, dim_every);
  uint8_t src[kDbcalDbcbSize] = {};
  DB_OPEN_LONG(src, "B:\\SRC.DRW");
  SET_PSIZE(src, 0, 0, 2000, 300);
  SET_PFRAME(src, 0, 0, 2000, 300);
  uint8_t block72[72] = {};
  DEF_LAYER(src, 1, qor::PStr("").raw(), 0, 0, block72);
  if (!append_drawn(src, count, dim_every)) {
    state.SkipWithError("drawing not made");
    DB_CLOSE(src);
    return;
  }
  const cnvrtr::dxfout::Param p{14, 1, 0, 5, 0, 0};
  cnvrtr::DXFOUTCONVERTDATASAVE(&p);
  const std::string dxf = qor::host_path("B:\\OUT.DXF").path.string();
  int64_t write_ns = 0, read_ns = 0, gdal_ns = 0, plain_ns = 0, entities = 0;
  int64_t write_cpu = 0, read_cpu = 0, gdal_cpu = 0;
  size_t bytes = 0;
  bool read_ok = true;
  int32_t read_code = 0;
  double new_pages = 0;
  int64_t new_elems = 0;
  int16_t capacity = 0;
  for (auto _ : state) {
    DRAFTCONVERTINIT();
    int32_t rtn = -1;
    const qor::PStr target("B:\\OUT.DXF");
    const int64_t c0 = qortest::thread_cpu_ns();
    const int64_t t0 = qor::now_ns();
    DXFOUTCONVERTMAIN(src, target.raw(), false, 0, &rtn);
    const int64_t t1 = qor::now_ns();
    const int64_t c1 = qortest::thread_cpu_ns();
    if (rtn != 0) {
      state.SkipWithError("DXF write failed");
      break;
    }
    // The new drawing in the size class that a new drawing of the standard
    // build takes for this DXF file.
    std::filesystem::remove(qor::host_path("B:\\NEW.DRW").path);
    capacity = cnvrtr::dxf_capacity(int64_t(std::filesystem::file_size(dxf)));
    uint8_t dst[kDbcalDbcbSize] = {};
    DB_OPEN_LONG_LENGTH(dst, "B:\\NEW.DRW", capacity);
    const int64_t c2 = qortest::thread_cpu_ns();
    const int64_t t2 = qor::now_ns();
    cnvrtr::dxfin::DXFINCONVERTMAIN(dst, "B:\\OUT.DXF", false, false, 0, false, 1.0, false, &rtn);
    const int64_t t3 = qor::now_ns();
    const int64_t c3 = qortest::thread_cpu_ns();
    entities = cnvrtr::dxfin::dxfin_run().entities;
    DB_CLOSE(dst);
    DRAFTCONVERTFINISH();
    read_code = rtn;
    {
      uint8_t chk[kDbcalDbcbSize] = {};
      DB_OPEN_LONG(chk, "B:\\NEW.DRW");
      new_elems = tally(chk).all;
      DB_CLOSE(chk);
    }
    new_pages = double(std::filesystem::file_size(qor::host_path("B:\\NEW.DRW").path)) / 2048.0;
    // A file of more than 25,000 blocks is refused (1202) and only the
    // write is measured; the mix keeps inside (dim_at). Without dimensions
    // the mix read back at 1,000,000 elements takes about 27,000 of a
    // drawing's 32,000 pages (new_pages).
    read_ok = rtn == 0;
    const int64_t gc = children_cpu_ns();
    const int64_t g = gdal_read_ns(dxf);
    gdal_cpu += children_cpu_ns() - gc;
    const int64_t r = qortest::plain_read(dxf, &bytes);
    if (g < 0 || r < 0) {
      state.SkipWithError("ogrinfo or the plain read failed");
      break;
    }
    write_ns += t1 - t0;
    read_ns += t3 - t2;
    write_cpu += c1 - c0;
    read_cpu += c3 - c2;
    gdal_ns += g;
    plain_ns += r;
    state.SetIterationTime(double(t1 - t0 + t3 - t2) / 1e9);
  }
  DB_CLOSE(src);
  keep(std::to_string(count) + "_" + std::to_string(dims ? 1 : 0));
  if (write_ns == 0) return;
  const double iters = double(state.iterations());
  state.counters["dxf_bytes"] = double(bytes);
  state.counters["write_MBps"] = double(bytes) * iters / 1e6 / (double(write_ns) / 1e9);
  state.counters["write_ns_per_element"] = double(write_ns) / iters / double(count);
  state.counters["write_cpu_MBps"] = double(bytes) * iters / 1e6 / (double(write_cpu) / 1e9);
  state.counters["new_pages"] = new_pages;
  state.counters["new_capacity"] = capacity;
  state.counters["src_pages"] = double(std::filesystem::file_size(qor::host_path("B:\\SRC.DRW").path)) / 2048.0;
  state.counters["new_elements"] = double(new_elems);
  if (!read_ok) {
    state.counters["read_code"] = read_code;
    return;
  }
  state.counters["read_entities"] = double(entities);
  state.counters["read_x_gdal"] = double(gdal_ns) / double(read_ns);
  state.counters["read_vs_file"] = double(read_ns) / double(plain_ns);
  state.counters["read_MBps"] = double(bytes) * iters / 1e6 / (double(read_ns) / 1e9);
  state.counters["read_cpu_MBps"] = double(bytes) * iters / 1e6 / (double(read_cpu) / 1e9);
  state.counters["read_cpu_x_gdal"] = double(gdal_cpu) / double(read_cpu);
  state.counters["read_ns_per_entity"] = double(read_ns) / iters / double(std::max<int64_t>(entities, 1));
}
BENCHMARK(BM_DxfAgainstGdal)
    ->ArgNames({"elements", "dims"})
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->Args({500000, 1})
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({300000, 0})
    ->Args({500000, 0})
    ->Args({1000000, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
