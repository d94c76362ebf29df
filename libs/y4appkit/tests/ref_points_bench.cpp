// The eccentric-point table built from an angle table of 20,000 records
// (the walk with the entity name of every point it hands out), then
// 10,000 angle finds that take a fall-back: half under the reversed key,
// half composed from two directions of the instrument. The anchor in the
// same run writes the table's bytes to a plain file record by record and
// reads them back.
//
// Counters: build_records_per_s, finds_per_s, and build_x_anchor and
// finds_x_anchor, the time of each step over the anchor's time.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "elmsrv/server.h"
#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "tables/hen_chk.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4appkit/blocks.h"
#include "y4appkit/entities.h"
#include "y4appkit/ref_points.h"
#include "y4nubexd/nubex.h"
#include "y4rdbhea/y4rdbhea.h"

namespace {

namespace fs = std::filesystem;

constexpr int kInstruments = 1995, kPerInstrument = 10, kEccentric = 50;
constexpr int kRecords = kInstruments * kPerInstrument + kEccentric;  // 20,000
constexpr int kFinds = 10000;
constexpr int kPoints = 2000;

double now() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return double(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

std::string en(int n, const std::string& part) {
  char b[16];
  std::snprintf(b, sizeof b, " %5d#", n);
  return b + part;
}
// The sighted point of record j of instrument i; the back-sight of record
// j is the sighted point of record j - 1.
int sighted(int i, int j) { return 1 + (i + j + 1) % kPoints; }

void BM_EccentricTableAndFallBackFinds(benchmark::State& state) {
  qortest::TempWorkspace ws;
  nubex::register_server(flsvc::kServerName, flsvc::make_server());
  flsvc::set_folder(10, "B:\\SHEET");
  fs::create_directories(qor::host_path("B:\\SHEET").path);
  nubex::register_server("ELMSRV", elmsrv::make_server(ws.root() / "plan.qdb"));
  alignas(8) uint8_t edb[1536] = {};
  EFADB_LNK(edb);
  SET_EDB(edb);

  // Points P1 to P2000; eccentric stations 2001 to 2050 of the points
  // E1 to E50 (every 40th point).
  auto entity = [&](int n, const std::string& part) {
    int32_t id = 0;
    PUT_EDB_INFORMATION(edb, 1, 1, n, -1, 0, qor::PStr(en(n, part)).raw(), &id);
  };
  for (int n = 1; n <= kPoints; ++n)
    entity(n, n % 40 == 0 ? "E" + std::to_string(n / 40) : "P" + std::to_string(n));
  for (int k = 1; k <= kEccentric; ++k) entity(kPoints + k, "E" + std::to_string(k) + "++1");

  // The angle table, written straight through the table library.
  {
    RDB_TABLE_BLOCK d{}, a{};
    STT_KIJUN_RDB();
    RETURN_CTL_BLK(&d, &a);
    auto add = [&](int i, int b, int s, double angle) {
      uint8_t rec[kRdbRecordBytes];
      int32_t st = 0;
      std::memset(rec, ' ', sizeof rec);
      int32_t v[3] = {i, b, s};
      for (int f = 0; f < 3; ++f) RDB_FIELD_PUT(&a, rec, f + 1, &v[f], &st);
      double zero = 0;
      RDB_FIELD_PUT(&a, rec, 4, &angle, &st);
      RDB_FIELD_PUT(&a, rec, 5, &zero, &st);
      RDB_ADD(&a, rec, &st);
    };
    for (int i = 1; i <= kInstruments; ++i)
      for (int j = 0; j < kPerInstrument; ++j)
        add(i, sighted(i, j - 1), sighted(i, j), 10.0 + 30.0 * j + (i % 60) / 100.0);
    for (int k = 1; k <= kEccentric; ++k) add(kPoints + k, 1, 40 * k, 12.3456);
    END_KIJUN_RDB();
  }
  const fs::path table = qor::host_path("B:\\SHEET").path / u8"角度ＤＢ.DBF";
  const uintmax_t table_bytes = fs::file_size(table);

  double build = 0, finds = 0, anchor = 0;
  int32_t entries = 0, found = 0;
  for (auto _ : state) {
    // Anchor: the table's bytes written and read back record by record.
    const size_t record = size_t(table_bytes / kRecords);
    std::vector<char> buf(record, 'x');
    double t = now();
    {
      std::FILE* f = std::fopen((ws.root() / "anchor.bin").c_str(), "wb");
      for (int r = 0; r < kRecords; ++r) std::fwrite(buf.data(), 1, record, f);
      std::fclose(f);
      f = std::fopen((ws.root() / "anchor.bin").c_str(), "rb");
      for (int r = 0; r < kRecords; ++r) benchmark::DoNotOptimize(std::fread(buf.data(), 1, record, f));
      std::fclose(f);
    }
    anchor = now() - t;

    t = now();
    STT_KIJUN_RDB();
    build = now() - t;
    entries = appkit::hensin_count();

    t = now();
    found = 0;
    for (int n = 0; n < kFinds; ++n) {
      const int i = 1 + n % kInstruments, j = 2 + n % (kPerInstrument - 2);
      const int s = sighted(i, j), b = n % 2 ? sighted(i, j - 2) : sighted(i, j - 1);
      // Even: (i, s, b) is stored the other way round; odd: composed.
      double h = 0, c = 0;
      bool stored = false;
      int32_t result = -1;
      RKIJUN_ANG_SERCH(qor::PStr(en(i, {})).raw(), qor::PStr(en(n % 2 ? b : s, {})).raw(),
                       qor::PStr(en(n % 2 ? s : b, {})).raw(), &h, &c, &stored, &result);
      found += result == 0;
    }
    finds = now() - t;
    END_KIJUN_RDB();
  }
  state.counters["records"] = kRecords;
  state.counters["entries"] = entries;
  state.counters["found"] = found;
  state.counters["build_records_per_s"] = kRecords / build;
  state.counters["finds_per_s"] = kFinds / finds;
  state.counters["build_x_anchor"] = build / anchor;
  state.counters["finds_x_anchor"] = finds / anchor;

  EFADB_UNLNK(edb);
  nubex::unregister_server("ELMSRV");
  nubex::unregister_server(flsvc::kServerName);
  nubex::reset_process_state();
}
BENCHMARK(BM_EccentricTableAndFallBackFinds)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
