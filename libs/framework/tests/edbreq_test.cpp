// Element-database request stubs: the 2050-byte blocks they send and the
// fields they take from the reply.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/framework.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "recorder.h"

namespace {

using fwtest::zero_except;

// Calls the element request functions against a server registered in process and checks both the
// bytes that reach it and the values taken from its reply. A test queues a reply, makes the call,
// then takes the recorded request; the recorder has no inner server here, so a call without a
// queued reply would get no answer. The request code is an int16 at 1536, behind the caller's
// block, and arguments and answers follow from 1538 at offsets that differ by request. Filler 0x42
// marks the block as sent, 0x77 the block as copied back.
class EdbReq : public ::testing::Test {
 protected:
  void SetUp() override {
    rec_ = fwtest::record_server("ELMSRV", nullptr);
    std::memset(edb_, 0, sizeof edb_);
    SRVLNK2(reinterpret_cast<TCB*>(edb_), "ELMSRV  ");
    // Taken after linking, so that replies can carry the same first 256 bytes: the copy-back
    // overwrites the caller's block, and the next request and the unlink in TearDown still work
    // through it.
    std::memcpy(link_, edb_, 256);
    std::memset(edb_ + 256, 0x42, kEdbSize - 256);
  }
  void TearDown() override {
    SRVUNLNK(reinterpret_cast<TCB*>(edb_));
    nubex::unregister_server("ELMSRV");
  }
  // The reply: the block as sent with `fill` applied, and a changed EDB
  // body so that the copy-back shows.
  template <class F>
  void reply(F fill) {
    // Bytes from 1536 on start at zero, so an answer field that `fill` leaves alone reads as 0.
    nubex::Bytes r(kEdbRequestSize, 0);
    std::memcpy(r.data(), link_, 256);
    std::memset(r.data() + 256, 0x77, kEdbSize - 256);
    fill(r.data());
    rec_->canned.push_back(r);
  }
  nubex::Bytes sent_one() {
    // Taking empties the recording, so a test that makes several calls must come here after each
    // one, or the count of one fails.
    auto s = rec_->take();
    EXPECT_EQ(s.size(), 1u);
    // EXPECT_EQ does not end the test, so an empty recording yields a zeroed block of full size
    // and the callers' reads at fixed offsets stay in bounds.
    return s.empty() ? nubex::Bytes(kEdbRequestSize, 0) : s[0];
  }
  qortest::TempWorkspace ws_;
  std::shared_ptr<fwtest::Recording> rec_;
  uint8_t edb_[kEdbSize];
  uint8_t link_[256];
};

TEST_F(EdbReq, PositionStatusAndRecord) {
  reply([](uint8_t* r) {
    qor::st_i16(r + 1538, 0);
    qor::st_i32(r + 1540, 4711);
  });
  int32_t id = 0;
  EXPECT_EQ(E_RTN(edb_, &id), 0);
  EXPECT_EQ(id, 4711);
  auto s = sent_one();
  ASSERT_EQ(s.size(), size_t(kEdbRequestSize));
  EXPECT_EQ(qor::ld_i16(s.data() + 1536), 21);
  EXPECT_EQ(s[300], 0x42) << "the caller's block travels at 0";
  EXPECT_EQ(edb_[300], 0x77) << "the reply's copy replaces it";

  // The record fills 1544 to 1598. The 0x99 at 1599 is the first byte past it and would show up in
  // erec[55] if 56 bytes were copied.
  reply([](uint8_t* r) { std::memset(r + 1544, 0x33, 55); r[1599] = 0x99; });
  uint8_t erec[56];
  std::memset(erec, 0, sizeof erec);
  E_GET(edb_, erec);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(erec), 55), std::string(55, '\x33'));
  EXPECT_EQ(erec[55], 0) << "55 bytes only";
  EXPECT_EQ(qor::ld_i16(sent_one().data() + 1536), 31);
}

