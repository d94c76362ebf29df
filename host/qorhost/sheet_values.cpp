// The values of the sheet text (sheet_values.h): code page 932 texts as a
// line shows them, the field kinds to and from their record bytes, and
// the quoting of a value in a line.
#include "sheet_values.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "qcore/text.h"

namespace qorhost::sheetval {

// ------------------------------------------------------------ values


// A code page 932 text as a line shows it (UTF-8): every character as
// itself, a backslash as \\, a byte that is no character (a control
// character, a lone lead byte) as \xNN, so that `text_bytes` gives the
// same bytes back.
std::string shown_text(std::string_view cp932) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  auto raw = [&](unsigned char c) {
    out += "\\x";
    out += digits[c >> 4];
    out += digits[c & 15];
  };
  for (size_t i = 0; i < cp932.size(); ++i) {
    const unsigned char c = uint8_t(cp932[i]);
    const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    std::string u;
    if (c == '\\') {
      out += "\\\\";
    } else if (c >= 0x20 && c < 0x7F) {
      out += char(c);
    } else if (lead && i + 1 < cp932.size() && qor::cp932_to_utf8(cp932.substr(i, 2), u) &&
               qor::utf8_to_cp932(u) == cp932.substr(i, 2)) {
      out += u;
      ++i;
    } else if (c >= 0xA1 && c <= 0xDF && qor::cp932_to_utf8(cp932.substr(i, 1), u)) {
      out += u;
    } else {
      raw(c);
    }
  }
  return out;
}

// The code page 932 bytes of a shown text (\\ and \xNN as above); false
// with the reason when a character has no code page 932 form.
bool text_bytes(const std::string& shown, std::string& out, std::string& err) {
  out.clear();
  std::string run;
  auto flush = [&] {
    std::string cp;
    if (!qor::utf8_to_cp932(run, cp)) {
      err = "'" + run + "': a character has no code page 932 form";
      return false;
    }
    out += cp;
    run.clear();
    return true;
  };
  for (size_t i = 0; i < shown.size(); ++i) {
    if (shown[i] != '\\') {
      run += shown[i];
      continue;
    }
    if (!flush()) return false;
    if (i + 1 < shown.size() && shown[i + 1] == '\\') {
      out += '\\';
      ++i;
    } else if (i + 3 < shown.size() && shown[i + 1] == 'x' && std::isxdigit(uint8_t(shown[i + 2])) &&
               std::isxdigit(uint8_t(shown[i + 3]))) {
      out += char(std::stoi(shown.substr(i + 2, 2), nullptr, 16));
      i += 3;
    } else {
      err = "a backslash is \\\\ or \\xNN";
      return false;
    }
  }
  return flush();
}

// The text of a length-prefixed record of `capacity` bytes, zero padded;
// nullopt when the bytes are not such a record.
static std::optional<std::string> pstr_of(const std::string& d, size_t capacity) {
  if (d.size() != capacity + 1) return std::nullopt;
  const size_t n = uint8_t(d[0]);
  if (n > capacity) return std::nullopt;
  for (size_t i = 1 + n; i < d.size(); ++i)
    if (d[i] != '\0') return std::nullopt;
  return d.substr(1, n);
}
static std::string pstr_record(const std::string& text, size_t capacity) {
  std::string d(1, char(text.size()));
  d += text;
  d.resize(capacity + 1, '\0');
  return d;
}

static std::string entity_text(int32_t number, const std::string& part) {
  char b[16];
  std::snprintf(b, sizeof b, " %5d#", int(number));
  return b + part;
}

static std::string real_text(double v) {
  char b[64];
  const auto r = std::to_chars(b, b + sizeof b, v);
  return std::string(b, r.ptr);
}

std::string hex_text(const std::string& d) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (unsigned char c : d) {
    s += digits[c >> 4];
    s += digits[c & 15];
  }
  return s;
}

