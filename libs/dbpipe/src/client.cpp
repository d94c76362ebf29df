// Requests to the drawing-database manager: the request cycle, streamed
// replies, pieces, and open and close with the manager's start.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "dbpipe/batch.h"
#include "dbpipe/dbpipe.h"
#include "internal.h"
#include "prntools/pipe.h"
#include "prntools/prntools.h"
#include "prntools/programs.h"
#include "qcore/clock.h"
#include "qcore/paths.h"
#include "qcore/process.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "y1iini/y1iini.h"

namespace dbpipe {

namespace {

constexpr int kReplyBufferBytes = 65536;

std::vector<uint8_t>& reply_store() {
  static std::vector<uint8_t> b;
  if (b.empty()) b.resize(kReplyBufferBytes);
  return b;
}
int32_t g_reply_length = 0;

void start_request(DBPIPE_REQUEST& r, int16_t code, const uint8_t* ctx) {
  std::memset(&r, 0, sizeof r);
  r.code = code;
  std::memcpy(r.context, ctx, kContextBytes);
}

uint8_t* args(DBPIPE_REQUEST& r) { return reinterpret_cast<uint8_t*>(&r) + kArgsAt; }
uint8_t* at(DBPIPE_REQUEST& r, int offset) { return reinterpret_cast<uint8_t*>(&r) + offset; }

void copy_back(uint8_t* ctx, const uint8_t* context) {
  uint8_t held = ctx[kCtxHeld];
  int32_t fd = qor::ld_i32(ctx + kCtxHandle);
  std::memcpy(ctx, context, kContextBytes);
  // The connection is ours, whatever the manager echoes.
  ctx[kCtxHeld] = held;
  qor::st_i32(ctx + kCtxHandle, fd);
}
void copy_back(uint8_t* ctx, const DBPIPE_REQUEST& r) { copy_back(ctx, r.context); }

const char* pipe_of(const uint8_t* ctx) {
  return reinterpret_cast<const char*>(ctx + kCtxPipeName);
}

// The reply to a request of `code` into `r`: a streamed reply gathers its
// pieces into the reply buffer until the reply that ends it.
// `next` reads one reply block (0 when done); by default from the pipe.
template <typename Next>
int32_t receive_reply(DBPIPE_REQUEST& r, int16_t code, bool streamed, Next next) {
  if (streamed) g_reply_length = 0;
  for (;;) {
    int32_t rc = next(r);
    if (rc != 0) {
      TqdTrace("dbcal.lib  Error! Client_Receive() rc[%d](%d)", rc, errno);
      return kReceiveFailed;
    }
    if (!streamed || r.code != 0) break;
    int32_t total = qor::ld_u16(at(r, 266));
    int32_t piece = std::min(kPieceBytes, total - g_reply_length);
    if (piece <= 0) {
      TqdTrace("dbcal.lib  Error! reply piece beyond the record's %d bytes", total);
      return kBadReply;
    }
    std::memcpy(reply_store().data() + g_reply_length, args(r), static_cast<size_t>(piece));
    g_reply_length += piece;
  }
  if (r.code != code) {
    TqdTrace("dbcal.lib  Error! reply code[%d] to request[%d]", r.code, code);
    return kBadReply;
  }
  return 0;
}

void trace_send_failure(uint8_t* ctx, int32_t rc) {
  TqdTrace("dbcal.lib  Error! Client_Send() rc[%d](%d) pipe[%s](%#x)", rc, errno, pipe_of(ctx),
           static_cast<unsigned>(qor::ld_i32(ctx + kCtxHandle)));
}

int32_t send_receive(uint8_t* ctx, DBPIPE_REQUEST& r, bool streamed) {
  int16_t code = r.code;
  qor::st_i32(ctx + kCtxLength, kRequestBytes);
  qor::st_i32(r.context + kCtxLength, kRequestBytes);
  int32_t rc = Client_Send(ctx, &r, kRequestBytes);
  if (rc != 0) {
    trace_send_failure(ctx, rc);
    return kSendFailed;
  }
  return receive_reply(r, code, streamed,
                       [&](DBPIPE_REQUEST& b) { return Client_Receive(ctx, &b, kRequestBytes); });
}

// Requests sent together over the held connection, their replies read
// after the last was sent. To a manager that takes the batch request they
// go as one (dbpipe/batch.h). To any other they go as blocks: the manager
// answers them in order and its replies wait in the socket while the client
// still sends; both sides keep room for two batches (`kBatchRequests`,
// 94,720 bytes), so neither waits for the other to read. Blocks and items
// go in writes of at most 64 KB, the transport's 16-bit count.
constexpr size_t kBatchBytes = size_t(kBatchRequests) * kRequestBytes;
constexpr size_t kSendBytes = 64 * kRequestBytes;
static_assert(kSendBytes <= 0xFFFF);

// A batch goes once its items pass this many bytes (a few thousand
// elements), the first ones of a held connection sooner: from
// `kFirstBatchSendBytes`, doubling, so that the manager, idle until the
// first comes, starts a hundred or so elements after the loop does. The
// last, which the caller waits for, is short.
constexpr size_t kBatchSendBytes = 256 * 1024;
constexpr size_t kFirstBatchSendBytes = 16 * 1024;
static_assert(kBatchSendBytes + kItemMaxBytes <= kBatchBodyBytes);
static_assert(kFirstBatchSendBytes > kItemMaxBytes && kFirstBatchSendBytes <= kBatchSendBytes);

using Echo = std::array<uint8_t, kHeadBytes>;

struct Waiting {
  int16_t code;
  bool streamed;
  bool copy;
  int32_t echo;  // the head its reply echoes: its index in the echoes, or -1
  int32_t echo_bytes;  // that head up to its last non-zero byte
};

// The requests of one element gathered for an element item: the item's
// arguments so far and how each request would go alone.
struct ElementItem {
  bool open = false;
  uint8_t args[kArgsBytes];
  size_t bytes = 0;
  struct Sub {
    bool copy, streamed;
  };
  Sub subs[kArgsBytes / kSubHeadBytes];
  int count = 0;
  uint8_t echo[kHeadBytes];  // what the head's reply echoes
  size_t head_bytes = 0;
};

struct Batch {
  bool items = false;  // the manager of the held connection takes batches
  bool elements = false;  // ... and element items
  size_t send_bytes = kFirstBatchSendBytes;  // the size at which the next batch goes
  ElementItem element;
  std::vector<uint8_t> out, in;
  std::vector<Waiting> waiting;
  std::vector<Echo> echoes;  // the heads the waiting requests' replies echo
  // A batch request sent and not yet answered, its echoes and its head's
  // context.
  std::vector<Waiting> sent;
  std::vector<Echo> sent_echoes;
  uint8_t sent_context[kContextBytes];
};

const uint8_t* echo_of(const std::vector<Echo>& echoes, const Waiting& w) {
  return w.echo < 0 ? nullptr : echoes[size_t(w.echo)].data();
}

// The connection's requests in hand; one connection is held at a time.
Batch g_batch;
Batch& batch() { return g_batch; }

// True while the requests outside hold and release share one connection
// (a new database's defaults), opened and closed around them.
bool g_one_connection = false;

// One request: over the held connection, or a connection of its own.
int32_t cycle(uint8_t* ctx, DBPIPE_REQUEST& r, bool streamed = false) {
  bool held = ctx[kCtxHeld] != 0;
  if (held) {
    int32_t rc = flush(ctx);
    if (rc != 0) return rc;
  }
  held = held || g_one_connection;
  if (!held) {
    std::string name(pipe_of(ctx), strnlen(pipe_of(ctx), 81));
    int32_t rc = Open_Client_IPC(ctx, name.c_str());
    if (rc != 0) {
      TqdTrace("dbcal.lib  Error! Open_Client_IPC() rc[%d]", rc);
      return rc;
    }
  }
  int32_t rc = send_receive(ctx, r, streamed);
  if (!held) Close_Client_IPC(ctx);
  return rc;
}

int32_t simple(uint8_t* ctx, DBPIPE_REQUEST& r, bool copy = true) {
  int32_t rc = cycle(ctx, r);
  if (rc == 0 && copy) copy_back(ctx, r);
  return rc;
}

void put_pstr(uint8_t* p, const char* text, size_t capacity) {
  size_t n = text ? std::strlen(text) : 0;
  n = qor::safe_cut(std::string_view(text ? text : "", n), capacity - 1);
  p[0] = static_cast<uint8_t>(n);
  if (n) std::memcpy(p + 1, text, n);
}

std::string manager_program() {
  char dir[260];
  TqdIni_GetTqdDir(dir, sizeof dir);
  return prntools::program_path(dir, "DFKEEPER.EXE");
}

// Open and close: connect, starting the manager when nobody answers. The
// manager started is waited for as long as it runs without listening yet
// (a loaded machine can take long to start it); one that ends at once
// found another manager listening. A manager that does not answer is
// reported on the trace and on standard error.
int32_t connect_with_start(uint8_t* ctx, DBPIPE_REQUEST& r) {
  int32_t rc = Open_Client_IPC(ctx, kPipeName);
  std::string exe;
  if (rc != 0) {
    exe = manager_program();
    // The manager keeps its standard output, the write end of `ready`,
    // until it listens or ends: the end of `ready` wakes the client at
    // once. Without it (or past it) the pipe is looked for often at first
    // (a manager listens within milliseconds), then every 50 ms.
    int ready[2] = {-1, -1};
    if (!exe.empty() && ::pipe2(ready, O_CLOEXEC) != 0) ready[0] = ready[1] = -1;
    qor::proc::SpawnOptions o;
    o.stdout_fd = ready[1];
    const pid_t manager = exe.empty() ? -1 : qor::proc::spawn({exe}, o);
    if (ready[1] >= 0) ::close(ready[1]);
    for (int pause_ms = 1; manager > 0 && !prntools::pipe_wait(kPipeName) && qor::proc::wait(manager, 0) == -1;) {
      if (ready[0] < 0) {
        qor::sleep_ms(pause_ms);
        pause_ms = std::min(2 * pause_ms, 50);
        continue;
      }
      pollfd p{ready[0], POLLIN, 0};
      char byte;
      if (::poll(&p, 1, 50) > 0 && ::read(ready[0], &byte, 1) <= 0) {
        ::close(ready[0]);
        ready[0] = -1;
      }
    }
    if (ready[0] >= 0) ::close(ready[0]);
    rc = Open_Client_IPC(ctx, kPipeName);
  }
  if (rc != 0) {
    TqdTrace("dbcal.lib  Error! Open_Client_IPC() rc[%d]", rc);
    const char* text = exe.empty() ? "図面データベースマネージャ DFKEEPER.EXE が見つかりません。\n"
                                   : "図面データベースマネージャ DFKEEPER.EXE が応答しません。\n";
    std::fputs(qor::cp932_to_utf8(text).c_str(), stderr);
    return rc;
  }
  std::memcpy(r.context, ctx, kContextBytes);
  rc = send_receive(ctx, r, false);
  Close_Client_IPC(ctx);
  return rc;
}

int32_t write_defaults(uint8_t* ctx) {
  int32_t rc;
  char blanks[17];
  std::memset(blanks, ' ', 16);
  blanks[16] = '\0';
  if ((rc = db_set_name(ctx, kSystemName, "Tessara         ", 0)) != 0) return rc;
  if ((rc = db_set_name(ctx, kSheetName, blanks, 0)) != 0) return rc;
  if ((rc = db_selection_name(ctx, blanks)) != 0) return rc;
  if ((rc = db_group_name(ctx, 0, "手入力データ    ")) != 0) return rc;
  uint8_t one[2];
  qor::st_i16(one, 1);
  if ((rc = db_write_mode_inf(ctx, 514, one, 2)) != 0) return rc;
  bool defined = true;
  if ((rc = db_read_layer(ctx, 1, &defined)) != 0) return rc;
  if (!defined) {
    uint8_t rec[72] = {};
    const double v[9] = {0, 0, 1000, 1000, 0, 1, 1, 0, 0};
    for (int i = 0; i < 9; ++i) qor::st_f64(rec + 8 * i, v[i]);
    if ((rc = db_define_layer(ctx, 1, blanks, 0, 0, rec)) != 0) return rc;
  }
  if ((rc = db_write_mode_inf(ctx, 512, one, 2)) != 0) return rc;
  uint8_t mode[kModeInfBytes];
  default_mode_inf(mode);
  qor::st_i16(mode + 512, 1);
  qor::st_i16(mode + 514, 1);
  for (int off = 1024; off <= 1054; off += 2) qor::st_i16(mode + off, -1);
  if ((rc = db_write_mode_inf(ctx, 0, mode, kModeInfBytes)) != 0) return rc;
  uint8_t w[2];
  if ((rc = db_read_mode_inf(ctx, 512, w, 2)) != 0) return rc;
  if ((rc = db_write_mode_inf(ctx, 514, w, 2)) != 0) return rc;
  if ((rc = db_set_value(ctx, qor::ld_i16(w))) != 0) return rc;
  uint8_t minus[2];
  qor::st_i16(minus, -1);
  for (int off : {1040, 1104}) {
    if ((rc = db_read_mode_inf(ctx, off, w, 2)) != 0) return rc;
    if (qor::ld_i16(w) == 0 && (rc = db_write_mode_inf(ctx, off, minus, 2)) != 0) return rc;
  }
  return 0;
}

bool echo_differs(const DBPIPE_REQUEST& r, const uint8_t* echo) {
  if (echo == nullptr || std::memcmp(r.args, echo, kHeadBytes) == 0) return false;
  TqdTrace("dbcal.lib  Error! reply to request[%d] does not echo the element head", r.code);
  return true;
}

}  // namespace

namespace {

int32_t send_all(uint8_t* ctx, const uint8_t* p, size_t n) {
  int32_t rc = 0;
  for (size_t at = 0; rc == 0 && at < n; at += kSendBytes)
    rc = Client_Send(ctx, p + at, static_cast<int32_t>(std::min(n - at, kSendBytes)));
  if (rc != 0) {
    trace_send_failure(ctx, rc);
    return kSendFailed;
  }
  return 0;
}

// The waiting requests as one batch request, its answer left to read.
int32_t send_items(uint8_t* ctx, Batch& b) {
  qor::st_i32(ctx + kCtxLength, kRequestBytes);
  DBPIPE_REQUEST head;
  start_request(head, kBatch, ctx);
  qor::st_i32(at(head, kBatchCountAt), static_cast<int32_t>(b.waiting.size()));
  qor::st_i32(at(head, kBatchBytesAt), static_cast<int32_t>(b.out.size()));
  std::memcpy(b.sent_context, head.context, kContextBytes);
  int32_t rc = send_all(ctx, reinterpret_cast<const uint8_t*>(&head), kRequestBytes);
  if (rc == 0) rc = send_all(ctx, b.out.data(), b.out.size());
  b.out.clear();
  b.sent.swap(b.waiting);
  b.sent_echoes.swap(b.echoes);
  b.waiting.clear();
  b.echoes.clear();
  return rc;
}

// The answer to the batch sent: every reply taken as a reply of its own.
int32_t read_answer(uint8_t* ctx, Batch& b) {
  DBPIPE_REQUEST head;
  if (Client_Receive(ctx, &head, kRequestBytes) != 0) {
    TqdTrace("dbcal.lib  Error! Client_Receive() rc[%d](%d)", -1, errno);
    return kReceiveFailed;
  }
  const int32_t count = qor::ld_i32(at(head, kBatchCountAt)), bytes = qor::ld_i32(at(head, kBatchBytesAt));
  if (head.code != kBatch || count < 0 || bytes < 0 || size_t(bytes) > kBatchAnswerBytes) {
    TqdTrace("dbcal.lib  Error! reply code[%d] to request[%d]", head.code, kBatch);
    return kBadReply;
  }
  b.in.resize(static_cast<size_t>(bytes));
  if (bytes > 0 && Client_Receive(ctx, b.in.data(), bytes) != 0) {
    TqdTrace("dbcal.lib  Error! Client_Receive() rc[%d](%d)", -1, errno);
    return kReceiveFailed;
  }
  uint8_t* running = b.sent_context;
  bool copied = false;
  int32_t rc = 0;
  size_t pos = 0;
  int32_t items = 0;
  auto next = [&](DBPIPE_REQUEST& block) {
    ItemView v;
    if (items == count || !read_item(b.in.data(), b.in.size(), pos, v)) return -1;
    ++items;
    block_of(v, running, block);
    return 0;
  };
  for (size_t i = 0; rc == 0 && i < b.sent.size(); ++i) {
    const Waiting& w = b.sent[i];
    const uint8_t* echo = echo_of(b.sent_echoes, w);
    // A reply is checked in its item, unbuilt; a streamed one without
    // pieces too.
    size_t peek = pos;
    ItemView v;
    const bool read = items < count && read_item(b.in.data(), b.in.size(), peek, v);
    if (w.streamed && !(read && v.code != 0)) {
      DBPIPE_REQUEST r;
      rc = receive_reply(r, w.code, w.streamed, next);
      if (rc == 0 && echo_differs(r, echo)) rc = kBadReply;
      if (rc == 0 && w.copy) {
        std::memcpy(running, r.context, kContextBytes);
        copied = true;
      }
      continue;
    }
    if (!read) {
      TqdTrace("dbcal.lib  Error! Client_Receive() rc[%d](%d)", -1, errno);
      rc = kReceiveFailed;
      break;
    }
    pos = peek;
    ++items;
    if (w.streamed) g_reply_length = 0;
    if (v.code != w.code) {
      TqdTrace("dbcal.lib  Error! reply code[%d] to request[%d]", v.code, w.code);
      rc = kBadReply;
      break;
    }
    if (echo) {
      // The reply's first bytes are the head's when both end at the same
      // byte and agree up to it.
      const size_t n = v.args_bytes <= size_t(kHeadBytes) ? v.args_bytes : used_bytes(v.args, kHeadBytes);
      if (n != size_t(w.echo_bytes) || std::memcmp(v.args, echo, n) != 0) {
        TqdTrace("dbcal.lib  Error! reply to request[%d] does not echo the element head", v.code);
        rc = kBadReply;
        break;
      }
    }
    if (w.copy) {
      if (v.context_bytes > 0) std::memcpy(running + v.context_at, v.context, v.context_bytes);
      copied = true;
    }
  }
  // `running` changes only where a reply is copied back: the caller's
  // context takes it once, as the last such reply left it.
  if (copied) copy_back(ctx, running);
  if (rc == 0 && (items != count || pos != b.in.size())) {
    TqdTrace("dbcal.lib  Error! batch answer of %d items to %d requests", count, int(b.sent.size()));
    rc = kBadReply;
  }
  b.sent.clear();
  b.sent_echoes.clear();
  return rc;
}

// The waiting requests as blocks, and their replies.
int32_t flush_blocks(uint8_t* ctx, Batch& b) {
  int32_t rc = send_all(ctx, b.out.data(), b.out.size());
  // Every request is owed one reply at least: those are read at once, the
  // pieces of a streamed reply beyond them one at a time.
  const size_t owed = b.waiting.size();
  if (rc == 0) {
    b.in.resize(owed * kRequestBytes);
    if (Client_Receive(ctx, b.in.data(), static_cast<int32_t>(b.in.size())) != 0) {
      TqdTrace("dbcal.lib  Error! Client_Receive() rc[%d](%d)", -1, errno);
      rc = kReceiveFailed;
    }
  }
  size_t taken = 0;
  auto next = [&](DBPIPE_REQUEST& block) {
    if (taken < owed) {
      std::memcpy(&block, b.in.data() + taken++ * kRequestBytes, kRequestBytes);
      return 0;
    }
    return Client_Receive(ctx, &block, kRequestBytes);
  };
  for (size_t i = 0; rc == 0 && i < b.waiting.size(); ++i) {
    const Waiting& w = b.waiting[i];
    DBPIPE_REQUEST r;
    rc = receive_reply(r, w.code, w.streamed, next);
    if (rc == 0 && echo_differs(r, echo_of(b.echoes, w))) rc = kBadReply;
    if (rc == 0 && w.copy) copy_back(ctx, r);
  }
  return rc;
}

// One request waiting as an item or a block; `echo_likely` is where the
// echoed head is thought to end: the used length of the head it echoes,
// which past the head's first two bytes (the kind, whose sign the echo
// drops) is the echo's own.
int32_t queue_item(uint8_t* ctx, Batch& b, int16_t code, const uint8_t* args, size_t length, bool copy,
                   bool streamed, const uint8_t* echo, size_t echo_likely) {
  DBPIPE_REQUEST r;
  if (ctx[kCtxHeld] == 0 || !b.items) {
    qor::st_i32(ctx + kCtxLength, kRequestBytes);
    start_request(r, code, ctx);
    if (length > 0) std::memcpy(r.args, args, length);
  }
  if (ctx[kCtxHeld] == 0) {
    int32_t rc = cycle(ctx, r, streamed);
    if (rc == 0 && echo_differs(r, echo)) rc = kBadReply;
    if (rc == 0 && copy) copy_back(ctx, r);
    return rc;
  }
  if (b.items) {
    const uint8_t flags = static_cast<uint8_t>((copy ? kItemCopyBack : 0) | (echo ? kItemArgs : 0));
    put_item(b.out, code, flags, args, length);
  } else {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&r);
    b.out.insert(b.out.end(), bytes, bytes + kRequestBytes);
  }
  b.waiting.push_back({code, streamed, copy, echo ? static_cast<int32_t>(b.echoes.size()) : -1,
                       echo ? static_cast<int32_t>(echo_likely > 2 && echo_likely <= size_t(kHeadBytes)
                                                       ? echo_likely
                                                       : used_bytes(echo, kHeadBytes, echo_likely))
                            : 0});
  if (echo) std::memcpy(b.echoes.emplace_back().data(), echo, kHeadBytes);
  if (!b.items) return b.waiting.size() >= size_t(kBatchRequests) ? flush(ctx) : 0;
  if (b.waiting.size() < size_t(kBatchItems) && b.out.size() + kItemMaxBytes <= b.send_bytes) return 0;
  b.send_bytes = std::min(2 * b.send_bytes, kBatchSendBytes);
  // A full batch goes once the one before it is answered, and is answered
  // while the next fills: the manager carries one out while the caller
  // makes the next.
  int32_t rc = b.sent.empty() ? 0 : read_answer(ctx, b);
  if (rc == 0) rc = send_items(ctx, b);
  if (rc != 0) {
    b.out.clear();
    b.waiting.clear();
    b.echoes.clear();
    b.sent.clear();
    b.sent_echoes.clear();
    b.element.open = false;
    Close_Client_IPC(ctx);
  }
  return rc;
}

// The gathered requests of an element that did not become an item go as
// items of their own, as they came.
int32_t spill_element(uint8_t* ctx, Batch& b) {
  ElementItem& e = b.element;
  if (!e.open) return 0;
  e.open = false;
  size_t at = 0;
  SubView sub;
  int32_t rc = 0;
  for (int i = 0; rc == 0 && i < e.count && read_sub(e.args, e.bytes, at, sub); ++i)
    rc = queue_item(ctx, b, sub.code, sub.args, sub.args_bytes, e.subs[i].copy, e.subs[i].streamed,
                    sub.code == kPutElement ? e.echo : nullptr, sub.args_bytes);
  return rc;
}

bool element_part(int16_t code) {
  return code == kPointAttr || code == kLineAttr || code == kFaceAttr || code == kSymbolAttr ||
         code == kMarkAttr || code == kArrowAttr || code == kElementData || code == kNextElement;
}

}  // namespace

