// A readable dump of metafile records, one line a record: the record's
// name and its values ("LINETO 120 -40", "POLYLINETO 3 0,0 10,0 10,10").
// Tests read metafiles through it; a record that lies about its size ends
// the dump with a line "BAD <offset>".
#pragma once

#include <string>
#include <vector>

namespace metafile {

std::vector<std::string> dump_emf(const std::string& bytes);
// Windows metafiles, with or without the placeable header (its line
// "PLACEABLE l t r b inch checksum-ok|checksum-bad").
std::vector<std::string> dump_wmf(const std::string& bytes);

}  // namespace metafile
