// The text form of a stored sheet (sheet_text.h): values of the field
// kinds to and from their record bytes, the lines of a sheet shown, the
// lines a person wrote read and checked, and the form's template.
#include "sheet_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <set>

#include "qcore/text.h"
#include "sheet_forms.h"

namespace qorhost {

namespace {

using shtdbmgr::ItemRecord;
using shtdbmgr::Sheet;

// With the 7 bytes of " NNNNN#" before it a full name takes 23 bytes, which fits the 40 of the
// record.
constexpr size_t kEntityPart = 16;  // the name part of an entity name

// ------------------------------------------------------------ values

template <class T>
T get(const std::string& d) {
  // Copies without looking at the length, so the caller must first check that `d` has sizeof(T)
  // bytes, as show_value does.
  T v{};
  std::memcpy(&v, d.data(), sizeof v);
  return v;
}
// The inverse of get(): the value's bytes in the machine's own order.
template <class T>
std::string bytes_of(T v) {
  return std::string(reinterpret_cast<const char*>(&v), sizeof v);
}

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
    // The lead byte ranges of code page 932; between them lie the one-byte katakana.
    const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    std::string u;
    // Only a byte at the start of a character gets here. The second byte of a pair may also be
    // 0x5C, as in 83 5C, but it is skipped together with its lead byte and so is not doubled.
    if (c == '\\') {
      out += "\\\\";
    } else if (c >= 0x20 && c < 0x7F) {
      out += char(c);
    } else if (lead && i + 1 < cp932.size() && qor::cp932_to_utf8(cp932.substr(i, 2), u) &&
               qor::utf8_to_cp932(u) == cp932.substr(i, 2)) {
      // A pair is shown as a character only when it converts back to the same two bytes. Code page
      // 932 holds some characters twice, and the copy that would come back as the other code is
      // written as \xNN.
      out += u;
      ++i;
    } else if (c >= 0xA1 && c <= 0xDF && qor::cp932_to_utf8(cp932.substr(i, 1), u)) {
      out += u;
    } else {
      // Escapes this one byte only; after a refused pair the second byte is looked at anew in the
      // next turn.
      raw(c);
    }
  }
  return out;
}

