// `qorhost convert EXPORT [VALUE]... [--x]`: one export of the drawing
// converter run as the CAD host runs it. The library (Y4CNVRTR, or Y4XCNVRT
// with --x) is loaded by name when the command runs, the export looked up by
// name and called with the values of the command line, typed by the
// export's declaration. Command line and output: docs/host.md.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qorhost {

// The export's values read and checked against its declaration, before
// anything runs. False with one line in `err` for an unknown export, an
// export of the other build, a wrong number of values, a malformed value,
// or an export that takes the host's drawing while none is lent.
bool check_convert(const std::string& export_name, const std::vector<std::string>& values, bool x_build,
                   bool drawing_lent, std::string& err);

// Loads the library from `lib_dirs` (the first folder that holds it),
// calls the export (with the lent drawing's control block for an export
// that takes one) and prints its `var` values and `rtn` with what it says.
// 0 when the export ran and answered 0 (or has no `rtn`), 4 when it
// answered a failure, 3 when the library, the export or the lent drawing could not
// be had (said on standard error).
int run_convert(const std::string& export_name, const std::vector<std::string>& values, bool x_build,
                const std::vector<std::filesystem::path>& lib_dirs);

}  // namespace qorhost
