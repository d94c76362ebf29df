// The work name under which the print-database builder has the manager
// build a new database, beside the target: "~PD<process id in hex>.TMP".
// Nobody keeps such a file: the builder joins it and puts it in place
// (synced then), or removes it.
#pragma once

#include <string>
#include <string_view>

namespace prndb {

// The file name (no folder) of the work database of process `pid`.
std::string work_database_file(unsigned long pid);
// True when the last component of `path` (after "\" or "/", never the
// trail byte of a double-byte character) is such a work name; `pid` (when given) gets its process id.
bool is_work_database(std::string_view path, unsigned long* pid = nullptr);

}  // namespace prndb
