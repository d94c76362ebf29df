// Reader of the exchange structure (clear-text encoding).
#include "exchange.h"

#include <qcore/text.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace sxf::p21 {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
// Accepts lower-case letters as well, so keywords and enumerations may be written in either case;
// they are kept as written.
bool is_upper(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// The hyphen lets `ISO-10303-21` and `END-ISO-10303-21` be read as one keyword.
bool is_keyword_char(char c) { return is_upper(c) || is_digit(c) || c == '_' || c == '-'; }

int hexval(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Needs a code point that `put_code_point` has let through. U+3042 falls in the three-byte range
// and becomes E3 81 82.
void put_utf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Appends the code point in code page 932; false when it has no form there.
bool put_code_point(std::string& out, uint32_t cp) {
  // Surrogate halves and values above the Unicode range are no characters and are refused before
  // the conversion.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  std::string u8, sj;
  put_utf8(u8, cp);
  bool ok = qor::utf8_to_cp932(u8, sj);
  out += sj;
  return ok;
}

// A cursor over text it does not own, so the text must outlive the reader and the keywords it
// answers. Methods that fail leave the cursor where they stopped and put the reason into `why`;
// `skip_statement` picks up from there.
class Reader {
 public:
  Reader(std::string_view s, const CommentSink* sink) : s_(s), sink_(sink) {}

  // Does not pass over blanks or comments. Call `peek` first when the start of the next token is
  // wanted.
  size_t pos() const { return pos_; }
  bool at_end() { skip(); return pos_ >= s_.size(); }
  // '\0' stands for the end of the text.
  char peek() { skip(); return pos_ < s_.size() ? s_[pos_] : '\0'; }

  bool accept(char c) {
    if (peek() != c) return false;
    ++pos_;
    return true;
  }

  // A keyword (letters, digits, "_" and "-"; user-defined ones begin with "!").
  std::string_view keyword() {
    skip();
    size_t b = pos_;
    if (pos_ < s_.size() && s_[pos_] == '!') ++pos_;
    // A "!" without a letter after it is given back, so that an empty answer consumes no part of a
    // keyword.
    if (pos_ >= s_.size() || !is_upper(s_[pos_])) { pos_ = b; return {}; }
    while (pos_ < s_.size() && is_keyword_char(s_[pos_])) ++pos_;
    return s_.substr(b, pos_ - b);
  }

  // One value into `v`, which may hold an earlier one: it is reset first,
  // and the room of its text and list is used again.
  bool value(Value& v, int depth, std::string& why) {
    v.kind = Value::Omitted;
    v.integer = 0;
    v.real = 0;
    v.text.clear();
    v.text_ok = true;
    if (!scalar_or_list(v, depth, why)) return false;
    // Old entries are kept up to here so that a list can use them again; a value that turned out
    // to be no list must not keep them.
    if (v.kind != Value::List && v.kind != Value::Typed) v.items.clear();
    return true;
  }

  bool scalar_or_list(Value& v, int depth, std::string& why) {
    // Lists call back into `value` for each entry, so this limit bounds the recursion on the
    // stack.
    if (depth > kMaxDepth) { why = "parameters nested too deep"; return false; }
    char c = peek();
    if (c == '$') { ++pos_; v.kind = Value::Omitted; return true; }
    if (c == '*') { ++pos_; v.kind = Value::Derived; return true; }
    if (c == '\'') return string(v, why);
    if (c == '"') {
      size_t e = s_.find('"', pos_ + 1);
      if (e == std::string_view::npos) { why = "binary without its end"; return false; }
      v.kind = Value::Binary;
      v.text.assign(s_.substr(pos_ + 1, e - pos_ - 1));
      pos_ = e + 1;
      return true;
    }
    if (c == '.') {
      // A letter after the point makes an enumeration, as in `.T.`, whose text is `T`; anything
      // else is tried as a number, as in `.5`.
      if (pos_ + 1 < s_.size() && is_upper(s_[pos_ + 1])) {
        size_t e = pos_ + 1;
        while (e < s_.size() && (is_keyword_char(s_[e]))) ++e;
        if (e >= s_.size() || s_[e] != '.') { why = "enumeration without its end"; return false; }
        v.kind = Value::Enum;
        v.text.assign(s_.substr(pos_ + 1, e - pos_ - 1));
        pos_ = e + 1;
        return true;
      }
      return number(v, why);
    }
    if (c == '#') {
      ++pos_;
      uint64_t n = 0;
      // Ten digits are enough for 4294967295 and cannot overflow 64 bits. An eleventh digit is
      // left standing and makes the next step fail, because no separator follows.
      size_t b = pos_;
      while (pos_ < s_.size() && is_digit(s_[pos_]) && pos_ - b < 10) n = n * 10 + (s_[pos_++] - '0');
      // Number 0 is refused along with anything beyond 32 bits.
      if (pos_ == b || n == 0 || n > 0xFFFFFFFFu) { why = "bad instance reference"; return false; }
      v.kind = Value::Ref;
      v.integer = static_cast<int64_t>(n);
      return true;
    }
    if (c == '(') {
      ++pos_;
      v.kind = Value::List;
      return list_rest(v.items, depth, why);
    }
    if (is_digit(c) || c == '+' || c == '-') return number(v, why);
    if (is_upper(c) || c == '!') {
      v.kind = Value::Typed;
      // `text` is the type's name and `items` are its parameters.
      v.text = keyword();
      if (!accept('(')) { why = "typed parameter without its list"; return false; }
      return list_rest(v.items, depth, why);
    }
    why = c ? "unexpected character in parameters" : "file ends inside parameters";
    return false;
  }

  // The rest of a list after its "(": values separated by "," up to ")".
  // The entries `items` holds already are parsed into again (their room
  // used anew); those left over are dropped.
  bool list_rest(std::vector<Value>& items, int depth, std::string& why) {
    // `n` counts the entries used, so an empty list ends with 0 and drops everything left from an
    // earlier value.
    size_t n = 0;
    bool ok = list_entries(items, n, depth, why);
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(n), items.end());
    return ok;
  }
  bool list_entries(std::vector<Value>& items, size_t& n, int depth, std::string& why) {
    if (accept(')')) return true;
    for (;;) {
      if (n == items.size()) items.emplace_back();
      // The entry is counted before it is parsed, so one that fails stays in the list, filled as
      // far as it got.
      if (!value(items[n++], depth + 1, why)) return false;
      if (accept(')')) return true;
      if (!accept(',')) { why = at_end() ? "file ends inside a list" : "\",\" or \")\" missing"; return false; }
    }
  }

  // Passes over everything up to and including the next ";" outside
  // strings, binaries and comments.
  void skip_statement() {
    while (pos_ < s_.size()) {
      char c = s_[pos_];
      // A ";" inside a string, as in 'a;b', must not end the statement. A doubled apostrophe
      // belongs to the string and does not close it.
      if (c == '\'') {
        ++pos_;
        while (pos_ < s_.size()) {
          if (s_[pos_] == '\'') {
            if (pos_ + 1 < s_.size() && s_[pos_ + 1] == '\'') { pos_ += 2; continue; }
            break;
          }
          ++pos_;
        }
        ++pos_;
      } else if (c == '"') {
        size_t e = s_.find('"', pos_ + 1);
        pos_ = e == std::string_view::npos ? s_.size() : e + 1;
      } else if (c == '/' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '*') {
        skip();
      } else {
        ++pos_;
        // The ";" is consumed too, so the reader stands at the start of the next statement.
        if (c == ';') return;
      }
    }
  }

  bool comment_unterminated() const { return open_comment_; }

 private:
  void skip() {
    while (pos_ < s_.size()) {
      char c = s_[pos_];
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
        ++pos_;
      } else if (c == '/' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '*') {
        size_t e = s_.find("*/", pos_ + 2);
        size_t body_end = e == std::string_view::npos ? s_.size() : e;
        // A comment without its end swallows the rest of the text. The flag lets `scan_exchange`
        // give that as the reason for the missing ENDSEC.
        if (e == std::string_view::npos) open_comment_ = true;
        // There may be no sink at all (`parse_instance`) or an empty one (`index_exchange`), hence
        // both tests. The sink gets the text between the marks and the offset of the opening one.
        if (sink_ && *sink_) (*sink_)(s_.substr(pos_ + 2, body_end - pos_ - 2), pos_);
        pos_ = e == std::string_view::npos ? s_.size() : e + 2;
      } else {
        return;
      }
    }
  }

  bool string(Value& v, std::string& why) {
    size_t b = ++pos_;
    while (pos_ < s_.size()) {
      // Searching byte by byte is enough: in code page 932 a trail byte is 0x40 or above and so
      // never looks like an apostrophe.
      if (s_[pos_] == '\'') {
        if (pos_ + 1 < s_.size() && s_[pos_ + 1] == '\'') { pos_ += 2; continue; }
        break;
      }
      ++pos_;
    }
    if (pos_ >= s_.size()) { why = "string without its end"; return false; }
    v.kind = Value::String;
    // A text that cannot be fully decoded does not fail the value; `text_ok` tells the caller.
    v.text_ok = decode_string(s_.substr(b, pos_ - b), v.text);
    ++pos_;
    return true;
  }

  bool number(Value& v, std::string& why) {
    size_t b = pos_;
    if (s_[pos_] == '+' || s_[pos_] == '-') ++pos_;
    size_t digits = 0;
    while (pos_ < s_.size() && is_digit(s_[pos_])) { ++pos_; ++digits; }
    bool real = false;
    if (pos_ < s_.size() && s_[pos_] == '.') {
      real = true;
      ++pos_;
      while (pos_ < s_.size() && is_digit(s_[pos_])) { ++pos_; ++digits; }
    }
    // One digit on either side of the point will do: `5.` and `.5` are numbers, while `.` and `+`
    // are not.
    if (digits == 0) { why = "bad number"; return false; }
    if (pos_ < s_.size() && (s_[pos_] == 'E' || s_[pos_] == 'e')) {
      size_t e = pos_ + 1;
      if (e < s_.size() && (s_[e] == '+' || s_[e] == '-')) ++e;
      // The exponent counts only if it has a digit. In `1E` the number ends before the `E`, which
      // then fails as a missing separator.
      if (e < s_.size() && is_digit(s_[e])) {
        real = true;
        pos_ = e;
        while (pos_ < s_.size() && is_digit(s_[pos_])) ++pos_;
      }
    }
    // the digits copied with their end for strtod; a longer number is read
    // through a string of its own
    char buf[64];
    std::string long_text;
    const size_t len = pos_ - b;
    const char* text;
    // Strictly less, to leave room for the terminator; `strtod` needs one, and the source text has
    // none after the number.
    if (len < sizeof buf) {
      std::memcpy(buf, s_.data() + b, len);
      buf[len] = '\0';
      text = buf;
    } else {
      long_text.assign(s_.substr(b, len));
      text = long_text.c_str();
    }
    // Filled for integers too, so `42` gives `integer` 42 and `real` 42.0.
    v.real = std::strtod(text, nullptr);
    if (real) {
      v.kind = Value::Real;
    } else {
      v.kind = Value::Integer;
      // 64-bit integers have at most 19 digits. Anything longer, with a sign counted in, is kept
      // only as a real.
      if (len > 19) { v.kind = Value::Real; return true; }
      v.integer = std::strtoll(text, nullptr, 10);
    }
    return true;
  }

  std::string_view s_;
  size_t pos_ = 0;
  const CommentSink* sink_;
  bool open_comment_ = false;
};

