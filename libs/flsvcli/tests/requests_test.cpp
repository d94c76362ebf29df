// Every request of the client as a byte image against a recording server,
// the reply fields each stub reads, and what a failed exchange leaves.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "flsvcli/flsvcli.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "recorder.h"

namespace {

using Bytes = nubex::Bytes;

// Builds the two-byte image that st_i16 writes. The cast keeps the low 16 bits, so 70000 goes out
// as 4464 (70000 - 65536), and -1 becomes two 0xFF bytes.
std::string i16(int v) {
  std::string s(2, '\0');
  qor::st_i16(s.data(), int16_t(v));
  return s;
}
std::string i32(int v) {
  std::string s(4, '\0');
  qor::st_i32(s.data(), v);
  return s;
}
// A text field is one length byte followed by the characters: txt("note") is five bytes, the first
// of them 4, and txt("") is a single zero byte. The length must fit in that one byte.
std::string txt(const std::string& s) { return std::string(1, char(s.size())) + s; }
std::string view(const uint8_t* p) { return std::string(qor::pstr_view(p)); }

// A reply block with fields put at their offsets.
Bytes reply(std::vector<std::pair<size_t, std::string>> fields) {
  // A full block is 1026 bytes and starts as zeros. Fields are copied in list order without a
  // bounds check, so each must end inside the block, and where two overlap the later one wins.
  Bytes b(1026, 0);
  for (auto& [off, s] : fields) std::memcpy(b.data() + off, s.data(), s.size());
  return b;
}

// Gives each test a running link to a recording server. Answers are taken from rec_->canned and
// the blocks received are collected with take(), so a test has to leave both empty before its next
// exchange.
class Requests : public ::testing::Test {
 protected:
  // The server is registered before the link is started, because FLSVCSTT fails while no server
  // has that name.
  void SetUp() override {
    rec_ = fwtest::record_server("FLSVC", nullptr);
    ASSERT_EQ(FLSVCSTT(), 0);
  }
  // This also runs after the test that has already ended the link and unregistered the server, so
  // both calls can come a second time.
  void TearDown() override {
    FLSVCEND();
    nubex::unregister_server("FLSVC");
  }
  // Runs `call` with `answer` queued and gives the one block it sent.
  Bytes sent(const std::function<void()>& call, const Bytes& answer = Bytes(1026, 0)) {
    // The answer has to be queued before the call, since the exchange happens inside it. Clearing
    // the queue afterwards keeps an answer that was not used from serving the next call.
    rec_->canned.push_back(answer);
    call();
    auto s = rec_->take();
    rec_->canned.clear();
    // A stub must send exactly one block. When nothing was sent an empty Bytes comes back, which
    // the caller's size check can catch without indexing an empty list.
    EXPECT_EQ(s.size(), 1u);
    return s.empty() ? Bytes() : s[0];
  }
  qortest::TempWorkspace ws_;
  std::shared_ptr<fwtest::Recording> rec_;
};

}  // namespace

