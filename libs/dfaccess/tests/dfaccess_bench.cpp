// Writing and reading back 100,000 line elements through DFACCESS, each
// timed beside the machine's own figure for the same bytes in the same
// iteration, so that the ratios do not depend on the machine's load.
//
//  - BM_WriteClose: open a new drawing (class 2), 100,000 times db_eof,
//    db_write_ex2 and cut_skp, then db_close. The close writes the whole
//    drawing to a temporary beside it, syncs it, renames it over the
//    drawing and syncs the folder. The same bytes are then written three
//    times by plain system calls:
//      vs_write        DFACCESS / (create, write, close; no sync)
//      vs_write_fsync  DFACCESS / (create, write, fsync, close)
//      vs_replace      DFACCESS / (temporary: write, fsync, close, rename
//                      over the file, fsync the folder): the same
//                      durability as the close
//    BM_WriteClose/1 does the same in a workspace on tmpfs, where fsync
//    costs nothing: the ratios are then the CPU cost of DFACCESS.
//      cpu_vs_replace  vs_replace in CPU time of the thread (steadier on a
//                      loaded machine; on a disk it leaves out the waits)
//  - BM_ReadBack/<protect>/<lines>: db_open_ex (0 ordinary, 1 protected), a walk
//    over every element that sees its stored bytes in place (db_view, each
//    byte added up), db_close (which writes nothing); then the drawing file
//    read sequentially by plain system calls:
//      vs_read         DFACCESS / (open, read to the end in 64 KB reads, close)
//      cpu_vs_read     the same in CPU time of the thread (steadier on a
//                      loaded machine)
//    and, in the same iteration, the walk that fills the expanded record of
//    every element (db_read_ex2):
//      records_vs_read that walk / the plain read
//    at 10,000 and 100,000 lines, for the growth (ns_per_element), with
//    the user-space instructions per element of the walk and of the plain
//    read (ins_per_element, read_ins_per_element: the processor's counter,
//    steady under any load).
//
// QOR_BENCH_KEEP=<folder> first runs the workloads once and leaves what
// they write in that folder: the drawings after each step and the answers
// of a walk over them (for byte comparisons between builds).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "dfaccess/dfaccess.h"
#include "drawfix/drawfix.h"
#include "qcore/clock.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qortest/instructions.h"
#include "qortest/plain_io.h"
#include "qortest/tempdir.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLines = 100000;
constexpr const char* kDrawing = "B:\\BENCH.DRW";

fs::path host(const char* suite_path) { return qor::host_path(suite_path).path; }

bool write_lines(const char* path, int lines = kLines) {
  dfa_dbcb cb{};
  if (db_open_ex(&cb, path, 2, 0) != 0) return false;
  for (int i = 0; i < lines; ++i) {
    auto r = drawfix::line_rec(i, 0, i, 100.0);
    db_eof(&cb);
    db_write_ex2(&cb, &r);
    cut_skp(&cb);
  }
  db_close(&cb);
  return true;
}

// Walks the drawing with db_read_ex2; the number of elements read, -1 when
// it cannot be opened. With `answers`, every number and record is added.
int read_all(const char* path, uint8_t protect, std::vector<uint8_t>* answers = nullptr) {
  dfa_dbcb cb{};
  if (db_open_ex(&cb, path, 2, protect) != 0) return -1;
  int count = 0;
  int32_t n;
  db_element_ex r;
  for (db_head(&cb); db_rtn(&cb, &n) == 0; db_skp(&cb)) {
    db_read_ex2(&cb, &r);
    if (answers) {
      uint8_t no[4];
      qor::st_i32(no, n);
      answers->insert(answers->end(), no, no + 4);
      auto* b = reinterpret_cast<const uint8_t*>(&r);
      answers->insert(answers->end(), b, b + sizeof r);
    }
    ++count;
  }
  db_close(&cb);
  return count;
}

// Walks the drawing seeing each element's bytes in place (db_view); the
// number of elements, -1 when it cannot be opened. The kind word and the
// length of each are added into `sum` (what a caller looks at to choose how
// to read the rest), so that the walk reads what it is given.
int view_all(const char* path, uint8_t protect, uint64_t& sum) {
  dfa_dbcb cb{};
  if (db_open_ex(&cb, path, 2, protect) != 0) return -1;
  int count = 0;
  int32_t n;
  for (db_head(&cb); db_rtn(&cb, &n) == 0; db_skp(&cb)) {
    const uint8_t* b;
    const int32_t len = db_view(&cb, &b);
    if (len >= 2) sum += uint64_t(qor::ld_i16(b)) + uint64_t(len);
    ++count;
  }
  db_close(&cb);
  return count;
}