// The code page 932 bytes of a shown text (\\ and \xNN as above); false
// with the reason when a character has no code page 932 form.
bool text_bytes(const std::string& shown, std::string& out, std::string& err) {
  out.clear();
  // Collects the plain characters between two escapes. They are converted together in flush(),
  // while an escaped byte goes straight to `out`, since it may be no valid character on its own.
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
    // What came before the escape must be converted first, or the bytes would change their order.
    if (!flush()) return false;
    if (i + 1 < shown.size() && shown[i + 1] == '\\') {
      out += '\\';
      ++i;
    } else if (i + 3 < shown.size() && shown[i + 1] == 'x' && std::isxdigit(uint8_t(shown[i + 2])) &&
               std::isxdigit(uint8_t(shown[i + 3]))) {
      // Exactly two digits are read, so "\x41B" is the byte 0x41 and then a plain B. The 3 skipped
      // here and the loop's own step make up the four characters of the escape.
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
std::optional<std::string> pstr_of(const std::string& d, size_t capacity) {
  // The record must be exactly the length byte and `capacity` bytes; another length means that it
  // was not filed as this kind.
  if (d.size() != capacity + 1) return std::nullopt;
  const size_t n = uint8_t(d[0]);
  if (n > capacity) return std::nullopt;
  // A byte other than zero after the text would be lost when the shown value is filed again, so
  // such a record does not count as a text.
  for (size_t i = 1 + n; i < d.size(); ++i)
    if (d[i] != '\0') return std::nullopt;
  return d.substr(1, n);
}
// `text` must already be within `capacity`, since the resize would cut a longer one while the
// length byte kept the full count. file_value sees to that through cp932_text.
std::string pstr_record(const std::string& text, size_t capacity) {
  std::string d(1, char(text.size()));
  d += text;
  d.resize(capacity + 1, '\0');
  return d;
}

// The number is right-aligned in five places, so that '#' is at offset 6: 12 and "AB" give "
// 12#AB". This holds up to 99999, the limit file_value sets.
std::string entity_text(int32_t number, const std::string& part) {
  char b[16];
  std::snprintf(b, sizeof b, " %5d#", int(number));
  return b + part;
}

// to_chars without a precision writes the shortest digits that read back as the same double, so
// showing and filing a value does not change its bytes. It does not depend on the locale either.
std::string real_text(double v) {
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
  // Each case first checks the record's length. A nullopt is no error: sheet_text then shows the
  // record as an item line through generic_value.
  switch (kind) {
    case ValueKind::Byte:
      if (d.size() != 1) return std::nullopt;
      // Through uint8_t, so that a byte of 200 is shown as 200 and not as -56 where char is
      // signed.
      return std::to_string(unsigned(uint8_t(d[0])));
    case ValueKind::Short:
      if (d.size() != 2) return std::nullopt;
      return std::to_string(get<int16_t>(d));
    case ValueKind::Int:
      if (d.size() != 4) return std::nullopt;
      return std::to_string(get<int32_t>(d));
    case ValueKind::Real: {
      if (d.size() != 8) return std::nullopt;
      const double v = get<double>(d);
      // Infinity and NaN are refused by file_value, so they are not shown as numbers; such a
      // record comes out in another kind, at the last as hex.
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
      // Anything but blanks behind the text means leftovers this kind cannot express;
      // generic_value has a form for them.
      if (d.find_first_not_of(' ', 1 + n) != std::string::npos) return std::nullopt;
      return shown_text(std::string_view(d).substr(1, n));
    }
    case ValueKind::Entity: {
      const auto t = pstr_of(d, 40);
      // A zero length stands for no point and is shown as an empty value, which quoted() turns
      // into "".
      if (t && t->empty()) return std::string();  // no point
      // The fixed places of an entity name: a blank at 0, the number at 1 to 5, '#' at 6 and the
      // name from 7.
      if (!t || t->size() < 7 || (*t)[0] != ' ' || (*t)[6] != '#') return std::nullopt;
      const std::string digits(qor::trim_left(std::string_view(*t).substr(1, 5)));
      if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
      const std::string part = t->substr(7);
      // The name is built again and compared, because other spellings of a number would not
      // survive: "00012" would be filed as "   12", so that record is not shown as an entity.
      if (part.size() > kEntityPart || entity_text(std::stoi(digits), part) != *t) return std::nullopt;
      return digits + "#" + shown_text(part);
    }
    case ValueKind::Hex:
      return hex_text(d);
  }
  return std::nullopt;
}

// Parses into 64 bits and checks the range before narrowing to T, so 300 for a byte is refused
// instead of becoming 44. from_chars takes no blanks and no plus sign, and the end pointer makes
// sure that nothing follows the digits.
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

// The capacity counts code page 932 bytes after the escapes are resolved, not characters: 16 bytes
// hold eight double-byte characters.
bool cp932_text(const std::string& v, size_t capacity, std::string& out, std::string& err) {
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
    case ValueKind::Short: return integer<int16_t>(v, INT16_MIN, INT16_MAX, d, err);
    case ValueKind::Int: return integer<int32_t>(v, INT32_MIN, INT32_MAX, d, err);
    case ValueKind::Real: {
      double x = 0;
      const auto r = std::from_chars(v.data(), v.data() + v.size(), x);
      // from_chars also accepts "inf" and "nan", so the finite check is needed besides the check
      // that the whole value was read.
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
      // A list line differs from a text only in its padding: "AB" with size 5 becomes the length
      // 2, A, B and three blanks instead of three zeros.
      if (kind == ValueKind::Line) std::fill(d.begin() + 1 + long(t.size()), d.end(), ' ');
      return true;
    }
    case ValueKind::Entity: {
      if (v.empty()) {  // no point
        d = pstr_record("", 40);
        return true;
      }
      const size_t hash = v.find('#');
      // Without a '#' the digits stay empty and the check below refuses the value. Blanks around
      // the number are dropped.
      const std::string digits = hash == std::string::npos ? "" : std::string(qor::trim(v.substr(0, hash)));
      int64_t n = -1;
      const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), n);
      if (digits.empty() || r.ec != std::errc() || r.ptr != digits.data() + digits.size() || n < 0) {
        err = "'" + v + "' is not an entity name NUMBER#NAME";
        return false;
      }
      // A sixth digit would push '#' out of its place at offset 6, and show_value would no longer
      // know the record as an entity.
      if (n > 99999) {
        err = "the point number " + digits + " does not fit (0 to 99999)";
        return false;
      }
      std::string part;
      // Everything after the first '#' is the name, so the name may hold further ones.
      if (!cp932_text(v.substr(hash + 1), kEntityPart, part, err)) return false;
      d = pstr_record(entity_text(int32_t(n), part), 40);
      return true;
    }
    case ValueKind::Hex: {
      d.clear();
      // The first digit of a pair waits here, with -1 for none. Blanks are skipped anywhere, so
      // "4f 0a" and "4f0a" give the same bytes, 79 and 10.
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
      // 201 is a length byte and the longest text of 200 bytes. table_line finds this case by the
      // words "more than a record holds", so the message and that search must be changed together.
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
    // The length limit of 7 leaves at most three digits after the word, so stoi cannot overflow;
    // the range is then 1 to 200.
    kind = w[0] == 't' ? ValueKind::Text : ValueKind::Line;
    size = std::stoi(w.substr(4));
    return size >= 1 && size <= 200;
  } else {
    return false;
  }
  return true;
}

