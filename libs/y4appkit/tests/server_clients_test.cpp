// The kept control blocks, the element-database client and the
// operation-record calls: request images against recording servers, and
// round trips through the entity-database and operation-record servers.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <mutex>

#include "clients/appkit_clients.h"
#include "elmsrv/server.h"
#include "oplogsrv/server.h"
#include "qortest/tempdir.h"
#include "y4appkit/blocks.h"
#include "y4appkit/console.h"
#include "y4edbdll/y4edbdll.h"
#include "y4fdbman/y4fdbman.h"
#include "y4nubexd/nubex.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A server that keeps every request and answers it through `answer`.
struct Recorder {
  // Held while a request is stored and answered. The tests read requests without it, so they do so
  // after the client call has returned.
  std::mutex mu;
  // One entry per request, each a list of its parts: [0] is the first part, [1] the body when the
  // request has two.
  std::vector<std::vector<Bytes>> requests;
  // Has no default, so a test must set it before the first request: calling an empty std::function
  // throws.
  std::function<Bytes(const std::vector<Bytes>&)> answer;
  // Tells from the first part how many parts the request has. One part suits the element-database
  // requests; the operation-record tests replace it.
  std::function<int(const Bytes&)> parts = [](const Bytes&) { return 1; };
};

struct RecordingSession : nubex::RequestSession {
  std::shared_ptr<Recorder> rec;
  explicit RecordingSession(std::shared_ptr<Recorder> r) : rec(std::move(r)) {}
  int parts(const nubex::Bytes& first) override { return rec->parts(first); }
  // The request is stored as a copy before the answer is made, so a test sees the bytes exactly as
  // they arrived. The reply goes out after the lock is released.
  void handle(std::vector<nubex::Bytes>& req, nubex::Reply& reply) override {
    Bytes out;
    {
      std::lock_guard<std::mutex> lock(rec->mu);
      rec->requests.push_back(req);
      out = rec->answer(req);
    }
    reply.send(out);
  }
};

// Each client gets its own session, but they all share one Recorder, so the returned pointer shows
// the requests of every connection. The server's lambda holds a reference too, which keeps the
// Recorder alive while it is registered.
std::shared_ptr<Recorder> serve_recorder(const char* name) {
  auto rec = std::make_shared<Recorder>();
  nubex::register_server(name, nubex::make_server([rec](const nubex::ClientInfo&) {
                           return std::make_unique<RecordingSession>(rec);
                         }));
  return rec;
}

Bytes i32(int32_t v) {
  Bytes b(4);
  qor::st_i32(b.data(), v);
  return b;
}
Bytes i16(int16_t v) {
  Bytes b(2);
  qor::st_i16(b.data(), v);
  return b;
}
// Copies n bytes from off. Nothing checks the range, so off + n must lie within b.
Bytes at(const Bytes& b, size_t off, size_t n) { return Bytes(b.begin() + long(off), b.begin() + long(off + n)); }
// A length byte followed by cap bytes, zero after the text. Longer text is cut at cap, counted in
// bytes without regard to double-byte characters; cap may be at most 255 to fit the length byte.
// pstr("abc", 3) gives 3, 'a', 'b', 'c'.
Bytes pstr(const std::string& s, size_t cap) {
  Bytes v(cap + 1);
  v[0] = uint8_t(std::min(s.size(), cap));
  std::memcpy(v.data() + 1, s.data(), v[0]);
  return v;
}

class ClientTest : public ::testing::Test {
 protected:
  // Servers are registered by name, so both names are taken out after each test, used or not. A
  // recorder left behind could answer the tests that need no server to be there.
  void TearDown() override {
    nubex::unregister_server("ELMSRV");
    nubex::unregister_server("OPLOGSRV");
    nubex::reset_process_state();
  }
  qortest::TempWorkspace ws;
};

}  // namespace

// ------------------------------------------------------------------ kept blocks

