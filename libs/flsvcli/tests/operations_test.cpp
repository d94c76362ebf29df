// The folder, form and sheet operations against the FLSVC stand-in: in
// process (with the requests recorded on the way) and through a host that
// serves it over the session's socket.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "flsvcli/flsvcli.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/host.h"
#include "qortest/tempdir.h"
#include "recorder.h"

namespace {

namespace fs = std::filesystem;

std::string view(const uint8_t* p) { return std::string(qor::pstr_view(p)); }
// Reduces recorded blocks to their request codes, the first 16 bits of each, in sending order, so
// a test can compare a whole conversation at once.
std::vector<int16_t> codes(const std::vector<nubex::Bytes>& sent) {
  std::vector<int16_t> v;
  for (auto& b : sent) v.push_back(qor::ld_i16(b.data()));
  return v;
}
// Returns the host path rather than the suite path, so that a test can later ask the file system
// whether the file survived.
fs::path put_file(const char* suite_path) {
  fs::path p = qor::host_path(suite_path).path;
  fs::create_directories(p.parent_path());
  qortest::write_file(p, "x");
  return p;
}

// Every test starts with forms 4 and 5, alike except for form name and ftap. The ftap decides both
// the folder asked for and whether list entries carry a tag: 6 is a tagged type, 10 is not.
class Operations : public ::testing::Test {
 protected:
  void SetUp() override {
    rec_ = fwtest::record_server("FLSVC", flsvc::make_server());
    ASSERT_EQ(FLSVCSTT(), 0);
    flsvc::set_folder(6, "B:\\DATA6");
    flsvc::set_folder(10, "B:\\SHEETS");
    flsvc::Form tagged;
    tagged.ftap = 6;
    tagged.app_name = "M8861FOM";
    tagged.form_name = "座標面積計算書";
    // Too large for 16 bits, so the value only comes back intact if GET_FPSA reads a full signed
    // 32-bit field.
    tagged.fpsa1 = -70000;
    tagged.fpsa2 = 12;
    flsvc::put_form(4, tagged);
    flsvc::Form plain = tagged;
    plain.ftap = 10;
    plain.form_name = "plain";
    flsvc::put_form(5, plain);
  }
  void TearDown() override {
    FLSVCEND();
    nubex::unregister_server("FLSVC");
  }
  qortest::TempWorkspace ws_;
  std::shared_ptr<fwtest::Recording> rec_;
};

}  // namespace

TEST_F(Operations, NewSheetKindCodesFormAndFields) {
  struct Case {
    int16_t kind;
    int32_t form;
    int16_t code;
    int16_t stored_form;
  };
  // Kinds without a code of their own, such as 4, 12 and -3, fall to 99. The last two rows show
  // that form numbers of 0 and below are stored as 0.
  for (const Case& c : std::vector<Case>{{0, 4, 0, 4}, {1, 4, 0, 4}, {8, 4, 0, 4}, {2, 4, 1, 4},
                                         {3, 4, 1, 4}, {7, 4, 2, 4}, {6, 4, 3, 4}, {4, 4, 99, 4},
                                         {5, 4, 99, 4}, {12, 4, 99, 4}, {-3, 4, 99, 4},
                                         {1, -1, 0, 0}, {1, 0, 0, 0}}) {
    S_INF s{};
    s.kind = c.kind;
    s.form = c.form;
    qor::pstr_set(s.user_name, "利用者", 20);
    qor::pstr_set(s.note, "覚え書き", 60);
    int32_t sheet = -1;
    // Empties the recording, so that the next take holds this round's requests alone.
    rec_->take();
    ASSERT_EQ(ZNEWSHET(&s, &sheet), 0) << c.kind;
    auto sent = rec_->take();
    // Request 46 has to come first, because the four field requests need the sheet number it
    // answers.
    EXPECT_EQ(codes(sent), (std::vector<int16_t>{46, 601, 603, 605, 607})) << c.kind;
    EXPECT_EQ(qor::ld_i16(sent[0].data() + 2), 1);
    EXPECT_EQ(qor::ld_i16(sent[0].data() + 4), c.code) << c.kind;
    ASSERT_GT(sheet, 0);
    flsvc::Sheet got = flsvc::get_sheet(int16_t(sheet));
    EXPECT_EQ(got.form, c.stored_form) << c.kind;
    EXPECT_EQ(got.type, c.code);
    EXPECT_EQ(got.user_name, "利用者");
    EXPECT_EQ(got.note, "覚え書き");
    // The stamp: a plausible year, month and hundredths.
    EXPECT_GE(qor::ld_i32(sent[4].data() + 4), 2020);
    // Month is the second stamp value, at 4 + 4 * 1 = 8, and hundredths the seventh, at 28.
    // Nanoseconds divided by 10000000 give 0 to 99.
    int32_t month = qor::ld_i32(sent[4].data() + 8), hundredths = qor::ld_i32(sent[4].data() + 28);
    EXPECT_TRUE(month >= 1 && month <= 12);
    EXPECT_TRUE(hundredths >= 0 && hundredths <= 99);
  }
}

