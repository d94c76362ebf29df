// The lines of the point list: the 62-byte point record by kind, the
// columns each kind edits, the kind codes typed and shown, the list line
// and the column heading of a kind.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace xslevinp::rows {

inline constexpr int kRecord = 62;
using Rec = std::array<uint8_t, kRecord>;
inline constexpr uint8_t kEmpty = 15;
inline constexpr int kLineWidth = 76;

// A cleared record: kind 15, bytes 1 to 53 zero, the rest kept.
void clear(Rec& r, uint8_t kind = kEmpty);
Rec empty();

// Internal kind of a typed code 1..11 (the line's kind keeps 10 for 5 and
// 9 for 7); 0 for a code that is none.
uint8_t kind_of_code(int32_t code, uint8_t current);
// The code a kind shows.
int32_t code_of_kind(uint8_t kind);

// The columns a kind edits, in increasing order.
const std::vector<int>& columns(uint8_t kind);
bool has_column(uint8_t kind, int column);
// The last column of a line, and whether the kind is a sight (6 to 11, 14).
int last_column(uint8_t kind);
bool is_sight(uint8_t kind);

// Screen position and width of a column.
int position(int column);
int width(int column);

// The value of a column as the editor holds it: integers (kind code,
// side 1/2, J, C, auxiliary), reals (distances, heights; angles as packed
// degrees-minutes-seconds) and the name.
struct Value {
  int32_t i = 0;
  double d = 0;
  std::string text;
};
Value get(const Rec& r, int column);
// Stores an edited value with the kind rules (side 2 stored as 0; the
// tacheometer's auxiliary flag in its kind; a level's kind by the lines
// before it, `setup_before` telling whether a set-up or backsight 1 stands
// on an earlier line).
void put(Rec& r, int column, const Value& v, bool setup_before);

// The 76-character list line of line number `line` (the symbol number
// shown when `symbols` is true).
std::string line_text(int line, const Rec& r, bool symbols, int32_t symbol);
// The column heading of a kind (76 characters).
std::string heading(uint8_t kind);

}  // namespace xslevinp::rows
