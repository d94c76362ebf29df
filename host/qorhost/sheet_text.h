// The text form of a stored sheet, which a person writes and the host
// shows (UTF-8, one record a line):
//
//   # a comment                     blank lines and lines starting with # are skipped
//   form TRVIN                      the form (it must be the one the sheet is filed on)
//   title1 網平均                   a field of the form (sheet_forms.h) and its value
//   given 1#A                       the next record of a field that has many
//   route name=1#北一 start=1#A ... the fields of one record row, FIELD=VALUE each
//   station[7] 12#S12               an explicit record number
//   item41 byte 1                   any item: itemN, a kind (byte short int real
//   item2[3]/3 text20 "a text"      textN hex) and the value; /S a record status
//   table29 0a0b...                 a record of the sheet-data database of label 29, hex
//   layout item13 perpage=25 format=0 kind7=0   an item's page setting
//
// A value with blanks at its ends, or (in FIELD=VALUE) any blank, is
// written in double quotes, with \" and \\ inside. What the host shows is
// filed again to the same bytes: a record no field of the form describes
// exactly is shown as an item line of its own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shtdbmgr/shtdbmgr.h"

namespace qorhost {

// The text of a stored sheet.
std::string sheet_text(const shtdbmgr::Sheet& sheet);

// The sheet that the text describes, laid out by `form` (code page 932)
// with the workspace's form file. False with one message a fault, each
// naming its line ("line 7: route: field last is missing"), in `errors`.
bool read_sheet_text(std::string_view text, const std::string& form, shtdbmgr::Sheet& sheet,
                     std::vector<std::string>& errors);

// What a person fills in for the form: its fields and their meaning, as
// comment lines of the text form.
std::string sheet_template(const std::string& form);

}  // namespace qorhost
