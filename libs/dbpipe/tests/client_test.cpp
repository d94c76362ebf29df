#include <gtest/gtest.h>

#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "dbpipe/batch.h"
#include "dbpipe/dbpipe.h"
#include "prntools/pipe.h"
#include "qcore/record.h"
#include "qortest/tempdir.h"

using namespace dbpipe;

namespace {

using Request = std::vector<uint8_t>;

// A manager that records every request and answers through `reply` (by
// default the request echoed; an open answers 0, a layer is undefined).
// `reply` returning false closes the connection after 100 bytes. With
// `batches` it takes batch requests: each item is recorded and answered
// as a request of its own, the replies sent back as items.
class RecordingServer {
 public:
  std::function<bool(const Request&, std::vector<Request>&)> reply;
  std::atomic<bool> batches{false};
  // With `elements` it also takes element items: their requests are
  // recorded and answered one by one, the item answered as one.
  std::atomic<bool> elements{false};
  // Batch requests with the answer's head changed by this (when set).
  std::function<void(Request&)> batch_head;

  RecordingServer() {
    fd_ = prntools::pipe_listen(kPipeName);
    thread_ = std::thread([this] { loop(); });
  }
  ~RecordingServer() {
    stop_ = true;
    ::shutdown(fd_, SHUT_RDWR);
    thread_.join();
    prntools::pipe_unlisten(fd_, kPipeName);
  }
  std::vector<Request> requests() {
    std::lock_guard lk(m_);
    return seen_;
  }
  std::vector<int16_t> codes() {
    std::vector<int16_t> c;
    for (auto& r : requests()) c.push_back(qor::ld_i16(r.data()));
    return c;
  }
  void clear() {
    std::lock_guard lk(m_);
    seen_.clear();
    batches_seen_ = 0;
  }
  int batches_seen() {
    std::lock_guard lk(m_);
    return batches_seen_;
  }
  int element_items_seen() {
    std::lock_guard lk(m_);
    return element_items_seen_;
  }
  int connections() {
    std::lock_guard lk(m_);
    return connections_;
  }

 private:
  void loop() {
    while (!stop_) {
      int c = prntools::pipe_accept(fd_);
      if (c < 0) return;
      {
        std::lock_guard lk(m_);
        ++connections_;
      }
      Request r(kRequestBytes);
      while (prntools::pipe_read(c, r.data(), r.size()) == kRequestBytes) {
        const int16_t code = qor::ld_i16(r.data());
        if (batches && code == kBatch) {
          if (!answer_batch(c, r)) break;
          continue;
        }
        if (batches && code == kHold) qor::st_i16(r.data() + kArgsAt, kBatch);
        if (batches && elements && code == kHold) qor::st_i16(r.data() + kElementItemAt, kElementItem);
        {
          std::lock_guard lk(m_);
          seen_.push_back(r);
        }
        std::vector<Request> out;
        bool ok = reply ? reply(r, out) : echo(r, out);
        if (!ok) {
          prntools::pipe_write(c, r.data(), 100);
          break;
        }
        for (auto& o : out) prntools::pipe_write(c, o.data(), o.size());
      }
      prntools::pipe_close(c);
    }
  }

  bool answer_batch(int c, Request& head) {
    const int32_t count = qor::ld_i32(head.data() + kBatchCountAt);
    std::vector<uint8_t> body(static_cast<size_t>(qor::ld_i32(head.data() + kBatchBytesAt)));
    if (prntools::pipe_read(c, body.data(), body.size()) != long(body.size())) return false;
    {
      std::lock_guard lk(m_);
      ++batches_seen_;
    }
    uint8_t running[kContextBytes];
    std::memcpy(running, head.data() + 2, kContextBytes);
    std::vector<uint8_t> answer;
    size_t at = 0;
    int32_t replies = 0;
    for (int32_t i = 0; i < count; ++i) {
      ItemView item;
      if (!read_item(body.data(), body.size(), at, item)) return false;
      DBPIPE_REQUEST b;
      block_of(item, running, b);
      std::memcpy(running, b.context, kContextBytes);
      if (item.code == kElementItem) {
        if (!answer_element(item, running, answer)) return false;
        ++replies;
        continue;
      }
      Request r(kRequestBytes);
      std::memcpy(r.data(), &b, kRequestBytes);
      {
        std::lock_guard lk(m_);
        seen_.push_back(r);
      }
      std::vector<Request> out;
      if (!(reply ? reply(r, out) : echo(r, out))) {
        prntools::pipe_write(c, r.data(), 100);
        return false;
      }
      replies += static_cast<int32_t>(out.size());
      for (const Request& o : out)
        put_item(answer, qor::ld_i16(o.data()), 0, o.data() + kArgsAt, used_bytes(o.data() + kArgsAt, kArgsBytes),
                 o.data() + 2, running);
      if ((item.flags & kItemCopyBack) && !out.empty()) std::memcpy(running, out.back().data() + 2, kContextBytes);
    }
    qor::st_i32(head.data() + kBatchCountAt, replies);
    qor::st_i32(head.data() + kBatchBytesAt, static_cast<int32_t>(answer.size()));
    if (batch_head) batch_head(head);
    return prntools::pipe_write(c, head.data(), head.size()) && prntools::pipe_write(c, answer.data(), answer.size());
  }