// Declared ahead because generic_value uses it. The default for `always` stands here and may not
// be repeated at the definition.
std::string quoted(const std::string& v, bool in_pairs, bool always = false);

// A record shown as an item line of its own: the kind its bytes read as.
std::string generic_value(const std::string& d) {
  // The length decides, so a two-byte record is shown as a short even if it was filed as a
  // one-byte text. The bytes filed again from it are the same. Only a real can fail at its own
  // length, and it goes on to the forms below.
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
    // What follows the text, with blanks at its end dropped but those at its start kept. The min()
    // gives an empty rest when the length byte points past the record.
    const std::string_view rest = qor::trim_right(std::string_view(d).substr(std::min(d.size(), 1 + n)));
    // Shorter records, a length byte larger than the capacity and leftovers that need a \xNN
    // escape all go to hex instead.
    if (d.size() >= 16 && n <= size_t(capacity) && shown_text(rest).find("\\x") == std::string::npos) {
      const std::string text = shown_text(std::string_view(d).substr(1, n));
      // With leftovers the text is quoted in any case, so that item_line can tell where it ends. A
      // record of length 2 holding "AB  OLD" and blanks is shown as "AB" +"  OLD".
      std::string line = "line" + std::to_string(capacity) + " " + (rest.empty() ? quoted(text, false) : quoted(text, false, true));
      if (!rest.empty()) {
        const std::string r = shown_text(rest);
        line += " +\"";
        // Only quotes are escaped here; shown_text has already doubled the backslashes.
        for (char c : r) line += c == '"' ? std::string("\\\"") : std::string(1, c);
        line += "\"";
      }
      return line;
    }
  }
  // The form that fits any bytes, an empty record included.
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
    // Backslashes are copied as they are, since the value comes from shown_text with its escapes
    // in place; doubling them here would change the text read back.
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
        // Both backslashes stay for text_bytes to resolve, but they are passed over together.
        // Otherwise the second one in "a\\" would be taken as escaping the closing quote.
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
    // A lone value runs to the end of the line, so it may hold blanks without quotes; those at its
    // ends are dropped.
    raw = std::string(qor::trim(std::string_view(s).substr(at)));
    at = s.size();
  } else {
    const size_t end = s.find(' ', at);
    raw = s.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? s.size() : end;
  }
  // Doubled so that text_bytes gives one backslash back: an unquoted C:\x41 stays these six
  // characters and is not read as an escape.
  for (char c : raw) v += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return true;
}

void skip_blanks(const std::string& s, size_t& at) {
  while (at < s.size() && (s[at] == ' ' || s[at] == '\t')) ++at;
}

// Items and rows count from 1. A null result is normal, since the items of one group may have
// different numbers of records.
const ItemRecord* record_at(const Sheet& s, int item, int row) {
  if (item < 1 || size_t(item) > s.items.size()) return nullptr;
  const auto& recs = s.items[size_t(item - 1)].records;
  return row >= 1 && size_t(row) <= recs.size() ? &recs[size_t(row - 1)] : nullptr;
}

// The name of a line with its record number when it is not the next one.
std::string line_name(const std::string& name, int row, int& last) {
  // Rows 1, 2 and 5 become NAME, NAME and NAME[5]. Reader::head counts in the same way, so the two
  // must be kept in step.
  std::string n = name;
  if (row != last + 1) n += "[" + std::to_string(row) + "]";
  last = row;
  return n;
}

}  // namespace

