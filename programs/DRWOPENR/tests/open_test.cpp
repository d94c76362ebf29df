// The command's pieces in process: the dialog filter, the SXF test of a
// name, the converted file's name, the log switch and the settings dialog
// behind the dialog's callbacks, the drive and work-area checks, the wait
// for a drive, the window room before the list, the drawing-name check,
// and the start of an outside program from an argument vector.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "drwload/dlg_mask.h"
#include "drwopenr.h"
#include "qcore/paths.h"
#include "qcore/run_log.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "routes.h"
#include "y4conlib/console.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4windca/y4windca.h"

namespace {

namespace fs = std::filesystem;

// Checks the command's parts in process, without a user at the screen. The plain tests compare
// return values over small tables; those on InWorkspace build files and settings under lettered
// drives of a temporary workspace first. Where a box or dialog would wait for someone, the test
// resets the console, loads a script of keys, makes the call, and then reads the console's call
// log or the settings file to learn what happened. Console and folder settings are shared by the
// whole process, so the order reset, script, call, look matters, and those tests reset the console
// again at their end.
std::string mask(std::initializer_list<int32_t> kinds) {
  // The kinds are gathered outside this helper, one call at a time, so without the clearing a mask
  // would still hold those of the one before.
  CLEAR_MASK_KINDS();
  for (int32_t k : kinds) ADD_MASK_KIND(k);
  char filter[81] = {};
  BUILD_MASK(filter);
  return filter;
}

// Each kind adds a label and a pattern, both led by "|", in the order the kinds were added. In the
// last list 2 is given twice, yet the DXF pair appears once.
TEST(DlgMask, FiltersOfTheDialogAndRepeatedKinds) {
  EXPECT_EQ(mask({1, 11, 12}), "|Tessara図面|*.0*|sfcﾌｧｲﾙ|*.sfc|p21ﾌｧｲﾙ|*.p21");
  EXPECT_EQ(mask({11, 12}), "|sfcﾌｧｲﾙ|*.sfc|p21ﾌｧｲﾙ|*.p21");
  // Once each; kinds 0 and 13 add nothing, others outside 0..13 are not taken.
  EXPECT_EQ(mask({2, 0, 13, 2, 14, -1, 3}), "|DXF図面|*.DXF|DWG図面|*.DWG");
}

// The false cases mark the limits: a name without a dot has no extension, XSFC is not a match by
// its ending, and a dot in a folder name does not count.
TEST(SxfName, ExtensionsSfcAndP21InEitherCase) {
  const std::pair<const char*, bool> cases[] = {
      {"B:\\IN\\A.sfc", true}, {"A.P21", true}, {"B:\\A B.Sfc", true}, {"A.001", false},
      {"SFC", false},          {"A.XSFC", false}, {"B:\\X.SFC\\A.001", false}};
  for (auto [path, sxf] : cases) EXPECT_EQ(IS_SXF_FILE(path), sxf) << path;
}

// GoogleTest builds a new fixture object for each test, so each one starts with its own workspace
// and numbered folders.
class InWorkspace : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(ws.drive('M'));
    fs::create_directories(ws.drive('G') / "SXF");
    // Folder 3 is where the converted names are placed, folder 44 where the log switch finds
    // SXFIMPRT.INI.
    qor::dirs::set_folder(3, "M:\\");
    qor::dirs::set_folder(44, "G:\\SXF\\");
  }
  void touch(const std::string& suite) { qortest::write_file(qor::host_path(suite).path, "x"); }
  // Turns a false return into the word "refused", which cannot be mistaken for a name, as those
  // begin with "M:\".
  std::string target(const std::string& sxf) {
    char t[256] = {};
    return MAKE_SXF_TARGET_NAME(sxf.c_str(), t) ? std::string(t) : std::string("refused");
  }
  qortest::TempWorkspace ws;
};

// The names are built from the source's base name: blanks and the signs + ; and " become "_",
// blanks at the end are dropped, and 8 bytes are kept. The number is the first one free from 001.
TEST_F(InWorkspace, ConvertedFileNamesInTheWorkFolder) {
  EXPECT_EQ(target("G:\\IN\\A B.SFC"), "M:\\A_B.001");
  EXPECT_EQ(target("a+b;c\"d.p21"), "M:\\a_b_c_d.001");
  EXPECT_EQ(target("G:\\IN\\ABCDEFGHIJ.SFC"), "M:\\ABCDEFGH.001");
  EXPECT_EQ(target("G:\\IN\\ABC   .SFC"), "M:\\ABC.001");
  // A lead byte of the scan in the last place is dropped.
  EXPECT_EQ(target("G:\\IN\\ABCDEFG\xDE.SFC"), "M:\\ABCDEFG.001");
  touch("M:\\A_B.001");
  EXPECT_EQ(target("G:\\IN\\A B.SFC"), "M:\\A_B.002");
  // With 001 to 099 all taken no further number is tried and the name is refused.
  for (int n = 1; n <= 99; ++n) {
    char name[24];
    std::snprintf(name, sizeof name, "M:\\Q.%03d", n);
    touch(name);
  }
  EXPECT_EQ(target("Q.SFC"), "refused");
}

