// The sheet-database client against a recording server: the byte images of
// the requests, the retries, the write buffers and the sheet messages.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4appkit/blocks.h"
#include "y4appkit/sheet_db.h"
#include "y4appkit/sheet_msg.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

namespace {

using Bytes = std::vector<uint8_t>;
namespace req = shtdbmgr::req;

// Every message the client sends, and the answers `answer` gives to each
// (none, one or several messages).
struct Recorder {
  // Session::message holds this lock while it records a message and runs `answer`, so an answer
  // function may change captured variables without a lock of its own. It must not lock `mu`
  // itself, as a std::mutex cannot be taken twice by one thread.
  std::mutex mu;
  std::vector<Bytes> got;
  // Runs for record bytes and flush blocks as well as for requests, so a function that reads a
  // code has to check the size first. Its argument refers to the copy just stored in `got`.
  std::function<std::vector<Bytes>(const Bytes&)> answer;
  // The size of 256 bytes is what marks a request here. Record bytes and the 5120-byte blocks are
  // skipped, so a flush shows up as a single 97.
  std::vector<int16_t> codes() {
    std::vector<int16_t> c;
    for (const Bytes& b : got)
      if (b.size() == 256) c.push_back(qor::ld_i16(b.data() + req::kCode));
    return c;
  }
};

// Shares ownership of the recorder with the fixture, so the recorded messages do not depend on how
// long the session lives.
struct Session : nubex::Session {
  std::shared_ptr<Recorder> rec;
  explicit Session(std::shared_ptr<Recorder> r) : rec(std::move(r)) {}
  void message(const uint8_t* data, size_t length, nubex::Reply& reply) override {
    std::vector<Bytes> out;
    {
      // The inner scope drops the lock before the replies are sent.
      std::lock_guard<std::mutex> g(rec->mu);
      rec->got.emplace_back(data, data + length);
      out = rec->answer(rec->got.back());
    }
    for (const Bytes& b : out) reply.send(b);
  }
};

// The reply of a 256-byte request: the request with a result byte; other
// messages (record bytes, blocks) get no answer of their own except the
// flush block, whose reply is the flush request's.
std::vector<Bytes> plain(const Bytes& m, uint8_t result = 0) {
  // An empty vector means that no reply is sent.
  if (m.size() != 256) return {};
  Bytes r = m;
  // The other bytes go back as they came, so a client field read from such a reply is the one the
  // client sent.
  r[req::kResult] = result;
  return {r};
}

// Puts a recording server under the sheet server's name and links the client to it. A test
// replaces `rec->answer` to play another server behaviour, then reads `rec->got` to see the exact
// bytes.
class SheetClient : public ::testing::Test {
 protected:
  void SetUp() override {
    rec = std::make_shared<Recorder>();
    rec->answer = [](const Bytes& m) { return plain(m); };
    // The factory captures this local shared_ptr by value and so keeps the recorder alive without
    // referring to the fixture.
    auto r = rec;
    // The name has to be registered before SDBM_LNK below links to it.
    nubex::register_server(shtdbmgr::kServerName, nubex::make_server([r](const nubex::ClientInfo&) {
                             return std::make_unique<Session>(r);
                           }));
    SDBM_LNK(&sdbm);
    // READ_SHEET and the other sheet calls take no TCB, so the link they use has to be set here.
    SET_SDBM(&sdbm);
  }
  void TearDown() override {
    // Unlinking sends writes that are still buffered, so it comes while the server is still
    // registered.
    SDBM_UNLNK(&sdbm);
    nubex::unregister_server(shtdbmgr::kServerName);
    nubex::unregister_server("FLSVC   ");
    nubex::reset_process_state();
  }
  // Byte 2 lies within the four part bytes that item requests carry, and byte 23 is the last of
  // the part. The two marks make a copy that is shifted or cut short fail the comparisons.
  SHEET_REC sheet(int16_t slot, int32_t number = 7) {
    SHEET_REC s{};
    qor::st_i16(s.part, slot);
    s.part[2] = 0x5A;
    s.part[23] = 0x77;
    s.sheet = number;
    return s;
  }
  qortest::TempWorkspace ws;
  std::shared_ptr<Recorder> rec;
  TCB sdbm{};
};

// The PStr is a temporary that lives until the end of the full expression, so `text(x).raw()` may
// be passed to a call but not kept in a variable.
qor::PStr text(const char* s) { return qor::PStr(s); }

// -------------------------------------------------------------- request images

TEST_F(SheetClient, OpenPadsTheNameAndKeepsTheServerPart) {
  rec->answer = [](const Bytes& m) {
    Bytes r = m;
    // Gives 0xA0 to 0xB7, values the zeroed SHEET_REC cannot hold by itself, so finding them in
    // `s.part` proves they came from the reply.
    for (int i = 0; i < 24; ++i) r[size_t(req::kPart + i)] = uint8_t(0xA0 + i);
    return std::vector<Bytes>{r};
  };
  struct Case { const char* name; std::string sent; };
  for (const Case& c : {Case{"A", "A      "}, Case{"ABCDEFGHIJ", "ABCDEFGH"}, Case{"SHEET", "SHEET   "}}) {
    rec->got.clear();
    SHEET_REC s{};
    // Starts at -1, which no case expects, so a call that stores no result fails the test.
    int32_t result = -1;
    READ_SHEET(text(c.name).raw(), 12, &s, &result);
    ASSERT_EQ(rec->got.size(), 1u) << c.name;
    const Bytes& m = rec->got[0];
    EXPECT_EQ(qor::ld_i16(m.data()), 0);
    EXPECT_EQ(m[req::kMarker], 1);
    EXPECT_EQ(qor::ld_i16(m.data() + req::kCode), 1);
    EXPECT_EQ(qor::ld_i32(m.data() + req::kSheet), 12);
    // Byte 10 is the length and the text starts at byte 11, so trailing blanks count in the
    // comparison. ABCDEFGHIJ has to arrive as the 8 bytes ABCDEFGH.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(m.data() + 11), m[10]), c.sent);
    EXPECT_EQ(m[req::kFlag], 0);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(s.part[0], 0xA0);
    EXPECT_EQ(s.part[23], 0xA0 + 23);
    EXPECT_EQ(s.sheet, 12);  // a given number is kept, the form server not asked
  }
}

TEST_F(SheetClient, NewSheetRegistersUnderInpsheetOnlyWhenTheOpenSucceeded) {
  nubex::register_server("FLSVC   ", flsvc::make_server());
  flsvc::Form form;
  form.app_name = "INPSHEET";
  form.form_name = "input";
  // Form 9 carries the name INPSHEET. The new sheet must refer to it, which the check of `form`
  // below confirms.
  flsvc::put_form(9, form);

  SHEET_REC s{};
  int32_t result = -1;
  // The number -1 asks for a new sheet. The request then carries flag 5, where a given number such
  // as 12 goes out with flag 0.
  READ_SHEET(text("IN").raw(), -1, &s, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(rec->got.at(0)[req::kFlag], 5);
  ASSERT_GT(s.sheet, 0);
  EXPECT_TRUE(flsvc::has_sheet(int16_t(s.sheet)));
  EXPECT_EQ(flsvc::get_sheet(int16_t(s.sheet)).form, 9);

  // A refused open leaves no sheet behind on the form server.
  rec->answer = [](const Bytes& m) { return plain(m, 4); };
  SHEET_REC t{};
  READ_SHEET(text("IN").raw(), -1, &t, &result);
  EXPECT_EQ(result, 4);
  // `t.sheet` began as 0, so -1 shows that the refused call stored the number it was given and not
  // a newly assigned one.
  EXPECT_EQ(t.sheet, -1);
  // Looks at the number after the sheet made above, which relies on new sheets being numbered
  // consecutively.
  EXPECT_FALSE(flsvc::has_sheet(int16_t(s.sheet + 1)));
}

TEST_F(SheetClient, WriteSheetFlagsAndFields) {
  struct Case { int32_t number; bool second; uint8_t flag; };
  // WRITE_SHEET sends flag 1 for a numbered sheet and 4 for -1. WRITE2_SHEET sends 4 even for the
  // numbered sheet 33.
  for (const Case& c : {Case{-1, false, 4}, Case{33, false, 1}, Case{33, true, 4}}) {
    rec->got.clear();
    SHEET_REC s = sheet(3, c.number);
    int32_t result = -1;
    if (c.second) WRITE2_SHEET(&s, &result);
    else WRITE_SHEET(&s, &result);
    ASSERT_EQ(rec->got.size(), 1u);
    const Bytes& m = rec->got[0];
    EXPECT_EQ(qor::ld_i16(m.data() + req::kCode), 2);
    EXPECT_EQ(qor::ld_i32(m.data() + req::kSheet), c.number);
    EXPECT_EQ(m[req::kFlag], c.flag) << c.number;
    EXPECT_EQ(0, std::memcmp(m.data() + req::kPart, s.part, 24));
  }
}

TEST_F(SheetClient, ItemReadDeliversOnlyOnSuccessAndWithALength) {
  uint8_t status = 2;
  uint8_t result_byte = 0;
  // Captures by reference, so setting `result_byte` later in the test changes the following
  // replies.
  rec->answer = [&](const Bytes& m) {
    Bytes r = m;
    // HELLO is in the reply whatever the result or the requested length. An untouched buffer
    // therefore shows that the client chose not to copy.
    std::memcpy(r.data() + req::kData, "HELLO", 5);
    r[req::kMode] = status;
    r[req::kResult] = result_byte;
    return std::vector<Bytes>{r};
  };
  SHEET_REC s = sheet(2);
  char buf[8] = "zzzzzzz";
  bool found = true;
  int32_t result = -1;
  GET_SDBM_DATA(&s, 4, 9, buf, 5, &found, &result);
  EXPECT_EQ(std::string(buf, 5), "HELLO");
  EXPECT_TRUE(found);
  const Bytes& m = rec->got.back();
  EXPECT_EQ(qor::ld_i16(m.data() + req::kCode), 10);
  // Item requests carry just the first four bytes of the part, not the whole 24 that a sheet write
  // sends.
  EXPECT_EQ(0, std::memcmp(m.data() + req::kSheet, s.part, 4));
  EXPECT_EQ(qor::ld_i16(m.data() + req::kRecno), 9);
  EXPECT_EQ(qor::ld_i16(m.data() + req::kItem), 4);
  EXPECT_EQ(qor::ld_i16(m.data() + req::kLength), 5);

  // Copies eight bytes to put back the closing NUL too, since the checks below read `buf` as a C
  // string.
  std::memcpy(buf, "zzzzzzz", 8);
  GET_SDBM_DATA(&s, 4, 9, buf, 0, &found, &result);  // length 0: nothing copied
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(found);
  EXPECT_EQ(std::string(buf), "zzzzzzz");

  result_byte = 3;  // a failed read leaves the buffer
  GET_SDBM_DATA(&s, 4, 9, buf, 5, &found, &result);
  EXPECT_EQ(result, 3);
  EXPECT_FALSE(found);
  EXPECT_EQ(std::string(buf), "zzzzzzz");
  EXPECT_EQ(GET_SDBM_MAXRNO(&s, 4), 0);  // counts are 0 on an error
}

TEST_F(SheetClient, FailedWritesAreRetriedOnceWithTheSecondCode) {
  // Item writes: 11 then 12; record writes: 119 then 118; the second
  // result is the one returned.
  rec->answer = [](const Bytes& m) {
    const int16_t c = qor::ld_i16(m.data() + req::kCode);
    if (m.size() != 256 || c == 119 || c == 118) return std::vector<Bytes>{};
    // Code 11 fails with 1 and code 12 with 6, so a returned 6 can come only from the second
    // attempt.
    return plain(m, c == 11 ? 1 : 6);
  };
  SHEET_REC s = sheet(1);
  int32_t result = -1;
  PUT_SDBM_DATA(&s, 3, 2, "ABC", 3, true, &result);
  EXPECT_EQ(result, 6);
  ASSERT_EQ(rec->codes(), (std::vector<int16_t>{11, 12}));
  for (const Bytes& m : rec->got) {
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(m.data() + req::kData), 3), "ABC");
    EXPECT_EQ(qor::ld_i16(m.data() + req::kLength), 3);
    // The `true` passed to PUT_SDBM_DATA travels as mode 2.
    EXPECT_EQ(m[req::kMode], 2);
  }

