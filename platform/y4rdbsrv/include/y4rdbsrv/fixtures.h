// Map sheets from a fixture file, for tests and sessions: one map sheet a
// line, UTF-8, fields separated by ",":
//   id,name,paper X,paper Y,scale,origin X,origin Y,kind
// Blank lines and lines starting with "#" are passed over.
#pragma once

#include <cstdint>
#include <string>

#include "y4rdbsrv/y4rdbsrv.h"

namespace y4rdbsrv {

// Adds or replaces the map sheet of the record's id; the table library's
// status.
int32_t put_map_sheet(const RS_ZMN_REC& record);

// The sheets of the file added to (or replacing those of the same id in)
// the map-sheet table; the number of sheets, or -1 with `error` naming the
// line that does not read (nothing is written then).
int load_map_sheets(const std::string& host_file, std::string* error = nullptr);

}  // namespace y4rdbsrv