// "#n = NAME(params)" or "#n = (A(..) B(..))", the reader standing on "#".
bool instance(Reader& r, Instance& inst, std::string& why) {
  Value ref;
  if (r.peek() != '#' || !r.value(ref, 0, why) || ref.kind != Value::Ref) {
    if (why.empty()) why = "instance without its number";
    return false;
  }
  // Set before the rest is checked, so that a problem found further on can still name the
  // instance.
  inst.id = static_cast<uint32_t>(ref.integer);
  if (!r.accept('=')) { why = "\"=\" missing"; return false; }
  if (r.accept('(')) {
    // A complex instance fills `parts` and leaves `name` alone. Parts are appended, so the caller
    // must have cleared both.
    inst.params.clear();
    while (!r.accept(')')) {
      Value part;
      part.kind = Value::Typed;
      part.text = r.keyword();
      if (part.text.empty() || !r.accept('(')) { why = "bad part of a complex instance"; return false; }
      if (!r.list_rest(part.items, 1, why)) return false;
      inst.parts.push_back(std::move(part));
    }
    if (inst.parts.empty()) { why = "empty complex instance"; return false; }
    return true;
  }
  inst.name = r.keyword();
  if (inst.name.empty()) { why = "entity name missing"; return false; }
  if (!r.accept('(')) { why = "\"(\" missing"; return false; }
  return r.list_rest(inst.params, 0, why);
}