int32_t queue(uint8_t* ctx, int16_t code, const uint8_t* args, size_t length, bool copy, bool streamed,
              const uint8_t* echo) {
  if (length > kArgsBytes) return kBadReply;
  Batch& b = batch();
  if (ctx[kCtxHeld] == 0 || !b.elements) return queue_item(ctx, b, code, args, length, copy, streamed, echo, length);
  ElementItem& e = b.element;
  // An element's head starts an element item, its next-element request
  // ends it; whatever else comes, or does not fit, sends what was
  // gathered as it came.
  if (code == kPutElement && echo != nullptr) {
    if (int32_t rc = spill_element(ctx, b); rc != 0) return rc;
    e.bytes = 0;
    e.count = 0;
    put_sub(e.args, e.bytes, code, args, length);
    e.subs[e.count++] = {copy, streamed};
    std::memcpy(e.echo, echo, kHeadBytes);
    e.head_bytes = length;
    e.open = true;
    return 0;
  }
  if (e.open && element_part(code) && put_sub(e.args, e.bytes, code, args, length)) {
    e.subs[e.count++] = {copy, streamed};
    if (code != kNextElement) return 0;
    e.open = false;
    return queue_item(ctx, b, kElementItem, e.args, e.bytes, true, false, e.echo, e.head_bytes);
  }
  if (int32_t rc = spill_element(ctx, b); rc != 0) return rc;
  return queue_item(ctx, b, code, args, length, copy, streamed, echo, length);
}

