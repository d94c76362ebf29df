// The copy engine's own pieces: text trimming, private profiles and the
// diagnostic element lists.
#include "fixture.h"
#include "y4dir_lo/y4dir_lo.h"

namespace sqztest {
namespace {

TEST(TrimLeadbyte, RemovesOnlyADanglingLeadByte) {
  struct Case { std::string in, out; };
  for (Case c : {Case{"ab\x82", "ab"}, Case{"\x82\xA0", "\x82\xA0"}, Case{"a\x82\xA0\x82", "a\x82\xA0"},
                 Case{"\x82\x82", "\x82\x82"}, Case{"\x82\x82\x82", "\x82\x82"}, Case{"", ""},
                 Case{"abc", "abc"}}) {
    qor::PStr t(c.in);
    TRIM_LEADBYTE(t.raw());
    EXPECT_EQ(t.str(), c.out);
  }
}

TEST(PrivateProfile, ReadsWritesAndAnswersCounts) {
  qortest::TempWorkspace ws;
  qor::PStr file("B:\\T.INI"), sect("S"), key("K"), missing("NONE"), empty(""), dflt("dflt"), val("値1");
  uint8_t out[256] = {9, 'x'};
  EXPECT_EQ(W32SGETPRIVATEPROFILESTRING(sect.raw(), missing.raw(), empty.raw(), out, 256, file.raw()), 0);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(W32SGETPRIVATEPROFILESTRING(sect.raw(), missing.raw(), dflt.raw(), out, 256, file.raw()), 4);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out + 1), out[0]), "dflt");
  EXPECT_NE(W32SWRITEPRIVATEPROFILESTRING(sect.raw(), key.raw(), val.raw(), file.raw()), 0);
  EXPECT_EQ(W32SGETPRIVATEPROFILESTRING(sect.raw(), key.raw(), empty.raw(), out, 256, file.raw()),
            int32_t(val.len));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out + 1), out[0]), val.str());
  // A size of 2 holds one character and the terminator.
  EXPECT_EQ(W32SGETPRIVATEPROFILESTRING(sect.raw(), missing.raw(), dflt.raw(), out, 2, file.raw()), 1);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out + 1), out[0]), "d");
}

// LOGOUT=1 in folder 6's DBSQUEEZ.INI: the lists before and after, in the
// current folder.
TEST_F(Squeez, ElementListsWhenAskedFor) {
  {
    drawfix::Builder b(src_path);
    int32_t gone = b.line(0, 0, 1, 1);
    b.line(0, 0, 2, 2);
    db_iddel(&b.cb(), gone);
  }
  ASSERT_TRUE(qor::dirs::set_folder(6, "B:\\SET\\"));
  std::filesystem::create_directories(ws.drive('B') / "SET");
  qor::PStr file("B:\\SET\\DBSQUEEZ.INI"), sect("DBSQUEEZ"), key("LOGOUT"), one("1");
  ASSERT_NE(W32SWRITEPRIVATEPROFILESTRING(sect.raw(), key.raw(), one.raw(), file.raw()), 0);
  qor::set_current_drive('C');
  open_source();
  ASSERT_EQ(garbage2("B:\\NEW.DRW"), 0);
  std::string head = "pid,delete,pkd,pkdname,leng,layno,\r\n";
  std::string before = qortest::read_file(ws.drive('C') / "dbsqueez1.csv");
  std::string after = qortest::read_file(ws.drive('C') / "dbsqueez2.csv");
  ASSERT_EQ(before.substr(0, head.size()), head);
  EXPECT_NE(before.find("\r\n1,1,2,PKD_LINE,"), std::string::npos) << before;
  EXPECT_NE(before.find("\r\n2,0,2,PKD_LINE,"), std::string::npos) << before;
  ASSERT_EQ(after.substr(0, head.size()), head);
  EXPECT_NE(after.find("\r\n1,0,2,PKD_LINE,"), std::string::npos) << after;
  EXPECT_EQ(after.find("\r\n2,"), std::string::npos) << after;
}

}  // namespace
}  // namespace sqztest
