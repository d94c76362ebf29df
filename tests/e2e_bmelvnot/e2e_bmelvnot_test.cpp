// BMELVNOT run by name under qorhost: the longitudinal drawing of origin
// (100, 50), start 0, one datum range of 20 up to 500 on a layer of scales
// 500 and 5000 (factors 2 and 0.2); bench marks typed and picked, clamped,
// written twice under one number, taken back by the host's undo.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "annotation.h"
#include "dfaccess/dfaccess.h"
#include "drawfix/drawfix.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/host.h"
#include "qortest/tempdir.h"
#include "roadcmn/conditions.h"
#include "roadcmn/study.h"
#include "y4dbcal/server.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/y4nubexd.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

const char* kDrawing = "B:\\DRAW\\LONG.DRW";

bool has(const std::string& text, const char8_t* what) {
  return text.find(reinterpret_cast<const char*>(what)) != std::string::npos;
}

class BmelvnotE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(ws_.init().code, 0);
    ASSERT_TRUE(ws_.open());
    const uint8_t road_id = 15, survey_id = 11;
    AP_COM_AREA_PUT(0, 0, &road_id, 1);
    AP_COM_AREA_PUT(1, 4096, &survey_id, 1);
    uint8_t k10[road::kGrJknSize] = {};
    qor::st_f64(k10, 100), qor::st_f64(k10 + 8, 50), qor::st_f64(k10 + 16, 0);
    k10[101] = 1;
    qor::st_f64(k10 + 102, 500), qor::st_f32(k10 + 110, 20);
    road::STR_GRJKN(10, k10);
    // The symbol 2 wide and 1.5 high.
    bmelvnot::Settings s;
    s.sym_width = 2, s.sym_height = 1.5;
    uint8_t data[road::kStudyData] = {};
    std::memcpy(data, &s, sizeof s);
    int32_t st = 1;
    road::GR_STUDY_PUT(bmelvnot::kStudyKey, data, st);
    ASSERT_EQ(st, 0);

    fs::create_directories(qor::Workspace::drive_root('B') / "DRAW");
    {
      drawfix::Builder b(kDrawing);
      ASSERT_TRUE(b.ok());
      b.close();
    }
    // Layer 1 of scales 500 and 5000, the drawing's current layer (mode
    // item 512).
    uint8_t dbcb[kDbcalDbcbSize] = {};
    ASSERT_EQ(DB_OPEN_LONG(dbcb, kDrawing), 0);
    uint8_t block[72] = {};
    qor::st_f64(block + 16, 500), qor::st_f64(block + 24, 5000);
    DEF_LAYER(dbcb, 1, qor::PStr("LONG").raw(), 0, 0, block);
    const int16_t current = 1;
    PUT_MODE_INF(dbcb, 512, &current, 2);
    DB_CLOSE(dbcb);
  }

  qortest::Run run(const std::string& script, const qortest::Env& more = {}, bool lend = true) {
    const auto s = ws_.write("script.txt", script);
    record_ = (ws_.dir() / "record.txt").string();
    std::error_code ec;
    fs::remove(record_, ec);
    qortest::Env env = {{"QOR_CONSOLE_SCRIPT", s.string()}, {"QOR_CONSOLE_RECORD", record_}};
    env.insert(env.end(), more.begin(), more.end());
    std::vector<std::string> args = {"run", "BMELVNOT", "--timeout", "20000"};
    if (lend) args.insert(args.begin(), {"--drawing", kDrawing});
    return ws_.host(args, env);
  }

  qortest::HostWorkspace ws_;
  std::string record_;
};

}  // namespace

TEST_F(BmelvnotE2e, ClampedDistancesWithWarnings) {
  auto r = run(
      "type 1\n"
      "type -5\n"
      "key 5\n"  // the warning
      "key 1\n"  // back to the distance
      "type 520\n"
      "key 5\n"
      "click 2 20\n"  // the symbol width's box
      "type 2.5\n"
      "key 7\n");
  EXPECT_EQ(r.code, 0) << r.out;
  const std::string rec = qortest::read_file(record_);
  EXPECT_TRUE(has(rec, u8"作図開始距離よりも小さい為、作図開始距離に変更します。")) << rec;
  EXPECT_TRUE(has(rec, u8"作図終了距離よりも大きい為、作図終了距離に変更します。")) << rec;
  EXPECT_NE(rec.find("DSP_REAL #1 0 7 4 0"), std::string::npos) << rec;
  EXPECT_TRUE(drawfix::read_elements(kDrawing).empty());  // nothing written
  // The settings kept for the next run, the new width among them.
  uint8_t data[road::kStudyData] = {};
  int32_t st = 1;
  road::GR_STUDY_GET(bmelvnot::kStudyKey, data, st);
  ASSERT_EQ(st, 0);
  bmelvnot::Settings s;
  std::memcpy(&s, data, sizeof s);
  EXPECT_EQ(s.sym_width, 2.5);
  EXPECT_EQ(s.sym_height, 1.5);
  EXPECT_EQ(s.kbm_pen, 1);
}

// Settings that cannot be kept (a folder stands in the place of
// "GR_STUDY.FIL"): the error line says it and the run ends with 1; the
// folder is left as it is.
TEST_F(BmelvnotE2e, SettingsThatCannotBeKeptAreSaid) {
  const fs::path study = qor::host_path("GR_STUDY.FIL").path;
  fs::remove(study);
  fs::create_directories(study / "kept");
  auto r = run("key 7\n");
  EXPECT_NE(r.out.find("task ended with code 1"), std::string::npos) << r.out;
  const std::string rec = qortest::read_file(record_);
  EXPECT_TRUE(has(rec, u8"条件ファイル GR_STUDY.FIL が書き込めません。")) << rec;
  EXPECT_TRUE(fs::is_directory(study / "kept"));
}

