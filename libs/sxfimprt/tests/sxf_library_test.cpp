// The run-time link to the SXF library: golden pictures of the fixtures
// through the real libraries, and the loader's failures.
#include <sxfimprt/sxf_dump.h>
#include <sxfimprt/sxf_library.h>

#include <qortest/golden.h>
#include <qortest/tempdir.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace sxfimprt;

namespace {

// Drives the loader class against the real libraries and against small misbehaving ones built for
// the tests. One group dumps fixtures to text and compares them with stored pictures or with each
// other; the other opens, reads, walks and releases a library and checks the return codes.
// Throughout, the loader's traces in the process are watched: the loaded flag, the current folder
// and the work folder under the temporary directory.
const std::string kFixtures = SXF_FIXTURES;

// Each call has a loader of its own, which goes out of scope on return, so dumps in one test do
// not share a loaded library. The text is returned even when the dump fails; a caller who cares
// passes rc.
std::string dump(const std::string& file, int* rc = nullptr) {
  SxfLibrary lib(SXF_BIN);
  std::string out;
  int r = dump_sxf(lib, kFixtures + "/" + file, sxf_kind_of(file), out);
  if (rc) *rc = r;
  return out;
}

// The path has to match the one the loader builds. It holds the process number, so test programs
// running side by side do not meet, but all loaders within this process share it; a folder left by
// one test would disturb the next.
fs::path work_folder_of_this_process() {
  return fs::temp_directory_path() / "y_sxf" / std::to_string(::getpid());
}

}  // namespace

TEST(SxfDump, EveryFixtureGivesItsGoldenPicture) {
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(kFixtures)) files.push_back(e.path().filename().string());
  // The order of a directory listing is unspecified; sorting makes the output of a failing run
  // comparable.
  std::sort(files.begin(), files.end());
  // Without a lower bound an empty or wrong fixture folder would pass with no file looked at.
  ASSERT_GE(files.size(), 30u);
  for (const auto& f : files) {
    SCOPED_TRACE(f);
    int rc = -1;
    std::string got = dump(f, &rc);
    EXPECT_EQ(rc, 0);
    // A line of the dump that begins with "log " comes from the library's log and stands for
    // something it could not map.
    EXPECT_EQ(got.find("\nlog "), std::string::npos) << "every feature of the fixtures is mapped";
    // The golden name keeps the fixture's extension: line.sfc is compared with line.sfc.txt, so
    // both forms of a drawing have a picture each.
    qortest::expect_golden_file(kFixtures + "/../golden/" + f + ".txt", got);
  }
}

TEST(SxfDump, TheSameDrawingAsPart21AndAsFeatureCommentsReadsAlike) {
  for (const char* name : {"drawing", "fills", "figures", "symbols", "spline", "externally_defined_hatch",
                           "linear_dimension", "angular_dimension", "radius_dimension", "diameter_dimension",
                           "linear_dimension_outward", "angular_dimension_outward", "radius_dimension_inward",
                           "diameter_dimension_outward",
                           "label", "balloon", "fill_area_style_tiles", "sfig_locate", "figure_kinds", "line",
                           "circle", "arc", "ellipse", "ellipse_arc", "polyline", "text", "point_marker",
                           "fill_area_style_colour", "fill_area_style_hatching"}) {
    SCOPED_TRACE(name);
    std::string sfc = dump(std::string(name) + ".sfc"), p21 = dump(std::string(name) + ".p21");
    // The first line, seven characters with its line end, is the one place where the two forms may
    // differ. It is checked and cut off, and the rest must be equal to the byte.
    ASSERT_EQ(sfc.substr(0, 7), "kind=1\n");
    ASSERT_EQ(p21.substr(0, 7), "kind=2\n");
    EXPECT_EQ(sfc.substr(7), p21.substr(7));
    // Two dumps that both stopped after the first line would also be equal; a sheet line shows
    // that something was read.
    EXPECT_NE(sfc.find("\nsheet "), std::string::npos);
  }
}

