// Packing one member of 10 MB and of 200 MB (survey-like text: point
// names, coordinates, remarks) as the archiver does, in a child process
// whose peak memory is reported ("peak_MiB": the same at both sizes, the
// packer keeping only its window). The anchor is `gzip -5` of the same
// file, timed the same way.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "lzh/lzh.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path folder() {
  static const fs::path f = [] {
    fs::path p = fs::temp_directory_path() / ("qor_lzh_bench_" + std::to_string(::getpid()));
    fs::create_directories(p);
    return p;
  }();
  return f;
}

// The input of `mb` megabytes, made once.
fs::path input(int mb) {
  const fs::path p = folder() / ("IN" + std::to_string(mb) + ".TXT");
  if (fs::exists(p)) return p;
  std::mt19937 rnd(42);
  const char* words[] = {"境界杭", "引照点", "道路中心線", "用地幅杭", "水準点", "多角点", "BM", "KBM", "IP", "BC"};
  std::ofstream out(p, std::ios::binary);
  std::string line;
  const uint64_t size = uint64_t(mb) * 1000 * 1000;
  for (uint64_t n = 0, k = 0; n < size; n += line.size(), ++k) {
    line = std::to_string(k) + "," + words[rnd() % 10] + std::to_string(rnd() % 500) + "," +
           std::to_string(10000 + rnd() % 90000) + "." + std::to_string(rnd() % 1000) + "," +
           std::to_string(20000 + rnd() % 80000) + "." + std::to_string(rnd() % 1000) + ",0\r\n";
    out << line;
  }
  return p;
}

// Waits for the child and answers its peak memory in MiB (-1 on failure).
double wait_peak(pid_t pid) {
  int status = 0;
  struct rusage ru {};
  if (::wait4(pid, &status, 0, &ru) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return static_cast<double>(ru.ru_maxrss) / 1024.0;
}

void BM_PackMember(benchmark::State& st) {
  const fs::path in = input(static_cast<int>(st.range(0)));
  const fs::path arc = folder() / "OUT.LZH";
  double peak = 0;
  for (auto _ : st) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      const auto r = lzh::WriteArchive(arc, {{"IN.TXT", in}}, lzh::Method::Lh5);
      ::_exit(r == lzh::Result::Ok ? 0 : 1);
    }
    peak = wait_peak(pid);
    if (peak < 0) st.SkipWithError("packing failed");
  }
  st.counters["peak_MiB"] = peak;
  st.SetBytesProcessed(st.iterations() * static_cast<int64_t>(fs::file_size(in)));
}

void BM_Gzip5Anchor(benchmark::State& st) {
  const fs::path in = input(static_cast<int>(st.range(0)));
  const std::string out = (folder() / "OUT.GZ").string();
  double peak = 0;
  for (auto _ : st) {
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::string path = in.string();
    char* argv[] = {const_cast<char*>("gzip"), const_cast<char*>("-5"), const_cast<char*>("-c"),
                    const_cast<char*>(path.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "gzip", &fa, nullptr, argv, environ) != 0) {
      st.SkipWithError("gzip not found");
      break;
    }
    posix_spawn_file_actions_destroy(&fa);
    peak = wait_peak(pid);
    if (peak < 0) st.SkipWithError("gzip failed");
  }
  st.counters["peak_MiB"] = peak;
  st.SetBytesProcessed(st.iterations() * static_cast<int64_t>(fs::file_size(in)));
}

struct Cleanup {
  ~Cleanup() {
    std::error_code ec;
    fs::remove_all(folder(), ec);
  }
} cleanup;

}  // namespace

BENCHMARK(BM_PackMember)->Arg(10)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Gzip5Anchor)->Arg(10)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_MAIN();
