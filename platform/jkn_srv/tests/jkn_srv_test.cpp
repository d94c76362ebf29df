// The condition server: requests on its state file, refusals that change
// nothing, and the server over a link of the base system.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "jkn_srv/jkn_srv.h"
#include "jkn_srv/server.h"
#include "qcore/record.h"
#include "qortest/tempdir.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Builds a request as raw bytes, so that a test can shorten or lengthen it before it is served.
// The struct starts zeroed: without data the page part goes out as zeros.
Bytes msg(int16_t command, int16_t page, int8_t sub, const JKN_PAGE* data = nullptr) {
  JKN_MSG m{};
  m.command = command;
  m.page_no = page;
  m.sub_page = sub;
  if (data) m.page = *data;
  Bytes b(sizeof m);
  qor::st_rec(b.data(), m);
  return b;
}

// Calls serve() directly, with no link or server between, and unpacks the answer. What one call
// stores, the next reads back through the state file of the fixture's workspace.
JKN_MSG ask(const Bytes& b) {
  auto a = jkn_srv::serve(b.data(), b.size());
  return qor::ld_rec<JKN_MSG>(a.data());
}

// The name is a length byte followed by its characters, without a terminator: "MINE" becomes 4,
// 'M', 'I', 'N', 'E'. The 40 values count up from first, so pages with different starts differ in
// each value.
JKN_PAGE named(const char* name, int8_t first) {
  JKN_PAGE p{};
  p.name[0] = uint8_t(std::strlen(name));
  std::memcpy(p.name + 1, name, p.name[0]);
  for (int i = 0; i < 40; ++i) p.value[i] = int8_t(first + i);
  return p;
}