  // The record write answers after its record: request, record, reply.
  rec->got.clear();
  // Record bytes carry no request fields, so the reply to them has to be built from the request
  // kept here.
  Bytes pending;
  rec->answer = [&](const Bytes& m) {
    if (m.size() == 256) {
      pending = m;
      return std::vector<Bytes>{};
    }
    // The first attempt, 119, is refused with 5 and the second, 118, succeeds. The result 0 below
    // therefore belongs to the retry.
    return plain(pending, qor::ld_i16(pending.data() + req::kCode) == 119 ? 5 : 0);
  };
  const uint8_t handle[6] = {1, 0, 9, 9, 2, 0};
  int32_t spare = 42;
  // 70000 does not fit in 16 bits, so the check of `kRecno32` also shows that the record number is
  // sent in full width.
  CSD_WRITE_RECORD(handle, 70000, "RECORD", 6, &spare, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(spare, 42);
  // Two attempts of two messages: 119 and the record, then 118 and the record again.
  ASSERT_EQ(rec->got.size(), 4u);
  EXPECT_EQ(rec->codes(), (std::vector<int16_t>{119, 118}));
  EXPECT_EQ(qor::ld_i32(rec->got[0].data() + req::kRecno32), 70000);
  EXPECT_EQ(qor::ld_i16(rec->got[0].data() + req::kRecLength), 6);
  EXPECT_EQ(0, std::memcmp(rec->got[0].data() + req::kSheet, handle, 6));
  EXPECT_EQ(rec->got[1], (Bytes{'R', 'E', 'C', 'O', 'R', 'D'}));
}

TEST_F(SheetClient, RecordLengthAndFieldCountSucceedOnlyOnByteOne) {
  uint8_t byte = 1;
  rec->answer = [&](const Bytes& m) {
    Bytes r = m;
    // The reply brings its value back in the field that holds the item number in other requests.
    qor::st_u16(r.data() + req::kItem, 213);
    r[req::kResult] = byte;
    return std::vector<Bytes>{r};
  };
  const uint8_t handle[6] = {1, 0, 1, 0, 1, 0};
  int32_t length = 0, result = -1;
  CSD_DBREC_LEN(handle, &length, &result);
  // Here the reply byte 1 means success and becomes result 0, the reverse of the item and sheet
  // requests, where byte 0 is success.
  EXPECT_EQ(result, 0);
  EXPECT_EQ(length, 213);
  byte = 0;
  CSD_FIELD_CNT(handle, &length, &result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(length, 213);  // the value is stored whatever the result
}

TEST_F(SheetClient, FieldMapEndsAtNulOrAfterEightyBytes) {
  std::string reply_text;
  rec->answer = [&](const Bytes& m) {
    if (m.size() != 256) return std::vector<Bytes>{};
    Bytes r = m;
    // Fills 100 bytes, more than the 80 a map may have. With an empty `reply_text` no NUL stands
    // within the first 80, so the client has to stop by its own limit.
    std::memset(r.data() + req::kData, 'x', 100);
    std::memcpy(r.data() + req::kData, reply_text.data(), reply_text.size());
    return std::vector<Bytes>{r};
  };
  const uint8_t handle[6] = {1, 0, 1, 0, 1, 0};
  // One length byte and at most 80 characters.
  uint8_t t[81] = {};
  int32_t result = -1;
  // The NUL is appended explicitly because the copy goes by `size()`, which does not count a
  // string's terminator. The reply then reads ABC, NUL, x and so on.
  reply_text = std::string("ABC") + '\0';
  CSD_FIELD_MAP(handle, 2, t, 81, &result);
  EXPECT_EQ(t[0], 3);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(t + 1), 3), "ABC");
  EXPECT_EQ(qor::ld_i16(rec->got.back().data() + req::kItem), 2);
  EXPECT_EQ(rec->got.back()[req::kData], 0);  // an empty text in the request
  reply_text.clear();
  CSD_FIELD_MAP(handle, 2, t, 81, &result);
  EXPECT_EQ(t[0], 80);
}

