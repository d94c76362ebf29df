// The calculation-condition client: request images against a recording
// server, failures that leave the loaded page and the caller's buffers as
// they were, and the calls end to end against the condition server in a
// temporary workspace.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <mutex>
#include <vector>

#include "y4appkit/jkn_internal.h"
#include "jkn_srv/jkn_srv.h"
#include "jkn_srv/server.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4appkit/conditions.h"
#include "y4nubexd/nubex.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A condition server that keeps every message and answers through `answer`
// (by default: done, sub-page 5, a page whose value byte v is v).
struct Recorder {
  std::mutex mu;
  std::vector<Bytes> requests;
  std::function<Bytes(const Bytes&)> answer = [](const Bytes& m) {
    Bytes a = m;
    a.resize(sizeof(JKN_MSG));
    qor::st_i16(a.data(), 0);
    a[4] = 5;
    if (qor::ld_i16(m.data()) == jkn::kFetch)
      for (int v = 1; v <= 40; ++v) a[5 + 10 + size_t(v)] = uint8_t(v);
    return a;
  };
  std::vector<Bytes> taken() {
    std::lock_guard<std::mutex> lock(mu);
    auto r = requests;
    requests.clear();
    return r;
  }
};

struct RecordingSession : nubex::Session {
  std::shared_ptr<Recorder> rec;
  explicit RecordingSession(std::shared_ptr<Recorder> r) : rec(std::move(r)) {}
  void message(const uint8_t* data, size_t length, nubex::Reply& reply) override {
    Bytes out;
    {
      std::lock_guard<std::mutex> lock(rec->mu);
      rec->requests.emplace_back(data, data + length);
      out = rec->answer(rec->requests.back());
    }
    reply.send(out);
  }
};

std::shared_ptr<Recorder> serve_recorder() {
  auto rec = std::make_shared<Recorder>();
  nubex::register_server(jkn::kServerName, nubex::make_server([rec](const nubex::ClientInfo&) {
                           return std::make_unique<RecordingSession>(rec);
                         }));
  return rec;
}

// The request image: command, page, sub-page, then the 51 page bytes.
Bytes image(int16_t command, int16_t page, int8_t sub, const Bytes& page_bytes = Bytes(51, 0)) {
  Bytes b(5 + page_bytes.size());
  qor::st_i16(b.data(), command);
  qor::st_i16(b.data() + 2, page);
  b[4] = uint8_t(sub);
  std::copy(page_bytes.begin(), page_bytes.end(), b.begin() + 5);
  return b;
}

// A page named `name` whose value byte v is base + v.
JKN_PAGE page_of(const char* name, int base) {
  JKN_PAGE p{};
  qor::pstr_set(p.name, name, 10);
  for (int v = 1; v <= 40; ++v) p.value[v - 1] = int8_t(base + v);
  return p;
}

Bytes rcl(int32_t item, int32_t length, size_t size = 8) {
  Bytes b(size, 0xEE);
  RCL_JKN_DATA(item, b.data(), length);
  return b;
}

class Conditions : public ::testing::Test {
 protected:
  void TearDown() override {
    nubex::unregister_server(jkn::kServerName);
    nubex::reset_process_state();
  }
  qortest::TempWorkspace ws;
};

// The condition server itself, in process.
class ServedConditions : public Conditions {
 protected:
  void SetUp() override {
    nubex::register_server(jkn::kServerName, jkn_srv::make_server());
    for (int p = 0; p < 9; ++p) jkn_srv::put_page(p, 1, page_of("P", 10 * p));
  }
};