// After every failure the current folder is the old one, the library is
// not loaded and the work folder is gone.
TEST(SxfLibraryLoader, FailuresLeaveNothingBehind) {
  qortest::TempDir tmp;
  fs::create_directories(tmp.path() / "empty");
  // The file has the right name in the right place but is plain text, so it is found and then
  // fails to load. The folder "empty" has no SXFLIB at all, which gives the other code.
  qortest::write_file(tmp.path() / "garbage" / "SXFLIB" / "libcommon_lib_AP202.so", "no library\n");
  fs::path cwd = fs::current_path();
  const std::string sfc = kFixtures + "/line.sfc";
  struct Case {
    const char* what;
    fs::path program_folder;
    int kind;
    int want;
  } cases[] = {
      {"library missing", tmp.path() / "empty", 1, kLibraryMissing},
      {"not a library", tmp.path() / "garbage", 2, kLoadFailed},
      {"an entry missing", fs::path(SXF_TEST_LIBS) / "sxf_entry_missing", 1, kEntryMissing},
      {"kind 3", SXF_BIN, 3, kBadKind},
      {"an exception in the open", fs::path(SXF_TEST_LIBS) / "sxf_throwing", 1, kException},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SxfLibrary lib(c.program_folder);
    EXPECT_EQ(lib.open(sfc, c.kind, 1e-6, 1e-15, 0.3, 2), c.want);
    EXPECT_FALSE(lib.loaded());
    // The open makes the work folder current while the library runs, because the library writes
    // out.log by a relative name. Each way out, the exception included, has to change back.
    EXPECT_EQ(fs::current_path(), cwd);
    EXPECT_FALSE(fs::exists(work_folder_of_this_process()));
  }
  // The throwing library wrote its log before it threw: the lines are kept.
  SxfLibrary lib(fs::path(SXF_TEST_LIBS) / "sxf_throwing");
  ASSERT_EQ(lib.open(sfc, 1, 1e-6, 1e-15, 0.3, 2), kException);
  // The line comes without its CR LF, and it is available although the work folder with the file
  // is already gone: the loader reads the log before it cleans up.
  EXPECT_EQ(lib.log_lines(), std::vector<std::string>{"#1 test: opened"});
}

TEST(SxfLibraryLoader, SecondLoadAndCallsWithoutALibrary) {
  fs::path cwd = fs::current_path();
  SxfLibrary lib(SXF_BIN);
  int end = 0;
  void* p = nullptr;
  char name[80];
  unsigned char rec[512];
  // Before an open each entry answers with a code of its own instead of calling through an unset
  // pointer.
  EXPECT_EQ(lib.read_table(1, rec, &end), kNotLoaded);
  EXPECT_EQ(lib.read_assembly(1, &p, &end), kNotLoaded);
  EXPECT_EQ(lib.read_feature(name, &p, &end), kNotLoaded);
  EXPECT_EQ(lib.close(), kNotLoaded);

  ASSERT_EQ(lib.open(kFixtures + "/line.sfc", 1, 1e-6, 1e-15, 0.3, 2), 0);
  EXPECT_EQ(fs::current_path(), cwd);  // the work folder is current only for the call
  // After a successful open the work folder stays, unlike after a failed one; release removes it.
  EXPECT_TRUE(fs::exists(work_folder_of_this_process() / "out.log"));
  // A second open is turned down without disturbing the first, which stays loaded.
  EXPECT_EQ(lib.open(kFixtures + "/line.sfc", 1, 1e-6, 1e-15, 0.3, 2), kAlreadyLoaded);
  EXPECT_TRUE(lib.loaded());
  lib.release();
  EXPECT_FALSE(fs::exists(work_folder_of_this_process()));
  // After release the loader answers just as before the first open.
  EXPECT_EQ(lib.read_table(1, rec, &end), kNotLoaded);
}