// An empty value counts as on, just like 1, while a missing file and the value 2 count as off.
TEST_F(InWorkspace, LogSwitchOfTheSettings) {
  const fs::path ini = qor::host_path("G:\\SXF\\SXFIMPRT.INI").path;
  EXPECT_FALSE(SHOW_LOG_WANTED());  // no settings: "0"
  const std::pair<const char*, bool> cases[] = {
      {"DISP_LOG=1", true}, {"DISP_LOG=0", false}, {"DISP_LOG=", true}, {"DISP_LOG=2", false}};
  for (auto [line, wanted] : cases) {
    // The file is rewritten between calls, so the test also relies on the switch being read afresh
    // each time.
    qortest::write_file(ini, std::string("[SXF_LOG]\r\n") + line + "\r\n");
    EXPECT_EQ(SHOW_LOG_WANTED(), wanted) << line;
  }
}

TEST_F(InWorkspace, ArgumentsWithBlanksAndQuotesReachTheProgramWhole) {
  // RUN_AND_WAIT looks for Y4SXFLOG.EXE first, does not find it, takes the extension off again and
  // starts this copy.
  fs::copy_file(Y4SXFLOG_EXE, qor::host_path("G:\\SXF\\Y4SXFLOG").path);
  // ".EXE" added to a name without a dot; the file lies there without it.
  EXPECT_EQ(drwopenr::RUN_AND_WAIT({"G:\\SXF\\Y4SXFLOG", "B:\\A \"B\" C.SFC", "-lX Y.LOG"}), 0);
  // The started program logs each argument in quotes of its own. Two quoted groups show that
  // neither the blanks nor the inner quotes split an argument.
  const std::string log = qortest::read_file(qor::run_log_path("y4sxflog.log"));
  EXPECT_EQ(log, "\"B:\\A \"B\" C.SFC\" \"-lX Y.LOG\"\n");
  // This name has a dot, so nothing is added; neither MISSING.EXE nor MISSING exists, which gives
  // 2.
  EXPECT_EQ(drwopenr::RUN_AND_WAIT({"G:\\SXF\\MISSING.EXE", "x"}), 2);
}

TEST_F(InWorkspace, DriveNotReadyAsksUntilOkGivesUp) {
  struct Case {
    const char* not_ready;
    const char* script;  // the answers to the boxes
    bool ready;
    size_t boxes;
  };
  // Cancel tests the drive again; OK gives the wait up.
  const Case cases[] = {{"0", "", true, 0}, {"1", "key 7\nkey 1\nkey 8\n", false, 3}};
  for (const Case& c : cases) {
    qortest::write_file(qor::Workspace::settings_dir() / "drives.ini",
                        std::string("[NOTREADY]\r\nM=") + c.not_ready + "\r\n");
    // Clears the calls logged for the case before, so that the boxes counted below belong to this
    // one.
    qor::con::reset();
    qor::con::use_script(c.script);
    EXPECT_EQ(WAIT_DRIVE_READY("M:\\DRAFT.001"), c.ready) << c.not_ready;
    size_t boxes = 0;
    for (const auto& line : qor::con::call_log())
      if (line.rfind("DSP_STRING", 0) == 0 && line.find(qor::con::show_text("ドライブの準備ができていません")) != std::string::npos)
        ++boxes;
    EXPECT_EQ(boxes, c.boxes) << c.not_ready;
  }
  qor::con::reset();
}

TEST_F(InWorkspace, SourceDriveAndWorkAreaChecksBeforeAnOpen) {
  touch("G:\\DRAW\\ONE.001");
  struct Case {
    const char* marks;  // settings/drives.ini
    bool openable;
    std::vector<const char*> lines;  // of the box
  };
  // The drive marks alone make the difference, as the drawing exists in all three cases. A full
  // work drive is reported in two lines, the second naming M:.
  const Case cases[] = {
      {"", true, {}},
      {"[NOTREADY]\r\nG=1\r\n", false, {"ドライブの準備ができていません。"}},
      {"[FREE]\r\nM=0\r\n", false,
       {"作業領域の空き容量が不足しています", "ドライブ M: の空き容量を確保してください。"}},
  };
  for (const Case& c : cases) {
    qortest::write_file(qor::Workspace::settings_dir() / "drives.ini", c.marks);
    qor::con::reset();
    // One OK is enough: it closes the work-area box, and for the drive that is not ready it gives
    // up the wait.
    qor::con::use_script("key 8\n");
    EXPECT_EQ(CHECK_OPENABLE("G:\\DRAW\\ONE.001", false), c.openable) << c.marks;
    std::vector<std::string> shown;
    for (const auto& line : qor::con::call_log())
      if (line.rfind("DSP_STRING", 0) == 0) shown.push_back(line.substr(line.find('"')));
    // Has to be an ASSERT: the loop below indexes the expected lines by the number shown and would
    // run past their end if more were shown.
    ASSERT_EQ(shown.size(), c.lines.size()) << c.marks;
    for (size_t i = 0; i < shown.size(); ++i)
      EXPECT_EQ(shown[i], "\"" + qor::con::show_text(c.lines[i]) + "\"") << c.marks;
  }
  qor::con::reset();
}