bool section_marker(Reader& r, const char* word) { return r.keyword() == word; }

}  // namespace

// Takes the raw text between the apostrophes and writes it in code page 932. False means that
// something could not be decoded; `out` then still holds what could.
bool decode_string(std::string_view b, std::string& out) {
  out.clear();
  bool ok = true;
  for (size_t i = 0; i < b.size();) {
    char c = b[i];
    if (c == '\'') {  // a doubled apostrophe
      out += '\'';
      i += (i + 1 < b.size() && b[i + 1] == '\'') ? 2 : 1;
      continue;
    }
    // A double-byte character is copied whole: its trail byte may be 0x5C
    // and is no escape.
    if (qor::is_lead(static_cast<uint8_t>(c)) && i + 1 < b.size()) {
      out.append(b.substr(i, 2));
      i += 2;
      continue;
    }
    if (c != '\\') {
      out += c;
      ++i;
      continue;
    }
    std::string_view rest = b.substr(i);
    if (rest.size() >= 2 && rest[1] == '\\') { out += '\\'; i += 2; continue; }
    if (rest.size() >= 4 && rest[1] == 'S' && rest[2] == '\\') {
      // The character is the one 0x80 above the one written: `\S\0` is 0x30 | 0x80 = 0xB0, the
      // degree sign. The conversion stands before `&& ok` so that it still runs after an earlier
      // failure.
      ok = put_code_point(out, static_cast<uint8_t>(rest[3]) | 0x80) && ok;
      i += 4;
      continue;
    }
    if (rest.size() >= 4 && rest[1] == 'P' && rest[3] == '\\') { i += 4; continue; }
    if (rest.size() >= 5 && rest[1] == 'X' && rest[2] == '\\') {
      int h = hexval(rest[3]), l = hexval(rest[4]);
      // Only the `\X\` is dropped; the characters after it are read on as ordinary text.
      if (h < 0 || l < 0) { ok = false; i += 3; continue; }
      ok = put_code_point(out, static_cast<uint32_t>(h * 16 + l)) && ok;
      i += 5;
      continue;
    }
    if (rest.size() >= 4 && rest[1] == 'X' && (rest[2] == '2' || rest[2] == '4') && rest[3] == '\\') {
      // Hex digits per code. `\X2\30423044\X0\` has groups at 4 and 8 and its end mark at 12, so
      // `j` ends at 16.
      const size_t width = rest[2] == '2' ? 4 : 8;
      size_t j = 4;
      uint32_t high = 0;
      for (;;) {
        if (rest.substr(j, 4) == "\\X0\\") { j += 4; break; }
        // A run that stops without its end mark takes the rest of the string with it.
        if (j + width > rest.size()) { ok = false; j = rest.size(); break; }
        uint32_t cp = 0;
        bool hex = true;
        for (size_t k = 0; k < width; ++k) {
          int d = hexval(rest[j + k]);
          if (d < 0) hex = false;
          // A bad digit counts as 0 so that the group is still passed at full width; the group is
          // then dropped and reading goes on with the next.
          cp = cp * 16 + static_cast<uint32_t>(d < 0 ? 0 : d);
        }
        j += width;
        if (!hex) { ok = false; continue; }
        // The first half of a surrogate pair waits for the second. D842 DFB7 gives 0x10000 + (0x42
        // << 10) + 0x3B7 = 0x20BB7.
        if (width == 4 && cp >= 0xD800 && cp <= 0xDBFF) { high = cp; continue; }
        if (width == 4 && cp >= 0xDC00 && cp <= 0xDFFF && high) {
          cp = 0x10000 + ((high - 0xD800) << 10) + (cp - 0xDC00);
        }
        high = 0;
        ok = put_code_point(out, cp) && ok;
      }
      i += j;
      continue;
    }
    ok = false;  // a lone backslash
    out += '\\';
    ++i;
  }
  std::string check;
  // Bytes copied unchanged have not been checked yet. Converting the whole result back tests them;
  // the converted text itself is thrown away.
  return qor::cp932_to_utf8(out, check) && ok;
}

