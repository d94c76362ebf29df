// A text picture of an SXF file as the converter receives it through the
// SXF library: the open's texts, the seven tables, the composite curves,
// the composite figures and the sheet with their features, one per line
// (texts in UTF-8), then the library's log lines.
#pragma once

#include <sxfimprt/sxf_library.h>

#include <string>

namespace sxfimprt {

// Loads the library of `kind` through `lib`, reads the file whole and
// releases the library. Answers the first failure (library or loader code)
// or 0; `out` holds what was read until then.
int dump_sxf(SxfLibrary& lib, const std::string& path, int kind, std::string& out);

// The kind of an SXF file by its extension: 1 ".SFC", 2 ".P21", else 0.
int sxf_kind_of(const std::string& path);

}  // namespace sxfimprt