bool same(const JKN_PAGE& a, const JKN_PAGE& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Google Test builds a new fixture object for each test, so each starts in a workspace of its own
// with no state file, and the tests do not depend on their order.
class JknServer : public ::testing::Test {
 protected:
  qortest::TempWorkspace ws;
};

TEST_F(JknServer, PagesStartFromTheDefaultSet) {
  // Value lengths of the page kinds: the default set fills exactly these.
  const int lengths[9] = {14, 14, 29, 32, 10, 19, 2, 31, 1};
  for (int p = 0; p < 9; ++p) {
    JKN_MSG a = ask(msg(jkn::kFetch, int16_t(p), 0));
    EXPECT_EQ(a.command, jkn::kDone) << p;
    EXPECT_EQ(a.sub_page, 1) << p;
    JKN_PAGE got = a.page;
    EXPECT_TRUE(same(got, jkn_srv::default_page(p))) << p;
    EXPECT_GT(got.name[0], 0) << p;
    EXPECT_LE(got.name[0], 10) << p;
    // Past the length of its kind a page must be zero: page 6 uses values 0 and 1, so 2 to 39 are
    // checked.
    for (int v = lengths[p]; v < 40; ++v) EXPECT_EQ(got.value[v], 0) << p << " " << v;
  }
  // Page 0: coordinates rounded half up to 3 decimals, angles to whole
  // seconds, distances to 3 decimals.
  const int8_t page0[7] = {1, 3, 1, 4, 1, 3, 1};
  EXPECT_EQ(std::memcmp(jkn_srv::default_page(0).value, page0, 7), 0);
  // Nothing is written until something changes.
  EXPECT_FALSE(std::filesystem::exists(jkn_srv::state_file()));
}

TEST_F(JknServer, StoreSetAndAskWorkOnSubPages) {
  const JKN_PAGE mine = named("MINE", 10);
  // Sub-page 0 names the current sub-page (1 at first).
  JKN_MSG a = ask(msg(jkn::kStore, 3, 0, &mine));
  EXPECT_EQ(a.command, jkn::kDone);
  EXPECT_EQ(a.sub_page, 1);
  EXPECT_TRUE(same(jkn_srv::stored_page(3, 1), mine));
  EXPECT_TRUE(same(jkn_srv::stored_page(3, 2), jkn_srv::default_page(3)));

  // Store into sub-page 4 directly, make it current, fetch the current one.
  const JKN_PAGE other = named("OTHER", -5);
  EXPECT_EQ(ask(msg(jkn::kStore, 3, 4, &other)).command, jkn::kDone);
  // Storing into sub-page 4 does not make it current: the answer stays 1 until the set below.
  EXPECT_EQ(ask(msg(jkn::kAskCurrent, 3, 0)).sub_page, 1);
  a = ask(msg(jkn::kSetCurrent, 3, 4));
  EXPECT_EQ(a.command, jkn::kDone);
  EXPECT_EQ(a.sub_page, 4);
  EXPECT_EQ(ask(msg(jkn::kAskCurrent, 3, 0)).sub_page, 4);
  a = ask(msg(jkn::kFetch, 3, 0));
  EXPECT_EQ(a.sub_page, 4);
  JKN_PAGE got = a.page;
  EXPECT_TRUE(same(got, other));
  got = ask(msg(jkn::kFetch, 3, 1)).page;
  EXPECT_TRUE(same(got, mine));
  // Sub-page 0 in a set keeps the current one; other pages are their own.
  EXPECT_EQ(ask(msg(jkn::kSetCurrent, 3, 0)).sub_page, 4);
  EXPECT_EQ(jkn_srv::current_sub_page(5), 1);
}

TEST_F(JknServer, MalformedMessagesAreRefusedAndChangeNothing) {
  const JKN_PAGE mine = named("KEEP", 1);
  ASSERT_EQ(ask(msg(jkn::kStore, 2, 0, &mine)).command, jkn::kDone);
  const std::string before = qortest::read_file(jkn_srv::state_file());
  // 8 bytes ahead of the pages, then for each of 9 pages one byte and 9 sub-pages of 51 bytes: 8 +
  // 9 * 460 = 4148.
  ASSERT_EQ(before.size(), 8u + 9u * (1u + 51u * 9u));

  const JKN_PAGE junk = named("JUNK", 99);
  // A valid store of a different page is the base of the length cases: were one accepted, the file
  // would no longer equal the bytes read before.
  Bytes good_store = msg(jkn::kStore, 2, 0, &junk);
  struct Case {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"short", Bytes(good_store.begin(), good_store.begin() + 20)},
      {"empty", Bytes()},
      {"long", [&] { Bytes b = good_store; b.push_back(0); return b; }()},
      {"unknown command", msg(3, 2, 0, &junk)},
      {"command 0", msg(0, 2, 0, &junk)},
      {"page 9", msg(jkn::kStore, 9, 0, &junk)},
      {"page -1", msg(jkn::kStore, -1, 0, &junk)},
      {"sub-page -1", msg(jkn::kStore, 2, -1, &junk)},
      {"sub-page 10", msg(jkn::kStore, 2, 10, &junk)},
      {"set sub-page -1", msg(jkn::kSetCurrent, 2, -1)},
      {"fetch page 9", msg(jkn::kFetch, 9, 0)},
  };
  for (const auto& c : cases) {
    auto a = jkn_srv::serve(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(qor::ld_i16(a.data()), jkn::kRefused) << c.what;
    EXPECT_EQ(qortest::read_file(jkn_srv::state_file()), before) << c.what;
  }
  EXPECT_EQ(ask(msg(jkn::kAskCurrent, 2, -1)).command, jkn::kDone) << "an ask reads no sub-page";
  EXPECT_TRUE(same(jkn_srv::stored_page(2, 1), mine));
}

TEST_F(JknServer, DamagedStateFileReadsAsTheDefaultSet) {
  const JKN_PAGE mine = named("X", 7);
  ask(msg(jkn::kStore, 6, 0, &mine));
  // The first file is too short; the second has the full 4148 bytes but the wrong content, so a
  // check of the size alone would let it through.
  for (std::string bytes : {std::string("QJKNSRV1short"), std::string(4148, 'x')}) {
    qortest::write_file(jkn_srv::state_file(), bytes);
    JKN_PAGE got = ask(msg(jkn::kFetch, 6, 0)).page;
    EXPECT_TRUE(same(got, jkn_srv::default_page(6)));
  }
}

TEST_F(JknServer, AnswersOverALinkAfterAMalformedMessage) {
  nubex::register_server(jkn::kServerName, jkn_srv::make_server());
  TCB link{};
  ASSERT_EQ(SRVLNK2(&link, jkn::kServerName), 0);
  // 10 bytes instead of 56: the refusal must come back as a full answer, and the same link must
  // still serve the fetch that follows.
  uint8_t shortmsg[10] = {1, 0, 3, 0};
  uint8_t answer[56] = {};
  ASSERT_EQ(P_SEND(&link, shortmsg, sizeof shortmsg), 0);
  ASSERT_EQ(P_RECV(&link, answer, sizeof answer), 0);
  EXPECT_EQ(qor::ld_i16(answer), jkn::kRefused);
  Bytes fetch = msg(jkn::kFetch, 3, 0);
  ASSERT_EQ(P_SEND(&link, fetch.data(), int32_t(fetch.size())), 0);
  ASSERT_EQ(P_RECV(&link, answer, sizeof answer), 0);
  JKN_MSG a = qor::ld_rec<JKN_MSG>(answer);
  EXPECT_EQ(a.command, jkn::kDone);
  JKN_PAGE got = a.page;
  EXPECT_TRUE(same(got, jkn_srv::default_page(3)));
  // The link is closed before its server is unregistered, and the registration does not outlast
  // the test.
  SRVUNLNK(&link);
  nubex::unregister_server(jkn::kServerName);
  nubex::reset_process_state();
}

}  // namespace
