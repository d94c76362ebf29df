// The host's sheet commands, its stand-in of the CAD host's sheet screens:
// a sheet filed from its text form, a stored sheet shown in it, a form's
// template (sheet_text.h), and the sample's sheets filed when a workspace
// is made.
#pragma once

#include <cstdint>
#include <string>

namespace qorhost {

// `sheet-file FORM NUMBER FILE`: files the text of the host file FILE
// (UTF-8) as sheet NUMBER on FORM (UTF-8), replacing a stored one. Exit 0;
// 2 with each fault and its line on standard error, nothing stored; 3 when
// the file cannot be read or the sheet not written. FORM 図郭 files the
// map sheets (map_sheets.h) and takes no NUMBER.
int sheet_file_command(const std::string& form, int32_t number, const std::string& file);

// `sheet-show NUMBER`: the stored sheet's text on standard output (UTF-8);
// 3 when there is no such sheet. `sheet-show 図郭` (FORM) the map sheets.
int sheet_show_command(const std::string& form, int32_t number);

// `sheet-template FORM`: the form's template on standard output.
int sheet_template_command(const std::string& form);

// Files every `settings/sheets/S<NUMBER>.txt` of the open workspace whose
// sheet NUMBER is not stored yet (on the form its `form` line names), as
// `--init` does with the sample's sheets. False with the first fault in
// `err`.
bool file_workspace_sheets(std::string& err);

}  // namespace qorhost
