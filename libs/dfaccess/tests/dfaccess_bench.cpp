// Writing and reading back 100,000 line elements, against a plain
// sequential write of the same number of bytes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <vector>

#include "dfaccess/dfaccess.h"
#include "drawfix/drawfix.h"
#include "qcore/paths.h"
#include "qortest/tempdir.h"

namespace {
constexpr int kLines = 100000;
size_t g_file_bytes = 0;
}

static void BM_WriteLines(benchmark::State& st) {
  qortest::TempWorkspace ws;
  for (auto _ : st) {
    std::filesystem::remove(qor::host_path("B:\\BENCH.DRW").path);
    dfa_dbcb cb{};
    db_open_ex(&cb, "B:\\BENCH.DRW", 2, 0);
    for (int i = 0; i < kLines; ++i) {
      auto r = drawfix::line_rec(i, 0, i, 100.0);
      db_eof(&cb);
      db_write_ex2(&cb, &r);
      cut_skp(&cb);
    }
    db_close(&cb);
  }
  g_file_bytes = std::filesystem::file_size(qor::host_path("B:\\BENCH.DRW").path);
  st.counters["elements/s"] = benchmark::Counter(double(kLines) * double(st.iterations()), benchmark::Counter::kIsRate);
  st.counters["file_bytes"] = double(g_file_bytes);
}
BENCHMARK(BM_WriteLines)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_ReadLines(benchmark::State& st) {
  qortest::TempWorkspace ws;
  {
    dfa_dbcb cb{};
    db_open_ex(&cb, "B:\\BENCH.DRW", 2, 0);
    for (int i = 0; i < kLines; ++i) {
      auto r = drawfix::line_rec(i, 0, i, 100.0);
      db_eof(&cb);
      db_write_ex2(&cb, &r);
      cut_skp(&cb);
    }
    db_close(&cb);
  }
  for (auto _ : st) {
    dfa_dbcb cb{};
    db_open_ex(&cb, "B:\\BENCH.DRW", 2, 1);
    int32_t n;
    int count = 0;
    db_element_ex r;
    for (db_head(&cb); db_rtn(&cb, &n) == 0; db_skp(&cb)) {
      db_read_ex2(&cb, &r);
      ++count;
    }
    db_close(&cb);
    if (count != kLines) st.SkipWithError("wrong count");
  }
  st.counters["elements/s"] = benchmark::Counter(double(kLines) * double(st.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadLines)->Unit(benchmark::kMillisecond)->UseRealTime();

// The physical limit: the same number of bytes written sequentially.
static void BM_PlainSequentialWrite(benchmark::State& st) {
  qortest::TempDir dir;
  size_t bytes = g_file_bytes ? g_file_bytes : size_t(7) << 20;
  std::vector<char> buf(65536, 'x');
  for (auto _ : st) {
    auto p = dir.path() / "plain.bin";
    int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (size_t done = 0; done < bytes;) {
      size_t k = std::min(buf.size(), bytes - done);
      if (::write(fd, buf.data(), k) <= 0) break;
      done += k;
    }
    ::close(fd);
  }
  st.counters["bytes"] = double(bytes);
  st.counters["elements/s"] = benchmark::Counter(double(kLines) * double(st.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainSequentialWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
