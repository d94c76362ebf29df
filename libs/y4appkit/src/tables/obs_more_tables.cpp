// The accuracy table "精度ＤＢ" of traverse routes, the addition table
// "追加DB２" of profile points and the area table "面積ＤＢ" of parcels:
// one record per point number, got or changed-or-added by key.
#include <cstring>

#include "clients/appkit_clients.h"
#include "tables/obs_internal.h"
#include "y4appkit/nmrec.h"
#include "y4appkit/obs_tables.h"

using namespace appkit::obs;

namespace {

// Keeps one record per numbered route, profile point or parcel in three keyed tables, each
// described by a spec used both to make and to open it. A get turns the name into a five-character
// key, seeks it and copies the fields out. A put goes through upsert, which changes the record
// found or adds a new one with its key number. The caller supplies the table block and opens it
// first, since the seek needs the index. Fields are addressed by their place in these lists,
// counted from 1, so a list and the numbers used below must change together.
const TableSpec kAccuracyTable = {
    dbname("精度ＤＢ.DBF"), dbname("精度ＤＢ.IDX"), dbname("路線名"),
    {{dbname("路線名"), 'N', 5, 0}, {dbname("精度区分"), 'N', 2, 0}, {dbname("方向閉合"), 'R', 9, 4},
     {dbname("方向制限"), 'R', 9, 4}, {dbname("水平閉合"), 'R', 9, 4}, {dbname("水平制限"), 'R', 9, 4},
     {dbname("路線延長"), 'R', 8, 3}, {dbname("閉合差"), 'N', 8, 0}, {dbname("標高閉合"), 'R', 8, 3},
     {dbname("標高制限"), 'R', 8, 3}, {dbname("次数"), 'N', 3, 0}, {dbname("最短距離"), 'R', 8, 3},
     {dbname("測点数"), 'N', 4, 0}, {dbname("出発点"), 'N', 5, 0}, {dbname("後視点"), 'N', 5, 0},
     {dbname("出発方向"), 'R', 9, 4}, {dbname("到着点"), 'N', 5, 0}, {dbname("取付点"), 'N', 5, 0},
     {dbname("到着方向"), 'R', 9, 4}}};

// Field 1 is the key and fields 2 to 5 are all reals, the layout that kAllReal describes to
// read_four and write_four.
const TableSpec kAdditionTable = {
    dbname("追加DB２.DBF"), dbname("追加DB２.IDX"), dbname("点ＮＯ"),
    {{dbname("点ＮＯ"), 'N', 5, 0}, {dbname("追加距離"), 'R', 15, 7}, {dbname("離れ"), 'R', 15, 7},
     {dbname("地盤"), 'R', 15, 7}, {dbname("計画"), 'R', 15, 7}}};

// Fields 2 to 5 alternate real and integer. kAreaKinds must keep the same pattern.
const TableSpec kAreaTable = {
    dbname("面積ＤＢ.DBF"), dbname("面積ＤＢ.IDX"), dbname("地番"),
    {{dbname("地番"), 'N', 5, 0}, {dbname("座面積"), 'R', 18, 9}, {dbname("座面積ST"), 'N', 9, 0},
     {dbname("三面積"), 'R', 18, 9}, {dbname("三面積ST"), 'N', 9, 0}}};

// Fields 2 to 5 of a keyed record: reals, or real, int, real, int.
struct Four {
  // Both arrays are indexed by field number minus 2, and a field uses only the slot of its own
  // kind: field 3 of the area table is n[1], while r[1] stays 0.
  double r[4] = {};
  int32_t n[4] = {};
};

// False on a missed seek or a failed read, and then *out is untouched. The record is not sought a
// second time as in read_found, because nothing is written back from this buffer.
bool read_four(RDB_TABLE_BLOCK* b, const std::string& key, const bool is_int[4], Four* out) {
  uint8_t rec[kRdbRecordBytes];
  int32_t st = -1;
  if (!seek(b, key)) return false;
  RDB_GET(b, rec, &st);
  if (st != RDB_OK) return false;
  // Slot f is field f + 2, so the loop covers fields 2 to 5 and passes over the key in field 1.
  for (int f = 0; f < 4; ++f)
    is_int[f] ? get_int(b, rec, f + 2, &out->n[f]) : get_real(b, rec, f + 2, &out->r[f]);
  return true;
}

// All four values are replaced on a hit. On a miss the key number is put into a blank record
// first: a name "A   12" gives the key "   12", its first character being skipped, and field 1
// becomes 12.
void write_four(RDB_TABLE_BLOCK* b, const uint8_t* name, const bool is_int[4], const Four& v) {
  const std::string key = point_key(name);
  upsert(
      b, key,
      [&](uint8_t* rec) {
        for (int f = 0; f < 4; ++f)
          is_int[f] ? put_int(b, rec, f + 2, v.n[f]) : put_real(b, rec, f + 2, v.r[f]);
      },
      [&](uint8_t* rec) { put_int(b, rec, 1, point_number(key)); });
}

// True marks an integer field, false a real one, for fields 2 to 5 in order.
constexpr bool kAllReal[4] = {false, false, false, false};
// The kind picks whether an int32_t or a double is handed to the table library, so it has to agree
// with the field types in kAreaTable.
constexpr bool kAreaKinds[4] = {false, true, false, true};

// A number field of the record read, 0 when it cannot be read.
int32_t int_or_zero(RDB_TABLE_BLOCK* b, const uint8_t* rec, int32_t field) {
  int32_t v = 0;
  // A failed read may have left something in v, so the value is set back to 0 rather than passed
  // on.
  if (get_int(b, rec, field, &v) != RDB_OK) v = 0;
  return v;
}

// The same rule as int_or_zero, for real fields.
double real_or_zero(RDB_TABLE_BLOCK* b, const uint8_t* rec, int32_t field) {
  double v = 0;
  if (get_real(b, rec, field, &v) != RDB_OK) v = 0;
  return v;
}

// A point field as the entity name of its number (figure kind 1).
void point_name(RDB_TABLE_BLOCK* b, const uint8_t* rec, int32_t field, uint8_t* name41,
                int32_t* result) {
  // Zeroed first, so that a lookup that writes nothing yields a name of length 0. All 41 bytes are
  // then copied, the length byte and 40 characters.
  uint8_t enm[41] = {};
  GET_ENM_FM_NO(appkit::kept_edb(), 1, int_or_zero(b, rec, field), enm, result);
  std::memcpy(name41, enm, sizeof enm);
}

// The number a point name is stored under: the digits among its characters 2 to 6. A null or empty
// name gives 0.
int32_t name_number(const uint8_t* name) { return point_number(point_key(name)); }

}  // namespace