// ----------------------------------------------------------------- write buffers

TEST_F(SheetClient, BufferSlotsZeroToTen) {
  SHTDBMGR_BUFF_MDSET(&sdbm, true);
  int32_t result = -1;
  // The slot is the first 16-bit value of the part. 0 and 10 are the two ends of the range that
  // has a buffer.
  for (int16_t slot : {int16_t(0), int16_t(10)}) {
    SHEET_REC s = sheet(slot);
    PUT_SDBM_DATA(&s, 1, 1, "X", 1, false, &result);
    EXPECT_EQ(result, 0) << slot;
  }
  EXPECT_TRUE(rec->got.empty());
  // A slot outside the range is refused with result 1. The write is not sent directly in place of
  // being buffered.
  for (int16_t slot : {int16_t(11), int16_t(-1)}) {
    SHEET_REC s = sheet(slot);
    PUT_SDBM_DATA(&s, 1, 1, "X", 1, false, &result);
    EXPECT_EQ(result, 1) << slot;
  }
  EXPECT_TRUE(rec->got.empty());
}

TEST_F(SheetClient, AnEntryExactlyFillingTheBlockIsTakenOneMoreByteFlushesFirst) {
  SHTDBMGR_BUFF_MDSET(&sdbm, true);
  const uint8_t handle[6] = {4, 0, 1, 0, 1, 0};
  // An entry is a 14-byte header and its data: 14 + 5106 = 5120, exactly one block.
  std::string big(5120 - 14, 'b');
  int32_t spare = 0, result = -1;
  CSD_WRITE_RECORD(handle, 1, big.data(), int16_t(big.size()), &spare, &result);
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(rec->got.empty());
  CSD_WRITE_RECORD(handle, 2, "", 0, &spare, &result);  // 14 more bytes
  EXPECT_EQ(result, 0);
  ASSERT_EQ(rec->got.size(), 2u);  // the flush: request and block
  const Bytes& m = rec->got[0];
  EXPECT_EQ(qor::ld_i16(m.data() + req::kCode), 97);
  // For request 97 this field holds the number of entries in the block, not a sheet.
  EXPECT_EQ(qor::ld_i16(m.data() + req::kSheet), 1);
  const Bytes& block = rec->got[1];
  ASSERT_EQ(block.size(), 5120u);
  // The header of a record entry is 142 in two bytes, the handle in six, the record number in four
  // and the data length in two, 14 bytes together.
  EXPECT_EQ(qor::ld_i16(block.data()), 142);
  EXPECT_EQ(0, std::memcmp(block.data() + 2, handle, 6));
  EXPECT_EQ(qor::ld_i32(block.data() + 8), 1);
  EXPECT_EQ(qor::ld_i16(block.data() + 12), 5106);
  // The last byte of the block is still data, so nothing was cut off to make the entry fit.
  EXPECT_EQ(block[5119], 'b');

  // An entry larger than a block never fits: result 1, nothing sent.
  rec->got.clear();
  // With its header this entry needs 5134 bytes, which is too much even for an empty block.
  std::string huge(5120, 'h');
  CSD_WRITE_RECORD(handle, 3, huge.data(), int16_t(huge.size()), &spare, &result);
  EXPECT_EQ(result, 1);
  ASSERT_EQ(rec->got.size(), 2u);  // the pending 14-byte entry was flushed trying
  EXPECT_EQ(qor::ld_i16(rec->got[0].data() + req::kSheet), 1);
}

