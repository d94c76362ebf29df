// DRWOPENR under qorhost with console scripts: the list route (a missing
// path among three, the refusals), work names of a drawing opened twice,
// the new drawing, and the SXF hand-off through a stand-in converter and
// the log viewer, both found in folder 44.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "drawfix/drawfix.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/host.h"
#include "qortest/tempdir.h"
#include "y4dbcal/files.h"
#include "y4dbcal/layerdata.h"
#include "y4dbcal/y4dbcal.h"
#include "y4dir_lo/y4dir_lo.h"

namespace {

namespace fs = std::filesystem;

std::string u8(const char8_t* text) { return reinterpret_cast<const char*>(text); }
bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class DrwopenrE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    auto init = host_.init();
    ASSERT_EQ(init.code, 0) << init.out;
    ASSERT_TRUE(host_.open());
    for (const char* d : {"SYS", "DRAW", "COM", "SXF", "IN"})
      fs::create_directories(qor::Workspace::drive_root('G') / d);
    fs::create_directories(qor::Workspace::drive_root('M'));
    qor::dirs::set_folder(0, "G:\\SYS\\");
    qor::dirs::set_folder(3, "M:\\");
    qor::dirs::set_folder(30, "G:\\COM\\");
    qor::dirs::set_folder(44, "G:\\SXF\\");
  }

  fs::path host(const std::string& suite) { return qor::host_path(suite).path; }
  bool exists(const std::string& suite) { return fs::exists(host(suite)); }
  void drawing(const std::string& suite) {
    drawfix::Builder b(suite);
    ASSERT_TRUE(b.ok()) << suite;
    b.line(0, 0, 10, 10);
    b.close();
  }
  void list(const std::string& lines) { qortest::write_file(host("G:\\SYS\\DLOPNAME.DRF"), lines); }

  qortest::Run run(const std::string& script, int32_t part = 0) {
    fs::path s = host_.write("session.txt", script);
    return host_.host({"run", "DRWOPENR", "--part", std::to_string(part), "--timeout", "20000"},
                      {{"QOR_CONSOLE_RECORD", record_.string()}, {"QOR_CONSOLE_SCRIPT", s.string()}});
  }
  std::string record() { return qortest::read_file(record_); }
  std::string run_log(const char* name) {
    std::error_code ec;
    fs::path p = qor::Workspace::run_dir() / name;
    return fs::exists(p, ec) ? qortest::read_file(p) : std::string();
  }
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
    fs::copy_file(FAKE_SXFIMPRT, host("G:\\SXF\\SXFIMPRT.EXE"), fs::copy_options::overwrite_existing);
    fs::copy_file(Y4SXFLOG_EXE, host("G:\\SXF\\Y4SXFLOG.EXE"), fs::copy_options::overwrite_existing);
    qortest::write_file(host("G:\\SXF\\SXFIMPRT.INI"), std::string("[SXF_LOG]\r\nDISP_LOG=") + disp_log + "\r\n");
  }

  qortest::HostWorkspace host_;
  fs::path record_ = host_.dir() / "console.log";
};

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

TEST_F(DrwopenrE2e, NamesBeyondEightPathsBeyondEightyAndOtherFilesAreRefused) {
  const std::string deep = "G:\\" + std::string(69, 'D') + "\\LONG.001";
  ASSERT_EQ(deep.size(), 81u);
  drawing("G:\\DRAW\\PLAN.TXT");
  list("G:\\DRAW\\ABCDEFGHI.001\r\n" + deep + "\r\nG:\\DRAW\\PLAN.TXT\r\n");
  auto r = run("key 8\nkey 8\nkey 8\n");
  EXPECT_EQ(r.code, 0) << r.out;
  const std::string rec = record();
  EXPECT_TRUE(has(rec, u8(u8"Tessara図面ファイル名は半角8文字以内に設定してください。"))) << rec;
  EXPECT_TRUE(has(rec, u8(u8"Tessara図面登録フォルダの階層を半角60文字以内のフォルダに変更してください。"))) << rec;
  // Three boxes, each with the first line.
  size_t n = 0;
  for (size_t at = rec.find(u8(u8"指定されたファイルは開けません。")); at != std::string::npos;
       at = rec.find(u8(u8"指定されたファイルは開けません。"), at + 1))
    ++n;
  EXPECT_GE(n, 3u);
  EXPECT_FALSE(has(r.out, "drawing window")) << r.out;
}

TEST_F(DrwopenrE2e, DraftOpenedTwiceGetsTheNextWorkName) {
  drawing("G:\\DRAW\\DRAFT.001");
  list("G:\\DRAW\\DRAFT.001\r\n");
  auto first = run("");
  EXPECT_TRUE(has(first.out, "drawing window 1: M:\\DRAFT.0A1")) << first.out;
  // Still locked by the first open: the question, answered with OK.
  list("G:\\DRAW\\DRAFT.001\r\n");
  auto second = run("key 8\n");
  EXPECT_TRUE(has(record(), u8(u8"この図面は既に開かれています 強制的に開きますか？"))) << record();
  EXPECT_TRUE(has(second.out, "drawing window 1: M:\\DRAFT.0B1")) << second.out;
  EXPECT_TRUE(exists("M:\\DRAFT.0A1"));
  // Cancel skips it without a further message.
  list("G:\\DRAW\\DRAFT.001\r\n");
  auto third = run("key 7\n");
  EXPECT_FALSE(has(third.out, "drawing window")) << third.out;
  EXPECT_FALSE(exists("M:\\DRAFT.0C1"));
}