TEST(AppkitBlocks, KeptBlocksAndRubberBandPatterns) {
  double r = 0;
  // Starts at 1 so that the zero below has to come from the value read. The bits are compared
  // because -0.0 would also equal 0.0. This holds only while nothing in the process has set the
  // blocks before.
  uint64_t bits = 1;
  GET_RABY(&r);
  std::memcpy(&bits, &r, 8);
  EXPECT_EQ(bits, 0u);  // zero bits until the first set
  EXPECT_TRUE(CHK_DBCB());

  uint8_t dbcb[284] = {};
  // CHK_DBCB turns false with -1 in the 16-bit field at 256 and true again with 0 there, as the
  // second SET_DBCB below shows. The mark in byte 283, the last one, proves that the whole block
  // is copied.
  qor::st_i16(dbcb + 256, -1);
  dbcb[283] = 0x77;
  SET_DBCB(dbcb);
  EXPECT_FALSE(CHK_DBCB());
  uint8_t back[284] = {};
  GET_DBCB(back);
  EXPECT_EQ(std::memcmp(back, dbcb, sizeof dbcb), 0);
  // Once the block is set, the three values read as these bytes, in the order X, Y, A. They are
  // compared with memcmp because on a little-endian machine they are NaNs, which are unequal even
  // to themselves.
  const uint8_t expect[3][8] = {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
                                {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
                                {0xFD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
  double got[3];
  GET_RABX(&got[0]);
  GET_RABY(&got[1]);
  GET_RABA(&got[2]);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(std::memcmp(&got[i], expect[i], 8), 0) << i;
  SET_RABA(-2.5);
  GET_RABA(&r);
  EXPECT_EQ(r, -2.5);
  qor::st_i16(dbcb + 256, 0);
  SET_DBCB(dbcb);
  EXPECT_TRUE(CHK_DBCB());

  uint8_t sdbm[256], edb[1536], out[1536];
  for (int i = 0; i < 256; ++i) sdbm[i] = uint8_t(i);
  // The product wraps at 256, and as 3 is odd the pattern repeats only after 256 bytes, so a block
  // copied short or shifted by a few bytes would show.
  for (int i = 0; i < 1536; ++i) edb[i] = uint8_t(i * 3);
  SET_SDBM(sdbm);
  GET_SDBM(out);
  EXPECT_EQ(std::memcmp(out, sdbm, 256), 0);
  SET_EDB(edb);
  GET_EBD(out);
  EXPECT_EQ(std::memcmp(out, edb, 1536), 0);
}

TEST(AppkitBlocks, MtidKeepsEightCharactersBlankPadded) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"AB", "AB      "}, {"ABCDEFGHIJ", "ABCDEFGH"}, {"", "        "},
               {"ABCDEFG\x91\xAA", "ABCDEFG "}};  // never half of a double-byte character
  for (const auto& c : cases) {
    // The padded text is a temporary that ends with this statement, so SET_MTID has to keep its
    // own copy for GET_MTID to read back.
    SET_MTID(pstr(c.in, 255).data());
    // Eight characters with no terminator, hence the explicit length when the string is built.
    char id[8];
    GET_MTID(id);
    EXPECT_EQ(std::string(id, 8), c.out);
  }
}

// ------------------------------------------------------ element-database client

