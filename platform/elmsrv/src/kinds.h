// Entity kinds and their attribute-table definitions as ELMSRV answers them.
//
// They are read from the "E_KND" and "E_TBL" lines of the definition file
// KINDNAME.INF in the environment folder of the file-and-folder service
// (folder kind 12); the library reads the "F_KND" lines of the same file.
//
//   E_KND, kind code, name, table number     an entity kind (table 0: none)
//   E_TBL, table number, first name, second name
//                                            a table definition; the second
//                                            name is its definition file
//
// Lines that are empty or start with "!" are comments, "##" ends the data.
// Elements are separated by a comma, a blank or a tab; an element in double
// quotes may hold blanks and commas. A later line for the same number
// replaces the earlier one. Texts are code page 932, cut to their capacity
// without splitting a double-byte character.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace elmsrv {

struct KindDef {
  int16_t code = 0;
  std::string name;   // up to 20 bytes
  int16_t table = 0;  // 0: the kind has no table
};

struct TableDef {
  std::string first;   // up to 16 bytes
  std::string second;  // up to 16 bytes: the definition file name
};

struct KindDefs {
  std::map<int16_t, KindDef> kinds;      // by kind code, ascending
  std::map<int16_t, TableDef> tables;    // by table number
  const KindDef* kind(int code) const;
  const KindDef* kind_at(int position) const;  // 1-based, in code order
  const TableDef* table(int number) const;
};

// Parses the text of a definition file.
KindDefs parse_kind_defs(std::string_view text);

// The definitions of the session: the environment folder's file, read
// again when it changed since the last look. No file: no kinds.
class KindSource {
 public:
  const KindDefs& current();

 private:
  std::filesystem::path file_;
  std::filesystem::file_time_type stamp_{};
  uintmax_t size_ = uintmax_t(-1);
  KindDefs defs_;
};

}  // namespace elmsrv