int32_t flush(uint8_t* ctx) {
  Batch& b = batch();
  if (int32_t rc = spill_element(ctx, b); rc != 0) return rc;
  if (b.waiting.empty() && b.sent.empty()) return 0;
  int32_t rc = 0;
  if (b.items) {
    if (!b.sent.empty()) rc = read_answer(ctx, b);
    if (rc == 0 && !b.waiting.empty() && (rc = send_items(ctx, b)) == 0) rc = read_answer(ctx, b);
  } else {
    rc = flush_blocks(ctx, b);
  }
  b.out.clear();
  b.waiting.clear();
  b.echoes.clear();
  b.sent.clear();
  b.sent_echoes.clear();
  // The replies not read yet would answer later requests: the connection
  // goes, and every request over it fails from now on.
  if (rc != 0) Close_Client_IPC(ctx);
  return rc;
}

int32_t request(uint8_t* ctx, DBPIPE_REQUEST& r, bool copy_back) { return simple(ctx, r, copy_back); }
void start(DBPIPE_REQUEST& r, int16_t code, const uint8_t* ctx) { start_request(r, code, ctx); }

int32_t db_flush(uint8_t* ctx) { return flush(ctx); }

const uint8_t* reply_buffer() { return reply_store().data(); }
int32_t reply_length() { return g_reply_length; }

