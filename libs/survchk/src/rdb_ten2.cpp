// The reference-point table 点ＤＢ２ (module RDB_TEN2).
#include "survchk/ten2.h"

#include <cmath>
#include <cstring>
#include <string>

#include "qcore/text.h"
#include "y4appkit/obs_keys.h"
#include "y4appkit/obs_tables.h"
#include "y4appkit/subprc.h"
#include "y4rdbhea/y4rdbhea.h"

namespace survchk {

namespace {

// Stores provisional coordinates by point number in one table shared by the whole process, usable
// between STT_RKIJUN_TEN and END_RKIJUN_TEN. The horizontal and height functions run the same
// search, write and check code and differ only in the route field they pass. Ownership rests on
// comparing route numbers: the lower number wins, and each kind of route has its own owner in the
// record.
constexpr int kFieldX = 2, kFieldRouteH = 8, kFieldRouteZ = 9;
// The largest number that fits the five-digit route fields, so a point nobody owns yields to any
// lower route.
constexpr int32_t kNoRoute = 99999;

struct FieldSpec {
  const char* name;
  char type;
  uint8_t width, decimals;
};
// The order is the field numbering, counted from 1: moving a row would break the field constants
// above and the order in `value_at`.
constexpr FieldSpec kFields[] = {
    {"点ＮＯ", 'N', 5, 0},     {"仮Ｘ値", 'R', 12, 4},     {"仮Ｙ値", 'R', 12, 4},
    {"仮Ｚ値", 'R', 12, 4},    {"標準偏差Ｘ", 'R', 7, 4},  {"標準偏差Ｙ", 'R', 7, 4},
    {"標準偏差Ｚ", 'R', 7, 4}, {"水平路ＮＯ", 'N', 5, 0},  {"高低路ＮＯ", 'N', 5, 0},
};

RDB_TABLE_BLOCK table{};
bool open = false;

qor::PStr work_path(const char* name) {
  qor::PStr p(name);
  ZOKSEI_WORKFULL(p.raw());
  return p;
}

qor::PStr key_of(const uint8_t* name) { return qor::PStr(appkit::obs::point_key(name)); }

// Valid for fields 2 to 7 only; the index is not checked.
double* value_at(Ten2Values* v, int field) {
  double* all[] = {&v->x, &v->y, &v->z, &v->sx, &v->sy, &v->sz};
  return all[field - kFieldX];
}

void serch(const uint8_t* name, int route_field, Ten2Values* values, int32_t* route,
           int32_t* status) {
  *values = {};
  *route = 0;
  // Stands as the answer when no table is open, with the values and route already zeroed.
  int32_t st = RDB_NO_TABLE;
  if (open) RDB_SEK(&table, key_of(name).raw(), &st);
  *status = st;
  if (st != 0) return;
  uint8_t rec[kRdbRecordBytes] = {};
  RDB_GET(&table, rec, &st);
  if (st != 0) {
    *status = st;
    return;
  }
  for (int f = kFieldX; f < kFieldX + 6; ++f) RDB_FIELD_GET(&table, rec, f, value_at(values, f), &st);
  RDB_FIELD_GET(&table, rec, route_field, route, &st);
}

// Answers 0 when the point was written (or, owned by a lower route, kept
// as it was), otherwise the first refused call's status; a refused field
// leaves the stored record as it was.
int32_t write(const uint8_t* name, int route_field, const Ten2Values& given, int32_t mode,
              int32_t route) {
  if (!open) return RDB_NO_TABLE;
  Ten2Values values = given;
  bool allowed = true;
  int32_t st = 0;
  const qor::PStr key = key_of(name);
  RDB_SEK(&table, key.raw(), &st);
  const bool found = st == 0;
  // Not found and end of table both mean a new point; any other status ends the write before
  // anything is changed.
  if (!found && st != RDB_NOT_FOUND && st != RDB_END) return st;
  uint8_t rec[kRdbRecordBytes] = {};
  if (found) {
    RDB_GET(&table, rec, &st);
    if (st != 0) return st;
    int32_t stored = 0;
    RDB_FIELD_GET(&table, rec, route_field, &stored, &st);
    // With stored route 3, route 5 changes nothing and still answers 0, while routes 3 and 2 may
    // write. The unchanged record is simply put back below.
    if (mode == 1 && route > stored) allowed = false;
  } else {
    std::memset(rec, ' ', sizeof rec);
    // Both route fields start unowned, so a point first written by a horizontal route is still
    // free for a height route.
    int32_t none = kNoRoute;
    RDB_FIELD_PUT(&table, rec, kFieldRouteH, &none, &st);
    if (st == 0) RDB_FIELD_PUT(&table, rec, kFieldRouteZ, &none, &st);
    if (st != 0) return st;
  }
  if (allowed) {
    // Fields are changed in the local record only; the table sees them at RDB_CHG or RDB_ADD, so a
    // refused value leaves the stored point intact.
    for (int f = kFieldX; f < kFieldX + 6 && st == 0; ++f)
      RDB_FIELD_PUT(&table, rec, f, value_at(&values, f), &st);
    if (mode == 1 && st == 0) RDB_FIELD_PUT(&table, rec, route_field, &route, &st);
    if (st != 0) return st;
  }
  if (found) {
    RDB_CHG(&table, rec, &st);
  } else {
    double digits = 0;
    RDB_SETREAL(key.raw(), 1, 5, &digits);
    // The number passes through a double, so it is rounded rather than truncated.
    int32_t number = int32_t(std::lround(digits));
    RDB_FIELD_PUT(&table, rec, 1, &number, &st);
    if (st == 0) RDB_ADD(&table, rec, &st);
  }
  return st;
}

// Also true without an open table, since the search then answers a nonzero status.
bool check(const uint8_t* name, int route_field, int32_t route) {
  Ten2Values v;
  int32_t stored = 0, st = 0;
  serch(name, route_field, &v, &stored, &st);
  return st != 0 || route <= stored;
}

}  // namespace

int32_t RDB_TEN_GEN() {
  RDB_FIELD_DEF defs[std::size(kFields)];
  for (size_t f = 0; f < std::size(kFields); ++f) {
    std::memset(&defs[f], 0, sizeof defs[f]);
    qor::pstr_set(defs[f].name, kFields[f].name, 10);
    defs[f].type = kFields[f].type;
    defs[f].width = kFields[f].width;
    defs[f].decimals = kFields[f].decimals;
  }
  int32_t st = 0;
  RDB_FULLNAME_GEN(int32_t(std::size(kFields)), defs, work_path("点ＤＢ２.DBF").raw(), &st);
  return st;
}

int32_t STT_RKIJUN_TEN() {
  if (open) END_RKIJUN_TEN();
  RDB_ACCESS_START(&table);
  const qor::PStr path = work_path("点ＤＢ２.DBF");
  int32_t st = 0;
  RDB_FULLNAME_OPN(&table, path.raw(), &st);
  // Only a missing file is made new; any other failure goes back to the caller with the file
  // untouched.
  if (st == RDB_MISSING && RDB_TEN_GEN() == 0) RDB_FULLNAME_OPN(&table, path.raw(), &st);
  if (st == 0) {
    // Without its order a point would never be found, and every write
    // would add it again.
    RDB_OPN_INDEX(&table, work_path("点ＤＢ２.IDX").raw(), qor::PStr("点ＮＯ").raw(), &st);
    if (st != 0) {
      // A separate status keeps the index error in `st` from being overwritten by the close.
      int32_t closed = 0;
      RDB_CLS(&table, &closed);
    }
  }
  if (st != 0) {  // a file that is no table is left as it is
    RDB_ACCESS_END(&table);
    return st;
  }
  // Set only once table and index are both open, because END_RKIJUN_TEN closes both when it sees
  // this flag.
  open = true;
  return 0;
}

// The index is closed before its table; a call without an open table does nothing.
void END_RKIJUN_TEN() {
  if (!open) return;
  int32_t st = 0;
  RDB_CLS_INDEX(&table, &st);
  RDB_CLS(&table, &st);
  RDB_ACCESS_END(&table);
  open = false;
}

void RKIJUN_TEN_SERCH_SUIHEI(const uint8_t* name, Ten2Values* values, int32_t* route,
                             int32_t* status) {
  serch(name, kFieldRouteH, values, route, status);
}

void RKIJUN_TEN_SERCH_KOUTEI(const uint8_t* name, Ten2Values* values, int32_t* route,
                             int32_t* status) {
  serch(name, kFieldRouteZ, values, route, status);
}

int32_t RKIJUN_TEN_WRITE_SUIHEI(const uint8_t* name, const Ten2Values& values, int32_t mode,
                                int32_t route) {
  return write(name, kFieldRouteH, values, mode, route);
}

int32_t RKIJUN_TEN_WRITE_KOUTEI(const uint8_t* name, const Ten2Values& values, int32_t mode,
                                int32_t route) {
  return write(name, kFieldRouteZ, values, mode, route);
}

bool RKIJUN_TEN_CHECK_SUIHEI(const uint8_t* name, int32_t route) {
  return check(name, kFieldRouteH, route);
}

bool RKIJUN_TEN_CHECK_KOUTEI(const uint8_t* name, int32_t route) {
  return check(name, kFieldRouteZ, route);
}

}  // namespace survchk