  // An element item's requests, each a block of its own in the context the
  // one before left; one reply item.
  bool answer_element(const ItemView& item, uint8_t* running, std::vector<uint8_t>& answer) {
    {
      std::lock_guard lk(m_);
      ++element_items_seen_;
    }
    if (!element_item_well_formed(item.args, item.args_bytes)) return false;
    int16_t code = kElementItem;
    Request head_reply(kArgsBytes, 0);
    size_t head_bytes = 0, at = 0;
    uint8_t context[kContextBytes];
    std::memcpy(context, running, kContextBytes);
    SubView sub;
    while (read_sub(item.args, item.args_bytes, at, sub)) {
      Request r(kRequestBytes, 0);
      qor::st_i16(r.data(), sub.code);
      std::memcpy(r.data() + 2, context, kContextBytes);
      std::memcpy(r.data() + kArgsAt, sub.args, sub.args_bytes);
      {
        std::lock_guard lk(m_);
        seen_.push_back(r);
      }
      std::vector<Request> out;
      if (!(reply ? reply(r, out) : echo(r, out)) || out.size() != 1) return false;
      if (qor::ld_i16(out[0].data()) != sub.code && code == kElementItem) code = qor::ld_i16(out[0].data());
      if (sub.code == kPutElement) {
        head_bytes = used_bytes(out[0].data() + kArgsAt, kArgsBytes);
        std::memcpy(head_reply.data(), out[0].data() + kArgsAt, head_bytes);
      }
      std::memcpy(context, out[0].data() + 2, kContextBytes);
    }
    put_item(answer, code, 0, head_reply.data(), item.flags & kItemArgs ? head_bytes : 0, context, running);
    if (item.flags & kItemCopyBack) std::memcpy(running, context, kContextBytes);
    return true;
  }

 public:
  static bool echo(const Request& r, std::vector<Request>& out) {
    Request o = r;
    int16_t code = qor::ld_i16(r.data());
    if (code == kOpen) qor::st_i32(o.data() + 550, 0);
    if (code == kReadLayer) qor::st_i16(o.data() + 385, 1);
    out.push_back(o);
    return true;
  }

 private:
  int fd_ = -1;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex m_;
  std::vector<Request> seen_;
  int batches_seen_ = 0;
  int element_items_seen_ = 0;
  int connections_ = 0;
};

}  // namespace

TEST(DbPipeClient, NewDatabaseGetsItsDefaults) {
  qortest::TempWorkspace ws;
  RecordingServer server;
  uint8_t ctx[kContextBytes] = {};
  ASSERT_EQ(db_open(ctx, "b:\\NEW.PDB"), 0);
  auto reqs = server.requests();
  ASSERT_FALSE(reqs.empty());
  EXPECT_EQ(std::string(reinterpret_cast<char*>(reqs[0].data()) + 291, reqs[0][290]), "B:\\NEW.PDB");
  std::vector<int16_t> want = {kOpen, kSystemName, kSheetName, kSelectionName, kGroupName,
                               kWriteModeInf, kReadLayer, kDefineLayer, kWriteModeInf};
  for (int i = 0; i < 8; ++i) want.push_back(kWriteModeInf);
  for (int16_t c : {kReadModeInf, kWriteModeInf, kSetValue, kReadModeInf, kWriteModeInf,
                    kReadModeInf, kWriteModeInf})
    want.push_back(c);
  EXPECT_EQ(server.codes(), want);
  // The open has a connection of its own, the defaults share one; none of
  // them marks the context held.
  EXPECT_EQ(server.connections(), 2);
  for (const Request& r : reqs) EXPECT_EQ(r[2 + kCtxHeld], 0);
  EXPECT_EQ(qor::ld_i32(ctx + kCtxHandle), -1);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(reqs[1].data()) + 291, 16), "Tessara         ");
  EXPECT_EQ(std::string(reinterpret_cast<char*>(reqs[4].data()) + 293, 16), "手入力データ    ");

  // The mode information: eight pieces of 256 bytes from offset 0.
  uint8_t mode[kModeInfBytes];
  for (int i = 0; i < 8; ++i) {
    const Request& r = reqs[9 + static_cast<size_t>(i)];
    EXPECT_EQ(qor::ld_i16(r.data() + 290), i * 256);
    EXPECT_EQ(qor::ld_i16(r.data() + 292), 256);
    std::memcpy(mode + i * 256, r.data() + 294, 256);
  }
  EXPECT_EQ(qor::ld_i16(mode + 8), 1);
  EXPECT_EQ(qor::ld_i16(mode + 590), 20);
  EXPECT_EQ(qor::ld_i16(mode + 1054), -1);
  EXPECT_EQ(qor::ld_i16(mode + 1104), -1);
  EXPECT_EQ(qor::ld_f64(mode + 896), 0.261799);
  EXPECT_EQ(mode[791], 3);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(mode) + 818, 20), std::string(20, ' '));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(mode) + 930, 2), "×");
  EXPECT_EQ(mode[1185], 1);
  EXPECT_EQ(mode[1186], 0);
}

