// The converter's command line and the order of a run: exit codes, what is
// deleted and what survives, the conversion log read back as an INI file,
// and the new drawing read back through DFACCESS.
#include <sxfimprt/command_line.h>
#include <sxfimprt/run.h>

#include <dfaccess/dfaccess.h>
#include <qcore/clock.h>
#include <qcore/paths.h>
#include <qcore/process.h>
#include <qcore/settings.h>
#include <qcore/text.h>

#include <qortest/tempdir.h>

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace sxfimprt;

namespace {

// Runs the converter inside the test process and judges it by what it leaves on disk. The helper
// run() turns a list of arguments into a call of sxfimprt_main, and the fixture lays out the input
// folder, the output folder and the symbol files in a fresh workspace. A test seeds an old drawing
// and an old log where it needs them, starts a run, then looks at the exit code, the bytes of the
// files, the log's keys and the elements or mode words of the new drawing. Paths go to the
// converter and to DFACCESS in their drive-letter form, and through host() for the file system
// calls.
const std::string kFixtures = SXF_FIXTURES;

// The arguments come by value because argv holds pointers into their strings. The program name is
// inserted before the pointers are taken: an insertion moves the strings, and pointers taken
// earlier would dangle.
int run(std::vector<std::string> args) {
  args.insert(args.begin(), "SXFIMPRT.EXE");
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  RunEnvironment env;
  env.program_folder = SXF_BIN;
  return sxfimprt_main(static_cast<int>(argv.size()), argv.data(), env);
}

fs::path host(const char* p) { return qor::host_path(p).path; }
bool exists(const char* p) { return fs::exists(host(p)); }
// "(none)" is the default handed to the lookup, so a log without an error can be told from one
// holding a message.
std::string logged_error() { return qor::ini::get_or(host("B:\\SXF.LOG"), "ERROR", "MESSAGE", "(none)"); }

// The workspace member is built with the fixture object, before SetUp runs, and googletest makes a
// new object for each test. Nothing a test deletes or writes reaches the next one.
class Run : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(host("B:\\IN"));
    fs::create_directories(host("B:\\OUT"));
    fs::copy_file(kFixtures + "/drawing.sfc", host("B:\\IN\\DRAWING.SFC"));
    fs::copy_file(kFixtures + "/drawing.p21", host("B:\\IN\\DRAWING.P21"));
    // The symbol sheet of the installation.
    qor::reg::set_string(qor::reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorFONT", "Qor_SYMBOL_D", "B:\\SYM\\");
    // Empty files are enough here: conversions succeed with them, and what makes a run end with 52
    // is the absence of the .DAT file.
    qortest::write_suite_file("B:\\SYM\\SYMBSEAT.IDX", "");
    qortest::write_suite_file("B:\\SYM\\SYMBSEAT.DAT", "");
  }
  // Gives both outputs known contents, so that a test can tell an untouched file (same bytes) from
  // a deleted one and from a replaced one (the OLD section is gone). Loops call it again in each
  // round, because the round before may have deleted or replaced either file.
  void old_drawing_and_log() {
    qortest::write_suite_file("B:\\OUT\\A.DRW", "old drawing");
    qortest::write_suite_file("B:\\SXF.LOG", "[OLD]\r\nKEY=1\r\n");
  }
  qortest::TempWorkspace ws_;
};

}  // namespace

