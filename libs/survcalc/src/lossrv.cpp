// The route-accuracy table "路線精度.DBZ" of the work folder.
#include <cstddef>
#include <cstring>
#include <string>

#include "qcore/text.h"
#include "survcalc/route_accuracy.h"
#include "y4appkit/subprc.h"
#include "y4rdbhea/y4rdbhea.h"

namespace {

// Keeps one accuracy record per route number in an indexed table of the work folder, creating the
// table when it is missing. Two parallel lists drive the transfer: one describes the 19 fields,
// the other gives the place of each value in LOS_REC, and both must keep the same order. LOS_STT
// opens the shared table block and LOS_END releases it. Seeks and the top and skip calls choose
// the current record, on which reading, changing and deleting act.
constexpr const char* kTable = "路線精度.DBZ";
constexpr const char* kIndex = "路線精度.IDX";
constexpr const char* kKey = "路線名";

// The type decides how a value travels: 'N' as a 32-bit integer, 'R' as a double. The member of
// LOS_REC at the matching offset must have that size.
struct Field {
  const char* name;
  char type;
  uint8_t width, decimals;
};

// The 19 fields in record order; "N" fields are the integers of LOS_REC.
const Field kFields[19] = {
    {"路線名", 'N', 5, 0},    {"精度区分", 'N', 4, 0},  {"方向閉合", 'R', 14, 4},
    {"方向制限", 'R', 14, 4}, {"水平閉合", 'R', 14, 4}, {"水平制限", 'R', 14, 4},
    {"路線延長", 'R', 14, 4}, {"閉合差", 'N', 8, 0},    {"標高閉合", 'R', 14, 4},
    {"標高制限", 'R', 14, 4}, {"次数", 'N', 4, 0},      {"最短距離", 'R', 14, 4},
    {"測点数", 'N', 5, 0},    {"出発点", 'N', 6, 0},    {"後視点", 'N', 6, 0},
    {"出発方向", 'R', 14, 4}, {"到着点", 'N', 6, 0},    {"取付点", 'N', 6, 0},
    {"到着方向", 'R', 14, 4},
};

RDB_TABLE_BLOCK g_table;
// True only once the table itself is open; access to the block may have been started without it.
bool g_open = false;

// Places of the 19 values in a record, in field order.
const size_t kOffsets[19] = {
    offsetof(LOS_REC, route),           offsetof(LOS_REC, accuracy_class),
    offsetof(LOS_REC, direction_closure), offsetof(LOS_REC, direction_limit),
    offsetof(LOS_REC, position_closure), offsetof(LOS_REC, position_limit),
    offsetof(LOS_REC, route_length),    offsetof(LOS_REC, closure),
    offsetof(LOS_REC, height_closure),  offsetof(LOS_REC, height_limit),
    offsetof(LOS_REC, order),           offsetof(LOS_REC, shortest_side),
    offsetof(LOS_REC, stations),        offsetof(LOS_REC, start_point),
    offsetof(LOS_REC, backsight_point), offsetof(LOS_REC, start_direction),
    offsetof(LOS_REC, arrival_point),   offsetof(LOS_REC, connection_point),
    offsetof(LOS_REC, arrival_direction)};

// Gives a byte address that callers use with memcpy, so one loop can serve both value sizes. f
// must lie in 0 to 18.
uint8_t* value_of(LOS_REC* r, int f) { return reinterpret_cast<uint8_t*>(r) + kOffsets[f]; }

qor::PStr work_path(const char* name) {
  qor::PStr p(name);
  ZOKSEI_WORKFULL(p.raw());
  return p;
}

// Builds the definitions from kFields. A change to that list therefore shapes only tables created
// later, while existing ones keep their fields and are still read by name.
int32_t make_table(const qor::PStr& path) {
  RDB_FIELD_DEF defs[19];
  for (int f = 0; f < 19; ++f) {
    std::memset(&defs[f], 0, sizeof defs[f]);
    qor::pstr_set(defs[f].name, kFields[f].name, 10);
    defs[f].type = kFields[f].type;
    defs[f].width = kFields[f].width;
    defs[f].decimals = kFields[f].decimals;
  }
  int32_t st = RDB_IO;
  RDB_FULLNAME_GEN(19, defs, path.raw(), &st);
  return st;
}

// The width of 5 matches that of the route field, which is the index key.
qor::PStr key_of(int32_t route) {
  qor::PStr k;
  ZOK_INTSTR(route, 5, k.raw());
  return k;
}

// Reads the 19 fields of a record buffer; the first failing status.
int32_t read_fields(const uint8_t* buf, LOS_REC* out) {
  // Works on a copy, so a field that fails halfway leaves the caller's record untouched.
  LOS_REC r = *out;
  for (int f = 0; f < 19; ++f) {
    qor::PStr name(kFields[f].name);
    int32_t st = RDB_NO_TABLE;
    if (kFields[f].type == 'N') {
      int32_t v = 0;
      RDB_FIELD_GT2(&g_table, buf, name.raw(), &v, &st);
      if (st != RDB_OK) return st;
      std::memcpy(value_of(&r, f), &v, sizeof v);
    } else {
      double v = 0;
      RDB_FIELD_GT2(&g_table, buf, name.raw(), &v, &st);
      if (st != RDB_OK) return st;
      std::memcpy(value_of(&r, f), &v, sizeof v);
    }
  }
  *out = r;
  return RDB_OK;
}

}  // namespace

