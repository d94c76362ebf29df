// The map sheets of the cadastral map (the table "B:\図郭.DBF") filed from
// and shown as the sheet commands' text, under the table's own name as the
// form: `sheet-file 図郭 FILE`, `sheet-show 図郭` (sheet_forms.cpp names
// its fields).
#pragma once

#include <string>

namespace qorhost {

// The form name of the map sheets on the command line (UTF-8).
inline const std::string& map_sheet_form() {
  static const std::string name = reinterpret_cast<const char*>(u8"図郭");
  return name;
}

// Adds each map sheet of the text file (or replaces the one of its id).
// Exit 0; 2 with each fault and its line, nothing written; 3 when the file
// cannot be read or the table refuses a sheet.
int map_sheets_file(const std::string& file);

// Every map sheet of the table, one line each, on standard output.
int map_sheets_show();

}  // namespace qorhost