TEST_F(Requests, RequestImages) {
  // One stub call with the request code expected at offset 0 and the expected bytes at their
  // offsets in the block.
  struct Case {
    const char* what;
    std::function<void()> call;
    int16_t code;
    std::vector<std::pair<size_t, std::string>> fields;
  };
  // These only receive output here; their values are not checked in this test. The lambdas hold
  // them by reference, so they must outlive the loop that runs the cases.
  int32_t v = 0, w = 0, x = 0;
  uint8_t t[81] = {};
  uint8_t byte = 0;
  // Inputs longer than their fields: 50 characters go into a field that keeps 41, and 12 into one
  // that keeps 8.
  qor::PStr name12("ABCDEFGHIJKL"), long50(std::string(50, 'D')), path("B:\\X\\Y.DAT");
  std::vector<Case> cases = {
      {"SET_DIR_TYPE cut to 41", [&] { SET_DIR_TYPE(long50.raw()); }, -6,
       {{2, txt(std::string(41, 'D'))}}},
      {"DIR_TYPE", [&] { DIR_TYPE(t); }, -5, {}},
      {"REM_TOOL", [&] { REM_TOOL(1, 7, 8, 9); }, 20, {{2, i16(1)}, {4, i16(7)}, {6, i16(8)}, {8, i16(9)}}},
      {"MAKECTOL", [&] { MAKECTOL(1, 3, &v); }, 46, {{2, i16(1)}, {4, i16(3)}}},
      {"GET_SCHN", [&] { GET_SCHN(1, 21, &v, &w, &x); }, 47, {{2, i16(1)}, {4, i16(21)}}},
      {"GET_SCHN2 sheet 70000", [&] { GET_SCHN2(3, 70000, &v, &w, &x); }, 47,
       {{2, i16(3)}, {4, i16(70000 & 0xFFFF)}}},
      {"SUB_DIR", [&] { SUB_DIR(1, 16, path.raw()); }, 90,
       {{2, i16(1)}, {4, i16(16)}, {6, txt("B:\\X\\Y.DAT")}}},
      {"SUB_DIR_91", [&] { SUB_DIR_91(3, 0, t); }, 91, {{2, i16(3)}, {4, i16(0)}}},
      {"ZGET_DIR", [&] { ZGET_DIR(1, 5, t); }, 92, {{2, i16(1)}, {4, i16(5)}}},
      {"ZGETDIR", [&] { ZGETDIR(1, 2, t); }, 92, {{2, i16(1)}, {4, i16(2)}}},
      {"ZGETSDIR", [&] { ZGETSDIR(t); }, 92, {{2, i16(1)}, {4, i16(10)}}},
      {"ZGETWDIR", [&] { ZGETWDIR(t); }, 92, {{2, i16(1)}, {4, i16(16)}}},
      {"ZGETENVD", [&] { ZGETENVD(t); }, 92, {{2, i16(1)}, {4, i16(12)}}},
      {"GET_UNAM", [&] { GET_UNAM(4, t); }, 99, {{2, i16(4)}}},
      {"GET_FTAP", [&] { GET_FTAP(4, &v); }, 500, {{2, i16(4)}}},
      {"GET_FANA", [&] { GET_FANA(4, t); }, 502, {{2, i16(4)}}},
      {"GET_FNAP", [&] { GET_FNAP(4, t); }, 504, {{2, i16(4)}}},
      {"GET_FPSA", [&] { GET_FPSA(4, &v, &w); }, 506, {{2, i16(4)}}},
      {"GET_SFCA", [&] { GET_SFCA(21, &v); }, 600, {{2, i16(21)}}},
      {"SET_SFCA", [&] { SET_SFCA(21, 4); }, 601, {{2, i16(21)}, {4, i16(4)}}},
      {"GET_SUNA", [&] { GET_SUNA(21, t); }, 602, {{2, i16(21)}}},
      {"SET_SUNA cut to 20", [&] { qor::PStr s(std::string(25, 'U')); SET_SUNA(21, s.raw()); }, 603,
       {{2, i16(21)}, {4, txt(std::string(20, 'U'))}}},
      {"GET_SNA", [&] { GET_SNA(21, t); }, 604, {{2, i16(21)}}},
      {"SET_SNA", [&] { qor::PStr s("note"); SET_SNA(21, s.raw()); }, 605,
       {{2, i16(21)}, {4, txt("note")}}},
      {"SET_SPDA", [&] { SET_SPDA(21, 2024, 2, 29, 23, 59, 58, 99); }, 607,
       {{2, i16(21)}, {4, i32(2024) + i32(2) + i32(29) + i32(23) + i32(59) + i32(58) + i32(99)}}},
      {"GET_SDNA", [&] { GET_SDNA(21, t); }, 608, {{2, i16(21)}}},
      {"GET_SDFA", [&] { GET_SDFA(21, 2, t); }, 610, {{2, i16(21)}, {4, i16(2)}}},
      {"GET_SDCA", [&] { GET_SDCA(21, &v); }, 613, {{2, i16(21)}}},
      {"GET_SDTA", [&] { GET_SDTA(21, &v); }, 614, {{2, i16(21)}}},
      {"SRC_FANM cut to 8", [&] { qor::PStr s("M8861FOMXYZW"); SRC_FANM(s.raw(), &v); }, 802,
       {{2, txt("M8861FOM")}}},
      {"NXT_FANM", [&] { NXT_FANM(name12.raw(), &v); }, 805, {{2, txt("ABCDEFGH")}}},
      {"SRC_FANM2", [&] { SRC_FANM2(name12.raw(), &v); }, 808, {{2, txt("ABCDEFGH")}}},
      {"NXT_FANM2", [&] { NXT_FANM2(name12.raw(), &v); }, 809, {{2, txt("ABCDEFGH")}}},
      {"FILEUTIL", [&] { FILEUTIL(); }, 3000, {}},
      {"FILEUTIL_3001", [&] { FILEUTIL_3001(); }, 3001, {}},
      {"FILEUTIL_DELETE", [&] { FILEUTIL_DELETE(path.raw()); }, 3002,
       {{2, i16(0)}, {4, txt("B:\\X\\Y.DAT")}}},
      {"FILEUTIL_3003", [&] { FILEUTIL_3003(); }, 3003, {}},
      {"FILEUTIL_3004", [&] { FILEUTIL_3004(); }, 3004, {}},
      {"FILEUTIL_3005", [&] { FILEUTIL_3005(&v); }, 3005, {{2, i16(0)}}},
      {"FILEUTIL_3006", [&] { FILEUTIL_3006(7, t); }, 3006, {{2, i16(7)}, {4, txt("")}}},
      {"FILEUTIL_4000 cut to 41", [&] { FILEUTIL_4000(long50.raw()); }, 4000,
       {{2, txt(std::string(41, 'D'))}}},
      {"FILEUTIL_4001", [&] { FILEUTIL_4001(&byte); }, 4001, {}},
  };
  for (auto& c : cases) {
    Bytes s = sent(c.call);
    // Stops the test on a block of the wrong size, before the code and the fields are read from
    // it.
    ASSERT_EQ(s.size(), 1026u) << c.what;
    EXPECT_EQ(qor::ld_i16(s.data()), c.code) << c.what;
    // Collects the ranges that may hold data, starting with the two code bytes.
    std::vector<std::pair<size_t, size_t>> named{{0, 2}};
    for (auto& [off, bytes] : c.fields) {
      EXPECT_EQ(fwtest::str(s, off, bytes.size()), bytes) << c.what << " at " << off;
      named.push_back({off, bytes.size()});
    }
    // Everything outside the named ranges must be zero, so a stray byte or the uncut tail of a
    // long text fails the case. DIR_TYPE names no field, so bytes 2 to 1025 must all be zero.
    EXPECT_TRUE(fwtest::zero_except(s, named)) << c.what;
  }
}