int32_t element_number(const uint8_t* ctx) {
  int32_t id = qor::ld_i32(ctx + kCtxId);
  return id - id / 128;
}

int32_t db_open(uint8_t* ctx, const char* path) {
  if (ctx == nullptr || path == nullptr) return kPathTooLong;
  std::string p(path);
  if (p.size() > 255) return kPathTooLong;
  bool existed = (!p.empty() && p[0] == '*') || TqdDos_FileExists(path);
  if (p.size() > 3 && p[1] == ':' && p[0] >= 'a' && p[0] <= 'z') p[0] = static_cast<char>(p[0] - 32);
  DBPIPE_REQUEST r;
  start_request(r, kOpen, ctx);
  put_pstr(at(r, 290), p.c_str(), 256);
  int32_t rc = connect_with_start(ctx, r);
  if (rc != 0) return rc;
  copy_back(ctx, r);
  std::memset(ctx + kCtxPipeName, 0, 81);
  std::memcpy(ctx + kCtxPipeName, kPipeName, std::strlen(kPipeName));
  qor::st_i32(ctx + kCtxHandle, -1);
  ctx[kCtxHeld] = 0;
  int32_t result = qor::ld_i32(at(r, 550));
  if (result != 0 || existed) return result;
  // The defaults' requests, each answered before the next goes, share one
  // connection.
  if ((rc = Open_Client_IPC(ctx, kPipeName)) != 0) {
    TqdTrace("dbcal.lib  Error! Open_Client_IPC() rc[%d]", rc);
    return rc;
  }
  g_one_connection = true;
  rc = write_defaults(ctx);
  g_one_connection = false;
  Close_Client_IPC(ctx);
  return rc;
}

