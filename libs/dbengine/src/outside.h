// What the engine asks of the base system and of the folder library.
#pragma once

#include <cstdint>
#include <string>

namespace dbeng::out {

// Hands a database condition code to the base system.
void db_error(int code);
// The CAD version of the base system.
int16_t cad_version();
// Copies a file (suite paths); false when it could not be copied.
bool file_copy(const std::string& from, const std::string& to);
// Removes a file (suite path), if it is there.
void remove_file(const std::string& name);
// Appends zero bytes to a file up to a whole number of 2048-byte pages.
void pad_to_pages(const std::string& name);
// Today's date.
void today(int16_t& y, int16_t& m, int16_t& d);
// True when the file (suite path) exists.
bool exists(const std::string& name);
// The drive letter of a numbered folder and the folder itself.
char folder_drive(int no);
std::string folder_path(int no);
bool is_varnok();

}  // namespace dbeng::out