// Walks the form's groups (each row of their items one line), then every
// record no group took, the sheet-data databases and the page settings.
std::string sheet_text(const Sheet& s) {
  const std::string form = qor::cp932_to_utf8(s.form);
  std::string out = (s.number > 0 ? "# sheet " + std::to_string(s.number) + " on form " : "# the table ") + form +
                    " (qorhost sheet-template " + form + " explains its fields)\n";
  out += "form " + form + "\n";
  std::set<std::pair<int, int>> taken;  // (item, row) shown by a group line
  if (const FormDef* def = form_def(s.form)) {
    for (const GroupDef& g : def->groups) {
      // The group has as many rows as its longest item; a shorter item just adds no field to the
      // later rows.
      size_t rows = 0;
      for (const FieldDef& f : g.fields)
        if (f.item >= 1 && size_t(f.item) <= s.items.size())
          rows = std::max(rows, s.items[size_t(f.item - 1)].records.size());
      // Further records of a single-record group are not lost: no group line takes them, so they
      // follow as item lines.
      if (!g.rows) rows = std::min<size_t>(rows, 1);
      int last = 0;
      for (int row = 1; row <= int(rows); ++row) {
        std::string values;
        bool any = false;
        for (const FieldDef& f : g.fields) {
          const ItemRecord* r = record_at(s, f.item, row);
          // A group line shows only records of status 2. One with another status goes to the item
          // lines, where the status is written after a slash.
          if (!r || r->status != 2) continue;
          const auto v = show_value(f.kind, f.size, r->data);
          // Not marked as taken, so a record whose bytes do not fit the field's kind is still
          // shown below as an item line, while the row's other fields stay in the group line.
          if (!v) continue;
          taken.insert({f.item, row});
          values += g.fields.size() == 1 ? " " + quoted(*v, false) : " " + std::string(f.name) + "=" + quoted(*v, true);
          any = true;
        }
        if (any) out += line_name(g.name, row, last) + values + "\n";
      }
    }
  }
  for (size_t i = 0; i < s.items.size(); ++i) {
    const int item = int(i + 1);
    const auto& recs = s.items[i].records;
    int last = 0;
    for (size_t j = 0; j < recs.size(); ++j) {
      const int row = int(j + 1);
      const ItemRecord& r = recs[j];
      // `last` is not moved for a record passed over here, so the next item line carries its
      // number in brackets and the reader files it in the right row.
      if (taken.count({item, row})) continue;
      // A gap (no data) is there by the records after it, except at the end.
      if (r.status == 0 && r.data.empty() && j + 1 < recs.size()) continue;
      std::string name = line_name("item" + std::to_string(item), row, last);
      if (r.status != 2) name += "/" + std::to_string(r.status);
      out += name + " " + generic_value(r.data) + "\n";
    }
  }
  // An empty sheet of the form as it is now. Only what differs from it is written as a layout
  // line, as the reader starts from the same kind of sheet.
  const shtdbmgr::Sheet fresh = shtdbmgr::new_sheet(shtdbmgr::form_of(s.form));
  for (const auto& db : s.dbs) {
    bool same = false;
    for (const auto& f : fresh.dbs)
      same = same || (f.layout.label == db.layout.label && f.layout.record_length == db.layout.record_length &&
                      f.layout.fields == db.layout.fields);
    // Written as a comment line, which the reader passes over.
    if (!same)
      out += "# table" + std::to_string(db.layout.label) + ": its layout is not the form's now (records of " +
             std::to_string(db.layout.record_length) + " bytes)\n";
    for (const std::string& rec : db.records) out += "table" + std::to_string(db.layout.label) + " " + hex_text(rec) + "\n";
  }
  // read_sheet_text looks for this line before all others, so it can stand here at the end
  // although the item lines above may depend on it.
  if (s.items.size() != fresh.items.size()) out += "layout items=" + std::to_string(s.items.size()) + "\n";
  for (size_t i = 0; i < s.items.size(); ++i) {
    const auto& it = s.items[i];
    // Items past the form's own are compared with the default that read_sheet_text gives to added
    // items.
    const int16_t per_page = i < fresh.items.size() ? fresh.items[i].per_page : shtdbmgr::kDefaultPerPage;
    if (it.per_page != per_page || it.format != 0 || it.kind7 != 0)
      out += "layout item" + std::to_string(i + 1) + " perpage=" + std::to_string(it.per_page) +
             " format=" + std::to_string(it.format) + " kind7=" + std::to_string(it.kind7) + "\n";
  }
  return out;
}

namespace {

// Files the lines of one text into `s`. Faults are collected and reading goes on, so one run
// reports the problems of the whole text. `line` must be set before each line is handled, because
// fault() and put() use it.
struct Reader {
  Reader(Sheet& sheet, const FormDef* form, std::vector<std::string>& faults) : s(sheet), def(form), errors(faults) {}
  Sheet& s;
  const FormDef* def;
  std::vector<std::string>& errors;
  int line = 0;
  std::map<std::pair<int, int>, int> filed;  // (item, row) -> line
  std::map<std::string, int> last_row;       // per line name
  // Groups that had a line, good or bad, for the check of the required ones at the end.
  std::set<const GroupDef*> seen;

  void fault(const std::string& what) { errors.push_back("line " + std::to_string(line) + ": " + what); }

  const GroupDef* group(const std::string& name) const {
    if (!def) return nullptr;
    for (const GroupDef& g : def->groups)
      if (name == g.name) return &g;
    return nullptr;
  }