// The bytes of a file into `out`, whose memory stays from one iteration to
// the next: a buffer taken anew each time would make the plain writes'
// figures depend on how the allocator hands such buffers out.
void read_into(const fs::path& file, std::vector<uint8_t>& out) {
  std::error_code ec;
  out.resize(size_t(fs::file_size(file, ec)));
  FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) {
    out.clear();
    return;
  }
  out.resize(std::fread(out.data(), 1, out.size(), f));
  std::fclose(f);
}

void BM_WriteClose(benchmark::State& st) {
  const fs::path tmpfs = st.range(0) ? qortest::tmpfs_folder() : fs::path();
  if (st.range(0) && tmpfs.empty()) {
    st.SkipWithError("no tmpfs on this machine");
    return;
  }
  qortest::TempParent on(tmpfs);
  qortest::TempWorkspace ws;
  const fs::path dwg = host(kDrawing);
  const fs::path other = ws.drive('B') / "PLAIN.BIN";
  int64_t dfa_ns = 0, write_ns = 0, fsync_ns = 0, replace_ns = 0, dfa_cpu = 0, replace_cpu = 0;
  size_t bytes = 0;
  std::vector<uint8_t> image;
  for (auto _ : st) {
    fs::remove(dwg);
    const int64_t c0 = qortest::thread_cpu_ns();
    const int64_t t0 = qor::now_ns();
    if (!write_lines(kDrawing)) {
      st.SkipWithError("cannot open the drawing");
      return;
    }
    const int64_t t = qor::now_ns() - t0;
    dfa_cpu += qortest::thread_cpu_ns() - c0;
    dfa_ns += t;
    st.SetIterationTime(double(t) * 1e-9);
    read_into(dwg, image);
    bytes = image.size();
    const int64_t a = qortest::plain_write(other, image, qortest::PlainSync::None);
    const int64_t b = qortest::plain_write(other, image, qortest::PlainSync::Fsync);
    const int64_t c1 = qortest::thread_cpu_ns();
    const int64_t c = qortest::plain_write(other, image, qortest::PlainSync::Replace);
    replace_cpu += qortest::thread_cpu_ns() - c1;
    if (a < 0 || b < 0 || c < 0) {
      st.SkipWithError("plain write failed");
      return;
    }
    write_ns += a;
    fsync_ns += b;
    replace_ns += c;
  }
  st.counters["elements/s"] = benchmark::Counter(double(kLines) * double(st.iterations()), benchmark::Counter::kIsRate);
  st.counters["file_bytes"] = double(bytes);
  st.counters["vs_write"] = double(dfa_ns) / double(write_ns);
  st.counters["vs_write_fsync"] = double(dfa_ns) / double(fsync_ns);
  st.counters["vs_replace"] = double(dfa_ns) / double(replace_ns);
  st.counters["cpu_vs_replace"] = double(dfa_cpu) / double(replace_cpu);
}
BENCHMARK(BM_WriteClose)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_ReadBack(benchmark::State& st) {
  const uint8_t protect = uint8_t(st.range(0));
  const int lines = int(st.range(1));
  qortest::TempWorkspace ws;
  if (!write_lines(kDrawing, lines)) {
    st.SkipWithError("cannot write the drawing");
    return;
  }
  const fs::path dwg = host(kDrawing);
  int64_t dfa_ns = 0, read_ns = 0, dfa_cpu = 0, read_cpu = 0, records_ns = 0;
  uint64_t dfa_ins = 0, read_ins = 0;
  size_t bytes = 0;
  uint64_t sum = 0;
  const qortest::InstructionCounter ins;
  for (auto _ : st) {
    const uint64_t i0 = ins.read();
    const int64_t c0 = qortest::thread_cpu_ns();
    const int64_t t0 = qor::now_ns();
    const int count = view_all(kDrawing, protect, sum);
    const int64_t t = qor::now_ns() - t0;
    const int64_t c1 = qortest::thread_cpu_ns();
    const uint64_t i1 = ins.read();
    dfa_cpu += c1 - c0;
    dfa_ins += i1 - i0;
    if (count != lines) {
      st.SkipWithError("wrong count");
      return;
    }
    dfa_ns += t;
    st.SetIterationTime(double(t) * 1e-9);
    const int64_t a = qortest::plain_read(dwg, &bytes);
    read_cpu += qortest::thread_cpu_ns() - c1;
    read_ins += ins.read() - i1;
    if (a < 0) {
      st.SkipWithError("plain read failed");
      return;
    }
    read_ns += a;
    const int64_t t1 = qor::now_ns();
    if (read_all(kDrawing, protect) != lines) {
      st.SkipWithError("wrong count");
      return;
    }
    records_ns += qor::now_ns() - t1;
  }
  benchmark::DoNotOptimize(sum);
  st.counters["elements/s"] = benchmark::Counter(double(lines) * double(st.iterations()), benchmark::Counter::kIsRate);
  st.counters["ns_per_element"] = double(dfa_ns) / double(lines) / double(st.iterations());
  st.counters["file_bytes"] = double(bytes);
  st.counters["vs_read"] = double(dfa_ns) / double(read_ns);
  st.counters["cpu_vs_read"] = double(dfa_cpu) / double(read_cpu);
  st.counters["records_vs_read"] = double(records_ns) / double(read_ns);
  // User-space instructions per element of the walk and of the plain read
  // (absent where the processor's counter is not allowed).
  if (ins.valid()) {
    const double per = double(lines) * double(st.iterations());
    st.counters["ins_per_element"] = double(dfa_ins) / per;
    st.counters["read_ins_per_element"] = double(read_ins) / per;
  }
}
BENCHMARK(BM_ReadBack)->ArgsProduct({{0, 1}, {10000, kLines}})->Unit(benchmark::kMillisecond)->UseManualTime();

