// Field values of a relational table by the field's own type.
//
// The table library moves a value in the form of the field's type (an
// int32_t, a double or an 81-byte text), and tables of entity kinds are
// laid out by whoever keeps their data. The library's attribute routines
// therefore ask for the table's field types first and move each value
// through a buffer of the type that the field really has: a field of
// another type than the routine expects counts as one that cannot be read,
// and is not written.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "y4rdbhea/y4rdbhea.h"

namespace appkit {

class TableFields {
 public:
  // Reads the descriptors of the block's open table (none when it has none).
  explicit TableFields(RDB_TABLE_BLOCK* table);

  // Field number (from 1) of a name, 0 when the table has no such field.
  int32_t number(std::string_view name) const;

  // Reads: false when the field is missing, of another type, or unreadable.
  // get_real takes integer fields too.
  bool get_int(const uint8_t* record, int32_t field, int32_t* value) const;
  bool get_real(const uint8_t* record, int32_t field, double* value) const;
  bool get_text(const uint8_t* record, int32_t field, uint8_t* text81) const;

  // Writes: false when nothing was written. put_int writes a real field as
  // the same number; put_text writes text fields only.
  bool put_int(uint8_t* record, int32_t field, int32_t value) const;
  bool put_real(uint8_t* record, int32_t field, double value) const;
  bool put_text(uint8_t* record, int32_t field, std::string_view text) const;

 private:
  enum class Kind : uint8_t { None, Int, Real, Text };
  Kind kind(int32_t field) const;

  RDB_TABLE_BLOCK* table_;
  std::vector<RDB_FIELD_DEF> defs_;
};

}  // namespace appkit