extern "C" {

void LOS_STT(void) {
  if (g_open) LOS_END();
  RDB_ACCESS_START(&g_table);
  const qor::PStr path = work_path(kTable);
  int32_t st = RDB_NO_TABLE;
  RDB_FULLNAME_OPN(&g_table, path.raw(), &st);
  // Only a missing table is created and opened again; any other failure, such as a damaged file,
  // is not answered by making a new one.
  if (st == RDB_MISSING && make_table(path) == RDB_OK) RDB_FULLNAME_OPN(&g_table, path.raw(), &st);
  // Access stays started after a failed open, so LOS_END is still needed.
  if (st != RDB_OK) return;
  g_open = true;
  const qor::PStr index = work_path(kIndex), key(kKey);
  RDB_OPN_INDEX(&g_table, index.raw(), key.raw(), &st);
}

bool LOS_IS_OPEN(void) { return g_open; }

// Finds out by a trial open and closes again, which can create the table as a side effect. A table
// that is already open is left as it is.
bool LOS_CAN_WRITE(void) {
  if (g_open) return true;
  LOS_STT();
  const bool open = g_open;
  LOS_END();
  return open;
}

void LOS_SEK(int32_t route, int32_t* status) {
  const qor::PStr key = key_of(route);
  *status = RDB_NO_TABLE;
  RDB_SEK(&g_table, key.raw(), status);
}

// A seek followed by a read of the record it found; if the seek fails, the record is not touched.
void LOS_GET(int32_t route, LOS_REC* record, int32_t* status) {
  LOS_SEK(route, status);
  if (*status != RDB_OK) return;
  LOS_READ(record, status);
}

void LOS_PUT(int32_t route, const LOS_REC* record, int32_t* status) {
  uint8_t buf[kRdbRecordBytes];
  std::memset(buf, ' ', sizeof buf);
  LOS_REC r = *record;
  // The route argument wins over the number in the record, so the stored key and the key sought
  // below agree.
  r.route = route;
  *status = g_open ? RDB_OK : RDB_NO_TABLE;
  // The status doubles as the loop condition: a closed table or the first failing field ends the
  // packing, and nothing is written.
  for (int f = 0; f < 19 && *status == RDB_OK; ++f) {
    qor::PStr name(kFields[f].name);
    if (kFields[f].type == 'N') {
      int32_t v = 0;
      std::memcpy(&v, value_of(&r, f), sizeof v);
      RDB_FIELD_PT2(&g_table, buf, name.raw(), &v, status);
    } else {
      double v = 0;
      std::memcpy(&v, value_of(&r, f), sizeof v);
      RDB_FIELD_PT2(&g_table, buf, name.raw(), &v, status);
    }
  }
  if (*status != RDB_OK) return;
  // Kept apart from *status, since a route that is not found leads to an added record and not to
  // an error.
  int32_t seek = RDB_NO_TABLE;
  LOS_SEK(route, &seek);
  if (seek == RDB_OK)
    RDB_CHG(&g_table, buf, status);
  else
    RDB_ADD(&g_table, buf, status);
}

void LOS_DEL(int32_t route, int32_t* status) {
  LOS_SEK(route, status);
  if (*status == RDB_OK) RDB_DEL(&g_table, status);
}

// The count stays 0 when the table cannot be counted, as no status is returned.
void LOS_MAX(int32_t* count) {
  int32_t st = RDB_NO_TABLE;
  *count = 0;
  RDB_KEY_COUNT(&g_table, count, &st);
}

void LOS_TOP(int32_t* status) { RDB_TOP(&g_table, status); }

void LOS_SKP(int32_t* status) { RDB_SKP(&g_table, status); }

// Takes whatever record is current after LOS_SEK, LOS_TOP or LOS_SKP. Any failure leaves the
// caller's record as it was.
void LOS_READ(LOS_REC* record, int32_t* status) {
  uint8_t buf[kRdbRecordBytes];
  RDB_GET(&g_table, buf, status);
  if (*status != RDB_OK) return;
  *status = read_fields(buf, record);
}

void LOS_END(void) {
  int32_t st = 0;
  // Index and table are closed only if the open succeeded, but the access is ended in every case,
  // which balances the start made by an LOS_STT whose open failed.
  if (g_open) {
    RDB_CLS_INDEX(&g_table, &st);
    RDB_CLS(&g_table, &st);
  }
  RDB_ACCESS_END(&g_table);
  g_open = false;
}

}  // extern "C"