TEST_F(ClientTest, ElementRequestImages) {
  auto rec = serve_recorder("ELMSRV");
  // The server answers with its copy of the block (byte 1000 marked) and
  // distinct values in the answer fields.
  rec->answer = [](const std::vector<Bytes>& req) {
    // The reply starts as the request itself, so fields not set below come back as sent.
    Bytes r = req[0];
    r[1000] = 0xAB;
    int16_t code = qor::ld_i16(r.data() + 1536);
    // The answer field moves with the code: 1538 for 42, but 1539 for 90 and 91, whose requests
    // have a one-byte argument at 1538. The four different bytes would reveal a wrong offset or
    // byte order.
    if (code == 42) qor::st_i32(r.data() + 1538, 0x01020304);
    if (code == 90 || code == 91) qor::st_i32(r.data() + 1539, 4711);
    // The result byte follows directly on the twelve record bytes at 1542 to 1553.
    r[1554] = 9;
    return r;
  };
  uint8_t edb[1536] = {};
  appkit::E_STT(edb);
  ASSERT_EQ(rec->requests.size(), 1u);
  EXPECT_EQ(qor::ld_i16(rec->requests[0][0].data() + 1536), 11);
  EXPECT_EQ(edb[1000], 0xAB);  // the reply's block replaced the caller's

  uint8_t erec[55], grec[12];
  // The two records use separate ranges, 0x40 to 0x76 and 0x90 to 0x9B, so neither can pass for
  // the other in an image.
  for (int i = 0; i < 55; ++i) erec[i] = uint8_t(0x40 + i);
  for (int i = 0; i < 12; ++i) grec[i] = uint8_t(0x90 + i);
  int32_t child = 0, number = 0;
  uint8_t result = 0;
  // One client call with the code expected at 1536 and the bytes expected at given offsets of the
  // request. Where an argument starts at 1540, the entries for 33 and 103 also demand zeros in the
  // two bytes before it.
  struct Image {
    int16_t code;
    std::function<void()> call;
    std::vector<std::pair<size_t, Bytes>> fields;
  };
  std::vector<Image> images = {
      {32, [&] { appkit::E_PUT(edb, erec); }, {{1544, Bytes(erec, erec + 55)}}},
      {37, [&] { appkit::E_PUT2(edb, erec); }, {{1544, Bytes(erec, erec + 55)}}},
      {33, [&] { appkit::E_DEL(edb, -77); }, {{1540, i32(-77)}, {1538, Bytes(2, 0)}}},
      {42, [&] { appkit::E_GADD(edb, &child, grec, &result); }, {{1542, Bytes(grec, grec + 12)}}},
      {43, [&] { appkit::E_GCHG(edb, 55, grec, &result); }, {{1538, i32(55)}, {1542, Bytes(grec, grec + 12)}}},
      {45, [&] { appkit::E_GCHG2(edb, 56, grec, &result); }, {{1538, i32(56)}, {1542, Bytes(grec, grec + 12)}}},
      {44, [&] { appkit::E_GDEL(edb, 57, &result); }, {{1538, i32(57)}}},
      {90, [&] { appkit::NEWNO(edb, 37, &number); }, {{1538, {37}}}},
      {91, [&] { number = 12; appkit::NXTNO(edb, 1, &number); }, {{1538, {1}}, {1539, i32(12)}}},
      {102, [&] { appkit::SKL_RFR(edb, -3, 88); }, {{1538, i16(-3)}, {1540, i32(88)}}},
      {103, [&] { appkit::SKL_RMK(edb, 89); }, {{1540, i32(89)}, {1538, Bytes(2, 0)}}},
      {141, [&] { appkit::DBLOCK(edb); }, {}},
      {142, [&] { appkit::DBLOCK_2(edb); }, {}},
      {143, [&] { appkit::DBLOCK_3(edb); }, {}},
      {141, [&] { AP_EDB_DBLOCK_STT(edb); }, {}},
      {142, [&] { AP_EDB_DBLOCK_END(edb); }, {}},
  };
  for (const auto& im : images) {
    size_t before = rec->requests.size();
    uint8_t sent_edb[1536];
    // The reply overwrites edb during the call, so the block is saved first to compare the request
    // with what was really sent.
    std::memcpy(sent_edb, edb, 1536);
    im.call();
    ASSERT_EQ(rec->requests.size(), before + 1) << im.code;
    const Bytes& q = rec->requests.back()[0];
    // 1536 bytes of block, 2 of code and 512 for the arguments, whatever the call uses of them.
    ASSERT_EQ(q.size(), 2050u) << im.code;
    EXPECT_EQ(qor::ld_i16(q.data() + 1536), im.code);
    EXPECT_EQ(std::memcmp(q.data(), sent_edb, 1536), 0) << im.code;
    for (const auto& [off, bytes] : im.fields)
      EXPECT_EQ(at(q, off, bytes.size()), bytes) << im.code << " at " << off;
  }
  EXPECT_EQ(child, 0x01020304);
  EXPECT_EQ(result, 9);
  EXPECT_EQ(number, 4711);  // read at the unaligned 1539
  appkit::E_END(edb);
  EXPECT_EQ(qor::ld_i16(rec->requests.back()[0].data() + 1536), 12);
}