int32_t db_close(uint8_t* ctx) {
  // What still waits goes first; the database is closed whatever it met.
  const int32_t flushed = ctx[kCtxHeld] != 0 ? flush(ctx) : 0;
  DBPIPE_REQUEST r;
  start_request(r, kClose, ctx);
  int32_t rc = connect_with_start(ctx, r);
  if (rc != 0) return rc;
  int32_t result = qor::ld_i32(at(r, 294));
  std::memset(ctx, 0, kContextBytes);
  return flushed != 0 ? flushed : result;
}

int32_t db_hold(uint8_t* ctx) {
  std::string name(pipe_of(ctx), strnlen(pipe_of(ctx), 81));
  int32_t rc = Open_Client_IPC(ctx, name.c_str());
  if (rc != 0) {
    TqdTrace("dbcal.lib  Error! Open_Client_IPC() rc[%d]", rc);
    return rc;
  }
  prntools::pipe_reserve(qor::ld_i32(ctx + kCtxHandle), 2 * kBatchBytes);
  DBPIPE_REQUEST r;
  start_request(r, kHold, ctx);
  rc = send_receive(ctx, r, false);
  if (rc != 0) {
    Close_Client_IPC(ctx);
    return rc;
  }
  copy_back(ctx, r);
  ctx[kCtxHeld] = 1;
  // A manager that takes batch requests says so in its reply.
  batch().items = qor::ld_i16(at(r, kArgsAt)) == kBatch;
  batch().elements = batch().items && qor::ld_i16(at(r, kElementItemAt)) == kElementItem;
  batch().send_bytes = kFirstBatchSendBytes;
  batch().element.open = false;
  return 0;
}

