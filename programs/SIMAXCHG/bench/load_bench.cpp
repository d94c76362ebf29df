// A SIMA load of survey points into the real stores (ELMSRV in process),
// timed beside the machine's own figure for the same records in the same
// iteration, so that the ratio does not depend on the machine's load.
//
//  - BM_SimaLoad/<points>: SIMA_TEXT_LOAD of a file of that many survey
//    points (A01 records with heights) into fresh stores. Then every
//    committed change the load left in the store journals (each frame of
//    entity.jnl and figure.jnl, in order) is written again to a fresh file
//    by one plain write(2) per change:
//      vs_plain_writes  the load / those writes
//      us_per_point     the load's time per point
//      commits          changes written per point
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "qcore/clock.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qortest/plain_io.h"
#include "simaxchg.h"
#include "write_fixture.h"

namespace fs = std::filesystem;

namespace {

// The fixture of the writer tests, set up and torn down by hand.
class Stores : public simatest::SimaWrite {
 public:
  Stores() { SetUp(); }
  ~Stores() override { TearDown(); }
  void TestBody() override {}
  fs::path root() const { return ws.root(); }
  uint8_t* block() { return edb; }
};

std::string sima_file(int points) {
  std::string s = "G00,03,BENCH\r\nA00,\r\n";
  char line[96];
  for (int i = 1; i <= points; ++i) {
    std::snprintf(line, sizeof line, "A01,%d,P%d,%d.125,%d.250,%d.500,\r\n", i, i, 1000 + i % 977,
                  2000 + i % 613, 10 + i % 41);
    s += line;
  }
  s += "A99,\r\n";
  return s;
}

// The frames (whole committed changes) of a journal file after its header.
std::vector<std::vector<uint8_t>> frames_of(const fs::path& file) {
  std::vector<uint8_t> b = qortest::slurp(file);
  std::vector<std::vector<uint8_t>> out;
  size_t p = 8;
  while (p + 12 <= b.size()) {
    size_t n = 12 + qor::ld_u32(b.data() + p + 4);
    if (p + n > b.size()) break;
    out.emplace_back(b.begin() + long(p), b.begin() + long(p + n));
    p += n;
  }
  return out;
}

// One write(2) per change, appended to a fresh file; nanoseconds, -1 on a
// failure.
int64_t plain_writes(const fs::path& file, const std::vector<std::vector<uint8_t>>& frames) {
  ::unlink(file.c_str());
  const int64_t t0 = qor::now_ns();
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return -1;
  bool ok = true;
  for (const auto& f : frames) ok = ok && ::write(fd, f.data(), f.size()) == ssize_t(f.size());
  ok = ::close(fd) == 0 && ok;
  const int64_t t = qor::now_ns() - t0;
  return ok ? t : -1;
}

void BM_SimaLoad(benchmark::State& state) {
  const int points = int(state.range(0));
  const std::string text = sima_file(points);
  int64_t load_ns = 0, plain_ns = 0;
  size_t commits = 0;
  for (auto _ : state) {
    Stores s;
    fs::path file = qor::host_path("B:\\BENCH.SIM").path;
    {
      FILE* f = std::fopen(file.c_str(), "wb");
      if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size()) {
        state.SkipWithError("cannot write the SIMA file");
        if (f) std::fclose(f);
        return;
      }
      std::fclose(f);
    }
    int32_t result = -1;
    const int64_t t0 = qor::now_ns();
    simaxchg::SIMA_TEXT_LOAD(s.block(), "B:\\BENCH.SIM", simaxchg::kind_bit(simaxchg::kPoints),
                             1, 1, result);
    const int64_t t1 = qor::now_ns();
    std::vector<std::vector<uint8_t>> frames = frames_of(s.root() / "plan.qdb" / "entity.jnl");
    for (auto& f : frames_of(s.root() / "plan.qdb" / "figure.jnl")) frames.push_back(std::move(f));
    if (result != 0 || frames.size() < size_t(points)) {
      state.SkipWithError("the load wrote too little");
      return;
    }
    const int64_t plain = plain_writes(s.root() / "plain.jnl", frames);
    if (plain < 0) {
      state.SkipWithError("plain writes failed");
      return;
    }
    load_ns += t1 - t0;
    plain_ns += plain;
    commits = frames.size();
    state.SetIterationTime(double(t1 - t0) / 1e9);
  }
  const double iters = double(state.iterations());
  state.counters["vs_plain_writes"] = double(load_ns) / double(plain_ns);
  state.counters["us_per_point"] = double(load_ns) / 1e3 / iters / points;
  state.counters["plain_us_per_point"] = double(plain_ns) / 1e3 / iters / points;
  state.counters["commits"] = double(commits) / points;
}
BENCHMARK(BM_SimaLoad)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