TEST_F(ClientTest, AFailedExchangeLeavesTheBlockAsSent) {
  uint8_t edb[1536];
  for (int i = 0; i < 1536; ++i) edb[i] = uint8_t(i);
  uint8_t before[1536];
  std::memcpy(before, edb, 1536);
  int32_t number = 5;
  // number is both argument and answer, so a failed call must leave the 5 in place for the caller.
  appkit::NXTNO(edb, 1, &number);  // not linked: nothing answers
  EXPECT_EQ(std::memcmp(edb, before, 1536), 0);
  EXPECT_EQ(number, 5);
}

TEST_F(ClientTest, EntityAndFigureDatabasesThroughTheServer) {
  nubex::register_server("ELMSRV", elmsrv::make_server(ws.root() / "plan.qdb"));
  uint8_t edb[1536] = {};
  EFADB_LNK(edb);
  // A reserved name, then its figure, through the library's requests.
  EREC r{};
  r.JK = 0;
  r.FK = 1;
  r.OPRC_ID = -1;
  qor::edb::pstr_put(r.ENM, sizeof r.ENM, "    10#A");
  // Positioned at the end, the put adds a record, and EDB_RTN then gives its id. The id is needed
  // below to come back to the same record.
  EDB_EOD(edb);
  appkit::E_PUT(edb, reinterpret_cast<const uint8_t*>(&r));
  int32_t id = 0;
  ASSERT_EQ(EDB_RTN(edb, &id), 0);
  double cod[4] = {100.0, 200.0, 0, 0};
  int32_t fip = 0;
  // The figure database uses the part of the block that starts at 512. Its number fip is known
  // only now, so the entity is put a second time with FIP filled in.
  FDB_CODADD(edb + 512, &fip, reinterpret_cast<const COD_REC*>(cod));
  r.FIP = fip;
  EDB_POS(edb, id);
  appkit::E_PUT(edb, reinterpret_cast<const uint8_t*>(&r));
  // Searching by the figure leads back to the first id, which shows that the second put went into
  // the existing record.
  EDB_FSEEK(edb, 1, r.FIP);
  int32_t found = 0;
  ASSERT_EQ(EDB_RTN(edb, &found), 0);
  EXPECT_EQ(found, id);

  GREC g{204, 0, id, -1};
  int32_t child = 0;
  // Starts at 1 so that the 0 expected below must come from the call.
  uint8_t result = 1;
  appkit::E_GADD(edb, &child, reinterpret_cast<const uint8_t*>(&g), &result);
  EXPECT_EQ(result, 0);
  int32_t lvl0 = 0;
  EDB_CHK_LVL0(edb, child, &lvl0);
  EXPECT_EQ(lvl0, id);
  int32_t n = 0;
  appkit::NEWNO(edb, 1, &n);
  // The name stored above carries the number 10, so the next one is 11.
  EXPECT_EQ(n, 11);
  appkit::E_DEL(edb, id);
  uint8_t flag = 0;
  EDB_GREP(edb, child, &g, &flag);
  // Reading the child after its parent was deleted gives a flag with the lowest bit set; the other
  // bits are not checked.
  EXPECT_EQ(flag & 1, 1);
  EFADB_UNLNK(edb);
}

// ------------------------------------------------------ operation-record calls

namespace {

std::shared_ptr<Recorder> oprc_recorder() {
  auto rec = serve_recorder("OPLOGSRV");
  // A request with code 4 is a single part; the others bring a 1024-byte body after the header.
  rec->parts = [](const Bytes& first) { return qor::ld_i16(first.data()) == 4 ? 1 : 2; };
  rec->answer = [](const std::vector<Bytes>& req) {
    Bytes body = req.size() > 1 ? req[1] : Bytes(1024);
    std::memset(body.data(), 0x5A, 64);  // the server's operation control block
    // The number names the request it answers: code 102 gives 1102. The body holds the control
    // block at 0, this number at 64, the 42-byte record at 68 and one more byte at 110.
    qor::st_i32(body.data() + 64, 1000 + qor::ld_i16(req[0].data()));
    for (int i = 0; i < 42; ++i) body[68 + i] = uint8_t(i);
    body[110] = 2;
    return body;
  };
  return rec;
}

}  // namespace

