// The DXF file's pairs made ahead of the reader in parts, by a few threads
// at once (the reading ahead of dxfin/pairs.h), and the records they are
// handed on in. Internal to the DXF reader: the pair rule's side of it
// (a part's lines and records, ReadAhead::make) is in dxfin/pairs.cpp.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "dxfin/pairs.h"

namespace cnvrtr::dxfin::ahead {

// A record in a batch: a tag (its kind, and whether the value is the raw
// value line itself), the bytes of each line it took and, for a pair, its
// code and the lengths of its texts, then the texts back to back: the raw
// code line, the code text, the raw value line and (unless the tag says it
// is that line) the value. Most records are short: counts and lengths of
// a byte each; a record with any of them larger is written wide. A pair
// whose value the parameter buffer reads as a number has it after its
// head (kNumber): read here, on the thread that makes the records.
enum : uint8_t { kEnd = 0, kPair = 1, kLines = 2, kKind = 3, kSame = 4, kWide = 8, kNumber = 16 };
struct WideHead {
  int32_t code = 0;
  uint32_t lines = 0;
  uint16_t len[4] = {};  // raw code, code text, raw value, value
};

// What the lines before a place of the file leave the reading in.
struct LineState {
  int version_lines = 0;
  bool utf8 = false;
  bool operator==(const LineState&) const = default;
};

// The pairs of the DXF file made ahead of the reader while it converts the
// pairs before them, as records of the pairs (their texts and the bytes of
// each line they took) in batches. The file is made in parts of about a
// megabyte by a few threads at once, each part from a line that is most
// likely a code line "0" (one before an entity's name). Where a part
// really starts is known only once the part before it is made: a part
// made from another line or in another encoding than the one the part
// before it leaves is made again, here, from there. So the pairs are
// those of one reading from the file's start, whatever the parts. The
// threads own the file's lines while they run.
class ReadAhead {
 public:
  ReadAhead() = default;
  ~ReadAhead() { stop(); }
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // Starts making the pairs of the file open as `fd` (of `size` bytes)
  // from its start; false when no thread could be started (the file is
  // then read by the caller).
  bool start(int fd, int64_t size);
  bool running() const { return !threads_.empty(); }
  // The next pair, the bytes of the lines it took (or, at the end of the
  // file, of the lines after the last pair) added to the bytes read of
  // `st`; false at the end.
  bool next(DxfPair* pair, DxfReadState& st);
  // Stops the threads and forgets what they made.
  void stop();

  // Records back to back in a room of their own, with the lines of the
  // file cut to a value's length while they were made (noted for the
  // reader once it takes the batch, in the file's order).
  struct Batch {
    std::unique_ptr<char[]> data;
    size_t size = 0, room = 0;
    std::vector<std::pair<std::string, size_t>> cuts;
  };
  // One part: the pair readings that start in [begin, limit), from `in`.
  struct Part {
    int64_t begin = 0, limit = 0;
    LineState in;
    // Made: its batches in order (handed on as they fill), where the
    // reading after its last pair starts and what its lines leave.
    std::deque<Batch> ready;
    bool taken = false;  // its place and encoding are set
    bool made = false;
    int64_t next = 0;
    LineState out;
  };

  static constexpr size_t kBatch = size_t(256) << 10;
  // The thread's side: a new batch (a spare one when there is), a batch
  // handed on to the reader, and whether the reading was stopped.
  Batch new_batch();
  bool hand_on(Part& part, Batch&& b, bool last);
  bool cancelled() const { return cancel_.load(std::memory_order_relaxed); }

 private:
  // The parts in flight at most (the records ahead of the reader).
  static constexpr size_t kWindow = 8;

  void work();
  // Makes `part` from the file (on the calling thread).
  void make(Part& part);
  // Moves the reader on to part `k`: made again when it does not start
  // where the part before it left off.
  void enter(size_t k);

  int fd_ = -1;           // the file (read by position, by every thread)
  int64_t size_ = 0;
  int64_t part_bytes_ = 0;
  std::vector<std::unique_ptr<Part>> parts_;
  std::vector<std::thread> threads_;
  std::atomic<bool> cancel_{false};
  alignas(128) std::mutex mutex_;
  std::condition_variable moved_;
  std::vector<Batch> spare_;
  size_t to_make_ = 0;    // the next part a thread takes
  size_t taking_ = 0;     // the part the reader takes
  // The batch being taken (the reader's side). The pairs handed out name
  // their texts in it: the batch before it (prev_) is kept too, as a pair
  // keeps the lines of the pair before it, and the last two once stopped
  // (kept_) until the next start.
  alignas(128) Batch in_;
  Batch prev_;
  Batch kept_[2];
  size_t at_ = 0;
  bool ended_ = false;
  bool entered_ = false;  // the reader has entered part taking_
};

}  // namespace cnvrtr::dxfin::ahead