TEST_F(InWorkspace, SettingsDialogFromTheSfcAndP21LinesOfEitherFilter) {
  const fs::path ini = qor::host_path("G:\\SXF\\SXFIMPRT.INI").path;
  struct Case {
    int32_t (*callback)(int32_t, int32_t, int32_t);
    int32_t code;
    bool opens;
  };
  // The lines' places: after the drawing line, or first of the SXF filter.
  const Case cases[] = {{DLG_CALLBACK, 0, false},  {DLG_CALLBACK, 1, true},  {DLG_CALLBACK, 2, true},
                        {DLG_CALLBACK, 3, false},  {DLG_CALLBACK2, 0, true}, {DLG_CALLBACK2, 1, true},
                        {DLG_CALLBACK2, 2, false}};
  for (const Case& c : cases) {
    // Set back to 0 for every case, since a dialog that opened has stored 1. The switch then reads
    // as on exactly when this case's callback opened the dialog and took the typed 1.
    qortest::write_file(ini, "[SXF_LOG]\r\nDISP_LOG=0\r\n");
    qor::con::reset();
    qor::con::use_script("type 1\nkey 8\n");
    c.callback(0, c.code, 0);
    EXPECT_EQ(SHOW_LOG_WANTED(), c.opens) << c.code;
  }
  // Cancelled, the settings stay as they were.
  qortest::write_file(ini, "[SXF_LOG]\r\nDISP_LOG=0\r\n");
  // The same typed 1, but ended with key 7 in place of 8, must not reach the file.
  qor::con::reset();
  qor::con::use_script("type 1\nkey 7\n");
  Dlg_p21_Jyoken();
  EXPECT_FALSE(SHOW_LOG_WANTED());
  qor::con::reset();
}

TEST_F(InWorkspace, NoWindowRoomLeavesTheListForLater) {
  qor::dirs::set_folder(0, "G:\\SYS\\");
  const fs::path list = qor::host_path("G:\\SYS\\DLOPNAME.DRF").path;
  qortest::write_file(list, "G:\\DRAW\\ONE.001\r\n");
  std::string windows;
  // Fills the window list with as many work names as there may be drawing windows, so COMMAND
  // finds no room for another.
  for (int k = 1; k <= y4windca::kMaxDrawingWindows; ++k) windows += "M:\\W" + std::to_string(k) + ".0A1\n";
  qortest::write_file(qor::run_log_path(y4windca::kWindowList), windows);
  qor::con::reset();
  qor::con::use_script("key 8\n");
  COMMAND();
  size_t boxes = 0;
  for (const auto& line : qor::con::call_log())
    if (line.find(qor::con::show_text("\"これ以上の図面は開けません\"")) != std::string::npos) ++boxes;
  EXPECT_EQ(boxes, 1u);
  // The list must still be there under its own name, with no .WRK beside it, so that a later run
  // can open its drawings.
  EXPECT_TRUE(fs::exists(list));
  EXPECT_FALSE(fs::exists(qor::host_path("G:\\SYS\\DLOPNAME.WRK").path));
  qor::con::reset();
}

// Lengths count bytes, so 図面ab is 6. 表a passes although its second byte equals "\", and "plan  "
// because blanks at the end are trimmed first. "a?" and "a<b" get through the scan for separators
// and are refused by FULLFNAME_CHECK.
TEST(DrawingName, EightSingleBytesWithoutBlanksOrSeparators) {
  const std::pair<const char*, bool> cases[] = {
      {"draft", true},    {"abcdefgh", true}, {"abcdefghi", false}, {"a b", false},
      {"", false},        {"a.b", false},     {"a\\b", false},      {"plan  ", true},
      {"図面ab", true}, {"a?", false},       {"表a", true},        {"a:b", false},
      {"a<b", false}};
  for (auto [name, ok] : cases) EXPECT_EQ(VALID_DRAWING_NAME(name), ok) << name;
}

}  // namespace