TEST(DbPipeClient, OpenPathsAndExistingDatabases) {
  qortest::TempWorkspace ws;
  RecordingServer server;
  struct Case {
    const char* path;
    const char* sent;
  } cases[] = {{"*work", "*work"}, {"b:x", "b:x"}};
  for (const auto& c : cases) {
    server.clear();
    uint8_t ctx[kContextBytes] = {};
    // "*" names never get defaults; a short path goes as it stands (and,
    // new, gets them).
    ASSERT_EQ(db_open(ctx, c.path), 0);
    auto reqs = server.requests();
    ASSERT_FALSE(reqs.empty());
    EXPECT_EQ(std::string(reinterpret_cast<char*>(reqs[0].data()) + 291, reqs[0][290]), c.sent);
    EXPECT_EQ(reqs.size() == 1, c.path[0] == '*') << c.path;
  }
  uint8_t ctx[kContextBytes] = {};
  EXPECT_EQ(db_open(ctx, (std::string("B:\\") + std::string(300, 'A')).c_str()), kPathTooLong);
  // A refused open answers the manager's result and writes nothing more.
  server.clear();
  server.reply = [](const Request& r, std::vector<Request>& out) {
    Request o = r;
    qor::st_i32(o.data() + 550, 7);
    out.push_back(o);
    return true;
  };
  EXPECT_EQ(db_open(ctx, "B:\\REFUSED.PDB"), 7);
  EXPECT_EQ(server.requests().size(), 1u);
}

TEST(DbPipeClient, PiecesStreamsAndElementPut) {
  qortest::TempWorkspace ws;
  RecordingServer server;
  uint8_t ctx[kContextBytes] = {};
  ASSERT_EQ(db_open(ctx, "*W"), 0);

  std::vector<uint8_t> data(700);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i);
  for (int len : {700, 256, 0}) {
    server.clear();
    ASSERT_EQ(db_element_data(ctx, data.data(), len), 0);
    std::vector<int> pieces;
    for (auto& r : server.requests()) pieces.push_back(qor::ld_i16(r.data() + 290));
    std::vector<int> want = len == 700 ? std::vector<int>{256, 256, 188}
                            : len == 256 ? std::vector<int>{256}
                                         : std::vector<int>{};
    EXPECT_EQ(pieces, want);
  }

  // A 600-byte record streamed as 256, 256 and 88 bytes, then the end.
  server.reply = [](const Request& r, std::vector<Request>& out) {
    for (int i = 0; i < 3; ++i) {
      Request p(kRequestBytes, 0);
      qor::st_u16(p.data() + 266, 600);
      std::memset(p.data() + 290, 'a' + i, 256);
      out.push_back(p);
    }
    out.push_back(r);
    return true;
  };
  ASSERT_EQ(db_next_element(ctx), 0);
  ASSERT_EQ(reply_length(), 600);
  EXPECT_EQ(reply_buffer()[599], 'c');
  EXPECT_EQ(reply_buffer()[256], 'b');

  // A polyline head: its line and face attributes follow with its values.
  server.reply = RecordingServer::echo;
  server.clear();
  uint8_t head[138] = {};
  qor::st_i16(head, 6);
  qor::st_i16(head + 6, 3);    // pen
  qor::st_i16(head + 8, 5);    // line kind
  qor::st_f64(head + 10, 2.5);
  qor::st_i16(head + 34, 12);  // paint number
  qor::st_i16(head + 36, 4);   // pattern
  ASSERT_EQ(db_put_element(ctx, head), 0);
  auto reqs = server.requests();
  ASSERT_EQ(server.codes(), (std::vector<int16_t>{kPutElement, kLineAttr, kFaceAttr}));
  EXPECT_EQ(qor::ld_i16(reqs[1].data() + 290), 3);
  EXPECT_EQ(qor::ld_i16(reqs[1].data() + 292), 5);
  EXPECT_EQ(qor::ld_f64(reqs[1].data() + 294), 2.5);
  EXPECT_EQ(qor::ld_i16(reqs[2].data() + 290), 12);
  EXPECT_EQ(qor::ld_i16(reqs[2].data() + 292), 4);

  // Sheet print information goes in pieces with their offsets.
  server.clear();
  ASSERT_EQ(db_sheet_print_info(ctx, 2, 0, data.data(), 600), 0);
  reqs = server.requests();
  ASSERT_EQ(reqs.size(), 3u);
  EXPECT_EQ(reqs[2][291], 2);
  EXPECT_EQ(qor::ld_i16(reqs[2].data() + 292), 512);
  EXPECT_EQ(qor::ld_i16(reqs[2].data() + 294), 88);
  EXPECT_EQ(reqs[2][296], data[512]);
  std::string long_name(300, 'A');
  EXPECT_EQ(db_background(ctx, long_name.c_str(), 0, 0), kPathTooLong);

  qor::st_i32(ctx + kCtxId, 300);
  EXPECT_EQ(element_number(ctx), 298);
}