TEST_F(Requests, ReplyFieldsAndTheirWidening) {
  int32_t v = 0, w = 0, x = 0;
  // One length byte and up to 80 characters.
  uint8_t t[81] = {};
  // The second text at 11 is a decoy; the first ends at byte 8, so the two do not overlap and the
  // result shows which offset was read.
  sent([&] { DIR_TYPE(t); }, reply({{2, txt("D:\\ALT")}, {11, txt("wrong place")}}));
  EXPECT_EQ(view(t), "D:\\ALT");
  // The literal is split after \x03 because A is a hex digit and would otherwise be taken into the
  // escape.
  sent([&] { qor::PStr n("APP"); SRC_FANM(n.raw(), &v); }, reply({{2, "\x03" "APP"}, {11, i16(9)}}));
  EXPECT_EQ(v, 9);  // read at 11, not 2
  // The fields overlap on purpose: the text at 4 covers bytes 4 to 11 and the one at 6 is laid
  // over it, so the right name comes out only when reading starts at 6.
  sent([&] { GET_SDFA(1, 1, t); }, reply({{4, txt("at four")}, {6, txt("hdtA.HAN")}}));
  EXPECT_EQ(view(t), "hdtA.HAN");
  sent([&] { GET_SUNA(1, t); }, reply({{4, txt("user")}}));
  EXPECT_EQ(view(t), "user");
  sent([&] { GET_SNA(1, t); }, reply({{4, txt(std::string(70, 'n'))}}));
  EXPECT_EQ(view(t), std::string(60, 'n'));  // a length byte over the capacity is cut
  sent([&] { GET_SFCA(1, &v); }, reply({{4, i16(-1)}}));
  EXPECT_EQ(v, 65535);  // unsigned
  // Three adjacent 16-bit fields go to three separate outputs; the -1 in the first must arrive as
  // 65535, without sign extension.
  sent([&] { GET_SCHN(1, 1, &v, &w, &x); }, reply({{6, i16(-1)}, {8, i16(2)}, {10, i16(3)}}));
  EXPECT_EQ(v, 65535);
  EXPECT_EQ(w, 2);
  EXPECT_EQ(x, 3);
  // Neither value fits in 16 bits, so a read that is too narrow would show; the negative one also
  // checks the sign.
  sent([&] { GET_FPSA(1, &v, &w); }, reply({{4, i32(-70000)}, {8, i32(123456)}}));
  EXPECT_EQ(v, -70000);
  EXPECT_EQ(w, 123456);
  qor::PStr p("B:\\A.DAT");
  int32_t st = 0;
  // The routine's return value is the status field at offset 2 of the reply, not only the outcome
  // of the exchange.
  sent([&] { st = FILEUTIL_DELETE(p.raw()); }, reply({{2, i16(-1)}}));
  EXPECT_EQ(st, -1);  // signed
  sent([&] { FILEUTIL_3005(&v); }, reply({{2, i16(-2)}}));
  EXPECT_EQ(v, -2);
  uint8_t b = 0;
  sent([&] { FILEUTIL_4001(&b); }, reply({{2, "\x7F"}}));
  EXPECT_EQ(b, 0x7F);
  sent([&] { FILEUTIL_3006(1, t); }, reply({{4, txt("C:\\TEMP")}}));
  EXPECT_EQ(view(t), "C:\\TEMP");
}

