// The host refuses what it cannot use: a bad argument or message line gives
// one line naming it and exit code 2, before anything in the workspace
// changes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "../message_file.h"
#include "qcore/paths.h"
#include "qortest/host.h"

namespace {

namespace fs = std::filesystem;

// Takes int so that values such as 0xFF can stand in the braces; as char they would be a narrowing
// error where char is signed.
std::string bytes(std::initializer_list<int> b) {
  std::string s;
  for (int c : b) s += static_cast<char>(c);
  return s;
}

// Both tables go through parse_message directly, with no workspace or task. The good lines pin the
// exact bytes, the bad ones only that the line is refused and a reason is given.
TEST(MessageFile, NumbersFitTheirFieldOrAreRefused) {
  struct Good {
    const char* line;
    std::string want;
  };
  // The expected bytes are little-endian: -2 in 16 bits is 0xFFFE and stands as FE FF. The text
  // line shows the padding: "AB" in a field of 3 gets one blank.
  const Good good[] = {
      {"i8 -1", bytes({0xFF})},
      {"u8 255", bytes({0xFF})},
      {"i8 0xFF", bytes({0xFF})},  // a hexadecimal value is the field's bit pattern
      {"i16 -2", bytes({0xFE, 0xFF})},
      {"i16 0xFFFF", bytes({0xFF, 0xFF})},
      {"i16 010", bytes({10, 0})},  // decimal, not octal
      {"i32 -2147483648", bytes({0, 0, 0, 0x80})},
      {"f32 1.5", bytes({0, 0, 0xC0, 0x3F})},
      {"hex 01 0xff", bytes({0x01, 0xFF})},
      {"text 3 AB", "AB "},
  };
  for (const auto& g : good) {
    std::string out, err;
    EXPECT_TRUE(qorhost::parse_message(g.line, out, err)) << g.line << ": " << err;
    EXPECT_EQ(out, g.want) << g.line;
  }
  // Most of these sit just past a limit: 128 and -129 for i8, 256 for u8, 0x10000 (17 bits) for
  // i16, 1e39 for a float. The others have trailing characters, a missing or surplus value, or a
  // length that is no positive number.
  const char* bad[] = {
      "i8 128",     "i8 -129",     "u8 256",       "u8 -1",  "i16 32768",   "i16 0x10000",
      "i16 -0x1",   "i16 12abc",   "i16 1 2",      "i16",    "i32 2147483648", "i32 99999999999999999999",
      "f32 1e39",   "f32 1.5x",    "f64 1e999",    "hex 100", "hex -1",     "text 0 X",
      "text -1 X",  "text 8x X",   "text8 caf\xC3\xA9",  // a character with no code page 932 form
  };
  for (const char* line : bad) {
    // Fresh strings for each line, so that the reason checked below cannot be left over from the
    // line before.
    std::string out, err;
    EXPECT_FALSE(qorhost::parse_message(line, out, err)) << line;
    EXPECT_FALSE(err.empty()) << line;
  }
}

// Each test gets a workspace of its own, freshly initialised, so a test that changes files cannot
// disturb another.
class Refusals : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so a host that cannot initialise shows
  // up once instead of as a row of misleading refusals.
  void SetUp() override {
    auto r = host_.init();
    ASSERT_EQ(r.code, 0) << r.out;
  }

  // The exit code and what went to the standard error.
  std::pair<int, std::string> run(const std::vector<std::string>& args, const qortest::Env& env = {}) {
    qortest::RunOptions opt;
    opt.env = env;
    // Standard error is merged into the captured output, so the text checked by the tests holds
    // both streams. A stray line on standard output would therefore also break the one-line check.
    opt.err = qortest::Err::Merge;
    qortest::Run r = qortest::run_program(host_.argv(args), opt);
    return {r.code, std::move(r.out)};
  }

  // Every file of the workspace outside its program folder, with its bytes.
  std::map<fs::path, std::string> snapshot() {
    // Keyed by path with the full contents, so comparing two snapshots finds files added, removed
    // or altered. Only regular files count: a new empty folder would go unnoticed.
    std::map<fs::path, std::string> files;
    for (auto& e : fs::recursive_directory_iterator(host_.root()))
      if (e.is_regular_file()) files[e.path()] = qortest::read_file(e.path());
    return files;
  }

  qortest::HostWorkspace host_;
};

