// SIMAXCHG under qorhost with a SIMA file handed over in system memory:
// the hand-over screen played from a script, the load read back from the
// stores beside the lent drawing; the road kind handed to HWYSIMCV; the
// attribute kind starting CSVLOAD with its arguments as a vector.
#include <gtest/gtest.h>
#include <sys/time.h>

#include <cstring>
#include <fstream>
#include <string>

#include "elmsrv/server.h"
#include "qcore/paths.h"
#include "qcore/run_log.h"
#include "qcore/settings.h"
#include "qcore/text.h"
#include "qortest/golden.h"
#include "qortest/host.h"
#include "qortest/plain_io.h"
#include "write_fixture.h"
#include "y4appkit/blocks.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

namespace {

constexpr const char* kDrawing = "B:\\HOST.DRW";

std::string u8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

const char kSample[] =
    "G00,03,現場\r\n"
    "A00,\r\n"
    "A01,1,P1,0.000,0.000,10.5,\r\n"
    "A01,2,P2,0.000,10.000,\r\n"
    "A01,3,P3,10.000,10.000,\r\n"
    "A01,4,P4,10.000,0.000,\r\n"
    "A99,\r\n"
    "D00,1,画地1,1,\r\n"
    "B01,1,P1,\r\nB01,2,P2,\r\nB01,3,P3,\r\nB01,4,P4,\r\n"
    "D99,\r\n"
    "F00,1,7,R1,1,\r\n"
    "B01,1,P1,\r\nB01,4,P4,\r\n"
    "F99,\r\n";

class SimaxchgE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    auto init = host.init();
    ASSERT_EQ(init.code, 0) << init.out;
    ASSERT_TRUE(host.open());
  }
  void TearDown() override { nubex::reset_process_state(); }

  // A SIMA file (code page 932 bytes) in the data folder.
  std::string sima_file(const std::string& suite_dir, const std::string& name,
                        const std::string& text) {
    auto p = qor::host_path(suite_dir + "\\" + name).path;
    qor::fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
    // a fixed date (2024-03-05, noon), so the list line is the same any day
    struct timeval times[2] = {{1709640000, 0}, {1709640000, 0}};
    ::utimes(p.c_str(), times);
    return suite_dir + "\\" + name;
  }
  // The name left in slot FC50 for the command to take over.
  void hand_over(const std::string& name) {
    uint8_t slot[82] = {};
    slot[0] = 1;
    slot[1] = static_cast<uint8_t>(name.size());
    std::memcpy(slot + 2, name.data(), name.size());
    SYS_MEM_PUT(0xFC50, slot, sizeof slot);
  }
  qortest::Run run(const std::string& script, const std::vector<std::string>& extra = {}) {
    auto file = host.write("script.txt", script);
    std::vector<std::string> args = {"run", "SIMAXCHG", "--drawing", kDrawing, "--timeout", "20000"};
    args.insert(args.end(), extra.begin(), extra.end());
    return host.host(args, {{"QOR_CONSOLE_SCRIPT", file.string()},
                            {"QOR_CONSOLE_RECORD", (host.dir() / "record.txt").string()}});
  }
  // A snapshot the script asked for, from the record of the console.
  std::string snapshot(const std::string& name) {
    std::ifstream in(host.dir() / "record.txt", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), {});
    size_t a = all.find("--- snapshot " + name + "\n");
    if (a == std::string::npos) return "";
    a = all.find('\n', a) + 1;
    size_t b = all.find("\n---\n", a);
    return all.substr(a, b == std::string::npos ? std::string::npos : b - a + 1);
  }
  // The entity and figure stores beside the lent drawing.
  std::string stores() {
    nubex::register_server("ELMSRV", elmsrv::make_server(qor::host_path(std::string(kDrawing) +
                                                                         ".QDB").path));
    uint8_t edb[1536] = {};
    EFADB_LNK(edb);
    std::string d = simatest::dump_databases(edb);
    EFADB_UNLNK(edb);
    nubex::unregister_server("ELMSRV");
    return d;
  }
  std::string log(const char* name) {
    std::ifstream in(qor::run_log_path(name), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }

  qortest::HostWorkspace host;
};