// The reply packs its fields without alignment, and the narrow ones must keep their sign when they
// land in an int32: the byte 0x80 at 1550 becomes -128, not 128, and 0xFF at 1592 becomes -1, not
// 255.
TEST_F(EdbReq, ReadWidensWithSigns) {
  reply([](uint8_t* r) {
    qor::st_i16(r + 1542, -2);
    qor::st_i16(r + 1544, 300);
    qor::st_i32(r + 1546, 123456);
    r[1550] = 0x80;
    // Length byte of a name field of 41 bytes, 1551 to 1591, which is why the next field sits at
    // 1592.
    r[1551] = 5;
    std::memcpy(r + 1552, " 12#A", 5);
    r[1592] = 0xFF;
    qor::st_i32(r + 1593, 99);
    r[1597] = 1;
  });
  int32_t jk, second, opid, f8, fk, fip;
  uint8_t enm[41], flag;
  E_READ(edb_, 77, &jk, &second, &opid, &f8, enm, &fk, &fip, &flag);
  EXPECT_EQ(jk, -2);
  EXPECT_EQ(second, 300);
  EXPECT_EQ(opid, 123456);
  EXPECT_EQ(f8, -128);
  EXPECT_EQ(qor::pstr_view(enm), " 12#A");
  EXPECT_EQ(fk, -1);
  EXPECT_EQ(fip, 99);
  EXPECT_EQ(flag, 1);
  auto s = sent_one();
  EXPECT_EQ(qor::ld_i16(s.data() + 1536), 49);
  EXPECT_EQ(qor::ld_i32(s.data() + 1538), 77);
  EXPECT_TRUE(zero_except(s, {{0, kEdbSize}, {1536, 2}, {1538, 4}}));
}

// Table of calls with the exact bytes expected in the request. Whatever a case does not list must
// be zero, so a stray or misplaced argument fails even when the listed fields are right.
TEST_F(EdbReq, SearchRequestImages) {
  struct Case {
    const char* what;
    std::function<void(uint8_t*)> call;
    int16_t code;
    std::vector<std::pair<size_t, std::string>> fields;
  };
  qor::PStr long_name(std::string(45, 'N'));
  // The expected field is a length byte and 40 characters: the 45 given are cut, and the length is
  // rewritten to 0x28 (40) to match.
  std::string name40 = "\x28" + std::string(40, 'N');
  std::vector<Case> cases = {
      {"E_FSEEK", [](uint8_t* e) { E_FSEEK(e, -3, 0x0A0B0C0D); }, 51,
       {{1538, "\xFD"}, {1539, "\x0D\x0C\x0B\x0A"}}},
      {"E_NSEEK cuts to 40", [&](uint8_t* e) { E_NSEEK(e, 1, long_name.raw()); }, 54,
       {{1538, "\x01"}, {1539, name40}}},
      {"SRCN_NUM", [](uint8_t* e) { uint8_t n[41]; SRCN_NUM(e, 1, 258, n); }, 61,
       {{1538, "\x01"}, {1539, std::string("\x02\x01\x00\x00", 4)}}},
      {"CHK_LVL0", [](uint8_t* e) { int32_t v; CHK_LVL0(e, 5, &v); }, 71,
       {{1538, std::string("\x05\x00\x00\x00", 4)}}},
  };
  for (auto& c : cases) {
    // One reply is used up per message, so it is queued again for each case.
    reply([](uint8_t*) {});
    c.call(edb_);
    auto s = sent_one();
    EXPECT_EQ(qor::ld_i16(s.data() + 1536), c.code) << c.what;
    std::vector<std::pair<size_t, size_t>> named{{0, kEdbSize}, {1536, 2}};
    for (auto& [off, bytes] : c.fields) {
      EXPECT_EQ(fwtest::str(s, off, bytes.size()), bytes) << c.what << " at " << off;
      named.push_back({off, bytes.size()});
    }
    EXPECT_TRUE(zero_except(s, named)) << c.what;
  }
}

// Answer fields do not share offsets between requests: this name has its length byte at 1560,
// while the one E_READ takes is at 1551.
TEST_F(EdbReq, NameAndOwnerAnswers) {
  reply([](uint8_t* r) {
    r[1560] = 7;
    std::memcpy(r + 1561, "    12#", 7);
  });
  uint8_t name[41];
  SRCN_NUM(edb_, 1, 12, name);
  EXPECT_EQ(qor::pstr_view(name), "    12#");
  reply([](uint8_t* r) { qor::st_i32(r + 1542, -1); });
  int32_t owner = 0;
  CHK_LVL0(edb_, 5, &owner);
  EXPECT_EQ(owner, -1);
}

