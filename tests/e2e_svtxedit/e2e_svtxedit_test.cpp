// SVTXEDIT under qorhost on a lot drawing: the first run without the
// condition file writes it with version 3 and leader kind 3 and puts the
// drawing's leader modes and display sense back; the kind switched in the
// run is the one saved; a part number other than 0 leaves the file alone.
// Texts picked and moved with a leader from console scripts, the drawing
// read back with DFACCESS: a point name linked by a record, a lot number
// of a class-3 set without one, the marker leader, two moves taken back by
// two step undos, and the coordinate texts of a point written twice.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>
#include <algorithm>

#include "drawfix/composite.h"
#include "elmsrv/server.h"
#include "flsvc/flsvc.h"
#include "drawfix/drawfix.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/host.h"
#include "qortest/tempdir.h"
#include "y4appkit/blocks.h"
#include "y4appkit/entities.h"
#include "y4appkit/figures.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/nubex.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kDrawing = "B:\\LOT.D01";
constexpr int32_t kPoint1 = 1, kName1 = 2, kLot = 3, kLotLine = 4, kLotSet = 5, kPoint2 = 6, kName2 = 7,
                  kLeader2 = 8, kSurveyPoint = 9;

int16_t kind(const std::vector<uint8_t>& e) { return e.size() >= 2 ? qor::ld_i16(e.data()) : 0; }
double f64(const std::vector<uint8_t>& e, size_t at) { return e.size() >= at + 8 ? qor::ld_f64(e.data() + at) : 0; }

// The elements of a kind in a dump.
std::vector<int32_t> of_kind(const drawfix::Elements& e, int16_t k) {
  std::vector<int32_t> ids;
  for (const auto& [id, bytes] : e)
    if (kind(bytes) == k) ids.push_back(id);
  return ids;
}

bool holds(const std::vector<uint8_t>& e, const std::string& text) {
  return std::string(e.begin(), e.end()).find(text) != std::string::npos;
}

