// Name patterns of the list conditions. The pattern is compiled into at
// most 20 pieces that alternate between literals and wildcard runs; a test
// fixes the leading and trailing pieces and then places every inner
// literal at its leftmost occurrence, without backtracking.
#include "wildcard.h"

#include <string>
#include <string_view>
#include <vector>

#include "qcore/text.h"

namespace fbdbedit {

namespace {

constexpr size_t kLiteralBytes = 16;
constexpr size_t kPatternBytes = 80;

// A piece: kind '*' (a run of at least n bytes), '?' (exactly n bytes) or
// ' ' (the literal text).
struct Piece {
  char kind = ' ';
  int32_t n = 0;
  std::string text;
  bool wild() const { return kind != ' '; }
  size_t min_length() const { return wild() ? size_t(n) : text.size(); }
};

struct Compiled {
  std::string text;  // the pattern compiled, without blanks
  std::vector<Piece> pieces;
  bool refused = false;  // needed more pieces than the table holds
};

Compiled& compiled() {
  static Compiled c;
  return c;
}

std::string without_blanks(std::string_view s) {
  std::string out;
  for (const char c : s)
    if (c != ' ') out += c;
  return out;
}

// The state of one test: the pieces still to place and the name left.
struct Test {
  std::vector<Piece> pieces;
  size_t first = 0, last = 0;  // pieces [first, last) are left
  std::string_view s;

  size_t left() const { return last - first; }
  // LNGTH_NO_CHECK: true when the test is decided, with its result.
  bool decided(bool* result) const {
    if (left() == 0) {
      *result = s.empty();
      return true;
    }
    size_t need = 0;
    for (size_t k = first; k < last; ++k) need += pieces[k].min_length();
    if (s.size() < need) {
      *result = false;
      return true;
    }
    return false;
  }
};

bool place_inner(Test& t) {
  // Bytes assigned to each wildcard piece.
  std::vector<size_t> got(t.pieces.size(), 0);
  size_t pos = 0;
  size_t last_wild = t.first;
  for (size_t k = t.first; k < t.last; ++k) {
    const Piece& p = t.pieces[k];
    if (p.wild()) {
      const size_t take = std::min(size_t(p.n), t.s.size() - pos);
      got[k] += take;
      pos += take;
      last_wild = k;
      continue;
    }
    const size_t at = t.s.find(p.text, pos);
    if (at == std::string_view::npos) return false;
    got[last_wild] += at - pos;  // pieces alternate: a wildcard precedes
    pos = at + p.text.size();
  }
  got[last_wild] += t.s.size() - pos;
  for (size_t k = t.first; k < t.last; ++k) {
    const Piece& p = t.pieces[k];
    if (p.kind == '*' && got[k] < size_t(p.n)) return false;
    if (p.kind == '?' && got[k] != size_t(p.n)) return false;
  }
  return true;
}

}  // namespace

void WILD_CARD_CLEAR() {
  Compiled& c = compiled();
  c.text.clear();
  c.pieces.clear();
  c.refused = false;
}

bool WILD_CARD_SET(const uint8_t* pattern80) {
  std::string_view given = qor::pstr_view(pattern80);
  given = given.substr(0, qor::safe_cut(given, kPatternBytes));
  const std::string text = without_blanks(given);
  Compiled& c = compiled();
  if (text == c.text) return !c.refused;
  WILD_CARD_CLEAR();
  c.text = text;
  // Adjacent wildcards are merged as they come: "*" when either is "*",
  // the run lengths added (the merge pass and its TABLE_ERASE in one).
  for (const char ch : text) {
    if (ch == '*' || ch == '?') {
      const int32_t n = ch == '?' ? 1 : 0;
      if (!c.pieces.empty() && c.pieces.back().wild()) {
        Piece& p = c.pieces.back();
        if (ch == '*') p.kind = '*';
        p.n += n;
      } else {
        c.pieces.push_back(Piece{ch, n, {}});
      }
      continue;
    }
    if (c.pieces.empty() || c.pieces.back().wild()) c.pieces.push_back(Piece{});
    if (c.pieces.back().text.size() < kLiteralBytes) c.pieces.back().text += ch;
  }
  if (c.pieces.size() > size_t(WILD_CARD_MAX_TOKENS)) {
    c.pieces.clear();
    c.refused = true;
  }
  return !c.refused;
}

bool WILD_CARD_CHK(const uint8_t* name80) {
  const Compiled& c = compiled();
  if (c.refused) return false;
  std::string_view given = qor::pstr_view(name80);
  given = given.substr(0, std::min(given.size(), kPatternBytes));
  const std::string name = without_blanks(given);
  Test t{c.pieces, 0, c.pieces.size(), name};
  bool result = false;
  if (t.decided(&result)) return result;
  // Leading pieces up to the first "*".
  while (t.pieces[t.first].kind != '*') {
    const Piece& p = t.pieces[t.first];
    if (p.wild()) {
      t.s.remove_prefix(size_t(p.n));
    } else {
      if (t.s.substr(0, p.text.size()) != p.text) return false;
      t.s.remove_prefix(p.text.size());
    }
    ++t.first;
    if (t.decided(&result)) return result;
  }
  // Trailing pieces after the last "*".
  while (t.pieces[t.last - 1].kind != '*') {
    const Piece& p = t.pieces[t.last - 1];
    if (p.wild()) {
      t.s.remove_suffix(size_t(p.n));
    } else {
      if (t.s.size() < p.text.size() || t.s.substr(t.s.size() - p.text.size()) != p.text)
        return false;
      t.s.remove_suffix(p.text.size());
    }
    --t.last;
    if (t.decided(&result)) return result;
  }
  if (t.s.empty()) return t.left() == 1;
  return place_inner(t);
}

void MOJ_TRM(uint8_t* text80) {
  qor::pstr_set(text80, without_blanks(qor::pstr_view(text80)), 80);
}

}  // namespace fbdbedit
