// Module ZINF_SRV: attribute records of the entity kinds that keep them in
// relational tables. A record (ZINF_REC) holds the entity's name, its kind
// and, from offset 43, the values of the kind's table fields; the table's
// key is the point number of the name, right-aligned in 5 characters.
#include <cstdint>
#include <cstring>
#include <string>

#include "clients/appkit_clients.h"
#include "entities/entity_internal.h"
#include "qcore/record.h"
#include "lookups/rdb_fields.h"
#include "y4appkit/ekind.h"
#include "y4appkit/lookups.h"

using namespace appkit;

namespace {

enum class Type : uint8_t { Word, Real, Text };

// One field of a kind: its field number in the table, its offset in the
// record and the type of the value there (word: int16, real: double,
// text: length byte and up to 80 characters).
struct Field {
  int32_t number;
  uint16_t offset;
  Type type;
};

struct KindMap {
  const Field* fields;
  size_t count;
  // Read defaults of fields that cannot be read: -1 and -1.0 instead of 0.
  bool minus_one;
};

constexpr Type W = Type::Word, R = Type::Real, T = Type::Text;

constexpr Field k101[] = {{2, 45, W}, {3, 47, W}, {4, 43, W}};
constexpr Field k105[] = {{3, 43, W}, {5, 47, W}};
constexpr Field k204[] = {{2, 43, W}, {3, 45, W}, {4, 47, W}, {6, 49, T}, {15, 130, R}};
constexpr Field k361[] = {{3, 43, W}, {4, 45, R}};
constexpr Field k103[] = {
    {3, 43, W},  {4, 45, R},   {5, 53, R},   {6, 61, R},   {7, 69, R},   {8, 77, R},
    {9, 85, W},  {10, 87, R},  {11, 95, R},  {12, 103, W}, {13, 105, R}, {14, 113, W},
    {15, 115, W}, {16, 117, W}, {17, 119, R}, {18, 127, W}, {19, 129, W}, {20, 131, R}};
constexpr Field k203[] = {{3, 43, W}};

template <size_t N>
constexpr KindMap map_of(const Field (&f)[N], bool minus_one = false) {
  return {f, N, minus_one};
}

// The field map of a kind; no fields for a kind outside it.
KindMap kind_map(int32_t jk) {
  switch (jk) {
    case 101: return map_of(k101);
    case 105: return map_of(k105);
    case 204: case 344: return map_of(k204, true);
    case 361: case 381: return map_of(k361);
    case 103: return map_of(k103);
    case 203: case 369: case 383: case 401: return map_of(k203);
    default: return {nullptr, 0, false};
  }
}

// Whether the field is written whatever its value.
bool always_written(int32_t jk, const Field& f) {
  return jk == 103 || ((jk == 361 || jk == 381) && f.number == 4);
}

// The kinds whose field 2 is a field of their own rather than the name part.
bool own_field2(int32_t jk) { return jk == 101 || jk == 204 || jk == 344; }

uint8_t* at(ZINF_REC& rec, uint16_t offset) { return reinterpret_cast<uint8_t*>(&rec) + offset; }
const uint8_t* at(const ZINF_REC& rec, uint16_t offset) {
  return reinterpret_cast<const uint8_t*>(&rec) + offset;
}

std::string key_of(const uint8_t* enm) {
  int32_t number = 0;
  GET_NO_FM_ENAME(enm, &number);
  return ZOK_INTSTR(number, 5);
}

struct Key {
  uint8_t b[256] = {};
  explicit Key(const uint8_t* enm) { ENM_TO_KEY(enm, b); }
};

}  // namespace

