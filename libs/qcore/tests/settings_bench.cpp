// INI reads as a cabinet listing makes them: every key of every section of a
// 200-section file, one call per key. The anchor reads the file's bytes once.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "qcore/settings.h"

namespace {

constexpr int kSections = 200;
constexpr int kKeys = 6;

// A cabinet-like file; an `aged` one was written before the listing began
// (the fixture waits until its change time lies seconds back), the other is
// read right after it was written.
struct IniFile {
  std::filesystem::path path;
  explicit IniFile(bool aged) {
    path = std::filesystem::temp_directory_path() /
           ("qor_ini_bench_" + std::to_string(::getpid()) + (aged ? "_aged" : "_new") + ".ini");
    std::ofstream out(path, std::ios::binary);
    for (int s = 0; s < kSections; ++s) {
      out << "[SHEET" << s << "]\r\n";
      for (int k = 0; k < kKeys; ++k) out << "Key" << k << "=value " << s * 10 + k << "\r\n";
      out << "\r\n";
    }
    out.close();
    if (aged) ::sleep(3);
  }
  ~IniFile() {
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
};

const IniFile& ini_file(bool aged) {
  if (aged) {
    static IniFile a(true);
    return a;
  }
  static IniFile n(false);
  return n;
}

void every_key(benchmark::State& st, bool aged) {
  const auto& f = ini_file(aged).path;
  for (auto _ : st) {
    size_t total = 0;
    for (int s = 0; s < kSections; ++s) {
      const std::string sect = "SHEET" + std::to_string(s);
      for (int k = 0; k < kKeys; ++k) total += qor::ini::get_or(f, sect, "Key" + std::to_string(k), "").size();
    }
    benchmark::DoNotOptimize(total);
  }
  st.SetItemsProcessed(st.iterations() * kSections * kKeys);
}

void BM_IniEveryKeyOf200Sections(benchmark::State& st) { every_key(st, true); }
BENCHMARK(BM_IniEveryKeyOf200Sections)->Unit(benchmark::kMicrosecond);

// The same right after the file was written: each read compares the bytes.
void BM_IniEveryKeyOf200SectionsJustWritten(benchmark::State& st) { every_key(st, false); }
BENCHMARK(BM_IniEveryKeyOf200SectionsJustWritten)->Unit(benchmark::kMicrosecond);

// A parameter file read key by key right after its writer made it, at
// 200 and 2000 sections: the time grows with the file, each key costing
// the same.
void BM_IniEveryKeyRightAfterWriting(benchmark::State& st) {
  const int sections = static_cast<int>(st.range(0));
  const auto path = std::filesystem::temp_directory_path() /
                    ("qor_ini_bench_" + std::to_string(::getpid()) + "_fresh_" + std::to_string(sections) + ".ini");
  std::string bytes;
  for (int s = 0; s < sections; ++s) {
    bytes += "[SHEET" + std::to_string(s) + "]\r\n";
    for (int k = 0; k < kKeys; ++k) bytes += "Key" + std::to_string(k) + "=value " + std::to_string(s * 10 + k) + "\r\n";
  }
  for (auto _ : st) {
    st.PauseTiming();
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out << bytes;
    }
    st.ResumeTiming();
    size_t total = 0;
    for (int s = 0; s < sections; ++s) {
      const std::string sect = "SHEET" + std::to_string(s);
      for (int k = 0; k < kKeys; ++k) total += qor::ini::get_or(path, sect, "Key" + std::to_string(k), "").size();
    }
    benchmark::DoNotOptimize(total);
  }
  st.SetItemsProcessed(st.iterations() * sections * kKeys);
  std::error_code ec;
  std::filesystem::remove(path, ec);
}
BENCHMARK(BM_IniEveryKeyRightAfterWriting)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Anchor: the same file read once into memory.
void BM_ReadFileOnce(benchmark::State& st) {
  const auto& f = ini_file(true).path;
  for (auto _ : st) {
    std::ifstream in(f, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_ReadFileOnce)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