class SvtxeditE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    auto init = shipped_ ? host_.init(host_.shipped()) : host_.init();
    ASSERT_EQ(init.code, 0) << init.out;
    ASSERT_TRUE(host_.open());
    drawfix::Builder b(kDrawing);
    ASSERT_TRUE(b.ok());
    ASSERT_EQ(b.point(5, 5), kPoint1);
    ASSERT_EQ(b.text(10, 10, "P1", 2.0), kName1);
    ASSERT_EQ(b.text(50, 50, "12345", 2.0), kLot);
    ASSERT_EQ(b.line(40, 40, 45, 40), kLotLine);
    std::vector<uint8_t> set(60, ' ');
    qor::st_i16(set.data(), 13);
    qor::st_i16(set.data() + 2, 0);
    const std::string name = "属性作図画地籍図";
    std::memcpy(set.data() + 4, name.data(), name.size());
    for (int32_t m : {kLot, kLotLine, -1}) {
      set.resize(set.size() + 4);
      qor::st_i32(set.data() + set.size() - 4, m);
    }
    ASSERT_EQ(b.raw(set.data(), set.size()), kLotSet);
    ASSERT_EQ(b.point(80, 80), kPoint2);
    ASSERT_EQ(b.text(85, 85, "P2", 2.0), kName2);
    std::vector<uint8_t> leader(10 + 32);
    qor::st_i16(leader.data(), 10);
    qor::st_i16(leader.data() + 6, drawfix::line_attr(b));
    for (int i = 0; i < 4; ++i) qor::st_f64(leader.data() + 10 + 8 * i, i < 2 ? 80.0 : 85.0);
    ASSERT_EQ(b.raw(leader.data(), leader.size()), kLeader2);
    ASSERT_EQ(b.point(100, 200), kSurveyPoint);
    b.close();
    // The link records of the two point names (table 1, link kind 127: the
    // text, its leader, the point).
    std::string lnk;
    for (auto [text, lead, point] : {std::tuple{kName1, -1, kPoint1}, std::tuple{kName2, kLeader2, kPoint2}}) {
      uint8_t r[66] = {};
      qor::st_i16(r, 1);
      qor::st_i16(r + 2, 127);
      qor::st_i32(r + 4, text);
      for (int k = 0; k < 8; ++k) qor::st_i32(r + 2 + 32 + 4 * k, -1);
      qor::st_i32(r + 2 + 32, text);
      qor::st_i32(r + 2 + 36, lead);
      qor::st_i32(r + 2 + 40, point);
      lnk.append(reinterpret_cast<const char*>(r), 66);
    }
    std::ofstream(qor::host_path("B:\\LOT.DAB").path, std::ios::binary) << lnk;
    uint8_t dbcb[kDbcalDbcbSize] = {};
    ASSERT_EQ(DB_OPEN_LONG(dbcb, kDrawing), 0);
    const uint8_t kind = 2, line_end = 4;
    PUT_MODE_INF(dbcb, 928, &kind, 1);
    PUT_MODE_INF(dbcb, 770, &line_end, 1);
    uint8_t v[2];
    qor::st_i16(v, 9);
    PUT_MODE_INF(dbcb, 128, v, 2);
    DB_CLOSE(dbcb);
    // The survey point of the coordinate texts in the entity database
    // beside the drawing: number 9, name S9, at (100, 200), height 12.345.
    nubex::register_server("ELMSRV", elmsrv::make_server(qor::host_path(std::string(kDrawing) + ".QDB").path));
    alignas(8) uint8_t edb[1536] = {};
    EFADB_LNK(edb);
    COD_REC c{100.0, 200.0, 12.345, 0};
    int32_t fip = 0, eid = 0;
    WT_FDB_PNT(edb, &fip, &c);
    PUT_EDB_INFORMATION(edb, 1, 1, fip, -1, 0, qor::PStr("     9#S9").raw(), &eid);
    EFADB_UNLNK(edb);
    nubex::unregister_server("ELMSRV");
    nubex::reset_process_state();
    // The folder of the file service's kind 2, where the editor keeps its
    // condition file (the shipped workspace has it).
    if (!shipped_) std::filesystem::create_directories(qor::host_path("B:\\FLSVC\\K2").path);
  }

  // One run with a script; answers the console's record (and the host's
  // report in `out`).
  std::string run(const std::string& script, int part, std::string* out = nullptr) {
    ++runs_;
    auto s = host_.write("session" + std::to_string(runs_) + ".txt", script);
    const auto record = host_.dir() / ("record" + std::to_string(runs_) + ".txt");
    auto r = host_.host({"run", "SVTXEDIT", "--part", std::to_string(part), "--drawing", kDrawing, "--timeout",
                         "20000"},
                        {{"QOR_CONSOLE_SCRIPT", s.string()}, {"QOR_CONSOLE_RECORD", record.string()}});
    // A run that ends with a code other than 0 (a file it cannot write)
    // ends the host with 4.
    EXPECT_EQ(r.code, r.out.find("task ended with code 0\n") != std::string::npos ? 0 : 4) << r.out;
    if (out) *out = r.out;
    return qortest::read_file(record);
  }

  // The link-database file's store records.
  std::string links() {
    return qortest::read_file(qor::host_path("B:\\LOT.DAB").path);
  }

  int mode(int16_t at, int16_t size) {
    uint8_t dbcb[kDbcalDbcbSize] = {};
    uint8_t b[2] = {};
    if (DB_OPEN_LONG(dbcb, kDrawing) != 0) return -1;
    GET_MODE_INF(dbcb, at, b, size);
    DB_CLOSE(dbcb);
    return size == 1 ? b[0] : qor::ld_i16(b);
  }

  // The condition file wherever the file service's folder put it.
  std::string inf() {
    for (const auto& e : std::filesystem::recursive_directory_iterator(host_.root())) {
      if (!e.is_regular_file() || qor::upper_sjis(e.path().filename().string()) != "SVTXEDIT.INF") continue;
      return qortest::read_file(e.path());
    }
    return {};
  }

  bool shipped_ = false;
  qortest::HostWorkspace host_;
  int runs_ = 0;
};