TEST(DbPipeClient, BrokenRepliesEndTheRequest) {
  qortest::TempWorkspace ws;
  uint8_t ctx[kContextBytes] = {};
  {
    RecordingServer server;
    ASSERT_EQ(db_open(ctx, "*W"), 0);
    ASSERT_EQ(db_hold(ctx), 0);
    EXPECT_EQ(ctx[kCtxHeld], 1);
    // Closed in the middle of a reply.
    server.reply = [](const Request&, std::vector<Request>&) { return false; };
    EXPECT_EQ(db_set_value(ctx, 1), kReceiveFailed);
    // A reply to another request.
    server.reply = [](const Request& r, std::vector<Request>& out) {
      Request o = r;
      qor::st_i16(o.data(), 99);
      out.push_back(o);
      return true;
    };
    EXPECT_NE(db_release(ctx), 0);  // the held connection is gone
    EXPECT_EQ(ctx[kCtxHeld], 0);
    EXPECT_EQ(db_set_value(ctx, 1), kBadReply);
    // A stream whose pieces run past the record's length.
    server.reply = [](const Request&, std::vector<Request>& out) {
      Request p(kRequestBytes, 0);
      qor::st_u16(p.data() + 266, 10);
      out.push_back(p);
      out.push_back(p);
      return true;
    };
    EXPECT_EQ(db_next_element(ctx), kBadReply);
  }
  // Nobody listens and no manager can be started.
  EXPECT_EQ(db_set_value(ctx, 1), kNoPipe);
  EXPECT_EQ(db_close(ctx), kNoPipe);
}