TEST_F(SheetClient, PendingWritesGoOutBeforeOtherRequestsAndAtTheEnd) {
  SHTDBMGR_BUFF_MDSET(&sdbm, true);
  SHEET_REC s = sheet(5);
  int32_t result = -1;
  PUT_SDBM_DATA(&s, 2, 3, "ABCD", 4, true, &result);
  PUT_SDBM_DATA(&s, 2, 4, "EF", 2, false, &result);
  EXPECT_TRUE(rec->got.empty());
  char buf[4];
  bool found = false;
  // The read makes the client flush first, so the server has the two writes before it is asked for
  // data they may have changed.
  GET_SDBM_DATA(&s, 2, 3, buf, 4, &found, &result);
  // The flush (request 97 with the count, then the block) before the read.
  ASSERT_EQ(rec->got.size(), 3u);
  EXPECT_EQ(qor::ld_i16(rec->got[0].data() + req::kCode), 97);
  EXPECT_EQ(qor::ld_i16(rec->got[0].data() + req::kSheet), 2);
  const Bytes& block = rec->got[1];
  // In order: 16, the first four part bytes (5, 0, 0x5A, 0), record 3, item 2, length 4 and mode
  // 2. Item entries start with 16 where record entries start with 142.
  const uint8_t first[14] = {16, 0, 5, 0, 0x5A, 0, 3, 0, 2, 0, 4, 0, 2, 0};
  EXPECT_EQ(0, std::memcmp(block.data(), first, 14));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.data() + 14), 4), "ABCD");
  // The first entry takes 14 + 4 = 18 bytes and the next follows without a gap. Its record number
  // is at 18 + 6 = 24, its mode at 18 + 12 = 30 and its data at 18 + 14 = 32.
  EXPECT_EQ(qor::ld_i16(block.data() + 18), 16);
  EXPECT_EQ(qor::ld_i16(block.data() + 24), 4);
  EXPECT_EQ(block[18 + 12], 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.data() + 32), 2), "EF");
  EXPECT_EQ(block[34], 0);  // past the used bytes: zeros
  EXPECT_EQ(qor::ld_i16(rec->got[2].data() + req::kCode), 10);

  // Switching buffering off sends what is pending first; so does the unlink.
  rec->got.clear();
  PUT_SDBM_DATA(&s, 2, 5, "G", 1, false, &result);
  SHTDBMGR_BUFF_MDSET(&sdbm, false);
  EXPECT_FALSE(SHTDBMGR_BUFF_MDGET(&sdbm));
  EXPECT_EQ(rec->codes(), (std::vector<int16_t>{97}));
  rec->got.clear();
  SHTDBMGR_BUFF_MDSET(&sdbm, true);
  PUT_SDBM_DATA(&s, 2, 6, "H", 1, false, &result);
  SDBM_UNLNK(&sdbm);
  EXPECT_EQ(rec->codes(), (std::vector<int16_t>{97}));
  // TearDown unlinks `sdbm` again, so the link is restored before the test ends.
  SDBM_LNK(&sdbm);
  SET_SDBM(&sdbm);
}

