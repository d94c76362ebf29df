// The copy engine's own pieces: the stop question, the progress window,
// text trimming, private profiles and the diagnostic element lists.
#include "fixture.h"
#include "qortest/golden.h"
#include "y4conlib/console.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4nubexd/y4nubexd.h"

namespace sqztest {
namespace {

namespace con = qor::con;

int logged(const std::string& prefix) {
  int n = 0;
  for (auto& l : con::call_log()) n += l.rfind(prefix, 0) == 0;
  return n;
}

// The question comes up only when a stop was requested; 1 stops, 2 or a
// function key goes on, anything else buzzes and asks again. The request
// is cleared after the question.
TEST(StopQuestion, AskedOnlyForARequestedStop) {
  struct Case { bool requested; const char* script; bool stop; int windows, buzzes; };
  for (Case c : {Case{false, "type 1\n", false, 0, 0}, Case{true, "snapshot\ntype 1\n", true, 1, 0},
                 Case{true, "type 3\ntype 0\ntype 2\n", false, 1, 2}, Case{true, "key 18\n", false, 1, 0},
                 Case{true, "click 0 35\n", true, 1, 0}, Case{true, "click 0 41\n", false, 1, 0},
                 Case{true, "key 8\n", false, 1, 0}}) {
    SCOPED_TRACE(c.script);
    con::reset();
    con::use_script(c.script);
    SFLGRST(-1);
    if (c.requested) SFLGSET(8);
    EXPECT_EQ(TEISHI_ASK(), c.stop);
    EXPECT_EQ(SFLGTEST() & 8, 0);
    EXPECT_EQ(logged("CON_OPEN"), c.windows);
    EXPECT_EQ(logged("BUZZER"), c.buzzes);
    EXPECT_TRUE(con::screen_windows().empty());
    auto shots = con::snapshots();
    EXPECT_EQ(shots.size(), std::string(c.script).rfind("snapshot", 0) == 0 ? 1u : 0u);
    for (auto& shot : shots) qortest::expect_golden_file(std::string(Y4SQUEEZ_GOLDEN) + "/stop_question.txt", shot);
  }
  SFLGSET(8);
  TEISHI();
  EXPECT_EQ(SFLGTEST() & 8, 0);
  con::reset();
}

// The title on row 0, a bar of twenty cells on row 1 painted a cell for
// every five per cent, the figure on row 2 ending at the percentage column;
// a title of 28 bytes gives 28 columns, the bar at 4 to 23, the figure
// ending at column 14.
TEST(ProgressWindow, BarFollowsThePercentage) {
  con::reset();
  qor::PStr caption("図形形状検査中図形形状検査中");
  ASSERT_EQ(caption.len, 28);
  MESSAGE_OPEN(caption.raw());
  auto windows = con::screen_windows();
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0].columns, 28);
  EXPECT_EQ(windows[0].lines, 3);
  int w = windows[0].id;
  EXPECT_EQ(con::window_line(w, 0), reinterpret_cast<const char*>(u8"図形形状検査中図形形状検査中"));
  MESSAGE(45, 45);
  auto backs = [&] {
    std::string row;
    const auto win = con::screen_windows()[0];
    for (int c = 0; c < win.columns; ++c) row += win.cells[size_t(win.columns + c)].back;
    return row;
  };
  EXPECT_EQ(backs(), "0000555555555777777777770000");
  qortest::expect_golden_file(std::string(Y4SQUEEZ_GOLDEN) + "/progress_45.txt", con::snapshot());
  std::string figure = con::window_line(w, 2);
  EXPECT_EQ(figure.substr(12, 4), " 45%") << figure;
  // The same value again draws nothing.
  con::clear_log();
  MESSAGE(45, 45);
  EXPECT_TRUE(con::call_log().empty());
  // A shorter title keeps the window at least 20 wide.
  qor::PStr other("SETS");
  MESSAGE_OPEN(other.raw());
  EXPECT_EQ(con::screen_windows()[0].columns, 20);
  EXPECT_EQ(backs(), "77777777777777777777");
  MESSAGE_CLOSE();
  EXPECT_TRUE(con::screen_windows().empty());
  MESSAGE_CLOSE();  // closed already: nothing happens
  con::reset();
}

// The element-number map: pages made on first store, numbers outside 1 to
// 2,795,519 neither stored nor found; the list grows past any fixed size.
TEST(ElementNumberMap, PagesBoundsAndList) {
  PID_INIT();
  struct Case { int32_t number; int32_t stored; };
  for (Case c : {Case{1, 11}, Case{1365, 12}, Case{1366, 13}, Case{2795519, 14}, Case{2795520, -1}, Case{0, -1},
                 Case{-4, -1}}) {
    PID_PUT(c.stored == -1 ? 99 : c.stored, c.number);
    int32_t got = 0;
    PID_GET(&got, c.number);
    EXPECT_EQ(got, c.stored) << c.number;
  }
  int32_t got = 0;
  PID_GET(&got, 2);  // a page made, an entry never stored
  EXPECT_EQ(got, -1);
  PID_GET(&got, 500000);  // a page never made
  EXPECT_EQ(got, -1);
  PID_LIST_CLEAR();
  for (int32_t n = 1; n <= 20000; ++n) PID_PUT(n + 100000, n);
  for (int32_t n = 1; n <= 20000; ++n) PID_LIST_ADD(n);
  PID_LIST_ADD(30000);  // not mapped: not listed
  int32_t count = 0, number = 0;
  PID_LIST_COUNT(&count);
  EXPECT_EQ(count, 20000);
  PID_LIST_GET(&number, 20000);
  EXPECT_EQ(number, 120000);
  PID_LIST_GET(&number, 20001);
  EXPECT_EQ(number, -1);
  PID_FREE();
  PID_GET(&got, 1);
  EXPECT_EQ(got, -1);
}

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
