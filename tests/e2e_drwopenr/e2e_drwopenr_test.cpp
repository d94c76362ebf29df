// DRWOPENR under qorhost with console scripts: the list route (a missing
// path among three, the refusals), work names of a drawing opened twice,
// the new drawing, and the SXF hand-off through a stand-in converter and
// the log viewer, both found in folder 44.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "dfaccess/dfaccess.h"
#include "drawfix/drawfix.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/settings.h"
#include "qcore/text.h"
#include "qortest/golden.h"
#include "qortest/host.h"
#include "qortest/tempdir.h"
#include "y4dbcal/files.h"
#include "y4dbcal/layerdata.h"
#include "y4dbcal/y4dbcal.h"
#include "y4dir_lo/y4dir_lo.h"

namespace {

namespace fs = std::filesystem;

// Under C++20 a u8 literal has type char8_t, which std::string does not take. The cast keeps the
// bytes as they are, so the Japanese texts are compared byte for byte as UTF-8 with the console
// record.
std::string u8(const char8_t* text) { return reinterpret_cast<const char*>(text); }
bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Each test gets a workspace of its own. It puts drawings and perhaps a list file on the simulated
// drives, plays a console script through run(), and then judges the outcome from three sides: the
// host's output (windows opened), the console record (what was shown) and the files left on G and
// M.
class DrwopenrE2e : public ::testing::Test {
 protected:
  // The fatal assertions matter here: when one fails in SetUp, googletest skips the test body, so
  // no test works on a host that did not come up.
  void SetUp() override {
    auto init = host_.init();
    ASSERT_EQ(init.code, 0) << init.out;
    ASSERT_TRUE(host_.open());
    for (const char* d : {"SYS", "DRAW", "COM", "SXF", "IN"})
      fs::create_directories(qor::Workspace::drive_root('G') / d);
    fs::create_directories(qor::Workspace::drive_root('M'));
    // Folder 0 holds the list file and MODEINF.BIN, folder 3 receives the work files, folder 30
    // holds COMMON.FIL and folder 44 the converter with its settings and the log viewer. The paths
    // written out in the tests rely on these four settings.
    qor::dirs::set_folder(0, "G:\\SYS\\");
    qor::dirs::set_folder(3, "M:\\");
    qor::dirs::set_folder(30, "G:\\COM\\");
    qor::dirs::set_folder(44, "G:\\SXF\\");
  }

  fs::path host(const std::string& suite) { return qor::host_path(suite).path; }
  bool exists(const std::string& suite) { return fs::exists(host(suite)); }
  // Writes a drawing with exactly one element, whatever the extension says, so the tests also use
  // it for .TXT and .SFC files. The assertion ends only this helper; the calling test goes on.
  void drawing(const std::string& suite) {
    drawfix::Builder b(suite);
    ASSERT_TRUE(b.ok()) << suite;
    b.line(0, 0, 10, 10);
    b.close();
  }
  // Replaces the whole list, one path per line ending in CR LF. The command removes the file when
  // it has run, so a test with several list runs must write it again before each one.
  void list(const std::string& lines) { qortest::write_file(host("G:\\SYS\\DLOPNAME.DRF"), lines); }

  // Plays the script against one fresh host. With part 0 the command takes the list file, or shows
  // the open dialog when there is none; part 2 makes a new drawing and part 3 offers the SXF files
  // only. The console record carries on from run to run within a test, so counts taken later
  // include the earlier runs.
  qortest::Run run(const std::string& script, int32_t part = 0) {
    fs::path s = host_.write("session.txt", script);
    auto r = host_.host({"run", "DRWOPENR", "--part", std::to_string(part), "--timeout", "20000"},
                        {{"QOR_CONSOLE_RECORD", record_.string()}, {"QOR_CONSOLE_SCRIPT", s.string()}});
    // Every run ends the command normally, whatever it opened.
    EXPECT_TRUE(has(r.out, "task ended with code 0")) << r.out;
    return r;
  }
  std::string record() { return qortest::read_file(record_); }
  // A log that does not exist reads as an empty string, so comparing with "" checks that the
  // program writing it was not started.
  std::string run_log(const char* name) {
    std::error_code ec;
    fs::path p = qor::Workspace::run_dir() / name;
    return fs::exists(p, ec) ? qortest::read_file(p) : std::string();
  }
  // Gives the source name stored inside a work file, or "?" when the file does not open as a
  // drawing, which matches none of the expected names.
  std::string source_name(const std::string& work) {
    uint8_t dbcb[kDbcalDbcbSize] = {};
    if (DB_OPEN_LONG(dbcb, work.c_str()) != 0) return "?";
    uint8_t name[81] = {};
    DB_ORGFNM_REP(dbcb, name);
    DB_CLOSE(dbcb);
    return std::string(qor::pstr_view(name));
  }
  // The converter and the log viewer in folder 44, with the log switch.
  void converter(const char* disp_log) {
    // Overwriting is needed because a test may call this twice, and copy_file would otherwise
    // throw on the existing program. The second call also puts the log switch back after a run has
    // changed it.
    fs::copy_file(FAKE_SXFIMPRT, host("G:\\SXF\\SXFIMPRT.EXE"), fs::copy_options::overwrite_existing);
    fs::copy_file(Y4SXFLOG_EXE, host("G:\\SXF\\Y4SXFLOG.EXE"), fs::copy_options::overwrite_existing);
    qortest::write_file(host("G:\\SXF\\SXFIMPRT.INI"), std::string("[SXF_LOG]\r\nDISP_LOG=") + disp_log + "\r\n");
  }

