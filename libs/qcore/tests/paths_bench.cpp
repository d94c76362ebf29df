// The case-insensitive lookup of a name that is not in its folder, in
// folders of 1,000 and 10,000 entries: what each new file of a folder costs
// before it is made. `BM_NewName` asks for a short name with few letters
// (as "F12345.TXT"), `BM_NewLetterName` for one of eleven letters (as
// "QORTABLE.DAT"); the anchor `BM_Lstat` is one lstat of a missing name.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "qcore/paths.h"

namespace {

namespace fs = std::filesystem;

// A folder of `entries` empty files "F10000.TXT" and on.
struct Folder {
  fs::path path;
  explicit Folder(int entries) {
    path = fs::temp_directory_path() / ("qor_paths_bench_" + std::to_string(::getpid()) + "_" + std::to_string(entries));
    fs::create_directories(path);
    for (int i = 0; i < entries; ++i) std::ofstream(path / ("F" + std::to_string(10000 + i) + ".TXT"));
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// Names never asked for before, so that no answer is remembered by the
// kernel.
std::string fresh_name(bool letters, int64_t n) {
  char buf[32];
  if (letters) {
    std::string s = "QORAAAAA.DAT";
    for (int i = 7; i >= 3 && n > 0; --i, n /= 26) s[size_t(i)] = static_cast<char>('A' + n % 26);
    return s;
  }
  std::snprintf(buf, sizeof buf, "N%07lld.TXT", static_cast<long long>(n));
  return buf;
}

void run(benchmark::State& state, bool letters) {
  const Folder folder(int(state.range(0)));
  int64_t n = 0;
  for (auto _ : state) {
    fs::path found;
    benchmark::DoNotOptimize(qor::find_entry(folder.path, fresh_name(letters, ++n), found));
  }
}

void BM_NewName(benchmark::State& state) { run(state, false); }
void BM_NewLetterName(benchmark::State& state) { run(state, true); }

void BM_Lstat(benchmark::State& state) {
  const Folder folder(int(state.range(0)));
  int64_t n = 0;
  for (auto _ : state) {
    struct stat st;
    benchmark::DoNotOptimize(::lstat((folder.path / fresh_name(false, ++n)).c_str(), &st));
  }
}

BENCHMARK(BM_Lstat)->Arg(1000)->Arg(10000);
BENCHMARK(BM_NewName)->Arg(1000)->Arg(10000);
BENCHMARK(BM_NewLetterName)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