// On a fresh copy of the shipped workspace.
class SvtxeditShipped : public SvtxeditE2e {
 protected:
  void SetUp() override {
    shipped_ = true;
    SvtxeditE2e::SetUp();
  }
};

// The kind active at the end (the triangle editor, switched to by the
// text-kind label) is kept in the file service's folder 2 and is the one
// the next run starts with: ended at once, that run saves it again.
TEST_F(SvtxeditShipped, TheSettingsOfOneRunComeBackInTheNext) {
  std::string out;
  run("click 0 1\nkey 8\n", 0, &out);
  EXPECT_NE(out.find("task ended with code 0"), std::string::npos) << out;
  const fs::path file = qor::host_path("B:\\FLSVC\\K2\\SVTXEDIT.INF").path;
  std::string rec = qortest::read_file(file);
  ASSERT_EQ(rec.size(), 256u);
  EXPECT_EQ(rec[16], 0);
  run("key 8\n", 0, &out);
  EXPECT_NE(out.find("task ended with code 0"), std::string::npos) << out;
  rec = qortest::read_file(file);
  ASSERT_EQ(rec.size(), 256u);
  EXPECT_EQ(rec[16], 0) << "the triangle editor came back";
}

// A condition file that cannot be written (its folder is missing) is said
// in the error window and the run ends with 1; the file of an earlier run
// stays as it was and the drawing's modes are put back all the same.
TEST_F(SvtxeditShipped, ASettingsFileThatCannotBeWrittenIsSaid) {
  run("click 0 1\nkey 8\n", 0);
  const fs::path file = qor::host_path("B:\\FLSVC\\K2\\SVTXEDIT.INF").path;
  const std::string kept = qortest::read_file(file);
  ASSERT_EQ(kept.size(), 256u);
  flsvc::set_folder(2, "B:\\MISSING");
  std::string out;
  const std::string record = run("key 8\nsnapshot error\nkey 8\n", 0, &out);
  EXPECT_NE(out.find("task ended with code 1"), std::string::npos) << out;
  EXPECT_NE(record.find(reinterpret_cast<const char*>(u8"条件ファイル B:\\MISSING\\SVTXEDIT.INF が書き込めません。")),
            std::string::npos)
      << record;
  EXPECT_EQ(qortest::read_file(file), kept);
  EXPECT_FALSE(fs::exists(qor::host_path("B:\\MISSING").path));
  EXPECT_EQ(mode(928, 1), 2);
  EXPECT_EQ(mode(770, 1), 4);
}

// The coordinate editor's learned values kept in the study files: a run
// keeps them; when the index cannot be read (a folder stands in its place)
// the error window says so, the run ends with 1 and the record file stays
// as it was.
TEST_F(SvtxeditE2e, LearnedValuesThatCannotBeKeptAreSaid) {
  std::string out;
  run("key 8\n", 1, &out);
  EXPECT_NE(out.find("task ended with code 0"), std::string::npos) << out;
  const fs::path index = qor::host_path("APSTUDYS.IDX").path, records = qor::host_path("APSTUDYS.BIN").path;
  const std::string kept = qortest::read_file(records);
  ASSERT_EQ(kept.size(), 128u);
  fs::remove(index);
  fs::create_directories(index / "kept");
  const std::string record = run("key 8\nsnapshot error\nkey 8\n", 1, &out);
  EXPECT_NE(out.find("task ended with code 1"), std::string::npos) << out;
  EXPECT_NE(record.find(reinterpret_cast<const char*>(u8"条件ファイル APSTUDYS.IDX が書き込めません。")),
            std::string::npos)
      << record;
  EXPECT_EQ(qortest::read_file(records), kept);
  EXPECT_TRUE(fs::is_directory(index / "kept"));
}

