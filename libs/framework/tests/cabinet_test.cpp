// Drawing-cabinet requests and the file-and-folder client under them,
// against the FLSVC stand-in in process.
#include <gtest/gtest.h>

#include <cstring>

#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "framework/framework.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "recorder.h"

namespace {

using fwtest::zero_except;

std::string view(const uint8_t* p) { return std::string(qor::pstr_view(p)); }
qor::PStr P(const std::string& s) { return qor::PStr(s); }

class Cabinet : public ::testing::Test {
 protected:
  void SetUp() override {
    // The recorder sits in front of an in-process service, so a test can check the bytes sent and
    // still get working replies.
    rec_ = fwtest::record_server("FLSVC", flsvc::make_server());
    FLSVCSTT();
    flsvc::set_folder(0, "B:\\FORMS");
    flsvc::set_folder(6, "B:\\DATA6");
    flsvc::Form f;
    f.ftap = 6;
    f.app_name = "M8861FOM";
    f.data_name = "FORM.DAT";
    f.parts = {"hdtX", "dupA.B", "hdtHEAD.HDT"};
    // The records are chained: sheet 21 names form 4, and form 4 names folder 6, which is
    // B:\DATA6. The form's own files are looked up in folder 0, B:\FORMS.
    flsvc::put_form(4, f);
    flsvc::Sheet s;
    s.form = 4;
    s.data_name = "SHEET.DWG";
    flsvc::put_sheet(21, s);
    // take() hands over the recorded blocks and empties the record, so the tests count only their
    // own requests.
    rec_->take();
  }
  void TearDown() override {
    FLSVCEND();
    nubex::unregister_server("FLSVC");
  }
  qortest::TempWorkspace ws_;
  std::shared_ptr<fwtest::Recording> rec_;
};

// Runs first: the kept position values are zero before any ZGETCBCN.
TEST_F(Cabinet, EntryBeforeAnyPositionSendsZeros) {
  // A start value other than 0 shows that the call really writes its result.
  int32_t sheet = -5;
  ZGETCBSN(3, &sheet);
  auto s = rec_->take();
  ASSERT_EQ(s.size(), 1u);
  ASSERT_EQ(s[0].size(), 1026u);
  EXPECT_EQ(qor::ld_i16(s[0].data()), 38);
  EXPECT_EQ(qor::ld_i16(s[0].data() + 2), 1);
  EXPECT_EQ(qor::ld_i16(s[0].data() + 8), 3);
  // Bytes 4 to 7 hold the two kept position values. They are left out of the named ranges on
  // purpose, so this line is what checks that they are zero.
  EXPECT_TRUE(zero_except(s[0], {{0, 2}, {2, 2}, {8, 2}}));
  EXPECT_EQ(sheet, 0);
}

// Table of client calls: a call must send exactly one block, with its code at offset 0, the listed
// fields at their offsets and zeros everywhere else. A stray byte in an unnamed field fails the
// test as surely as a wrong value.
TEST_F(Cabinet, RequestImages) {
  struct Case {
    const char* what;
    std::function<void()> call;
    int16_t code;
    std::vector<std::pair<size_t, std::string>> fields;
  };
  // Builds the two bytes of a field with the same store routine the client uses, so -1 becomes FF
  // FF.
  auto i16 = [](int v) { std::string s(2, '\0'); qor::st_i16(s.data(), int16_t(v)); return s; };
  // Shared scratch outputs for the calls below; the replies are not checked in this test.
  int32_t v;
  uint8_t t[81];
  // The first case passes 0x10004 to show that a number is narrowed to its low 16 bits: 4 is sent.
  // In the text cases the length byte is a literal of its own, because the escape \x0C would
  // otherwise take the following A as another hex digit.
  std::vector<Case> cases = {
      {"GET_FDNA", [&] { GET_FDNA(0x10004, t); }, 508, {{2, i16(4)}}},
      {"GET_FPGA", [&] { GET_FPGA(4, 2, t); }, 511, {{2, i16(4)}, {4, i16(2)}}},
      {"GET_FPCA", [&] { GET_FPCA(4, &v); }, 513, {{2, i16(4)}}},
      {"SET_SDNA cut to 12", [&] { auto p = P("ABCDEFGHIJKLMN"); SET_SDNA(21, p.raw()); }, 609,
       {{2, i16(21)}, {4, "\x0C" "ABCDEFGHIJKL"}}},
      {"SET_SDFA cut to 15", [&] { auto p = P("hdt1234567890123"); SET_SDFA(21, p.raw()); }, 611,
       {{2, i16(21)}, {4, "\x0F" "hdt123456789012"}}},
      {"DEL_SDFA", [&] { DEL_SDFA(21, 2); }, 612, {{2, i16(21)}, {4, i16(2)}}},
      {"GET_SDTA", [&] { GET_SDTA(21, &v); }, 614, {{2, i16(21)}}},
      {"615", [&] { GET_SDTA_615(21, &v); }, 615, {{2, i16(21)}}},
      {"616", [&] { SET_SDTA_616(21, -3); }, 616, {{2, i16(21)}, {4, i16(-3)}}},
      {"GET_TCP", [&] { GET_TCP(1, &v); }, 43, {{2, i16(1)}}},
      {"GET_ICP", [&] { GET_ICP(1, 7, &v); }, 45, {{2, i16(1)}, {4, i16(7)}}},
      {"GET_LCNT", [&] { GET_LCNT(1, 7, 8, &v); }, 23, {{2, i16(1)}, {4, i16(7)}, {6, i16(8)}}},
      {"GET_TPN", [&] { GET_TPN(1, 7, 8, 9, &v); }, 38,
       {{2, i16(1)}, {4, i16(7)}, {6, i16(8)}, {8, i16(9)}}},
      {"ZGET_DIR", [&] { ZGET_DIR(1, 16, t); }, 92, {{2, i16(1)}, {4, i16(16)}}},
      {"GET_FTAP", [&] { GET_FTAP(4, &v); }, 500, {{2, i16(4)}}},
      {"GET_SFCA", [&] { GET_SFCA(-1, &v); }, 600, {{2, i16(-1)}}},
      {"GET_SDNA", [&] { GET_SDNA(21, t); }, 608, {{2, i16(21)}}},
      {"GET_SDFA", [&] { GET_SDFA(21, 1, t); }, 610, {{2, i16(21)}, {4, i16(1)}}},
      {"GET_SDCA", [&] { GET_SDCA(21, &v); }, 613, {{2, i16(21)}}},
  };
  for (auto& c : cases) {
    c.call();
    auto s = rec_->take();
    ASSERT_EQ(s.size(), 1u) << c.what;
    ASSERT_EQ(s[0].size(), 1026u) << c.what;
    EXPECT_EQ(qor::ld_i16(s[0].data()), c.code) << c.what;
    std::vector<std::pair<size_t, size_t>> named{{0, 2}};
    for (auto& [off, bytes] : c.fields) {
      // For a text the expected bytes include the length byte, so this checks the cut length as
      // well as the characters.
      EXPECT_EQ(fwtest::str(s[0], off, bytes.size()), bytes) << c.what << " at " << off;
      named.push_back({off, bytes.size()});
    }
    EXPECT_TRUE(zero_except(s[0], named)) << c.what;
  }
}

TEST_F(Cabinet, RepliesOfTheService) {
  uint8_t t[81];
  int32_t v = 0;
  GET_FDNA(4, t);
  EXPECT_EQ(view(t), "FORM.DAT");
  GET_FPCA(4, &v);
  // The count takes in the parts as stored, including "hdtX", which the path lookup passes over.
  EXPECT_EQ(v, 3);
  GET_FPGA(4, 3, t);
  // Parts are numbered from 1, so 3 is the last of the three.
  EXPECT_EQ(view(t), "hdtHEAD.HDT");
  GET_SFCA(21, &v);
  EXPECT_EQ(v, 4);
  GET_FTAP(4, &v);
  EXPECT_EQ(v, 6);
  ZGET_DIR(1, 6, t);
  EXPECT_EQ(view(t), "B:\\DATA6");
  // A 16-bit answer 0xFFFF reaches the caller as 65535.
  SET_SDTA_616(21, -1);
  GET_SDTA_615(21, &v);
  EXPECT_EQ(v, 65535);
}

TEST_F(Cabinet, FullPathsOfFormsAndSheets) {
  uint8_t path[81];
  ZGETFDRF(4, path);
  EXPECT_EQ(view(path), "B:\\FORMS\\FORM.DAT");
  ZGETFDRF(5, path);
  EXPECT_EQ(view(path), "") << "a form without a data name";
  // The part "hdtX" is too short; "hdtHEAD.HDT" is the one.
  ZGETFHND(4, path);
  // The three-letter prefix is taken off and folder 0 put in front: "hdtHEAD.HDT" becomes
  // B:\FORMS\HEAD.HDT.
  EXPECT_EQ(view(path), "B:\\FORMS\\HEAD.HDT");
  flsvc::Form none;
  // Neither a bare prefix nor a prefix with one character counts as a name, so the path comes back
  // empty.
  none.parts = {"hdtX", "hdt"};
  flsvc::put_form(5, none);
  ZGETFHND(5, path);
  EXPECT_EQ(view(path), "");
  ZGETSDRF(21, path);
  // Resolved through the chain: sheet 21, its form 4, the form's folder 6, then the sheet's data
  // name.
  EXPECT_EQ(view(path), "B:\\DATA6\\SHEET.DWG");
}

TEST_F(Cabinet, SheetDrawingNameRelativeToTheFormFolder) {
  auto inside = P("B:\\DATA6\\SUB\\A.DWG");
  ZPUTSDRF(21, inside.raw());
  // The nine characters of "B:\DATA6\" are dropped; the nine that remain fit in the 12 a data name
  // can hold.
  EXPECT_EQ(flsvc::get_sheet(21).data_name, "SUB\\A.DWG");
  auto outside = P("D:\\OTHER\\DRAWING.DWG");
  ZPUTSDRF(21, outside.raw());
  EXPECT_EQ(flsvc::get_sheet(21).data_name, "D:\\OTHER\\DRA") << "unchanged, cut to 12";
  auto sibling = P("B:\\DATA66\\A.DWG");
  ZPUTSDRF(21, sibling.raw());
  // "B:\DATA6" is also the beginning of "B:\DATA66", so the match must end at a separator. Without
  // that, the stored name would lose part of a foreign folder.
  EXPECT_EQ(flsvc::get_sheet(21).data_name, "B:\\DATA66\\A.") << "a longer folder name is not inside";
}

TEST_F(Cabinet, CompanionItemsAreReplaced) {
  flsvc::Sheet s = flsvc::get_sheet(21);
  // The hdt items are both adjacent and apart, so a removal that skips an item when the later ones
  // move up would leave one behind.
  s.files = {"dupOLD.DUP", "hdtOLD1.HDT", "hdtOLD2.HDT", "xyzKEEP", "hdtOLD3.HDT"};
  flsvc::put_sheet(21, s);
  auto hnd = P("B:\\DATA6\\NEW.HDT");
  ZPUTSHND(21, hnd.raw());
  // The other items keep their order and the new one goes to the end.
  EXPECT_EQ(flsvc::get_sheet(21).files,
            (std::vector<std::string>{"dupOLD.DUP", "xyzKEEP", "hdtNEW.HDT"}));
  auto dup = P("B:\\DATA6\\");
  ZPUTSDUP(21, dup.raw());
  EXPECT_EQ(flsvc::get_sheet(21).files, (std::vector<std::string>{"xyzKEEP", "hdtNEW.HDT"}))
      << "nothing left of the path: the old item goes, no new one";
  // Here the text is the prefix itself, not a path: matching items go and nothing is added.
  auto prefix = P("xyz");
  ZDELSDT2(21, prefix.raw());
  EXPECT_EQ(flsvc::get_sheet(21).files, (std::vector<std::string>{"hdtNEW.HDT"}));
}

TEST_F(Cabinet, CurrentPositionAndItsEntries) {
  // Two sheets are placed at position 3, 9, in the order 21, 22.
  flsvc::place_sheet(3, 9, 21);
  flsvc::Sheet s;
  flsvc::put_sheet(22, s);
  flsvc::place_sheet(3, 9, 22);
  int32_t n = 0;
  ZGETCBCN(&n);
  EXPECT_EQ(n, 2);
  auto sent = rec_->take();
  // The position is found step by step, with each reply feeding the next request: 43 yields 3, 45
  // sends 3 and yields 9, and 23 sends 3 and 9 and yields the count of 2.
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(qor::ld_i16(sent[0].data()), 43);
  EXPECT_EQ(qor::ld_i16(sent[1].data()), 45);
  EXPECT_EQ(qor::ld_i16(sent[1].data() + 4), 3);
  EXPECT_EQ(qor::ld_i16(sent[2].data()), 23);
  EXPECT_EQ(qor::ld_i16(sent[2].data() + 4), 3);
  EXPECT_EQ(qor::ld_i16(sent[2].data() + 6), 9);
  int32_t sheet = 0;
  // Entries are numbered from 1. The call takes its position from the values ZGETCBCN kept, so
  // ZGETCBCN has to run first.
  ZGETCBSN(2, &sheet);
  EXPECT_EQ(sheet, 22);
}

}  // namespace
