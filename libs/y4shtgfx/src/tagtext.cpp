/*
 * Cuts a tagged string into runs, one run per call, by finding the next tag and removing what was
 * consumed from the front of the text. The position functions count bytes from 1, and the splitter
 * turns those positions back into offsets. The extern "C" functions wrap this for fixed character
 * buffers and treat a null input as empty or as nothing to do. A caller repeats the split until
 * the text is empty; a call on non-empty text removes at least one byte.
 */
#include "y4shtgfx/tagtext.h"

#include <cstring>

namespace shtgfx {

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// The tag must be given in lower case, since only the text's side is folded.
bool tag_at(const std::string& s, size_t i, const char* tag) {
  size_t n = std::strlen(tag);
  if (i + n > s.size()) return false;
  for (size_t k = 0; k < n; ++k)
    if (lower(s[i + k]) != tag[k]) return false;
  return true;
}

// Each of these is five bytes long, and the fixed offsets of 5 below rely on it. Closing tags are
// absent, so one without an opening tag before it stays in the plain text.
const char* const kOpening[] = {"<sup>", "<sub>", "<hwf>", "<bs/>", "<dwf>"};
const char* const kAny[] = {"<sup>", "<sub>", "</sup>", "</sub>", "<hwf>", "</hwf>", "<bs/>", "<dwf>", "</dwf>"};

// First position (0-based) at or after `from` where one of the tags
// stands; npos when none. '<' is never the second byte of a character.
template <size_t N>
size_t find_tag(const std::string& s, size_t from, const char* const (&tags)[N]) {
  for (size_t i = from; i < s.size(); ++i) {
    if (s[i] != '<') continue;
    for (const char* t : tags)
      if (tag_at(s, i, t)) return i;
  }
  return std::string::npos;
}

}  // namespace

int32_t tag_first_pos(const std::string& text) {
  size_t i = find_tag(text, 0, kOpening);
  return i == std::string::npos ? 0 : int32_t(i + 1);
}

// The search starts behind the five-byte opening tag, so a hit is at least 6 and 5 is free to mean
// that no tag follows.
int32_t tag_run_end(const std::string& text) {
  size_t i = find_tag(text, 5, kAny);
  return i == std::string::npos ? 5 : int32_t(i + 1);
}

int32_t tag_run_split(std::string& text, std::string& run, std::string& raw) {
  int32_t p = tag_first_pos(text);
  if (p == 0) {
    run = raw = text;
    text.clear();
    return 0;
  }
  if (p == 1) {
    if (tag_at(text, 0, "<bs/>")) {
      run.clear();
      raw = text.substr(0, 5);
      text.erase(0, 5);
      return 0;
    }
    int32_t kind = tag_at(text, 0, "<sup>") ? 1 : tag_at(text, 0, "<sub>") ? 2 : tag_at(text, 0, "<hwf>") ? 3 : 5;
    int32_t e = tag_run_end(text);
    if (e != 5) {
      size_t end = size_t(e - 1);
      run = text.substr(5, end - 5);
      // Any closing tag, six bytes, ends the run and is consumed, whichever kind opened it. An
      // opening tag or a bs tag stays in the text for the next call. With sup around a single 2,
      // the end offset is 6, the run is one byte and raw is 12.
      if (text[end + 1] == '/') {
        raw = text.substr(0, end + 6);
        text.erase(0, end + 6);
      } else {
        raw = text.substr(0, end);
        text.erase(0, end);
      }
    } else {
      // Indexed by kind; an unclosed run takes the whole rest, and raw gets the missing closing
      // tag, so raw can be six bytes longer than the text was.
      static const char* const kClose[] = {"", "</sup>", "</sub>", "</hwf>", "", "</dwf>"};
      run = text.substr(5);
      raw = text + kClose[kind];
      text.clear();
    }
    return kind;
  }
  size_t at = size_t(p - 1);
  run = text.substr(0, at);
  // Kind 4 is plain text with a bs tag directly behind it, and the tag is consumed with the text.
  if (tag_at(text, at, "<bs/>")) {
    raw = run + text.substr(at, 5);
    text.erase(0, at + 5);
    return 4;
  }
  raw = run;
  text.erase(0, at);
  return 0;
}

}  // namespace shtgfx

extern "C" {

int32_t TagFirstPos(const char* text) { return shtgfx::tag_first_pos(text ? text : ""); }
int32_t TagRunEnd(const char* text) { return shtgfx::tag_run_end(text ? text : ""); }

int32_t TagRunSplit(char* text, char* run, char* raw) {
  if (!text) return 0;
  std::string t(text, strnlen(text, 255)), r, w;
  int32_t kind = shtgfx::tag_run_split(t, r, w);
  // The cap leaves out the terminator: run and raw need room for 264 bytes. The text written back
  // is never longer than what was read.
  auto put = [](char* dst, const std::string& s, size_t cap) {
    if (!dst) return;
    size_t n = std::min(s.size(), cap);
    std::memcpy(dst, s.data(), n);
    dst[n] = 0;
  };
  put(text, t, 255);
  put(run, r, 263);
  put(raw, w, 263);
  return kind;
}

}  // extern "C"