namespace {

// A manager's answers to element requests: the head's kind echoed without
// its sign, the next element's reply carrying the ID `id`.
bool manager_like(const Request& r, std::vector<Request>& out, int32_t id) {
  Request o = r;
  int16_t code = qor::ld_i16(r.data());
  if (code == kPutElement) {
    int16_t kind = qor::ld_i16(r.data() + 290);
    qor::st_i16(o.data() + 290, static_cast<int16_t>(kind < 0 ? -kind : kind));
  }
  if (code == kNextElement) qor::st_i32(o.data() + 2 + kCtxId, id);
  out.push_back(o);
  return true;
}

void polyline_head(uint8_t head[138], int16_t kind) {
  std::memset(head, 0, 138);
  qor::st_i16(head, kind);
  qor::st_i16(head + 6, 3);    // pen
  qor::st_i16(head + 34, 12);  // paint number
}

// One element as the print-database builder writes it: head (with its line
// and face attributes), 300 bytes of data in two pieces, end.
int32_t put_polyline(uint8_t* ctx, int16_t kind, int32_t data_bytes = 300) {
  uint8_t head[138];
  polyline_head(head, kind);
  std::vector<uint8_t> data(size_t(data_bytes), 7);
  int32_t rc = db_put_element(ctx, head);
  if (rc == 0) rc = db_element_data(ctx, data.data(), data_bytes);
  if (rc == 0) rc = db_next_element(ctx);
  return rc;
}

// Managers that fail an element: a data piece refused, the head echoed
// with another kind, the connection closed at the next element's reply.
bool refuse_data(const Request& r, std::vector<Request>& out) {
  Request o = r;
  if (qor::ld_i16(r.data()) == kElementData) qor::st_i16(o.data(), 999);
  out.push_back(o);
  return true;
}
bool echo_another_kind(const Request& r, std::vector<Request>& out) {
  Request o = r;
  if (qor::ld_i16(r.data()) == kPutElement) qor::st_i16(o.data() + 290, 4);
  out.push_back(o);
  return true;
}
bool cut_at_next_element(const Request& r, std::vector<Request>& out) {
  if (qor::ld_i16(r.data()) == kNextElement) return false;
  out.push_back(r);
  return true;
}

// A streamed reply inside a batch gathers its pieces; what waits goes
// before the release, which goes alone.
void expect_streams_and_release(RecordingServer& server, uint8_t* ctx, const std::vector<int16_t>& element) {
  server.reply = [&](const Request& r, std::vector<Request>& out) {
    if (qor::ld_i16(r.data()) == kNextElement) {
      for (int i = 0; i < 2; ++i) {
        Request p(kRequestBytes, 0);
        qor::st_u16(p.data() + 266, 300);
        std::memset(p.data() + 290, 'a' + i, 256);
        out.push_back(p);
      }
    }
    return manager_like(r, out, 500);
  };
  ASSERT_EQ(put_polyline(ctx, 6), 0);
  ASSERT_EQ(put_polyline(ctx, 6), 0);
  ASSERT_EQ(db_flush(ctx), 0);
  EXPECT_EQ(reply_length(), 300);
  EXPECT_EQ(reply_buffer()[299], 'b');
  EXPECT_EQ(element_number(ctx), 500 - 500 / 128);

  server.reply = [&](const Request& r, std::vector<Request>& out) { return manager_like(r, out, 1); };
  server.clear();
  ASSERT_EQ(put_polyline(ctx, 6), 0);
  ASSERT_EQ(db_release(ctx), 0);
  std::vector<int16_t> want = element;
  want.push_back(kRelease);
  EXPECT_EQ(server.codes(), want);
}

}  // namespace

TEST(DbPipeClient, HeldConnectionSendsElementRequestsInBatches) {
  qortest::TempWorkspace ws;
  RecordingServer server;
  uint8_t ctx[kContextBytes] = {};
  ASSERT_EQ(db_open(ctx, "*W"), 0);
  ASSERT_EQ(db_hold(ctx), 0);
  int32_t id = 0;
  server.reply = [&](const Request& r, std::vector<Request>& out) { return manager_like(r, out, ++id); };
  server.clear();
  // Six requests an element; the sign of the kind does not change its
  // attributes.
  const int elements = kBatchRequests / 6 + 2;
  for (int i = 0; i < elements; ++i) ASSERT_EQ(put_polyline(ctx, i % 2 ? -6 : 6), 0);
  const std::vector<int16_t> element = {kPutElement, kLineAttr, kFaceAttr, kElementData, kElementData,
                                        kNextElement};
  // A whole batch went; the rest waits for the flush, in order.
  EXPECT_EQ(server.requests().size(), size_t(kBatchRequests));
  ASSERT_EQ(db_flush(ctx), 0);
  std::vector<int16_t> want;
  for (int i = 0; i < elements; ++i) want.insert(want.end(), element.begin(), element.end());
  EXPECT_EQ(server.codes(), want);
  // The context holds the last reply's cursor: the last element's number.
  EXPECT_EQ(element_number(ctx), id - id / 128);
  EXPECT_EQ(db_flush(ctx), 0);  // nothing waits

  expect_streams_and_release(server, ctx, element);
}

TEST(DbPipeClient, FailureInABatchIsAnsweredAndEndsTheConnection) {
  struct Case {
    const char* what;
    std::function<bool(const Request&, std::vector<Request>&)> reply;
  };
  const std::vector<Case> cases = {
      {"a refused data piece", refuse_data},
      {"a head echoed with another kind", echo_another_kind},
      {"a reply cut short", cut_at_next_element},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qortest::TempWorkspace ws;
    RecordingServer server;
    uint8_t ctx[kContextBytes] = {};
    ASSERT_EQ(db_open(ctx, "*W"), 0);
    ASSERT_EQ(db_hold(ctx), 0);
    server.reply = c.reply;
    ASSERT_EQ(put_polyline(ctx, 6), 0);  // waits unsent
    EXPECT_NE(db_flush(ctx), 0);
    // The replies left unread never answer a later request.
    server.reply = RecordingServer::echo;
    EXPECT_EQ(db_set_value(ctx, 1), kSendFailed);
    EXPECT_NE(db_release(ctx), 0);
    EXPECT_EQ(ctx[kCtxHeld], 0);
    EXPECT_EQ(db_set_value(ctx, 1), 0);  // a connection of its own again
  }
}