TEST_F(SvtxeditE2e, FirstRunWritesTheConditionFileAndRestoresTheDrawing) {
  run("key 8\n", 1);  // the coordinate-value editor
  EXPECT_TRUE(inf().empty());

  run("click 0 1\nkey 8\n", 0);
  const std::string rec = inf();
  ASSERT_EQ(rec.size(), 256u);
  const auto* r = reinterpret_cast<const uint8_t*>(rec.data());
  EXPECT_EQ(qor::ld_i16(r + 45), 3);
  EXPECT_EQ(qor::ld_i16(r + 25), 3);  // the default leader kind
  double length = 0;
  std::memcpy(&length, r + 8, 8);
  EXPECT_DOUBLE_EQ(length, 3.0);
  EXPECT_EQ(r[16], 0);  // the triangle editor was the last one active
  EXPECT_EQ(mode(928, 1), 2);
  EXPECT_EQ(mode(770, 1), 4);
  EXPECT_EQ(mode(128, 2), 9);

  run("key 8\n", 1);
  EXPECT_EQ(inf(), rec);
}

TEST_F(SvtxeditE2e, APointNameMovedWithALeader) {
  const drawfix::Elements before = drawfix::read_elements(kDrawing);
  const std::string rec = run("pick 10.5 10.5 1\nsnapshot placing\npick 20 15\nkey 8\n", 0);
  // The first point shown in its row while the second is read; the third
  // computed and shown.
  EXPECT_NE(rec.find(reinterpret_cast<const char*>(u8"|<F392>X[      5.000 ]Y[      5.000 ]|")), std::string::npos)
      << rec;
  EXPECT_NE(rec.find("DISP_XY3 #1 4 4 19 23 15"), std::string::npos);
  const drawfix::Elements e = drawfix::read_elements(kDrawing);
  // One new leader from the point the name names, (5, 5), to (20, 15) and
  // the third point 3.0 along the tilt angle 0; the text stays element 2,
  // over the last segment at angle 0.
  std::vector<int32_t> leaders = of_kind(e, 10);
  leaders.erase(std::remove(leaders.begin(), leaders.end(), kLeader2), leaders.end());
  ASSERT_EQ(leaders.size(), 1u) << rec;
  const auto& l = e.at(leaders[0]);
  ASSERT_EQ(l.size(), 10u + 48);
  EXPECT_DOUBLE_EQ(f64(l, 10), 5);
  EXPECT_DOUBLE_EQ(f64(l, 18), 5);
  EXPECT_DOUBLE_EQ(f64(l, 26), 20);
  EXPECT_DOUBLE_EQ(f64(l, 34), 15);
  EXPECT_DOUBLE_EQ(f64(l, 42), 25);  // lengthened to the text and two quarter heights
  EXPECT_DOUBLE_EQ(f64(l, 50), 15);
  ASSERT_TRUE(e.count(kName1));
  const auto& t = e.at(kName1);
  EXPECT_EQ(kind(t), 7);
  EXPECT_NE(t, before.at(kName1));
  // Leader kind 3 runs the last segment under the text, which starts a
  // quarter height into it, on the line (the drawing's offset is 0).
  EXPECT_DOUBLE_EQ(f64(t, 8), 20.5);
  EXPECT_DOUBLE_EQ(f64(t, 16), 15);
  EXPECT_DOUBLE_EQ(f64(t, 32), 15);  // angle 0: level
  EXPECT_DOUBLE_EQ(f64(t, 24), 24.5);  // two characters of a full-width font
  // The link record keeps the new leader.
  const std::string lnk = links();
  ASSERT_EQ(lnk.size(), 132u);
  EXPECT_EQ(qor::ld_i32(reinterpret_cast<const uint8_t*>(lnk.data()) + 2 + 36), leaders[0]);
}