namespace appkit::obs {

void RDB_SEIDO_GEN() { make_table(kAccuracyTable); }
void RDB_SEID_OPEN(RDB_TABLE_BLOCK* block) { open_table(block, kAccuracyTable); }
void RDB_SEID_CLOSE(RDB_TABLE_BLOCK* block) { close_table(block); }

// On result 1 the caller's record is left as it was. A field that cannot be read does not fail the
// call but comes back as 0.
void RDB_SEID_GET(RDB_TABLE_BLOCK* block, const uint8_t* route, SEIDO_REC* record,
                  int32_t* result) {
  *result = 0;
  uint8_t rec[kRdbRecordBytes];
  int32_t st = -1;
  if (!seek(block, point_key(route))) {
    *result = 1;
    return;
  }
  RDB_GET(block, rec, &st);
  if (st != RDB_OK) {
    *result = 1;
    return;
  }
  // Filled locally and copied out in one go at the end, so the caller's record is replaced as a
  // whole.
  SEIDO_REC r{};
  r.accuracy_class = uint8_t(int_or_zero(block, rec, 2));
  r.direction_closure = real_or_zero(block, rec, 3);
  r.direction_limit = real_or_zero(block, rec, 4);
  r.horizontal_closure = real_or_zero(block, rec, 5);
  r.horizontal_limit = real_or_zero(block, rec, 6);
  r.route_length = real_or_zero(block, rec, 7);
  r.closure_error = int_or_zero(block, rec, 8);
  r.elevation_closure = real_or_zero(block, rec, 9);
  r.elevation_limit = real_or_zero(block, rec, 10);
  r.order = int16_t(int_or_zero(block, rec, 11));
  r.shortest_distance = real_or_zero(block, rec, 12);
  r.stations = int16_t(int_or_zero(block, rec, 13));
  // Each point_name call overwrites *result, so the value the caller sees is the one set for field
  // 18, the last of the four.
  point_name(block, rec, 14, r.start_point, result);
  point_name(block, rec, 15, r.backsight_point, result);
  r.start_direction = real_or_zero(block, rec, 16);
  point_name(block, rec, 17, r.end_point, result);
  point_name(block, rec, 18, r.closing_point, result);
  r.end_direction = real_or_zero(block, rec, 19);
  std::memcpy(record, &r, sizeof r);
}

// Writes fields 2 to 19 on a change as well as on an add, so the caller must pass a complete
// record; to alter one value, get the record first.
void RDB_SEID_PUT(RDB_TABLE_BLOCK* block, const uint8_t* route, SEIDO_REC* record) {
  SEIDO_REC r;
  std::memcpy(&r, record, sizeof r);
  const std::string key = point_key(route);
  upsert(
      block, key,
      [&](uint8_t* rec) {
        put_int(block, rec, 2, r.accuracy_class);
        put_real(block, rec, 3, r.direction_closure);
        put_real(block, rec, 4, r.direction_limit);
        put_real(block, rec, 5, r.horizontal_closure);
        put_real(block, rec, 6, r.horizontal_limit);
        put_real(block, rec, 7, r.route_length);
        put_int(block, rec, 8, r.closure_error);
        put_real(block, rec, 9, r.elevation_closure);
        put_real(block, rec, 10, r.elevation_limit);
        put_int(block, rec, 11, r.order);
        put_real(block, rec, 12, r.shortest_distance);
        put_int(block, rec, 13, r.stations);
        // Points are stored as numbers, without the first character of the name. RDB_SEID_GET
        // builds the names again by looking the numbers up.
        put_int(block, rec, 14, name_number(r.start_point));
        put_int(block, rec, 15, name_number(r.backsight_point));
        put_real(block, rec, 16, r.start_direction);
        put_int(block, rec, 17, name_number(r.end_point));
        put_int(block, rec, 18, name_number(r.closing_point));
        put_real(block, rec, 19, r.end_direction);
      },
      [&](uint8_t* rec) { put_int(block, rec, 1, point_number(key)); });
}

}  // namespace appkit::obs

