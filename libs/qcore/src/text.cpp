/*
 * Handles text whose characters take one or two bytes, and moves it between length-prefixed
 * strings, blank-padded fields, C strings and UTF-8. Whatever cuts, searches or changes case walks
 * from the first byte, because a byte alone does not tell whether it is the second half of a pair.
 * The copying functions shorten through safe_cut, so a pair is never split at a capacity limit.
 * Both conversion directions share one loop over a per-thread iconv descriptor.
 */
#include "qcore/text.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <mutex>

#include "qcore/literals.h"

namespace qor {

// Walks from the start until it reaches or jumps over pos. For 83 5C with pos 1, the pair moves i
// from 0 to 2, past pos, so 5C is a Trail and no backslash. A lead byte at the very end has no
// partner and counts as Single.
ByteKind byte_kind(std::string_view s, size_t pos, LeadSet set) {
  size_t i = 0;
  while (i < pos) {
    if (is_lead(static_cast<uint8_t>(s[i]), set) && i + 1 < s.size())
      i += 2;
    else
      i += 1;
  }
  if (i > pos) return ByteKind::Trail;
  if (pos < s.size() && is_lead(static_cast<uint8_t>(s[pos]), set) && pos + 1 < s.size())
    return ByteKind::Lead;
  return ByteKind::Single;
}

// Longest prefix of at most max bytes that ends between characters. With 41 83 5C and max 2, the
// pair would end at 3, so the result is 1.
size_t safe_cut(std::string_view s, size_t max, LeadSet set) {
  if (max >= s.size()) return s.size();
  size_t i = 0;
  while (i < max) {
    size_t step = (is_lead(static_cast<uint8_t>(s[i]), set) && i + 1 < s.size()) ? 2 : 1;
    if (i + step > max) break;
    i += step;
  }
  return i;
}

// Starts at 0 even when from is larger, since from itself may point at a trail byte. Only whole
// single bytes can match.
size_t find_single(std::string_view s, char c, size_t from, LeadSet set) {
  size_t i = 0;
  while (i < s.size()) {
    bool lead = is_lead(static_cast<uint8_t>(s[i]), set) && i + 1 < s.size();
    if (!lead && i >= from && s[i] == c) return i;
    i += lead ? 2 : 1;
  }
  return std::string_view::npos;
}

// Runs forward and keeps the last match; a backward search could take a trail byte for c.
size_t rfind_single(std::string_view s, char c, LeadSet set) {
  size_t found = std::string_view::npos;
  size_t i = 0;
  while (i < s.size()) {
    bool lead = is_lead(static_cast<uint8_t>(s[i]), set) && i + 1 < s.size();
    if (!lead && s[i] == c) found = i;
    i += lead ? 2 : 1;
  }
  return found;
}

// Pairs are skipped whole because a trail byte may lie in the range a to z, and changing it would
// make another character. The length stays the same, which lets iequal_sjis reject unequal sizes
// first.
std::string upper_sjis(std::string_view s, LeadSet set) {
  std::string out(s);
  for (size_t i = 0; i < out.size();) {
    auto c = static_cast<uint8_t>(out[i]);
    if (is_lead(c, set) && i + 1 < out.size()) {
      i += 2;
      continue;
    }
    if (c >= 'a' && c <= 'z') out[i] = static_cast<char>(c - 'a' + 'A');
    ++i;
  }
  return out;
}

bool iequal_sjis(std::string_view a, std::string_view b, LeadSet set) {
  if (a.size() != b.size()) return false;
  return upper_sjis(a, set) == upper_sjis(b, set);
}

std::string_view trim_right(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}
std::string_view trim_left(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return s;
}
std::string_view trim(std::string_view s) { return trim_left(trim_right(s)); }

// ------------------------------------------------------------------ PStr

void PStr::assign(std::string_view s) {
  // The limit of 255 is what the one-byte length can hold; bytes of data past len keep their old
  // content.
  len = static_cast<uint8_t>(safe_cut(s, 255));
  if (len) std::memcpy(data, s.data(), len);
}

// The view points into the caller's buffer, so it lasts only as long as that buffer and shows
// later changes to it.
std::string_view pstr_view(const uint8_t* p) {
  return {reinterpret_cast<const char*>(p + 1), p[0]};
}

// The capacity leaves out the length byte, so p needs room for capacity + 1 bytes. memmove allows
// s to be a view of the text already in p.
void pstr_set(uint8_t* p, std::string_view s, size_t capacity) {
  size_t n = safe_cut(s, std::min<size_t>(capacity, 255));
  p[0] = static_cast<uint8_t>(n);
  if (n) std::memmove(p + 1, s.data(), n);
}

std::string to_cstr(const uint8_t* pstr) { return std::string(pstr_view(pstr)); }

void from_cstr(uint8_t* pstr, const char* z, size_t capacity) {
  pstr_set(pstr, z ? std::string_view(z) : std::string_view(), capacity);
}

// ----------------------------------------------------------- fixed fields

void put_fixed(char* dst, size_t width, std::string_view s) {
  // A pair that would straddle the end is dropped and its place blanked: 83 5C 83 5C in width 3
  // gives 83 5C and one blank. No terminating zero is written.
  size_t n = safe_cut(s, width);
  if (n) std::memcpy(dst, s.data(), n);
  std::memset(dst + n, ' ', width - n);
}

// The text ends at the first zero byte, if there is one, and blanks before it go too. The result
// still points into src.
std::string_view get_fixed(const char* src, size_t width) {
  std::string_view v(src, width);
  size_t z = v.find('\0');
  if (z != std::string_view::npos) v = v.substr(0, z);
  return trim_right(v);
}

Name15 Name15::program(std::string_view file) {
  // A name that already has a drive keeps it; others, even an empty one, get A: in front.
  if (file.size() >= 2 && file[1] == ':') return of(file);
  std::string s = "A:";
  s += file;
  return of(s);
}

// ------------------------------------------------------------------ edges

namespace {

// One converter per direction and thread: iconv descriptors carry state.
struct Converter {
  iconv_t cd;
  Converter(const char* to, const char* from) : cd(iconv_open(to, from)) {}
  ~Converter() {
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  }
};

// Converts `in`; on a byte sequence that does not convert, appends
// `replacement` and skips `skip` bytes. Returns false when anything was
// replaced.
bool convert(iconv_t cd, std::string_view in, std::string& out, std::string_view replacement,
             size_t skip) {
  out.clear();
  bool clean = true;
  // The descriptor outlives the call, so it is put back to its initial state before new input.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* src = const_cast<char*>(in.data());
  size_t left = in.size();
  char buf[1024];
  while (left > 0) {
    char* dst = buf;
    size_t room = sizeof buf;
    size_t r = iconv(cd, &src, &left, &dst, &room);
    out.append(buf, static_cast<size_t>(dst - buf));
    if (r == static_cast<size_t>(-1)) {
      // A full buffer is no error: iconv has already moved src and left, and the next round goes
      // on from there with buf empty.
      if (errno == E2BIG) continue;
      clean = false;
      out.append(replacement);
      size_t n = std::min(skip, left);
      // For UTF-8 input skip the whole code point.
      if (skip == 0) {
        // Counts the continuation bytes after the first byte, so a three-byte character without a
        // counterpart yields one replacement instead of three.
        n = 1;
        while (n < left && (static_cast<uint8_t>(src[n]) & 0xC0) == 0x80) ++n;
      }
      src += n;
      left -= n;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  return clean;
}

}  // namespace

bool cp932_to_utf8(std::string_view s, std::string& out) {
  thread_local Converter c("UTF-8", "CP932");
  // Skipping a single byte gives the byte after a bad one its own chance to convert.
  return convert(c.cd, s, out, "\xEF\xBF\xBD", 1);
}

std::string cp932_to_utf8(std::string_view s) {
  std::string out;
  cp932_to_utf8(s, out);
  return out;
}

bool utf8_to_cp932(std::string_view s, std::string& out) {
  thread_local Converter c("CP932", "UTF-8");
  return convert(c.cd, s, out, "?", 0);
}

std::string utf8_to_cp932(std::string_view s) {
  std::string out;
  utf8_to_cp932(s, out);
  return out;
}

// Empty and pure ASCII text pass; a sequence cut off by the end of the text fails.
bool is_utf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<uint8_t>(s[i]);
    size_t n;
    uint32_t cp, least;
    if (c < 0x80) {
      ++i;
      continue;
    }
    if ((c & 0xE0) == 0xC0) {
      n = 1, cp = c & 0x1F, least = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      n = 2, cp = c & 0x0F, least = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      n = 3, cp = c & 0x07, least = 0x10000;
    } else {
      return false;
    }
    for (size_t k = 1; k <= n; ++k) {
      if (i + k >= s.size()) return false;
      const auto t = static_cast<uint8_t>(s[i + k]);
      if ((t & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (t & 0x3F);
    }
    // The value must need the length it was written in: C0 80 decodes to 0, below the least 0x80
    // for two bytes, and is refused. Surrogates and values above 10FFFF are refused too.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n + 1;
  }
  return true;
}

// The pointer stays valid after the call because entries are never removed. Each call adds one,
// even for a text seen before, so this suits fixed texts rather than repeated ones.
const char* kept_cp932(const char* utf8) {
  static std::mutex mu;
  static std::deque<std::string> kept;  // never moves what it holds
  std::string converted = utf8_to_cp932(utf8);
  std::lock_guard<std::mutex> lock(mu);
  return kept.emplace_back(std::move(converted)).c_str();
}

// A line feed ends a line rather than separating two: "a\r\n\nb\n" gives "a", "" and "b", and
// empty text gives no lines.
std::vector<std::string> split_lines(std::string_view text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(at, end - at));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    at = end + 1;
  }
  return lines;
}

}  // namespace qor
