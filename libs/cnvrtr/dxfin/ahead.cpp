// The scheduling of the DXF file's parts made ahead (dxfin/ahead.h): where
// each part likely starts, the threads that take the parts in order, and
// the reader that takes their records in the file's order, making a part
// again where its start was guessed wrong.
#include "dxfin/ahead.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <system_error>

#include "core/entry.h"
#include "core/progress.h"
#include "dxfin/cut_lines.h"
#include "dxfin/values.h"

namespace cnvrtr::dxfin {

namespace {

// The bytes of a part of the file made ahead (tests; 0, the default: a
// megabyte).
int64_t g_ahead_part = 0;

// Where a part of the file made ahead most likely starts, looked for from
// `at` (a part's share of the file): the first line "0" (among blanks)
// within `window` bytes that comes before a line whose first byte past
// its blanks is a capital letter, as a code 0 before an entity's name
// does; else the first line that starts at or after `at`; `size` when
// none does.
int64_t part_start(int fd, int64_t at, int64_t size, size_t window) {
  std::vector<char> buf(window + 1);
  int64_t pos = at - 1;  // the byte before: whether a line starts at `at`
  ssize_t got = 0;
  do got = ::pread(fd, buf.data(), buf.size(), pos);
  while (got < 0 && errno == EINTR);
  if (got <= 0) return size;
  const char* const b = buf.data();
  const char* const e = b + got;
  const char* nl = static_cast<const char*>(std::memchr(b, '\n', static_cast<size_t>(got)));
  if (nl == nullptr) {  // a long line: the next line start, however far
    for (pos += got;; pos += got) {
      do got = ::pread(fd, buf.data(), buf.size(), pos);
      while (got < 0 && errno == EINTR);
      if (got <= 0) return size;
      if (const void* n = std::memchr(b, '\n', static_cast<size_t>(got)))
        return pos + (static_cast<const char*>(n) - b) + 1;
    }
  }
  const int64_t first = pos + (nl - b) + 1;
  auto zero_line = [](const char* p, const char* end) {
    bool zero = false;
    for (; p < end; ++p) {
      if (*p == ' ' || *p == '\t' || (*p == '\r' && p + 1 == end)) continue;
      if (*p != '0' || zero) return false;
      zero = true;
    }
    return zero;
  };
  for (const char* line = nl + 1; line < e;) {
    const char* end = static_cast<const char*>(std::memchr(line, '\n', static_cast<size_t>(e - line)));
    if (end == nullptr) break;
    if (zero_line(line, end)) {
      const char* c = end + 1;
      while (c < e && (*c == ' ' || *c == '\t')) ++c;
      if (c < e && *c >= 'A' && *c <= 'Z') return pos + (line - b);
    }
    line = end + 1;
  }
  return first;
}

}  // namespace

void dxf_ahead_part_bytes(int64_t bytes) { g_ahead_part = bytes; }

namespace ahead {

ReadAhead::Batch ReadAhead::new_batch() {
  std::lock_guard lock(mutex_);
  if (spare_.empty()) return Batch{};
  Batch b = std::move(spare_.back());
  spare_.pop_back();
  b.size = 0;
  b.cuts.clear();
  return b;
}

bool ReadAhead::hand_on(Part& part, Batch&& b, bool last) {
  std::lock_guard lock(mutex_);
  if (cancel_.load(std::memory_order_relaxed)) return false;
  if (b.size > 0 || !b.cuts.empty()) part.ready.push_back(std::move(b));
  if (last) part.made = true;
  moved_.notify_all();
  return true;
}

bool ReadAhead::start(int fd, int64_t size) {
  stop();
  kept_[0] = Batch{};
  kept_[1] = Batch{};
  cancel_ = false;
  ended_ = false;
  at_ = 0;
  to_make_ = 0;
  taking_ = 0;
  entered_ = true;  // the first part starts where the file does
  fd_ = fd >= 0 ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
  if (fd_ < 0) return false;
  size_ = std::max<int64_t>(size, 0);
  part_bytes_ = g_ahead_part > 0 ? g_ahead_part : int64_t(1) << 20;
  const size_t parts = static_cast<size_t>(std::max<int64_t>(1, (size_ + part_bytes_ - 1) / part_bytes_));
  for (size_t k = 0; k < parts; ++k) parts_.push_back(std::make_unique<Part>());
  const size_t threads = std::min<size_t>(parts, std::clamp(std::thread::hardware_concurrency(), 2u, 4u) - 1);
  for (size_t i = 0; i < threads; ++i) {
    try {
      threads_.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
      break;
    }
  }
  if (threads_.empty()) {
    stop();
    return false;
  }
  return true;
}

void ReadAhead::work() {
  const size_t window = static_cast<size_t>(std::min<int64_t>(int64_t(64) << 10, std::max<int64_t>(part_bytes_ / 2, 1)));
  for (;;) {
    size_t k = 0;
    LineState in;
    {
      // A part after the first is made in the encoding the first leaves
      // (the header, which names it, lies at the file's start).
      std::unique_lock lock(mutex_);
      moved_.wait(lock, [&] {
        return cancelled() || to_make_ >= parts_.size() ||
               (to_make_ < taking_ + kWindow && (to_make_ == 0 || parts_[0]->made));
      });
      if (cancelled() || to_make_ >= parts_.size()) return;
      k = to_make_++;
      if (k > 0) in.utf8 = parts_[0]->out.utf8;
    }
    Part& part = *parts_[k];
    const int64_t begin = k == 0 ? 0 : part_start(fd_, static_cast<int64_t>(k) * part_bytes_, size_, window);
    const int64_t limit = k + 1 == parts_.size() ? std::numeric_limits<int64_t>::max()
                                                 : part_start(fd_, static_cast<int64_t>(k + 1) * part_bytes_, size_, window);
    {
      std::lock_guard lock(mutex_);
      part.begin = begin;
      part.limit = limit;
      part.in = in;
      part.taken = true;
      moved_.notify_all();
    }
    make(part);
  }
}

void ReadAhead::enter(size_t k) {
  Part& before = *parts_[k - 1];
  Part& part = *parts_[k];
  {
    std::unique_lock lock(mutex_);
    moved_.wait(lock, [&] { return part.taken; });
    if (part.begin == before.next && part.in == before.out) return;
    // Made from another place: what it made goes, and it is made again
    // from where the part before it left off.
    moved_.wait(lock, [&] { return part.made; });
    part.ready.clear();
    part.made = false;
  }
  part.begin = before.next;
  part.in = before.out;
  make(part);
}

bool ReadAhead::next(DxfPair* pair, DxfReadState& st) {
  // Without the progress display only the bytes are counted.
  const bool display = PROCESSDISPLAY();
  for (;;) {
    if (ended_) return false;
    if (at_ >= in_.size) {
      std::unique_lock lock(mutex_);
      // The pair taken last still names the batch before this one: that
      // batch is given back only now.
      if (prev_.data) spare_.push_back(std::move(prev_));
      prev_ = std::move(in_);
      in_ = Batch{};
      for (;;) {
        if (!entered_) {
          lock.unlock();
          enter(taking_);
          lock.lock();
          entered_ = true;
        }
        Part& part = *parts_[taking_];
        moved_.wait(lock, [&] { return !part.ready.empty() || part.made; });
        if (!part.ready.empty()) {
          in_ = std::move(part.ready.front());
          part.ready.pop_front();
          break;
        }
        if (taking_ + 1 == parts_.size()) {  // no end record: a reading that failed
          ended_ = true;
          return false;
        }
        ++taking_;  // the part is taken whole: a thread may make one more
        entered_ = false;
        moved_.notify_all();
      }
      lock.unlock();
      at_ = 0;
      for (const auto& [kept, bytes] : in_.cuts) cut_line_note(kept, bytes);
      if (in_.size == 0) continue;
    }
    const char* from = in_.data.get() + at_;
    // The records are made on another core: the lines a little ahead are
    // asked for before they are read.
    __builtin_prefetch(from + 256);
    __builtin_prefetch(from + 320);
    const uint8_t tag = static_cast<uint8_t>(*from++);
    int32_t code = 0;
    uint16_t len[4] = {};
    auto count = [&st, display](size_t n) {
      // The progress of the lines the record took, line by line as the
      // file's own reading counts them.
      st.readsize += static_cast<int64_t>(n);
      if (display) DISPLAYREADRITU();
    };
    if ((tag & kWide) != 0) {
      WideHead h;
      std::memcpy(&h, from, sizeof h);
      from += sizeof h;
      for (uint32_t i = 0; i < h.lines; ++i, from += sizeof(size_t)) {
        size_t n = 0;
        std::memcpy(&n, from, sizeof n);
        count(n);
      }
      code = h.code;
      std::memcpy(len, h.len, sizeof len);
    } else {
      const size_t lines = static_cast<uint8_t>(*from++);
      if ((tag & kKind) == kPair) {
        int16_t c = 0;
        std::memcpy(&c, from, 2);
        code = c;
        for (int i = 0; i < 4; ++i) len[i] = static_cast<uint8_t>(from[2 + i]);
        from += 6;
      }
      for (size_t i = 0; i < lines; ++i) count(static_cast<uint8_t>(*from++));
    }
    if ((tag & kKind) != kPair) {
      at_ = static_cast<size_t>(from - in_.data.get());
      if ((tag & kKind) == kEnd) ended_ = true;
      continue;
    }
    const bool same = (tag & kSame) != 0;
    double number = 0.0;
    if ((tag & kNumber) != 0) {
      std::memcpy(&number, from, sizeof number);
      from += sizeof number;
    }
    const size_t texts = size_t{len[0]} + len[1] + len[2] + (same ? 0 : len[3]);
    pair->name(code, std::string_view(from, texts), len, same);
    if ((tag & kNumber) != 0) {
      pair->number_kind = number_kind_of(code);
      pair->number = number;
    }
    at_ = static_cast<size_t>(from + texts - in_.data.get());
    return true;
  }
}

void ReadAhead::stop() {
  if (!threads_.empty() || fd_ >= 0) {
    {
      std::lock_guard lock(mutex_);
      cancel_ = true;
    }
    moved_.notify_all();
    for (std::thread& t : threads_) t.join();
    threads_.clear();
  }
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  parts_.clear();
  // The last pairs taken name the last two batches: they stay until the
  // next reading starts.
  kept_[0] = std::move(in_);
  kept_[1] = std::move(prev_);
  in_ = Batch{};
  prev_ = Batch{};
  at_ = 0;
}

}  // namespace ahead

}  // namespace cnvrtr::dxfin