TEST_F(Refusals, BadArgumentsGiveOneLineAndChangeNothing) {
  std::string elsewhere = (host_.dir() / "elsewhere").string();
  fs::create_directories(elsewhere);
  std::string missing = (host_.dir() / "missing").string();
  // The first line is good and the second is not, as 256 does not fit a u8. The case that sends
  // this file expects "send.msg:2:", so the refusal has to name the file and the right line.
  std::string msgs = host_.write("send.msg", "text8 SUM\nu8 256\n").string();
  struct Case {
    std::vector<std::string> args;
    std::string named;  // what the message names
  };
  // `named` has to appear somewhere in the message. It is an option, a field or a value with some
  // of the wording, enough to tell that this argument was refused and not another. Where a case
  // has good arguments around the bad one, they are there so that the host gets as far as the
  // check meant.
  const Case cases[] = {
      {{"--bin", missing}, "--bin"},
      {{"--init", "--bin", missing}, "--bin"},
      {{"--bin", elsewhere, "--drawing", ""}, "--drawing"},
      {{"--bin", elsewhere, "--drawing", "B:\\..\\..\\X.DRW"}, "--drawing"},
      {{"--bin", elsewhere, "run", "A:NUBTASK.EXE", "--send", msgs, "--recv", "1"}, "send.msg:2:"},
      {{"--bin", elsewhere, "run", "A:NUBTASK.EXE", "--recv", "-1"}, "--recv"},
      {{"--bin", elsewhere, "run", "A:NUBTASK.EXE", "--timeout", "-5"}, "--timeout"},
      {{"run", "A:NUBTASK.EXE", "--timeout", "10s"}, "--timeout"},
      {{"run", "A:NUBTASK.EXE", "--timeout", "99999999999"}, "--timeout"},
      {{"run", "A:NUBTASK.EXE", "--type", "-1"}, "--type"},
      {{"run", "A:NUBTASK.EXE", "--part", "x"}, "--part"},
      {{"--select", "3:1,-2", "run", "A:NUBTASK.EXE"}, "--select"},
      {{"--select", "3:", "run", "A:NUBTASK.EXE"}, "--select"},
      {{"--select", "3:1,,2", "run", "A:NUBTASK.EXE"}, "--select"},
      {{"--pick", "22,-1", "run", "A:NUBTASK.EXE"}, "--pick"},
      {{"--pick", "", "run", "A:NUBTASK.EXE"}, "--pick"},
      {{"--work-sheets", "20,-1", "run", "A:NUBTASK.EXE"}, "--work-sheets"},
      {{"--work-sheets", "", "run", "A:NUBTASK.EXE"}, "--work-sheets"},
      {{"--mode", "16", "run", "A:NUBTASK.EXE"}, "--mode"},
      {{"--mode", "16=40000", "run", "A:NUBTASK.EXE"}, "--mode"},
      {{"--sysmem", "FC50", "run", "A:NUBTASK.EXE"}, "--sysmem"},
      {{"--sysmem", "1FC50=x.bin", "run", "A:NUBTASK.EXE"}, "--sysmem"},
      {{"--sysmem", "FG=x.bin", "run", "A:NUBTASK.EXE"}, "--sysmem"},
      {{"--sheet", "TRVIN", "run", "A:NUBTASK.EXE"}, "--sheet"},
      {{"--sheet", "TRVIN:0", "run", "A:NUBTASK.EXE"}, "--sheet"},
      {{"--sheet", ":5", "run", "A:NUBTASK.EXE"}, "--sheet"},
      {{"--sheet", "TRVIN:5", "serve"}, "--sheet"},
      {{"--view", "800", "run", "A:NUBTASK.EXE"}, "--view"},
      {{"--view", "0x600", "run", "A:NUBTASK.EXE"}, "--view"},
      {{"--view", "800x9000", "run", "A:NUBTASK.EXE"}, "--view"},
      {{"--png", "v.png", "run", "A:NUBTASK.EXE"}, "--png"},  // no view to write
      {{"--view", "80x60", "--device-log", "", "run", "A:NUBTASK.EXE"}, "--device-log"},
      {{"--view", "80x60", "--pause-after", "-3", "run", "A:NUBTASK.EXE"}, "--pause-after"},
      {{"run", "A:NUBTASK.EXE", "--command", "2:256"}, "--command"},
      {{"run", "A:NUBTASK.EXE", "--recv"}, "--recv"},
      {{"run"}, "run"},
      {{"--tty", "serve"}, "--tty"},  // only a task run takes the terminal
      {{"--window", "serve"}, "--window"},
      {{"run", "A:NUBTASK.EXE", "--window", "--tty"}, "--window and --tty"},
      {{"convert"}, "convert"},
      {{"convert", "NOSUCH"}, "NOSUCH"},
      {{"--x", "serve"}, "--x"},
      {{"convert", "CURDRAFT2DXFCONVERT", "B:\\X.DXF", "0", "0", "0", "--x"}, "standard build"},
      {{"convert", "DXF2NEWDRAFTJOKEN", "0", "1"}, "6 values expected, 2 given"},
      {{"convert", "DXF2NEWDRAFTJOKEN", "--x"}, "1 value expected, 0 given"},
      {{"convert", "--x", "DXF2NEWDRAFTJOKEN"}, "1 value expected, 0 given"},  // options before the name too
      {{"convert", "--x"}, "convert needs an export name"},
      {{"convert", "EXTDRAFT2DXFJOKEN", "12", "0", "256", "0", "0", "0", "--x"}, "Haiti 256"},
      {{"convert", "EXTDRAFT2DXFJOKEN", "32768", "0", "0", "0", "0", "0", "--x"}, "Version 32768"},
      {{"convert", "EXTDRAFT2TUFCONVERT", "B:\\A.DRW", "B:\\A.TUF", "yes"}, "PrcDisp yes"},
      {{"convert", "EXTDRAFT2TUFCONVERT", "B:\\" + std::string(300, 'A'), "B:\\A.TUF", "0"}, "DrfName"},
      {{"convert", "DXF2NEWDRAFTCONVERT", "B:\\A.DXF", "B:\\A.DRW", "1", "nan", "0", "0", "0", "1", "0", "0"},
       "SizH nan"},
      {{"convert", "CURDRAFT2DXFCONVERT", "B:\\X.DXF", "0", "0", "0"}, "--drawing"},  // no drawing lent
      {{"print", "7"}, "print needs an item number"},
      {{"print", "0", "2"}, "print 0"},
      {{"print", "7", "x"}, "print x"},
      {{"--bogus"}, "--bogus"},
      {{"pdf"}, "pdf needs a sheet document"},
      {{"pdf", "B:\\A.CSF"}, "pdf needs a PDF path"},
      {{"pdf", "B:\\A.CSF", ""}, "pdf: empty path"},
      {{"pdf", "B:\\..\\..\\A.CSF", "B:\\A.PDF"}, "B:\\..\\..\\A.CSF: not a suite path"},
      {{"pdf", "B:\\A.CSF", "B:\\caf\xC3\xA9.PDF"}, "no code page 932 form"},
      {{"pdf", "B:\\A.CSF", "B:\\" + std::string(260, 'A') + ".PDF"}, "longer than 255 bytes"},
      {{"pdf", "B:\\A.CSF", "B:\\A.PDF", "--pages", "3-1"}, "the last page comes before the first"},
      {{"pdf", "B:\\A.CSF", "B:\\A.PDF", "--pages", "0"}, "--pages 0"},
      {{"pdf", "B:\\A.CSF", "B:\\A.PDF", "--pages", "-2"}, "--pages -2"},
      {{"pdf", "B:\\A.CSF", "B:\\A.PDF", "--pages", "1-x"}, "--pages 1-x"},
      {{"pdf", "B:\\A.CSF", "B:\\A.PDF", "--printer", ""}, "--printer: empty name"},
      {{"--pages", "1", "serve"}, "--pages needs pdf"},
      {{"--printer", "PDFWriter", "print", "7", "2"}, "--printer needs pdf"},
      // A task's record from readable fields: each refusal names the field.
      {{"run", "TRNETADJ"}, "field input is missing"},
      {{"run", "TRNETADJ", "input=TRVIN:5", "list=TRVLIST:7"}, "field variant is missing"},
      {{"run", "TRNETADJ", "input=TRVIN:5", "list=TRVLIST:7", "variant=11", "tag=QORHOST12"}, "field tag="},
      {{"run", "TRNETADJ", "input=TRVINPUTS:5", "list=TRVLIST:7", "variant=11"}, "field input="},
      {{"run", "TRNETADJ", "input=TRVIN:0", "list=TRVLIST:7", "variant=11"}, "field input="},
      {{"run", "TRNETADJ", "input=TRVIN:5", "list=TRVLIST:7", "variant=1e3"}, "field variant="},
      {{"run", "TRNETADJ", "bogus=1"}, "no field bogus"},
      {{"run", "TRNETADJ", "variant=1", "variant=2"}, "variant given twice"},
      {{"run", "DBSQUEEZ", "source=B:\\A.DRW", "target=B:\\B.DRW", "mode=256"}, "field mode="},
      {{"run", "DBSQUEEZ", "source=B:\\" + std::string(78, 'A'), "target=B:\\B.DRW"}, "field source="},
      {{"run", "XSLEVCNV", "from=inf"}, "field from="},
      {{"run", "A:NUBTASK.EXE", "x=1"}, "takes no parameter record"},
      {{"run", "DBSQUEEZ", "mode=0", "--send", msgs}, "--send"},
  };
  // Taken once, before the first case. Each case is compared with this same state, so the whole
  // series must leave the workspace as SetUp made it.
  auto before = snapshot();
  for (const auto& c : cases) {
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    auto [code, err] = run(c.args);
    EXPECT_EQ(code, 2) << line << "\n" << err;
    // The first line break must also be the last character, which means exactly one line. An empty
    // text would pass here, because find gives npos and size() - 1 wraps to the same value; the
    // check for `named` below catches that.
    EXPECT_EQ(err.find('\n'), err.size() - 1) << line << "\n" << err;
    EXPECT_NE(err.find(c.named), std::string::npos) << line << "\n" << err;
    // Checked inside the loop so that a failure names the command line that made the change, not
    // just that one of them did.
    EXPECT_EQ(snapshot(), before) << line;
  }
  // And a good one still runs.
  auto [code, out] = run({"run", "A:NUBTASK.EXE", "--send", host_.write("ok.msg", "text8 SUM\nu8 7\ni32 1000\n").string(),
                          "--recv", "1", "--timeout", "10000"});
  EXPECT_EQ(code, 0) << out;
}

