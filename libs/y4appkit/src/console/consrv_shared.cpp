// Pieces shared by the console service modules.
#include "y4appkit/consrv_shared.h"

#include <algorithm>
#include <cstring>

namespace consrv {

// A null text gives an empty view. The result is a view and not a copy, so it is only good while
// the text's buffer is.
std::string_view arg_text(const uint8_t* text, size_t cap, qor::LeadSet set) {
  if (!text) return {};
  const std::string_view s = qor::pstr_view(text);
  return s.substr(0, qor::safe_cut(s, cap, set));
}

// A line goes in whole or not at all: room for its CR LF is counted before anything is copied. In
// a block of 2048 bytes, 24 lines of 80 take 1968; the 25th needs 82 with 80 left and is refused.
bool LineBlock::add(std::string_view line) {
  if (line.size() + 2 > bytes_.size() - length_) return false;
  std::memcpy(bytes_.data() + length_, line.data(), line.size());
  length_ += line.size();
  bytes_[length_++] = '\r';
  bytes_[length_++] = '\n';
  return true;
}

// Drops only the CR LF of the last line; those between lines stay.
std::string_view LineBlock::shown() const {
  if (length_ < 2) return {};
  return std::string_view(bytes_.data(), length_ - 2);
}

// Characters other than digits and minus are skipped, and a minus counts wherever it stands: "1-2"
// gives -12. "-5-" gives 5 with Inverts, otherwise -5. The unsigned sum makes too many digits wrap
// round instead of being undefined.
int32_t digit_value(std::string_view text, Minus minus) {
  uint32_t value = 0;
  bool negative = false;
  for (const char c : text) {
    if (c == '-') negative = minus == Minus::Inverts ? !negative : true;
    else if (c >= '0' && c <= '9') value = value * 10u + uint32_t(c - '0');
  }
  if (negative) value = 0u - value;
  return static_cast<int32_t>(value);
}

// Needs 80 writable bytes after the length byte, since a short text is filled up in place: "ABC"
// at width 5 keeps 3, adds 2 blanks and gets length 5.
void fit_width(uint8_t* text80, int32_t width, qor::LeadSet set) {
  const size_t w = size_t(std::clamp<int32_t>(width, 0, 80));
  const std::string_view s = arg_text(text80, 80, set);
  const size_t keep = s.size() > w ? qor::safe_cut(s, w, set) : s.size();
  std::memset(text80 + 1 + keep, ' ', w - keep);
  text80[0] = static_cast<uint8_t>(w);
}

void text_at(CCB* ccb, int32_t line, int32_t column, std::string_view text) {
  CON_LOCATE(ccb, line, column);
  DSP_STRING(ccb, static_cast<int32_t>(text.size()), text.data());
}

void int_at(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t value) {
  CON_LOCATE(ccb, line, column);
  DSP_INT(ccb, value, width);
}

int32_t read_int_at(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t* value,
                    double* x, double* y, double* radius) {
  CON_LOCATE(ccb, line, column);
  GET_INT(ccb, value, width);
  return CON_RTN2(ccb, x, y, radius);
}

void hit_line(CCB* ccb, int32_t id, int32_t line, int32_t column, int32_t width, int32_t code) {
  const uint8_t empty[1] = {0};
  SET_HIT_LIST(ccb, id, line, column, line, column + width - 1, empty, code);
}

}  // namespace consrv