TEST_F(Requests, FolderRoutinesAppendOneBackslashWhenItFits) {
  struct Case {
    std::string answer, expect;
  };
  // The caller's buffer holds 80 characters. A folder of 80 leaves no room and comes back
  // unchanged, while one of 79 gets the backslash as its 80th character.
  std::string full80(80, 'F');
  for (const Case& c : std::vector<Case>{{"D:\\WORK", "D:\\WORK\\"},
                                         {"", "\\"},
                                         {full80, full80},
                                         {std::string(79, 'G'), std::string(79, 'G') + "\\"}}) {
    uint8_t t[81] = {};
    sent([&] { ZGETWDIR(t); }, reply({{6, txt(c.answer)}}));
    EXPECT_EQ(view(t), c.expect) << c.answer;
    sent([&] { ZGETSDIR(t); }, reply({{6, txt(c.answer)}}));
    EXPECT_EQ(view(t), c.expect) << c.answer;
  }
}

// The unique path of a work number: the folder request under the number's
// mode and kind, then the name request under the same mode, joined by "\".
TEST_F(Requests, UniquePathAsksFolderAndNameUnderTheNumbersModeAndKind) {
  struct Case {
    int32_t n, mode, kind;
  };
  // The values stand on both sides of each change of rule: 0 and 49 ask mode 1 with the number
  // itself as kind, 50 and 97 ask mode 3 with kind 0, 98 asks kind 12, and 99 and 150 ask kind 16.
  for (const Case& c : std::vector<Case>{{0, 1, 0}, {49, 1, 49}, {50, 3, 0}, {97, 3, 0},
                                         {98, 1, 12}, {99, 1, 16}, {150, 1, 16}}) {
    // Answers are queued in the order of the requests: the folder, read at offset 6, then the
    // name, read at offset 4.
    rec_->canned.push_back(reply({{6, txt("B:\\FLSVC\\K0")}}));
    rec_->canned.push_back(reply({{4, txt("QU000007")}}));
    uint8_t t[81] = {};
    EXPECT_EQ(ZGETUNIQ(c.n, t), 0);
    auto s = rec_->take();
    rec_->canned.clear();
    ASSERT_EQ(s.size(), 2u) << c.n;
    EXPECT_EQ(qor::ld_i16(s[0].data()), 92);
    // Four bytes from offset 2 cover both the mode and the kind.
    EXPECT_EQ(fwtest::str(s[0], 2, 4), i16(c.mode) + i16(c.kind)) << c.n;
    EXPECT_EQ(qor::ld_i16(s[1].data()), 99);
    EXPECT_EQ(fwtest::str(s[1], 2, 2), i16(c.mode)) << c.n;
    EXPECT_EQ(view(t), "B:\\FLSVC\\K0\\QU000007") << c.n;
  }
  // A failed exchange leaves the path as it was.
  uint8_t t[81] = {};
  qor::PStr keep("KEEP");
  // Five bytes are the length byte and the four letters of KEEP.
  std::memcpy(t, keep.raw(), 5);
  // Ten bytes instead of 1026 make the exchange fail. The 0xFF filling would show up if any of it
  // were copied to the caller.
  rec_->canned.push_back(Bytes(10, 0xFF));
  EXPECT_NE(ZGETUNIQ(0, t), 0);
  EXPECT_EQ(view(t), "KEEP");
  rec_->take();
}

