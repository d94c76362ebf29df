// Field values of a relational table by the field's own type.
#include "lookups/rdb_fields.h"

#include <cstring>

#include "qcore/text.h"

namespace appkit {

namespace {

// Room for any value the table library moves (an 81-byte text at most).
struct alignas(8) Value {
  uint8_t bytes[256] = {};
};

}  // namespace

TableFields::TableFields(RDB_TABLE_BLOCK* table) : table_(table) {
  int32_t count = 0, length = 0, st = RDB_NO_TABLE;
  RDB_FIELD_REP(table, &count, nullptr, &length, &st);
  if (st != RDB_OK || count <= 0 || count > kRdbMaxFields) return;
  defs_.resize(size_t(count));
  RDB_FIELD_REP(table, &count, defs_.data(), &length, &st);
  if (st != RDB_OK || count != int32_t(defs_.size())) defs_.clear();
}

int32_t TableFields::number(std::string_view name) const {
  for (size_t i = 0; i < defs_.size(); ++i) {
    std::string_view n(reinterpret_cast<const char*>(defs_[i].name + 1),
                       defs_[i].name[0] > 10 ? 10 : defs_[i].name[0]);
    if (qor::iequal_sjis(n, name)) return int32_t(i + 1);
  }
  return 0;
}

TableFields::Kind TableFields::kind(int32_t field) const {
  if (field < 1 || size_t(field) > defs_.size()) return Kind::None;
  const RDB_FIELD_DEF& d = defs_[size_t(field) - 1];
  if ((d.type == 'N' && d.decimals == 0) || d.type == 'D') return Kind::Int;
  if (d.type == 'R' || d.type == 'N') return Kind::Real;
  return Kind::Text;
}

bool TableFields::get_int(const uint8_t* record, int32_t field, int32_t* value) const {
  if (kind(field) != Kind::Int) return false;
  Value v;
  int32_t st = RDB_NO_TABLE;
  RDB_FIELD_GET(table_, record, field, v.bytes, &st);
  if (st != RDB_OK) return false;
  std::memcpy(value, v.bytes, sizeof *value);
  return true;
}

bool TableFields::get_real(const uint8_t* record, int32_t field, double* value) const {
  Kind k = kind(field);
  if (k != Kind::Real && k != Kind::Int) return false;
  Value v;
  int32_t st = RDB_NO_TABLE;
  RDB_FIELD_GET(table_, record, field, v.bytes, &st);
  if (st != RDB_OK) return false;
  if (k == Kind::Int) {
    int32_t i = 0;
    std::memcpy(&i, v.bytes, sizeof i);
    *value = i;
  } else {
    std::memcpy(value, v.bytes, sizeof *value);
  }
  return true;
}

bool TableFields::get_text(const uint8_t* record, int32_t field, uint8_t* text81) const {
  if (kind(field) != Kind::Text) return false;
  Value v;
  int32_t st = RDB_NO_TABLE;
  RDB_FIELD_GET(table_, record, field, v.bytes, &st);
  if (st != RDB_OK) return false;
  size_t n = v.bytes[0] > kRdbTextChars ? size_t(kRdbTextChars) : v.bytes[0];
  text81[0] = uint8_t(n);
  std::memcpy(text81 + 1, v.bytes + 1, n);
  return true;
}

bool TableFields::put_int(uint8_t* record, int32_t field, int32_t value) const {
  Kind k = kind(field);
  if (k == Kind::Real) return put_real(record, field, value);
  if (k != Kind::Int) return false;
  Value v;
  std::memcpy(v.bytes, &value, sizeof value);
  int32_t st = RDB_NO_TABLE;
  RDB_FIELD_PUT(table_, record, field, v.bytes, &st);
  return st == RDB_OK;
}

bool TableFields::put_real(uint8_t* record, int32_t field, double value) const {
  if (kind(field) != Kind::Real) return false;
  Value v;
  std::memcpy(v.bytes, &value, sizeof value);
  int32_t st = RDB_NO_TABLE;
  RDB_FIELD_PUT(table_, record, field, v.bytes, &st);
  return st == RDB_OK;
}

bool TableFields::put_text(uint8_t* record, int32_t field, std::string_view text) const {
  if (kind(field) != Kind::Text) return false;
  Value v;
  size_t n = qor::safe_cut(text, kRdbTextChars);
  v.bytes[0] = uint8_t(n);
  std::memcpy(v.bytes + 1, text.data(), n);
  int32_t st = RDB_NO_TABLE;
  RDB_FIELD_PUT(table_, record, field, v.bytes, &st);
  return st == RDB_OK;
}

}  // namespace appkit
