// Text toolkit of the suite.
//
// Inside the suite every text is code page 932 bytes. Strings handed between
// routines are length-prefixed (one length byte, up to 255 bytes); record
// fields hold blank-padded text of fixed width; system calls take
// zero-terminated text. Conversion to UTF-8 happens only at the edges
// (terminal, Linux file names, test snapshots).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qor {

// ---------------------------------------------------------------- lead bytes

// The double-byte lead-byte ranges in use. Each routine of the suite states
// which one it tests with; they differ at the edges on purpose.
enum class LeadSet : uint8_t {
  Cp932,  // 0x81-0x9F, 0xE0-0xFC (the code page's own definition)
  Wide,   // 0x80-0xA0, 0xDE-0xFF
  Ext,    // 0x80-0x9F, 0xE0-0xFD
  High,   // 0x81-0x9F, 0xE0-0xFF
};

// The value of a hexadecimal digit, or -1 when `c` is none.
constexpr int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

constexpr bool is_lead(uint8_t c, LeadSet set = LeadSet::Cp932) {
  switch (set) {
    case LeadSet::Cp932: return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    case LeadSet::Wide:  return (c >= 0x80 && c <= 0xA0) || c >= 0xDE;
    case LeadSet::Ext:   return (c >= 0x80 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFD);
    case LeadSet::High:  return (c >= 0x81 && c <= 0x9F) || c >= 0xE0;
  }
  return false;
}

// Kind of the byte at `pos` when `s` is scanned from its start.
enum class ByteKind : uint8_t { Single, Lead, Trail };
ByteKind byte_kind(std::string_view s, size_t pos, LeadSet set = LeadSet::Cp932);

// Largest length <= max that does not end between the two bytes of a
// double-byte character.
size_t safe_cut(std::string_view s, size_t max, LeadSet set = LeadSet::Cp932);

// Position of the first single-byte `c` at or after `from` (a trail byte
// equal to `c` does not count), or npos.
size_t find_single(std::string_view s, char c, size_t from = 0,
                   LeadSet set = LeadSet::Cp932);
// Same, scanning backwards: the last single-byte `c`, or npos.
size_t rfind_single(std::string_view s, char c, LeadSet set = LeadSet::Cp932);

// ASCII upper-casing that leaves both bytes of double-byte characters alone.
std::string upper_sjis(std::string_view s, LeadSet set = LeadSet::Cp932);
// ASCII case-insensitive comparison that is double-byte aware.
bool iequal_sjis(std::string_view a, std::string_view b, LeadSet set = LeadSet::Cp932);

// Strip blanks (0x20) at the ends.
std::string_view trim_right(std::string_view s);
std::string_view trim_left(std::string_view s);
std::string_view trim(std::string_view s);

// ------------------------------------------------------- length-prefixed text

// A length-prefixed string of up to 255 bytes: the in-memory and in-record
// form of the suite's strings. Exported routines take it as a pointer to the
// length byte.
struct PStr {
  uint8_t len = 0;
  char data[255] = {};

  PStr() = default;
  PStr(std::string_view s) { assign(s); }  // NOLINT: implicit on purpose
  void assign(std::string_view s);          // cut at 255 without splitting
  std::string_view view() const { return {data, len}; }
  std::string str() const { return std::string(view()); }
  uint8_t* raw() { return &len; }
  const uint8_t* raw() const { return &len; }
};
static_assert(sizeof(PStr) == 256);

// Views and writes of a length-prefixed buffer given by pointer. `capacity`
// is the largest length the buffer holds (255 for a full string).
std::string_view pstr_view(const uint8_t* p);
void pstr_set(uint8_t* p, std::string_view s, size_t capacity = 255);

// Zero-terminated text from a length-prefixed or fixed field, and back.
std::string to_cstr(const uint8_t* pstr);
void from_cstr(uint8_t* pstr, const char* z, size_t capacity = 255);

// The lines of a text: split at each newline, a carriage return before it
// dropped; no line after a final newline.
std::vector<std::string> split_lines(std::string_view text);

// ------------------------------------------------------------- fixed fields

// Write `s` into a field of `width` bytes, blank padded, cut without
// splitting a double-byte character.
void put_fixed(char* dst, size_t width, std::string_view s);
// The text of a fixed field without its trailing blanks (and without
// anything from the first zero byte on).
std::string_view get_fixed(const char* src, size_t width);

// An 8-character name: task tags, server names, form and drawing names.
struct Name8 {
  char c[8];
  static Name8 of(std::string_view s) { Name8 n; put_fixed(n.c, 8, s); return n; }
  std::string_view text() const { return get_fixed(c, 8); }
  std::string_view raw() const { return {c, 8}; }
  bool operator==(const Name8&) const = default;
};
static_assert(sizeof(Name8) == 8);

// A 15-character program name: the alias "A:" and the file name.
struct Name15 {
  char c[15];
  static Name15 of(std::string_view s) { Name15 n; put_fixed(n.c, 15, s); return n; }
  // "XSLEVCNV.EXE" -> "A:XSLEVCNV.EXE " ; a name with a drive is kept.
  static Name15 program(std::string_view file);
  std::string_view text() const { return get_fixed(c, 15); }
  std::string_view raw() const { return {c, 15}; }
  bool operator==(const Name15&) const = default;
};
static_assert(sizeof(Name15) == 15);

// ------------------------------------------------------------------- edges

// Code page 932 <-> UTF-8. Bytes that do not convert are kept visible:
// from CP932 an invalid byte becomes U+FFFD; user-defined characters
// (0xF040-0xF9FC) map to the private-use area and back unchanged.
std::string cp932_to_utf8(std::string_view s);
// Returns false (and the best effort in `out`) when bytes do not form a
// code page 932 character: a byte that is no character, a lead byte without
// its trail, or a pair that the code page does not assign.
bool cp932_to_utf8(std::string_view s, std::string& out);
// Returns false (and the best effort in `out`) when a character has no
// code page 932 form; such characters become '?'.
bool utf8_to_cp932(std::string_view s, std::string& out);
std::string utf8_to_cp932(std::string_view s);
// True when `s` is well-formed UTF-8 (no stray continuation byte, no
// sequence cut short, no overlong form, surrogate or code point past
// U+10FFFF).
bool is_utf8(std::string_view s);

}  // namespace qor
