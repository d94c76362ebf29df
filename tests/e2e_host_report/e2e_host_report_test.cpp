// What the host tells a person who runs a task without a terminal: why a
// task failed (its last message, or the causes its docs give when it said
// nothing), what a task that answered "done" had nothing to work on, which
// sheet and item got a list; and its answers to a program, a workspace or
// a path it cannot use. Each on a fresh workspace made by `--init` from
// the shipped template (with the sample survey's input sheets 5 and 6 and
// the general work sheet 20).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "qortest/host.h"

namespace {

namespace fs = std::filesystem;

std::string u8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

class HostReport : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(host_.shipped().empty());
    auto r = host_.init(host_.shipped());
    ASSERT_EQ(r.code, 0) << r.out;
  }

  // The host's exit code and everything it wrote (standard error too).
  qortest::Run host(const std::vector<std::string>& args) {
    qortest::RunOptions opt;
    opt.err = qortest::Err::Merge;
    opt.limit_ms = 8000;
    return qortest::run_program(host_.argv(args), opt);
  }

  // Every file of the workspace outside its run folder, with its bytes.
  std::map<fs::path, std::string> files() {
    std::map<fs::path, std::string> out;
    for (auto& e : fs::recursive_directory_iterator(host_.root()))
      if (e.is_regular_file() && e.path().string().find("/run/") == std::string::npos)
        out[e.path()] = qortest::read_file(e.path());
    return out;
  }

  qortest::HostWorkspace host_;
};