  // A drawing with pasted images (kind 20, the path at byte 70), of the
  // current version unless another is given.
  void drawing_with_images(const std::string& suite, const std::vector<std::string>& images,
                           int16_t version = 260) {
    // The folder need not be one of those made in SetUp; G:\P\Q, for example, comes into being
    // here.
    fs::create_directories(host(suite).parent_path());
    drawfix::Builder b(suite);
    ASSERT_TRUE(b.ok()) << suite;
    for (const auto& path : images) {
      // The record is 202 zero bytes and the path goes in at 70, so a path must stay below 132
      // bytes to keep a zero byte behind it. pasted_paths() reads up to that zero byte.
      std::string r(2 + 200, '\0');
      qor::st_i16(r.data(), 20);
      std::memcpy(r.data() + 70, path.data(), path.size());
      b.raw(r.data(), r.size());
    }
    // The image count and the version are set apart from the elements, through the builder's
    // control block, and so before close().
    db_pastimg_count_put(&b.cb(), int16_t(images.size()));
    set_version(&b.cb(), version);
    b.close();
  }
  // The paths of the pasted images of a drawing, in order.
  std::vector<std::string> pasted_paths(const std::string& suite) {
    // Takes only elements of kind 20 that reach beyond byte 70, and reads each path up to its
    // first zero byte.
    std::vector<std::string> out;
    for (const auto& [n, bytes] : drawfix::read_elements(suite))
      if (bytes.size() > 70 && qor::ld_i16(bytes.data()) == 20)
        out.emplace_back(reinterpret_cast<const char*>(bytes.data() + 70));
    return out;
  }
  // The content is no real image; the tests need only that a raster is found under this path.
  void file(const std::string& suite) {
    fs::create_directories(host(suite).parent_path());
    qortest::write_file(host(suite), "image");
  }
  // How often a text stands in the console record.
  size_t count(const std::string& text) {
    // Searches the record of all runs so far in this test, not just the last one.
    const std::string rec = record();
    size_t n = 0;
    for (size_t at = rec.find(text); at != std::string::npos; at = rec.find(text, at + 1)) ++n;
    return n;
  }