TEST_F(BmelvnotE2e, BenchMarkThreeWrittenTwiceIsOneGroup) {
  auto r = run(
      "type 3\n"
      "type 120\n"
      "type 25\n"
      "key 0\n"                 // at the point of (120, 25)
      "key 5\n"                 // written; the next number is 4
      "type 3\n"
      "pick 60100 25050\n"      // the point back: 120 and 25 shown
      "snapshot picked\n"
      "type 12.3\n"
      "pick 70000 25050\n"      // the position: x of the distance, y of the pick
      "key 8\n");               // written again, the end
  EXPECT_EQ(r.code, 0) << r.out;
  const std::string rec = qortest::read_file(record_);
  EXPECT_NE(rec.find("    120.000"), std::string::npos) << rec;
  EXPECT_NE(rec.find("  25.000"), std::string::npos) << rec;

  const auto elements = drawfix::read_elements(kDrawing);
  std::vector<Bytes> lines, texts, sets;
  for (const auto& [id, b] : elements) {
    const int16_t kind = qor::ld_i16(b.data());
    if (kind == 2) lines.push_back(b);
    if (kind == 7) texts.push_back(b);
    if (kind == 13) sets.push_back(b);
  }
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(std::string(sets[0].begin() + 4, sets[0].begin() + 20), "KBM-3           ");
  EXPECT_EQ(sets[0].size(), 60u + 6 * 4);
  ASSERT_EQ(lines.size(), 4u);
  ASSERT_EQ(texts.size(), 2u);
  // The lines of the symbol 2 wide and 1.5 high at (60100, 25050).
  const double want[4][4] = {{60099, 25048.5, 60100, 25050},
                             {60101, 25048.5, 60100, 25050},
                             {60100, 25048.5, 60100, 25050},
                             {60099, 25050, 60101, 25050}};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(qor::ld_f64(lines[size_t(i)].data() + 8 + 8 * j), want[i][j], 1e-6) << i;
  const std::string t0(texts[0].begin() + 50, texts[0].end()), t1(texts[1].begin() + 50, texts[1].end());
  EXPECT_EQ(t0, "H = 12.300");
  EXPECT_EQ(t1, "KBM 3");
}

TEST_F(BmelvnotE2e, OneHostUndoRemovesTheAnnotation) {
  const qortest::Env lent = {{"QOR_LENT_DRAWING", kDrawing}};
  ASSERT_TRUE(ws_.serve({y4dbcal::kServerName}, lent));
  const size_t before = drawfix::read_elements(kDrawing).size();
  auto r = run("type 7\ntype 120\ntype 25\nkey 0\nkey 8\n", lent, false);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(drawfix::read_elements(kDrawing).size(), before + 7);
  uint8_t dbcb[kDbcalDbcbSize] = {};
  ASSERT_EQ(DB_OPEN(dbcb, "********"), 0);
  DB_STEP_RECOVER(dbcb);
  DB_CLOSE(dbcb);
  EXPECT_EQ(drawfix::read_elements(kDrawing).size(), before);
}

// Datum ranges ending at 100, 200 and 300 (datums 10, 20, 30): a point
// picked at -10 takes the last datum for its height (30) and is clamped to
// the start; 0 takes the first range, 200.000005 the second.
TEST_F(BmelvnotE2e, DatumRanges) {
  uint8_t k10[road::kGrJknSize] = {};
  qor::st_f64(k10, 100), qor::st_f64(k10 + 8, 50), qor::st_f64(k10 + 16, 0);
  k10[101] = 3;
  for (int i = 0; i < 3; ++i) qor::st_f64(k10 + 102 + 12 * i, 100.0 * (i + 1)), qor::st_f32(k10 + 110 + 12 * i, 10.0f * (i + 1));
  road::STR_GRJKN(10, k10);
  auto r = run(
      "type 1\n"
      "pick -4900 50\n"   // -10 and the height over the last datum
      "key 5\n"           // clamped to 0
      "type 25\n"
      "key 0\n"           // at (0, 25): over the first datum
      "key 5\n"
      "type 2\n"
      "type 200.000005\n"
      "type 25\n"
      "key 0\n"           // over the second datum
      "key 8\n");
  EXPECT_EQ(r.code, 0) << r.out;
  const std::string rec = qortest::read_file(record_);
  EXPECT_TRUE(has(rec, u8"作図開始距離よりも小さい為、作図開始距離に変更します。")) << rec;
  EXPECT_NE(rec.find("DSP_REAL #1 30 4 4 0"), std::string::npos) << rec;
  std::vector<double> bars;  // the y of each symbol's top bar
  for (const auto& [id, b] : drawfix::read_elements(kDrawing))
    if (qor::ld_i16(b.data()) == 2 && qor::ld_f64(b.data() + 16) == qor::ld_f64(b.data() + 32) &&
        qor::ld_f64(b.data() + 8) != qor::ld_f64(b.data() + 24))
      bars.push_back(qor::ld_f64(b.data() + 16));
  EXPECT_EQ(bars, (std::vector<double>{50 + 15 * 5000.0, 50 + 5 * 5000.0}));
}