TEST_F(SheetClient, ARefusedFlushIsAnsweredByTheSheetsNextRequest) {
  // The flush reply comes after the block: answer the block with the kept
  // request.
  Bytes flush_req;
  rec->answer = [&](const Bytes& m) {
    // The size is tested first, so the code is never read from a message that is not a request.
    if (m.size() == 256 && qor::ld_i16(m.data() + req::kCode) == 97) {
      flush_req = m;
      return std::vector<Bytes>{};
    }
    if (m.size() == 5120) return plain(flush_req, 9);
    return plain(m);
  };
  SHTDBMGR_BUFF_MDSET(&sdbm, true);
  SHEET_REC s = sheet(6);
  int32_t result = -1;
  PUT_SDBM_DATA(&s, 1, 1, "Z", 1, false, &result);
  // The buffered write had returned before anything was sent, so its failure can only be told by a
  // later call. This one flushes, gets 9 and returns it without sending request 2.
  WRITE_SHEET(&s, &result);
  EXPECT_EQ(result, 9);  // the write-back is not made: the data did not arrive
  EXPECT_EQ(rec->codes(), (std::vector<int16_t>{97}));
  WRITE_SHEET(&s, &result);  // reported once
  EXPECT_EQ(result, 0);
  EXPECT_EQ(rec->codes(), (std::vector<int16_t>{97, 2}));
}