  // Every item record is filed here, from group lines and item lines alike, so a record given in
  // both ways is found.
  void put(int item, int row, uint8_t status, std::string data, const std::string& what) {
    if (item < 1 || size_t(item) > s.items.size()) {
      fault(what + ": the sheet has items 1 to " + std::to_string(s.items.size()) + " only");
      return;
    }
    // Keeps a mistyped record number from making the resize below allocate a huge list.
    if (row > shtdbmgr::kMaxItems * 1000) {
      fault(what + ": record " + std::to_string(row) + " is too far");
      return;
    }
    // emplace leaves an existing entry alone, so the first value stays filed and the message can
    // name its line.
    const auto [at, fresh] = filed.emplace(std::make_pair(item, row), line);
    if (!fresh) {
      fault(what + ": item " + std::to_string(item) + " record " + std::to_string(row) + " is given on line " +
            std::to_string(at->second) + " already");
      return;
    }
    auto& recs = s.items[size_t(item - 1)].records;
    // Rows may come in any order. Those jumped over become default records, and a later line can
    // still fill them.
    if (recs.size() < size_t(row)) recs.resize(size_t(row));
    recs[size_t(row - 1)] = {status, std::move(data)};
  }

  // NAME, NAME[ROW] or NAME[ROW]/STATUS at the start of the line.
  bool head(const std::string& token, std::string& name, int& row, int& status) {
    status = 2;
    std::string t = token;
    // With a bracket the slash is looked for only behind it, so in NAME[3]/0 the status is what
    // follows the record number.
    const size_t slash = t.find('/', t.find(']') == std::string::npos ? 0 : t.find(']'));
    if (slash != std::string::npos) {
      const std::string st = t.substr(slash + 1);
      if (st != "0" && st != "2" && st != "3") {
        fault(token + ": a record status is 0, 2 or 3");
        return false;
      }
      status = st[0] - '0';
      t = t.substr(0, slash);
    }
    const size_t open = t.find('[');
    name = t.substr(0, open);
    if (open == std::string::npos) {
      // A name not met before has last_row 0, so its first line is record 1.
      row = last_row[name] + 1;
    } else {
      // The length test covers a token that ends in "[", where the subtraction would wrap round;
      // `n` is then empty and refused below.
      const std::string n = t.substr(open + 1, t.size() >= open + 2 ? t.size() - open - 2 : 0);
      int64_t v = 0;
      const auto r = std::from_chars(n.data(), n.data() + n.size(), v);
      if (t.back() != ']' || n.empty() || r.ec != std::errc() || r.ptr != n.data() + n.size() || v < 1 ||
          v > INT32_MAX) {
        fault(token + ": a record number is [1] or more");
        return false;
      }
      row = int(v);
    }
    // Counting goes on from a given number: after NAME[5] a plain NAME is record 6.
    last_row[name] = row;
    return true;
  }

  void group_line(const GroupDef& g, int row, int status, const std::string& text, size_t at) {
    // Noted before any check, so a faulty line is not reported a second time as a missing required
    // group.
    seen.insert(&g);
    if (!g.rows && row != 1) {
      fault(std::string(g.name) + " has one record only" +
            (last_row[g.name] == row && row == 2 ? " (it is given twice)" : ""));
      return;
    }
    if (g.fields.size() == 1) {
      std::string v, err;
      skip_blanks(text, at);
      if (!take_value(text, at, false, v, err)) return fault(std::string(g.name) + ": " + err);
      const FieldDef& f = g.fields[0];
      // An empty text is a value. For an entity it must be written as "", meaning no point; the
      // quote just before `at` tells that from a line with the name alone.
      if (v.empty() && f.kind != ValueKind::Text && (f.kind != ValueKind::Entity || at == 0 || text[at - 1] != '"'))
        return fault(std::string(g.name) + ": the value is missing");
      std::string d;
      if (!file_value(f.kind, f.size, v, d, err)) return fault(std::string(g.name) + ": " + err);
      put(f.item, row, uint8_t(status), d, g.name);
      return;
    }
    std::set<const FieldDef*> given;
    for (skip_blanks(text, at); at < text.size(); skip_blanks(text, at)) {
      // A blank before the next '=' means that this word has no '='. The rest of the line is given
      // up, as it is not clear where the next field starts.
      const size_t eq = text.find('=', at);
      const size_t blank = text.find(' ', at);
      if (eq == std::string::npos || (blank != std::string::npos && blank < eq)) {
        const std::string word = text.substr(at, blank == std::string::npos ? std::string::npos : blank - at);
        fault(std::string(g.name) + ": '" + word + "' is not FIELD=VALUE");
        return;
      }
      const std::string field = text.substr(at, eq - at);
      at = eq + 1;
      std::string v, err;
      if (!take_value(text, at, true, v, err)) return fault(std::string(g.name) + " " + field + ": " + err);
      const FieldDef* f = nullptr;
      for (const FieldDef& c : g.fields)
        if (field == c.name) f = &c;
      // The value has been read already, so `at` stands behind it and the other fields of the line
      // can still be checked.
      if (!f) {
        std::string names;
        for (const FieldDef& c : g.fields) names += std::string(names.empty() ? "" : " ") + c.name;
        fault(std::string(g.name) + " has no field " + field + " (its fields: " + names + ")");
        continue;
      }
      // Entered before the value is converted, so a required field with a bad value is reported
      // once and not also as missing.
      if (!given.insert(f).second) {
        fault(std::string(g.name) + ": field " + field + " is given twice");
        continue;
      }
      std::string d;
      if (!file_value(f->kind, f->size, v, d, err)) {
        fault(std::string(g.name) + " " + field + ": " + err);
        continue;
      }
      put(f->item, row, uint8_t(status), d, std::string(g.name) + " " + field);
    }
    for (const FieldDef& f : g.fields)
      if (f.required && !given.count(&f)) fault(std::string(g.name) + ": field " + f.name + " is missing (required)");
  }