TEST(CommandLine, AcceptsAndRefusesAsTheTableSays) {
  qortest::TempWorkspace ws;
  // The kind comes from the extension of the last path part, in either case: 1 for .sfc, 2 for
  // .p21. An unknown kind is still an accepted line: A.TXT, a file named SFC without a dot, and a
  // dot that sits in the folder name all give 0. A malformed -N is forgiven when a proper -NT
  // follows, as in "-Nx -NT", while a bad -Q, +p or an empty -l refuses the line even with -NT
  // present.
  struct Case {
    std::vector<const char*> args;
    bool accepted;
    int kind;
  } cases[] = {
      {{"B:\\A.SFC", "B:\\A.DRW"}, false, 0},
      {{"B:\\A.SFC"}, false, 0},
      {{"B:\\A.SFC", "B:\\A.DRW", "-Nt"}, true, 1},
      {{"B:\\A.sfc", "B:\\A.DRW", "/nT"}, true, 1},
      {{"B:\\A.P21", "B:\\A.DRW", "-NT"}, true, 2},
      {{"B:\\A.p21", "B:\\A.DRW", "-nt"}, true, 2},
      {{"B:\\A.TXT", "B:\\A.DRW", "-NT"}, true, 0},
      {{"B:\\SFC", "B:\\A.DRW", "-NT"}, true, 0},
      {{"B:\\X.SFC\\A", "B:\\A.DRW", "-NT"}, true, 0},
      {{"B:\\A.SFC", "B:\\A.DRW", "-N"}, false, 0},
      {{"B:\\A.SFC", "B:\\A.DRW", "-Nx"}, false, 0},
      {{"B:\\A.SFC", "B:\\A.DRW", "-Nx", "-NT"}, true, 1},
      {{"B:\\A.SFC", "B:\\A.DRW", "-NT", "-Qxx"}, false, 0},
      {{"B:\\A.SFC", "B:\\A.DRW", "-NT", "+pX"}, false, 0},
      {{"B:\\A.SFC", "B:\\A.DRW", "-NT", "-l"}, false, 0},
      {{"B:\\A.SFC", "B:\\A.DRW", "-NT", "-PB:\\ONE.INI", "/pB:\\TWO.INI", "-LB:\\X.LOG"}, true, 1},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv{"SXFIMPRT.EXE"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::string trace;
    for (const char* a : argv) trace += std::string(a) + " ";
    SCOPED_TRACE(trace);
    CommandLine line;
    ASSERT_EQ(parse_command_line(static_cast<int>(argv.size()), argv.data(), line), c.accepted);
    // The kind is compared for accepted lines alone; the 0 in the refused rows is a filler.
    if (c.accepted) {
      EXPECT_EQ(line.kind, c.kind);
    }
  }
  // One line for the values rather than the verdict. "b:a.sfc" has no folder and becomes
  // "B:\a.sfc": the drive letter is raised and the case of the name kept. Of two -p switches the
  // later one wins.
  const char* argv[] = {"SXFIMPRT.EXE", "b:a.sfc", "B:\\A.DRW", "-pB:\\ONE.INI", "-pB:\\TWO.INI", "-NT", "-lx.log"};
  CommandLine line;
  ASSERT_TRUE(parse_command_line(7, argv, line));
  EXPECT_EQ(line.sxf, "B:\\a.sfc");
  EXPECT_EQ(line.settings, "B:\\TWO.INI");
  // The first character is dropped because the current drive depends on where the test runs; the
  // rest, ":\x.log", does not.
  EXPECT_EQ(line.log.substr(1), ":\\x.log") << "made full on the current drive";
}

// The line lacks -NT, so it is refused with 1 although both paths are good. The old drawing named
// as the target must keep its bytes.
TEST_F(Run, ARefusedLineTouchesNothing) {
  old_drawing_and_log();
  EXPECT_EQ(run({"B:\\IN\\DRAWING.SFC", "B:\\OUT\\A.DRW"}), 1);
  EXPECT_EQ(qortest::read_file(host("B:\\OUT\\A.DRW")), "old drawing");
  EXPECT_EQ(qortest::read_file(host("B:\\SXF.LOG")), "[OLD]\r\nKEY=1\r\n");
}

// These three failures are found before the old drawing is deleted, yet after the log has been
// started afresh. Code 2 is a missing SXF file, 3 a target folder that does not exist, 5 a source
// whose extension is neither kind. A new check placed after the deletion would turn
// old_drawing_kept to false for its code.
TEST_F(Run, FailuresGiveTheirCodesAndLeaveNoDrawing) {
  struct Case {
    std::vector<std::string> args;
    int code;
    bool old_drawing_kept;
  } cases[] = {
      {{"B:\\IN\\MISSING.SFC", "B:\\OUT\\A.DRW", "-lB:\\SXF.LOG", "-NT"}, 2, true},
      {{"B:\\IN\\DRAWING.SFC", "B:\\NOWHERE\\A.DRW", "-lB:\\SXF.LOG", "-NT"}, 3, true},
      {{"B:\\OUT\\A.DRW", "B:\\OUT\\B.DRW", "-lB:\\SXF.LOG", "-NT"}, 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    old_drawing_and_log();
    EXPECT_EQ(run(c.args), c.code);
    EXPECT_EQ(exists("B:\\OUT\\A.DRW"), c.old_drawing_kept);
    // This has meaning for the third row, the one whose target is B.DRW; there A.DRW is the source
    // and must survive as such.
    EXPECT_FALSE(exists("B:\\OUT\\B.DRW"));
    EXPECT_EQ(logged_error(), failure_text(c.code));
    // Comparing the whole list of sections shows two things at once: the OLD section is gone, and
    // nothing besides the error was written.
    EXPECT_EQ(qor::ini::sections(host("B:\\SXF.LOG")), std::vector<std::string>{"ERROR"}) << "a fresh log";
  }
}

// With the paths the wrong way round the SXF file stands where the old drawing is deleted. The
// check of the source's kind therefore has to come before that deletion, or the user's only source
// would be lost.
TEST_F(Run, SwappedPathsKeepTheSxfFile) {
  old_drawing_and_log();
  EXPECT_EQ(run({"B:\\OUT\\A.DRW", "B:\\IN\\DRAWING.SFC", "-lB:\\SXF.LOG", "-NT"}), 5);
  EXPECT_EQ(qortest::read_file(host("B:\\IN\\DRAWING.SFC")), qortest::read_file(kFixtures + "/drawing.sfc"));
  EXPECT_EQ(qortest::read_file(host("B:\\OUT\\A.DRW")), "old drawing");
}

TEST_F(Run, AReadOnlyOldDrawingGivesFourAndSurvives) {
  old_drawing_and_log();
  // On a POSIX host the right to delete a file comes from its folder, not from the file, so a
  // plain delete would succeed here. To give 4, the run has to look at the write permission of the
  // drawing itself.
  fs::permissions(host("B:\\OUT\\A.DRW"), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  EXPECT_EQ(run({"B:\\IN\\DRAWING.SFC", "B:\\OUT\\A.DRW", "-lB:\\SXF.LOG", "-NT"}), 4);
  EXPECT_EQ(qortest::read_file(host("B:\\OUT\\A.DRW")), "old drawing");
  EXPECT_EQ(logged_error(), failure_text(4));
}

// Empty, binary, foreign and cut input: a failure code, the log with its
// ERROR/MESSAGE (after the library's lines), the same text on standard
// error, no drawing.
TEST_F(Run, DamagedOrForeignInputIsRefusedWithAMessage) {
  const std::string whole = qortest::read_file(kFixtures + "/drawing.sfc");
  // The binary entry is built with an explicit length because it begins with a zero byte; from a
  // plain literal the string would come out empty and repeat the first row.
  const struct {
    const char* what;
    std::string bytes;
  } inputs[] = {
      {"empty", ""},
      {"binary", std::string("\x00\x01\x02\xff\xfe\x00PK\x03\x04", 11)},
      {"foreign", "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n"},
      {"text", "this is no SXF file\r\n"},
      {"cut", whole.substr(0, whole.size() / 2)},
  };
  for (const auto& in : inputs) {
    SCOPED_TRACE(in.what);
    old_drawing_and_log();
    qortest::write_suite_file("B:\\IN\\BAD.SFC", in.bytes);
    // A capture must be fetched before the next one is started, so both calls stay within one
    // round of the loop.
    testing::internal::CaptureStderr();
    const int rc = run({"B:\\IN\\BAD.SFC", "B:\\OUT\\A.DRW", "-lB:\\SXF.LOG", "-NT"});
    const std::string said = testing::internal::GetCapturedStderr();
    // The exact code is left open since it differs with the kind of damage. The comparisons below
    // use whatever code came back.
    EXPECT_NE(rc, 0);
    // Unlike the early refusals, this failure comes when the old drawing has already been deleted,
    // so the target is absent afterwards.
    EXPECT_FALSE(exists("B:\\OUT\\A.DRW"));
    EXPECT_EQ(logged_error(), failure_message(rc));
    // The message is held in code page 932 and printed as UTF-8, so it is converted before the
    // search.
    EXPECT_NE(said.find(qor::cp932_to_utf8(failure_message(rc))), std::string::npos) << said;
    EXPECT_EQ(qortest::read_file(host("B:\\IN\\BAD.SFC")), in.bytes);
  }
  // A code without a text of its own still has to show its number, or the user could not report
  // it.
  EXPECT_NE(failure_message(-10002).find("-10002"), std::string::npos);
  EXPECT_NE(failure_message(800003).find("800003"), std::string::npos);
}

// A drawing or a log that is the SXF file (through another case, "..", a
// link), a log that is the drawing, and a log naming a file that is no
// log: refused before anything is deleted, every file byte for byte as it
// was, the message naming both paths.
TEST_F(Run, AnOutputThatIsAnInputIsRefused) {
  const std::string source = qortest::read_file(kFixtures + "/drawing.sfc");
  // The link is a different name for the same file, so comparing the path strings would not find
  // it out.
  fs::create_symlink(host("B:\\IN\\DRAWING.SFC"), host("B:\\OUT\\LINK.DRW"));
  // An existing file that is not a log. The explicit length keeps the bytes behind the leading
  // zero.
  qortest::write_suite_file("B:\\OUT\\OTHER.DRW", std::string("\x00\x01drawing", 9));
  const struct {
    std::vector<std::string> args;
    int code;
    const char* named;  // the other path the message names, made full
  } cases[] = {
      {{"B:\\IN\\DRAWING.SFC", "B:\\IN\\DRAWING.SFC", "-lB:\\SXF.LOG", "-NT"}, kExitSameFile, "B:\\IN\\DRAWING.SFC"},
      {{"B:\\IN\\DRAWING.SFC", "b:\\in\\drawing.sfc", "-NT"}, kExitSameFile, "B:\\in\\drawing.sfc"},
      {{"B:\\IN\\DRAWING.SFC", "B:\\OUT\\..\\IN\\DRAWING.SFC", "-NT"}, kExitSameFile, "B:\\IN\\DRAWING.SFC"},
      {{"B:\\IN\\DRAWING.SFC", "B:\\OUT\\LINK.DRW", "-NT"}, kExitSameFile, "B:\\OUT\\LINK.DRW"},
      {{"B:\\IN\\DRAWING.SFC", "B:\\OUT\\A.DRW", "-lB:\\IN\\DRAWING.SFC", "-NT"}, kExitSameFile, "B:\\IN\\DRAWING.SFC"},
      {{"B:\\IN\\DRAWING.SFC", "B:\\OUT\\A.DRW", "-lb:\\out\\..\\in\\drawing.SFC", "-NT"}, kExitSameFile, "B:\\IN\\DRAWING.SFC"},
      {{"B:\\IN\\DRAWING.SFC", "B:\\OUT\\A.DRW", "-lB:\\OUT\\A.DRW", "-NT"}, kExitSameFile, "B:\\OUT\\A.DRW"},
      {{"B:\\IN\\DRAWING.SFC", "B:\\OUT\\A.DRW", "-lB:\\OUT\\OTHER.DRW", "-NT"}, kExitLogKind, "B:\\OUT\\OTHER.DRW"},
  };
  // The seeding is repeated per row, though a correct run changes nothing, so that one failing row
  // does not spoil the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[1] + " " + c.args[2]);
    old_drawing_and_log();
    testing::internal::CaptureStderr();
    EXPECT_EQ(run(c.args), c.code);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(qortest::read_file(host("B:\\IN\\DRAWING.SFC")), source);
    EXPECT_EQ(qortest::read_file(host("B:\\OUT\\A.DRW")), "old drawing");
    // The first row names this log, and it must keep its old contents there too: the refusal comes
    // before the log is started, which leaves standard error as the place for the message.
    EXPECT_EQ(qortest::read_file(host("B:\\SXF.LOG")), "[OLD]\r\nKEY=1\r\n");
    EXPECT_EQ(qortest::read_file(host("B:\\OUT\\OTHER.DRW")), std::string("\x00\x01drawing", 9));
    EXPECT_NE(said.find(c.named), std::string::npos) << said;
  }
}

namespace {

// The elements of a drawing, -1 when it is none.
int element_count(const char* drawing) {
  dfa_dbcb cb{};
  if (!exists(drawing) || db_open_ex(&cb, drawing, 0, 1) != 0) return -1;
  int n = 0;
  int32_t at = 0;
  for (db_head(&cb); db_rtn(&cb, &at) == 0; db_skp(&cb)) ++n;
  db_not_update();
  db_close(&cb);
  return n;
}

}  // namespace

// Runs killed at moments spread over a run: the target is never a drawing
// of some of the elements (absent, or the whole drawing); the next run
// removes the work drawings and folders the killed runs left.
TEST_F(Run, AKilledRunLeavesNoPartDrawingAndTheNextRunNoDebris) {
  // A first undisturbed run supplies both yardsticks: how long a run takes and how many elements
  // the finished drawing has.
  const std::vector<std::string> args = {"B:\\IN\\DRAWING.SFC", "B:\\OUT\\A.DRW", "-NT"};
  const int64_t t0 = qor::now_ns();
  ASSERT_EQ(run(args), 0);
  const int64_t run_us = (qor::now_ns() - t0) / 1000;
  const int whole = element_count("B:\\OUT\\A.DRW");
  // With a count of 0 an empty drawing would pass as whole in the loop below.
  ASSERT_GT(whole, 0);
  // The delay is (k + 1) / 13 of the measured time. For a run of 130 ms the kills fall at 10, 20
  // and so on up to 120 ms, never at the very start or end.
  for (int k = 0; k < 12; ++k) {
    SCOPED_TRACE(k);
    const pid_t child = ::fork();
    // _exit skips destructors and exit handlers. An ordinary return would let the child go on as a
    // second test program and remove the workspace the parent still uses.
    if (child == 0) ::_exit(run(args));
    ::usleep(useconds_t(run_us * (k + 1) / 13));
    ::kill(child, SIGKILL);
    // The child is reaped only after the signal was sent, so its process number cannot have passed
    // to another process even if it had already finished. Once the wait is over nothing writes to
    // the folder any more.
    qor::proc::wait(child);
    const int n = element_count("B:\\OUT\\A.DRW");
    EXPECT_TRUE(n == -1 || n == whole) << n << " of " << whole << " elements";
  }
  // One more run to the end has to clear up after twelve killed ones. The folder listing is
  // compared as a whole, so a leftover of any name is noticed.
  ASSERT_EQ(run(args), 0);
  EXPECT_EQ(element_count("B:\\OUT\\A.DRW"), whole);
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(host("B:\\OUT"))) left.push_back(e.path().filename());
  EXPECT_EQ(left, std::vector<std::string>{"A.DRW"});
}

TEST_F(Run, BothKindsConvertIntoANewDrawing) {
  for (const char* src : {"B:\\IN\\DRAWING.SFC", "B:\\IN\\DRAWING.P21"}) {
    SCOPED_TRACE(src);
    old_drawing_and_log();
    ASSERT_EQ(run({src, "B:\\OUT\\A.DRW", "-lB:\\SXF.LOG", "-NT"}), 0);
    EXPECT_TRUE(qor::ini::keys(host("B:\\SXF.LOG"), "OLD").empty()) << "the old log is gone";
    EXPECT_EQ(logged_error(), "(none)");
    dfa_dbcb cb{};
    ASSERT_EQ(db_open_ex(&cb, "B:\\OUT\\A.DRW", 0, 1), 0);
    // get_mode_inf copies the given number of bytes from a byte offset of the mode block; each of
    // these is one 16-bit word.
    int16_t v514 = 0, v512 = 0, v1040 = 0, v1104 = 0, version = 0;
    get_mode_inf(&cb, 512, &v512, 2);
    get_mode_inf(&cb, 514, &v514, 2);
    get_mode_inf(&cb, 1040, &v1040, 2);
    get_mode_inf(&cb, 1104, &v1104, 2);
    get_version(&cb, &version);
    // The names the set-up stores, length-prefixed, read back.
    uint8_t system_name[17] = {}, sheet_name[17] = {}, selection[17] = {};
    // The name buffers hold a length byte and up to 16 characters. The numbers start at -1 and are
    // not compared.
    int16_t system_number = -1, sheet_number = -1;
    get_sysnam(&cb, system_name, &system_number);
    get_pname(&cb, sheet_name, &sheet_number);
    get_selnam(&cb, selection);
    db_not_update();
    db_close(&cb);
    EXPECT_EQ(qor::pstr_view(system_name), "Tessara") << "kept without its padding";
    EXPECT_EQ(qor::pstr_view(sheet_name), "");
    EXPECT_EQ(qor::pstr_view(selection), "");
    // The two words are compared with each other, so their common value may change without
    // touching this test.
    EXPECT_EQ(v514, v512);
    EXPECT_EQ(v1040, -1);
    EXPECT_EQ(v1104, -1);
    EXPECT_EQ(version, 250);
  }
}

// The missing symbol data is noticed later than codes 2 to 5: the old drawing is already gone when
// the run gives up.
TEST_F(Run, WithoutTheSymbolSheetTheRunEndsWith52) {
  old_drawing_and_log();
  fs::remove(host("B:\\SYM\\SYMBSEAT.DAT"));
  EXPECT_EQ(run({"B:\\IN\\DRAWING.SFC", "B:\\OUT\\A.DRW", "-lB:\\SXF.LOG", "-NT"}), 52);
  EXPECT_FALSE(exists("B:\\OUT\\A.DRW"));
  EXPECT_EQ(logged_error(), failure_text(52));
}

// Leaving out -l changes neither the code of a failing run nor the outcome of a good one.
TEST_F(Run, NoLogPathWritesNoLog) {
  EXPECT_EQ(run({"B:\\IN\\MISSING.SFC", "B:\\OUT\\A.DRW", "-NT"}), 2);
  EXPECT_EQ(run({"B:\\IN\\DRAWING.SFC", "B:\\OUT\\A.DRW", "-NT"}), 0);
  EXPECT_TRUE(exists("B:\\OUT\\A.DRW"));
}

namespace {

// Each word is named after its byte offset in the mode block.
struct ModeWords {
  int16_t w8, w14, w512, w514, w1040, w1104;
};

ModeWords mode_words(const char* drawing) {
  dfa_dbcb cb{};
  ModeWords m{};
  // 99 is none of the values the test expects (0, 1, -1 and 0x1234), so a drawing that cannot be
  // opened fails the comparisons instead of passing by chance.
  if (db_open_ex(&cb, drawing, 0, 1) != 0) return {99, 99, 99, 99, 99, 99};
  get_mode_inf(&cb, 8, &m.w8, 2);
  get_mode_inf(&cb, 14, &m.w14, 2);
  get_mode_inf(&cb, 512, &m.w512, 2);
  get_mode_inf(&cb, 514, &m.w514, 2);
  get_mode_inf(&cb, 1040, &m.w1040, 2);
  get_mode_inf(&cb, 1104, &m.w1104, 2);
  db_not_update();
  db_close(&cb);
  return m;
}

}  // namespace

// An installation in the workspace: the libraries in SXFLIB, and the mode
// template beside the program or in the folder CADACCSS.INI names.
TEST_F(Run, TheModeTemplateReplacesTheBuiltInModeValues) {
  // The program folder must be one the test can write to, because the template and the INI file
  // are looked for there. The real libraries are linked in, as the loader expects them in SXFLIB
  // under the program folder.
  const fs::path program = host("G:\\SXF");
  fs::create_directories(program);
  fs::create_directory_symlink(fs::path(SXF_BIN) / "SXFLIB", program / "SXFLIB");
  // The filler makes a word copied straight from the template read 0x1111. Bytes 1104 and 1105
  // hold 34 and 12, low byte first, which reads back as 0x1234.
  std::string block(2048, '\x11');
  block[1104] = 0x34;
  block[1105] = 0x12;
  RunEnvironment env;
  env.program_folder = program;
  const char* argv[] = {"SXFIMPRT.EXE", "B:\\IN\\DRAWING.SFC", "B:\\OUT\\A.DRW", "-NT"};

  ASSERT_EQ(sxfimprt_main(4, argv, env), 0);
  ModeWords m = mode_words("B:\\OUT\\A.DRW");
  EXPECT_EQ(m.w514, m.w512) << "built-in values";
  EXPECT_EQ(m.w1040, -1);
  EXPECT_EQ(m.w1104, -1);

  for (const char* where : {"G:\\SXF\\MODEINF.BIN", "G:\\T\\MODEINF.BIN"}) {
    SCOPED_TRACE(where);
    // In the second round the template beside the program is removed first. Both places get the
    // same block, so otherwise the result would not show which of them was read.
    if (std::string(where).find("\\T\\") != std::string::npos) {
      fs::remove(program / "MODEINF.BIN");
      qortest::write_file(program / "CADACCSS.INI", "[CADACCESS]\r\nTessara=G:\\T\r\nQor_SYMBOL_D=B:\\SYM\\\r\n");
    }
    qortest::write_suite_file(where, block);
    ASSERT_EQ(sxfimprt_main(4, argv, env), 0);
    m = mode_words("B:\\OUT\\A.DRW");
    // The template holds 0x1111 at these five offsets, yet 0, 0, 1, 1 and -1 come back: the
    // converter sets them after loading the block. Word 1104 is left as the template has it.
    EXPECT_EQ(m.w8, 0);
    EXPECT_EQ(m.w14, 0);
    EXPECT_EQ(m.w512, 1);
    EXPECT_EQ(m.w514, 1);
    EXPECT_EQ(m.w1040, -1);
    EXPECT_EQ(m.w1104, 0x1234) << "the template's value";
  }
  // A template cut short is no template.
  qortest::write_suite_file("G:\\T\\MODEINF.BIN", block.substr(0, 100));
  // The INI file still names this folder, but 100 bytes do not reach offset 1104. The run succeeds
  // all the same and the word returns to its built-in -1.
  ASSERT_EQ(sxfimprt_main(4, argv, env), 0);
  EXPECT_EQ(mode_words("B:\\OUT\\A.DRW").w1104, -1);
}
