/*
 * Cuts a settings text into lines, and reads or builds single "KEY = value" lines for the import
 * and export settings. The lines are views into the caller's text, which must outlive them.
 * Callers trim a line, match its key with starts_with_key and only then call read_int or
 * read_quoted, which look for the "=" and do not check the key. The built lines carry no line end;
 * the rewriters append the one the old line had.
 */
#include "lines.h"

#include <climits>

#include "qcore/char_find.h"
#include "sxfini/sxfini.h"

namespace sxfini {

// Joining each text and end gives the input back exactly, which the rewriters rely on. "a\r\nb"
// gives "a" with "\r\n" and "b" with no end; a final line end starts no further empty line.
std::vector<Line> split_lines(std::string_view text) {
  std::vector<Line> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) {
      lines.push_back({text.substr(pos), {}});
      break;
    }
    size_t end = nl;
    // Without the end > pos test an empty line would look at the byte before its own start.
    if (end > pos && text[end - 1] == '\r') --end;
    lines.push_back({text.substr(pos, end - pos), text.substr(end, nl + 1 - end)});
    pos = nl + 1;
  }
  return lines;
}

std::string_view trim_left(std::string_view line) {
  size_t i = 0;
  while (i < line.size() && static_cast<unsigned char>(line[i]) <= 0x20) ++i;
  return line.substr(i);
}

bool starts_with_key(std::string_view s, std::string_view key) {
  if (s.substr(0, key.size()) != key) return false;
  if (s.size() == key.size()) return true;
  const char next = s[key.size()];
  // The cast matters where char is signed: a double-byte lead byte would be negative there and
  // pass for a blank.
  return next == '=' || static_cast<unsigned char>(next) <= 0x20;
}

bool read_int(std::string_view line, int32_t& value) {
  const size_t eq = line.find('=');
  if (eq == std::string_view::npos) return false;
  std::string digits;
  for (char c : line.substr(eq + 1))
    if (c != ' ') digits.push_back(c);
  size_t i = 0;
  bool negative = false;
  if (i < digits.size() && (digits[i] == '+' || digits[i] == '-')) negative = digits[i++] == '-';
  if (i == digits.size()) return false;
  int64_t v = 0;
  for (; i < digits.size(); ++i) {
    if (digits[i] < '0' || digits[i] > '9') return false;
    v = v * 10 + (digits[i] - '0');
    // One above INT32_MAX is let through for the sake of -2147483648; the sign is settled below.
    // Stopping here also keeps a long run of digits from overflowing v.
    if (v > int64_t(INT32_MAX) + 1) return false;
  }
  if (negative) v = -v;
  if (v > INT32_MAX || v < INT32_MIN) return false;
  value = static_cast<int32_t>(v);
  return true;
}

bool read_quoted(std::string_view line, std::string& value) {
  const size_t eq = line.find('=');
  if (eq == std::string_view::npos) return false;
  std::string_view rest = line.substr(eq + 1);
  const size_t first = rest.find('"');
  if (first != std::string_view::npos) {
    rest.remove_prefix(first + 1);
    // Searching from the end keeps quotation marks inside the value: "a"b" reads as a"b. With no
    // closing mark the rest of the line is taken.
    const size_t last = rest.rfind('"');
    if (last != std::string_view::npos) rest = rest.substr(0, last);
  } else {
    rest = trim_left(rest);
    while (!rest.empty() && static_cast<unsigned char>(rest.back()) <= 0x20) rest.remove_suffix(1);
  }
  value = rest.size() <= kTextMax ? std::string(rest) : qor::copy_chars(rest, kTextMax, 1);
  return true;
}

std::string int_line(std::string_view key, int32_t value) {
  return std::string(key) + " = " + std::to_string(value);
}

// Inner quotation marks are not escaped; read_quoted gets them back because it goes by the
// outermost pair.
std::string quoted_line(std::string_view key, std::string_view text) {
  return std::string(key) + " = \"" + std::string(text) + "\"";
}

}  // namespace sxfini
