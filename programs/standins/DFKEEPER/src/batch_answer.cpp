// The batch request: its items answered one after the other as the same
// requests sent one at a time would be, the answer built as items again.
#include "batch_answer.h"

#include <algorithm>
#include <cstring>

#include "dbpipe/batch.h"
#include "qcore/record.h"

namespace dfkeeper {

namespace {

using dbpipe::DBPIPE_REQUEST;

// The answers to the requests of an element item (its head and attribute
// definitions) write their arguments' first bytes only.
constexpr size_t kPartAnswerBytes = 32;

// Requests that belong to the connection or the database as a whole go
// alone, never inside a batch.
bool batchable(int16_t code) {
  using namespace dbpipe;
  return code != kOpen && code != kClose && code != kHold && code != kRelease && code != kBatch;
}

void put_head(std::vector<uint8_t>& out, const DBPIPE_REQUEST& request, int16_t code, int32_t items,
              size_t bytes) {
  DBPIPE_REQUEST head = request;
  head.code = code;
  std::memset(head.args, 0, sizeof head.args);
  qor::st_i32(reinterpret_cast<uint8_t*>(&head) + dbpipe::kBatchCountAt, items);
  qor::st_i32(reinterpret_cast<uint8_t*>(&head) + dbpipe::kBatchBytesAt, static_cast<int32_t>(bytes));
  const auto* p = reinterpret_cast<const uint8_t*>(&head);
  out.insert(out.end(), p, p + sizeof head);
}

}  // namespace

int64_t batch_body_bytes(const uint8_t* head) {
  const int32_t bytes = qor::ld_i32(head + dbpipe::kBatchBytesAt);
  return bytes < 0 || size_t(bytes) > dbpipe::kBatchBodyBytes ? -1 : bytes;
}

bool answer_batch(Keeper& keeper, const uint8_t* head, const uint8_t* body, size_t n,
                  std::vector<uint8_t>& out) {
  DBPIPE_REQUEST request;
  std::memcpy(&request, head, sizeof request);
  const int32_t count = qor::ld_i32(head + dbpipe::kBatchCountAt);
  // The whole batch is read before any item is carried out: one that is
  // not whole and well-formed is refused as it stands.
  bool whole = count >= 0 && count <= dbpipe::kBatchItems && batch_body_bytes(head) == int64_t(n);
  static std::vector<dbpipe::ItemView> items;
  items.clear();
  size_t at = 0;
  for (int32_t i = 0; whole && i < count; ++i) {
    dbpipe::ItemView& item = items.emplace_back();
    whole = dbpipe::read_item(body, n, at, item) && batchable(item.code) &&
            (item.code != dbpipe::kElementItem || dbpipe::element_item_well_formed(item.args, item.args_bytes));
  }
  if (!whole || at != n) {
    put_head(out, request, kRefused, 0, 0);
    return false;
  }
  const size_t head_at = out.size();
  put_head(out, request, dbpipe::kBatch, count, 0);
  // `running` is the context of the next request, and `r` holds it as
  // well but for the time between a reply that changes it and the next.
  uint8_t running[dbpipe::kContextBytes];
  std::memcpy(running, request.context, sizeof running);
  DBPIPE_REQUEST r;
  std::memcpy(r.context, running, sizeof r.context);
  uint8_t head_reply[dbpipe::kArgsBytes];
  for (const dbpipe::ItemView& item : items) {
    if (item.context_bytes > 0) {
      std::memcpy(running + item.context_at, item.context, item.context_bytes);
      std::memcpy(r.context + item.context_at, item.context, item.context_bytes);
    }
    size_t args = 0;
    const uint8_t* reply_args = r.args;
    const uint8_t* context = nullptr;
    if (item.code == dbpipe::kElementItem) {
      // The element's requests one after the other, each in the context
      // the one before left; the reply carries the head's arguments. Their
      // arguments go into a room that holds zeros past the request in hand:
      // the answers to an element's requests write within its first
      // `kPartAnswerBytes`, which are cleared again after each.
      static uint8_t room[dbpipe::kArgsBytes] = {};
      int16_t code = dbpipe::kElementItem;
      size_t at_sub = 0;
      dbpipe::SubView sub;
      while (dbpipe::read_sub(item.args, item.args_bytes, at_sub, sub)) {
        if (sub.args_bytes > 0) std::memcpy(room, sub.args, sub.args_bytes);
        const int16_t answered = keeper.answer(sub.code, room, r.context);
        if (answered != sub.code && code == dbpipe::kElementItem) code = answered;
        if (sub.code == dbpipe::kPutElement && (item.flags & dbpipe::kItemArgs)) {
          // Past its arguments the room holds zeros; the echo changes the
          // first two bytes at most.
          args = dbpipe::used_bytes(room, std::max<size_t>(sub.args_bytes, 2));
          std::memcpy(head_reply, room, args);
        }
        std::memset(room, 0, std::max(sub.args_bytes, kPartAnswerBytes));
      }
      r.code = code;
      reply_args = head_reply;
      context = r.context;
    } else {
      r.code = item.code;
      if (item.args_bytes > 0) std::memcpy(r.args, item.args, item.args_bytes);
      std::memset(r.args + item.args_bytes, 0, sizeof r.args - item.args_bytes);
      keeper.handle(r);
      if (item.flags & dbpipe::kItemArgs) args = dbpipe::used_bytes(r.args, sizeof r.args, item.args_bytes);
      // The reply's part is taken against its request's context, where the
      // request may change it.
      if (Keeper::changes_context(item.code)) context = r.context;
    }
    if (dbpipe::put_item(out, r.code, 0, reply_args, args, context, running, Keeper::kChangedFrom,
                         Keeper::kChangedTo) > 0) {
      if (item.flags & dbpipe::kItemCopyBack) std::memcpy(running, r.context, sizeof running);
      else std::memcpy(r.context, running, sizeof running);
    }
  }
  qor::st_i32(out.data() + head_at + dbpipe::kBatchBytesAt,
              static_cast<int32_t>(out.size() - head_at - sizeof(DBPIPE_REQUEST)));
  return true;
}

}  // namespace dfkeeper
