// TUF reader: sets ("SETS" ... "SETE") with the contour height of a
// contour-line set, and the auxiliary points "BPOINT".
#include <cstring>
#include <string>

#include "qcore/record.h"
#include "qcore/text.h"
#include "tuf/format.h"
#include "tuf/reader.h"
#include "tuf/rd_records.h"
#include "y4dbcal/y4dbcal.h"

namespace cnvrtr::tufin {

namespace {

// The open set: its record and the number of its first member (-1: none).
RD_SET g_set{};
int32_t g_start = -1;

// Writes the open set with every element appended since it opened.
void close_set(uint8_t* dbcb) {
  const int32_t end = next_element_number(dbcb);
  g_set.kind = 13;
  ElementOut out(dbcb);
  out.begin(&g_set, sizeof g_set);
  for (int32_t id = g_start; id > 0 && id < end; ++id) out.add(id);
  out.close();
  g_set.kind = 0;
  g_start = -1;
}

}  // namespace

void sets_run_begin() {
  g_set = RD_SET{};
  g_start = -1;
}

void sets_run_end(uint8_t* dbcb) {
  // A set the file never closed is closed with what it gathered, so its
  // members stay grouped and the next run starts with no set open.
  if (g_start <= 0) return sets_run_begin();
  log_record(kLogOpenSet, "TUF: set open at the end of the file, closed", std::string(g_set.name, 16));
  close_set(dbcb);
}

void SET_KEIJO(uint8_t* dbcb, std::string& st) {
  if (contains(st, "SETS")) {
    STRING_KEY_DEL(st, "SETS");
    if (!more(st)) return;
    int32_t kind = 0;
    std::string name;
    if (!INT_VALUE_RTN(st, kind) || !LONGSTRING_RTN(st, name)) return;
    g_start = next_element_number(dbcb);
    g_set = RD_SET{};
    g_set.kind = 13;
    g_set.set_kind = 0;
    qor::put_fixed(g_set.name, sizeof g_set.name, name);
    std::memset(g_set.msg, ' ', sizeof g_set.msg);
  } else if (contains(st, "SETE")) {
    // A "SETE" without its "SETS" writes nothing.
    if (g_start <= 0) return;
    close_set(dbcb);
  }
}

void CONTA_HVAL(uint8_t*, std::string& st) {
  if (g_start <= 0 || qor::get_fixed(g_set.name, sizeof g_set.name) != tuf::kContourSet) return;
  STRING_KEY_DEL(st, "CONTAH");
  double h = 0;
  if (!LONGREAL_VALUE_RTN(st, h)) return;
  qor::st_f32(g_set.msg, static_cast<float>(h));
  qor::st_i32(g_set.msg + 4, 1);
}

void HOJOTEN_KEIJO(uint8_t* dbcb, std::string& st) {
  STRING_KEY_DEL(st, "BPOINT");
  double v[2];
  if (!more(st) || !reals(st, v, 2)) return;
  RD_SIMPLE<2> rec{};
  std::memcpy(rec.v, v, sizeof v);
  rec.h = RD_HEAD{9, 0, 0};
  state().DATAHEAD.p_knd = 9;
  rec.id = ATT_MARK(dbcb, 1, 15, 1.0);
  put_element(dbcb, rec);
}

}  // namespace cnvrtr::tufin
