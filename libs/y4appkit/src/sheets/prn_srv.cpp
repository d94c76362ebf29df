// Module PRN_SRV: the free-format list, one line per record of a sheet
// item.
#include <cstring>
#include <string>

#include "sheets/list_line.h"
#include "qcore/text.h"
#include "y4appkit/free_list.h"
#include "y4appkit/sheet_db.h"
#include "y4appkit/survey.h"

namespace {

namespace ll = appkit::listline;

struct List {
  uint8_t part[24] = {};
  int16_t item = 0;
  int32_t spacing = 1;
  int32_t per_page = 0;
  int32_t page = 1;
  int32_t line = 1;
  bool failed = false;  // a write was refused since the last check
  bool lost = false;    // a write was refused since the list was opened
};
List g;

int32_t step(int32_t n) { return g.spacing == 1 ? n : 2 * n; }

// Writes 181 bytes (length byte and 180 bytes) as record `line` of the
// current page. A record number the sheet's 16-bit record field cannot
// carry is not written and counts as a refused write.
void put(const uint8_t* text181, int32_t line) {
  const int64_t rec = int64_t(g.page - 1) * g.per_page + line;
  if (rec < -32768 || rec > 32767) {
    g.failed = g.lost = true;
    return;
  }
  SHEET_REC sheet{};
  std::memcpy(sheet.part, g.part, sizeof g.part);
  sheet.sheet = -1;
  int32_t result = 0;
  PUT_SDBM_DATA(&sheet, g.item, int16_t(rec), text181, int16_t(ll::kWidth + 1), false, &result);
  if (result != 0) g.failed = g.lost = true;
}

// A line past the last line of the page belongs to the next page (its
// record number stays the same). Line `per_page + 1` is the full page's
// own state, so FREE_ST_CHECK and FREE_ST_TOP treat it as before: the page
// moves on only when a line is written there, or when lines go further.
void roll_pages(int32_t past) {
  if (g.per_page < 1) return;
  while (g.line > past) {
    g.line -= g.per_page;
    ++g.page;
  }
}

// Appends the first `len` bytes of the text, cut at a whole character.
void append_cut(std::string_view text, int32_t len) {
  if (len < 0) len = 0;
  ll::append(text.substr(0, qor::safe_cut(text, size_t(len))));
}

}  // namespace

extern "C" {

void FREE_ST_OPEN(const SHEET_REC* sheet, int32_t lines_per_page, int32_t spacing, int16_t item) {
  std::memcpy(g.part, sheet->part, sizeof g.part);
  g.per_page = lines_per_page;
  g.spacing = spacing;
  g.item = item;
  g.page = 1;
  g.line = 1;
  g.failed = g.lost = false;
  ll::reset();
}

bool FREE_ST_LOST(void) {
  const bool lost = g.lost;
  g.lost = false;
  return lost;
}

bool FREE_ST_CHECK(int32_t n) {
  if (g.failed) {
    g.failed = false;
    return false;
  }
  return g.line + step(n) <= g.per_page + 1;
}

void FREE_ST_TEXT(const uint8_t* text) {
  const std::string t = ll::cut80(text);
  int32_t& column = ll::line().column;
  column += int32_t(t.size());
  if (column >= int32_t(ll::kWidth)) column = int32_t(ll::kWidth);
  ll::append(t);
}

void FREE_ST_SPACE(int32_t n) {
  int32_t& column = ll::line().column;
  int64_t c = int64_t(column) + n, blanks = n;
  if (c >= int64_t(ll::kWidth)) {
    blanks -= c - int64_t(ll::kWidth);
    c = int64_t(ll::kWidth);
  }
  column = int32_t(c);
  for (int64_t i = 0; i < blanks; ++i) ll::append(" ");
}

void FREE_ST_TITLE(const uint8_t* text) {
  const std::string t = ll::cut80(text);
  int32_t len = int32_t(t.size());
  int32_t& column = ll::line().column;
  column += len;
  if (column >= int32_t(ll::kWidth)) {
    len -= column - int32_t(ll::kWidth);
    column = int32_t(ll::kWidth);
  }
  ll::append("\x1B(1");
  append_cut(t, len);
  ll::append("\x1B(0");
}

void FREE_ST_TITLE2(int32_t first, int32_t second, const uint8_t* text) {
  const std::string prefix = "\x1B(" + std::to_string(first) + "\x1B(" + std::to_string(second);
  const std::string t = ll::cut80(text);
  int32_t len = int32_t(t.size());
  int32_t& column = ll::line().column;
  column += int32_t(prefix.size()) + len;
  if (column >= int32_t(ll::kWidth)) {
    len -= column - int32_t(ll::kWidth);
    column = int32_t(ll::kWidth);
  }
  ll::append(prefix);
  append_cut(t, len);
}

void FREE_ST_LF(int32_t n) {
  ll::Line& l = ll::line();
  roll_pages(g.per_page);
  put(l.text, g.line);
  const int32_t k = step(n);
  for (int32_t j = 1; j <= k - 1; ++j) put(l.blank, g.line + j);
  l.text[0] = 0;
  g.line += k;
  l.column = 1;
  roll_pages(g.per_page + 1);
}

void FREE_ST_TOP(void) {
  ll::clear();
  if (g.line == 1) return;
  for (int32_t line = g.line; line <= g.per_page; ++line) put(ll::line().text, line);
  ++g.page;
  g.line = 1;
  ll::line().column = 1;
}

void FREE_ST_CLOSE(void) {}

void HAIHUN_CHG(uint8_t* text) {
  for (int i = 1; i <= text[0]; ++i)
    if (text[i] == 0xB0) text[i] = '-';
}

void FMPRA(double value, int32_t width, int32_t decimals, uint8_t method, int32_t count) {
  uint8_t t[31] = {};
  FMPR(value, width, decimals, method, t);
  if (count < 0) count = 0;
  if (t[0] > count) t[0] = uint8_t(count);
  FREE_ST_TEXT(t);
}

void ANGPRA(double angle, int32_t width, int32_t decimals, uint8_t method, int32_t count) {
  uint8_t t[31] = {};
  ANGPR(angle, width, decimals, method, t);
  if (count < 0) count = 0;
  if (t[0] > count) t[0] = uint8_t(count);
  HAIHUN_CHG(t);
  FREE_ST_TEXT(t);
}

}  // extern "C"