// -------------------------------------------------------------- sheet messages
// The message channel here is a server link; the recording server plays
// the sheet task.

class SheetMessages : public SheetClient {
 protected:
  // The base SetUp comes first because it registers the server that `channel` links to.
  void SetUp() override {
    SheetClient::SetUp();
    rec->answer = [this](const Bytes& m) {
      std::vector<Bytes> out;
      // Answers a 311-byte message whose request byte is set, unless its code is 999. Answers from
      // the client have that byte 0 and so get no reply.
      if (m.size() == 311 && m[2] == 1 && qor::ld_i16(m.data() + 9) != 999) {
        Bytes r = m;
        r[3] = 0;
        if (!bodies.empty()) {
          // The body starts at byte 11 and runs for 300 bytes, so a prepared body must not be
          // longer than that. When `bodies` is empty the reply repeats the body of the request.
          std::memcpy(r.data() + 11, bodies.front().data(), bodies.front().size());
          bodies.pop_front();
        }
        out.push_back(r);
      }
      // Queued messages go out after the reply to the current message, and once, since the queue
      // is then cleared.
      for (Bytes& q : queued) out.push_back(q);
      queued.clear();
      return out;
    };
    ASSERT_EQ(SRVLNK2(&channel, shtdbmgr::kServerName), 0);
    // The message routines are called with nullptr or with no TCB, so the channel they send on is
    // set here.
    ST_SEND_CMN_SET(&channel);
  }
  void TearDown() override {
    // The channel is unlinked before the base TearDown unregisters its server.
    SRVUNLNK(&channel);
    SheetClient::TearDown();
  }
  // Makes the "sheet task" send `m` (on the next message of the client).
  void deliver(const SHEET_MSG& m) {
    queued.emplace_back(reinterpret_cast<const uint8_t*>(&m), reinterpret_cast<const uint8_t*>(&m) + 311);
    uint8_t block[302] = {};
    int32_t result = 0;
    PIC_SEND_MESSAGE(999, block, &result);  // a nudge the server does not answer
  }
  // The 311-byte messages of the client in sending order, its own requests as well as its answers
  // to delivered messages.
  std::vector<SHEET_MSG> sent() {
    std::vector<SHEET_MSG> v;
    for (const Bytes& b : rec->got)
      if (b.size() == 311 && qor::ld_i16(b.data() + 9) != 999) v.push_back(qor::ld_rec<SHEET_MSG>(b.data()));
    return v;
  }
  TCB channel{};
  // Taken from the front, one for each answered request, so a test must push them in the order in
  // which the client will ask.
  std::deque<Bytes> bodies;
  std::vector<Bytes> queued;
  size_t rec_codes_from = 0;
};