TEST_F(ServedConditions, ItemsReadFromTheItemTableOfThePageKind) {
  struct Case {
    int32_t page, item, length;
    Bytes bytes;  // value bytes, then the 0xEE left over
  } cases[] = {
      {3, 2, 3, {34, 35, 36, 0xEE}},  // value bytes 4 to 6: page bytes 14 to 16
      {3, 16, 2, {61, 62, 0xEE}},
      {6, 1, 2, {61, 62, 0xEE}},  // a length past the item reads on into item 2
      {0, 6, 2, {13, 14, 0xEE}},
      {1, 6, 3, {22, 23, 24, 0xEE}},
      {2, 9, 6, {41, 42, 43, 44, 45, 46, 0xEE}},
      {5, 9, 3, {67, 68, 69, 0xEE}},
      {7, 12, 2, {100, 101, 0xEE}},
      {8, 1, 1, {81, 0xEE}},
      {4, 4, 3, {48, 49, 50, 0xEE}},
  };
  for (const auto& c : cases) {
    STT_JKN_WND(c.page);
    Bytes got = rcl(c.item, c.length, c.bytes.size());
    END_JKN_WND();
    EXPECT_EQ(got, c.bytes) << c.page << "/" << c.item;
  }
  // A copy never reaches past the page's last value byte.
  STT_JKN_WND(3);
  Bytes tail(60, 0xEE);
  RCL_JKN_DATA(16, tail.data(), 60);
  EXPECT_EQ(tail[9], 70);      // value byte 40
  EXPECT_EQ(tail[10], 0xEE);   // nothing after it
  int32_t v = 99;
  GET_JYOUKEN(2, &v);
  EXPECT_EQ(v, 32);
  GET_JYOUKEN(41, &v);
  EXPECT_EQ(v, 32);  // outside the page: unchanged
}

TEST_F(ServedConditions, PartReadsAndStoresCopyTheirLengths) {
  struct Case {
    int32_t page;
    bool full;
    size_t copied;
  } cases[] = {{3, false, 26}, {3, true, 32}, {5, false, 19}, {5, true, 19}, {6, false, 2}};
  for (const auto& c : cases) {
    Bytes buf(40, 0xEE);
    (c.full ? GET_PART_JYOUKEN2 : GET_PART_JYOUKEN)(c.page, buf.data());
    for (size_t i = 0; i < 40; ++i)
      EXPECT_EQ(buf[i], i < c.copied ? uint8_t(10 * c.page + int(i) + 1) : 0xEE)
          << c.page << (c.full ? " full " : " ") << i;
  }

  // PUT_PART_JYOUKEN(3) replaces value bytes 1 to 26 and keeps 27 to 32.
  Bytes mine(40);
  for (int i = 0; i < 40; ++i) mine[size_t(i)] = uint8_t(100 + i);
  Bytes got(32);
  GET_PART_JYOUKEN(3, got.data());
  PUT_PART_JYOUKEN(3, mine.data());
  const JKN_PAGE stored = jkn_srv::stored_page(3, 1);
  for (int v = 1; v <= 40; ++v)
    EXPECT_EQ(uint8_t(stored.value[v - 1]), v <= 26 ? 100 + v - 1 : 30 + v) << v;
  // The ..2 form stores the whole value length (page 5: 19 bytes).
  GET_PART_JYOUKEN2(5, got.data());
  PUT_PART_JYOUKEN2(5, mine.data());
  const JKN_PAGE five = jkn_srv::stored_page(5, 1);
  EXPECT_EQ(uint8_t(five.value[18]), 118);
  EXPECT_EQ(uint8_t(five.value[19]), 70);
}

TEST_F(ServedConditions, SubPagesAndNames) {
  jkn_srv::put_page(4, 3, page_of("THIRD", 0));
  EXPECT_EQ(JKN_CNRT_PAGE_GET(4), 1);
  JKN_CNRT_PAGE_SET(4, 3);
  EXPECT_EQ(jkn_srv::current_sub_page(4), 3);
  EXPECT_EQ(JKN_CNRT_PAGE_GET(4), 3);
  uint8_t name[11] = {};
  JKN_CNRT_NAME_GET(4, name);
  EXPECT_EQ(qor::pstr_view(name), "THIRD");

  // The name is stored with the next store, cut to 10 characters at a whole
  // character.
  JKN_CNRT_NAME_SET(4, qor::PStr("条件名ABCDEFG").raw());
  JKN_CNRT_NAME_GET(4, name);
  EXPECT_EQ(qor::pstr_view(name), "条件名ABCD");
  Bytes values(10, 1);
  PUT_PART_JYOUKEN2(4, values.data());
  const JKN_PAGE stored = jkn_srv::stored_page(4, 3);
  EXPECT_EQ(qor::pstr_view(stored.name), "条件名ABCD");

  // JKN_CNRT_PAGE_CHG fetches a given sub-page; JKN_SCB_CRNT_GET again.
  JKN_CNRT_PAGE_CHG(4, 1);
  EXPECT_EQ(rcl(1, 1, 1), Bytes{41});
  SET_JYOUKEN(1, 0);
  JKN_SCB_CRNT_GET();
  EXPECT_EQ(rcl(1, 1, 1), Bytes{41});
}

