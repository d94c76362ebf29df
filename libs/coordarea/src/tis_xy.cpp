// Module TIS_XY.
#include "coordarea/tis_xy.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "qcore/text.h"
#include "y4appkit/subprc.h"
#include "y4rdbhea/y4rdbhea.h"

namespace coordarea {

namespace {

constexpr const char* kTable = "地籍座標.DBF";

RDB_TABLE_BLOCK g_table;
int32_t g_walk = 1;  // 0 while a further row may follow

qor::PStr pstr(std::string_view s) { return qor::PStr(s.substr(0, qor::safe_cut(s, 255))); }

// Characters 2 to 6 of the entity name as they stand.
std::string parcel_part(const uint8_t* name) {
  std::string n(qor::pstr_view(name).substr(0, 40));
  // Padding makes the substr below valid for a short name, where an empty one would throw. "
  // 7#A" gives "    7".
  n.resize(6, ' ');
  return n.substr(1, 5);
}

// The value of the digits of a text (others skipped).
int32_t digits_of(std::string_view s) {
  // "    7" gives 7, and a text without digits gives 0.
  double v = 0;
  for (char c : s)
    if (c >= '0' && c <= '9') v = v * 10 + (c - '0');
  return int32_t(std::lround(v));
}

// A number right-aligned in `width` characters, its first `width` kept.
std::string field_text(int32_t v, int width) {
  char t[16];
  std::snprintf(t, sizeof t, "%*d", width, int(v));
  // A number too wide for its column loses its last digits, so the key keeps its length: 123456 in
  // 5 characters becomes "12345".
  return std::string(t).substr(0, size_t(width));
}

int32_t int_field(const uint8_t* rec, int32_t field) {
  int32_t v = 0, st = 0;
  RDB_FIELD_GET(&g_table, rec, field, &v, &st);
  return v;
}

}  // namespace

void TISXY_GEN() {
  const RDB_FIELD_DEF fields[] = {rdb_field("画地ＮＯ", 'N', 5, 0), rdb_field("図郭ＮＯ", 'N', 5, 0),
                                  rdb_field("ＳＥＱＮＯ", 'N', 3, 0), rdb_field("中心Ｘ座標", 'R', 12, 4),
                                  rdb_field("中心Ｙ座標", 'R', 12, 4)};
  int32_t st = 0;
  RDB_GEN(5, fields, pstr(kTable).raw(), &st);
}

void STT_TISXY() {
  RDB_ACCESS_START(&g_table);
  int32_t st = RDB_NO_TABLE;
  RDB_OPN(&g_table, pstr(kTable).raw(), &st);
  // Made only when there is none: a file that does not read stays as it is.
  if (st == RDB_MISSING) {
    TISXY_GEN();
    RDB_OPN(&g_table, pstr(kTable).raw(), &st);
  }
  qor::PStr index("地籍座標.IDX");
  ZOKSEI_WORKFULL(index.raw());
  RDB_OPN_INDEX(&g_table, index.raw(), pstr("画地ＮＯ,図郭ＮＯ,ＳＥＱＮＯ").raw(), &st);
  // No walk is open yet: TISXY_GET answers status 1 until TISXY_GETSTR has set a starting row.
  g_walk = 1;
}

void END_TISXY() {
  int32_t st = 0;
  RDB_CLS_INDEX(&g_table, &st);
  RDB_CLS(&g_table, &st);
  RDB_ACCESS_END(&g_table);
}

void TISXY_ADD(const uint8_t* name, int32_t sheet, int32_t seq, double x, double y) {
  const std::string part = parcel_part(name);
  // The key has the widths of the indexed number fields, 5, 5 and 3: parcel 7, sheet 5, row 1 is "
  // 7    5  1". Other padding would not match the index.
  const std::string key = part + field_text(sheet, 5) + field_text(seq, 3);
  uint8_t rec[kRdbRecordBytes];
  std::memset(rec, ' ', sizeof rec);
  int32_t st = RDB_NO_TABLE;
  RDB_SEK(&g_table, pstr(key).raw(), &st);
  const bool found = st == RDB_OK;
  if (found) {
    // An existing row is read first, so that only its two coordinates change and its key fields go
    // back as they were.
    RDB_GET(&g_table, rec, &st);
    if (st != RDB_OK) return;
  }
  RDB_FIELD_PUT(&g_table, rec, 4, &x, &st);
  RDB_FIELD_PUT(&g_table, rec, 5, &y, &st);
  if (found) {
    RDB_CHG(&g_table, rec, &st);
    return;
  }
  const int32_t number = digits_of(part);
  RDB_FIELD_PUT(&g_table, rec, 1, &number, &st);
  RDB_FIELD_PUT(&g_table, rec, 2, &sheet, &st);
  RDB_FIELD_PUT(&g_table, rec, 3, &seq, &st);
  RDB_ADD(&g_table, rec, &st);
}

// Deletes the parcel's rows on whatever sheet, one at a time, seeking afresh after each delete.
void TISXY_DEL(const uint8_t* name) {
  const std::string part = parcel_part(name);
  const int32_t number = digits_of(part);
  // Sheet 0 without a row number sorts before the parcel's real rows. The key need not match a
  // row, so the seek's status is not tested; the row then read is compared with the parcel number
  // instead.
  const std::string key = part + "    0";
  for (;;) {
    int32_t st = RDB_NO_TABLE;
    RDB_SEK(&g_table, pstr(key).raw(), &st);
    uint8_t rec[kRdbRecordBytes];
    RDB_GET(&g_table, rec, &st);
    if (st != RDB_OK || int_field(rec, 1) != number) return;
    RDB_DEL(&g_table, &st);
    // Without this exit a row that cannot be deleted would be found again without end.
    if (st != RDB_OK) return;
  }
}

// Counts the rows of a parcel on a sheet and opens the walk for TISXY_GET. TISXY_ADD and TISXY_DEL
// seek in the same table, so calling them during a walk moves its place.
void TISXY_GETSTR(const uint8_t* name, int32_t sheet, int32_t* count) {
  *count = 0;
  const std::string part = parcel_part(name);
  const int32_t number = digits_of(part);
  const std::string key = part + field_text(sheet, 5) + "  0";
  int32_t st = RDB_NO_TABLE;
  RDB_SEK(&g_table, pstr(key).raw(), &st);
  for (int32_t read = RDB_OK; read == RDB_OK;) {
    uint8_t rec[kRdbRecordBytes];
    RDB_GET(&g_table, rec, &read);
    // Rows of one parcel and sheet are neighbours in index order, so the first foreign row ends
    // the count.
    if (read != RDB_OK || int_field(rec, 1) != number || int_field(rec, 2) != sheet) break;
    ++*count;
    RDB_SKP(&g_table, &read);
  }
  // Counting has moved past the rows, so the seek is repeated to put the walk on the first one.
  RDB_SEK(&g_table, pstr(key).raw(), &st);
  g_walk = 0;
}

// Gives the current row and steps on. Status 1 with zero coordinates means no further row. The
// name and sheet must be those given to TISXY_GETSTR.
void TISXY_GET(const uint8_t* name, int32_t sheet, double* x, double* y, int32_t* status) {
  *status = 0;
  *x = 0;
  *y = 0;
  if (g_walk != 0) {
    *status = 1;
    return;
  }
  uint8_t rec[kRdbRecordBytes];
  RDB_GET(&g_table, rec, &g_walk);
  if (g_walk != RDB_OK) {
    *status = 1;
    return;
  }
  const int32_t number = digits_of(parcel_part(name));
  if (int_field(rec, 1) != number || int_field(rec, 2) != sheet) {
    *status = 1;
    return;
  }
  int32_t st = 0;
  RDB_FIELD_GET(&g_table, rec, 4, x, &st);
  RDB_FIELD_GET(&g_table, rec, 5, y, &st);
  // The result of the step goes to g_walk, not to the caller: the last row is still returned with
  // status 0, and the next call reports the end.
  RDB_SKP(&g_table, &g_walk);
}

}  // namespace coordarea