bool parse_instance(std::string_view text, Instance& out, std::string& why) {
  Reader r(text, nullptr);
  out = Instance{};
  if (!instance(r, out, why)) return false;
  // The ";" may be missing; blanks and comments after it are accepted, other text is not.
  r.accept(';');
  if (!r.at_end()) { why = "text after the instance"; return false; }
  return true;
}

namespace {

// Walks the file: the header section into `header`, every data instance
// that parses handed to `take` in file order (with the offset of its "#").
template <class Take>
ParseResult scan_exchange(std::string_view bytes, std::vector<Instance>& header, std::vector<Problem>& problems,
                          const CommentSink& comments, Take take) {
  Reader r(bytes, &comments);
  // Errors up to the first data section refuse the whole file. From there on a bad instance
  // becomes a problem and reading goes on with the next statement.
  if (r.keyword() != "ISO-10303-21" || !r.accept(';')) return ParseResult::NotExchange;
  if (!section_marker(r, "HEADER") || !r.accept(';')) return ParseResult::NotExchange;
  for (;;) {
    std::string why;
    Instance h;
    h.offset = r.pos();
    h.name = r.keyword();
    if (h.name.empty()) return ParseResult::NotExchange;
    if (h.name == "ENDSEC") {
      if (!r.accept(';')) return ParseResult::NotExchange;
      break;
    }
    if (!r.accept('(') || !r.list_rest(h.params, 0, why) || !r.accept(';')) return ParseResult::NotExchange;
    header.push_back(std::move(h));
  }
  bool any_data = false;
  // One instance serves the whole scan, so that its parameters' room is used again. `take` may
  // move out of it.
  Instance inst;
  for (;;) {
    std::string_view k = r.keyword();
    if (k == "END-ISO-10303-21") {
      if (!any_data) return ParseResult::NotExchange;
      break;
    }
    if (k != "DATA") {
      if (!any_data) return ParseResult::NotExchange;
      // The instances read so far are kept, as at least one data section was there.
      problems.push_back({r.pos(), 0, "file ends without END-ISO-10303-21"});
      break;
    }
    any_data = true;
    if (r.peek() == '(') {  // the parameters of a data section (edition 3)
      std::vector<Value> ignored;
      std::string why;
      r.accept('(');
      if (!r.list_rest(ignored, 0, why)) return ParseResult::NotExchange;
    }
    if (!r.accept(';')) return ParseResult::NotExchange;
    bool ended = false;
    while (!r.at_end()) {
      if (r.peek() != '#') {
        size_t at = r.pos();
        std::string_view k2 = r.keyword();
        // ENDSEC counts only with its ";"; without it the text is reported like any other that is
        // no instance.
        if (k2 == "ENDSEC" && r.accept(';')) { ended = true; break; }
        problems.push_back({at, 0, "text that is no instance"});
        r.skip_statement();
        continue;
      }
      // `params` is not cleared, because the parser reuses or drops its entries itself. The id
      // goes back to 0 so that a problem never carries the number of the instance before.
      inst.id = 0;
      inst.name.clear();
      inst.parts.clear();
      // The `peek` above has already passed blanks and comments, so this is the offset of the "#".
      inst.offset = r.pos();
      std::string why;
      if (!instance(r, inst, why) || !r.accept(';')) {
        if (why.empty()) why = "\";\" missing";
        problems.push_back({inst.offset, inst.id, why});
        r.skip_statement();
        continue;
      }
      take(inst);
    }
    // The text ran out inside the section; there is nothing left to look for.
    if (!ended) {
      problems.push_back({r.pos(), 0, r.comment_unterminated() ? "comment without its end" : "data section without ENDSEC"});
      break;
    }
  }
  return ParseResult::Ok;
}

constexpr char kDuplicate[] = "instance number used twice";

}  // namespace

