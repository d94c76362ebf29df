// 100,000 records added to a table with an index, then each sought once;
// the same work in SQLite for comparison. Counters: records per second of
// the adds, of the seeks, and of the whole (adds and seeks together).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <time.h>

#include <cstdio>
#include <cstring>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4rdbhea/y4rdbhea.h"

namespace {

constexpr int kRecords = 100000;

// Seconds on the monotonic clock.
double now() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

// Point numbers in a shuffled order, as observations arrive.
std::vector<int32_t> numbers() {
  std::vector<int32_t> v(kRecords);
  std::iota(v.begin(), v.end(), 1);
  std::mt19937 rng(42);
  std::shuffle(v.begin(), v.end(), rng);
  return v;
}

std::string key_of(int32_t instrument, int32_t sighted) {
  char b[16];
  std::snprintf(b, sizeof b, "%5d%5d", instrument % 100000, sighted % 100000);
  return b;
}

void report(benchmark::State& state, double add_s, double seek_s) {
  state.counters["add_per_s"] = kRecords / add_s;
  state.counters["seek_per_s"] = kRecords / seek_s;
  state.counters["records_per_s"] = 2.0 * kRecords / (add_s + seek_s);
}

RDB_FIELD_DEF def(std::string_view name, char type, int width, int dec = 0) {
  RDB_FIELD_DEF d{};
  qor::pstr_set(d.name, name, 10);
  d.type = type;
  d.width = static_cast<uint8_t>(width);
  d.decimals = static_cast<uint8_t>(dec);
  return d;
}

// The distance table of the field book, keyed on instrument and sighted point.
void BM_TableAddAndSeek(benchmark::State& state) {
  const auto nums = numbers();
  for (auto _ : state) {
    qortest::TempWorkspace ws;
    qor::set_current_drive('B');
    const RDB_FIELD_DEF f[] = {def("器械点名", 'N', 5), def("視準点名", 'N', 5),
                               def("高低角", 'R', 9, 4), def("斜距離", 'R', 8, 3)};
    int32_t st;
    qor::PStr name("距離ＤＢ.DBF"), idx("B:\\距離ＤＢ.IDX"), key("器械点名,視準点名");
    RDB_GEN(4, f, name.raw(), &st);
    RDB_TABLE_BLOCK b{};
    RDB_ACCESS_START(&b);
    RDB_OPN(&b, name.raw(), &st);
    RDB_OPN_INDEX(&b, idx.raw(), key.raw(), &st);
    if (st != 0) state.SkipWithError("open failed");

    auto t0 = now();
    for (int i = 0; i < kRecords; ++i) {
      uint8_t rec[512];
      std::memset(rec, ' ', sizeof rec);
      int32_t inst = nums[i] / 10, sight = nums[i] % 10 + i % 7;
      double v = 12.3456, s = i * 0.001;
      RDB_FIELD_PUT(&b, rec, 1, &inst, &st);
      RDB_FIELD_PUT(&b, rec, 2, &sight, &st);
      RDB_FIELD_PUT(&b, rec, 3, &v, &st);
      RDB_FIELD_PUT(&b, rec, 4, &s, &st);
      RDB_ADD(&b, rec, &st);
    }
    auto t1 = now();
    int found = 0;
    for (int i = 0; i < kRecords; ++i) {
      qor::PStr k(key_of(nums[i] / 10, nums[i] % 10 + i % 7));
      RDB_SEK(&b, k.raw(), &st);
      uint8_t rec[512];
      RDB_GET(&b, rec, &st);
      found += st == 0;
    }
    auto t2 = now();
    if (found != kRecords) state.SkipWithError("a seek missed");
    RDB_CLS_INDEX(&b, &st);
    RDB_CLS(&b, &st);
    RDB_ACCESS_END(&b);
    report(state, t1 - t0, t2 - t1);
  }
}

// The same rows in SQLite: an indexed table, one prepared insert per row and
// one prepared select per seek. `per_row` commits every insert on its own
// (as every add above reaches the file at once), else one transaction.
void sqlite_run(benchmark::State& state, bool per_row) {
  const auto nums = numbers();
  for (auto _ : state) {
    qortest::TempDir dir;
    sqlite3* db = nullptr;
    std::string path = (dir.path() / "bench.sqlite").string();
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) state.SkipWithError("sqlite open");
    sqlite3_exec(db, "PRAGMA synchronous=OFF; PRAGMA journal_mode=WAL;", nullptr, nullptr,
                 nullptr);
    sqlite3_exec(db,
                 "CREATE TABLE kyori(inst INTEGER, sight INTEGER, vert REAL, slope REAL);"
                 "CREATE INDEX kyori_key ON kyori(inst, sight);",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* ins = nullptr;
    sqlite3_stmt* sel = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO kyori VALUES(?,?,?,?)", -1, &ins, nullptr);
    sqlite3_prepare_v2(db, "SELECT inst, sight, vert, slope FROM kyori WHERE inst=? AND sight=?",
                       -1, &sel, nullptr);
    auto t0 = now();
    if (!per_row) sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (int i = 0; i < kRecords; ++i) {
      sqlite3_bind_int(ins, 1, nums[i] / 10);
      sqlite3_bind_int(ins, 2, nums[i] % 10 + i % 7);
      sqlite3_bind_double(ins, 3, 12.3456);
      sqlite3_bind_double(ins, 4, i * 0.001);
      sqlite3_step(ins);
      sqlite3_reset(ins);
    }
    if (!per_row) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    auto t1 = now();
    int found = 0;
    for (int i = 0; i < kRecords; ++i) {
      sqlite3_bind_int(sel, 1, nums[i] / 10);
      sqlite3_bind_int(sel, 2, nums[i] % 10 + i % 7);
      found += sqlite3_step(sel) == SQLITE_ROW;
      sqlite3_reset(sel);
    }
    auto t2 = now();
    if (found != kRecords) state.SkipWithError("a select missed");
    sqlite3_finalize(ins);
    sqlite3_finalize(sel);
    sqlite3_close(db);
    report(state, t1 - t0, t2 - t1);
  }
}

void BM_SqliteAddAndSeek_CommitPerRow(benchmark::State& state) { sqlite_run(state, true); }
void BM_SqliteAddAndSeek_OneTransaction(benchmark::State& state) { sqlite_run(state, false); }

BENCHMARK(BM_TableAddAndSeek)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SqliteAddAndSeek_CommitPerRow)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SqliteAddAndSeek_OneTransaction)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