// ------------------------------------------------------------ kept workloads

void keep_file(const fs::path& dir, const fs::path& file, const char* as) {
  std::error_code ec;
  fs::copy_file(file, dir / as, fs::copy_options::overwrite_existing, ec);
  if (ec) std::fprintf(stderr, "cannot keep %s: %s\n", as, ec.message().c_str());
}

void keep_bytes(const fs::path& dir, const std::vector<uint8_t>& bytes, const char* as) {
  FILE* f = std::fopen((dir / as).c_str(), "wb");
  if (!f) return;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// A drawing of many kinds with many distinct attribute values, so that
// finding and reading attribute entries is exercised beyond the first one.
void write_mixed(const char* path) {
  drawfix::Builder b(path, 1);
  for (int i = 0; i < 12000; ++i) {
    const int16_t pen = int16_t(1 + i % 17);
    switch (i % 6) {
      case 0: {
        auto r = drawfix::line_rec(i, 1, i + 2, 3, pen);
        auto* p = reinterpret_cast<uint8_t*>(&r);
        const int16_t kind = int16_t(1 + (i / 6) % 6);
        qor::st_i16(p + DFA_EX_LKIND, kind);
        p[DFA_EX_SEGCNT] = uint8_t(kind == 6 ? 4 : 2 * (kind - 1));
        for (int k = 0; k < 10; ++k) qor::st_f32(p + DFA_EX_SEGS + 4 * k, float(1 + (i + k) % 5));
        b.add(r);
        break;
      }
      case 1: b.add(drawfix::point_rec(i, -i, pen)); break;
      case 2: b.add(drawfix::circle_rec(i, i, 1 + i % 9, pen)); break;
      case 3: b.add(drawfix::text_rec(i, 0, i + 5, 0, 2.0 + i % 4, pen)); break;
      case 4: b.add(drawfix::mark_rec(i, 2, int16_t(1 + i % 3), 1.5 + i % 2, pen)); break;
      default: b.polyline({{0, 0}, {double(i), 1}, {2, double(i % 50)}}); break;
    }
  }
  b.close();
}

// Reopens the drawing: deletes, shortens and appends.
void modify(const char* path) {
  dfa_dbcb cb{};
  if (db_open_ex(&cb, path, 1, 0) != 0) return;
  for (int32_t n = 3; n <= 12000; n += 7) db_iddel(&cb, n);
  for (int32_t n = 5; n <= 12000; n += 97) {
    if (db_seek(&cb, n) != 0) continue;
    uint8_t head[8];
    db_get(&cb, head, 8);
    cut_skp(&cb);
  }
  for (int i = 0; i < 3000; ++i) {
    auto r = drawfix::line_rec(-i, 0, 0, i, int16_t(1 + i % 23));
    db_eof(&cb);
    db_write_ex2(&cb, &r);
    cut_skp(&cb);
  }
  db_close(&cb);
}

void keep_workloads(const char* dir_text) {
  const fs::path dir(dir_text);
  std::error_code ec;
  fs::create_directories(dir, ec);
  qortest::TempWorkspace ws;
  write_lines(kDrawing);
  keep_file(dir, host(kDrawing), "lines.drw");
  std::vector<uint8_t> answers;
  read_all(kDrawing, 0, &answers);
  keep_file(dir, host(kDrawing), "lines_after_read.drw");
  read_all(kDrawing, 1, &answers);
  keep_bytes(dir, answers, "lines_answers.bin");

  const char* mixed = "B:\\MIXED.DRW";
  write_mixed(mixed);
  keep_file(dir, host(mixed), "mixed.drw");
  answers.clear();
  read_all(mixed, 1, &answers);
  modify(mixed);
  keep_file(dir, host(mixed), "mixed_modified.drw");
  read_all(mixed, 0, &answers);
  keep_file(dir, host(mixed), "mixed_after_read.drw");
  keep_bytes(dir, answers, "mixed_answers.bin");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (const char* keep = std::getenv("QOR_BENCH_KEEP"); keep && *keep) keep_workloads(keep);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