// A task that answers a failure: the host shows the message the task
// waited on last, or, when it showed none, the causes its docs give for
// that result; the task's own answer stands and the host exits with 4.
TEST_F(HostReport, AFailureIsToldWithTheTasksMessageOrItsCauses) {
  struct Case {
    std::vector<std::string> args;
    std::string told;
  } cases[] = {
      // the tolerance class of the input sheet is not in the tolerance table
      {{"run", "TRVCLOS1", "first=TRVIN:5", "second=TRVLIST:11"},
       u8(u8"the task's last message: 精度区分が許容範囲表にありません。\n")},
      // the sample's route has no check observations: the run stops after
      // the reading without a word of its own
      {{"run", "CRDCHECK", "first=TRVIN:5", "second=TRVLIST:9"},
       "CRDCHECK showed no message; its docs give as the causes of result 1: a station of the route without its "
       "angle or its distance"},
  };
  for (const auto& c : cases) {
    auto r = host(c.args);
    EXPECT_EQ(r.code, 4) << c.args[1] << "\n" << r.out;
    EXPECT_NE(r.out.find("result 1: a failure\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(c.told), std::string::npos) << r.out;
    // no list was written
    EXPECT_EQ(r.out.find("list: "), std::string::npos) << r.out;
  }
}

// A task that answers "done" over nothing: its answer stays, and the host,
// which made the selection and opened the sheets, says what was not there.
TEST_F(HostReport, NothingToWorkOnIsToldAndTheAnswerStays) {
  // A stored input sheet and a selection that names a sheet of the form
  // are not told (first: the check below writes into
  // the sample's traverse sheet).
  auto r = host({"run", "TRNETADJ", "input=TRVIN:5", "list=TRVLIST:7", "variant=11"});
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(r.out.find("no input"), std::string::npos) << r.out;
  r = host({"run", "CASHMP5S", "kind=7", "form=32", "--work-sheets", "20"});
  EXPECT_EQ(r.out.find("no input"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("nothing selected"), std::string::npos) << r.out;
  struct Case {
    std::vector<std::string> args;
    std::string told;
  } cases[] = {
      {{"run", "HGTCHECK", "first=HGTIN:15", "second=TRVLIST:10"},
       "no input: the input sheet HGTIN 15 is not stored, so HGTCHECK got a new, empty sheet laid out by the form "
       "HGTIN\n"},
      // the sample's traverse sheet holds no check route
      {{"run", "HGTCHECK", "first=HGTIN:5", "second=TRVLIST:12"},
       "no input: item 3 of the input sheet HGTIN 5 (the start point of the check route) is empty, so HGTCHECK had "
       "nothing to work on\n"},
      {{"run", "CASHFIG1", "kind=7"},
       "nothing selected: selection buffer 7 is empty, so CASHFIG1 had nothing to work on (--select 7:ID,... or "
       "--work-sheets NUMBER,... fill it)\n"},
      {{"run", "CASHFIG1", "kind=7", "--work-sheets", "20"},
       "no input: no input sheet of form 06288_00 among the selected (sheet 20 (form M8861FOM)), so CASHFIG1 had "
       "nothing to work on\n"},
      {{"run", "CASHMP5S", "kind=7", "form=32", "--work-sheets", "99"},
       "no input: no input sheet of form M8861FOM among the selected (sheet 99 (not stored)), so CASHMP5S had "
       "nothing to work on\n"},
      {{"run", "RADTRAVS", "kind=7", "--select", "7:9999"},
       "no input: none of the selected operations (9999) has an operation record, so RADTRAVS had nothing to work "
       "on\n"},
      {{"run", "CASHFIG1", "kind=2"}, "nothing selected: selection buffer 2 is empty, so CASHFIG1 had nothing to "
                                      "work on (--pick ID,... fills it)\n"},
  };
  for (const auto& c : cases) {
    r = host(c.args);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("result 0: done\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(c.told), std::string::npos) << r.out;
  }
}

// The sheet and item a list went to, with the command that shows it: the
// command prints the list; a second run into the same list sheet names it
// again only when its lines changed.
TEST_F(HostReport, EachListIsNamedWithTheCommandThatShowsIt) {
  auto r = host({"run", "TRNETADJ", "input=TRVIN:5", "list=TRVLIST:7", "variant=11"});
  ASSERT_EQ(r.code, 0) << r.out;
  const std::string head = "list: sheet 7 item 2 (form TRVLIST, ";
  const size_t at = r.out.find(head);
  ASSERT_NE(at, std::string::npos) << r.out;
  const std::string line = r.out.substr(at, r.out.find('\n', at) - at);
  const std::string command = "lines): qorhost --workspace " + host_.root().string() + " print 7 2";
  EXPECT_NE(line.find(command), std::string::npos) << line;
  const int lines = std::stoi(line.substr(head.size()));
  auto shown = host({"print", "7", "2"});
  ASSERT_EQ(shown.code, 0) << shown.out;
  EXPECT_EQ(std::count(shown.out.begin(), shown.out.end(), '\n'), lines);
  EXPECT_NE(shown.out.find(u8(u8"多  角  測  量  座  標  計  算  簿")), std::string::npos) << shown.out;
  // The check's list goes to item 2 of its second sheet; its input sheet
  // (written back by the task) is no list.
  r = host({"run", "HGTCHECK", "first=HGTIN:15", "second=TRVLIST:10"});
  EXPECT_NE(r.out.find("list: sheet 10 item 2 (form TRVLIST, "), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("list: sheet 15"), std::string::npos) << r.out;
  // The same list again: nothing new to show.
  r = host({"run", "HGTCHECK", "first=HGTIN:15", "second=TRVLIST:10"});
  EXPECT_EQ(r.out.find("list: "), std::string::npos) << r.out;
}

// Answers a person can act on, each before anything runs or is written.
TEST_F(HostReport, UnusableNamesAreAnsweredWithWhatIsMeant) {
  const auto before = files();
  const std::string root = host_.root().string();
  struct Case {
    std::vector<std::string> args;
    int code;
    std::vector<std::string> told;
  } cases[] = {
      {{"run", "TRNETAJ"},
       3,
       {"no program TRNETAJ in the program folder A: (", "the nearest names: TRNETADJ", "--help"}},
      {{"run", "NOSUCH"}, 3, {"no program NOSUCH in the program folder A:", "the nearest names: ", "README.md"}},
      // a program of a generation's subfolder
      {{"run", "CASHBK1N", "kind=7"}, 3, {"CASHBK1N is in its subfolder gen_a: start it with --bin "}},
      // a host path inside the workspace: the suite path of that place
      {{"convert", "DXF2NEWDRAFTCONVERT", root + "/drives/B/DATA/PLAN.DXF", "B:\\DATA\\MINE.DRW", "0", "297", "420",
        "0", "0", "1", "0", "0"},
       2,
       {root + "/drives/B/DATA/PLAN.DXF is a host path; the suite path of that place is 'B:\\DATA\\PLAN.DXF'"}},
      {{"--drawing", root + "/drives/B/DATA/SITE.DRW"},
       2,
       {"--drawing: " + root + "/drives/B/DATA/SITE.DRW is a host path; the suite path of that place is "
                               "'B:\\DATA\\SITE.DRW'"}},
      // a path field of a task's record
      {{"run", "DBSQUEEZ", "source=" + root + "/drives/B/DATA/PLAN.DRW", "target=B:\\DATA\\C.DRW"},
       2,
       {"run DBSQUEEZ: field source: " + root + "/drives/B/DATA/PLAN.DRW is a host path; the suite path of that "
                                                "place is 'B:\\DATA\\PLAN.DRW'"}},
      // a host file outside the workspace: how it gets a suite path
      {{"convert", "DXF2NEWDRAFTCONVERT", host_.write("MINE.DXF", "0\nEOF\n").string(), "B:\\DATA\\MINE.DRW", "0",
        "297", "420", "0", "0", "1", "0", "0"},
       2,
       {"is a host path outside the workspace", "copy the file into " + root + "/drives/B/DATA and name it "
                                                                               "'B:\\DATA\\MINE.DXF'"}},
  };
  for (const auto& c : cases) {
    auto r = host(c.args);
    EXPECT_EQ(r.code, c.code) << c.args[1] << "\n" << r.out;
    for (const auto& t : c.told) EXPECT_NE(r.out.find(t), std::string::npos) << t << "\n" << r.out;
    EXPECT_EQ(r.out.find("started "), std::string::npos) << r.out;
  }
  EXPECT_EQ(files(), before);
  // A rooted suite path (the current drive's) is no host path.
  auto r = host({"convert", "DXF2NEWDRAFTCONVERT", "/NOSUCH/PLAN.DXF", "B:\\DATA\\MINE.DRW", "0", "297", "420",
                 "0", "0", "1", "0", "0"});
  EXPECT_EQ(r.out.find("host path"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("rtn 1103"), std::string::npos) << r.out;
}

// The converter's options before or after the export's name alike.
TEST_F(HostReport, ConvertOptionsComeBeforeOrAfterTheExportName) {
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"convert", "--x", "EXTDRAFT2DXFJOKEN", "14", "1", "0", "0", "0", "0"},
           {"convert", "EXTDRAFT2DXFJOKEN", "14", "1", "0", "0", "0", "0", "--x"}}) {
    auto r = host(args);
    EXPECT_EQ(r.code, 0) << args[1] << "\n" << r.out;
    EXPECT_EQ(r.out, "called EXTDRAFT2DXFJOKEN\nrtn 0\n") << args[1];
  }
}

// A workspace that is not there names --init, and nothing is made; --init
// says what it made, and what it left of a workspace that was there.
TEST_F(HostReport, AMissingWorkspaceNamesInitAndInitSaysWhatItMade) {
  const fs::path missing = host_.dir() / "none";
  qortest::RunOptions opt;
  opt.err = qortest::Err::Merge;
  auto r = qortest::run_program({host_.bin() + "/qorhost", "--workspace", missing.string(), "run", "TRNETADJ",
                                 "input=TRVIN:5", "list=TRVLIST:7", "variant=11"},
                                opt);
  EXPECT_EQ(r.code, 3) << r.out;
  EXPECT_NE(r.out.find("qorhost: no workspace at " + missing.string() + "; qorhost --workspace " + missing.string() +
                       " --init makes one"),
            std::string::npos)
      << r.out;
  EXPECT_FALSE(fs::exists(missing));
  for (bool again : {false, true}) {
    r = qortest::run_program({host_.bin() + "/qorhost", "--workspace", missing.string(), "--init", "--from",
                              host_.shipped().string(), "--bin", host_.bin()},
                             opt);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("workspace " + missing.string() +
                         (again ? ": completed from the template " : ": made from the template ") +
                         host_.shipped().string()),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("  A: the program folder " + host_.bin()), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("B:\\DATA\\, " + (missing / "drives" / "B" / "DATA").string()), std::string::npos) << r.out;
  }
  EXPECT_TRUE(fs::is_directory(missing / "drives" / "B" / "DATA"));
}

}  // namespace
