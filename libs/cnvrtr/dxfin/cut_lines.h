// Lines of the DXF file longer than a value keeps (255 bytes): the reader
// keeps the first bytes of each, cut on a character, and notes here how
// long the line was, so that the entity that takes the value can say how
// much of its text was lost. Lines are cooked on the reading-ahead thread
// and looked up on the converting one.
#pragma once

#include <cstddef>
#include <string_view>

namespace cnvrtr::dxfin {

// Forgets every noted line (a new file).
void cut_lines_clear();
// Notes that a line of `bytes` (code page 932) was kept as `kept`.
void cut_line_note(std::string_view kept, size_t bytes);
// The bytes of the line that was kept as `kept`: its length in the file
// when it was cut (the lines cut to one value taken in the file's order),
// else the size of `kept`.
size_t cut_line_bytes(std::string_view kept);

}  // namespace cnvrtr::dxfin