TEST_F(ClientTest, OperationRecordRequestImages) {
  auto rec = oprc_recorder();
  uint8_t ocb[64] = {};
  SET_OCB(ocb);
  uint8_t kept[64];
  GET_OCB(kept);
  EXPECT_EQ(Bytes(kept, kept + 64), Bytes(64, 0));

  uint8_t operec[42];
  for (int i = 0; i < 42; ++i) operec[i] = uint8_t(0xC0 + i);
  // This points to the library's own block, not to the local ocb. Replies are written through it,
  // which is why GET_OCB sees the change below.
  uint8_t* own = appkit::kept_ocb();
  appkit::GET_OPRC_ID(own, 33, operec);
  const Bytes& h = rec->requests.back()[0];
  const Bytes& b = rec->requests.back()[1];
  ASSERT_EQ(h.size(), 276u);
  ASSERT_EQ(b.size(), 1024u);
  EXPECT_EQ(qor::ld_i16(h.data()), 101);
  EXPECT_EQ(at(b, 0, 64), Bytes(64, 0));
  EXPECT_EQ(qor::ld_i32(b.data() + 64), 33);
  // The last byte was 0xC0 + 41 before the call, so 41 shows that the record was replaced up to
  // its end.
  EXPECT_EQ(operec[41], 41);
  GET_OCB(kept);
  EXPECT_EQ(Bytes(kept, kept + 64), Bytes(64, 0x5A));  // refreshed from the reply

  uint8_t rec42[42];
  for (int i = 0; i < 42; ++i) rec42[i] = uint8_t(i * 5);
  int32_t id = 0;
  appkit::ADD_OPRC_ID(own, rec42, &id);
  EXPECT_EQ(qor::ld_i16(rec->requests.back()[0].data()), 102);
  EXPECT_EQ(at(rec->requests.back()[1], 68, 42), Bytes(rec42, rec42 + 42));
  // The block refreshed by the previous reply is what the next request carries.
  EXPECT_EQ(at(rec->requests.back()[1], 0, 64), Bytes(64, 0x5A));
  EXPECT_EQ(id, 1102);
  appkit::PUT_OPRC_ID(own, 7, rec42);
  EXPECT_EQ(qor::ld_i32(rec->requests.back()[1].data() + 64), 7);
  EXPECT_EQ(appkit::GET_MAX_OPRC_ID(own), 1105);
  EXPECT_EQ(appkit::GET_NOW_OPRC_ID(own), 1106);
  EXPECT_EQ(appkit::GET_NEW_OPRC_ID(own), 1107);
  EXPECT_EQ(appkit::OPRC_SENSE(own), 2);
  appkit::OPRC_SENCE_CHG(own, 3);
  EXPECT_EQ(rec->requests.back()[1][110], 3);

  // The undo list carries no operation control block.
  appkit::CLR_UNDO_OPRC();
  EXPECT_EQ(qor::ld_i16(rec->requests.back()[0].data()), 134);
  // The kept block is filled with 0x5A by now, so these zeros show that it was left out.
  EXPECT_EQ(rec->requests.back()[1], Bytes(1024, 0));
  appkit::ADD_UNDO_OPRC(-9);
  EXPECT_EQ(qor::ld_i32(rec->requests.back()[1].data() + 64), -9);
  EXPECT_EQ(at(rec->requests.back()[1], 0, 64), Bytes(64, 0));
  appkit::REPS_UNDO_OPRC();
  // The recorder returns the cursor at 111 as it was sent, so the step from 0 to 1 is made on the
  // client's side. Ending and starting again sets it back to 0.
  for (int16_t cursor : {0, 1}) {
    int32_t got = 0;
    appkit::REPM_UNDO_OPRC(&got);
    EXPECT_EQ(qor::ld_i16(rec->requests.back()[1].data() + 111), cursor);
    EXPECT_EQ(got, 1136);
  }
  appkit::REPE_UNDO_OPRC();
  appkit::REPS_UNDO_OPRC();
  int32_t got = 0;
  appkit::REPM_UNDO_OPRC(&got);
  EXPECT_EQ(qor::ld_i16(rec->requests.back()[1].data() + 111), 0);
  DEL_OCB(ocb);
}