// A held connection to a recording manager that takes batches.
struct BatchManager {
  qortest::TempWorkspace ws;
  RecordingServer server;
  uint8_t ctx[kContextBytes] = {};
  explicit BatchManager(bool elements = false) {
    server.batches = true;
    server.elements = elements;
    EXPECT_EQ(db_open(ctx, "*W"), 0);
    EXPECT_EQ(db_hold(ctx), 0);
  }
};

// A manager that takes batch requests gets the waiting requests as one
// batch: the same requests, in order, each with the context it would have
// carried alone, and the same results as over blocks.
TEST(DbPipeClient, ABatchManagerGetsTheWaitingRequestsAsOneBatch) {
 for (bool element_items : {false, true}) {
  SCOPED_TRACE(element_items ? "element items" : "items");
  BatchManager m(element_items);
  RecordingServer& server = m.server;
  uint8_t* ctx = m.ctx;
  int32_t id = 0;
  server.reply = [&](const Request& r, std::vector<Request>& out) { return manager_like(r, out, ++id); };
  server.clear();
  const int elements = kBatchRequests / 6 + 2;  // more than a batch of blocks
  for (int i = 0; i < elements; ++i) ASSERT_EQ(put_polyline(ctx, i % 2 ? -6 : 6), 0);
  EXPECT_TRUE(server.requests().empty()) << "all wait";
  ASSERT_EQ(db_flush(ctx), 0);
  EXPECT_EQ(server.batches_seen(), 1);
  const std::vector<int16_t> element = {kPutElement, kLineAttr, kFaceAttr, kElementData, kElementData,
                                        kNextElement};
  std::vector<int16_t> want;
  for (int i = 0; i < elements; ++i) want.insert(want.end(), element.begin(), element.end());
  EXPECT_EQ(server.codes(), want);
  EXPECT_EQ(element_number(ctx), id - id / 128);
  // The second element's head carries the cursor of the first one's end,
  // and its data pieces (300 bytes) came whole.
  auto reqs = server.requests();
  EXPECT_EQ(qor::ld_i32(reqs[6].data() + 2 + kCtxId), 6);
  EXPECT_EQ(qor::ld_i16(reqs[3].data() + 290), 256);
  EXPECT_EQ(qor::ld_i16(reqs[4].data() + 290), 44);
  EXPECT_EQ(reqs[4][292 + 43], 7);
  EXPECT_EQ(used_bytes(reqs[4].data() + 292 + 44, kArgsBytes - 2 - 44), 0u);
  // To a manager that takes them, each element went as one item.
  EXPECT_EQ(server.element_items_seen(), element_items ? elements : 0);
  if (element_items) {
    ASSERT_EQ(db_release(ctx), 0);
    continue;
  }

  server.clear();
  expect_streams_and_release(server, ctx, element);
  EXPECT_EQ(server.batches_seen(), 1);
 }
}

// The requests of an element that do not fit one element item (more
// data), or that another request interrupts, go as items of their own, the
// same requests in the same order; the element after them is an item again.
TEST(DbPipeClient, AnElementThatDoesNotFitAnItemGoesAsItsRequests) {
  BatchManager m(true);
  RecordingServer& server = m.server;
  uint8_t* ctx = m.ctx;
  int32_t id = 0;
  server.reply = [&](const Request& r, std::vector<Request>& out) { return manager_like(r, out, ++id); };
  server.clear();
  ASSERT_EQ(put_polyline(ctx, 6, 400), 0);
  uint8_t head[138];
  polyline_head(head, 6);
  ASSERT_EQ(db_put_element(ctx, head), 0);
  ASSERT_EQ(db_set_value(ctx, 1), 0);  // goes alone, after what waits
  ASSERT_EQ(db_next_element(ctx), 0);
  ASSERT_EQ(put_polyline(ctx, 6), 0);
  ASSERT_EQ(db_flush(ctx), 0);
  EXPECT_EQ(server.codes(),
            (std::vector<int16_t>{kPutElement, kLineAttr, kFaceAttr, kElementData, kElementData, kNextElement,
                                  kPutElement, kLineAttr, kFaceAttr, kSetValue, kNextElement, kPutElement,
                                  kLineAttr, kFaceAttr, kElementData, kElementData, kNextElement}));
  EXPECT_EQ(server.element_items_seen(), 1);
  EXPECT_EQ(qor::ld_i16(server.requests()[4].data() + 290), 144);
  EXPECT_EQ(element_number(ctx), id - id / 128);
  ASSERT_EQ(db_release(ctx), 0);
}