ParseResult parse_exchange(std::string_view bytes, Exchange& out, std::vector<Problem>& problems,
                           const CommentSink& comments) {
  out = Exchange{};
  // Every instance holds one "=": room for all of them at once.
  size_t equals = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '='));
  out.data.reserve(equals);
  out.index.reserve(equals);
  return scan_exchange(bytes, out.header, problems, comments, [&](Instance& inst) {
    // The first instance with a number wins; later ones are reported and left out.
    if (out.index.count(inst.id)) {
      problems.push_back({inst.offset, inst.id, kDuplicate});
      return;
    }
    // The size before the push is the position the instance is about to take.
    out.index.emplace(inst.id, out.data.size());
    out.data.push_back(std::move(inst));
  });
}

ParseResult index_exchange(std::string_view bytes, Index& out, std::vector<Problem>& problems) {
  out = Index{};
  // Offsets are kept in 32 bits (the library refuses files over 1 GiB).
  if (bytes.size() > 0xFFFFFFFFu) return ParseResult::NotExchange;
  // Only a view is kept, and `parse` reads through it later, so the caller's bytes must stay in
  // place as long as the index is used.
  out.bytes_ = bytes;
  std::unordered_map<std::string, uint32_t> codes;
  out.names_.push_back("");  // a complex instance
  ParseResult rc = scan_exchange(bytes, out.header, problems, nullptr, [&](Instance& inst) {
    uint32_t name = 0;
    if (inst.parts.empty()) {
      // Codes are given in order of first appearance, starting at 1, and each is the name's place
      // in `names_`.
      auto [it, added] = codes.emplace(inst.name, static_cast<uint32_t>(out.names_.size()));
      if (added) out.names_.push_back(inst.name);
      name = it->second;
    }
    out.data.push_back({inst.id, static_cast<uint32_t>(inst.offset), name});
  });
  if (rc != ParseResult::Ok) return rc;
  // By number; of two instances of one number the first in the file stays.
  out.by_id_.resize(out.data.size());
  for (size_t i = 0; i < out.data.size(); ++i) out.by_id_[i] = static_cast<uint32_t>(i);
  // The sort must be stable: equal numbers then stay in file order, and the first of each run is
  // the one to keep. Numbers 5, 7, 5 give the positions 0, 2, 1.
  std::stable_sort(out.by_id_.begin(), out.by_id_.end(),
                   [&](uint32_t a, uint32_t b) { return out.data[a].id < out.data[b].id; });
  std::vector<bool> twice(out.data.size(), false);
  bool any = false;
  for (size_t i = 1; i < out.by_id_.size(); ++i)
    if (out.data[out.by_id_[i]].id == out.data[out.by_id_[i - 1]].id) twice[out.by_id_[i]] = any = true;
  if (any) {
    for (size_t i = 0; i < out.data.size(); ++i)
      if (twice[i]) problems.push_back({out.data[i].offset, out.data[i].id, kDuplicate});
    // problems are told in file order
    std::stable_sort(problems.begin(), problems.end(),
                     [](const Problem& a, const Problem& b) { return a.offset < b.offset; });
    // Closing the gaps shifts the positions, so `by_id_` is built anew. No number occurs twice by
    // then, and a plain sort is enough.
    size_t kept = 0;
    for (size_t i = 0; i < out.data.size(); ++i)
      if (!twice[i]) out.data[kept++] = out.data[i];
    out.data.resize(kept);
    out.by_id_.resize(kept);
    for (size_t i = 0; i < kept; ++i) out.by_id_[i] = static_cast<uint32_t>(i);
    std::sort(out.by_id_.begin(), out.by_id_.end(),
              [&](uint32_t a, uint32_t b) { return out.data[a].id < out.data[b].id; });
  }
  out.data.shrink_to_fit();
  out.by_id_.shrink_to_fit();
  return ParseResult::Ok;
}

