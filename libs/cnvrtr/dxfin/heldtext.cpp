// Block texts held in memory (dxfin/pairs.h): one growing arena of large
// pieces of memory, the texts laid one after the other in it. A run makes
// thousands of small texts; each taken from the heap on its own cost more
// than writing it, and the pieces are kept for the next read.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dxfin/pairs.h"

namespace cnvrtr::dxfin {

namespace {

constexpr size_t kPage = size_t(2) << 20;   // pieces are whole large pages (no advice:
                                            // huge pages cost more here than they save)
constexpr size_t kPiece = size_t(8) << 20;  // the usual piece
constexpr size_t kKept = size_t(16) << 20;  // kept for the next read

struct Piece {
  char* data = nullptr;
  size_t cap = 0;
  size_t used = 0;
};

struct Span {
  char* data = nullptr;
  size_t size = 0;
};

struct HeldTexts {
  std::unordered_map<std::string, int32_t> index;  // name -> span
  std::vector<Span> spans;
  std::vector<Piece> pieces;  // pieces[cur] is written; those after it are empty
  size_t cur = 0;
  size_t bytes = 0;           // bytes of the texts held
  size_t room = size_t(256) << 20;
  HeldTexts() = default;
  HeldTexts(const HeldTexts&) = delete;
  HeldTexts& operator=(const HeldTexts&) = delete;
  // The pieces kept for the next read go with the process.
  ~HeldTexts() {
    for (Piece& p : pieces) std::free(p.data);
  }
};
HeldTexts g_held;

Piece new_piece(size_t at_least) {
  Piece p;
  p.cap = (std::max(at_least, kPiece) + kPage - 1) / kPage * kPage;
  p.data = static_cast<char*>(std::aligned_alloc(kPage, p.cap));
  if (p.data == nullptr) {
    p.cap = 0;
    return p;
  }
  return p;
}

Piece* current() { return g_held.cur < g_held.pieces.size() ? &g_held.pieces[g_held.cur] : nullptr; }

// An empty piece of at least `n` bytes made current: one kept from an
// earlier read when it is large enough, else a new one.
Piece* next_piece(size_t n) {
  std::vector<Piece>& ps = g_held.pieces;
  const size_t from = ps.empty() ? 0 : g_held.cur + 1;
  for (size_t i = from; i < ps.size(); ++i) {
    if (ps[i].cap >= n) {
      std::swap(ps[i], ps[from]);
      g_held.cur = from;
      return &ps[from];
    }
  }
  Piece p = new_piece(n * 2);
  if (p.data == nullptr) return nullptr;
  ps.push_back(p);
  std::swap(ps.back(), ps[from]);
  g_held.cur = from;
  return &ps[from];
}

// Room for `n` more bytes after span `s` at the tail of the current piece;
// `s` is moved there when it is not the last text written.
bool make_room(Span& s, size_t n) {
  Piece* last = current();
  const bool at_tail = last != nullptr && s.data >= last->data && s.data + s.size == last->data + last->used;
  if (at_tail && last->used + n <= last->cap) return true;
  const size_t need = s.size + n;
  if (last == nullptr || last->used + (at_tail ? n : need) > last->cap) {
    char* from = s.data;
    if (at_tail) last->used -= s.size;  // the text leaves this piece
    last = next_piece(need);
    if (last == nullptr) return false;
    if (s.size > 0) std::memcpy(last->data, from, s.size);
    s.data = last->data;
    last->used = s.size;
    return true;
  }
  // Room here, but another text was written after it: it moves to the tail.
  char* to = last->data + last->used;
  if (s.size > 0) std::memcpy(to, s.data, s.size);
  s.data = to;
  last->used += s.size;
  return true;
}

}  // namespace

int32_t block_text_create(const std::string& name) {
  const auto it = g_held.index.find(name);
  if (it == g_held.index.end() && g_held.bytes >= g_held.room) return -1;
  int32_t id = 0;
  if (it != g_held.index.end()) {
    id = it->second;
    g_held.bytes -= g_held.spans[static_cast<size_t>(id)].size;
  } else {
    id = static_cast<int32_t>(g_held.spans.size());
    g_held.spans.emplace_back();
    g_held.index.emplace(name, id);
  }
  // Anew at the tail (the old text, if any, stays where it was for a
  // reader that still has it open).
  Span& s = g_held.spans[static_cast<size_t>(id)];
  s = Span{};
  if (Piece* last = current()) s.data = last->data + last->used;
  return id;
}

namespace {

// `v` copied to `at`; the end of the copy (a line end without a call).
inline char* put(char* at, std::string_view v) {
  const size_t k = v.size();
  if (k == 2) {
    at[0] = v[0];
    at[1] = v[1];
  } else if (k != 0) {
    std::memcpy(at, v.data(), k);
  }
  return at + k;
}

}  // namespace

void block_text_append(int32_t id, std::string_view a, std::string_view b, std::string_view c, std::string_view d) {
  if (id < 0 || static_cast<size_t>(id) >= g_held.spans.size()) return;
  Span& s = g_held.spans[static_cast<size_t>(id)];
  const size_t n = a.size() + b.size() + c.size() + d.size();
  Piece* last = current();
  // Usually the text is the last one written and its piece has the room.
  const bool in_place = last != nullptr && s.data >= last->data && s.data + s.size == last->data + last->used &&
                        last->used + n <= last->cap;
  if (!in_place) {
    if (!make_room(s, n)) std::abort();  // out of memory, as the heap would
    last = current();
  }
  put(put(put(put(s.data + s.size, a), b), c), d);
  s.size += n;
  last->used += n;
  g_held.bytes += n;
}

void block_text_room(size_t bytes) { g_held.room = bytes; }

bool block_text_find(const std::string& name, std::string_view* text) {
  const auto it = g_held.index.find(name);
  if (it == g_held.index.end()) return false;
  const Span& s = g_held.spans[static_cast<size_t>(it->second)];
  *text = std::string_view(s.data, s.size);
  return true;
}

void block_texts_clear() {
  std::unordered_map<std::string, int32_t>().swap(g_held.index);
  std::vector<Span>().swap(g_held.spans);
  g_held.bytes = 0;
  // The first pieces are kept, emptied, for the next read.
  size_t kept = 0, n = 0;
  for (Piece& p : g_held.pieces) {
    if (kept + p.cap <= kKept) {
      kept += p.cap;
      p.used = 0;
      g_held.pieces[n++] = p;
    } else {
      std::free(p.data);
    }
  }
  g_held.pieces.resize(n);
  g_held.cur = 0;
}

}  // namespace cnvrtr::dxfin