TEST_F(ClientTest, PageInformationImages) {
  auto rec = oprc_recorder();
  rec->answer = [](const std::vector<Bytes>& req) {
    Bytes body(1024, 0);
    // Negative values in the 16-bit fields check that the sign survives the widening to the
    // caller's int32_t: sheet must become -2, not 65534.
    qor::st_i16(body.data(), -2);
    qor::st_i16(body.data() + 2, -3);
    qor::st_i16(body.data() + 4, 4);
    qor::st_i32(body.data() + 6, 5);
    qor::st_i32(body.data() + 10, 0x44434241);
    Bytes name = pstr(std::string(25, 'N'), 25), text = pstr("TEXT", 80);
    std::memcpy(body.data() + 14, name.data(), 21);  // a length byte of 25: cut to 20
    std::memcpy(body.data() + 35, text.data(), text.size());
    return body;
  };
  int32_t sheet = 0;
  Bytes name = pstr(std::string(30, 'x'), 30), text = pstr("abc", 80);
  appkit::CM_DRF_ADDON(&sheet, 1, 2, 3, name.data(), text.data());
  const Bytes& b = rec->requests.back()[1];
  EXPECT_EQ(qor::ld_i16(rec->requests.back()[0].data()), 24);
  // The call that adds a sheet has no argument for d and sends four blanks in its place.
  EXPECT_EQ(at(b, 10, 4), Bytes(4, 0x20));
  EXPECT_EQ(qor::ld_i16(b.data() + 2), 1);
  EXPECT_EQ(qor::ld_i16(b.data() + 4), 2);
  EXPECT_EQ(qor::ld_i32(b.data() + 6), 3);
  EXPECT_EQ(b[14], 20);  // the name cut to 20 characters
  EXPECT_EQ(at(b, 35, 4), pstr("abc", 3));
  EXPECT_EQ(sheet, -2);

  int32_t a = 0, bb = 0, c = 0, d = 0;
  uint8_t nm[21] = {}, tx[81] = {};
  appkit::CM_DRF_PINFO2(7, &a, &bb, &c, &d, nm, tx);
  EXPECT_EQ(qor::ld_i16(rec->requests.back()[1].data()), 7);
  EXPECT_EQ(a, -3);
  EXPECT_EQ(bb, 4);
  EXPECT_EQ(c, 5);
  EXPECT_EQ(d, 0x44434241);
  // The reply claims 25 characters, but nm has room for a length byte and 20.
  EXPECT_EQ(nm[0], 20);
  EXPECT_EQ(tx[0], 4);

  // The change without d sends the d stored for the sheet.
  size_t before = rec->requests.size();
  appkit::CM_DRF_IFCHG(7, 8, 9, 10, name.data(), text.data());
  // Two requests: the first fetches the stored values, the second, code 26, sends the change with
  // d taken from that reply.
  ASSERT_EQ(rec->requests.size(), before + 2);
  const Bytes& chg = rec->requests.back()[1];
  EXPECT_EQ(qor::ld_i16(rec->requests.back()[0].data()), 26);
  EXPECT_EQ(qor::ld_i16(chg.data()), 7);
  EXPECT_EQ(qor::ld_i32(chg.data() + 10), 0x44434241);

  appkit::ITEM_MOJI(3, text.data());
  EXPECT_EQ(qor::ld_i16(rec->requests.back()[0].data()), 40);
  EXPECT_EQ(qor::ld_i16(rec->requests.back()[1].data()), 3);
  EXPECT_EQ(at(rec->requests.back()[1], 2, 4), pstr("abc", 3));
  appkit::CM_DRF_COUNT(&a);
  EXPECT_EQ(a, -2);
}

