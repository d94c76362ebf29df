// Sheets the host opens on the hosted sheet-database manager: the sheet
// task's own sheet, and the sheets of `run --sheet` that a calculation
// task gets named in its records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qorhost {

// Opens the sheet NAME (code page 932, blank padded to 8) with NUMBER (-1
// a new sheet) on "SHTDBMGR"; its 24-byte server part goes to `part`.
// The server's result, or -1 when the manager is not there.
int open_sheet(const std::string& name, int32_t number, uint8_t* part);

// Writes the open sheet back under NUMBER and closes it; the server's
// result, or -1 when the manager is not there.
int store_sheet(const uint8_t* part, int32_t number);

// The lines of item ITEM of the stored sheet NUMBER, one per record (a
// length-prefixed code page 932 text, as the free-format list writes them),
// trailing blanks removed. False when the sheet or the item is not there.
bool sheet_lines(int32_t number, int item, std::vector<std::string>& lines);

}  // namespace qorhost
