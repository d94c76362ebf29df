// Operation-record client: the byte images it sends and the answers it
// takes, against the OPLOGSRV stand-in in process.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/framework.h"
#include "oplogsrv/oplogsrv.h"
#include "oplogsrv/server.h"
#include "qortest/tempdir.h"
#include "recorder.h"

namespace {

using fwtest::zero_except;

class Oprc : public ::testing::Test {
 protected:
  void SetUp() override {
    rec_ = fwtest::record_server("OPLOGSRV", oplogsrv::make_server());
    // PROGRAM_OCB is a global that outlives a test, so it is cleared before it is linked again.
    std::memset(&PROGRAM_OCB, 0, sizeof PROGRAM_OCB);
    OPRC_LNK(&PROGRAM_OCB);
  }
  void TearDown() override {
    OPRC_UNLNK(&PROGRAM_OCB);
    nubex::unregister_server("OPLOGSRV");
  }
  qortest::TempWorkspace ws_;
  std::shared_ptr<fwtest::Recording> rec_;
};

TEST_F(Oprc, DeleteSendsHeaderAndBodyAndTakesTheServersBlock) {
  OCB ocb{};
  // A known pattern shows that the block is sent as given, and that the reply then overwrites it.
  std::memset(ocb.raw, 0x11, 64);
  uint8_t r = DEL_OPRC(&ocb, 0x01020304);
  auto sent = rec_->take();
  ASSERT_EQ(sent.size(), 2u);
  ASSERT_EQ(sent[0].size(), 276u);
  EXPECT_EQ(qor::ld_i16(sent[0].data()), 140);
  EXPECT_TRUE(zero_except(sent[0], {{0, 2}}));
  ASSERT_EQ(sent[1].size(), 1024u);
  EXPECT_EQ(fwtest::str(sent[1], 0, 64), std::string(64, '\x11'));
  EXPECT_EQ(qor::ld_i32(sent[1].data() + 64), 0x01020304);
  EXPECT_TRUE(zero_except(sent[1], {{0, 64}, {64, 4}}));
  EXPECT_EQ(r, 1) << "no such record: the server's 1 comes back";
  EXPECT_EQ(std::string(reinterpret_cast<char*>(ocb.raw), 8), "OPLOGSRV") << "the reply's block replaces the caller's";
}

TEST_F(Oprc, ReadOperationRecordValue) {
  std::string rec(42, '\0');
  // The value is an int32 at offset 7 of the 42-byte record, bytes 7 to 10.
  qor::st_i32(rec.data() + 7, -77);
  int32_t id = oplogsrv::add_record(rec);
  int32_t value = 5, rc = 9;
  READ_OPEREC(id, &value, &rc);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(value, -77);
  auto sent = rec_->take();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(qor::ld_i16(sent[0].data()), 101);
  EXPECT_EQ(qor::ld_i32(sent[1].data() + 64), id);

  // Reset to 5 to show that the refused id sets rc to 1 but leaves the value alone.
  value = 5;
  READ_OPEREC(-1, &value, &rc);
  EXPECT_EQ(rc, 1);
  EXPECT_EQ(value, 5);
  EXPECT_TRUE(rec_->take().empty()) << "id -1 makes no request";
}

TEST_F(Oprc, SelectionBufferWalkAsTheSheetProgramsDoIt) {
  oplogsrv::fill_selection(7, {31, 32, 33});
  // Taken as a base because links made before this point, such as those of SetUp, must not count.
  // One count and three item requests then give 4.
  int links_before = rec_->links;
  int32_t count = 0;
  SB_CNT(7, &count);
  ASSERT_EQ(count, 3);
  auto sent = rec_->take();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(qor::ld_i16(sent[0].data()), 32);
  EXPECT_TRUE(zero_except(sent[1], {{0, 1}}));
  EXPECT_EQ(sent[1][0], 7);
  std::vector<int32_t> ids;
  // Positions are 1-based: the three items are asked for as 1, 2 and 3.
  for (int16_t i = 1; i <= count; ++i) {
    SB_ITEM item{};
    SB_REP(7, i, &item);
    ids.push_back(item.operation_id);
    auto s = rec_->take();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(qor::ld_i16(s[0].data()), 35);
    EXPECT_EQ(s[1][0], 7);
    EXPECT_EQ(qor::ld_i16(s[1].data() + 1), i);
    EXPECT_TRUE(zero_except(s[1], {{0, 3}}));
  }
  EXPECT_EQ(ids, (std::vector<int32_t>{31, 32, 33}));
  EXPECT_EQ(rec_->links - links_before, 4) << "each selection request links a link of its own";
}

TEST_F(Oprc, SelectionCountIsSignExtended) {
  // A server whose count answer is 0xFFFF.
  nubex::register_server("OPLOGSRV", nubex::make_server([](const nubex::ClientInfo&) {
    struct S : nubex::RequestSession {
      int parts(const nubex::Bytes&) override { return 2; }
      void handle(std::vector<nubex::Bytes>&, nubex::Reply& out) override {
        nubex::Bytes r(1024, 0);
        // The count is an int16 at offset 1 of the reply. Widened without its sign, 0xFFFF would
        // come out as 65535 instead of -1.
        qor::st_i16(r.data() + 1, -1);
        out.send(r);
      }
    };
    return std::make_unique<S>();
  }));
  int32_t count = 0;
  SB_CNT(2, &count);
  EXPECT_EQ(count, -1);
}

// The item number travels inside the header at 258, so one message is recorded rather than two.
// The answer is a signed 16-bit value: -2 must not turn into 65534.
TEST_F(Oprc, ModeItemIsOneHeaderEachWay) {
  oplogsrv::set_mode_item(16, 0x7FFF);
  oplogsrv::set_mode_item(17, -2);
  int32_t v = 0;
  DRFB_MODE_GET(16, &v);
  EXPECT_EQ(v, 0x7FFF);
  auto sent = rec_->take();
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].size(), 276u);
  EXPECT_EQ(qor::ld_i16(sent[0].data()), 4);
  EXPECT_EQ(qor::ld_i16(sent[0].data() + 258), 16);
  EXPECT_TRUE(zero_except(sent[0], {{0, 2}, {258, 2}}));
  DRFB_MODE_GET(17, &v);
  EXPECT_EQ(v, -2);
}

TEST_F(Oprc, RecordByIdCarriesTheBlockBothWays) {
  OCB ocb{};
  OPEREC r{};
  std::string stored(42, '\x5A');
  stored[0] = 1;
  int32_t id = oplogsrv::add_record(stored);
  GET_OPRC_ID(&ocb, id, &r);
  EXPECT_EQ(std::memcmp(&r, stored.data(), 42), 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(ocb.raw), 8), "OPLOGSRV");
  // A copy goes into the second call, so `ocb` keeps the block of the first reply to compare with.
  OCB again = ocb;
  GET_OPRC_ID(&again, id, &r);
  auto sent = rec_->take();
  ASSERT_EQ(sent.size(), 4u);
  // Two calls make four messages, header and body in turn, so index 3 is the body of the second
  // call.
  EXPECT_EQ(std::memcmp(sent[3].data(), ocb.raw, 64), 0) << "the kept block is sent back";
  EXPECT_EQ(std::memcmp(again.raw, ocb.raw, 64), 0);
}

}  // namespace