int32_t db_release(uint8_t* ctx) {
  DBPIPE_REQUEST r;
  start_request(r, kRelease, ctx);
  int32_t rc = ctx[kCtxHeld] ? flush(ctx) : 0;
  if (rc == 0) rc = ctx[kCtxHeld] ? send_receive(ctx, r, false) : cycle(ctx, r);
  if (ctx[kCtxHeld]) Close_Client_IPC(ctx);
  ctx[kCtxHeld] = 0;
  batch().items = false;
  batch().elements = false;
  if (rc == 0) copy_back(ctx, r);
  return rc;
}

int32_t db_move_to_end(uint8_t* ctx) {
  DBPIPE_REQUEST r;
  start_request(r, kMoveToEnd, ctx);
  int32_t rc = cycle(ctx, r, true);
  if (rc == 0) copy_back(ctx, r);
  return rc;
}

int32_t db_next_element(uint8_t* ctx) { return queue(ctx, kNextElement, nullptr, 0, true, true); }

int32_t db_element_data(uint8_t* ctx, const uint8_t* data, int32_t length) {
  if (length < 0 || length > 0xFFFF || (length > 0 && data == nullptr)) return kBadReply;
  uint8_t a[2 + kPieceBytes];
  for (int32_t done = 0; done < length;) {
    int32_t n = std::min(kPieceBytes, length - done);
    qor::st_i16(a, static_cast<int16_t>(n));
    std::memcpy(a + 2, data + done, static_cast<size_t>(n));
    done += n;
    int32_t rc = queue(ctx, kElementData, a, 2 + static_cast<size_t>(n), done == length, false);
    if (rc != 0) return rc;
  }
  return 0;
}