extern "C" {

void ENM_TO_KEY(const uint8_t* enm, uint8_t* key) {
  Name40 name(enm);
  std::string k = key_of(name.p());
  key[0] = uint8_t(k.size());
  std::memcpy(key + 1, k.data(), k.size());
}

void REC_TBL_CLR(uint8_t* record) { std::memset(record, ' ', kRdbRecordBytes); }

void TBL_TO_REC(RDB_TABLE_BLOCK* table, const uint8_t* record, ZINF_REC* rec) {
  const KindMap m = kind_map(rec->JK);
  TableFields fields(table);
  for (size_t i = 0; i < m.count; ++i) {
    const Field& f = m.fields[i];
    uint8_t* p = at(*rec, f.offset);
    switch (f.type) {
      case Type::Word: {
        int32_t v = 0;
        bool ok = fields.get_int(record, f.number, &v) && v >= INT16_MIN && v <= INT16_MAX;
        qor::st_i16(p, int16_t(ok ? v : m.minus_one ? -1 : 0));
        break;
      }
      case Type::Real: {
        double v = 0;
        if (!fields.get_real(record, f.number, &v)) v = m.minus_one ? -1.0 : 0.0;
        std::memcpy(p, &v, sizeof v);
        break;
      }
      case Type::Text: {
        uint8_t text[81] = {};
        fields.get_text(record, f.number, text);
        std::memcpy(p, text, sizeof text);
        break;
      }
    }
  }
}

void REC_TO_TBL(RDB_TABLE_BLOCK* table, const ZINF_REC* given, uint8_t* record) {
  const ZINF_REC rec = *given;
  Name40 name(rec.ENM);
  TableFields fields(table);

  // Field 1: the point number (the key), as a number or as the key text.
  int32_t number = 0;
  GET_NO_FM_ENAME(name.p(), &number);
  if (!fields.put_int(record, 1, number)) fields.put_text(record, 1, key_of(name.p()));
  // Field 2: the name part, 16 characters.
  if (!own_field2(rec.JK)) {
    uint8_t part[17] = {};
    GET_NM_FM_ENAME(name.p(), part);
    std::string s(reinterpret_cast<const char*>(part + 1), part[0]);
    s.resize(16, ' ');
    fields.put_text(record, 2, s);
  }

  const KindMap m = kind_map(rec.JK);
  for (size_t i = 0; i < m.count; ++i) {
    const Field& f = m.fields[i];
    const uint8_t* p = at(rec, f.offset);
    const bool always = always_written(rec.JK, f);
    switch (f.type) {
      case Type::Word: {
        int16_t v = qor::ld_i16(p);
        if (always || v > 0) fields.put_int(record, f.number, v);
        break;
      }
      case Type::Real: {
        double v = 0;
        std::memcpy(&v, p, sizeof v);
        if (always || v > 0.0) fields.put_real(record, f.number, v);
        break;
      }
      case Type::Text: {
        size_t n = p[0] > kRdbTextChars ? size_t(kRdbTextChars) : p[0];
        if (always || n > 0)
          fields.put_text(record, f.number, std::string_view(reinterpret_cast<const char*>(p + 1), n));
        break;
      }
    }
  }
}

void ZRDB_AP_STT(int32_t kind, int32_t* result, RDB_TABLE_BLOCK* table) {
  // Kind codes are 16-bit; a code outside them names no kind.
  if (kind < INT16_MIN || kind > INT16_MAX) {
    *result = 1;
    return;
  }
  RDB_EKIND_OPN(table, int16_t(kind), result);
}

int32_t ZRDB_AP_END(RDB_TABLE_BLOCK* table) {
  int32_t result = 0;
  RDB_EKIND_CLS(table, &result);
  return result;
}

void ZRDB_AP_GET(RDB_TABLE_BLOCK* table, ZINF_REC* rec, int32_t* result) {
  RDB_SEK(table, Key(rec->ENM).b, result);
  if (*result != RDB_OK) return;
  uint8_t record[kRdbRecordBytes];
  REC_TBL_CLR(record);
  RDB_GET(table, record, result);
  if (*result == RDB_OK) TBL_TO_REC(table, record, rec);
}

int32_t ZRDB_AP_PUT(RDB_TABLE_BLOCK* table, const ZINF_REC* rec) {
  const Key key(rec->ENM);
  uint8_t record[kRdbRecordBytes];
  REC_TBL_CLR(record);
  REC_TO_TBL(table, rec, record);
  int32_t st = RDB_NO_TABLE;
  RDB_SEK(table, key.b, &st);
  if (st != RDB_OK) RDB_ADD(table, record, &st);
  return st;
}

int32_t ZRDB_AP_UPD(RDB_TABLE_BLOCK* table, const ZINF_REC* rec) {
  const Key key(rec->ENM);
  uint8_t record[kRdbRecordBytes];
  REC_TBL_CLR(record);
  int32_t st = RDB_NO_TABLE;
  RDB_SEK(table, key.b, &st);
  if (st == RDB_OK) {
    // The fields outside the map keep their values; a record that cannot
    // be read is not overwritten with blanks.
    RDB_GET(table, record, &st);
    if (st != RDB_OK) return st;
  }
  REC_TO_TBL(table, rec, record);
  RDB_SEK(table, key.b, &st);
  if (st == RDB_OK)
    RDB_CHG(table, record, &st);
  else
    RDB_ADD(table, record, &st);
  return st;
}

}  // extern "C"