TEST_F(SimaxchgE2e, HandedOverFileIsRead) {
  // the slot preset by the host from a file, as another program leaves it
  std::string name = sima_file("B:\\SIMA", "SAMPLE.SIM", kSample);
  std::string slot(82, '\0');
  slot[0] = 1;
  slot[1] = static_cast<char>(name.size());
  slot.replace(2, name.size(), name);
  auto slot_file = host.write("fc50.bin", slot);
  auto r = run("snapshot handover\nkey 8\n", {"--sysmem", "FC50=" + slot_file.string()});
  EXPECT_EQ(r.code, 0) << r.out;
  ASSERT_FALSE(snapshot("handover").empty());
  qortest::expect_golden_file(std::string(QOR_SIMA_GOLDEN) + "/handover_screen.txt",
                              snapshot("handover"));
  qortest::expect_golden_file(std::string(QOR_SIMA_GOLDEN) + "/handed_over.txt", stores());
  EXPECT_EQ(log("HWYSIMCV.LOG"), "");
}

// The host's report of a load: what the drawing's stores hold, and the
// drawing writer's command that draws it, which draws the four points, the
// lot's four sides and the route. A cancelled load into new stores finds
// nothing to tell.
TEST_F(SimaxchgE2e, TheHostReportsWhatIsStoredAndHowToDrawIt) {
  hand_over(sima_file("B:\\SIMA", "SAMPLE.SIM", kSample));
  auto r = run("key 7\n");
  EXPECT_NE(r.out.find("SIMA load: no points, lots or routes are stored\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("SECLNDRW"), std::string::npos) << r.out;

  hand_over(sima_file("B:\\SIMA", "SAMPLE.SIM", kSample));
  r = run("key 8\n");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("SIMA load: 4 points, 1 lot, 1 route are stored with the drawing B:\\HOST.DRW\n"),
            std::string::npos) << r.out;
  // The lot's entity, as the area programs take it picked (--pick).
  const size_t named = r.out.find("SIMA load: the lots are the entities ");
  ASSERT_NE(named, std::string::npos) << r.out;
  const std::string lot = r.out.substr(named + 37, r.out.find(' ', named + 37) - named - 37);
  EXPECT_NE(r.out.find("(run the area programs with --pick " + lot + ")\n"), std::string::npos) << r.out;
  EXPECT_TRUE(!lot.empty() && lot.find_first_not_of("0123456789") == std::string::npos) << r.out;  // one lot
  const std::string msgs = (host.root() / "run" / "SIMADRAW.MSG").string();
  EXPECT_NE(r.out.find("  qorhost --workspace " + host.root().string() +
                       " --drawing 'B:\\HOST.DRW' run SECLNDRW --send " + msgs + " --recv 1 --recv 1\n"),
            std::string::npos) << r.out;
  EXPECT_NE(r.out.find("drawing B:\\HOST.DRW: 0 elements"), std::string::npos) << r.out;
  auto drawn = host.host({"--drawing", kDrawing, "run", "SECLNDRW", "--send", msgs, "--recv", "1", "--recv", "1"});
  EXPECT_EQ(drawn.code, 0) << drawn.out;
  EXPECT_NE(drawn.out.find("drawing B:\\HOST.DRW: 9 elements"), std::string::npos) << drawn.out;

  // The same file once more, the hand-over screen's rule "追加優先" kept.
  hand_over(sima_file("B:\\SIMA", "SAMPLE.SIM", kSample));
  r = run("key 8\n");
  EXPECT_NE(r.out.find("SIMA load: 4 points, 1 lot, 1 route are stored"), std::string::npos) << r.out;
}

// A cancelled load reads nothing, and the lent drawing, which the task
// opened and left unchanged, is not written back.
TEST_F(SimaxchgE2e, CancelReadsNothing) {
  ASSERT_EQ(host.host({"--drawing", kDrawing}).code, 0);  // a new empty drawing
  const std::string drawing = qortest::read_file(qor::host_path(kDrawing).path);
  hand_over(sima_file("B:\\SIMA", "SAMPLE.SIM", kSample));
  auto r = run("key 7\n");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(stores().find("P1"), std::string::npos);
  EXPECT_EQ(qortest::read_file(qor::host_path(kDrawing).path), drawing);
}

TEST_F(SimaxchgE2e, VersionFourIsRefused) {
  hand_over(sima_file("B:\\SIMA", "V4.SIM", "G00,4,\r\nA00,\r\nA01,1,P1,1,2\r\nA99,\r\n"));
  auto r = run("key 8\nkey 8\n");
  // The task ends with code 1: a failure the host exits with 4 for.
  EXPECT_EQ(r.code, 4) << r.out;
  EXPECT_EQ(stores().find("P1"), std::string::npos);
}

TEST_F(SimaxchgE2e, RoadOnlyIsHandedToHwysimcv) {
  // Started with --part 1 (run mode 2): the road kind on; points, lots, routes off
  hand_over(sima_file("B:\\SIMA", "ROAD.SIM", kSample));
  auto r = run("click 0 2\nclick 0 9\nclick 0 16\nsnapshot road\nkey 8\n", {"--part", "1"});
  ASSERT_FALSE(snapshot("road").empty());
  qortest::expect_golden_file(std::string(QOR_SIMA_GOLDEN) + "/handover_road_only_screen.txt",
                              snapshot("road"));
  EXPECT_EQ(r.code, 0) << r.out;
  std::string hw = log("HWYSIMCV.LOG");
  EXPECT_NE(hw.find("tag \"        \" bytes 0 1 1 1 file \""), std::string::npos) << hw;
  EXPECT_NE(hw.find("\" options 1 1 0"), std::string::npos) << hw;
  EXPECT_EQ(stores().find("P1"), std::string::npos);  // nothing read
}

TEST_F(SimaxchgE2e, AttributesStartCsvloadWithOneArgumentPerItem) {
  // the tool in folder 44 (the program folder); a folder name with a dot
  // and a file name with a blank
  qor::reg::set_string(qor::reg::Hive::CurrentUser, "SOFTWARE\\Qor\\QorDRIVE", "FOLDER44", "A:\\");
  std::string name = sima_file("B:\\SIMA.D", "GENBA 01.SIM", kSample);
  hand_over(name);
  auto r = run("click 0 2\nclick 0 9\nclick 0 16\nclick 0 23\nkey 8\n", {"--part", "1"});
  EXPECT_EQ(r.code, 0) << r.out;
  std::string args = log("CSVLOAD.LOG");
  std::string sys = qor::dirs::folder(0);
  sys.pop_back();
  EXPECT_NE(args.find("args 16\n[" + qor::cp932_to_utf8(sys) + "]\n"), std::string::npos) << args;
  EXPECT_NE(args.find("\n[\\SIMA.D\\GENBA 01]\n[NOT]\n[1]\n[1]\n[1]\n[0]\n"), std::string::npos)
      << args << "\nhost: " << r.out << "\nhwysimcv: " << log("HWYSIMCV.LOG");
}

// Missing, empty, binary, foreign and cut files (the last line without its
// line end, a record or a double-byte character cut): each refused with its
// message and exit code 1, which the host tells (the message, exit 4),
// nothing of any of them loaded.
TEST_F(SimaxchgE2e, MissingDamagedAndForeignFilesAreRefused) {
  const std::string sample(kSample);
  const std::string not_sima = u8(u8"ＳＩＭＡ共通フォーマットのファイルではない為、読み込めません");
  const std::string cut = u8(u8"ファイルが途中で切れている為、読み込めません");
  struct Case {
    const char* name;
    std::string bytes;  // NONE.SIM: no file at all
    std::string message;
  } cases[] = {
      {"NONE.SIM", "", u8(u8"指定されたファイルが見つかりません")},
      {"EMPTY.SIM", std::string(), not_sima},
      {"BINARY.SIM", std::string("\x00\x82\xFF,A01,\x00\n\x81", 11) + std::string(5000, '\x9F'), not_sima},
      {"PLAN.SIM", "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nPOINT\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n", not_sima},
      {"CUT.SIM", sample.substr(0, sample.find("A01,3,P3") + 9), cut},
      {"CUTEND.SIM", sample.substr(0, sample.find("B01,4,P4,\r\nF99") + 5), cut},
      {"CUTKANJI.SIM", "A00,\r\nA01,1,P1,0,0,\r\nA01,2,\x91", cut},
  };
  for (const auto& c : cases) {
    std::string name = "B:\\SIMA\\" + std::string(c.name);
    if (std::string(c.name) != "NONE.SIM") sima_file("B:\\SIMA", c.name, c.bytes);
    hand_over(name);
    qor::fs::remove(host.dir() / "record.txt");
    auto r = run("key 8\nkey 8\n");
    EXPECT_EQ(r.code, 4) << c.name << r.out;
    EXPECT_NE(r.out.find("task ended with code 1"), std::string::npos) << c.name << r.out;
    EXPECT_NE(r.out.find("the task's last message: " + c.message), std::string::npos) << c.name << r.out;
    EXPECT_NE(r.out.find("end notices: 1"), std::string::npos) << c.name << r.out;
    EXPECT_NE(qortest::read_file(host.dir() / "record.txt").find(c.message), std::string::npos) << c.name;
  }
  EXPECT_EQ(stores().find("#"), std::string::npos);  // nothing read from any of them
}

// Whole files that end otherwise than the sample: records after the closed
// sections (passed over) load all of it; a route left open at the end of
// the file loads its points and the lot before it, and the host says that
// the section had no end record.
TEST_F(SimaxchgE2e, StraysAndAnOpenLastSectionLoad) {
  const std::string sample(kSample);
  hand_over(sima_file("B:\\SIMA", "STRAYS.SIM", sample + "B01,9,P9,\r\nZ00,end\r\n"));
  auto r = run("key 8\n");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("SIMA load: 4 points, 1 lot, 1 route are stored"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("has no end record"), std::string::npos) << r.out;

  qor::fs::remove_all(qor::host_path(std::string(kDrawing) + ".QDB").path);  // new stores
  hand_over(sima_file("B:\\SIMA", "OPEN.SIM", sample.substr(0, sample.find("F99"))));
  r = run("key 8\n");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("task ended with code 0"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("SIMA load: the last section of B:\\SIMA\\OPEN.SIM, \"F00,1,7,R1,1,\", has no end record "
                       "(F99): its points are stored, the route is not made\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("SIMA load: 4 points, 1 lot, 0 routes are stored"), std::string::npos) << r.out;
}

// Run mode 0: the folder of frame kind 203 lists its "*.SIM" files.
class FileSelection : public SimaxchgE2e {
 protected:
  void SetUp() override {
    SimaxchgE2e::SetUp();
    qor::ini::write_string((qor::Workspace::settings_dir() / "cfrmsv.ini").string(), "CURRENT",
                           "203", "B:\\SIMA");
  }
};

TEST_F(FileSelection, TypedLowerCaseNameFindsTheListedFile) {
  sima_file("B:\\SIMA", "ABC.SIM", kSample);
  sima_file("B:\\SIMA", "OTHER.SIM", "G00,2,別現場\r\nA00,\r\nA01,9,Q9,1,1\r\nA99,\r\n");
  auto r = run("type abc\nsnapshot chosen\nkey 5\n");
  EXPECT_EQ(r.code, 0) << r.out;
  std::string chosen = snapshot("chosen");
  ASSERT_FALSE(chosen.empty());
  qortest::expect_golden_file(std::string(QOR_SIMA_GOLDEN) + "/selection_screen.txt", chosen);
  std::string db = stores();
  EXPECT_NE(db.find("#P1"), std::string::npos);
  EXPECT_EQ(db.find("#Q9"), std::string::npos);
}

TEST_F(FileSelection, AFolderOf101FilesLists100) {
  for (int i = 0; i < 101; ++i) sima_file("B:\\SIMA", "F" + std::to_string(1000 + i) + ".SIM", "A00,\r\n");
  auto r = run("snapshot list\nkey 7\n");
  EXPECT_EQ(r.code, 0) << r.out;
  std::string list = snapshot("list");
  ASSERT_FALSE(list.empty());
  EXPECT_NE(list.find("[  1]/100"), std::string::npos) << list;
}

TEST_F(FileSelection, OneFileIsChosenAtOnceAndAFileWithoutG00IsRead) {
  sima_file("B:\\SIMA", "ONLY.SIM", "A00,\r\nA01,5,P5,1,2\r\nA99,\r\n");
  auto r = run("key 8\n");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(stores().find("     5#P5"), std::string::npos);
}

TEST_F(FileSelection, CrossingsAreHandedOverAndTheFileIsRead) {
  sima_file("B:\\SIMA", "ONLY.SIM", kSample);
  auto r = run("click 12 10\nkey 8\n");  // 現況縦横断 on
  EXPECT_EQ(r.code, 0) << r.out;
  std::string hw = log("HWYSIMCV.LOG");
  EXPECT_NE(hw.find("bytes 0 1 1 1 file \""), std::string::npos) << hw;
  EXPECT_NE(hw.find("\" options 1 1 0"), std::string::npos) << hw;
  EXPECT_NE(stores().find("#P1"), std::string::npos);
}

TEST_F(FileSelection, TheChosenFileGoesToThePrintSystem) {
  sima_file("B:\\SIMA", "ABC.SIM", kSample);
  sima_file("B:\\SIMA", "OTHER.SIM", kSample);
  auto r = run("type abc\nkey 90\nkey 8\nkey 7\n");
  EXPECT_EQ(r.code, 0) << r.out;
  // the spool holds a copy of the file, byte for byte
  std::string copy;
  std::error_code ec;
  for (const auto& e : qor::fs::directory_iterator(qor::Workspace::run_dir() / "spool", ec)) {
    std::ifstream in(e.path(), std::ios::binary);
    copy = std::string((std::istreambuf_iterator<char>(in)), {});
  }
  EXPECT_EQ(copy, kSample);
  EXPECT_EQ(stores().find("#P1"), std::string::npos);  // cancelled: nothing read
}

}  // namespace
