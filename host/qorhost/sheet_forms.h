// The fields of the sheet forms the suite's programs read, as the CAD
// host's sheet screens know them: for each form its items under readable
// names, alone or grouped into the lines of one record row (a route of the
// network input: its name, ends, references and directions), with the
// value kind and size each program reads. A form the table does not know
// is still filed and shown, item by item (sheet_text.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qorhost {

// How a record's bytes hold a value.
enum class ValueKind {
  Byte,    // 1 byte, 0 to 255
  Short,   // 16-bit signed
  Int,     // 32-bit signed
  Real,    // 8-byte real
  Text,    // length byte and up to `size` bytes of code page 932 text, zero padded
  Line,    // a list line: length byte, text, blanks to `size` bytes
  Entity,  // an entity name: " NNNNN#part" as a 40-byte text (number 0 to 99999)
  Hex,     // bytes as they are
};

struct FieldDef {
  const char* name;     // the field's name in a group line; the group's name for a lone item
  int item;             // the sheet item
  ValueKind kind;
  int size;             // Text: its capacity in bytes; otherwise 0
  bool required;        // a group line without it is refused
  const char* meaning;  // for the template
};

// One line of the text: row r of every item of its fields.
struct GroupDef {
  const char* name;
  bool rows;            // one line per record (1, 2, ...); otherwise record 1 only
  bool required;        // the sheet needs at least one line of it
  const char* meaning;
  std::vector<FieldDef> fields;  // one field: `NAME VALUE`; more: `NAME FIELD=VALUE ...`
};

struct FormDef {
  const char* form;     // code page 932
  const char* readers;  // the programs that read it, for the template (UTF-8, as notes)
  const char* notes;    // how the rows tie together, for the template
  std::vector<GroupDef> groups;
  bool table = false;   // a table of its own (the map sheets), not a sheet of the sheet database
};

// The form's fields (the name blank-trimmed, case-insensitive); nullptr
// when the table does not know it.
const FormDef* form_def(std::string_view form);

// The record length a field's value takes (0 for Hex: any).
int value_size(const FieldDef& f);

}  // namespace qorhost
