// The pieces every observation table shares: point keys, packed angles,
// the sheet data folder, opening with creation, seeks and field moves.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "clients/appkit_clients.h"
#include "tables/obs_internal.h"
#include "qcore/text.h"
#include "y4appkit/obs_tables.h"
#include "y4appkit/survey.h"

namespace appkit::obs {

namespace {

qor::PStr full_name(const char* bare) {
  qor::PStr name(bare), full;
  GET_FULLNAME(name.raw(), full.raw());
  return full;
}

}  // namespace

std::string point_key(const uint8_t* name) {
  if (!name || name[0] == 0) return "    0";
  std::string key(5, ' ');
  for (int i = 0; i < 5 && 2 + i <= name[0]; ++i) key[size_t(i)] = char(name[2 + i]);
  return key;
}

int32_t point_number(const std::string& key5) {
  qor::PStr t(key5);
  double v = 0;
  RDB_SETREAL(t.raw(), 1, 5, &v);
  return int32_t(std::lround(v));
}

// CHG_DMS_RAD (DMS_RAD and DMS_RAD_A4 of the traverse books).
double packed_to_rad(double packed) {
  double a = packed * 10000.0;
  MAR_RTN(0, 1, &a);
  DMS_DEG(&a);
  DEG_RAD(&a);
  return a;
}

// CHG_RAD_DMS.
double rad_to_packed(double rad) {
  double a = rad;
  RAD_DEG(&a);
  DEG_DMS(&a);
  // Whole seconds, half up, carried into the minutes and degrees: rounding
  // the packed number's last digit alone would turn 269 deg 59 min 59.9999
  // sec into 269.5960, a value with 60 seconds.
  MAR_RTN(-1, 1, &a);
  return a / 10000.0;
}

int32_t make_table(const TableSpec& spec) {
  std::vector<RDB_FIELD_DEF> defs;
  for (const FieldSpec& f : spec.fields) {
    RDB_FIELD_DEF d{};
    qor::pstr_set(d.name, f.name, 10);
    d.type = f.type;
    d.width = f.width;
    d.decimals = f.decimals;
    defs.push_back(d);
  }
  qor::PStr path = full_name(spec.file);
  int32_t st = 0;
  RDB_FULLNAME_GEN(int32_t(defs.size()), defs.data(), path.raw(), &st);
  return st;
}

namespace {

// What a field's value is in a caller's buffer: 'I' an int32_t, 'R' a
// double, 'C' a length-prefixed text.
char value_kind(char type, uint8_t decimals) {
  if ((type == 'N' && decimals == 0) || type == 'D') return 'I';
  if (type == 'R' || type == 'N') return 'R';
  return 'C';
}

// True when the open table's fields give the values this library's do, both
// by number and by name (the traverse buffer reads fields by name, and the
// table library takes the first field of a name): a number read into a
// text's buffer, or a text into a number's, would write past it. A field
// the table lacks is refused by the table library at each read and write.
bool fields_fit(RDB_TABLE_BLOCK* block, const TableSpec& spec) {
  RDB_FIELD_DEF defs[128] = {};
  int32_t count = 0, length = 0, st = 0;
  RDB_FIELD_REP(block, &count, defs, &length, &st);
  if (st != RDB_OK) return false;
  const size_t have = size_t(std::clamp(count, 0, 128));
  const size_t n = std::min(spec.fields.size(), have);
  for (size_t i = 0; i < n; ++i) {
    const FieldSpec& f = spec.fields[i];
    if (value_kind(defs[i].type, defs[i].decimals) != value_kind(f.type, f.decimals)) return false;
  }
  for (const FieldSpec& f : spec.fields)
    for (size_t i = 0; i < have; ++i) {
      const std::string_view name = qor::pstr_view(defs[i].name).substr(0, 10);
      if (!qor::iequal_sjis(name, f.name)) continue;
      if (value_kind(defs[i].type, defs[i].decimals) != value_kind(f.type, f.decimals)) return false;
      break;
    }
  return true;
}

}  // namespace

int32_t open_table(RDB_TABLE_BLOCK* block, const TableSpec& spec) {
  RDB_ACCESS_START(block);
  qor::PStr path = full_name(spec.file);
  int32_t st = 0;
  RDB_FULLNAME_OPN(block, path.raw(), &st);
  // Only a missing table is made: a file that is there but cannot be read
  // as a table is kept for whoever can mend it.
  if (st == RDB_MISSING && make_table(spec) == RDB_OK) RDB_FULLNAME_OPN(block, path.raw(), &st);
  if (st != RDB_OK) return st;
  if (!fields_fit(block, spec)) {
    RDB_CLS(block, &st);
    return RDB_DAMAGED;
  }
  qor::PStr index = full_name(spec.index), key(spec.key);
  RDB_OPN_INDEX(block, index.raw(), key.raw(), &st);
  return st;
}

void close_table(RDB_TABLE_BLOCK* block) {
  int32_t st = 0;
  RDB_CLS_INDEX(block, &st);
  RDB_CLS(block, &st);
  RDB_ACCESS_END(block);
}

bool seek(RDB_TABLE_BLOCK* block, const std::string& key) {
  qor::PStr k(key);
  int32_t st = -1;
  RDB_SEK(block, k.raw(), &st);
  return st == RDB_OK;
}

void blank(uint8_t* record) { std::memset(record, ' ', kRdbRecordBytes); }

int32_t put_int(RDB_TABLE_BLOCK* b, uint8_t* rec, int32_t field, int32_t v) {
  int32_t st = 0;
  RDB_FIELD_PUT(b, rec, field, &v, &st);
  return st;
}

int32_t put_real(RDB_TABLE_BLOCK* b, uint8_t* rec, int32_t field, double v) {
  int32_t st = 0;
  RDB_FIELD_PUT(b, rec, field, &v, &st);
  return st;
}

int32_t put_text(RDB_TABLE_BLOCK* b, uint8_t* rec, int32_t field, const std::string& v) {
  qor::PStr t(v);
  int32_t st = 0;
  RDB_FIELD_PUT(b, rec, field, t.raw(), &st);
  return st;
}

int32_t get_int(RDB_TABLE_BLOCK* b, const uint8_t* rec, int32_t field, int32_t* v) {
  int32_t st = 0;
  RDB_FIELD_GET(b, rec, field, v, &st);
  return st;
}

int32_t get_real(RDB_TABLE_BLOCK* b, const uint8_t* rec, int32_t field, double* v) {
  int32_t st = 0;
  RDB_FIELD_GET(b, rec, field, v, &st);
  return st;
}

bool read_found(RDB_TABLE_BLOCK* block, const std::string& key, uint8_t* rec) {
  const int32_t found = qor::ld_i32(block->bytes + kRdbRecnoAt);
  int32_t st = -1;
  RDB_GET(block, rec, &st);
  if (st != RDB_OK) return false;
  // Seek again: the record read must still be the one under the key, so
  // that a change never writes a buffer of another record in its place.
  return seek(block, key) && qor::ld_i32(block->bytes + kRdbRecnoAt) == found;
}

}  // namespace appkit::obs

