// The diagnostic element lists of the copy engine.
#pragma once

#include <cstdint>

namespace squeez {

// True when "DBSQUEEZ.INI" in folder 6 has LOGOUT=1 in section DBSQUEEZ.
bool logout_wanted();
// Writes the list of every element number of the drawing into `name` in
// the current folder.
void write_element_list(uint8_t* dbcb, const char* name);

}  // namespace squeez