// A file of --sysmem that cannot be read refuses the start (exit 3, one
// line naming it) before the lent drawing is claimed: no new drawing is
// left behind, and a drawing that is there stays as it was.
TEST_F(Refusals, AnUnreadableSystemMemoryFileClaimsNoDrawing) {
  // Opens the workspace in the test process too, before host_path is asked for the place of
  // B:\H.DRW.
  ASSERT_TRUE(host_.open());
  // Nothing in this test creates this file, so if it exists after a run, the host made it.
  const fs::path made = qor::host_path("B:\\H.DRW").path;
  const std::string empty = host_.write("empty.bin", "").string();
  const std::string folder = (host_.dir() / "a-folder").string();
  fs::create_directories(folder);
  // Three ways for the file to be unusable: a path that does not exist, a file with no bytes, and
  // a folder in place of a file.
  for (const std::string& file : {std::string("/nonexistent"), empty, folder}) {
    auto [code, err] = run({"run", "SIMAXCHG", "--drawing", "B:\\H.DRW", "--sysmem", "FC50=" + file});
    // Exit code 3 keeps this apart from the refusals with 2 above: the arguments are well formed
    // here, and it is the file that fails.
    EXPECT_EQ(code, 3) << file << "\n" << err;
    EXPECT_NE(err.find("--sysmem FC50=" + file + ": cannot put the file into system memory"), std::string::npos)
        << err;
    // The refusal has to come before the task starts, and the check below shows that it also comes
    // before the drawing is made.
    EXPECT_EQ(err.find("started"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(made)) << file;
  }
}

// --window without a display to show it on: the host says so and starts
// nothing.
TEST_F(Refusals, AWindowWithoutADisplayIsRefused) {
  // The variables are set to empty so that the display of whoever runs the tests is not inherited.
  // QT_QPA_PLATFORM is among them because Qt can run on a platform plugin that needs no display.
  const qortest::Env none{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}};
  struct Case {
    qortest::Env env;
    const char* named;
  } cases[] = {{none, "no display (DISPLAY is not set)"},
               {{{"DISPLAY", ":917"}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}}, "the display :917 does not answer"}};
  // One snapshot serves both cases, so neither the missing display nor the one that does not
  // answer may leave a trace, such as the toolkit's folder in the workspace.
  auto before = snapshot();
  for (const auto& c : cases) {
    auto [code, err] = run({"run", "A:NUBTASK.EXE", "--window"}, c.env);
    EXPECT_EQ(code, 2) << err;
    // The prefix shows that the host itself reports the reason, in its own form, and not the
    // toolkit with a message of its own.
    EXPECT_NE(err.find(std::string("qorhost: --window: ") + c.named), std::string::npos) << err;
    EXPECT_EQ(err.find("started A:NUBTASK.EXE"), std::string::npos) << err;
    EXPECT_EQ(snapshot(), before);
  }
}