TEST_F(Operations, SheetAndFormRecords) {
  flsvc::Sheet s;
  s.form = 4;
  // ZGETSHET keeps only the last decimal digit of the type, so 21 reads back as kind 1.
  s.type = 21;
  s.user_name = "佐藤";
  s.note = "note";
  flsvc::put_sheet(30, s);
  S_INF r;
  // The filler would show through in any field that ZGETSHET failed to overwrite.
  std::memset(&r, 0xEE, sizeof r);
  ASSERT_EQ(ZGETSHET(30, &r), 0);
  EXPECT_EQ(r.kind, 1);
  EXPECT_EQ(r.form, 4);
  EXPECT_EQ(view(r.user_name), "佐藤");
  EXPECT_EQ(view(r.note), "note");
  EXPECT_EQ(codes(rec_->take()), (std::vector<int16_t>{600, 614, 602, 604}));

  FORM_INF f{};
  ASSERT_EQ(ZGETFORM(4, &f), 0);
  // Reading by raw offset pins the record layout: ftap at 0, a 9-byte name at 2, a 21-byte name at
  // 11, then two 32-bit values at 32 and 36.
  const uint8_t* raw = reinterpret_cast<const uint8_t*>(&f);
  EXPECT_EQ(qor::ld_i16(raw), 6);
  EXPECT_EQ(view(raw + 2), "M8861FOM");
  EXPECT_EQ(view(raw + 11), "座標面積計算書");
  EXPECT_EQ(qor::ld_i32(raw + 32), -70000);
  EXPECT_EQ(qor::ld_i32(raw + 36), 12);
  EXPECT_EQ(codes(rec_->take()), (std::vector<int16_t>{500, 502, 504, 506}));
}

TEST_F(Operations, FormSearchesKeepTheirFirstEightCharacters) {
  flsvc::Form other;
  other.ftap = 1;
  other.app_name = "M8861FOM";
  flsvc::put_form(9, other);
  qor::PStr name("M8861FOMLONG");
  int32_t form = 0;
  ASSERT_EQ(ZSRHFAPN(name.raw(), &form), 0);
  EXPECT_EQ(form, 4);
  auto sent = rec_->take();
  // The length byte sits at offset 2 and the eight characters at 3 to 10, which is why the form
  // number is answered at 11.
  EXPECT_EQ(fwtest::str(sent[0], 2, 9), "\x08" "M8861FOM");
  std::vector<int32_t> found;
  // The continuation passes no name and relies on the one ZSRHFAPN kept. Three forms match, so the
  // third call answers -1 and ends the loop; the limit of 4 stops a search that never ends.
  for (int i = 0; i < 4 && form > 0; ++i) {
    found.push_back(form);
    ASSERT_EQ(ZSRHFNXT(&form), 0);
  }
  EXPECT_EQ(found, (std::vector<int32_t>{4, 5, 9}));
  EXPECT_EQ(form, -1);
  qor::PStr none("NOSUCH");
  // No match is not a failure: the status stays 0 and the service's answer 0 is turned into -1.
  ASSERT_EQ(ZSRHFAP2(none.raw(), &form), 0);
  EXPECT_EQ(form, -1);
}

TEST_F(Operations, DataFilePathsAndCount) {
  flsvc::Sheet s;
  s.form = 4;
  s.files = {"hdtABCD0001.HAN", "dupB.DAT"};
  flsvc::put_sheet(31, s);
  int32_t n = 0;
  ASSERT_EQ(ZGETSDCN(31, &n), 0);
  EXPECT_EQ(n, 2);
  uint8_t path[81] = {};
  ASSERT_EQ(ZGETSDAT(31, 1, path), 0);
  EXPECT_EQ(view(path), "B:\\DATA6\\hdtABCD0001.HAN");  // the tag stays
  // 75 characters and the backslash make 76, leaving room for four characters of the entry.
  flsvc::set_folder(6, std::string(75, 'L'));
  ASSERT_EQ(ZGETSDAT(31, 2, path), 0);
  EXPECT_EQ(view(path), std::string(75, 'L') + "\\dupB");  // cut to 80
}