TEST(SxfLibraryLoader, FilesTheLibraryRefusesUnloadIt) {
  qortest::TempDir tmp;
  qortest::write_file(tmp.path() / "not.sfc", "just text\n");
  // Well-formed as an exchange file but holding a single colour and no sheet, so it gets past the
  // check that stops the plain text file and fails on its contents.
  qortest::write_file(tmp.path() / "nosheet.p21",
                      "ISO-10303-21;HEADER;ENDSEC;DATA;#1=DRAUGHTING_PRE_DEFINED_COLOUR('red');"
                      "ENDSEC;END-ISO-10303-21;");
  struct Case {
    std::string file;
    int kind, want;
  } cases[] = {
      {(tmp.path() / "missing.sfc").string(), 1, sxf::kCannotOpen},
      {(tmp.path() / "not.sfc").string(), 1, sxf::kNotExchange},
      {(tmp.path() / "nosheet.p21").string(), 2, sxf::kBreaksRules},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    SxfLibrary lib(SXF_BIN);
    EXPECT_EQ(lib.open(c.file, c.kind, 1e-6, 1e-15, 0.3, 2), c.want);
    EXPECT_FALSE(lib.loaded());
    EXPECT_FALSE(fs::exists(work_folder_of_this_process()));
  }
  SxfLibrary lib(SXF_BIN);
  // Opened once more outside the loop, as the loader of the loop is gone and the log is wanted
  // here. The refusal leaves one line, whose first 16 characters name the sheet.
  ASSERT_EQ(lib.open(cases[2].file, 2, 1e-6, 1e-15, 0.3, 2), sxf::kBreaksRules);
  auto log = lib.log_lines();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].substr(0, 16), "#0 drawing_sheet");
}

// A library that never sets its end flag cannot hold the walk forever.
TEST(SxfLibraryLoader, WalksEndWhenTheLibraryNeverSetsItsEndFlag) {
  SxfLibrary lib(fs::path(SXF_TEST_LIBS) / "sxf_endless");
  ASSERT_EQ(lib.open(kFixtures + "/line.sfc", 1, 1e-6, 1e-15, 0.3, 2), 0);
  unsigned char rec[512];
  long records = 0;
  // The test library answers each read with a new record and never sets the end flag. The walk has
  // to give up by itself and report it as a breach of the rules.
  EXPECT_EQ(lib.each_table_record(1, rec, [&](int) { ++records; }), sxf::kBreaksRules);
  // Records seen before giving up have been handed to the callback, so a caller must expect calls
  // even from a walk that fails.
  EXPECT_GT(records, 0);
  long assemblies = 0;
  EXPECT_EQ(lib.each_assembly(1, [&](int, void*) { ++assemblies; }), sxf::kBreaksRules);
  long features = 0;
  EXPECT_EQ(lib.each_feature([&](const char*, void*) { ++features; }), sxf::kBreaksRules);
  EXPECT_GT(features, 0);
  // A walk that was broken off leaves the library loaded; closing and releasing still work in the
  // usual order.
  EXPECT_EQ(lib.close(), 0);
  lib.release();
  EXPECT_FALSE(fs::exists(work_folder_of_this_process()));
}

// The search for the dot stops at the last path part: "dir.sfc/x" is 0 although its folder ends in
// .sfc.
TEST(SxfKind, ByExtension) {
  EXPECT_EQ(sxf_kind_of("a/b/X.SFC"), 1);
  EXPECT_EQ(sxf_kind_of("x.sfc"), 1);
  EXPECT_EQ(sxf_kind_of("x.P21"), 2);
  EXPECT_EQ(sxf_kind_of("x.p21"), 2);
  EXPECT_EQ(sxf_kind_of("dir.sfc/x"), 0);
  EXPECT_EQ(sxf_kind_of("x.dxf"), 0);
  EXPECT_EQ(sxf_kind_of("x"), 0);
}