TEST_F(ServedConditions, KeptPageThreeConditionsBySelector) {
  JKN_PAGE p{};
  const int8_t values[32] = {9, 9, 9, 1, 3, 1, 4, 1, 3, 6, 2, 5, 3, 4, 0, 0,
                             0, 0, 0, 0, 2, 1, 1, 3, 4, 0, 0, 0, 0, 0, 0, 0};
  std::memcpy(p.value, values, sizeof values);
  jkn_srv::put_page(3, 1, p);
  JKN_LNK2();
  struct Case {
    int16_t selector;
    uint8_t cond[3];
  } cases[] = {
      {1, {1, 3, 1}},      {2, {3, 6, 0xEE}}, {3, {4, 1, 0xEE}}, {4, {2, 5, 0xEE}},
      {5, {2, 2, 0xEE}},   {6, {1, 2, 0xEE}}, {7, {3, 4, 0xEE}}, {0, {0xEE, 0xEE, 0xEE}},
      {8, {0xEE, 0xEE, 0xEE}},
  };
  // Later changes at the server are not seen until the next JKN_LNK2.
  jkn_srv::put_page(3, 1, JKN_PAGE{});
  for (const auto& c : cases) {
    RCL_JKN_REC r{c.selector, {0xEE, 0xEE, 0xEE}};
    RCL_JKN(&r);
    EXPECT_EQ(std::memcmp(r.cond, c.cond, 3), 0) << c.selector;
  }
}

TEST_F(ServedConditions, DescriptionFileClearsTheSaveSlotsOfItsLines) {
  struct Case {
    const char* text;
    std::vector<int> cleared;
  } cases[] = {
      {"; a\r\n; b\r\n; c\r\n", {}},
      {"one\r\ntwo\r\nthree\r\n", {1, 2}},
      {"one\ntwo\nthree", {1, 2}},
      {"; note\nfirst\n;\nsecond\nlast\n", {1, 2}},
      {"", {}},
  };
  for (const auto& c : cases) {
    STT_JKN_WND(3);
    for (int n = 1; n <= 4; ++n) REP_JKN_DATA(n);  // slots := 31 .. 34
    qortest::write_file(ws.drive('B') / "JKN.TXT", c.text);
    FST_JKN_MODE(qor::PStr("B:\\JKN.TXT").raw());
    for (int n = 1; n <= 4; ++n) {
      SET_JYOUKEN(n, 99);
      CHG_JKN_DATA(n);
      int32_t v = 0;
      GET_JYOUKEN(n, &v);
      const bool cleared = std::find(c.cleared.begin(), c.cleared.end(), n) != c.cleared.end();
      EXPECT_EQ(v, cleared ? 0 : 30 + n) << c.text << " slot " << n;
    }
  }
  // A missing file clears nothing either.
  STT_JKN_WND(3);
  REP_JKN_DATA(1);
  FST_JKN_MODE(qor::PStr("B:\\NONE.TXT").raw());
  CHG_JKN_DATA(1);
  int32_t v = 0;
  GET_JYOUKEN(1, &v);
  EXPECT_EQ(v, 31);
}

