// The plain-text side of the sheet clipboard: cell texts as tab-separated
// lines for other programs (tags removed) and tab-separated text read
// back into a chart or a free cell, clipped at the chart's edges.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "y4cdocio/records.h"

namespace shted {

// Removes every "<sub>", "</sub>", "<sup>", "</sup>", "<hwf>", "</hwf>",
// "<bs/>", "<dwf>", "</dwf>" (exact, case-sensitive).
void StripTags(std::string& text);

// A cell to write: column and row (only the low 16 bits count).
struct CellPair {
  int32_t col = 0, row = 0;
};

// The cells of a chart (or the free cell) as text: line breaks and tabs
// counted from the last written cell, empty and unreadable cells skipped,
// one CR LF at the end. Empty when nothing was written.
std::string WriteCellsAsText(CdaDoc* d, uint16_t item, const std::vector<CellPair>& pairs);

// The next field of a line (up to a tab, which is consumed, or the rest),
// blanks trimmed at both ends; false when the rest of the line is empty.
bool NextTabField(std::string& line, std::string& field);

// Writes tab-separated text into a chart from (start_row, start_col) on,
// clipped at its last row and column (cells keep their own attribute, an
// unreadable one takes `templ`), or the first field into a free cell.
void ReadTextIntoCells(const std::string& text, CdaDoc* d, uint16_t item, const CdaCellAttr& templ,
                       int32_t start_col, int32_t start_row);

}  // namespace shted