const Index::Entry* Index::find(uint32_t id) const {
  // `by_id_` holds positions in `data`, so the comparison looks up the number behind each
  // position. An unknown number gives null.
  auto it = std::lower_bound(by_id_.begin(), by_id_.end(), id,
                             [&](uint32_t pos, uint32_t want) { return data[pos].id < want; });
  return it != by_id_.end() && data[*it].id == id ? &data[*it] : nullptr;
}

uint32_t Index::code_of(std::string_view name) const {
  // Place 0 stands for complex instances and is passed over, so an empty name does not match it.
  // The search is linear and exact in case; it pays to ask once and compare codes afterwards.
  for (size_t i = 1; i < names_.size(); ++i)
    if (names_[i] == name) return static_cast<uint32_t>(i);
  return kNoName;
}

void Index::parse(const Entry& e, Instance& out) const {
  // The view runs to the end of the file, but parsing stops at the instance's own closing bracket.
  // Comments inside were meant for no sink here and are just passed over.
  Reader r(bytes_.substr(e.offset), nullptr);
  out.id = 0;
  out.name.clear();
  out.parts.clear();  // the room of `out.params` is used again
  std::string why;
  instance(r, out, why);  // it parsed when the file was indexed
  out.offset = e.offset;
}

}  // namespace sxf::p21
