// The cadastral check-point table "地籍点検.DBF".
#include <cstring>

#include "qcore/text.h"
#include "survcalc/tisten.h"
#include "y4appkit/subprc.h"
#include "y4rdbhea/y4rdbhea.h"

namespace {

// Keeps one record per check point, with instrument, backsight, kind and a coordinate pair, in a
// table found by point number. One table block is shared by all functions, so TS_TEN_STT has to
// run before the others and TS_TEN_END after them. The block also holds the current record:
// TS_TEN_TOP and TS_TEN_SKP move it and TS_TEN_READ reads it. Functions that seek a point or count
// records move it too, so calling them inside such a loop loses the place.
constexpr const char* kTable = "地籍点検.DBF";
constexpr const char* kIndex = "地籍点検.IDX";

struct Field {
  const char* name;
  char type;
  uint8_t width, decimals;
};
const Field kFields[6] = {
    {"測　点", 'N', 5, 0}, {"器械点", 'N', 5, 0}, {"後視点", 'N', 5, 0},
    {"区分", 'N', 2, 0},   {"Ｘ値", 'R', 12, 4},  {"Ｙ値", 'R', 12, 4},
};
// These numbers are 1-based positions in kFields, so the two must keep the same order.
enum : int32_t { kPoint = 1, kInstrument, kBacksight, kKind, kX, kY };

RDB_TABLE_BLOCK g_table;
bool g_started = false;

// The six values of a record.
struct Row {
  int32_t point = 0, instrument = 0, backsight = 0, kind = 0;
  double x = 0, y = 0;
};

void make_table() {
  RDB_FIELD_DEF defs[6];
  for (int f = 0; f < 6; ++f) {
    std::memset(&defs[f], 0, sizeof defs[f]);
    qor::pstr_set(defs[f].name, kFields[f].name, 10);
    defs[f].type = kFields[f].type;
    defs[f].width = kFields[f].width;
    defs[f].decimals = kFields[f].decimals;
  }
  const qor::PStr name(kTable);
  int32_t st = 0;
  RDB_GEN(6, defs, name.raw(), &st);
}

// Seek the point's key: true on a hit.
bool seek(int32_t point, int32_t* status = nullptr) {
  qor::PStr key;
  // The number is written five wide, the width of the point field the index is built on.
  SET_STR(point, key.raw());
  int32_t st = RDB_NO_TABLE;
  RDB_SEK(&g_table, key.raw(), &st);
  if (status) *status = st;
  return st == RDB_OK;
}

// The current record: false when it cannot be read.
bool read_row(Row* row) {
  uint8_t rec[kRdbRecordBytes];
  int32_t st = RDB_NO_TABLE;
  RDB_GET(&g_table, rec, &st);
  if (st != RDB_OK) return false;
  // Values are gathered in a local row and copied at the end, so a failed read leaves the caller's
  // row unchanged.
  Row r;
  int32_t* ints[4] = {&r.point, &r.instrument, &r.backsight, &r.kind};
  // Field f goes to ints[f - 1], which works because the four integer fields come first and in
  // this order.
  for (int32_t f = kPoint; f <= kKind && st == RDB_OK; ++f)
    RDB_FIELD_GET(&g_table, rec, f, ints[f - 1], &st);
  if (st == RDB_OK) RDB_FIELD_GET(&g_table, rec, kX, &r.x, &st);
  if (st == RDB_OK) RDB_FIELD_GET(&g_table, rec, kY, &r.y, &st);
  if (st != RDB_OK) return false;
  *row = r;
  return true;
}

// Fields 2 to 6 into a record buffer.
void put_values(uint8_t* rec, const Row& r) {
  // The point is left out because a change keeps it; TS_TEN_PUT adds it for a new record.
  int32_t st = 0;
  RDB_FIELD_PUT(&g_table, rec, kInstrument, &r.instrument, &st);
  RDB_FIELD_PUT(&g_table, rec, kBacksight, &r.backsight, &st);
  RDB_FIELD_PUT(&g_table, rec, kKind, &r.kind, &st);
  RDB_FIELD_PUT(&g_table, rec, kX, &r.x, &st);
  RDB_FIELD_PUT(&g_table, rec, kY, &r.y, &st);
}

}  // namespace

