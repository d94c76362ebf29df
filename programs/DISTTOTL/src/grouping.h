// DISTTOTL: the collected entries filed in the work table, district by
// district. Within a district the land numbers that begin with a one-byte
// character are filed first, in the order of collection, then those that
// begin with a two-byte character in land-number order; the work table
// keeps the first entry of a repeated key.
#pragma once

#include <cstdint>
#include <vector>

namespace disttotl {

struct FileResult {
  int32_t filed = 0;                // records added to the work table
  int32_t kept = 0;                 // entries whose key was there already
  std::vector<int32_t> refused;     // district codes that do not fit the key (once each)
  bool table_failed = false;        // the work table refused a record
};

// Files entries 1 to BUFF_MEN_CNT() of the entry buffer in the work table
// (both made by the caller).
FileResult FILE_ENTRIES();

}  // namespace disttotl