  // Reads KIND VALUE for any item, also one that a group of the form covers; put() reports it if
  // both give the same record.
  void item_line(int item, int row, int status, const std::string& text, size_t at, const std::string& name) {
    skip_blanks(text, at);
    const size_t blank = text.find(' ', at);
    const std::string word = text.substr(at, blank == std::string::npos ? std::string::npos : blank - at);
    ValueKind kind;
    int size = 0;
    if (!kind_of_word(word, kind, size)) {
      fault(name + ": '" + word + "' is not a value kind (byte short int real textN lineN hex)");
      return;
    }
    at = blank == std::string::npos ? text.size() : blank;
    skip_blanks(text, at);
    std::string v, err, d;
    std::string rest;  // a list line's bytes past its text
    // Only a quoted list line may be followed by +"...", the form generic_value writes for
    // leftovers. Unquoted, a plus sign is part of the text.
    if (kind == ValueKind::Line && at < text.size() && text[at] == '"') {
      if (!take_value(text, at, true, v, err)) return fault(name + ": " + err);
      skip_blanks(text, at);
      if (at < text.size()) {
        if (text[at] != '+' || at + 1 >= text.size() || text[at + 1] != '"')
          return fault(name + ": after a line's text only +\"WHAT FOLLOWS IT\"");
        ++at;
        if (!take_value(text, at, true, rest, err)) return fault(name + ": " + err);
        skip_blanks(text, at);
        if (at < text.size()) return fault(name + ": the line goes on after its value");
      }
    } else if (!take_value(text, at, false, v, err)) {
      return fault(name + ": " + err);
    }
    if (!file_value(kind, size, v, d, err)) return fault(name + ": " + err);
    if (!rest.empty()) {
      std::string r;
      if (!text_bytes(rest, r, err)) return fault(name + ": " + err);
      const size_t n = uint8_t(d[0]);
      // The length byte, the text and the leftovers must fit the record; the replace below would
      // otherwise make it longer.
      if (1 + n + r.size() > d.size()) return fault(name + ": the text and what follows it are more than " + std::to_string(size) + " bytes");
      // Overwrites the blanks right behind the text and leaves the length byte alone, so the
      // leftovers are in the record without being part of its text.
      d.replace(1 + n, r.size(), r);
    }
    put(item, row, uint8_t(status), d, name);
  }

  void table_line(int label, const std::string& text, size_t at) {
    shtdbmgr::DbState* db = nullptr;
    for (auto& d : s.dbs)
      if (d.layout.label == label) db = &d;
    if (!db) {
      fault("the form " + qor::cp932_to_utf8(s.form) + " has no table of label " + std::to_string(label));
      return;
    }
    std::string v, err, d;
    skip_blanks(text, at);
    if (!take_value(text, at, false, v, err) || !file_value(ValueKind::Hex, 0, v, d, err)) {
      // Hex values of a table are not held to the item's 201 bytes.
      if (err.find("more than a record holds") == std::string::npos) return fault("table" + std::to_string(label) + ": " + err);
      d.clear();
      for (size_t i = 0; i + 1 < v.size(); i += 2) d += char(std::stoi(v.substr(i, 2), nullptr, 16));
    }
    // Table records have a fixed length, so a shorter one is refused and not padded.
    if (d.size() != size_t(db->layout.record_length)) {
      fault("table" + std::to_string(label) + ": a record is " + std::to_string(db->layout.record_length) +
            " bytes, this one " + std::to_string(d.size()));
      return;
    }
    // Table records keep the order of their lines.
    db->records.push_back(d);
  }