extern "C" {

void SET_STR(int32_t value, uint8_t* text) { ZOK_INTSTR(value, 5, text); }

void TS_TEN_STT(void) {
  // A second start closes the open table first, so the shared block is not taken over while in
  // use.
  if (g_started) TS_TEN_END();
  RDB_ACCESS_START(&g_table);
  g_started = true;
  const qor::PStr name(kTable);
  int32_t st = RDB_NO_TABLE;
  RDB_OPN(&g_table, name.raw(), &st);
  // When the open fails the table is generated with its six fields and opened once more.
  if (st != RDB_OK) {
    make_table();
    RDB_OPN(&g_table, name.raw(), &st);
  }
  qor::PStr index(kIndex);
  ZOKSEI_WORKFULL(index.raw());
  const qor::PStr key(kFields[0].name);
  RDB_OPN_INDEX(&g_table, index.raw(), key.raw(), &st);
}

void TS_TEN_END(void) {
  if (!g_started) return;
  int32_t st = 0;
  // Closing runs against the order of opening: index, table, then the access itself.
  RDB_CLS_INDEX(&g_table, &st);
  RDB_CLS(&g_table, &st);
  RDB_ACCESS_END(&g_table);
  g_started = false;
}

void TS_TEN_GET(int32_t point, int32_t* instrument, int32_t* backsight, int32_t* kind, double* x,
                double* y, int32_t* status) {
  Row r;
  // An unknown point or an unreadable record gives zeros in all outputs.
  if (!seek(point, status) || !read_row(&r)) r = Row{};
  *instrument = r.instrument;
  *backsight = r.backsight;
  *kind = r.kind;
  *x = r.x;
  *y = r.y;
}

void TS_TEN_PUT(int32_t point, int32_t instrument, int32_t backsight, int32_t kind, double x,
                double y) {
  uint8_t rec[kRdbRecordBytes];
  int32_t st = 0;
  const Row r{point, instrument, backsight, kind, x, y};
  if (seek(point)) {
    RDB_GET(&g_table, rec, &st);
    if (st != RDB_OK) return;  // the record left between seek and read
    put_values(rec, r);
    RDB_CHG(&g_table, rec, &st);
    return;
  }
  std::memset(rec, ' ', sizeof rec);
  put_values(rec, r);
  RDB_FIELD_PUT(&g_table, rec, kPoint, &point, &st);
  RDB_ADD(&g_table, rec, &st);
}

void TS_TEN_CHK(int32_t point, int32_t instrument, int32_t backsight, int32_t* kind, bool* found) {
  Row r;
  *found = false;
  // On a miss kind is left untouched. On a hit it is set even when instrument or backsight differ
  // and found stays false.
  if (!seek(point) || !read_row(&r)) return;
  *kind = r.kind;
  *found = r.instrument == instrument && r.backsight == backsight;
}

void TS_TEN_CNT(int32_t kind, int32_t* count) {
  *count = 0;
  int32_t st = RDB_NO_TABLE;
  Row r;
  for (RDB_TOP(&g_table, &st); st == RDB_OK; RDB_SKP(&g_table, &st)) {
    if (!read_row(&r)) break;
    // Kind 3 counts the records of all kinds.
    if (kind == 3 || r.kind == kind) ++*count;
  }
}

void TS_TEN_TOP(int32_t* status) { RDB_TOP(&g_table, status); }

void TS_TEN_SKP(int32_t* status) { RDB_SKP(&g_table, status); }

void TS_TEN_READ(int32_t* point, int32_t* instrument, int32_t* backsight, int32_t* kind,
                 double* x, double* y, int32_t* status) {
  Row r;
  *status = read_row(&r) ? 0 : 1;
  if (*status != 0) r = Row{};
  *point = r.point;
  *instrument = r.instrument;
  *backsight = r.backsight;
  *kind = r.kind;
  *x = r.x;
  *y = r.y;
}

void TS_TEN_DEL(int32_t point, int32_t* status) {
  // A point that is not there answers 1; otherwise the status is the one RDB_DEL gives.
  if (!seek(point)) {
    *status = 1;
    return;
  }
  RDB_DEL(&g_table, status);
}

}  // extern "C"