// The value of a record as the kind shows it (UTF-8); nullopt when the
// bytes are not exactly what that value files.
std::optional<std::string> show_value(ValueKind kind, int size, const std::string& d) {
  switch (kind) {
    case ValueKind::Byte:
      if (d.size() != 1) return std::nullopt;
      return std::to_string(unsigned(uint8_t(d[0])));
    case ValueKind::SByte:
      if (d.size() != 1) return std::nullopt;
      return std::to_string(int(int8_t(d[0])));
    case ValueKind::Short:
      if (d.size() != 2) return std::nullopt;
      return std::to_string(get<int16_t>(d));
    case ValueKind::Int:
      if (d.size() != 4) return std::nullopt;
      return std::to_string(get<int32_t>(d));
    case ValueKind::Real: {
      if (d.size() != 8) return std::nullopt;
      const double v = get<double>(d);
      if (!std::isfinite(v) || bytes_of(v) != d) return std::nullopt;
      return real_text(v);
    }
    case ValueKind::Text: {
      const auto t = pstr_of(d, size_t(size));
      if (!t) return std::nullopt;
      return shown_text(*t);
    }
    case ValueKind::Line: {
      // A list line: its length, its text and blanks to the record's end.
      if (d.size() != size_t(size) + 1 || uint8_t(d[0]) > size) return std::nullopt;
      const size_t n = uint8_t(d[0]);
      if (d.find_first_not_of(' ', 1 + n) != std::string::npos) return std::nullopt;
      return shown_text(std::string_view(d).substr(1, n));
    }
    case ValueKind::Entity: {
      const auto t = pstr_of(d, 40);
      if (t && t->empty()) return std::string();  // no point
      if (!t || t->size() < 7 || (*t)[0] != ' ' || (*t)[6] != '#') return std::nullopt;
      const std::string digits(qor::trim_left(std::string_view(*t).substr(1, 5)));
      if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
      const std::string part = t->substr(7);
      if (part.size() > kEntityPart || entity_text(std::stoi(digits), part) != *t) return std::nullopt;
      return digits + "#" + shown_text(part);
    }
    case ValueKind::Hex:
      return hex_text(d);
  }
  return std::nullopt;
}


static bool cp932_text(const std::string& v, size_t capacity, std::string& out, std::string& err) {
  if (!text_bytes(v, out, err)) return false;
  if (out.size() > capacity) {
    err = "'" + v + "' is " + std::to_string(out.size()) + " bytes, more than " + std::to_string(capacity);
    return false;
  }
  return true;
}

// The record bytes of a value the kind reads (UTF-8); false with the
// reason in `err`.
bool file_value(ValueKind kind, int size, const std::string& v, std::string& d, std::string& err) {
  switch (kind) {
    case ValueKind::Byte: return integer<uint8_t>(v, 0, 255, d, err);
    case ValueKind::SByte: return integer<int8_t>(v, -128, 127, d, err);
    case ValueKind::Short: return integer<int16_t>(v, INT16_MIN, INT16_MAX, d, err);
    case ValueKind::Int: return integer<int32_t>(v, INT32_MIN, INT32_MAX, d, err);
    case ValueKind::Real: {
      double x = 0;
      const auto r = std::from_chars(v.data(), v.data() + v.size(), x);
      if (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size() || !std::isfinite(x)) {
        err = "'" + v + "' is not a number";
        return false;
      }
      d = bytes_of(x);
      return true;
    }
    case ValueKind::Text:
    case ValueKind::Line: {
      std::string t;
      if (!cp932_text(v, size_t(size), t, err)) return false;
      d = pstr_record(t, size_t(size));
      if (kind == ValueKind::Line) std::fill(d.begin() + 1 + long(t.size()), d.end(), ' ');
      return true;
    }
    case ValueKind::Entity: {
      if (v.empty()) {  // no point
        d = pstr_record("", 40);
        return true;
      }
      const size_t hash = v.find('#');
      const std::string digits = hash == std::string::npos ? "" : std::string(qor::trim(v.substr(0, hash)));
      int64_t n = -1;
      const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), n);
      if (digits.empty() || r.ec != std::errc() || r.ptr != digits.data() + digits.size() || n < 0) {
        err = "'" + v + "' is not an entity name NUMBER#NAME";
        return false;
      }
      if (n > 99999) {
        err = "the point number " + digits + " does not fit (0 to 99999)";
        return false;
      }
      std::string part;
      if (!cp932_text(v.substr(hash + 1), kEntityPart, part, err)) return false;
      d = pstr_record(entity_text(int32_t(n), part), 40);
      return true;
    }
    case ValueKind::Hex: {
      d.clear();
      int half = -1;
      for (char c : v) {
        if (c == ' ') continue;
        const int x = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (x < 0) {
          err = "'" + v + "' is not hexadecimal bytes";
          return false;
        }
        if (half < 0) {
          half = x;
        } else {
          d += char(half * 16 + x);
          half = -1;
        }
      }
      if (half >= 0) {
        err = "'" + v + "' has an odd number of hexadecimal digits";
        return false;
      }
      if (d.size() > 201) {
        err = "the value is " + std::to_string(d.size()) + " bytes, more than a record holds (201)";
        return false;
      }
      return true;
    }
  }
  return false;
}