extern "C" void RDB_SETREAL(const uint8_t* text, int32_t from, int32_t to, double* value) {
  double v = 0;
  if (text && from >= 1)
    for (int32_t i = from; i <= to && i <= 255; ++i) {
      uint8_t c = text[i];
      if (c >= '0' && c <= '9') v = v * 10 + (c - '0');
    }
  *value = v;
}

extern "C" void GET_FULLNAME(const uint8_t* name, uint8_t* full80) {
  std::string n(qor::pstr_view(name));
  n.resize(qor::safe_cut(n, 80));
  size_t colon = n.find(':');
  if (colon != std::string::npos) n.erase(0, colon + 1);
  // Folder marks are taken out; a 0x5C that is the second byte of a
  // character stays.
  std::string bare;
  for (size_t i = 0; i < n.size(); ++i) {
    if (qor::is_lead(uint8_t(n[i])) && i + 1 < n.size()) {
      bare += n[i];
      bare += n[++i];
    } else if (n[i] != '\\') {
      bare += n[i];
    }
  }
  uint8_t dir[81] = {};
  appkit::FLSVCSTT();
  appkit::ZGETSDIR(dir);
  appkit::FLSVCEND();
  qor::pstr_set(full80, std::string(qor::pstr_view(dir)) + bare, 80);
}