TEST_F(EdbReq, GroupAddSendsTheChildAndTakesItsIdAndResult) {
  reply([](uint8_t* r) {
    qor::st_i32(r + 1538, 77);
    r[1554] = 1;
  });
  // These 12 bytes are compared as a raw image at 1542 to 1553; the result byte of the reply comes
  // right behind them at 1554.
  const uint8_t child[12] = {101, 0, 0, 0, 5, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
  int32_t id = 0;
  // Starts at 9, a value the reply does not hold, so the 1 checked below must have come from the
  // server.
  uint8_t result = 9;
  E_GADD(edb_, &id, child, &result);
  auto s = sent_one();
  EXPECT_EQ(qor::ld_i16(s.data() + 1536), 42);
  EXPECT_EQ(fwtest::str(s, 1542, 12), std::string(reinterpret_cast<const char*>(child), 12));
  // The id slot at 1538 is not among the ranges, so it must go out as zero: for an add the id is
  // an answer, not an argument.
  EXPECT_TRUE(zero_except(s, {{0, kEdbSize}, {1536, 2}, {1542, 12}}));
  EXPECT_EQ(id, 77);
  EXPECT_EQ(result, 1);
}

// Same layout as the group add, except that the id at 1538 is now sent by the caller.
TEST_F(EdbReq, GroupChangeSendsTheIdAndTheChild) {
  reply([](uint8_t* r) { r[1554] = 0; });
  const uint8_t child[12] = {204, 0, 1, 0, 9, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
  uint8_t result = 9;
  E_GCHG(edb_, 31, child, &result);
  auto s = sent_one();
  EXPECT_EQ(qor::ld_i16(s.data() + 1536), 43);
  EXPECT_EQ(qor::ld_i32(s.data() + 1538), 31);
  EXPECT_EQ(fwtest::str(s, 1542, 12), std::string(reinterpret_cast<const char*>(child), 12));
  EXPECT_TRUE(zero_except(s, {{0, kEdbSize}, {1536, 2}, {1538, 4}, {1542, 12}}));
  EXPECT_EQ(result, 0);
}

TEST_F(EdbReq, PositionOnAnElementId) {
  reply([](uint8_t*) {});
  E_POS(edb_, -4711);
  auto s = sent_one();
  EXPECT_EQ(qor::ld_i16(s.data() + 1536), 27);
  // The id goes at 1540, where E_RTN finds its answer, and not at 1538; the two bytes between the
  // code and the id must stay zero.
  EXPECT_EQ(qor::ld_i32(s.data() + 1540), -4711);
  EXPECT_TRUE(zero_except(s, {{0, kEdbSize}, {1536, 2}, {1540, 4}}));
  EXPECT_EQ(edb_[300], 0x77) << "the reply's copy replaces the block";
}

TEST_F(EdbReq, NumbersAndBlockEnd) {
  reply([](uint8_t* r) { qor::st_i32(r + 1539, 12); });
  int32_t n = 0;
  NEWNO(edb_, 37, &n);
  auto s = sent_one();
  EXPECT_EQ(qor::ld_i16(s.data() + 1536), 90);
  EXPECT_EQ(s[1538], 37);
  EXPECT_TRUE(zero_except(s, {{0, kEdbSize}, {1536, 2}, {1538, 1}}));
  EXPECT_EQ(n, 12);
  reply([](uint8_t* r) { qor::st_i32(r + 1539, 8); });
  // NXTNO uses n both ways: the 5 goes out at 1539 behind the one-byte argument, and the 8 of the
  // reply replaces it.
  n = 5;
  NXTNO(edb_, 1, &n);
  s = sent_one();
  EXPECT_EQ(qor::ld_i16(s.data() + 1536), 91);
  EXPECT_EQ(s[1538], 1);
  EXPECT_EQ(qor::ld_i32(s.data() + 1539), 5);
  EXPECT_EQ(n, 8);
  reply([](uint8_t*) {});
  DBLOCK_3(edb_);
  s = sent_one();
  EXPECT_EQ(qor::ld_i16(s.data() + 1536), 143);
  EXPECT_TRUE(zero_except(s, {{0, kEdbSize}, {1536, 2}}));
}

}  // namespace