// A failed request inside a batch, or an answer that is not the batch's,
// is answered by the flush and ends the connection.
TEST(DbPipeClient, FailureInABatchRequestIsAnsweredAndEndsTheConnection) {
  struct Case {
    const char* what;
    std::function<bool(const Request&, std::vector<Request>&)> reply;
    std::function<void(Request&)> head;
  };
  const std::vector<Case> cases = {
      {"a refused data piece", refuse_data, nullptr},
      {"a head echoed with another kind", echo_another_kind, nullptr},
      {"a connection closed mid-batch", cut_at_next_element, nullptr},
      {"the batch refused", RecordingServer::echo, [](Request& h) { qor::st_i16(h.data(), 999); }},
      {"fewer replies than requests", RecordingServer::echo,
       [](Request& h) { qor::st_i32(h.data() + kBatchCountAt, qor::ld_i32(h.data() + kBatchCountAt) - 1); }},
  };
  for (bool element_items : {false, true})
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SCOPED_TRACE(element_items ? "element items" : "items");
    BatchManager m(element_items);
    RecordingServer& server = m.server;
    uint8_t* ctx = m.ctx;
    server.reply = c.reply;
    server.batch_head = c.head;
    ASSERT_EQ(put_polyline(ctx, 6), 0);  // waits unsent
    EXPECT_NE(db_flush(ctx), 0);
    server.reply = RecordingServer::echo;
    server.batch_head = nullptr;
    EXPECT_EQ(db_set_value(ctx, 1), kSendFailed);
    EXPECT_NE(db_release(ctx), 0);
    EXPECT_EQ(ctx[kCtxHeld], 0);
    EXPECT_EQ(db_set_value(ctx, 1), 0);  // a connection of its own again
  }
}

// A full batch goes at once and its answer is read when the next batch
// goes or at the flush; a failure in it is answered there.
TEST(DbPipeClient, AFullBatchIsAnsweredWhenTheNextGoes) {
  for (bool refuse : {false, true}) {
    SCOPED_TRACE(refuse);
    BatchManager m;
    RecordingServer& server = m.server;
    uint8_t* ctx = m.ctx;
    int32_t id = 0;
    bool refused = false;  // the first data piece only
    server.reply = [&](const Request& r, std::vector<Request>& out) {
      if (refuse && !refused && qor::ld_i16(r.data()) == kElementData) {
        refused = true;
        Request o = r;
        qor::st_i16(o.data(), 999);
        out.push_back(o);
        return true;
      }
      return manager_like(r, out, ++id);
    };
    server.clear();
    // More than one batch holds, whatever size a batch goes at.
    const int elements = kBatchItems / 6 + 1;
    if (refuse) {
      // The refusal is met when the next batch would go (or at the flush),
      // and nothing goes after it.
      int32_t rc = 0;
      for (int i = 0; i < elements && rc == 0; ++i) rc = put_polyline(ctx, 6);
      if (rc == 0) rc = db_flush(ctx);
      EXPECT_NE(rc, 0);
      EXPECT_EQ(server.batches_seen(), 1) << "the rest never went";
      EXPECT_EQ(db_set_value(ctx, 1), kSendFailed);
      EXPECT_NE(db_release(ctx), 0);
      continue;
    }
    for (int i = 0; i < elements; ++i) ASSERT_EQ(put_polyline(ctx, 6), 0);
    ASSERT_EQ(db_flush(ctx), 0);
    EXPECT_GE(server.batches_seen(), 2);
    EXPECT_EQ(server.requests().size(), size_t(elements) * 6);
    EXPECT_EQ(element_number(ctx), id - id / 128);
    ASSERT_EQ(db_release(ctx), 0);
  }
}