TEST_F(SheetMessages, ACode61MessageGivesItsTextAndSubKind) {
  SHEET_MSG m{};
  m.request = 1;
  qor::st_u32(m.id, 0xCAFE);
  m.code = 61;
  // The sub-kind stands at body offset 10, the text length at 12 and the characters from 13.
  qor::st_i16(m.body + 10, 13);
  m.body[12] = 3;
  std::memcpy(m.body + 13, "ABC", 3);
  deliver(m);
  int32_t code = 0, sub = 0, result = -1;
  SHEET_CELL cell{};
  SHEET_VALUE value{};
  GET_MESSAGE(nullptr, &code, &cell, &value, &sub, &result);
  EXPECT_EQ(code, 61);
  EXPECT_EQ(sub, 13);
  EXPECT_EQ(value.tag, 5);
  EXPECT_EQ(value.v[0], 3);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(value.v + 1), 3), "ABC");

  // The answer carries the kept id, and its text cut to 10 bytes without
  // splitting a double-byte character.
  struct Case { std::string text; std::string at12; };
  // In the second case the double-byte character takes bytes 10 and 11. A cut at 10 would keep its
  // first half alone, so the text ends after 9 bytes.
  for (const Case& c : {Case{"123456789012345", "1234567890"},
                        Case{"123456789\x82\xA0xyz", "123456789"}}) {
    rec->got.clear();
    SHEET_VALUE v{};
    v.tag = 5;
    qor::pstr_set(v.v, c.text, 200);
    DISPATCH_MESSAGE(nullptr, 61, &cell, &v, 2, 0);
    auto out = sent();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].request, 0);
    EXPECT_EQ(out[0].answer, 1);
    // DISPATCH_MESSAGE is given no id. It has to use the one remembered from the message that
    // GET_MESSAGE took.
    EXPECT_EQ(qor::ld_u32(out[0].id), 0xCAFEu);
    EXPECT_EQ(qor::ld_i16(out[0].body + 236), 2);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(out[0].body + 13), out[0].body[12]), c.at12);
  }
}

TEST_F(SheetMessages, StartUpWaitTakesPage40OnlyBeforeTheStart) {
  auto msg = [](int16_t code, int16_t sub) {
    SHEET_MSG m{};
    m.request = 1;
    m.code = code;
    qor::st_i16(m.body + 10, sub);
    return m;
  };
  // 41 starts: sent back, the sheet's part asked (110), code 10.
  SHEET_REC sr{};
  sr.sheet = -1;
  bool first = true;
  int32_t code = 0;
  SHEET_CELL cell{};
  Bytes part(300, 0);
  part[0] = 0x42;
  bodies.push_back(Bytes(300, 0));  // the answer to the 41 sent back
  bodies.push_back(part);           // the answer to 110
  deliver(msg(41, 0));
  EXPECT_TRUE(FIRST_GET_MSG(&sr, &first, &code, &cell));
  EXPECT_FALSE(first);
  EXPECT_EQ(code, 10);
  EXPECT_EQ(sr.part[0], 0x42);
  EXPECT_EQ(sr.sheet, -1);
  // After the start a 40 is passed over; the next 61 is answered at once.
  for (int16_t c : {int16_t(40), int16_t(61)}) {
    SHEET_MSG m = msg(c, 2);
    // Queued without a nudge. They come out with the next message the client sends, which is its
    // answer to the 41, made when FIRST_GET_MSG is called again.
    queued.emplace_back(reinterpret_cast<uint8_t*>(&m), reinterpret_cast<uint8_t*>(&m) + 311);
  }
  rec_codes_from = rec->got.size();
  EXPECT_FALSE(FIRST_GET_MSG(&sr, &first, &code, &cell));
  EXPECT_EQ(code, 61);
  std::vector<int16_t> answered;
  // Byte 8 is the answer flag and the code is at byte 9, so this picks out the client's answers
  // and passes over its requests.
  for (size_t i = rec_codes_from; i < rec->got.size(); ++i)
    if (rec->got[i].size() == 311 && rec->got[i][8] == 1) answered.push_back(qor::ld_i16(rec->got[i].data() + 9));
  // The 41 comes first because its answer was still owing from the first call. The 40 is answered
  // too, although it is passed over.
  EXPECT_EQ(answered, (std::vector<int16_t>{41, 40, 61}));
}