TEST_F(Conditions, RequestsAsByteImages) {
  auto rec = serve_recorder();
  STT_JKN_WND(3);
  EXPECT_EQ(rec->taken(), std::vector<Bytes>{image(1, 3, 0)});
  EXPECT_EQ(rcl(2, 3, 3), (Bytes{4, 5, 6}));

  // A store carries the loaded page under the sub-page the fetch answered.
  Bytes values(26, 7);
  PUT_PART_JYOUKEN(3, values.data());
  Bytes page(51, 0);
  for (int v = 1; v <= 40; ++v) page[10 + size_t(v)] = uint8_t(v <= 26 ? 7 : v);
  EXPECT_EQ(rec->taken(), std::vector<Bytes>{image(2, 3, 5, page)});

  JKN_CNRT_PAGE_SET(4, 2);
  EXPECT_EQ(rec->taken(), std::vector<Bytes>{image(11, 4, 2)});
  EXPECT_EQ(JKN_CNRT_PAGE_GET(6), 5);
  EXPECT_EQ(rec->taken(), std::vector<Bytes>{image(1, 6, 0)});
  int32_t sub = 0;
  EXPECT_EQ(appkit::jkn::GET_JKN_CRNT_PAGE(2, &sub), 0);
  EXPECT_EQ(sub, 5);
  EXPECT_EQ(rec->taken(), std::vector<Bytes>{image(10, 2, 0)});

  // The same page number asked again keeps the current sub-page.
  GET_PART_JYOUKEN(6, values.data());
  EXPECT_EQ(rec->taken(), std::vector<Bytes>{image(1, 6, 5)});
  GET_PART_JYOUKEN(3, values.data());
  EXPECT_EQ(rec->taken(), std::vector<Bytes>{image(1, 3, 0)});

  // JKN_SCB_GET: the page from the eighth character of the name.
  struct Scb {
    const char* name;
    int16_t page;
  } scbs[] = {{"JJSTYS03", 3}, {"JJSTYS07", 7}, {"JJSTYS0X", 0}, {"JJS3", 0}, {"", 0}};
  for (const auto& s : scbs) {
    JKN_SCB_GET(qor::PStr(s.name).raw(), nullptr);
    EXPECT_EQ(rec->taken(), std::vector<Bytes>{image(1, s.page, 0)}) << s.name;
  }
}

TEST_F(Conditions, FailedRequestsChangeNothing) {
  auto rec = serve_recorder();
  STT_JKN_WND(3);  // loaded: value byte v is v
  rec->taken();

  struct Case {
    const char* what;
    std::function<Bytes(const Bytes&)> answer;
    bool linked;
  } cases[] = {
      {"refused", [](const Bytes& m) { Bytes a = m; qor::st_i16(a.data(), -1); a[20] = 99; return a; }, true},
      {"short answer", [](const Bytes&) { return Bytes(10, 0); }, true},
      {"long answer", [](const Bytes& m) { Bytes a = m; a.resize(60); qor::st_i16(a.data(), 0); return a; }, true},
      {"no server", nullptr, false},
  };
  for (const auto& c : cases) {
    if (c.linked) {
      rec->answer = c.answer;
    } else {
      nubex::unregister_server(jkn::kServerName);
    }
    STT_JKN_WND(6);
    EXPECT_EQ(rcl(2, 3, 3), (Bytes{4, 5, 6})) << c.what << ": the page-3 table and page stay";
    Bytes buf(32, 0xEE);
    GET_PART_JYOUKEN2(5, buf.data());
    EXPECT_EQ(buf, Bytes(32, 0xEE)) << c.what;
    Bytes values(32, 1);
    PUT_PART_JYOUKEN2(3, values.data());
    EXPECT_EQ(rcl(1, 3, 3), (Bytes{1, 2, 3})) << c.what << ": a store not taken is not loaded";
    EXPECT_EQ(JKN_CNRT_PAGE_GET(2), -1) << c.what;
    JKN_CNRT_PAGE_SET(3, 4);
    JKN_SCB_CRNT_GET();
    EXPECT_EQ(rcl(2, 3, 3), (Bytes{4, 5, 6})) << c.what << ": still page 3, sub-page 5";
    if (c.linked) {
      EXPECT_EQ(rec->taken().size(), 6u) << c.what;
    }
  }
  rec = serve_recorder();
  JKN_SCB_CRNT_GET();
  EXPECT_EQ(rec->taken(), std::vector<Bytes>{image(1, 3, 5)});
}

TEST_F(Conditions, PagesOutsideTheKindsAreRefusedWithoutARequest) {
  auto rec = serve_recorder();
  STT_JKN_WND(6);
  rec->taken();
  for (int32_t page : {9, -1, 256}) {
    STT_JKN_WND(page);
    Bytes buf(8, 0xEE);
    GET_PART_JYOUKEN(page, buf.data());
    EXPECT_EQ(buf, Bytes(8, 0xEE)) << page;
    PUT_PART_JYOUKEN(page, buf.data());
    EXPECT_EQ(JKN_CNRT_PAGE_GET(page), -1);
    JKN_CNRT_PAGE_SET(page, 1);
    // Page 6's table stays: item 2 is value byte 2.
    EXPECT_EQ(rcl(2, 1, 1), Bytes{2}) << page;
  }
  EXPECT_TRUE(rec->taken().empty());
  uint8_t table[41] = {};
  EXPECT_FALSE(appkit::jkn::FST_JKN_MODE2(9, table));
}

}  // namespace
