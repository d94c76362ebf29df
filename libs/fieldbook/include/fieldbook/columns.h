// Column texts of the list and field-book programs: texts padded and cut to
// a column width without splitting a double-byte character, integers,
// reals and angles right-aligned in their columns, entity names in their
// printed forms.
//
// Texts are code page 932 bytes; widths and positions count bytes. The
// lead bytes of these routines are those of `qor::LeadSet::Wide` (0x80 to
// 0xA0 and 0xDE to 0xFF). Every result is kept within 80 bytes (an entity
// name within 40).
//
// The routines exist in the builds of several programs; they differ only
// in `INT_STR`, which the offset-point book's build also cuts to its
// width. The namespaces `st_srv` (offset-point book), `st_srv_area` (the
// area accuracy lists) and `space` (the angle-observation books) give each
// build's `INT_STR`.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace fieldbook {

inline constexpr size_t kColumnCap = 80;
inline constexpr size_t kNameCap = 40;

// Whether INT_STR cuts a text longer than its width.
enum class IntCut : uint8_t { PadOnly, PadAndCut };

// True when cutting the text after byte n keeps every character whole
// (false for an empty text).
bool ZEN_CUT_CHK(std::string_view text, int32_t n);
// Blanks on the right up to `width` bytes; a longer text is left alone.
void ST_FORM(std::string& text, int32_t width);
// Exactly `width` bytes: a longer text cut to its first bytes (a character
// may be split), a shorter one padded.
void ST_CUT(std::string& text, int32_t width);
// Exactly `width` bytes without splitting a character: a character that
// would be split gives way to a blank.
void ZEN_CUT(std::string& text, int32_t width);
// Leading blanks removed.
void SPACE_CUT(std::string& text);
// An entity name (" 00012#A") to its printed form "00012:A", exactly
// `width` bytes.
void ENM_FORM(std::string& name, int32_t width);
// An entity name to its number in 5 columns and its name part fitted to
// `width` bytes in brackets: "   12(A     )".
void ENM_FORM2(std::string_view name, int32_t width, std::string& text);
// The decimal text right-aligned in `width` bytes.
void INT_STR(IntCut cut, int32_t value, int32_t width, std::string& text);
// The real rounded by `method` to `decimals`, its integer part
// right-aligned in `width` columns: width + 1 + decimals bytes as a rule.
void REL_STR(double value, int32_t width, int32_t decimals, uint8_t method, std::string& text);
// The angle (radians) as degrees, minutes and seconds separated by blanks,
// right-aligned in width + decimals bytes; no sign.
void ANG_STR2(double angle, int32_t width, int32_t decimals, uint8_t method, std::string& text);
// The same, rounded first, with a "-" directly before the degrees of a
// negative angle.
void ANG_STR3(double angle, int32_t width, int32_t decimals, uint8_t method, std::string& text);

namespace st_srv {
inline void INT_STR(int32_t value, int32_t width, std::string& text) {
  fieldbook::INT_STR(IntCut::PadAndCut, value, width, text);
}
}  // namespace st_srv
namespace st_srv_area {
inline void INT_STR(int32_t value, int32_t width, std::string& text) {
  fieldbook::INT_STR(IntCut::PadOnly, value, width, text);
}
}  // namespace st_srv_area
namespace space {
inline void INT_STR(int32_t value, int32_t width, std::string& text) {
  fieldbook::INT_STR(IntCut::PadOnly, value, width, text);
}
}  // namespace space

}  // namespace fieldbook
