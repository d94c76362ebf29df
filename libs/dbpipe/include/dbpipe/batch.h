// The batch request (`kBatch`): many requests of a held connection in one
// message and their replies in one answer, each request and each reply
// carried as an item of its code, the part of its context that changed and
// its arguments without their trailing zero bytes. A manager that takes
// batches says so in its reply to the hold request (`kBatch` at 290); to
// any other the client sends every request as a 740-byte block, as ever.
//
// A batch is a 740-byte block of code `kBatch` (the client's context at 2,
// the number of items at 290 and the bytes of the items that follow at
// 294, both 32-bit), then the items. The answer has the same layout: the
// replies' items, in order, a streamed reply's pieces (code 0) before its
// last reply. A batch whose head or items are not as described is refused
// whole (the answer's code is not `kBatch`) and ends the connection.
//
// Contexts: the first request's context is the one in the head; a reply's
// context is its request's with the item's part put in; the next request's
// context is the reply's when the item asks for that (`kItemCopyBack`),
// else its own request's. So every request and reply is the 740-byte block
// the same requests sent one at a time would have been.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "dbpipe/dbpipe.h"
#include "qcore/record.h"

namespace dbpipe {

// The most items in one batch and the most bytes of its items; an answer
// holds one item a request (and the pieces of streamed replies).
constexpr int kBatchItems = 16384;
constexpr size_t kBatchBodyBytes = 2 * 1024 * 1024;
constexpr size_t kBatchAnswerBytes = size_t(kBatchItems) * 2 * (10 + 288 + 450);
// Offsets of the counts in the head block.
constexpr int kBatchCountAt = 290;
constexpr int kBatchBytesAt = 294;

// Item flags (requests only).
constexpr uint8_t kItemCopyBack = 1;  // the reply's context is the next request's
constexpr uint8_t kItemArgs = 2;      // the reply carries its arguments

struct QOR_PACKED BATCH_ITEM {
  int16_t code;
  uint8_t flags;
  uint8_t reserved;         // 0
  uint16_t context_at;      // the part of the context that follows
  uint16_t context_bytes;
  uint16_t args_bytes;      // the arguments after the context part
};
QOR_RECORD(BATCH_ITEM, 10);
QOR_OFFSET(BATCH_ITEM, context_at, 4);
QOR_OFFSET(BATCH_ITEM, args_bytes, 8);

constexpr size_t kArgsBytes = kRequestBytes - kArgsAt;  // 450
// The most bytes one item takes.
constexpr size_t kItemMaxBytes = sizeof(BATCH_ITEM) + kContextBytes + kArgsBytes;

// The bytes of `p[0..n)` up to its last non-zero byte; `likely` is where
// they are thought to end (the scan is quicker when they do not go past).
size_t used_bytes(const uint8_t* p, size_t n, size_t likely = 0);

// Appends an item: `args_bytes` bytes of arguments and, when `context`
// differs from `base`, the part of it that differs; answers that part's
// length (0 when they are the same). A caller that knows the two agree
// outside `[from, to)` has only that looked at.
size_t put_item(std::vector<uint8_t>& body, int16_t code, uint8_t flags, const uint8_t* args,
                size_t args_bytes, const uint8_t* context = nullptr, const uint8_t* base = nullptr,
                size_t from = 0, size_t to = kContextBytes);

// One item of a body read in place.
struct ItemView {
  int16_t code = 0;
  uint8_t flags = 0;
  size_t context_at = 0, context_bytes = 0;
  const uint8_t* context = nullptr;
  size_t args_bytes = 0;
  const uint8_t* args = nullptr;
};

// Reads the item at `at` of `body[0..n)` and moves `at` past it; false when
// no whole, well-formed item is there (a part outside the context, more
// arguments than a block holds, unknown flags).
bool read_item(const uint8_t* body, size_t n, size_t& at, ItemView& item);

// The 740-byte block of an item: its code, `context` with the item's part
// put in, its arguments followed by zeros.
void block_of(const ItemView& item, const uint8_t* context, DBPIPE_REQUEST& block);

// The element item (`kElementItem`), to a manager that says it takes it in
// its reply to the hold (`kElementItem` at `kElementItemAt`): the requests
// that put one element, its head (`kPutElement`), its attribute
// definitions and data pieces, then `kNextElement`, as one item of a
// batch whose arguments are those requests, each as its 16-bit code, its
// 16-bit argument length and its arguments. The manager carries them out
// one after the other as the same requests alone. The reply item carries
// the head's reply arguments (when the item asks for its arguments) and
// the context as the next element's reply left it; its code is
// `kElementItem` when every request was carried out, else the first
// refusal's. Requests that do not fit one item go as items of their own.
constexpr int16_t kElementItem = 981;
constexpr int kElementItemAt = 292;
constexpr size_t kSubHeadBytes = 4;

struct SubView {
  int16_t code = 0;
  size_t args_bytes = 0;
  const uint8_t* args = nullptr;
};

// Appends a request to the element item's arguments `args[0..n)`, moving
// `n` past it; false (nothing appended) when it does not fit the item.
// (Inline, as `read_sub`: every request of an element goes through it.)
inline bool put_sub(uint8_t* args, size_t& n, int16_t code, const uint8_t* a, size_t bytes) {
  if (n > kArgsBytes || kArgsBytes - n < kSubHeadBytes + bytes) return false;
  qor::st_i16(args + n, code);
  qor::st_u16(args + n + 2, static_cast<uint16_t>(bytes));
  if (bytes > 0) std::memcpy(args + n + kSubHeadBytes, a, bytes);
  n += kSubHeadBytes + bytes;
  return true;
}

// Reads the request at `at` of `args[0..n)` and moves `at` past it; false
// when no whole one is there. (Inline: the manager reads every request of
// an element with it.)
inline bool read_sub(const uint8_t* args, size_t n, size_t& at, SubView& sub) {
  if (at > n || n - at < kSubHeadBytes) return false;
  const size_t bytes = qor::ld_u16(args + at + 2);
  if (n - at - kSubHeadBytes < bytes) return false;
  sub.code = qor::ld_i16(args + at);
  sub.args_bytes = bytes;
  sub.args = args + at + kSubHeadBytes;
  at += kSubHeadBytes + bytes;
  return true;
}
// True when the arguments are a well-formed element item: a head, then
// attribute definitions and data pieces, then the next element, and
// nothing after it.
bool element_item_well_formed(const uint8_t* args, size_t n);

}  // namespace dbpipe
