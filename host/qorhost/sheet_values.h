// The values of the sheet text (sheet_text.h): a code page 932 text as a
// line shows it (UTF-8, \\ and \xNN for the bytes that are no character)
// and back, a value of a field kind (sheet_forms.h) from its record bytes
// and to them, a record as an item line of its own, and a value quoted in
// a line and taken from one.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <optional>
#include <string>
#include <string_view>

#include "sheet_forms.h"

namespace qorhost::sheetval {

inline constexpr size_t kEntityPart = 16;  // the name part of an entity name

template <class T>
inline T get(const std::string& d) {
  T v{};
  std::memcpy(&v, d.data(), sizeof v);
  return v;
}

template <class T>
inline std::string bytes_of(T v) {
  return std::string(reinterpret_cast<const char*>(&v), sizeof v);
}

// The record bytes of a whole number of type T in [lo, hi]; false with
// the reason.
template <class T>
bool integer(const std::string& v, int64_t lo, int64_t hi, std::string& d, std::string& err) {
  int64_t n = 0;
  const auto r = std::from_chars(v.data(), v.data() + v.size(), n);
  if (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size()) {
    err = "'" + v + "' is not a whole number";
    return false;
  }
  if (n < lo || n > hi) {
    err = v + " does not fit (" + std::to_string(lo) + " to " + std::to_string(hi) + ")";
    return false;
  }
  d = bytes_of(T(n));
  return true;
}

// A code page 932 text as a line shows it, and the bytes of a shown text
// (false with the reason when a character has no code page 932 form).
std::string shown_text(std::string_view cp932);
bool text_bytes(const std::string& shown, std::string& out, std::string& err);

std::string hex_text(const std::string& d);

// The value of a record as the kind shows it (UTF-8); nullopt when the
// bytes are not exactly what that value files.
std::optional<std::string> show_value(ValueKind kind, int size, const std::string& d);
// The record bytes of a value the kind reads (UTF-8); false with the
// reason in `err`.
bool file_value(ValueKind kind, int size, const std::string& v, std::string& d, std::string& err);

// The generic kinds of an item line: "byte", "short", "int", "real",
// "textN", "lineN", "hex".
bool kind_of_word(const std::string& w, ValueKind& kind, int& size);
// A record shown as an item line of its own: the kind its bytes read as.
std::string generic_value(const std::string& d);

// A value as a line holds it (quoted when it must be, or `always`), and
// one value taken from `s` at `at` (quoted, else up to the next blank when
// `in_pairs`, else to the end of the line).
std::string quoted(const std::string& v, bool in_pairs, bool always = false);
bool take_value(const std::string& s, size_t& at, bool in_pairs, std::string& v, std::string& err);

}  // namespace qorhost::sheetval
