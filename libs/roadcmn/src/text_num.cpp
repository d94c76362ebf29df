// Decimal texts to numbers, character counts and byte copies.
#include "roadcmn/text_num.h"

#include "digits.h"

#include <algorithm>
#include <string_view>

#include "qcore/text.h"
#include "y4appkit/survey.h"
#include "y4nubexd/y4nubexd.h"

namespace road {
namespace {

// Longer texts are not refused: the characters past the 80th simply take no part in the
// conversion.
constexpr size_t kCap = 80;

// A null pointer gives an empty view, so both converters below pass integer_of and real_of an
// empty text instead of reading through it.
std::string_view text80(const uint8_t* text) {
  if (text == nullptr) return {};
  std::string_view s = qor::pstr_view(text);
  return s.substr(0, std::min(s.size(), kCap));
}

}  // namespace

void MOJI_INTG(const uint8_t* text, int32_t& value) { value = integer_of(text80(text)); }

void MOJI_REAL(const uint8_t* text, double& value) { value = real_of(text80(text)); }

// The leading :: is needed: an unqualified call would find this function again and recurse without
// end.
int16_t BAILENGTH(const uint8_t* text) { return text != nullptr ? ::BAILENGTH(text) : int16_t{0}; }

void MOVMEMSP(const void* source, void* destination, int32_t count) {
  ::MOVMEM(source, destination, count);
}

void MOVMEM1(const void* source, void* destination, int32_t count) {
  ::MOVMEM(source, destination, count);
}

}  // namespace road