TEST_F(SvtxeditE2e, AClassThreeSetTextTakesItsLeaderAsTheThirdMember) {
  run("pick 50.5 50.5 1\npick 55 60\nkey 8\n", 0);
  const drawfix::Elements e = drawfix::read_elements(kDrawing);
  const auto& set = e.at(kLotSet);
  ASSERT_EQ(set.size(), 72u);
  const int32_t leader = qor::ld_i32(set.data() + 68);
  ASSERT_TRUE(e.count(leader));
  EXPECT_EQ(kind(e.at(leader)), 10);
  // From the middle of the lot's line, the set's second member.
  EXPECT_DOUBLE_EQ(f64(e.at(leader), 10), 42.5);
  EXPECT_DOUBLE_EQ(f64(e.at(leader), 18), 40);
  EXPECT_EQ(qor::ld_i32(set.data() + 60), kLot);
  EXPECT_EQ(qor::ld_i32(set.data() + 64), kLotLine);
}

TEST_F(SvtxeditE2e, TwoMovesThenTwoStepUndosGiveTheDrawingBack) {
  const drawfix::Elements before = drawfix::read_elements(kDrawing);
  run("pick 50.5 50.5 1\npick 55 60\n"
      "pick 10.5 10.5 1\npick 20 15\n"
      "popup 1\npopup 1\nkey 8\n",
      0);
  EXPECT_EQ(drawfix::read_elements(kDrawing), before);
}

TEST_F(SvtxeditE2e, TheMarkerLeaderDeletesTheOldLeader) {
  // A condition file of version 3 with leader kind 5, the marker leader.
  std::string inf(256, '\0');
  auto* r = reinterpret_cast<uint8_t*>(inf.data());
  qor::st_f64(r + 8, 3.0);
  r[16] = 1;
  qor::st_i16(r + 17, 1);
  qor::st_i16(r + 25, 5);
  qor::st_i16(r + 27, 1);
  qor::st_i16(r + 45, 3);
  std::ofstream(qor::host_path("B:\\FLSVC\\K2\\SVTXEDIT.INF").path, std::ios::binary) << inf;
  // The old leader's points are taken over and the second computed: the
  // text moves at once and its leader goes.
  run("pick 85.5 85.5 1\nkey 8\n", 0);
  const drawfix::Elements e = drawfix::read_elements(kDrawing);
  EXPECT_FALSE(e.count(kLeader2));
  EXPECT_TRUE(of_kind(e, 10).empty());
  ASSERT_TRUE(e.count(kName2));
  const std::string lnk = links();
  ASSERT_EQ(lnk.size(), 132u);
  EXPECT_EQ(qor::ld_i32(reinterpret_cast<const uint8_t*>(lnk.data()) + 66 + 2 + 36), -1);
}

// The texts of a dump that hold `text` (code page 932).
int count_texts(const drawfix::Elements& e, const std::string& text) {
  int n = 0;
  for (const auto& [id, bytes] : e)
    if (kind(bytes) == 7 && holds(bytes, text)) ++n;
  return n;
}

TEST_F(SvtxeditE2e, ACoordinateTextWithOnlyZ) {
  // "ＸＹ" off, "Ｚ" on; the point picked, two leader points, placed.
  const std::string rec = run("click 1 17\nclick 1 23\npick 100 200 1\npick 100 200\npick 110 210\nkey 5\nkey 8\n", 1);
  const drawfix::Elements e = drawfix::read_elements(kDrawing);
  EXPECT_EQ(count_texts(e, "Ｚ＝"), 1) << rec;
  EXPECT_EQ(count_texts(e, "Ｘ＝"), 0);
  EXPECT_EQ(count_texts(e, "Ｙ＝"), 0);
  EXPECT_EQ(of_kind(e, 13).size(), 2u);  // the lot set and the texts' set
  // The boxes are learned: the next run starts with them as left.
  const std::string again = run("snapshot boxes\nkey 8\n", 1);
  EXPECT_NE(again.find(reinterpret_cast<const char*>(u8"□ＸＹ<F3A0>Ｚ")), std::string::npos) << again;
}