// The first batches of a held connection go small, so that a manager
// starts on them early: what a single full batch would hold goes as
// several, each hold starting small again, the requests and the context
// as ever.
TEST(DbPipeClient, TheFirstBatchesOfAHoldGoSooner) {
  BatchManager m(true);
  RecordingServer& server = m.server;
  uint8_t* ctx = m.ctx;
  int32_t id = 0;
  server.reply = [&](const Request& r, std::vector<Request>& out) { return manager_like(r, out, ++id); };
  for (int hold = 0; hold < 2; ++hold) {
    SCOPED_TRACE(hold);
    if (hold > 0) {
      ASSERT_EQ(db_hold(ctx), 0);
    }
    server.clear();
    const int items_before = server.element_items_seen();
    // About 64 KB of element items: a quarter of a full batch.
    const int elements = 120;
    for (int i = 0; i < elements; ++i) ASSERT_EQ(put_polyline(ctx, 6), 0);
    ASSERT_EQ(db_flush(ctx), 0);
    EXPECT_GE(server.batches_seen(), 3);
    EXPECT_EQ(server.element_items_seen() - items_before, elements);
    EXPECT_EQ(element_number(ctx), id - id / 128);
    ASSERT_EQ(db_release(ctx), 0);
  }
}

// The used bytes are found wherever the caller thinks they end: before,
// at or past their end, or with no idea (0).
TEST(DbPipeBatchItems, UsedBytesWhateverTheHint) {
  for (size_t end = 0; end <= 138; ++end) {
    uint8_t p[138] = {};
    if (end > 0) p[end - 1] = end % 2 ? 0x01 : 0x80;  // the lowest and the highest bit
    if (end > 2) p[0] = 1;  // a non-zero byte before the last one
    for (size_t likely : {size_t(0), size_t(1), end > 0 ? end - 1 : 0, end, end + 1, sizeof p})
      EXPECT_EQ(used_bytes(p, sizeof p, likely), end) << end << " thought " << likely;
  }
}

// An item carries what of its context differs from the one before and its
// arguments: read back and built onto that context, it is the block again.
TEST(DbPipeBatchItems, AnItemBuildsItsBlockAgain) {
  struct Case {
    const char* what;
    std::vector<size_t> changed;  // context bytes that differ
    size_t args;
  } cases[] = {
      {"nothing changed, no arguments", {}, 0},
      {"the first byte", {0}, 3},
      {"the last byte", {287}, kArgsBytes},
      {"the cursor", {260, 261, 264, 267}, 138},
      {"far apart", {5, 280}, 1},
      {"every byte", {}, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    uint8_t base[kContextBytes], context[kContextBytes];
    for (size_t i = 0; i < kContextBytes; ++i) base[i] = static_cast<uint8_t>(i * 13 + 1);
    std::memcpy(context, base, sizeof context);
    for (size_t at : c.changed) context[at] ^= 0x5A;
    if (std::string(c.what) == "every byte")
      for (auto& b : context) b = static_cast<uint8_t>(~b);
    std::vector<uint8_t> args(c.args, 0x11);
    std::vector<uint8_t> body = {0xEE};  // an item after other bytes
    put_item(body, kLineAttr, kItemCopyBack, args.data(), args.size(), context, base);
    // Looked for only where the changes lie, the item is the same.
    if (!c.changed.empty()) {
      const size_t from = *std::min_element(c.changed.begin(), c.changed.end());
      const size_t to = *std::max_element(c.changed.begin(), c.changed.end()) + 1;
      for (auto [f, t] : {std::pair{from, to}, std::pair{from > 3 ? from - 3 : 0, to}, std::pair{from, size_t(kContextBytes)}}) {
        std::vector<uint8_t> within = {0xEE};
        put_item(within, kLineAttr, kItemCopyBack, args.data(), args.size(), context, base, f, t);
        EXPECT_EQ(within, body) << f << ".." << t;
      }
    }
    size_t at = 1;
    ItemView item;
    ASSERT_TRUE(read_item(body.data(), body.size(), at, item));
    EXPECT_EQ(at, body.size());
    EXPECT_EQ(item.flags, kItemCopyBack);
    if (c.changed.size() == 1) {
      EXPECT_EQ(item.context_bytes, 1u);
    }
    DBPIPE_REQUEST block;
    std::memset(&block, 0xFF, sizeof block);
    block_of(item, base, block);
    EXPECT_EQ(block.code, kLineAttr);
    EXPECT_EQ(std::memcmp(block.context, context, kContextBytes), 0);
    if (!args.empty()) {
      EXPECT_EQ(std::memcmp(block.args, args.data(), args.size()), 0);
    }
    EXPECT_EQ(used_bytes(block.args, kArgsBytes), args.size()) << "zeros after the arguments";
    // Cut anywhere, it is no item.
    for (size_t n = 1; n < body.size(); ++n) {
      size_t from = 1;
      EXPECT_FALSE(read_item(body.data(), n, from, item)) << n;
    }
  }
}