TEST_F(SheetMessages, PageOverflowSends41Then40ThenRequest80) {
  SHEET_CELL cell{0, 0, 3, 4, 51};
  SHEET_VALUE value{};
  SHEET_MAX_CHECK(nullptr, 50, &cell, &value, 3);
  auto out = sent();
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].code, 41);
  EXPECT_EQ(out[1].code, 40);
  EXPECT_EQ(out[2].code, 80);
  SHEET_CELL moved = qor::ld_rec<SHEET_CELL>(out[1].body);
  EXPECT_EQ(moved.page, 4);
  EXPECT_EQ(moved.line, 1);
  EXPECT_EQ(qor::ld_i16(out[2].body), -1);
  EXPECT_EQ(cell.page, 3);  // the caller's cell is not changed

  rec->got.clear();
  cell.line = 50;
  SHEET_MAX_CHECK(nullptr, 50, &cell, &value, 3);
  EXPECT_TRUE(sent().empty());
}

TEST_F(SheetMessages, TypedSendersAndFormats) {
  SHEET_CELL cell{0, 0, 2, 1, 7};
  // The text is 60 characters long and is cut to 40. Tag 5 stands at body offset 10, the length at
  // 11.
  SEND_ST40(nullptr, &cell, 9, text("0123456789012345678901234567890123456789ABCDEFGHIJKLMNOPQRST").raw());
  SEND_LR(nullptr, &cell, 3, 2.5);
  // This call takes no page, yet the message names page 1. The last argument -30 gives 0 at body
  // offset 12, and 2 gives 6.
  CHG_HORI_KETA(nullptr, 6, -30);
  CHG_HORI_KETA(nullptr, 6, 2);
  auto out = sent();
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0].code, 20);
  EXPECT_EQ(qor::ld_i16(out[0].body + 6), 9);  // the item
  EXPECT_EQ(out[0].body[10], 5);
  EXPECT_EQ(out[0].body[11], 40);
  EXPECT_EQ(qor::ld_i16(out[0].body + 236), 13);
  EXPECT_EQ(out[1].body[10], 4);
  EXPECT_EQ(qor::ld_f64(out[1].body + 11), 2.5);
  EXPECT_EQ(out[2].code, 71);
  EXPECT_EQ(qor::ld_i16(out[2].body + 4), 1);  // page 1
  EXPECT_EQ(qor::ld_i16(out[2].body + 6), 6);
  EXPECT_EQ(qor::ld_i16(out[2].body + 12), 0);
  EXPECT_EQ(qor::ld_i16(out[3].body + 12), 6);
}

TEST_F(SheetMessages, ButtonsAndHiding) {
  Bytes b(300, 0);
  // Button 3 is answered by byte 2 of the reply body, as buttons count from 1. The body has 300
  // bytes, so 0 and 301 have no byte and give false.
  b[2] = 1;
  bodies.push_back(b);
  EXPECT_TRUE(REQUEST_BOTAN(3));
  bodies.push_back(Bytes(300, 0));
  EXPECT_FALSE(REQUEST_BOTAN(3));
  EXPECT_FALSE(REQUEST_BOTAN(0));
  EXPECT_FALSE(REQUEST_BOTAN(301));

  rec->got.clear();
  Bytes first(300, 0), second(300, 0);
  // The body of the first reply, to code 16, has to be sent back in the 111 request. This mark
  // shows that it was.
  first[5] = 0x44;
  // Byte 1 set in the reply to 111 goes with result 0.
  second[1] = 1;
  bodies.push_back(first);
  bodies.push_back(second);
  int32_t result = -1;
  SHEET_HIDESHEET(&result);
  EXPECT_EQ(result, 0);
  auto out = sent();
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].code, 16);
  EXPECT_EQ(qor::ld_i16(out[0].body + 236), 12);
  EXPECT_EQ(out[1].code, 111);
  EXPECT_EQ(out[1].body[5], 0x44);  // the first reply's body
}

}  // namespace