// `run NAME --help` lists the task's fields wherever it stands after NAME,
// and touches nothing.
TEST_F(Refusals, TaskHelpListsTheFieldsAndChangesNothing) {
  auto before = snapshot();
  // The second form gives the name in lower case with drive and extension, uses -h, and puts a
  // field before it that lacks its number. Help must win over checking the fields, or input=X
  // would be refused with code 2.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"run", "TRNETADJ", "--help"}, {"run", "a:trnetadj.exe", "input=X", "-h"}}) {
    auto [code, out] = run(args);
    EXPECT_EQ(code, 0) << out;
    for (const char* f : {"tag=", "input=NAME:NUMBER", "list=NAME:NUMBER", "variant="})
      EXPECT_NE(out.find(f), std::string::npos) << f << "\n" << out;
  }
  // A task without a parameter record still answers --help with code 0. The same words come with
  // code 2 when such a task is given a field, as the x=1 case of the table shows.
  auto [code, out] = run({"run", "A:NUBTASK.EXE", "--help"});
  EXPECT_EQ(code, 0);
  EXPECT_NE(out.find("takes no parameter record"), std::string::npos) << out;
  // Covers all three help runs at once, since the snapshot was taken before the first.
  EXPECT_EQ(snapshot(), before);
}

}  // namespace