TEST_F(DrwopenrE2e, EveryWorkNameTakenRefusesTheDrawing) {
  drawing("G:\\DRAW\\FULL.001");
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
  const size_t first = rec.find(missing);
  ASSERT_NE(first, std::string::npos) << rec;
  EXPECT_EQ(rec.find(missing, first + 1), std::string::npos) << rec;
  EXPECT_TRUE(has(rec, u8(u8"指定されたファイルは開けません。"))) << rec;
}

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

class NewDrawing : public DrwopenrE2e {
 protected:
  struct Made {
    double x1 = -1, y1 = -1, x2 = -1, y2 = -1;
    bool view1 = false, layer1 = false;
    int16_t current = 0;
  };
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
    m.view1 = view[2] == m.x2 && view[3] == m.y2;
    uint8_t name[17] = {};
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
};

TEST_F(NewDrawing, A4PortraitDraftSevenAfterNumbersZeroAndHundredRefused) {
  // The default mode information: a word of its own kept, the layer list
  // cleared.
  std::string mode(2048, '\0');
  qor::st_i16(mode.data() + 600, 77);
  qor::st_i16(mode.data() + 1030, 5);
  qortest::write_file(host("G:\\SYS\\MODEINF.BIN"), mode);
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
  EXPECT_EQ(source_name("M:\\DRAFT.0A7"), "DRAFT.007");
  EXPECT_EQ(mode16("M:\\DRAFT.0A7", 600), 77);
  EXPECT_EQ(mode16("M:\\DRAFT.0A7", 1030), -1);
  EXPECT_EQ(mode16("M:\\DRAFT.0A7", 514), 1);
}

TEST_F(NewDrawing, WithoutDefaultsTheScreenStartsA1Landscape) {
  auto r = run("key 8\n", 2);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(has(record(), "594.0")) << record();
  Made m = read("M:\\DRAFT.0A1");
  EXPECT_EQ(m.x2, 841);
  EXPECT_EQ(m.y2, 594);
  EXPECT_FALSE(exists("G:\\COM\\COMMON.FIL"));
}

TEST_F(NewDrawing, ClickedPaperIsStoredInTheDefaultsFile) {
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
  EXPECT_EQ(qor::ld_i16(after.data() + 1024), 11);
  EXPECT_EQ(qor::ld_i16(after.data() + 1026), 1);
  EXPECT_EQ(qor::ld_f64(after.data() + 1028), 100);
  EXPECT_EQ(after[1024 + 500], 'K');
}

class Sxf : public DrwopenrE2e {};

TEST_F(Sxf, BlankInTheNamePassesIntactAndGivesAUnderscore) {
  converter("0");
  drawing("G:\\IN\\A B.SFC");
  auto r = run("type \"G:\\\\IN\\\\A B.SFC\"\n", 3);
  EXPECT_EQ(r.code, 0) << r.out;
  const std::string args = run_log("sxfimprt.log");
  EXPECT_EQ(args, "[G:\\IN\\A B.SFC][M:\\A_B.001][-pG:\\SXF\\SXFIMPRT.INI][-lSXFIMPRT.LOG][-NT]\n");
  EXPECT_TRUE(has(r.out, "drawing window 1: M:\\A_B.0A1")) << r.out;
  EXPECT_FALSE(exists("M:\\A_B.001"));  // the converted file is gone
  EXPECT_EQ(source_name("M:\\A_B.0A1"), "A_B.001");
  EXPECT_TRUE(has(record(), u8(u8"ＳＸＦ読み込み"))) << record();
  EXPECT_EQ(run_log("y4sxflog.log"), "");  // DISP_LOG 0
}

TEST_F(Sxf, LogShownWhenAskedAndWhenTheConverterFails) {
  converter("0");
  drawing("G:\\IN\\GOOD.SFC");
  qortest::write_file(host("G:\\IN\\BAD.P21"), "FAIL");
  // The SFC line of the dialog opens the settings: the log switched on.
  auto good = run("click 0 0\ntype 1\nkey 8\ntype G:\\IN\\GOOD.SFC\n", 3);
  EXPECT_TRUE(has(qortest::read_file(host("G:\\SXF\\SXFIMPRT.INI")), "DISP_LOG=1"));
  EXPECT_TRUE(has(good.out, "drawing window 1: M:\\GOOD.0A1")) << good.out;
  EXPECT_TRUE(has(run_log("y4sxflog.log"), "\"SXFIMPRT.LOG\" \"0\"")) << run_log("y4sxflog.log");
  converter("0");
  auto bad = run("type G:\\IN\\BAD.P21\n", 3);
  EXPECT_FALSE(has(bad.out, "drawing window")) << bad.out;
  const std::string viewer = run_log("y4sxflog.log");
  EXPECT_EQ(std::count(viewer.begin(), viewer.end(), '\n'), 2) << viewer;
  const std::string log = qortest::read_file(host("SXFIMPRT.LOG"));
  EXPECT_TRUE(has(log, "failed\r\n[FILE]\r\nSXFFILE=G:\\IN\\BAD.P21\r\n")) << log;
  EXPECT_FALSE(exists("M:\\BAD.001"));
}

TEST_F(Sxf, AllNinetyNineNamesTakenIsRefusedBeforeTheConverter) {
  converter("0");
  drawing("G:\\IN\\A.SFC");
  for (int n = 1; n <= 99; ++n) {
    char name[16];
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
