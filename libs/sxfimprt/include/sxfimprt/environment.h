// Where the converter finds its installation, and the path helpers it
// uses on code page 932 paths (a search for "\" or "." finds characters,
// never the second byte of a double-byte character).
//
// The installation's settings are the drawing-access settings file
// "CADACCSS.INI" beside the program (section CADACCESS) or, when that file
// is missing, the suite's registry keys SOFTWARE\Qor\<subkey>, the current
// user's before the local machine's.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sxfimprt {

namespace fs = std::filesystem;

// Nullopt when `program_folder`/CADACCSS.INI is no file; else the value of
// `key` in section CADACCESS ("" when missing).
std::optional<std::string> read_access_setting(const fs::path& program_folder, std::string_view key);

// Nullopt when neither hive has SOFTWARE\Qor\<subkey>; else the value ("" when
// it cannot be read), the current user's key first.
std::optional<std::string> read_maker_registry(std::string_view subkey, std::string_view name);

// The access setting when CADACCSS.INI exists, else the QorFONT registry value.
std::optional<std::string> read_font_setting(const fs::path& program_folder, std::string_view key);

// The folder of the mode template: the access setting Tessara, else the
// QorSYS registry value Tessara; a non-empty folder ends with "\".
std::string mode_template_folder(const fs::path& program_folder);

// The base path of the symbol sheets: the font setting Qor_SYMBOL_D
// followed directly by "Symbseat"; nullopt when there is no setting.
std::optional<std::string> symbol_sheet_base(const fs::path& program_folder);

// Path helpers.
std::string folder_part(std::string_view path);     // up to, not including, the last "\"
std::string extension_part(std::string_view path);  // after a last "." past the last "\"
int file_kind(std::string_view path);                // "SFC" 1, "P21" 2, else 0
std::string trim_blanks(std::string_view text);      // single-byte blanks at both ends
std::string add_folder_separator(std::string path);

// The suite form of a host folder inside the workspace's drives ("G:\SXF\"),
// empty when it lies on none.
std::string suite_folder_of(const fs::path& host_folder);

}  // namespace sxfimprt