TEST_F(SvtxeditE2e, ASecondCoordinateRunReplacesTheFirstTexts) {
  const std::string script = "pick 100 200 1\npick 100 200\npick 110 210\nkey 5\nkey 8\n";
  run(script, 1);
  const drawfix::Elements first = drawfix::read_elements(kDrawing);
  EXPECT_EQ(count_texts(first, "Ｘ＝"), 1);
  EXPECT_EQ(count_texts(first, "Ｙ＝"), 1);
  // The point's coordinates with the area conditions' rounding, aligned.
  EXPECT_EQ(count_texts(first, "Ｘ＝100.000"), 1);
  EXPECT_EQ(count_texts(first, "Ｙ＝200.000"), 1);
  run(script, 1);
  const drawfix::Elements second = drawfix::read_elements(kDrawing);
  EXPECT_EQ(count_texts(second, "Ｘ＝"), 1);
  EXPECT_EQ(count_texts(second, "Ｙ＝"), 1);
  EXPECT_EQ(of_kind(second, 13).size(), 2u);
  // The link record of the point was added once.
  EXPECT_EQ(links().size(), 3u * 66);
}

TEST_F(SvtxeditE2e, TheSurveyPointComesFromTheEntityDatabase) {
  // "Ｚ" on as well: X, Y and the height of the point entity, picked.
  const std::string rec =
      run("click 1 23\npick 100.2 199.9 1\nsnapshot picked\npick 100 200\npick 110 210\nkey 5\nkey 8\n", 1);
  EXPECT_NE(rec.find("S9"), std::string::npos) << rec;  // the point's name shown
  const drawfix::Elements e = drawfix::read_elements(kDrawing);
  EXPECT_EQ(count_texts(e, "Ｘ＝100.000"), 1) << rec;
  EXPECT_EQ(count_texts(e, "Ｙ＝200.000"), 1);
  EXPECT_EQ(count_texts(e, "Ｚ＝12.345"), 1);
  // Typed, the same point (the name sense of a fresh workspace asks the
  // name part only; a pick where there is no point and a name of none beep
  // and ask again): the texts go to the new leader's end.
  const std::string typed =
      run("pick 300 300 1\ntype S8\ntype S9\npick 120 220\npick 130 230\nkey 5\nkey 8\n", 1);
  size_t beeps = 0;
  for (size_t at = 0; (at = typed.find("BUZZER", at)) != std::string::npos; ++at) ++beeps;
  EXPECT_EQ(beeps, 2u) << typed;
  const drawfix::Elements again = drawfix::read_elements(kDrawing);
  EXPECT_EQ(count_texts(again, "Ｚ＝12.345"), 1);
  int moved = 0;
  for (const auto& [id, bytes] : again)
    if (kind(bytes) == 7 && holds(bytes, "Ｘ＝100.000") && f64(bytes, 8) > 129) ++moved;
  EXPECT_EQ(moved, 1) << typed;
}

TEST_F(SvtxeditE2e, EndingWithSevenWritesNothingWithEightThePendingText) {
  const drawfix::Elements before = drawfix::read_elements(kDrawing);
  run("pick 10.5 10.5 1\nkey 7\n", 0);
  EXPECT_EQ(drawfix::read_elements(kDrawing), before);
  // Only the leader's start, the point the name names: the text goes
  // there, without a leader.
  run("pick 10.5 10.5 1\nkey 8\n", 0);
  const drawfix::Elements e = drawfix::read_elements(kDrawing);
  EXPECT_EQ(of_kind(e, 10), std::vector<int32_t>{kLeader2});
  EXPECT_DOUBLE_EQ(f64(e.at(kName1), 8), 5);
  EXPECT_DOUBLE_EQ(f64(e.at(kName1), 16), 5);
}

}  // namespace
