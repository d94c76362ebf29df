// 100,000 records added to a table with an index, then each sought and read
// once; the same work in SQLite in the same run, so that the figures are
// ratios that do not depend on the machine's load.
//
// Both sides are durable to the same degree: every table add reaches the
// file (the page cache) before the call returns, without fsync; SQLite runs
// with synchronous=OFF in WAL mode, so that a commit reaches its file without
// fsync. Both survive the end of the process, neither a power loss.
//
// Counters (each "how many times as fast the table is"):
//   add_x_sqlite     adds, one commit per row on both sides
//   seek_x_sqlite    keyed seeks with the record read (RDB_SEK + RDB_GET
//                    against a prepared SELECT with its columns read)
//   add_x_sqlite_txn adds against SQLite's inserts in one transaction
//   seek_x_sqlite_cpu, add_x_sqlite_cpu the first two in CPU time of the
//                    thread (steadier on a loaded machine)
// and the rates of the table: add_per_s, seek_per_s.
//
// QOR_BENCH_KEEP=<folder> keeps the files the table workload writes (the
// table and its index, after a few changes and deletes besides the adds) in
// that folder, to compare them byte for byte between builds.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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

int32_t instrument_of(const std::vector<int32_t>& nums, int i) { return nums[i] / 10; }
int32_t sighted_of(const std::vector<int32_t>& nums, int i) { return nums[i] % 10 + i % 7; }

std::string key_of(int32_t instrument, int32_t sighted) {
  char b[16];
  std::snprintf(b, sizeof b, "%5d%5d", instrument % 100000, sighted % 100000);
  return b;
}

RDB_FIELD_DEF def(std::string_view name, char type, int width, int dec = 0) {
  RDB_FIELD_DEF d{};
  qor::pstr_set(d.name, name, 10);
  d.type = type;
  d.width = static_cast<uint8_t>(width);
  d.decimals = static_cast<uint8_t>(dec);
  return d;
}

// CPU seconds of the calling thread: steadier than the wall clock on a
// loaded machine (time spent waiting for a CPU does not count).
double cpu_now() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

struct Times {
  double add = 0, seek = 0;
  double add_cpu = 0, seek_cpu = 0;
};

// A few changes and deletes through the index order, so that the kept files
// show the in-place writes too.
void change_some(RDB_TABLE_BLOCK& b, const std::vector<int32_t>& nums) {
  int32_t st;
  for (int i = 0; i < kRecords; i += 97) {
    qor::PStr k(key_of(instrument_of(nums, i), sighted_of(nums, i)));
    RDB_SEK(&b, k.raw(), &st);
    if (st != 0) continue;
    if (i % 2 == 0) {
      RDB_DEL(&b, &st);
      continue;
    }
    uint8_t rec[512];
    RDB_GET(&b, rec, &st);
    double s = -i * 0.5;
    RDB_FIELD_PUT(&b, rec, 4, &s, &st);
    RDB_CHG(&b, rec, &st);
  }
}

// The distance table of the field book, keyed on instrument and sighted point.
bool table_run(const std::vector<int32_t>& nums, Times& t, const char* keep) {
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
  if (st != 0) return false;

  auto t0 = now();
  auto c0 = cpu_now();
  for (int i = 0; i < kRecords; ++i) {
    uint8_t rec[512];
    std::memset(rec, ' ', sizeof rec);
    int32_t inst = instrument_of(nums, i), sight = sighted_of(nums, i);
    double v = 12.3456, s = i * 0.001;
    RDB_FIELD_PUT(&b, rec, 1, &inst, &st);
    RDB_FIELD_PUT(&b, rec, 2, &sight, &st);
    RDB_FIELD_PUT(&b, rec, 3, &v, &st);
    RDB_FIELD_PUT(&b, rec, 4, &s, &st);
    RDB_ADD(&b, rec, &st);
  }
  auto t1 = now();
  auto c1 = cpu_now();
  int found = 0;
  for (int i = 0; i < kRecords; ++i) {
    qor::PStr k(key_of(instrument_of(nums, i), sighted_of(nums, i)));
    RDB_SEK(&b, k.raw(), &st);
    uint8_t rec[512];
    RDB_GET(&b, rec, &st);
    found += st == 0;
  }
  auto t2 = now();
  auto c2 = cpu_now();
  if (keep) change_some(b, nums);
  RDB_CLS_INDEX(&b, &st);
  RDB_CLS(&b, &st);
  RDB_ACCESS_END(&b);
  if (keep) {
    namespace fs = std::filesystem;
    fs::create_directories(keep);
    for (const auto& e : fs::recursive_directory_iterator(ws.root()))
      if (e.is_regular_file() && (e.path().extension() == ".DBF" || e.path().extension() == ".IDX"))
        fs::copy_file(e.path(), fs::path(keep) / e.path().filename(),
                      fs::copy_options::overwrite_existing);
  }
  t = {t1 - t0, t2 - t1, c1 - c0, c2 - c1};
  return found == kRecords;
}