TEST_F(Operations, DeleteSheetRemovesOnlyBareFileNamesInTheFormsFolder) {
  fs::path tagged = put_file("B:\\DATA6\\ABCD0001.HAN");
  fs::path main = put_file("B:\\DATA6\\MAIN.DAT");
  // Named like the list entry with its tag still on; it must survive, since for form 4 the tag is
  // taken off before deletion.
  fs::path whole = put_file("B:\\DATA6\\hdtABCD0001.HAN");
  fs::path outside = put_file("B:\\SECRET.DAT");
  flsvc::Sheet s;
  s.form = 4;  // FTAP 6: entries carry a tag
  s.data_name = "MAIN.DAT";
  // Only the first entry leads to a deletion. The next three are empty or no longer than a tag,
  // and the last two still hold a backslash once the tag is gone, so bare_file_name refuses them.
  s.files = {"hdtABCD0001.HAN", "hdt", "", "xx", "hdt..\\SECRET.DAT", "hdtSUB\\F.DAT"};
  flsvc::put_sheet(40, s);
  flsvc::place_sheet(1, 2, 40);
  rec_->take();
  ASSERT_EQ(ZDELSHET(40), 0);
  EXPECT_FALSE(fs::exists(tagged));
  EXPECT_FALSE(fs::exists(main));
  EXPECT_TRUE(fs::exists(whole));
  EXPECT_TRUE(fs::exists(outside));
  EXPECT_TRUE(fs::is_directory(qor::host_path("B:\\DATA6").path));
  EXPECT_FALSE(flsvc::has_sheet(40));
  std::vector<std::string> deleted;
  // In request 3002 the path starts at offset 4, because offset 2 is kept for the service's
  // status.
  for (auto& b : rec_->take())
    if (qor::ld_i16(b.data()) == 3002) deleted.push_back(std::string(qor::pstr_view(b.data() + 4)));
  // The data name goes before the list items.
  EXPECT_EQ(deleted, (std::vector<std::string>{"B:\\DATA6\\MAIN.DAT", "B:\\DATA6\\ABCD0001.HAN"}));

  // A form of another type: the entry is the file name whole.
  s.form = 5;
  // Form 5 has ftap 10, so folder 10 is pointed at the directory where the untagged file lies. The
  // empty data name below is refused and sends no deletion.
  flsvc::set_folder(10, "B:\\DATA6");
  s.data_name = "";
  s.files = {"hdtABCD0001.HAN"};
  flsvc::put_sheet(41, s);
  ASSERT_EQ(ZDELSHET(41), 0);
  EXPECT_FALSE(fs::exists(whole));
}

TEST_F(Operations, DeleteSheetWithoutFilesStillRemovesItAndNoSheetIsRefused) {
  flsvc::Sheet s;
  s.form = 5;
  flsvc::put_sheet(42, s);
  flsvc::place_sheet(1, 1, 42);
  rec_->take();
  ASSERT_EQ(ZDELSHET(42), 0);
  // Form, type and folder are looked up first, then data name and item count. With neither a name
  // nor items there is no 610 or 3002, and the sheet is located (47) before it is removed (20).
  EXPECT_EQ(codes(rec_->take()), (std::vector<int16_t>{600, 500, 92, 608, 613, 47, 20}));
  EXPECT_FALSE(flsvc::has_sheet(42));

  // A sheet is really stored under -1, so its survival and the empty recording prove that ZDELSHET
  // returned before sending anything.
  flsvc::put_sheet(-1, s);
  EXPECT_NE(ZDELSHET(-1), 0);
  EXPECT_TRUE(rec_->take().empty());
  EXPECT_TRUE(flsvc::has_sheet(-1));
}

// The same client over the session's socket, with the service hosted by
// qorhost; the cabinet outlives the link.
TEST(OperationsHosted, FoldersAndSheetsThroughTheHost) {
  qortest::HostWorkspace host;
  auto init = host.init();
  ASSERT_EQ(init.code, 0) << init.out;
  ASSERT_TRUE(host.open());
  // 16 is the folder kind that ZGETWDIR asks for.
  flsvc::set_folder(16, "D:\\WORK");
  flsvc::Form f;
  f.ftap = 6;
  flsvc::put_form(4, f);
  ASSERT_TRUE(host.serve({flsvc::kServerName}));
  ASSERT_EQ(FLSVCSTT(), 0);
  uint8_t path[81] = {};
  ASSERT_EQ(ZGETWDIR(path), 0);
  EXPECT_EQ(view(path), "D:\\WORK\\");
  S_INF s{};
  s.kind = 6;
  s.form = 4;
  qor::pstr_set(s.user_name, "hosted", 20);
  int32_t sheet = 0;
  ASSERT_EQ(ZNEWSHET(&s, &sheet), 0);
  // Linking anew between writing and reading shows that the sheet does not depend on the link it
  // was made over.
  ASSERT_EQ(FLSVCEND(), 0);
  ASSERT_EQ(FLSVCSTT(), 0);
  S_INF back{};
  ASSERT_EQ(ZGETSHET(sheet, &back), 0);
  // Kind 6 was sent as code 3, and reading gives 3 % 10 = 3: the kind does not survive the round
  // trip.
  EXPECT_EQ(back.kind, 3);
  EXPECT_EQ(back.form, 4);
  EXPECT_EQ(view(back.user_name), "hosted");
  ASSERT_EQ(ZDELSHET(sheet), 0);
  FLSVCEND();
  EXPECT_FALSE(flsvc::has_sheet(int16_t(sheet)));
}
