// Block texts held in memory (dxfin/pairs.h): one growing arena of large
// pieces of memory, the texts laid one after the other in it. A run makes
// thousands of small texts; each taken from the heap on its own cost more
// than writing it, and the pieces are kept for the next read.
#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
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

// The pairs of the held texts made ahead (held_pairs_start). The thread
// reads each text by the rule as a block file would be read, into records
// of made pairs; the reader takes a text's records once, or tells the
// thread not to make them when it comes first.
class HeldPairs {
 public:
  HeldPairs() = default;
  HeldPairs(const HeldPairs&) = delete;
  HeldPairs& operator=(const HeldPairs&) = delete;
  ~HeldPairs() { stop(); }

  void start(std::vector<std::string_view> texts) {
    stop();
    if (texts.empty()) return;
    texts_ = std::move(texts);
    made_.assign(texts_.size(), Made{});
    ahead_ = 0;
    cancel_ = false;
    ended_ = false;
    try {
      thread_ = std::thread([this] { produce(); });
    } catch (const std::system_error&) {
      texts_.clear();
      made_.clear();
      ended_ = true;
    }
  }

  void stop() {
    if (!thread_.joinable()) return;
    {
      std::lock_guard lock(mutex_);
      cancel_ = true;
    }
    moved_.notify_all();
    thread_.join();
    texts_.clear();
    std::vector<Made>().swap(made_);
    ahead_ = 0;
  }

  void wait() {
    std::unique_lock lock(mutex_);
    moved_.wait(lock, [&] { return ended_; });
  }

  // The records of text `id` moved into `to`: false when they are not made
  // (then they never will be).
  bool take(int32_t id, std::string* to) {
    if (!thread_.joinable() || id < 0 || static_cast<size_t>(id) >= made_.size()) return false;
    std::lock_guard lock(mutex_);
    Made& m = made_[static_cast<size_t>(id)];
    const bool ready = m.state == kReady;
    if (ready) {
      ahead_ -= m.records.size();
      to->swap(m.records);
      std::string().swap(m.records);
      moved_.notify_all();
    }
    m.state = kTaken;
    return ready;
  }

 private:
  enum : uint8_t { kWaiting = 0, kReady = 1, kTaken = 2 };
  static constexpr size_t kAhead = size_t(64) << 20;  // bytes of records not yet taken
  struct Made {
    uint8_t state = kWaiting;
    std::string records;
  };

  void produce() {
    make();
    std::lock_guard lock(mutex_);
    ended_ = true;
    moved_.notify_all();
  }

  void make() {
    BlockFile f;
    DxfPair p;
    std::string records;
    for (size_t id = 0; id < texts_.size(); ++id) {
      {
        std::unique_lock lock(mutex_);
        if (ahead_ >= kAhead) {
          ended_ = true;  // made as far as it will make until a text is taken
          moved_.notify_all();
        }
        moved_.wait(lock, [&] { return cancel_ || ahead_ < kAhead; });
        ended_ = false;
        if (cancel_) return;
        if (made_[id].state == kTaken) continue;
      }
      records.clear();
      BLOCK_FILE_READ_TEXT(&f, texts_[id]);
      while (READ_DXF_PAIR(f, &p)) made_pair_put(records, p);
      std::lock_guard lock(mutex_);
      if (cancel_) return;
      Made& m = made_[id];
      if (m.state == kTaken) continue;
      m.records.swap(records);
      m.state = kReady;
      ahead_ += m.records.size();
    }
  }

  std::vector<std::string_view> texts_;  // the held texts by number, read by the thread only
  std::mutex mutex_;
  std::condition_variable moved_;
  std::vector<Made> made_;  // the size fixed while the thread runs
  size_t ahead_ = 0;
  bool cancel_ = false;
  bool ended_ = true;  // nothing more made until a text is taken
  std::thread thread_;
};
HeldPairs g_pairs;  // after g_held: gone before the texts it reads

}  // namespace

void held_pairs_start() {
  std::vector<std::string_view> texts;
  texts.reserve(g_held.spans.size());
  for (const Span& s : g_held.spans) texts.emplace_back(s.data, s.size);
  g_pairs.start(std::move(texts));
}

void held_pairs_stop() { g_pairs.stop(); }

void held_pairs_wait() { g_pairs.wait(); }

int32_t block_text_id(const std::string& name) {
  const auto it = g_held.index.find(name);
  return it == g_held.index.end() ? -1 : it->second;
}

bool BLOCK_FILE_READ_HELD_PAIRS(BlockFile* f, const std::string& name) {
  const int32_t id = block_text_id(name);
  if (id < 0) return false;
  const Span& s = g_held.spans[static_cast<size_t>(id)];
  BLOCK_FILE_READ_TEXT(f, std::string_view(s.data, s.size));
  if (g_pairs.take(id, &f->made_room_)) {
    f->made_ = f->made_room_.data();
    f->made_end_ = f->made_ + f->made_room_.size();
  }
  return true;
}

int32_t block_text_create(const std::string& name) {
  held_pairs_stop();  // the texts the thread reads stay as they are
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
  held_pairs_stop();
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
