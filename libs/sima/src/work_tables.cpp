// Work tables of the load (one set per process).
#include "sima/work_tables.h"

namespace sima {

// Gives access to the process's shared work tables, which are initialised, cleared and released
// together.
WorkTables& work() {
  static WorkTables t;
  return t;
}

void MEM_POSCAL(int32_t i, int32_t& page, int32_t& slot) {
  // Counts from 1 with 100 slots a page: item 100 is page 1 slot 100, item 101 page 2 slot 1.
  page = (i - 1) / 100 + 1;
  slot = (i - 1) % 100 + 1;
}

void ALL_MEM_INIT() {
  ALL_MEM_FINI();
  auto& t = work();
  t.P.reset_dropped();
  t.L.reset_dropped();
  t.S.reset_dropped();
  t.R.reset_dropped();
}

void ALL_MEM_CLR() {
  auto& t = work();
  t.P.clear();
  t.L.clear();
  t.S.clear();
  t.R.clear();
}

void ALL_MEM_FINI() {
  auto& t = work();
  t.P.release();
  t.L.release();
  t.S.release();
  t.R.release();
}

}  // namespace sima