  void layout_line(const std::string& text, size_t at) {
    skip_blanks(text, at);
    const size_t blank = text.find(' ', at);
    const std::string what = text.substr(at, blank == std::string::npos ? std::string::npos : blank - at);
    if (what.rfind("items=", 0) == 0) return;  // taken before the other lines
    int item = 0;
    // `item` is set inside the condition, after the word is known to start with "item"; atoi gives
    // 0 when no number follows, and the range test refuses that.
    if (what.rfind("item", 0) != 0 || (item = std::atoi(what.c_str() + 4)) < 1 || size_t(item) > s.items.size()) {
      fault("layout: '" + what + "' is not an item of the sheet");
      return;
    }
    auto& it = s.items[size_t(item - 1)];
    at = blank == std::string::npos ? text.size() : blank;
    for (skip_blanks(text, at); at < text.size(); skip_blanks(text, at)) {
      size_t end = text.find(' ', at);
      const std::string pair = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
      at = end == std::string::npos ? text.size() : end;
      const size_t eq = pair.find('=');
      std::string d, err;
      const std::string key = pair.substr(0, eq), v = eq == std::string::npos ? "" : pair.substr(eq + 1);
      // Picks the setting by its key, with null for an unknown one. Each pair is applied on its
      // own, so a faulty one leaves its setting unchanged and the next is still read.
      int16_t* slot = key == "perpage" ? &it.per_page : key == "format" ? &it.format : key == "kind7" ? &it.kind7 : nullptr;
      if (!slot) {
        fault("layout: '" + pair + "' is not perpage=, format= or kind7=");
        continue;
      }
      // A page needs at least one line, while the other two settings take any 16-bit value.
      if (!integer<int16_t>(v, key == "perpage" ? 1 : INT16_MIN, INT16_MAX, d, err)) {
        fault("layout " + key + ": " + err);
        continue;
      }
      *slot = get<int16_t>(d);
    }
  }
};


}  // namespace

// `sheet` is replaced by a new one of the form in any case. When the result is false it holds only
// the lines that could be filed.
bool read_sheet_text(std::string_view text, const std::string& form, Sheet& sheet, std::vector<std::string>& errors) {
  errors.clear();
  const shtdbmgr::Form layout = shtdbmgr::form_of(form);
  sheet = shtdbmgr::new_sheet(layout);
  Reader r{sheet, form_def(form), errors};
  // The UTF-8 byte order mark some editors write; left in place it would become part of the first
  // line's name.
  if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  const auto lines = qor::split_lines(text);
  // The item count first: the other lines may name items past the form's.
  for (const std::string& l : lines) {
    ++r.line;
    const std::string t(qor::trim(l));
    // The prefix is 13 characters long, hence the substr(13) below.
    if (t.rfind("layout items=", 0) != 0) continue;
    std::string d, err;
    if (!integer<int16_t>(t.substr(13), 1, shtdbmgr::kMaxItems, d, err)) {
      r.fault("layout items: " + err);
      continue;
    }
    const size_t n = size_t(get<int16_t>(d));
    const size_t had = sheet.items.size();
    // A count below the form's own drops the last items, and later lines for them are then faults.
    sheet.items.resize(n);
    for (size_t i = had; i < n; ++i) sheet.items[i].per_page = shtdbmgr::kDefaultPerPage;
  }
  // The second pass goes over the same lines, so the numbers in its messages must start again.
  r.line = 0;
  for (const std::string& l : lines) {
    ++r.line;
    const std::string_view v = qor::trim(l);
    if (v.empty() || v.front() == '#') continue;
    const std::string t(v);
    const size_t blank = t.find_first_of(" \t");
    const std::string token = t.substr(0, blank);
    const size_t at = blank == std::string::npos ? t.size() : blank;
    if (token == "form") {
      std::string name(qor::trim(std::string_view(t).substr(at))), cp;
      // Compared without regard to case and outer blanks. The line is a check only: a text without
      // it is read on the form the caller gave.
      if (!qor::utf8_to_cp932(name, cp) || qor::upper_sjis(qor::trim(cp)) != qor::upper_sjis(qor::trim(form)))
        r.fault("the text is for the form " + name + ", not " + qor::cp932_to_utf8(form));
      continue;
    }
    if (token == "layout") {
      r.layout_line(t, at);
      continue;
    }
    std::string name;
    int row = 0, status = 2;
    if (!r.head(token, name, row, status)) continue;
    // The form's own names come first, before the general itemN and tableL.
    if (const GroupDef* g = r.group(name)) {
      r.group_line(*g, row, status, t, at);
    } else if (name.size() > 4 && name.rfind("item", 0) == 0 &&
               name.find_first_not_of("0123456789", 4) == std::string::npos && name.size() <= 8) {
      // At most four digits get here, so stoi cannot overflow; put() checks that the sheet has the
      // item.
      r.item_line(std::stoi(name.substr(4)), row, status, t, at, name);
    } else if (name.size() > 5 && name.rfind("table", 0) == 0 &&
               name.find_first_not_of("0123456789", 5) == std::string::npos && name.size() <= 10) {
      r.table_line(std::stoi(name.substr(5)), t, at);
    } else if (r.def) {
      std::string names;
      for (const GroupDef& g : r.def->groups) names += std::string(names.empty() ? "" : " ") + g.name;
      r.fault("the form " + qor::cp932_to_utf8(form) + " has no field " + name + " (its fields: " + names +
              "; any item: itemN KIND VALUE)");
    } else {
      r.fault("the form " + qor::cp932_to_utf8(form) + " has no field " + name +
              " (a form without field names takes itemN KIND VALUE and tableL HEX)");
    }
  }
  // Possible only after the last line, so these faults carry the number of the text's end.
  if (r.def)
    for (const GroupDef& g : r.def->groups)
      if (g.required && !r.seen.count(&g))
        errors.push_back("line " + std::to_string(lines.size()) + " (the end): no " + g.name + " line (required: " +
                         g.meaning + ")");
  return errors.empty();
}

