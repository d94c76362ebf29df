// The operations of one symbol-sheet library. This file is compiled twice:
// with SEAT_LINE 0 into `symbseat` (SYMBSEAT..., the symbol sheet) and with
// SEAT_LINE 1 into `lsymseat` (LSYMSEAT..., the line-symbol sheet); each
// library keeps its own state, so one sheet of each kind is open at a time
// in a process.
#include <cstring>
#include <string>

#include "qcore/text.h"
#include "seat_files.h"
#include "symbseat/sheet_reader.h"

#if SEAT_LINE
#include "symbseat/lsymseat.h"
#define SEAT_PREFIX LSYMSEAT
#else
#include "symbseat/symbseat.h"
#define SEAT_PREFIX SYMBSEAT
#endif

// Two steps are needed because ## pastes its operands unexpanded: SEAT_FN(FOUND) first turns
// SEAT_PREFIX into SYMBSEAT, then pastes SYMBSEATFOUND. An empty suffix gives the bare prefix, the
// opening call.
#define SEAT_CAT2(a, b) a##b
#define SEAT_CAT(a, b) SEAT_CAT2(a, b)
#define SEAT_FN(suffix) SEAT_CAT(SEAT_PREFIX, suffix)
#define SEAT_STR2(x) #x
#define SEAT_STR(x) SEAT_STR2(x)

namespace {

const char* const kDefaultName = SEAT_STR(SEAT_PREFIX);

symbseat::Sheet g_sheet;
symbseat::RecFileSource g_files;

// The sheet name given: at most 8 characters; empty or beginning with "*"
// is the default. A name that would lead out of the sheet folder gives "".
std::string sheet_name(const uint8_t* name) {
  std::string n = name ? std::string(qor::pstr_view(name)) : std::string();
  if (n.empty() || n[0] == '*') return kDefaultName;
  n.resize(qor::safe_cut(n, 8));
  // The checks run on the cut name, the one that reaches the path. Backslash is looked for apart,
  // since in double-byte text such as Shift-JIS its byte value can also be the second half of a
  // character.
  if (n == "." || n == ".." || n.find_first_of("/:") != std::string::npos) return {};
  if (qor::find_single(n, '\\') != std::string::npos) return {};
  return n;
}

void put_head(const symbseat::SymbolHead& h, uint8_t* symnm, double* r1, double* r2) {
  if (symnm) std::memcpy(symnm, h.name, sizeof h.name);
  if (r1) *r1 = h.r1;
  if (r2) *r2 = h.r2;
}

}  // namespace