// A user name that is not one plain name (a separator, a drive, "..", or
// nothing) is refused: the path stays as it was.
TEST_F(Requests, UniquePathRefusesAUserNameThatLeavesTheFolder) {
  for (const char* bad : {"..", "..\\X", "A\\B", "C:EVIL", "../X", ""}) {
    // Both exchanges get full-sized answers, so the refusal comes from the name alone.
    rec_->canned.push_back(reply({{6, txt("B:\\FLSVC\\K0")}}));
    rec_->canned.push_back(reply({{4, txt(bad)}}));
    uint8_t t[81];
    qor::PStr keep("KEEP");
    std::memcpy(t, keep.raw(), 5);
    EXPECT_NE(ZGETUNIQ(98, t), 0) << bad;
    EXPECT_EQ(view(t), "KEEP") << bad;
    // The number of requests is not checked here; both queues are emptied so that nothing carries
    // over to the next name.
    rec_->take();
    rec_->canned.clear();
  }
}

// A short reply, and requests after the link is gone: the failing status,
// the caller's data as it was.
TEST_F(Requests, FailedExchangeLeavesTheCallersDataUnchanged) {
  int32_t v = 77;
  uint8_t t[81];
  qor::PStr keep("KEEP");
  std::memcpy(t, keep.raw(), 5);
  rec_->canned.push_back(Bytes(10, 0xFF));
  EXPECT_NE(GET_SFCA(1, &v), 0);
  EXPECT_EQ(v, 77);
  rec_->canned.push_back(Bytes(10, 0xFF));
  EXPECT_NE(ZGETWDIR(t), 0);
  EXPECT_EQ(view(t), "KEEP");

  FLSVC_REQUEST block{};
  block.code = 600;
  block.data[0] = 0x5A;
  // A copy taken before the exchange lets the whole block be compared, so even a partly
  // overwritten request is noticed.
  FLSVC_REQUEST before = block;
  rec_->canned.push_back(Bytes(10, 0xFF));
  EXPECT_NE(LCSNDRCV(&FLSVC_LINK, &block), 0);
  EXPECT_EQ(std::memcmp(&block, &before, sizeof block), 0);

  // All three requests reached the server; it was the short answers that made them fail. Taking
  // them also empties the record for the check at the end.
  EXPECT_EQ(rec_->take().size(), 3u);

  // From here on there is neither a link nor a server, so the calls below must fail without an
  // exchange.
  FLSVCEND();
  nubex::unregister_server("FLSVC");
  EXPECT_NE(FLSVCSTT(), 0);  // no server of that name
  S_INF s{};
  s.kind = 1;
  int32_t sheet = 5;
  EXPECT_NE(ZNEWSHET(&s, &sheet), 0);
  EXPECT_EQ(sheet, 5);
  FORM_INF f;
  // Fills the form with a known pattern, so an untouched 16-bit field reads back as 0xABAB.
  std::memset(&f, 0xAB, sizeof f);
  EXPECT_NE(ZGETFORM(1, &f), 0);
  EXPECT_EQ(f.ftap, int16_t(0xABAB));
  EXPECT_NE(ZSRHFAPN(keep.raw(), &v), 0);
  EXPECT_EQ(v, 77);
  EXPECT_NE(FILEUTIL_DELETE(keep.raw()), 0);
  EXPECT_NE(DIR_TYPE(t), 0);
  EXPECT_EQ(view(t), "KEEP");
  // None of the calls made after the link ended left a block with the recorder.
  EXPECT_TRUE(rec_->take().empty());
}
