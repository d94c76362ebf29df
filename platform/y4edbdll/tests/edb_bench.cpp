// Costs of the entity store: one committed put, a name search, and loading
// a journal of many commits.
#include <benchmark/benchmark.h>

#include "qortest/tempdir.h"
#include "y4edbdll/y4edbdll.h"

using namespace qor::edb;

namespace {

// The name is five zero-padded digits, then "#P" and i: for i = 42, 100042 loses its leading 1 and
// gives "00042#P42". The padding holds up to i = 99999; at 100000 the digits start again at
// "00000".
EREC rec(int i) {
  EREC r{};
  r.JK = 101;
  r.FK = 1;
  r.FIP = i;
  r.OPRC_ID = -1;
  pstr_put(r.ENM, sizeof r.ENM, std::to_string(100000 + i).substr(1) + "#P" + std::to_string(i));
  return r;
}

void BM_PutEntity(benchmark::State& state) {
  qortest::TempDir dir;
  auto s = EntityStore::open(dir.path() / "B.QDB");
  int i = 0;
  // Id 0 asks for a new record, so the journal grows with each pass.
  for (auto _ : state) benchmark::DoNotOptimize(s->put_entity(0, rec(++i)));
}
BENCHMARK(BM_PutEntity);

void BM_NameSeek(benchmark::State& state) {
  qortest::TempDir dir;
  auto s = EntityStore::open(dir.path() / "B.QDB");
  for (int i = 1; i <= state.range(0); ++i) s->put_entity(0, rec(i));
  uint8_t edb[kEdbSize] = {};
  start_block(edb, s->dir());
  EDB_BLK_ALC(edb);
  uint8_t name[41];
  int i = 0;
  for (auto _ : state) {
    // Cycles through 1..range: after 10000 comes 10000 % 10000 + 1 = 1, so each search has a
    // match.
    i = i % int(state.range(0)) + 1;
    pstr_put(name, 41, std::to_string(i));
    EDB_NSEEK(edb, 1, name);
    int32_t id = 0;
    benchmark::DoNotOptimize(EDB_RTN(edb, &id));
  }
  EDB_BLK_FRE(edb);
}
BENCHMARK(BM_NameSeek)->Arg(10000);

void BM_OpenJournal(benchmark::State& state) {
  qortest::TempDir dir;
  {
    // The writing store is closed before the timing starts.
    auto s = EntityStore::open(dir.path() / "B.QDB");
    for (int i = 1; i <= state.range(0); ++i) s->put_entity(0, rec(i));
  }
  for (auto _ : state) {
    // A new Journal in each pass makes the whole load count.
    Journal j;
    benchmark::DoNotOptimize(j.open(dir.path() / "B.QDB" / "entity.jnl"));
  }
}
BENCHMARK(BM_OpenJournal)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