// Each line but the form line is a comment, so a person can add value lines and give the result to
// read_sheet_text. A form without field names gets only the general lines.
std::string sheet_template(const std::string& form) {
  const std::string name = qor::cp932_to_utf8(std::string(qor::trim(form)));
  const shtdbmgr::Form layout = shtdbmgr::form_of(form);
  std::string out = "# The sheet form " + name;
  const FormDef* def = form_def(form);
  out += def ? ", read by " + std::string(def->readers) + ".\n" : ".\n";
  out +=
      "# One record a line: NAME VALUE, or NAME FIELD=VALUE ... for the fields of one row;\n"
      "# NAME[N] for record N; a value with blanks in double quotes. Lines starting with #\n"
      "# are comments. File it: qorhost --workspace W sheet-file " + name + (def && def->table ? " FILE\n" : " NUMBER FILE\n");
  if (def) {
    for (const std::string& l : qor::split_lines(def->notes)) out += "# " + l + "\n";
  }
  out += "form " + name + "\n";
  auto kind_word = [](const FieldDef& f) -> std::string {
    switch (f.kind) {
      case ValueKind::Byte: return "BYTE";
      case ValueKind::Short: return "INTEGER";
      case ValueKind::Int: return "INTEGER";
      case ValueKind::Real: return "REAL";
      case ValueKind::Text:
      case ValueKind::Line: return "TEXT";
      case ValueKind::Entity: return "NUMBER#NAME";
      case ValueKind::Hex: return "HEX";
    }
    return "";
  };
  if (def) {
    for (const GroupDef& g : def->groups) {
      std::string line = "# " + std::string(g.name);
      if (g.fields.size() == 1) {
        line += " " + kind_word(g.fields[0]);
      } else {
        for (const FieldDef& f : g.fields) line += " " + std::string(f.name) + "=" + kind_word(f);
      }
      // Forms that are a table of their own get no item numbers in their help.
      auto item = [&](const FieldDef& f) { return def->table ? std::string() : "item " + std::to_string(f.item) + ", "; };
      out += line + "\n#     " + g.meaning + (g.rows ? ", one line each" : "") + (g.required ? " (required)" : "");
      if (g.fields.size() == 1) out += "; " + item(g.fields[0]) + g.fields[0].meaning;
      out += "\n";
      if (g.fields.size() > 1)
        for (const FieldDef& f : g.fields)
          out += "#       " + std::string(f.name) + ": " + item(f) + f.meaning + (f.required ? " (required)" : "") + "\n";
    }
  }
  // The itemN and tableL forms are described for sheets of the sheet database only.
  if (def && def->table) return out;
  out += "# Any item of the " + std::to_string(layout.items) +
         ": itemN KIND VALUE, KIND one of byte short int real textN lineN (N bytes) hex\n";
  for (const auto& db : layout.dbs)
    out += "# table" + std::to_string(db.label) + " HEX: a record of its table, " + std::to_string(db.record_length) +
           " bytes\n";
  return out;
}

}  // namespace qorhost
