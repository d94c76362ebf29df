// The pieces that the console service modules CONSRV and CONSRV0 share,
// each once, with the lead-byte set or the sign rule of the module as an
// argument: the texts of their arguments, the line blocks, digit texts,
// fixed-width fitting, and output, integer input and hit boxes at a line
// and column.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "qcore/text.h"
#include "y4conlib/y4conlib.h"

namespace consrv {

// Bytes of a text argument used at most: a text of 80 is its first 80
// bytes cut at a whole character of the set (null: empty).
std::string_view arg_text(const uint8_t* text, size_t cap, qor::LeadSet set);

// Lines collected with CR LF in a block of `capacity` bytes.
class LineBlock {
 public:
  explicit LineBlock(size_t capacity) : bytes_(capacity) {}
  void clear() { length_ = 0; }
  // Appends the line and CR LF; false (nothing added) when they do not fit.
  bool add(std::string_view line);
  // The lines without the last CR LF; empty when no line was added.
  std::string_view shown() const;
  size_t length() const { return length_; }

 private:
  std::vector<char> bytes_;
  size_t length_ = 0;
};

// How a "-" acts on the sign of a digit text.
enum class Minus : uint8_t { Inverts, SetsNegative };

// The digits of the text read in order (other bytes skipped), with the
// sign of its minus signs. Accumulates in 32 bits, wrapping as the
// original's integers did beyond nine digits.
int32_t digit_value(std::string_view text, Minus minus);

// Fits a length-prefixed text (81-byte buffer) to `width` bytes: cut to
// the whole characters of `set` that fit, then blanks appended. A width
// below 0 is 0, above 80 is 80.
void fit_width(uint8_t* text80, int32_t width, qor::LeadSet set);

// Output at (line, column): a text, an integer right-aligned in `width`.
void text_at(CCB* ccb, int32_t line, int32_t column, std::string_view text);
void int_at(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t value);
// One reading of the console's integer field at (line, column); the
// status with the point read.
int32_t read_int_at(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t* value,
                    double* x, double* y, double* radius);
// A hit box of one line, `width` cells from (line, column).
void hit_line(CCB* ccb, int32_t id, int32_t line, int32_t column, int32_t width, int32_t code);

}  // namespace consrv