int32_t db_delete_element(uint8_t* ctx, int32_t element) {
  uint8_t a[4];
  qor::st_i32(a, element);
  return queue(ctx, kDeleteElement, a, sizeof a, true, false);
}

int32_t db_set_value(uint8_t* ctx, int16_t value) {
  DBPIPE_REQUEST r;
  start_request(r, kSetValue, ctx);
  qor::st_i16(at(r, 290), value);
  return simple(ctx, r);
}

int32_t db_work_database(uint8_t* ctx) {
  DBPIPE_REQUEST r;
  start_request(r, kWorkDatabase, ctx);
  return simple(ctx, r, false);
}

int32_t db_define_layer(uint8_t* ctx, int16_t layer, const char* name, int16_t v1, int16_t v2,
                        const uint8_t record[72]) {
  DBPIPE_REQUEST r;
  start_request(r, kDefineLayer, ctx);
  qor::st_i16(at(r, 290), layer);
  put_pstr(at(r, 292), name, 17);
  qor::st_i16(at(r, 309), v1);
  qor::st_i16(at(r, 311), v2);
  std::memcpy(at(r, 313), record, 72);
  return simple(ctx, r);
}

int32_t db_read_layer(uint8_t* ctx, int16_t layer, bool* defined) {
  DBPIPE_REQUEST r;
  start_request(r, kReadLayer, ctx);
  qor::st_i16(at(r, 290), layer);
  int32_t rc = simple(ctx, r);
  if (rc == 0 && defined) *defined = qor::ld_i16(at(r, 385)) != 1;
  return rc;
}