// The same rows in SQLite: an indexed table, one prepared insert per row and
// one prepared select per seek. `per_row` commits every insert on its own,
// else all inserts are one transaction.
bool sqlite_run(const std::vector<int32_t>& nums, bool per_row, Times& t) {
  qortest::TempDir dir;
  sqlite3* db = nullptr;
  std::string path = (dir.path() / "bench.sqlite").string();
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return false;
  sqlite3_exec(db, "PRAGMA synchronous=OFF; PRAGMA journal_mode=WAL;", nullptr, nullptr, nullptr);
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
  auto c0 = cpu_now();
  if (!per_row) sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  bool ok = true;
  for (int i = 0; i < kRecords; ++i) {
    sqlite3_bind_int(ins, 1, instrument_of(nums, i));
    sqlite3_bind_int(ins, 2, sighted_of(nums, i));
    sqlite3_bind_double(ins, 3, 12.3456);
    sqlite3_bind_double(ins, 4, i * 0.001);
    ok = sqlite3_step(ins) == SQLITE_DONE && ok;
    sqlite3_reset(ins);
  }
  if (!per_row) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  auto t1 = now();
  auto c1 = cpu_now();
  int found = 0;
  double sum = 0;
  for (int i = 0; i < kRecords; ++i) {
    sqlite3_bind_int(sel, 1, instrument_of(nums, i));
    sqlite3_bind_int(sel, 2, sighted_of(nums, i));
    if (sqlite3_step(sel) == SQLITE_ROW) {
      ++found;
      sum += sqlite3_column_int(sel, 0) + sqlite3_column_int(sel, 1) +
             sqlite3_column_double(sel, 2) + sqlite3_column_double(sel, 3);
    }
    sqlite3_reset(sel);
  }
  auto t2 = now();
  auto c2 = cpu_now();
  benchmark::DoNotOptimize(sum);
  sqlite3_finalize(ins);
  sqlite3_finalize(sel);
  sqlite3_close(db);
  t = {t1 - t0, t2 - t1, c1 - c0, c2 - c1};
  return ok && found == kRecords;
}

void BM_TableAgainstSqlite(benchmark::State& state) {
  const auto nums = numbers();
  const char* keep = std::getenv("QOR_BENCH_KEEP");
  for (auto _ : state) {
    Times tab, per_row, txn;
    if (!table_run(nums, tab, keep)) state.SkipWithError("table: a seek missed");
    if (!sqlite_run(nums, true, per_row)) state.SkipWithError("sqlite: a row missed");
    if (!sqlite_run(nums, false, txn)) state.SkipWithError("sqlite: a row missed");
    state.counters["add_x_sqlite"] = per_row.add / tab.add;
    state.counters["seek_x_sqlite"] = per_row.seek / tab.seek;
    state.counters["seek_x_sqlite_cpu"] = per_row.seek_cpu / tab.seek_cpu;
    state.counters["add_x_sqlite_cpu"] = per_row.add_cpu / tab.add_cpu;
    state.counters["add_x_sqlite_txn"] = txn.add / tab.add;
    state.counters["add_per_s"] = kRecords / tab.add;
    state.counters["seek_per_s"] = kRecords / tab.seek;
  }
}

BENCHMARK(BM_TableAgainstSqlite)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
