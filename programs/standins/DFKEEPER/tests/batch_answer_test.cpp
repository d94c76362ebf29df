#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "batch_answer.h"
#include "dbpipe/batch.h"
#include "dfaccess/dfaccess.h"
#include "keeper.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qortest/tempdir.h"

namespace {

using dbpipe::DBPIPE_REQUEST;

struct Request {
  int16_t code;
  std::vector<uint8_t> args;
  bool copy;  // the reply's context is the next request's
  bool echo;  // the reply's arguments are read
};

DBPIPE_REQUEST block(const Request& q, const uint8_t* context) {
  DBPIPE_REQUEST r{};
  r.code = q.code;
  std::memcpy(r.context, context, dbpipe::kContextBytes);
  if (!q.args.empty()) std::memcpy(r.args, q.args.data(), q.args.size());
  return r;
}

void open(dfkeeper::Keeper& k, const std::string& path) {
  DBPIPE_REQUEST o{};
  o.code = dbpipe::kOpen;
  o.args[0] = static_cast<uint8_t>(path.size());
  std::memcpy(o.args + 1, path.data(), path.size());
  k.handle(o);
  ASSERT_EQ(qor::ld_i32(reinterpret_cast<uint8_t*>(&o) + 550), 0);
}

void close(dfkeeper::Keeper& k) {
  DBPIPE_REQUEST c{};
  c.code = dbpipe::kClose;
  k.handle(c);
}

// The requests of a line, a polyline with 300 bytes of data (two pieces),
// a text, a refused data piece, a line again, then the first one deleted.
std::vector<Request> elements() {
  std::vector<Request> q;
  auto head = [](int16_t kind, int16_t pen) {
    std::vector<uint8_t> h(138, 0);
    qor::st_i16(h.data(), kind);
    qor::st_i16(h.data() + 2, 1);
    qor::st_i16(h.data() + 6, pen);
    qor::st_f64(h.data() + 34, 1.5);
    qor::st_f64(h.data() + 58, 2.5);
    return h;
  };
  auto attr = [](int16_t code, int16_t pen) {
    std::vector<uint8_t> a(4, 0);
    qor::st_i16(a.data(), pen);
    return Request{code, a, false, false};
  };
  auto data = [](size_t n, uint8_t fill) {
    std::vector<uint8_t> d(2 + n, fill);
    qor::st_i16(d.data(), static_cast<int16_t>(n));
    return d;
  };
  const Request next{dbpipe::kNextElement, {}, true, false};
  q.push_back({dbpipe::kPutElement, head(-2, 3), true, true});
  q.push_back(attr(dbpipe::kLineAttr, 3));
  q.push_back(next);
  q.push_back({dbpipe::kPutElement, head(6, 4), true, true});
  q.push_back(attr(dbpipe::kLineAttr, 4));
  q.push_back(attr(dbpipe::kFaceAttr, 12));
  q.push_back({dbpipe::kElementData, data(256, 7), false, false});
  q.push_back({dbpipe::kElementData, data(44, 9), true, false});
  q.push_back(next);
  q.push_back({dbpipe::kPutElement, head(7, 5), true, true});
  q.push_back(attr(dbpipe::kSymbolAttr, 5));
  q.push_back({dbpipe::kElementData, data(3, 'A'), true, false});
  q.push_back(next);
  std::vector<uint8_t> too_long = data(200, 1);
  qor::st_i16(too_long.data(), 300);
  q.push_back({dbpipe::kElementData, too_long, true, false});
  q.push_back({dbpipe::kPutElement, head(2, 6), true, true});
  q.push_back(attr(dbpipe::kLineAttr, 6));
  q.push_back(next);
  std::vector<uint8_t> first(4, 0);
  qor::st_i32(first.data(), 1);
  q.push_back({dbpipe::kDeleteElement, first, true, false});
  return q;
}

std::vector<uint8_t> batch_of(const std::vector<Request>& q, const uint8_t* context, int32_t count,
                              std::vector<uint8_t>* body_out = nullptr) {
  std::vector<uint8_t> body;
  for (const Request& r : q)
    dbpipe::put_item(body, r.code,
                     static_cast<uint8_t>((r.copy ? dbpipe::kItemCopyBack : 0) | (r.echo ? dbpipe::kItemArgs : 0)),
                     r.args.data(), r.args.size());
  if (body_out) *body_out = body;
  DBPIPE_REQUEST head{};
  head.code = dbpipe::kBatch;
  std::memcpy(head.context, context, dbpipe::kContextBytes);
  std::vector<uint8_t> out(sizeof head);
  qor::st_i32(reinterpret_cast<uint8_t*>(&head) + dbpipe::kBatchCountAt, count);
  qor::st_i32(reinterpret_cast<uint8_t*>(&head) + dbpipe::kBatchBytesAt, static_cast<int32_t>(body.size()));
  std::memcpy(out.data(), &head, sizeof head);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// The replies to the requests sent one at a time from the context `start`
// into a new database `path`.
std::vector<DBPIPE_REQUEST> answered_alone(const std::vector<Request>& q, const uint8_t* start, const char* path) {
  std::vector<DBPIPE_REQUEST> singles;
  dfkeeper::Keeper k;
  open(k, path);
  uint8_t ctx[dbpipe::kContextBytes];
  std::memcpy(ctx, start, sizeof ctx);
  for (const Request& r : q) {
    DBPIPE_REQUEST b = block(r, ctx);
    k.handle(b);
    singles.push_back(b);
    if (r.copy) std::memcpy(ctx, b.context, sizeof ctx);
  }
  close(k);
  return singles;
}

std::string file_bytes(const std::string& suite) {
  return qortest::read_file(qor::host_path(suite).path);
}

// The requests of each element (a head, then attributes and data pieces,
// then the next element) as one element item, the rest as they are.
std::vector<Request> as_element_items(const std::vector<Request>& q) {
  std::vector<Request> out;
  for (size_t i = 0; i < q.size(); ++i) {
    size_t end = i;
    if (q[i].code == dbpipe::kPutElement)
      while (end + 1 < q.size() && q[end + 1].code != dbpipe::kPutElement && q[end].code != dbpipe::kNextElement) ++end;
    if (end == i || q[end].code != dbpipe::kNextElement) {
      out.push_back(q[i]);
      continue;
    }
    // Each request's arguments up to their last non-zero byte, as the
    // client sends them.
    Request e{dbpipe::kElementItem, std::vector<uint8_t>(dbpipe::kArgsBytes), true, true};
    size_t n = 0;
    bool fits = true;
    for (size_t k = i; k <= end && fits; ++k)
      fits = dbpipe::put_sub(e.args.data(), n, q[k].code, q[k].args.data(),
                             dbpipe::used_bytes(q[k].args.data(), q[k].args.size()));
    if (!fits) {
      out.push_back(q[i]);
      continue;
    }
    e.args.resize(n);
    out.push_back(e);
    i = end;
  }
  return out;
}

// Reads the whole database of elements: their kinds and data lengths.
bool no_elements(const char* suite) {
  dfa_dbcb cb{};
  if (db_open_ex(&cb, suite, 2, 1) != 0) return false;
  db_head(&cb);
  int32_t number = 0;
  const bool none = db_rtn(&cb, &number) == 1;
  db_not_update();
  db_close(&cb);
  return none;
}

}  // namespace

// The same requests one at a time and in one batch: every reply the same
// block (the arguments where the item asks for them), the same database.
TEST(KeeperBatch, AnswersEqualTheSingleRequests) {
  qortest::TempWorkspace ws;
  const std::vector<Request> q = elements();
  uint8_t start[dbpipe::kContextBytes];
  for (int i = 0; i < dbpipe::kContextBytes; ++i) start[i] = static_cast<uint8_t>(i * 7);

  const std::vector<DBPIPE_REQUEST> singles = answered_alone(q, start, "B:\\ONE.PDB");

  dfkeeper::Keeper k;
  open(k, "B:\\MANY.PDB");
  const std::vector<uint8_t> batch = batch_of(q, start, static_cast<int32_t>(q.size()));
  ASSERT_EQ(dfkeeper::batch_body_bytes(batch.data()), int64_t(batch.size() - sizeof(DBPIPE_REQUEST)));
  std::vector<uint8_t> answer;
  ASSERT_TRUE(dfkeeper::answer_batch(k, batch.data(), batch.data() + sizeof(DBPIPE_REQUEST),
                                     batch.size() - sizeof(DBPIPE_REQUEST), answer));
  close(k);

  ASSERT_GE(answer.size(), sizeof(DBPIPE_REQUEST));
  EXPECT_EQ(qor::ld_i16(answer.data()), dbpipe::kBatch);
  const size_t n = answer.size() - sizeof(DBPIPE_REQUEST);
  EXPECT_EQ(qor::ld_i32(answer.data() + dbpipe::kBatchCountAt), int32_t(q.size()));
  EXPECT_EQ(qor::ld_i32(answer.data() + dbpipe::kBatchBytesAt), int32_t(n));
  const uint8_t* body = answer.data() + sizeof(DBPIPE_REQUEST);
  uint8_t running[dbpipe::kContextBytes];
  std::memcpy(running, start, sizeof running);
  size_t at = 0;
  int refused = 0;
  for (size_t i = 0; i < q.size(); ++i) {
    SCOPED_TRACE(i);
    dbpipe::ItemView item;
    ASSERT_TRUE(dbpipe::read_item(body, n, at, item));
    DBPIPE_REQUEST reply;
    dbpipe::block_of(item, running, reply);
    const DBPIPE_REQUEST& want = singles[i];
    EXPECT_EQ(reply.code, want.code);
    refused += reply.code == dfkeeper::kRefused;
    EXPECT_EQ(std::memcmp(reply.context, want.context, dbpipe::kContextBytes), 0);
    if (q[i].echo) EXPECT_EQ(std::memcmp(reply.args, want.args, sizeof want.args), 0);
    else EXPECT_EQ(item.args_bytes, 0u);
    if (q[i].copy) std::memcpy(running, reply.context, sizeof running);
  }
  EXPECT_EQ(at, n) << "one item a request";
  EXPECT_EQ(refused, 1) << "the data piece that is too long";
  EXPECT_EQ(dbpipe::element_number(running), 4) << "the last element's number";
  EXPECT_EQ(file_bytes("B:\\MANY.PDB"), file_bytes("B:\\ONE.PDB"));
}

// A batch that is not whole and well-formed is refused before anything in
// it is carried out, and ends the connection.
TEST(KeeperBatch, AShortOrGarbledBatchIsRefusedWhole) {
  const std::vector<Request> q = elements();
  uint8_t ctx[dbpipe::kContextBytes] = {};
  std::vector<uint8_t> body;
  const std::vector<uint8_t> good = batch_of(q, ctx, int32_t(q.size()), &body);
  constexpr size_t kHead = sizeof(DBPIPE_REQUEST);
  struct Case {
    const char* what;
    std::vector<uint8_t> batch;
    size_t body_bytes;  // the bytes handed over with the head
  };
  auto with = [&](auto change) {
    std::vector<uint8_t> b = good;
    change(b);
    return b;
  };
  auto item_field = [&](size_t offset, uint16_t value) {
    return with([&](std::vector<uint8_t>& b) { qor::st_u16(b.data() + kHead + offset, value); });
  };
  const std::vector<Case> cases = {
      {"more items announced than sent",
       with([&](std::vector<uint8_t>& b) { qor::st_i32(b.data() + dbpipe::kBatchCountAt, int32_t(q.size() + 1)); }),
       body.size()},
      {"fewer items announced than sent",
       with([&](std::vector<uint8_t>& b) { qor::st_i32(b.data() + dbpipe::kBatchCountAt, int32_t(q.size() - 1)); }),
       body.size()},
      {"a count below zero", with([&](std::vector<uint8_t>& b) { qor::st_i32(b.data() + dbpipe::kBatchCountAt, -1); }),
       body.size()},
      {"fewer bytes than the head announces", good, body.size() - 5},
      {"the last item cut short",
       with([&](std::vector<uint8_t>& b) {
         qor::st_i32(b.data() + dbpipe::kBatchBytesAt, int32_t(body.size() - 5));
       }),
       body.size() - 5},
      {"unknown flags", with([&](std::vector<uint8_t>& b) { b[kHead + 2] = 0x80; }), body.size()},
      {"a context part outside the context",
       with([&](std::vector<uint8_t>& b) {
         qor::st_u16(b.data() + kHead + 4, 280);
         qor::st_u16(b.data() + kHead + 6, 16);
       }),
       body.size()},
      {"more arguments than a block holds", item_field(8, 451), body.size()},
      {"an open inside the batch", item_field(0, uint16_t(dbpipe::kOpen)), body.size()},
      {"a hold inside the batch", item_field(0, uint16_t(dbpipe::kHold)), body.size()},
  };
  // The whole batch first: it is carried out.
  std::vector<Case> all = {{"the whole batch", good, body.size()}};
  all.insert(all.end(), cases.begin(), cases.end());
  for (const Case& c : all) {
    SCOPED_TRACE(c.what);
    const bool whole = &c == &all.front();
    qortest::TempWorkspace ws;
    dfkeeper::Keeper k;
    open(k, "B:\\G.PDB");
    std::vector<uint8_t> answer;
    EXPECT_EQ(dfkeeper::answer_batch(k, c.batch.data(), c.batch.data() + kHead, c.body_bytes, answer), whole);
    ASSERT_EQ(answer.size() == kHead, !whole);
    EXPECT_EQ(qor::ld_i16(answer.data()), whole ? int16_t(dbpipe::kBatch) : dfkeeper::kRefused);
    close(k);
    // Nothing of a refused batch was written.
    dfa_dbcb cb{};
    ASSERT_EQ(db_open_ex(&cb, "B:\\G.PDB", 2, 1), 0);
    db_head(&cb);
    int32_t number = 0;
    EXPECT_EQ(db_rtn(&cb, &number) == 1, !whole) << "elements written";
    db_not_update();
    db_close(&cb);
  }
  // A head that announces more than a batch may hold is refused before its
  // items are read.
  std::vector<uint8_t> big = good;
  qor::st_i32(big.data() + dbpipe::kBatchBytesAt, int32_t(dbpipe::kBatchBodyBytes + 1));
  EXPECT_EQ(dfkeeper::batch_body_bytes(big.data()), -1);
  qor::st_i32(big.data() + dbpipe::kBatchBytesAt, -4);
  EXPECT_EQ(dfkeeper::batch_body_bytes(big.data()), -1);
}

// Each element's requests as one element item: the item's reply is the
// element's replies taken together (the head's echo, the context the next
// element's reply left, a refusal's code when one of them was refused), and
// the database is the same as from the requests alone.
TEST(KeeperBatch, ElementItemsAnswerAsTheirRequests) {
  qortest::TempWorkspace ws;
  std::vector<Request> q = elements();
  // An element with a data piece too long inside.
  {
    std::vector<Request> bad(q.begin() + 14, q.begin() + 17);  // a line: head, attribute, next
    Request too_long = q[13];
    bad.insert(bad.begin() + 2, too_long);
    q.insert(q.end() - 1, bad.begin(), bad.end());
  }
  // After the first line, a point whose head ends before the place where
  // the line's attribute was answered: its echo holds nothing of that.
  {
    std::vector<uint8_t> point(8, 0), pen(2, 0);
    qor::st_i16(point.data(), 1);
    qor::st_i16(point.data() + 2, 1);
    qor::st_i16(point.data() + 6, 2);
    qor::st_i16(pen.data(), 2);
    const std::vector<Request> p = {{dbpipe::kPutElement, point, true, true},
                                    {dbpipe::kPointAttr, pen, false, false},
                                    {dbpipe::kNextElement, {}, true, false}};
    q.insert(q.begin() + 3, p.begin(), p.end());
  }
  uint8_t start[dbpipe::kContextBytes];
  for (int i = 0; i < dbpipe::kContextBytes; ++i) start[i] = static_cast<uint8_t>(i * 5);
  const std::vector<DBPIPE_REQUEST> singles = answered_alone(q, start, "B:\\ONE.PDB");
  const std::vector<Request> items = as_element_items(q);
  ASSERT_EQ(items.size(), 8u) << "six elements, the lone data piece and the delete";
  dfkeeper::Keeper k;
  open(k, "B:\\ITEMS.PDB");
  const std::vector<uint8_t> batch = batch_of(items, start, static_cast<int32_t>(items.size()));
  std::vector<uint8_t> answer;
  ASSERT_TRUE(dfkeeper::answer_batch(k, batch.data(), batch.data() + sizeof(DBPIPE_REQUEST),
                                     batch.size() - sizeof(DBPIPE_REQUEST), answer));
  close(k);
  EXPECT_TRUE(file_bytes("B:\\ITEMS.PDB") == file_bytes("B:\\ONE.PDB"));

  const size_t n = answer.size() - sizeof(DBPIPE_REQUEST);
  const uint8_t* body = answer.data() + sizeof(DBPIPE_REQUEST);
  uint8_t running[dbpipe::kContextBytes];
  std::memcpy(running, start, sizeof running);
  size_t at = 0, single = 0;
  std::vector<int16_t> codes;
  for (const Request& item : items) {
    dbpipe::ItemView v;
    ASSERT_TRUE(dbpipe::read_item(body, n, at, v));
    DBPIPE_REQUEST reply;
    dbpipe::block_of(v, running, reply);
    codes.push_back(reply.code);
    size_t requests = 1;
    if (item.code == dbpipe::kElementItem) {
      size_t sub_at = 0;
      dbpipe::SubView sub;
      for (requests = 0; dbpipe::read_sub(item.args.data(), item.args.size(), sub_at, sub);) ++requests;
      // The head's echo is its reply's arguments.
      EXPECT_EQ(std::memcmp(reply.args, singles[single].args, sizeof reply.args), 0) << single;
      EXPECT_EQ(v.args_bytes, dbpipe::used_bytes(singles[single].args, sizeof reply.args)) << single;
    }
    const DBPIPE_REQUEST& last = singles[single + requests - 1];
    EXPECT_EQ(std::memcmp(reply.context, last.context, dbpipe::kContextBytes), 0) << single;
    if (item.copy) std::memcpy(running, reply.context, sizeof running);
    single += requests;
  }
  EXPECT_EQ(at, n);
  EXPECT_EQ(single, q.size());
  EXPECT_EQ(codes, (std::vector<int16_t>{dbpipe::kElementItem, dbpipe::kElementItem, dbpipe::kElementItem,
                                         dbpipe::kElementItem, dfkeeper::kRefused, dbpipe::kElementItem, dfkeeper::kRefused,
                                         dbpipe::kDeleteElement}));
}

// An element item that is not an element's requests is refused with its
// batch before anything is carried out.
TEST(KeeperBatch, AGarbledElementItemRefusesItsBatch) {
  const std::vector<Request> q = elements();
  const Request head = q[0], attribute = q[1], next = q[2];
  const Request set_value{dbpipe::kSetValue, {1, 0}, false, false};
  auto item = [](const std::vector<Request>& subs, size_t cut = 0) {
    Request e{dbpipe::kElementItem, std::vector<uint8_t>(dbpipe::kArgsBytes), true, true};
    size_t n = 0;
    for (const Request& r : subs) dbpipe::put_sub(e.args.data(), n, r.code, r.args.data(), r.args.size());
    e.args.resize(n - cut);
    return e;
  };
  const std::vector<std::pair<const char*, Request>> cases = {
      {"no next element", item({head, attribute})},
      {"no head first", item({attribute, next})},
      {"a request after the next element", item({head, next, attribute})},
      {"a request that is not an element's", item({head, set_value, next})},
      {"a request cut short", item({head, attribute, next}, 2)},
  };
  for (const auto& [what, bad] : cases) {
    SCOPED_TRACE(what);
    qortest::TempWorkspace ws;
    uint8_t ctx[dbpipe::kContextBytes] = {};
    const std::vector<uint8_t> batch = batch_of({item({head, attribute, next}), bad}, ctx, 2);
    dfkeeper::Keeper k;
    open(k, "B:\\G.PDB");
    std::vector<uint8_t> answer;
    EXPECT_FALSE(dfkeeper::answer_batch(k, batch.data(), batch.data() + sizeof(DBPIPE_REQUEST),
                                        batch.size() - sizeof(DBPIPE_REQUEST), answer));
    EXPECT_EQ(qor::ld_i16(answer.data()), dfkeeper::kRefused);
    close(k);
    EXPECT_TRUE(no_elements("B:\\G.PDB"));
  }
}
