/*
 * Turns selected cells into plain text with tabs and CR LF line ends, and spreads such text back
 * over cells. Writing reads each cell through plain_cell, which strips the inline tags, and places
 * it by its distance from the last cell written. Reading splits the text into lines, takes the
 * fields off each line one at a time and stores them from a start cell onward. A free cell has no
 * rows or columns, so both directions treat it as a single field.
 */
#include "shteditr_core/clip_text.h"

#include <cstring>

#include "y4cdocio/y4cdocio.h"

namespace shted {

void StripTags(std::string& text) {
  for (const char* tag : {"<sub>", "</sub>", "<sup>", "</sup>", "<hwf>", "</hwf>", "<bs/>", "<dwf>", "</dwf>"}) {
    const size_t n = std::strlen(tag);
    // The search resumes at the cut, because the text behind the tag has moved down to that
    // position.
    for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at)) text.erase(at, n);
  }
}

namespace {

bool plain_cell(CdaDoc* d, uint16_t item, int32_t row, int32_t col, std::string& out) {
  char text[256] = {};
  if ((item & 0xFF) == kCdaFreeCell) {
    CdaTextRec rec{};
    if (CdaGetFreCell(d, item, &rec, text) != 0) return false;
  } else {
    CdaCellAttr a{};
    if (CdaGetChartCell(d, item, row, col, &a, text) != 0) return false;
  }
  // The length is bounded to 255, so a text that fills the buffer without a terminator is not read
  // past its end.
  out.assign(text, strnlen(text, 255));
  StripTags(out);
  return true;
}

}  // namespace

std::string WriteCellsAsText(CdaDoc* d, uint16_t item, const std::vector<CellPair>& pairs) {
  std::string out, cell;
  bool wrote = false;
  if ((item & 0xFF) == kCdaFreeCell) {
    // This line end comes on top of the one at the return, so a free cell holding abc gives abc
    // and two line ends.
    if (plain_cell(d, item, 0, 0, cell) && !cell.empty()) out += cell + "\r\n", wrote = true;
  } else if (!pairs.empty()) {
    int32_t prev_row = pairs.front().row & 0xFFFF, prev_col = pairs.front().col & 0xFFFF;
    for (const CellPair& p : pairs) {
      int32_t row = p.row & 0xFFFF, col = p.col & 0xFFFF;
      // A skipped cell leaves prev_row and prev_col alone, so the next one written makes up the
      // distance: A, an empty cell and C in one row give A, two tabs, C.
      if (!plain_cell(d, item, row, col, cell) || cell.empty()) continue;
      for (int32_t i = prev_row; i < row; ++i) out += "\r\n";
      for (int32_t i = prev_col; i < col; ++i) out += '\t';
      out += cell;
      prev_row = row, prev_col = col;
      wrote = true;
    }
  }
  if (!wrote) return {};
  return out + "\r\n";
}

bool NextTabField(std::string& line, std::string& field) {
  if (line.empty()) return false;
  size_t tab = line.find('\t');
  field = line.substr(0, tab);
  // The field and its tab are taken off the caller's line, so repeated calls walk along it. A,
  // tab, tab, B yields A, an empty field and B; a tab at the very end yields no further field.
  line.erase(0, tab == std::string::npos ? line.size() : tab + 1);
  size_t b = field.find_first_not_of(' '), e = field.find_last_not_of(' ');
  field = b == std::string::npos ? std::string() : field.substr(b, e - b + 1);
  return true;
}

namespace {

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t nl = text.find('\n', at);
    std::string line = text.substr(at, nl == std::string::npos ? std::string::npos : nl - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    // Text that ends in a line end gives no extra empty line, while an empty line in the middle is
    // kept and takes up a row.
    if (nl == std::string::npos) break;
    at = nl + 1;
  }
  return lines;
}

// A field as a cell takes it: at most 255 bytes, a double-byte character
// never cut in two.
std::string cell_text(const std::string& s) {
  if (s.size() <= 255) return s;
  size_t n = 0;
  while (n < s.size()) {
    uint8_t b = uint8_t(s[n]);
    // These lead byte ranges are those of Shift JIS. With 254 bytes taken and a two-byte character
    // next, the cut falls at 254.
    size_t w = ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) ? 2 : 1;
    if (n + w > 255) break;
    n += w;
  }
  return s.substr(0, n);
}

}  // namespace

void ReadTextIntoCells(const std::string& text, CdaDoc* d, uint16_t item, const CdaCellAttr& templ,
                       int32_t start_col, int32_t start_row) {
  std::vector<std::string> lines = lines_of(text);
  char old[256];
  if ((item & 0xFF) == kCdaFreeCell) {
    CdaTextRec rec{};
    std::string field;
    if (lines.empty() || CdaGetFreCell(d, item, &rec, old) != 0) return;
    // A free cell takes the first field of the first line; the rest of the text is ignored.
    if (NextTabField(lines.front(), field)) CdaPutFreCell(d, item, &rec, cell_text(field).c_str());
    return;
  }
  CdaChartInf ci{};
  if (CdaGetChartInf(d, item, &ci) != 0) return;
  int32_t row = start_row;
  for (std::string& line : lines) {
    // Rows and columns count from 1, so the last valid one equals the chart's count. Text beyond
    // the edge is dropped and the chart does not grow.
    if (row > ci.rows) break;
    std::string field;
    for (int32_t col = start_col; col <= ci.columns && NextTabField(line, field); ++col) {
      CdaCellAttr a{};
      // An existing cell keeps its own attributes and only its text changes; templ serves cells
      // that cannot be read.
      if (CdaGetChartCell(d, item, row, col, &a, old) != 0) a = templ;
      CdaPutChartCell(d, item, row, col, &a, cell_text(field).c_str());
    }
    ++row;
  }
}

}  // namespace shted