extern "C" {

void SEAT_FN()(SEAT_CURSOR* cursor, const uint8_t* name, int16_t mode) {
  if (!cursor) return;
  g_sheet.close();
  g_files.close();
  std::string n = sheet_name(name);
  char name8[8];
  std::memset(name8, ' ', 8);
  // Fits because sheet_name gives at most 8 bytes; "PLAN" keeps four blanks behind it.
  std::memcpy(name8, n.data(), n.size());
  // A refused name or a mode other than 0 and 2 opens the sheet without a source, so lookups find
  // nothing.
  if (n.empty() || (mode != 0 && mode != 2)) {
    g_sheet.open(cursor, nullptr, name8);
    return;
  }
  std::string idx, dat;
  symbseat::prepare_sheet(kDefaultName, n, &idx, &dat);
  // The files come first: Sheet::open takes its last index and data positions from the record
  // counts found here.
  g_files.open(idx, dat, mode);
  g_sheet.open(cursor, &g_files, name8);
}

void SEAT_FN(END)(SEAT_CURSOR*) {
  // Sorting reads and rewrites the index through the source, so it must run before either close.
  g_sheet.sort_if_changed();
  g_sheet.close();
  g_files.close();
}

// On a miss only err is written (1); the other outputs keep what the caller had in them.
void SEAT_FN(FOUND)(SEAT_CURSOR* cursor, int16_t number, uint8_t* symnm, double* r1, double* r2,
                    int16_t* count, int16_t* err) {
  symbseat::SymbolHead h{};
  bool ok = cursor && g_sheet.found(cursor, number, &h);
  if (ok) {
    put_head(h, symnm, r1, r2);
    if (count) *count = h.count;
  }
  if (err) *err = ok ? 0 : 1;
}

void SEAT_FN(GETPRM)(SEAT_CURSOR* cursor, PRM_REC* prm) {
  if (cursor && prm) g_sheet.get_prm(cursor, prm);
}

// Walks the index from its start and moves the cursor: to the symbol's first primitive on success,
// to the end of the index on a miss. symnm needs room for 17 bytes.
bool SEAT_FN(NAMEGET)(SEAT_CURSOR* cursor, int16_t number, uint8_t* symnm) {
  uint8_t name[17] = {};
  if (!cursor || !g_sheet.name_get(cursor, number, name)) return false;
  if (symnm) std::memcpy(symnm, name, sizeof name);
  return true;
}

void SEAT_FN(NAMESEARCH)(SEAT_CURSOR* cursor, const uint8_t* symnm, int16_t* number) {
  int16_t n = cursor && symnm ? g_sheet.name_search(cursor, symnm) : int16_t(-1);
  if (number) *number = n;
}

void SEAT_FN(FIRST)(SEAT_CURSOR* cursor, int16_t* number, uint8_t* symnm, double* r1, double* r2) {
  if (!cursor) return;
  symbseat::SymbolHead h{};
  int16_t n = -1;
  g_sheet.first(cursor, &n, &h);
  if (n != -1) put_head(h, symnm, r1, r2);
  if (number) *number = n;
}

void SEAT_FN(NEXT)(SEAT_CURSOR* cursor, int16_t* number, uint8_t* symnm, double* r1, double* r2) {
  if (!cursor) return;
  symbseat::SymbolHead h{};
  int16_t n = -1;
  g_sheet.next(cursor, &n, &h);
  if (n != -1) put_head(h, symnm, r1, r2);
  if (number) *number = n;
}

void SEAT_FN(MAX)(SEAT_CURSOR*, int16_t* number) {
  // Sheet::close leaves the old maximum in place, hence the test for an open sheet.
  if (number) *number = g_sheet.is_open() ? g_sheet.max_number() : int16_t(-1);
}

bool SEAT_FN(NUMBERUSED)(uint8_t* symnm, int16_t number, SEAT_CURSOR* cursor) {
  return SEAT_FN(NAMEGET)(cursor, number, symnm);
}

// Unlike NAMESEARCH, which compares bytes, this finds "NEW" when asked for "new".
void SEAT_FN(FOUNDNAME)(SEAT_CURSOR* cursor, const uint8_t* symnm, int16_t* number) {
  int16_t n = cursor && symnm ? g_sheet.found_name(cursor, symnm) : int16_t(-1);
  if (number) *number = n;
}

void SEAT_FN(MAXNO)(SEAT_CURSOR*, int16_t* number) {
  if (number) *number = g_sheet.is_open() ? g_sheet.max_number() : int16_t(-1);
}

// Use the same cursor through PUTPRM and ADDEND with no lookup between: it carries the new
// symbol's number and the next data position, and a figure is dropped when that position is not
// the end of the data.
int16_t SEAT_FN(ADD)(SEAT_CURSOR* cursor, int16_t number, const uint8_t* symnm, double r1, double r2) {
  if (!cursor) return -1;
  return g_sheet.add(cursor, number, symnm, r1, r2);
}

void SEAT_FN(PUTPRM)(SEAT_CURSOR* cursor, const PRM_REC* prm) {
  if (cursor) g_sheet.put_prm(cursor, prm);
}

void SEAT_FN(ADDEND)(SEAT_CURSOR* cursor) {
  if (cursor) g_sheet.add_end(cursor);
}

int16_t SEAT_FN(DELETE)(SEAT_CURSOR* cursor, int16_t number) {
  return cursor ? g_sheet.remove(cursor, number) : int16_t(1);
}

}  // extern "C"