// Names and texts cut to 20 and 80 bytes keep whole double-byte characters,
// both in the request and in the reply.
TEST_F(ClientTest, PageInformationTextsAreCutWholeCharacters) {
  auto rec = oprc_recorder();
  // One single byte before the pairs makes both limits fall inside a character. 1 + 9 x 2 = 19
  // fits in 20 and 1 + 39 x 2 = 79 fits in 80, while one more pair would need 21 or 81.
  std::string long_name = "a";
  while (long_name.size() < 25) long_name += "\x91\xAA";  // 測
  rec->answer = [&](const std::vector<Bytes>&) {
    Bytes body(1024, 0);
    Bytes name = pstr(long_name, 25);
    // The 20 bytes that fit end with a lead byte, so the reader has to drop it and report 19.
    std::memcpy(body.data() + 14, name.data(), 21);  // a length byte of 25
    return body;
  };
  std::string long_text = "a";
  while (long_text.size() < 90) long_text += "\x91\xAA";
  Bytes name = pstr(long_name, 255), text = pstr(long_text, 255);
  int32_t sheet = 0;
  appkit::CM_DRF_ADDON(&sheet, 1, 2, 3, name.data(), text.data());
  const Bytes& b = rec->requests.back()[1];
  EXPECT_EQ(b[14], 19);
  EXPECT_EQ(b[35], 79);
  appkit::ITEM_MOJI(3, text.data());
  EXPECT_EQ(rec->requests.back()[1][2], 79);
  int32_t a = 0, bb = 0, c = 0, d = 0;
  uint8_t nm[21] = {}, tx[81] = {};
  appkit::CM_DRF_PINFO2(7, &a, &bb, &c, &d, nm, tx);
  EXPECT_EQ(nm[0], 19);
}

TEST_F(ClientTest, OperationRecordsRoundTripThroughTheServer) {
  nubex::register_server("OPLOGSRV", oplogsrv::make_server());
  uint8_t ocb[64] = {};
  SET_OCB(ocb);
  uint8_t* own = appkit::kept_ocb();
  uint8_t rec42[42] = {};
  rec42[0] = 1;
  qor::st_i32(rec42 + 3, 555);
  qor::st_i32(rec42 + 7, -42);
  int32_t id = 0;
  appkit::ADD_OPRC_ID(own, rec42, &id);
  EXPECT_GT(id, 0);
  uint8_t back[42] = {};
  appkit::GET_OPRC_ID(own, id, back);
  EXPECT_EQ(std::memcmp(back, rec42, 42), 0);
  appkit::CLR_UNDO_OPRC();
  appkit::ADD_UNDO_OPRC(id);
  // No record with this number was added here: the list keeps plain numbers and gives them back in
  // the order they were added.
  appkit::ADD_UNDO_OPRC(id + 1);
  appkit::REPS_UNDO_OPRC();
  int32_t first = 0, second = 0;
  appkit::REPM_UNDO_OPRC(&first);
  appkit::REPM_UNDO_OPRC(&second);
  EXPECT_EQ(first, id);
  EXPECT_EQ(second, id + 1);
  DEL_OCB(ocb);
}

// CM_SEND_RECV with no server, and with an answer of the wrong length: the
// failing status, the body as it was.
TEST_F(ClientTest, SheetPageExchangeThatFailsLeavesTheBody) {
  uint8_t body[1024];
  // The values wrap at 256, so the body has no blank stretch where a partial overwrite could go
  // unnoticed.
  for (int i = 0; i < 1024; ++i) body[i] = uint8_t(i);
  const Bytes before(body, body + 1024);
  EXPECT_NE(appkit::CM_SEND_RECV(21, body), 0);
  EXPECT_EQ(Bytes(body, body + 1024), before);

  auto rec = serve_recorder("OPLOGSRV");
  rec->parts = [](const Bytes&) { return 2; };
  // Ten bytes instead of 1024. Had they been copied, the 0xEE would show at the start of the body.
  rec->answer = [](const std::vector<Bytes>&) { return Bytes(10, 0xEE); };
  EXPECT_NE(appkit::CM_SEND_RECV(21, body), 0);
  EXPECT_EQ(Bytes(body, body + 1024), before);
  // The call before the server was registered left no trace, and the short answer did not make the
  // client send again.
  ASSERT_EQ(rec->requests.size(), 1u);
  EXPECT_EQ(qor::ld_i16(rec->requests[0][0].data()), 21);
  EXPECT_EQ(rec->requests[0][1], before);
}
