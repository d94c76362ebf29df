// Internal routines of the observation tables: point keys from entity
// names, packed angles, opening a table of the sheet data folder with
// creation, exact seeks, and the accuracy table of traverse routes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qcore/literals.h"
#include "qcore/record.h"
#include "y4appkit/obs_keys.h"
#include "y4rdbhea/y4rdbhea.h"

namespace appkit::obs {

// A table's file, key and field names as its files hold them: code page
// 932 in every build, the fuzz build's UTF-8 literals too.
inline const char* dbname(const char* literal) { return qor::cp932_literal(literal); }

// A table of the sheet data folder: file, index file, key expression and
// field descriptors (name, type, width, decimals).
struct FieldSpec {
  const char* name;
  char type;
  uint8_t width;
  uint8_t decimals;
};
struct TableSpec {
  const char* file;
  const char* index;
  const char* key;
  std::vector<FieldSpec> fields;
};

extern const TableSpec kAngleTable;
extern const TableSpec kDistanceTable;

// The number of a five-character key: the value of its digits.
int32_t point_number(const std::string& key5);

// Makes the table (RDB_FULLNAME_GEN in the sheet data folder); status.
int32_t make_table(const TableSpec& spec);
// ACCESS_START, open (creating the table only when its file is missing)
// and open the index. Answers the status of the index open, or of the
// table open when that failed (the block then holds no table).
int32_t open_table(RDB_TABLE_BLOCK* block, const TableSpec& spec);
// CLS_INDEX, CLS, ACCESS_END.
void close_table(RDB_TABLE_BLOCK* block);

// Seek: true on an exact hit.
bool seek(RDB_TABLE_BLOCK* block, const std::string& key);
// A blank record buffer.
void blank(uint8_t* record);

// Field transfers (status not examined by the callers that ignore it).
int32_t put_int(RDB_TABLE_BLOCK* b, uint8_t* rec, int32_t field, int32_t v);
int32_t put_real(RDB_TABLE_BLOCK* b, uint8_t* rec, int32_t field, double v);
int32_t put_text(RDB_TABLE_BLOCK* b, uint8_t* rec, int32_t field, const std::string& v);
int32_t get_int(RDB_TABLE_BLOCK* b, const uint8_t* rec, int32_t field, int32_t* v);
int32_t get_real(RDB_TABLE_BLOCK* b, const uint8_t* rec, int32_t field, double* v);

// Reads the current record after an exact seek of `key`: false (nothing
// to write back) when the record is gone or no longer has the key.
bool read_found(RDB_TABLE_BLOCK* block, const std::string& key, uint8_t* rec);
// Change or add one keyed record: `fill` puts the fields over the record
// read on a hit (or a blank one on a miss, after `fill_new`). Status 0 when
// written; a record that vanished between seek and read is not written.
template <class Fill, class FillNew>
int32_t upsert(RDB_TABLE_BLOCK* block, const std::string& key, Fill fill, FillNew fill_new) {
  uint8_t rec[kRdbRecordBytes];
  int32_t st = 0;
  if (seek(block, key)) {
    if (!read_found(block, key, rec)) return RDB_DELETED;
    fill(rec);
    RDB_CHG(block, rec, &st);
    return st;
  }
  blank(rec);
  fill_new(rec);
  fill(rec);
  RDB_ADD(block, rec, &st);
  return st;
}

// ---- the angle and distance tables (shared by the traverse layer)

struct DistanceValues {
  double vertical = 0, slope = 0, instrument_height = 0, target_height = 0,
         provisional_elevation = 0, spherical = 0, scale = 0;
};

// Stores and finds of the angle table; a store answers its status.
int32_t hori_put(RDB_TABLE_BLOCK* angle, const uint8_t* instrument, const uint8_t* backsight,
                 const uint8_t* sighted, double packed);
bool hori_get(RDB_TABLE_BLOCK* angle, const uint8_t* instrument, const uint8_t* backsight,
              const uint8_t* sighted, double* packed);
// Stores of the distance table: every value, or the vertical angle and
// slope distance alone (a new record gets zeros for the rest).
int32_t kyori_put(RDB_TABLE_BLOCK* dist, const uint8_t* instrument, const uint8_t* sighted,
                  const DistanceValues& v);
int32_t kyori_put_observation(RDB_TABLE_BLOCK* dist, const uint8_t* instrument,
                              const uint8_t* sighted, double vertical, double slope);
// The record of one key exactly; with its fall-backs (reversed key, the
// record without instrument).
bool kyori_exact(RDB_TABLE_BLOCK* dist, const std::string& key, DistanceValues* out);
bool kyori_get(RDB_TABLE_BLOCK* dist, const uint8_t* instrument, const uint8_t* sighted,
               DistanceValues* out);
// slope x cos(vertical) with the cosine rounded to six decimals.
double horizontal_of(double slope, double vertical_rad);

// ---- the accuracy table "精度ＤＢ" of traverse routes (not exported)

// The accuracy record of a route, as exchanged with the accuracy table.
struct QOR_PACKED SEIDO_REC {
  uint8_t accuracy_class;
  double direction_closure;
  double direction_limit;
  double horizontal_closure;
  double horizontal_limit;
  double route_length;
  int32_t closure_error;
  double elevation_closure;
  double elevation_limit;
  int16_t order;
  double shortest_distance;
  int16_t stations;
  uint8_t start_point[41];
  uint8_t backsight_point[41];
  double start_direction;
  uint8_t end_point[41];
  uint8_t closing_point[41];
  double end_direction;
};
QOR_RECORD(SEIDO_REC, 253);
QOR_OFFSET(SEIDO_REC, closure_error, 41);
QOR_OFFSET(SEIDO_REC, start_point, 73);
QOR_OFFSET(SEIDO_REC, end_direction, 245);

// Makes the table; opens it (made when missing); closes it.
void RDB_SEIDO_GEN();
void RDB_SEID_OPEN(RDB_TABLE_BLOCK* block);
void RDB_SEID_CLOSE(RDB_TABLE_BLOCK* block);
// The record of a route (key: characters 2-6 of its name); result 1 when
// there is none, else the result of the last point name's lookup.
void RDB_SEID_GET(RDB_TABLE_BLOCK* block, const uint8_t* route, SEIDO_REC* record,
                  int32_t* result);
// Changes or adds the record of a route.
void RDB_SEID_PUT(RDB_TABLE_BLOCK* block, const uint8_t* route, SEIDO_REC* record);

}  // namespace appkit::obs