  // Must stay declared before record_, whose initialiser calls host_.dir(); members are
  // initialised in the order of their declaration.
  qortest::HostWorkspace host_;
  fs::path record_ = host_.dir() / "console.log";
};

// The missing file costs one message, answered by the single key 8, and takes no window number:
// THREE, third in the list, becomes window 2.
TEST_F(DrwopenrE2e, ListOpensTheFirstAndThirdAfterTheMissingSecond) {
  drawing("G:\\DRAW\\ONE.001");
  drawing("G:\\DRAW\\THREE.001");
  list("G:\\DRAW\\ONE.001\r\n  G:\\DRAW\\MISSING.001  \r\nG:\\DRAW\\THREE.001\r\n");
  auto r = run("key 8\n");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(has(r.out, "drawing window 1: M:\\ONE.0A1")) << r.out;
  EXPECT_TRUE(has(r.out, "drawing window 2: M:\\THREE.0A1")) << r.out;
  EXPECT_FALSE(has(r.out, "drawing window 3")) << r.out;
  EXPECT_TRUE(has(record(), u8(u8"指定されたファイルは存在しません。"))) << record();
  EXPECT_FALSE(exists("G:\\SYS\\DLOPNAME.DRF"));
  EXPECT_FALSE(exists("G:\\SYS\\DLOPNAME.WRK"));
  EXPECT_EQ(drawfix::read_elements("M:\\THREE.0A1").size(), 1u);
  EXPECT_EQ(source_name("M:\\ONE.0A1"), "G:\\DRAW\\ONE.001");
}

TEST_F(DrwopenrE2e, EmptyListOpensNothingAndBothListFilesAreGone) {
  // The drawing really exists, so if the leftover copy were read, a window would open and the test
  // would notice.
  drawing("G:\\DRAW\\ONE.001");
  list("");
  // A copy left over from an earlier run is not read.
  qortest::write_file(host("G:\\SYS\\DLOPNAME.WRK"), "G:\\DRAW\\ONE.001\r\n");
  auto r = run("");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_FALSE(has(r.out, "drawing window")) << r.out;
  EXPECT_FALSE(exists("G:\\SYS\\DLOPNAME.DRF"));
  EXPECT_FALSE(exists("G:\\SYS\\DLOPNAME.WRK"));
}

TEST_F(DrwopenrE2e, NamesBeyondEightPathsBeyondEightyAndOtherFilesAreRefused) {
  // The length is 3 for the drive and root, 69 for the folder and 9 for the backslash and file
  // name, 81 in all and so one more than the 80 allowed.
  const std::string deep = "G:\\" + std::string(69, 'D') + "\\LONG.001";
  ASSERT_EQ(deep.size(), 81u);
  drawing("G:\\DRAW\\PLAN.TXT");
  // ".0" only in a folder name: not a drawing file either.
  fs::create_directories(host("G:\\X.0"));
  drawing("G:\\X.0\\PLAN.TXT");
  // Neither ABCDEFGHI.001 nor the long path exists on disk. Getting the messages about their
  // lengths shows that the name is judged before the file is looked for.
  list("G:\\DRAW\\ABCDEFGHI.001\r\n" + deep + "\r\nG:\\DRAW\\PLAN.TXT\r\nG:\\X.0\\PLAN.TXT\r\n");
  // One key for each of the four refusals; a refused entry does not end the list.
  auto r = run("key 8\nkey 8\nkey 8\nkey 8\n");
  EXPECT_EQ(r.code, 0) << r.out;
  const std::string rec = record();
  EXPECT_TRUE(has(rec, u8(u8"Tessara図面ファイル名は半角8文字以内に設定してください。"))) << rec;
  EXPECT_TRUE(has(rec, u8(u8"Tessara図面登録フォルダの階層を半角60文字以内のフォルダに変更してください。"))) << rec;
  // Three boxes, each with the first line.
  size_t n = 0;
  for (size_t at = rec.find(u8(u8"指定されたファイルは開けません。")); at != std::string::npos;
       at = rec.find(u8(u8"指定されたファイルは開けません。"), at + 1))
    ++n;
  EXPECT_GE(n, 4u);
  // The last two with that line alone.
  EXPECT_EQ(count(u8(u8"\"指定されたファイルは開けません。\"\nBUZZER")), 2u) << rec;
  EXPECT_FALSE(has(r.out, "drawing window")) << r.out;
}

// The work name puts a letter in the middle of the drawing number, so 001 gives 0A1, and 0B1 when
// 0A1 is taken. Both successful opens report window 1 because each run starts a new host.
TEST_F(DrwopenrE2e, DraftOpenedTwiceGetsTheNextWorkName) {
  drawing("G:\\DRAW\\DRAFT.001");
  list("G:\\DRAW\\DRAFT.001\r\n");
  auto first = run("");
  EXPECT_TRUE(has(first.out, "drawing window 1: M:\\DRAFT.0A1")) << first.out;
  // Still locked by the first open: the question, answered with OK.
  list("G:\\DRAW\\DRAFT.001\r\n");
  // Key 8 answers the question with OK; key 7, used further down, is Cancel.
  auto second = run("key 8\n");
  EXPECT_TRUE(has(record(), u8(u8"この図面は既に開かれています 強制的に開きますか？"))) << record();
  EXPECT_TRUE(has(second.out, "drawing window 1: M:\\DRAFT.0B1")) << second.out;
  // The forced second open must not disturb the work file of the first.
  EXPECT_TRUE(exists("M:\\DRAFT.0A1"));
  // Cancel skips it without a further message.
  list("G:\\DRAW\\DRAFT.001\r\n");
  auto third = run("key 7\n");
  EXPECT_FALSE(has(third.out, "drawing window")) << third.out;
  EXPECT_FALSE(exists("M:\\DRAFT.0C1"));
}

TEST_F(DrwopenrE2e, EveryWorkNameTakenRefusesTheDrawing) {
  drawing("G:\\DRAW\\FULL.001");
  // All 26 letters are used up, leaving no work name for number 001. One byte of content is
  // enough, as it is the existence of the name that counts.
  for (char c = 'A'; c <= 'Z'; ++c) qortest::write_file(host(std::string("M:\\FULL.0") + c + "1"), "x");
  list("G:\\DRAW\\FULL.001\r\n");
  auto r = run("key 8\n");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_FALSE(has(r.out, "drawing window")) << r.out;
  EXPECT_TRUE(has(record(), u8(u8"指定されたファイルは開けません。"))) << record();
}

TEST_F(DrwopenrE2e, ARefusedFileLeavesTheDrawingOpenedBeforeItAlone) {
  drawing("G:\\DRAW\\RAS.001");
  {
    // drawing() has closed the file by now, so it is opened again to give it a linked raster.
    // G:\IMG\GONE.BMP is not created anywhere, which brings up the question about the missing
    // raster.
    uint8_t dbcb[kDbcalDbcbSize] = {};
    ASSERT_EQ(DB_OPEN_LONG(dbcb, "G:\\DRAW\\RAS.001"), 0);
    DB_BACKIMG_PUT(dbcb, "G:\\IMG\\GONE.BMP", 100, 80, 0, 0, 0, 0);
    SET_VERSION(dbcb, 260);  // current: opened without conversion
    DB_CLOSE(dbcb);
  }
  drawing("G:\\DRAW\\PLAN.TXT");
  list("G:\\DRAW\\RAS.001\r\nG:\\DRAW\\PLAN.TXT\r\n");
  // The missing raster left as it is, then the refusal of the text file.
  auto r = run("key 7\nkey 8\nkey 8\n");
  EXPECT_TRUE(has(r.out, "drawing window 1: M:\\RAS.0A1")) << r.out;
  const std::string rec = record();
  const std::string missing = u8(u8"連結ラスターが見つかりません．");
  // The message has to stand in the record exactly once. A second one would mean that refusing
  // PLAN.TXT had sent the already opened RAS through the raster check again.
  const size_t first = rec.find(missing);
  ASSERT_NE(first, std::string::npos) << rec;
  EXPECT_EQ(rec.find(missing, first + 1), std::string::npos) << rec;
  EXPECT_TRUE(has(rec, u8(u8"指定されたファイルは開けません。"))) << rec;
}

// The host has six drawing windows, so the seventh file in the list meets the limit. It must be
// turned away with a message and without leaving a work file behind.
TEST_F(DrwopenrE2e, NoFurtherDrawingOnceTheHostsWindowsAreTaken) {
  std::string lines;
  for (int k = 1; k <= 7; ++k) {
    const std::string p = "G:\\DRAW\\W" + std::to_string(k) + ".001";
    drawing(p);
    lines += p + "\r\n";
  }
  list(lines);
  auto r = run("key 8\n");
  EXPECT_TRUE(has(r.out, "drawing window 6: M:\\W6.0A1")) << r.out;
  EXPECT_FALSE(has(r.out, "drawing window 7")) << r.out;
  EXPECT_TRUE(has(record(), u8(u8"これ以上の図面は開けません。"))) << record();
  EXPECT_FALSE(exists("M:\\W7.0A1"));
}

TEST_F(DrwopenrE2e, AFailedOpenReleasesTheLock) {
  // A version the system does not know: loaded, then refused.
  drawing_with_images("G:\\DRAW\\ODD.001", {}, 251);
  list("G:\\DRAW\\ODD.001\r\n");
  auto first = run("key 8\n");
  EXPECT_FALSE(has(first.out, "drawing window")) << first.out;
  list("G:\\DRAW\\ODD.001\r\n");
  auto second = run("key 8\n");
  EXPECT_FALSE(has(second.out, "drawing window")) << second.out;
  // The record covers both runs. Had the first failed open kept its lock, the second would have
  // asked whether to force the drawing open.
  EXPECT_EQ(count(u8(u8"この図面は既に開かれています")), 0u) << record();
}

// Two mode words are set in the source drawing and three are read from the work file, to tell
// apart what opening fills in and what it leaves alone.
TEST_F(DrwopenrE2e, OpenedDrawingGetsItsModeInformation) {
  {
    drawfix::Builder b("G:\\DRAW\\MODE.001");
    ASSERT_TRUE(b.ok());
    uint8_t w[2];
    qor::st_i16(w, 3);
    put_mode_inf(&b.cb(), 512, w, 2);  // current layer 3
    qor::st_i16(w, 8);
    put_mode_inf(&b.cb(), 1104, w, 2);  // kept: not 0
    set_version(&b.cb(), 260);           // current: opened as it is
    b.close();
  }
  list("G:\\DRAW\\MODE.001\r\n");
  auto r = run("");
  ASSERT_TRUE(has(r.out, "drawing window 1: M:\\MODE.0A1")) << r.out;
  dfa_dbcb cb{};
  ASSERT_EQ(db_open_long(&cb, "M:\\MODE.0A1"), 0);
  auto word = [&](int16_t at) {
    uint8_t w[2] = {};
    get_mode_inf(&cb, at, w, 2);
    return qor::ld_i16(w);
  };
  // Word 514 was not set above; it receives the current layer 3 from word 512. Word 1040 is set to
  // -1, while word 1104 keeps its 8 because it was not 0.
  EXPECT_EQ(word(514), 3);
  EXPECT_EQ(word(1040), -1);
  EXPECT_EQ(word(1104), 8);
  db_close(&cb);
}

TEST_F(DrwopenrE2e, DialogComesBackAfterARefusedNameAndOpensTheNextChoice) {
  // The chosen drawing's relative and folder-less raster paths are made
  // absolute against the drawing's own folder, not the work folder.
  drawing_with_images("G:\\WORK\\P.001", {"IMG\\A.BMP", "F.BMP"});
  // Both rasters lie beside the drawing on G. Were the paths resolved against the work folder M,
  // neither would be found and the missing-raster message would appear.
  file("G:\\WORK\\IMG\\A.BMP");
  file("G:\\WORK\\F.BMP");
  // There is no list file, so part 0 shows the dialog. The nine-letter name is refused, key 8
  // closes the message, and the second path is typed into the dialog that comes back.
  auto r = run("type G:\\DRAW\\ABCDEFGHI.001\nkey 8\ntype G:\\WORK\\P.001\n");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(has(r.out, "drawing window 1: M:\\P.0A1")) << r.out;
  EXPECT_EQ(count(u8(u8"Tessara図面ファイル名は半角8文字以内に設定してください。")), 1u) << record();
  // The file kinds are written once each time the dialog is shown, so two means the first showing
  // and the one after the refusal.
  EXPECT_EQ(count(u8(u8"Tessara図面 (*.0*)")), 2u) << record();
  EXPECT_EQ(count(u8(u8"sfcﾌｧｲﾙ (*.sfc)")), 2u) << record();
  EXPECT_EQ(count(u8(u8"連結ラスターが見つかりません．")), 0u) << record();
  EXPECT_EQ(pasted_paths("M:\\P.0A1"), (std::vector<std::string>{"G:\\WORK\\IMG\\A.BMP", "G:\\WORK\\F.BMP"}));
  EXPECT_EQ(source_name("M:\\P.0A1"), "G:\\WORK\\P.001");
  // Cancelled: nothing opened, nothing asked.
  auto cancelled = run("key 7\n");
  EXPECT_FALSE(has(cancelled.out, "drawing window")) << cancelled.out;
  // Titles of all boxes less those of the open dialog leave the message boxes. The one remaining
  // is the name refusal of the first run, as the record runs on; the cancelled run adds none.
  EXPECT_EQ(count(u8(u8"DSP_TITLE")) - count(u8(u8"\"開く\"")), 1u) << record();  // the one box
}

TEST_F(DrwopenrE2e, ListKeepsAFolderCorrectionForTheDrawingsAfterIt) {
  // D needs a root although nothing is put on it: the rasters under D:\OLD are meant to be
  // missing, and those under E:\NEW to be found.
  for (char d : {'D', 'E'}) fs::create_directories(qor::Workspace::drive_root(d));
  drawing_with_images("G:\\P\\Q\\R.001", {"..\\RASTER\\B.TIF"});
  file("G:\\P\\RASTER\\B.TIF");
  drawing_with_images("G:\\DRAW\\S1.001", {"D:\\OLD\\1.BMP"});
  drawing_with_images("G:\\DRAW\\S2.001", {"D:\\OLD\\2.BMP"});
  file("E:\\NEW\\1.BMP");
  file("E:\\NEW\\2.BMP");
  // The order matters. R needs no question, since ..\RASTER seen from G:\P\Q is G:\P\RASTER; S1
  // brings up the dialog; S2 must come after it to profit from the correction.
  list("G:\\P\\Q\\R.001\r\nG:\\DRAW\\S1.001\r\nG:\\DRAW\\S2.001\r\n");
  // The first missing raster set through the browse button, the check mark
  // left set.
  auto r = run("click 3 42\ntype E:\\NEW\\1.BMP\nkey 5\n");
  EXPECT_TRUE(has(r.out, "drawing window 3: M:\\S2.0A1")) << r.out;
  EXPECT_EQ(pasted_paths("M:\\R.0A1"), std::vector<std::string>{"G:\\P\\RASTER\\B.TIF"});
  EXPECT_EQ(pasted_paths("M:\\S1.0A1"), std::vector<std::string>{"E:\\NEW\\1.BMP"});
  EXPECT_EQ(pasted_paths("M:\\S2.0A1"), std::vector<std::string>{"E:\\NEW\\2.BMP"});
  // One dialog (a window of 46 by 6) for the three drawings.
  const std::string rec = record();
  const std::regex dialog("CON_OPEN #[0-9]+ 46 6\n");
  // S1 and S2 both have a missing raster, but the change from D:\OLD to E:\NEW given for S1 is
  // applied to S2 without asking, so only one dialog is drawn.
  EXPECT_EQ(std::distance(std::sregex_iterator(rec.begin(), rec.end(), dialog), std::sregex_iterator()), 1)
      << rec;
  // The source drawings keep their paths.
  EXPECT_EQ(pasted_paths("G:\\DRAW\\S2.001"), std::vector<std::string>{"D:\\OLD\\2.BMP"});
}

// Fixture for creating drawings, run with part 2. The result is read back in two ways: read() and
// mode16() go through the upper-case DBCAL calls for single values, dump() goes through DFACCESS
// for a full text to compare with a golden file.
class NewDrawing : public DrwopenrE2e {
 protected:
  struct Made {
    // No expected paper has a corner at -1, so when the work file cannot be opened, the untouched
    // defaults fail the checks.
    double x1 = -1, y1 = -1, x2 = -1, y2 = -1;
    bool view1 = false, layer1 = false;
    int16_t current = 0;
  };
  // Returns -9999 for a file that does not open, because -1 is itself a value the tests expect.
  int16_t mode16(const std::string& work, int16_t at) {
    uint8_t dbcb[kDbcalDbcbSize] = {}, w[2] = {};
    if (DB_OPEN_LONG(dbcb, work.c_str()) != 0) return -9999;
    GET_MODE_INF(dbcb, at, w, 2);
    DB_CLOSE(dbcb);
    return qor::ld_i16(w);
  }
  Made read(const std::string& work) {
    Made m;
    uint8_t dbcb[kDbcalDbcbSize] = {};
    if (DB_OPEN_LONG(dbcb, work.c_str()) != 0) return m;
    GET_PFRAME(dbcb, &m.x1, &m.y1, &m.x2, &m.y2);
    DBCAL_VFIELD v{};
    REP_VFIELD(dbcb, 1, &v);
    double view[9];
    std::memcpy(view, v.block, sizeof view);
    // The third and fourth values of view field 1 must equal the far corner of the paper frame,
    // for example 210 and 297 for A4 portrait.
    m.view1 = view[2] == m.x2 && view[3] == m.y2;
    uint8_t name[17] = {};
    // status starts at 1, so a REP_LAYER call that fills in nothing does not pass for a good
    // layer.
    int16_t a = 0, b = 0, status = 1;
    double trns[9] = {};
    REP_LAYER(dbcb, 1, name, &a, &b, trns, &status);
    m.layer1 = status == 0 && trns[2] == 1000;
    uint8_t w[2] = {};
    GET_MODE_INF(dbcb, 512, w, 2);
    m.current = qor::ld_i16(w);
    DB_CLOSE(dbcb);
    return m;
  }
  // The drawing as DFACCESS reads it from disk: header, view field 1,
  // layer 1, the mode words the creation sets, and each element.
  std::string dump(const std::string& work) {
    // A file that does not open gives a text of its own, so the golden comparison shows the cause
    // instead of an empty result.
    dfa_dbcb cb{};
    if (db_open_long(&cb, work.c_str()) != 0) return "not a drawing\n";
    char line[512];
    std::string out;
    // The names are stored in code page 932 and are turned into UTF-8 for the golden text.
    auto text = [](const uint8_t* p) { return qor::cp932_to_utf8(std::string(qor::pstr_view(p))); };
    // %g prints six significant digits, so rounding noise in the last places of a double does not
    // upset the golden file.
    auto reals = [&](const double* v, int n) {
      std::string t;
      for (int k = 0; k < n; ++k) {
        std::snprintf(line, sizeof line, " %g", v[k]);
        t += line;
      }
      return t;
    };
    int16_t version = 0, number = 0;
    get_version(&cb, &version);
    uint8_t name[258] = {};
    get_sysnam(&cb, name, &number);
    out += "version " + std::to_string(version) + "\nsystem [" + text(name) + "]\n";
    get_gname(&cb, 0, name);
    out += "group [" + text(name) + "]\n";
    double box[4];
    get_pframe(&cb, &box[0], &box[1], &box[2], &box[3]);
    out += "paper frame" + reals(box, 4) + "\n";
    // box is used again here, as name and nine are further down; each value is already in the text
    // before the next call overwrites it.
    get_psize(&cb, &box[0], &box[1], &box[2], &box[3]);
    out += "paper size" + reals(box, 4) + "\n";
    dfa_vfield_rec view{};
    rep_vfield(&cb, 1, &view);
    double nine[9];
    std::memcpy(nine, view.block, sizeof nine);
    out += "view field " + std::to_string(view.number) + " [" + text(view.name) + "]" + reals(nine, 9) + "\n";
    int16_t a = 0, b = 0, status = -1;
    rep_layer(&cb, 1, name, &a, &b, nine, &status);
    out += "layer 1 status " + std::to_string(status) + " [" + text(name) + "] " + std::to_string(a) + " " +
           std::to_string(b) + reals(nine, 9) + "\n";
    out += "mode";
    for (int16_t at : {512, 514, 1024, 1054, 1056}) {
      uint8_t w[2] = {};
      get_mode_inf(&cb, at, w, 2);
      out += " " + std::to_string(at) + "=" + std::to_string(qor::ld_i16(w));
    }
    out += "\n";
    // Closed first, because read_elements() then opens the same file by its name.
    db_close(&cb);
    for (const auto& [n, bytes] : drawfix::read_elements(work)) {
      // An element begins with five 16-bit words, at bytes 0 to 8: kind, layer, view, pen and
      // face.
      std::snprintf(line, sizeof line, "element %d: kind %d layer %d view %d pen %d face %d", int(n),
                    qor::ld_i16(bytes.data()), qor::ld_i16(bytes.data() + 2), qor::ld_i16(bytes.data() + 4),
                    qor::ld_i16(bytes.data() + 6), qor::ld_i16(bytes.data() + 8));
      out += line;
      // Coordinates follow from byte 10 as pairs of doubles, 16 bytes each, and only whole pairs
      // are printed, five at the most (at 10, 26, 42, 58 and 74). A record of 74 bytes, for
      // instance, gives four.
      for (size_t at = 10; at + 16 <= bytes.size() && at < 90; at += 16) {
        std::snprintf(line, sizeof line, " (%g,%g)", qor::ld_f64(bytes.data() + at), qor::ld_f64(bytes.data() + at + 8));
        out += line;
      }
      out += "\n";
    }
    return out;
  }
  std::string golden(const char* name) { return std::string(E2E_DRWOPENR_GOLDEN) + "/" + name; }
  // The snapshot of that name in the console record.
  std::string snapshot(const std::string& name) {
    // Returns the text between the snapshot's heading and the next "---" line, for the first
    // snapshot of that name, or an empty string when there is none. Without a closing line the
    // rest of the record is returned.
    const std::string rec = record(), head = "--- snapshot " + name + "\n";
    size_t at = rec.find(head);
    if (at == std::string::npos) return {};
    at += head.size();
    return rec.substr(at, rec.find("---\n", at) - at);
  }
};

TEST_F(NewDrawing, A4PortraitDraftSevenAfterNumbersZeroAndHundredRefused) {
  // The default mode information: a word of its own kept, the layer list
  // cleared.
  std::string mode(2048, '\0');
  // Word 600 has to come through as 77, while the 5 in word 1030 has to be replaced by -1. Both
  // are nonzero so that a default file that was ignored would show.
  qor::st_i16(mode.data() + 600, 77);
  qor::st_i16(mode.data() + 1030, 5);
  qortest::write_file(host("G:\\SYS\\MODEINF.BIN"), mode);
  // The name is followed by the numbers 0 and 100, both refused and asked again, then 7, paper 5
  // (A4) and orientation 1 (portrait); key 8 creates the drawing.
  auto r = run("type DRAFT\ntype 0\ntype 100\ntype 7\ntype 5\ntype 1\nkey 8\n", 2);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(has(r.out, "drawing window 1: M:\\DRAFT.0A7")) << r.out;
  Made m = read("M:\\DRAFT.0A7");
  EXPECT_EQ(m.x1, 0);
  EXPECT_EQ(m.x2, 210);
  EXPECT_EQ(m.y2, 297);
  EXPECT_TRUE(m.view1);
  EXPECT_TRUE(m.layer1);
  EXPECT_EQ(m.current, 1);
  // The frame rectangle on layer 0.
  auto elements = drawfix::read_elements("M:\\DRAFT.0A7");
  ASSERT_EQ(elements.size(), 1u);
  EXPECT_EQ(qor::ld_i16(elements.begin()->second.data()), 6);
  // A new drawing has no source file, so its source name is the name and number alone, without a
  // folder.
  EXPECT_EQ(source_name("M:\\DRAFT.0A7"), "DRAFT.007");
  EXPECT_EQ(mode16("M:\\DRAFT.0A7", 600), 77);
  EXPECT_EQ(mode16("M:\\DRAFT.0A7", 1030), -1);
  EXPECT_EQ(mode16("M:\\DRAFT.0A7", 514), 1);
  qortest::expect_golden_file(golden("draft007.txt"), dump("M:\\DRAFT.0A7"));
}

TEST_F(NewDrawing, WithoutDefaultsTheScreenStartsA1Landscape) {
  // The snapshot is taken before any answer, so it shows the screen with its built-in defaults.
  // Key 8 then accepts them unchanged.
  auto r = run("snapshot start\nkey 8\n", 2);
  qortest::expect_golden_file(golden("new_screen.txt"), snapshot("start"));
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(has(record(), "594.0")) << record();
  Made m = read("M:\\DRAFT.0A1");
  EXPECT_EQ(m.x2, 841);
  EXPECT_EQ(m.y2, 594);
  // Accepting the defaults must not bring the defaults file into being.
  EXPECT_FALSE(exists("G:\\COM\\COMMON.FIL"));
}

TEST_F(NewDrawing, ClickedPaperIsStoredInTheDefaultsFile) {
  // The defaults begin at byte 1024: paper and orientation as 16-bit words, then the free height
  // and width as doubles at 1028 and 1036. The K at 1524 stands for content that the command must
  // leave in place.
  std::string file(2048, '\0');
  qor::st_i16(file.data() + 1024, 0);
  qor::st_i16(file.data() + 1026, 1);
  qor::st_f64(file.data() + 1028, 100);
  qor::st_f64(file.data() + 1036, 150);
  file[1024 + 500] = 'K';
  qortest::write_file(host("G:\\COM\\COMMON.FIL"), file);
  // B4 (code -211) clicked, portrait from the file.
  auto r = run("click 4 26\nkey 8\n", 2);
  EXPECT_EQ(r.code, 0) << r.out;
  Made m = read("M:\\DRAFT.0A1");
  EXPECT_EQ(m.x2, 257);
  EXPECT_EQ(m.y2, 364);
  const std::string after = qortest::read_file(host("G:\\COM\\COMMON.FIL"));
  ASSERT_EQ(after.size(), 2048u);
  // The click stores paper 11 in place of 0. Orientation and free size were not touched and keep
  // their values.
  EXPECT_EQ(qor::ld_i16(after.data() + 1024), 11);
  EXPECT_EQ(qor::ld_i16(after.data() + 1026), 1);
  EXPECT_EQ(qor::ld_f64(after.data() + 1028), 100);
  EXPECT_EQ(after[1024 + 500], 'K');
}

TEST_F(NewDrawing, PaperChoicesAndTheirDefaults) {
  // One row gives the defaults before the run, the script, the work file and paper size expected,
  // and the defaults afterwards. A file orientation of 1 is portrait and 2 landscape.
  struct Case {
    int16_t paper, orientation;  // the defaults file before
    double free_height, free_width;
    const char* script;
    const char* work;
    double height, width;
    int16_t paper_after, orientation_after;  // and after
    double free_height_after, free_width_after;
  };
  const Case cases[] = {
      // The label B3 clicked, landscape from the file; the free size in the
      // file is left alone.
      {4, 2, 1, 2, "click 4 21\nkey 8\n", "M:\\DRAFT.0A1", 364, 515, 10, 2, 1, 2},
      // A name with a blank is asked again; free size 100 by 150 in
      // portrait stays as typed and is kept.
      {4, 2, 1, 2, "type \"A B\"\ntype PLAN\ntype 2\ntype 0\ntype 100\ntype 150\ntype 1\nkey 8\n",
       "M:\\PLAN.0A2", 100, 150, 0, 1, 100, 150},
      // The same free size from the file, landscape clicked.
      {0, 1, 100, 150, "click 5 20\nkey 8\n", "M:\\DRAFT.0A1", 100, 150, 0, 2, 100, 150},
  };
  for (const Case& c : cases) {
    // The whole file is filled with K, so that any byte changed outside the four defaults is
    // noticed.
    std::string file(2048, 'K');
    qor::st_i16(file.data() + 1024, c.paper);
    qor::st_i16(file.data() + 1026, c.orientation);
    qor::st_f64(file.data() + 1028, c.free_height);
    qor::st_f64(file.data() + 1036, c.free_width);
    qortest::write_file(host("G:\\COM\\COMMON.FIL"), file);
    // The first and third cases both make DRAFT number 1. If the earlier work file stayed, the
    // third would be given 0B1 instead of 0A1.
    for (const char* w : {"M:\\DRAFT.0A1", "M:\\PLAN.0A2"}) fs::remove(host(w));
    auto r = run(c.script, 2);
    EXPECT_TRUE(has(r.out, std::string("drawing window 1: ") + c.work)) << c.script << r.out;
    Made m = read(c.work);
    EXPECT_EQ(m.y2, c.height) << c.script;
    EXPECT_EQ(m.x2, c.width) << c.script;
    const std::string after = qortest::read_file(host("G:\\COM\\COMMON.FIL"));
    ASSERT_EQ(after.size(), 2048u);
    EXPECT_EQ(qor::ld_i16(after.data() + 1024), c.paper_after) << c.script;
    EXPECT_EQ(qor::ld_i16(after.data() + 1026), c.orientation_after) << c.script;
    EXPECT_EQ(qor::ld_f64(after.data() + 1028), c.free_height_after) << c.script;
    EXPECT_EQ(qor::ld_f64(after.data() + 1036), c.free_width_after) << c.script;
    // The defaults end at 1024 + 2 + 2 + 8 + 8 = 1044; everything from there on must be unchanged.
    EXPECT_EQ(after.substr(1044), file.substr(1044)) << c.script;
  }
  // Counted over all three cases together: only the name "A B" may sound the buzzer.
  EXPECT_EQ(count("BUZZER #"), 1u) << record();
}

class Sxf : public DrwopenrE2e {};

TEST_F(Sxf, BlankInTheNamePassesIntactAndGivesAUnderscore) {
  converter("0");
  drawing("G:\\IN\\A B.SFC");
  // The script needs quotes round a path with a blank, and inside quotes the backslashes are
  // doubled; unquoted paths elsewhere have single ones.
  auto r = run("type \"G:\\\\IN\\\\A B.SFC\"\n", 3);
  EXPECT_EQ(r.code, 0) << r.out;
  const std::string args = run_log("sxfimprt.log");
  EXPECT_EQ(args, "[G:\\IN\\A B.SFC][M:\\A_B.001][-pG:\\SXF\\SXFIMPRT.INI][-lSXFIMPRT.LOG][-NT]\n");
  EXPECT_TRUE(has(r.out, "drawing window 1: M:\\A_B.0A1")) << r.out;
  EXPECT_FALSE(exists("M:\\A_B.001"));  // the converted file is gone
  EXPECT_EQ(source_name("M:\\A_B.0A1"), "A_B.001");
  EXPECT_TRUE(has(record(), u8(u8"ＳＸＦ読み込み"))) << record();
  EXPECT_TRUE(has(record(), u8(u8"\"SXFファイル読み込み中...\""))) << record();
  // Only the SXF kinds on offer.
  EXPECT_FALSE(has(record(), u8(u8"Tessara図面 (*.0*)"))) << record();
  EXPECT_TRUE(has(record(), u8(u8"p21ﾌｧｲﾙ (*.p21)"))) << record();
  EXPECT_EQ(run_log("y4sxflog.log"), "");  // DISP_LOG 0
}

TEST_F(Sxf, AFailedConversionEndsTheList) {
  converter("0");
  qortest::write_file(host("G:\\IN\\BAD.SFC"), "FAIL");
  drawing("G:\\DRAW\\ONE.001");
  // The good drawing stands after the failing file, so no window at all shows that the list was
  // given up. A missing or refused drawing, by contrast, is only skipped.
  list("G:\\IN\\BAD.SFC\r\nG:\\DRAW\\ONE.001\r\n");
  auto r = run("");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_FALSE(has(r.out, "drawing window")) << r.out;
  EXPECT_TRUE(has(run_log("sxfimprt.log"), "[G:\\IN\\BAD.SFC]")) << run_log("sxfimprt.log");
  EXPECT_FALSE(exists("G:\\SYS\\DLOPNAME.DRF"));
  EXPECT_FALSE(exists("G:\\SYS\\DLOPNAME.WRK"));
}

TEST_F(Sxf, AConverterThatCannotStartShowsTheLog) {
  converter("0");
  // Only the converter is taken away; the viewer stays and can be started. The log switch is 0, so
  // showing the log is due to the failure alone.
  fs::remove(host("G:\\SXF\\SXFIMPRT.EXE"));
  drawing("G:\\IN\\A.SFC");
  auto r = run("type G:\\IN\\A.SFC\n", 3);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_FALSE(has(r.out, "drawing window")) << r.out;
  EXPECT_TRUE(has(run_log("y4sxflog.log"), "\"SXFIMPRT.LOG\" \"0\"")) << run_log("y4sxflog.log");
  // No converter ran, so these lines come from the command itself.
  EXPECT_EQ(qortest::read_file(host("SXFIMPRT.LOG")), "[FILE]\r\nSXFFILE=G:\\IN\\A.SFC\r\n");
}

TEST_F(Sxf, LogShownWhenAskedAndWhenTheConverterFails) {
  converter("0");
  drawing("G:\\IN\\GOOD.SFC");
  qortest::write_file(host("G:\\IN\\BAD.P21"), "FAIL");
  // The SFC line of the dialog opens the settings: the log switched on.
  auto good = run("click 0 0\ntype 1\nkey 8\ntype G:\\IN\\GOOD.SFC\n", 3);
  // The command writes the entry with blanks round the equals sign, unlike converter(), so this
  // also proves that the file was rewritten.
  EXPECT_TRUE(has(qortest::read_file(host("G:\\SXF\\SXFIMPRT.INI")), "DISP_LOG = 1"));
  EXPECT_TRUE(has(good.out, "drawing window 1: M:\\GOOD.0A1")) << good.out;
  EXPECT_TRUE(has(run_log("y4sxflog.log"), "\"SXFIMPRT.LOG\" \"0\"")) << run_log("y4sxflog.log");
  // Sets the switch back to 0, so that the viewer's second start can only come from the failed
  // conversion.
  converter("0");
  auto bad = run("type G:\\IN\\BAD.P21\n", 3);
  EXPECT_FALSE(has(bad.out, "drawing window")) << bad.out;
  const std::string viewer = run_log("y4sxflog.log");
  // The viewer's log gains one line for each start: one for GOOD with the switch on, one for BAD.
  EXPECT_EQ(std::count(viewer.begin(), viewer.end(), '\n'), 2) << viewer;
  const std::string log = qortest::read_file(host("SXFIMPRT.LOG"));
  // The [FILE] lines of the command follow the failure text, so the command adds to the log and
  // does not replace it.
  EXPECT_TRUE(has(log, "failed\r\n[FILE]\r\nSXFFILE=G:\\IN\\BAD.P21\r\n")) << log;
  EXPECT_FALSE(exists("M:\\BAD.001"));
}

// The converter writes drawings of version 250; on a system of the
// default CAD version (260) the open command takes its result through the
// version conversion: the work file carries the current version.
TEST_F(Sxf, TheRealConverterWritesADrawingThatOpens) {
  converter("0");
  fs::copy_file(SXFIMPRT_EXE, host("G:\\SXF\\SXFIMPRT.EXE"), fs::copy_options::overwrite_existing);
  fs::create_directory_symlink(SXF_LIB_DIR, host("G:\\SXF") / "SXFLIB");
  fs::copy_file(SXF_SHEET_FIXTURE, host("G:\\IN\\REAL.SFC"));
  ASSERT_TRUE(qor::reg::set_string(qor::reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorFONT", "Qor_SYMBOL_D", "G:\\SYM\\"));
  qortest::write_file(host("G:\\SYM\\SYMBSEAT.IDX"), "");
  qortest::write_file(host("G:\\SYM\\SYMBSEAT.DAT"), "");
  auto r = run("type G:\\IN\\REAL.SFC\n", 3);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(has(r.out, "drawing window 1: M:\\REAL.0A1")) << r.out << record();
  EXPECT_FALSE(exists("M:\\REAL.001"));  // the converted file is gone once opened
  EXPECT_EQ(source_name("M:\\REAL.0A1"), "REAL.001");
  uint8_t dbcb[kDbcalDbcbSize] = {};
  ASSERT_EQ(DB_OPEN_LONG(dbcb, "M:\\REAL.0A1"), 0);
  int16_t version = 0;
  GET_VERSION(dbcb, &version);
  DB_CLOSE(dbcb);
  EXPECT_EQ(version, 260);
}

TEST_F(Sxf, AllNinetyNineNamesTakenIsRefusedBeforeTheConverter) {
  converter("0");
  drawing("G:\\IN\\A.SFC");
  // Takes A.001 to A.099, every number a converted drawing could be given. The empty converter log
  // below shows that the refusal comes before the converter is started.
  for (int n = 1; n <= 99; ++n) {
    char name[24];
    std::snprintf(name, sizeof name, "M:\\A.%03d", n);
    qortest::write_file(host(name), "x");
  }
  auto r = run("type G:\\IN\\A.SFC\nkey 8\n", 3);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(has(record(), u8(u8"図番1～99までのファイルが存在する為変換できません。"))) << record();
  EXPECT_EQ(run_log("sxfimprt.log"), "");
  EXPECT_FALSE(has(r.out, "drawing window")) << r.out;
}

}  // namespace
