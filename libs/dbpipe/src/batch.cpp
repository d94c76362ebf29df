// Items of the batch request, written and read the same way by the client
// and the manager.
#include "dbpipe/batch.h"

#include <algorithm>
#include <cstring>

#include "qcore/record.h"

namespace dbpipe {

namespace {

uint64_t word(const uint8_t* p) {
  uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

// The first and one past the last byte where `a` and `b` differ; equal
// ends when they do not. The end is looked for from the back (the contexts
// given mostly differ) and the start after a check of all before the end's
// last words: a context's changes lie close together.
void differing(const uint8_t* a, const uint8_t* b, size_t n, size_t& from, size_t& to) {
  from = 0;
  to = n;
  while (to >= 8 && word(a + to - 8) == word(b + to - 8)) to -= 8;
  while (to > 0 && a[to - 1] == b[to - 1]) --to;
  if (to == 0) return;
  from = to > 16 ? (to - 16) & ~size_t(7) : 0;
  if (from > 0 && std::memcmp(a, b, from) != 0) from = 0;
  while (from + 8 <= to && word(a + from) == word(b + from)) from += 8;
  while (from < to && a[from] == b[from]) ++from;
}

}  // namespace

size_t used_bytes(const uint8_t* p, size_t n, size_t likely) {
  // Most arguments end well before their room does: the rest is checked
  // to be zeros at once, where the caller has an idea where they end.
  static const uint8_t zeros[kArgsBytes] = {};
  if (likely > 0 && likely < n && n - likely <= sizeof zeros && std::memcmp(p + likely, zeros, n - likely) == 0)
    n = likely;
  // Two words at a time from the end; in the last word that is not zero
  // its high zero bytes (the last in memory) are counted at once.
  while (n >= 16 && (word(p + n - 8) | word(p + n - 16)) == 0) n -= 16;
  for (; n >= 8; n -= 8)
    if (const uint64_t w = word(p + n - 8); w != 0) return n - size_t(__builtin_clzll(w)) / 8;
  while (n > 0 && p[n - 1] == 0) --n;
  return n;
}

size_t put_item(std::vector<uint8_t>& body, int16_t code, uint8_t flags, const uint8_t* args,
                size_t args_bytes, const uint8_t* context, const uint8_t* base, size_t within_from,
                size_t within_to) {
  size_t from = 0, to = 0;
  within_to = std::min<size_t>(within_to, kContextBytes);
  if (context != nullptr && base != nullptr && within_from < within_to) {
    differing(context + within_from, base + within_from, within_to - within_from, from, to);
    if (to > from) {
      from += within_from;
      to += within_from;
    }
  }
  BATCH_ITEM item{code, flags, 0, static_cast<uint16_t>(from), static_cast<uint16_t>(to - from),
                  static_cast<uint16_t>(args_bytes)};
  uint8_t bytes[kItemMaxBytes];
  std::memcpy(bytes, &item, sizeof item);
  size_t n = sizeof item;
  if (to > from) std::memcpy(bytes + n, context + from, to - from);
  n += to - from;
  if (args_bytes > 0) std::memcpy(bytes + n, args, args_bytes);
  n += args_bytes;
  body.insert(body.end(), bytes, bytes + n);
  return to - from;
}

bool read_item(const uint8_t* body, size_t n, size_t& at, ItemView& item) {
  if (at > n || n - at < sizeof(BATCH_ITEM)) return false;
  BATCH_ITEM head;
  std::memcpy(&head, body + at, sizeof head);
  if (head.reserved != 0 || (head.flags & ~(kItemCopyBack | kItemArgs)) != 0) return false;
  if (size_t(head.context_at) + head.context_bytes > size_t(kContextBytes)) return false;
  if (head.args_bytes > kArgsBytes) return false;
  const size_t bytes = sizeof head + head.context_bytes + head.args_bytes;
  if (n - at < bytes) return false;
  item.code = head.code;
  item.flags = head.flags;
  item.context_at = head.context_at;
  item.context_bytes = head.context_bytes;
  item.context = body + at + sizeof head;
  item.args_bytes = head.args_bytes;
  item.args = item.context + head.context_bytes;
  at += bytes;
  return true;
}

void block_of(const ItemView& item, const uint8_t* context, DBPIPE_REQUEST& block) {
  block.code = item.code;
  if (block.context != context) std::memcpy(block.context, context, kContextBytes);
  if (item.context_bytes > 0) std::memcpy(block.context + item.context_at, item.context, item.context_bytes);
  if (item.args_bytes > 0) std::memcpy(block.args, item.args, item.args_bytes);
  std::memset(block.args + item.args_bytes, 0, kArgsBytes - item.args_bytes);
}

bool element_item_well_formed(const uint8_t* args, size_t n) {
  size_t at = 0;
  SubView sub;
  if (!read_sub(args, n, at, sub) || sub.code != kPutElement) return false;
  while (read_sub(args, n, at, sub)) {
    if (sub.code == kNextElement) return at == n;
    const bool attribute = sub.code == kPointAttr || sub.code == kLineAttr || sub.code == kFaceAttr ||
                           sub.code == kSymbolAttr || sub.code == kMarkAttr || sub.code == kArrowAttr;
    if (!attribute && sub.code != kElementData) return false;
  }
  return false;
}

}  // namespace dbpipe