extern "C" {

void RDB_ADDITION_GEN(void) { make_table(kAdditionTable); }
void RDB_ADDITION_OPEN(RDB_TABLE_BLOCK* block) { open_table(block, kAdditionTable); }
// The exported name is spelt so.
void RDB_ADDIRION_CLOSE(RDB_TABLE_BLOCK* block) { close_table(block); }

// The four outputs are written in both cases: the stored values with result 0, or zeros with
// result 1.
void RDB_ADDITION_GET(RDB_TABLE_BLOCK* block, const uint8_t* point, double* added, double* offset,
                      double* ground, double* plan, int32_t* result) {
  Four v;
  *result = read_four(block, point_key(point), kAllReal, &v) ? 0 : 1;
  if (*result != 0) v = Four{};
  *added = v.r[0];
  *offset = v.r[1];
  *ground = v.r[2];
  *plan = v.r[3];
}

void RDB_ADDITION_PUT(RDB_TABLE_BLOCK* block, const uint8_t* point, double added, double offset,
                      double ground, double plan) {
  Four v;
  // Slots follow the field order of kAdditionTable, and RDB_ADDITION_GET takes them out in the
  // same order.
  v.r[0] = added, v.r[1] = offset, v.r[2] = ground, v.r[3] = plan;
  write_four(block, point, kAllReal, v);
}

void RDB_MENSEKI_GEN(void) { make_table(kAreaTable); }
void RDB_MENSEKI_OPEN(RDB_TABLE_BLOCK* block) { open_table(block, kAreaTable); }
void RDB_MENSEKI_CLOSE(RDB_TABLE_BLOCK* block) { close_table(block); }

// Unlike RDB_ADDITION_GET, this leaves the four outputs untouched when the result is 1, so the
// caller has to test the result before using them.
void RDB_MENSEKI_GET(RDB_TABLE_BLOCK* block, const uint8_t* parcel, double* coordinate_area,
                     int32_t* coordinate_status, double* triangle_area,
                     int32_t* triangle_status, int32_t* result) {
  Four v;
  *result = 1;
  if (!read_four(block, point_key(parcel), kAreaKinds, &v)) return;
  *coordinate_area = v.r[0];
  *coordinate_status = v.n[1];
  *triangle_area = v.r[2];
  *triangle_status = v.n[3];
  *result = 0;
}

void RDB_MENSEKI_PUT(RDB_TABLE_BLOCK* block, const uint8_t* parcel, double coordinate_area,
                     int32_t coordinate_status, double triangle_area, int32_t triangle_status) {
  Four v;
  // The slot numbers run on across both arrays, 0 to 3 for fields 2 to 5, as kAreaKinds expects.
  v.r[0] = coordinate_area, v.n[1] = coordinate_status, v.r[2] = triangle_area,
  v.n[3] = triangle_status;
  write_four(block, parcel, kAreaKinds, v);
}

}  // extern "C"