int32_t db_set_name(uint8_t* ctx, int16_t code, const char* name16, int16_t value) {
  DBPIPE_REQUEST r;
  start_request(r, code, ctx);
  put_pstr(at(r, 290), name16, 17);
  qor::st_i16(at(r, 307), value);
  return simple(ctx, r, false);
}

int32_t db_group_name(uint8_t* ctx, int16_t index, const char* name16) {
  if (index < 0 || index > 10) return kBadReply;
  DBPIPE_REQUEST r;
  start_request(r, kGroupName, ctx);
  qor::st_i16(at(r, 290), index);
  put_pstr(at(r, 292), name16, 17);
  return simple(ctx, r, false);
}

int32_t db_selection_name(uint8_t* ctx, const char* name16) {
  DBPIPE_REQUEST r;
  start_request(r, kSelectionName, ctx);
  put_pstr(at(r, 290), name16, 17);
  return simple(ctx, r, false);
}

int32_t db_read_mode_inf(uint8_t* ctx, int32_t offset, uint8_t* out, int32_t length) {
  if (offset < 0 || length < 0 || offset + length > kModeInfBytes) return kBadReply;
  for (int32_t done = 0; done < length;) {
    int32_t n = std::min(kPieceBytes, length - done);
    DBPIPE_REQUEST r;
    start_request(r, kReadModeInf, ctx);
    qor::st_i16(at(r, 290), static_cast<int16_t>(offset + done));
    qor::st_i16(at(r, 292), static_cast<int16_t>(n));
    int32_t rc = cycle(ctx, r);
    if (rc != 0) return rc;
    std::memcpy(out + done, at(r, 294), static_cast<size_t>(n));
    done += n;
  }
  return 0;
}

int32_t db_write_mode_inf(uint8_t* ctx, int32_t offset, const uint8_t* data, int32_t length) {
  if (offset < 0 || length < 0 || offset + length > kModeInfBytes) return kBadReply;
  for (int32_t done = 0; done < length;) {
    int32_t n = std::min(kPieceBytes, length - done);
    DBPIPE_REQUEST r;
    start_request(r, kWriteModeInf, ctx);
    qor::st_i16(at(r, 290), static_cast<int16_t>(offset + done));
    qor::st_i16(at(r, 292), static_cast<int16_t>(n));
    std::memcpy(at(r, 294), data + done, static_cast<size_t>(n));
    int32_t rc = cycle(ctx, r);
    if (rc != 0) return rc;
    done += n;
    if (done == length) copy_back(ctx, r);
  }
  return 0;
}

}  // namespace dbpipe