// The generic kinds of an item line: "byte", "short", "int", "real",
// "textN", "hex".
bool kind_of_word(const std::string& w, ValueKind& kind, int& size) {
  size = 0;
  if (w == "byte") kind = ValueKind::Byte;
  else if (w == "short") kind = ValueKind::Short;
  else if (w == "int") kind = ValueKind::Int;
  else if (w == "real") kind = ValueKind::Real;
  else if (w == "hex") kind = ValueKind::Hex;
  else if (w.size() > 4 && (w.compare(0, 4, "text") == 0 || w.compare(0, 4, "line") == 0) &&
           w.find_first_not_of("0123456789", 4) == std::string::npos && w.size() <= 7) {
    kind = w[0] == 't' ? ValueKind::Text : ValueKind::Line;
    size = std::stoi(w.substr(4));
    return size >= 1 && size <= 200;
  } else {
    return false;
  }
  return true;
}

// A record shown as an item line of its own: the kind its bytes read as.
std::string generic_value(const std::string& d) {
  for (ValueKind k : {ValueKind::Byte, ValueKind::Short, ValueKind::Int, ValueKind::Real}) {
    const size_t n = k == ValueKind::Byte ? 1 : k == ValueKind::Short ? 2 : k == ValueKind::Int ? 4 : 8;
    if (d.size() != n) continue;
    if (auto v = show_value(k, 0, d)) {
      const char* word = k == ValueKind::Byte ? "byte" : k == ValueKind::Short ? "short" : k == ValueKind::Int ? "int" : "real";
      return std::string(word) + " " + *v;
    }
  }
  if (d.size() >= 2) {
    const int capacity = int(d.size()) - 1;
    if (auto v = show_value(ValueKind::Text, capacity, d)) return "text" + std::to_string(capacity) + " " + quoted(*v, false);
    // A list line: its text, and what the record holds past it when that
    // is not blanks but text (a longer line written there before).
    const size_t n = uint8_t(d[0]);
    const std::string_view rest = qor::trim_right(std::string_view(d).substr(std::min(d.size(), 1 + n)));
    if (d.size() >= 16 && n <= size_t(capacity) && shown_text(rest).find("\\x") == std::string::npos) {
      const std::string text = shown_text(std::string_view(d).substr(1, n));
      std::string line = "line" + std::to_string(capacity) + " " + (rest.empty() ? quoted(text, false) : quoted(text, false, true));
      if (!rest.empty()) {
        const std::string r = shown_text(rest);
        line += " +\"";
        for (char c : r) line += c == '"' ? std::string("\\\"") : std::string(1, c);
        line += "\"";
      }
      return line;
    }
  }
  return "hex " + hex_text(d);
}

// ------------------------------------------------------------ lines

// A value as a line holds it: in double quotes when it has blanks at its
// ends (or any blank inside FIELD=VALUE), a backslash, starts with a quote
// or is empty; a quote inside as \".
std::string quoted(const std::string& v, bool in_pairs, bool always) {
  const bool need = always || v.empty() || v.front() == ' ' || v.back() == ' ' || v.front() == '"' ||
                    v.find('\\') != std::string::npos ||
                    (in_pairs && (v.find(' ') != std::string::npos || v.find('"') != std::string::npos));
  if (!need) return v;
  std::string q = "\"";
  for (char c : v) {
    if (c == '"') q += '\\';
    q += c;
  }
  return q + "\"";
}

// Takes one value from `s` at `at`: a quoted one, else up to the next
// blank (`in_pairs`) or the end of the line. The value keeps \\ and \xNN
// for `text_bytes`; a backslash outside quotes is itself.
bool take_value(const std::string& s, size_t& at, bool in_pairs, std::string& v, std::string& err) {
  v.clear();
  if (at < s.size() && s[at] == '"') {
    for (++at; at < s.size(); ++at) {
      if (s[at] == '\\' && at + 1 < s.size() && s[at + 1] == '"') {
        v += s[++at];
      } else if (s[at] == '\\' && at + 1 < s.size() && s[at + 1] == '\\') {
        v += "\\\\";
        ++at;
      } else if (s[at] == '"') {
        ++at;
        if (at < s.size() && s[at] != ' ' && s[at] != '\t') {
          err = "a blank must follow the closing quote";
          return false;
        }
        return true;
      } else {
        v += s[at];
      }
    }
    err = "the quote is not closed";
    return false;
  }
  std::string raw;
  if (!in_pairs) {
    raw = std::string(qor::trim(std::string_view(s).substr(at)));
    at = s.size();
  } else {
    const size_t end = s.find(' ', at);
    raw = s.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? s.size() : end;
  }
  for (char c : raw) v += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return true;
}

}  // namespace qorhost::sheetval
