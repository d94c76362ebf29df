// AREATABL under qorhost: coordinate lists of survey points collected from
// console scripts, split into pieces and placed; the item file, the list
// item of the result table, the point sheet and the drawing read back.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "drawfix/drawfix.h"
#include "elmsrv/server.h"
#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "oplogsrv/oplogsrv.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/cadastral.h"
#include "qortest/host.h"
#include "qortest/tmux_session.h"
#include "seikaset/seikaset.h"
#include "shtdbmgr/shtdbmgr.h"
#include "y4appkit/blocks.h"
#include "y4appkit/entities.h"
#include "y4appkit/figures.h"
#include "y4nubexd/nubex.h"

// The console's record and scripts are UTF-8 (u8s of qortest/tmux_session.h).
namespace {

namespace fs = std::filesystem;

constexpr const char* kDrawing = "B:\\DRAW\\AREA.DRW";

// An entity name " nnnnn#part".
std::string en(int n, const std::string& part) {
  char b[16];
  std::snprintf(b, sizeof b, " %05d#", n);
  return b + part;
}

struct Piece {
  int32_t kind = 0, list_no = 0, sheet = 0, tag = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  uint8_t desc[40] = {};
  int16_t first() const { return qor::ld_i16(desc + 3); }
  int16_t last() const { return qor::ld_i16(desc + 5); }
  int32_t prev() const { return qor::ld_i32(desc + 26); }
  int32_t next() const { return qor::ld_i32(desc + 30); }
  int16_t number() const { return qor::ld_i16(desc + 34); }
  int32_t point_sheet() const { return qor::ld_i32(desc + 36); }
};

class AreatablE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fresh copy of the shipped workspace has the folders and the table
    // types; the other tests start without them.
    auto init = shipped_ ? host_.init(host_.shipped()) : host_.init();
    ASSERT_EQ(init.code, 0) << init.out;
    ASSERT_TRUE(host_.open());
    if (!shipped_) {
      flsvc::set_folder(10, "B:\\SHEET");
      flsvc::set_folder(16, "B:\\WORK");
      for (const char* f : {"B:\\SHEET", "B:\\WORK"}) fs::create_directories(qor::host_path(f).path);
    }
    fs::create_directories(qor::host_path("B:\\DRAW").path);
    drawfix::Builder b(kDrawing);
    ASSERT_TRUE(b.ok());
    b.line(0, 0, 10, 10);
    b.close();
    with_servers([&] {
      for (int i = 1; i <= 6; ++i) points_.push_back(file_point(en(i, "P" + std::to_string(i)), 10.0 * i, 20));
      // The route R1 over points 1 to 3; the lot over points 4, 5, 6.
      int32_t route = 0;
      WTS_FDB_RLNP(edb_, &route);
      for (int i = 0; i < 3; ++i) WTM_FDB_RLNP(edb_, fips_[size_t(i)]);
      WTE_FDB_RLNP(edb_);
      file_entity(3, 10, route, en(11, "R1"));
      int32_t face = 0;
      WTS_FDB_MENP(edb_, &face);
      for (int i = 3; i < 6; ++i) WTM_FDB_MENP(edb_, fips_[size_t(i)]);
      WTE_FDB_MENP(edb_);
      lot_ = file_entity(4, 37, face, en(21, "LOT"));
      // The curve C1 of the straight lines 1-3 and 3-5, found by a route
      // name; the curve C2 of arcs only (line kind 7).
      auto line = [&](int32_t a, int32_t b, uint8_t kind) {
        SLN_REC l{};
        l.kind = kind;
        l.p1 = a;
        l.p2 = b;
        int32_t n = 0;
        WT_FDB_SLN(edb_, &n, &l);
        return n;
      };
      int32_t crv = 0;
      WTS_FDB_CRV(edb_, &crv);
      WTM_FDB_CRV(edb_, 5, line(fips_[0], fips_[2], 0));
      WTM_FDB_CRV(edb_, 5, line(fips_[2], fips_[4], 0));
      WTE_FDB_CRV(edb_);
      file_entity(9, 29, crv, en(12, "C1"));
      crv = 0;  // a new curve, not a change of C1
      WTS_FDB_CRV(edb_, &crv);
      WTM_FDB_CRV(edb_, 7, line(fips_[3], fips_[4], 7));
      WTE_FDB_CRV(edb_);
      file_entity(9, 29, crv, en(13, "C2"));
      // 21 points under one pick, nearest first in number order.
      for (int i = 1; i <= 21; ++i) cluster_.push_back(file_point(en(100 + i, "Q" + std::to_string(i)), 500 + 0.01 * i, 500));
    });
    if (shipped_) return;
    // Table type 1 of the list file: width 60, title 8, header 10, lines 5.
    ASSERT_EQ(STT_QSEK(), 0);
    QSEK_ENTRY e{};
    qor::pstr_set(e.qsek_name, "座標表A", 16);
    e.qsek_kind = 13;
    uint8_t* raw = reinterpret_cast<uint8_t*>(&e);
    const int16_t dims[6] = {6000, 800, 1000, 500, 0, 0};
    for (int i = 0; i < 6; ++i) qor::st_i16(raw + 18 + 2 * i, dims[i]);
    int32_t st = 1;
    PUT_QSEK_1DATA(1, &e, &st);
    ASSERT_EQ(st, 0);
    END_QSEK();
  }

  template <class Work>
  void with_servers(Work work) {
    // The entity store beside the lent drawing, where the task finds it.
    fs::path store = qor::host_path(kDrawing).path;
    store += ".QDB";
    qortest::cadastral::with_servers(edb_, work, store);
  }

  int32_t file_entity(int32_t jk, int32_t fk, int32_t fip, const std::string& name) {
    int32_t eid = 0, child = 0;
    PUT_EDB_INFORMATION(edb_, jk, fk, fip, -1, 0, qor::PStr(name).raw(), &eid);
    WT_INF_JDB2(edb_, jk == 1 ? 101 : 204, eid, &child, -1);
    return eid;
  }
  int32_t file_point(const std::string& name, double x, double y) {
    COD_REC c{};
    c.x = x;
    c.y = y;
    int32_t fip = 0;
    WT_FDB_PNT(edb_, &fip, &c);
    fips_.push_back(fip);
    return file_entity(1, 1, fip, name);
  }

  // One run with a script; answers the console's record.
  std::string run(const std::string& script, std::string* out = nullptr) {
    ++runs_;
    auto s = host_.write("session" + std::to_string(runs_) + ".txt", script);
    const auto record = host_.dir() / ("record" + std::to_string(runs_) + ".txt");
    auto r = host_.host({"run", "A:AREATABL.EXE", "--recv", "2", "--timeout", "20000"},
                        {{"QOR_LENT_DRAWING", kDrawing},
                         {"QOR_CONSOLE_SCRIPT", s.string()},
                         {"QOR_CONSOLE_RECORD", record.string()}});
    // A run that ends with a code other than 0 (a file it cannot write)
    // ends the host with 4.
    EXPECT_EQ(r.code, r.out.find("task ended with code 0\n") != std::string::npos ? 0 : 4) << r.out;
    if (out) *out = r.out;
    std::ifstream in(record);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::vector<Piece> pieces() {
    std::vector<Piece> out;
    QDB_DBCB(nullptr);
    if (QDB_STT() != 0) return out;
    for (int32_t k = 1; k <= 20; ++k) {
      Piece p;
      if (QDB_HDBGET(k, &p.kind, &p.list_no, &p.sheet, &p.tag, &p.x1, &p.y1, &p.x2, &p.y2, p.desc) != 0) break;
      if (p.kind != 0) out.push_back(p);
    }
    QDB_END();
    return out;
  }

  // The point ids of a list's sheet, as placed (0: the highest list).
  std::vector<int32_t> placed_ids(int32_t list_no = 1) {
    std::vector<int32_t> ids;
    if (STT_QSK_DATA(3) != 0) return ids;
    if (list_no == 0) list_no = MAX_QSK_DATA();
    QSK_ITEM item{};
    int32_t st = 1;
    GET_QSK_DATA(list_no, &item, &st);
    END_QSK_DATA();
    if (st != 0) return ids;
    auto stored = shtdbmgr::load_sheet(qor::ld_i32(reinterpret_cast<const uint8_t*>(&item)));
    if (!stored || stored->items.size() < 2) return ids;
    for (const auto& r : stored->items[1].records)
      if (r.data.size() >= 4) {
        const int32_t id = qor::ld_i32(reinterpret_cast<const uint8_t*>(r.data.data()));
        if (id > 0) ids.push_back(id);
      }
    return ids;
  }
  // A new list (a number above the highest) of type 1 collected by
  // `points`, placed as one table.
  std::string collect_and_place(const std::string& points) {
    return run("type 99\ntype 1\n" + points + "key 5\ntype 100\ntype 200\nkey 5\n");
  }
  std::vector<int32_t> pts(std::initializer_list<int> numbers) {
    std::vector<int32_t> out;
    for (int n : numbers) out.push_back(points_[size_t(n - 1)]);
    return out;
  }

  bool shipped_ = false;
  qortest::HostWorkspace host_;
  uint8_t* edb_ = nullptr;
  int32_t lot_ = 0;
  std::vector<int32_t> points_, fips_, cluster_;
  int runs_ = 0;
};

TEST_F(AreatablE2e, ThreePointsSplitIntoTwoPiecesArePlacedAndLinked) {
  std::string out;
  const std::string rec = run(
      "type 1\n"       // list number: a new list
      "type 1\n"       // table type 1
      "type P1\n"      // points 1, 2, 3 by name
      "type P2\n"
      "type P3\n"
      "type P2\n"      // point 2 again: kept once
      "key 5\n"        // to the placement
      "click 11 10\n"  // detail lines
      "type 2\n"       // two lines to the first piece
      "type 100\n"
      "type 200\n"
      "type 300\n"
      "type 200\n"
      "snapshot done\n"
      "key 5\n",
      &out);
  EXPECT_NE(out.find("recv 1: 2 bytes: 00 00"), std::string::npos) << out;
  const std::vector<Piece> p = pieces();
  ASSERT_EQ(p.size(), 2u) << rec;
  EXPECT_EQ(p[0].kind, 4174);
  EXPECT_EQ(p[0].list_no, 1);
  EXPECT_EQ(p[0].number(), 1);
  EXPECT_EQ(p[0].first(), 1);
  EXPECT_EQ(p[0].last(), 2);
  EXPECT_EQ(p[1].number(), 2);
  EXPECT_EQ(p[1].first(), 3);
  EXPECT_EQ(p[1].last(), 3);
  EXPECT_EQ(p[0].next(), 2);
  EXPECT_EQ(p[1].prev(), 1);
  EXPECT_EQ(p[0].prev(), 0);
  EXPECT_EQ(p[1].next(), 0);
  // Upper left corners at the typed points; height 8 + 10 + 2 x 5 = 28.
  EXPECT_DOUBLE_EQ(p[0].x1, 100);
  EXPECT_DOUBLE_EQ(p[0].y2, 200);
  EXPECT_DOUBLE_EQ(p[0].x2, 700);
  EXPECT_DOUBLE_EQ(p[0].y1, 200 - 280);
  EXPECT_DOUBLE_EQ(p[1].x1, 300);

  // The list item "L" of the result table and the point sheet's ids.
  ASSERT_EQ(STT_QSK_DATA(3), 0);
  QSK_ITEM item{};
  int32_t st = 1;
  GET_QSK_DATA(1, &item, &st);
  END_QSK_DATA();
  ASSERT_EQ(st, 0);
  const uint8_t* b = reinterpret_cast<const uint8_t*>(&item);
  EXPECT_EQ(b[4], 'L');
  EXPECT_EQ(b[5], 1);
  EXPECT_EQ(qor::ld_i32(b + 8), 1);
  const int32_t sheet = qor::ld_i32(b);
  EXPECT_EQ(sheet, p[0].point_sheet());
  auto stored = shtdbmgr::load_sheet(sheet);
  ASSERT_TRUE(stored.has_value());
  ASSERT_GE(stored->items.size(), 2u);
  std::vector<int32_t> ids;
  for (const auto& r : stored->items[1].records)
    if (r.data.size() >= 4) ids.push_back(qor::ld_i32(reinterpret_cast<const uint8_t*>(r.data.data())));
  EXPECT_EQ(ids, (std::vector<int32_t>{points_[0], points_[1], points_[2]}));

  // Frames and captions of both pieces in the drawing.
  std::map<int16_t, int> kinds;
  for (const auto& [id, e] : drawfix::read_elements(kDrawing)) ++kinds[qor::ld_i16(e.data())];
  EXPECT_EQ(kinds[6], 2);
  EXPECT_EQ(kinds[7], 2);
}

class AreatablShipped : public AreatablE2e {
 protected:
  void SetUp() override {
    shipped_ = true;
    AreatablE2e::SetUp();
  }
};

// Type 1 of the shipped workspace (width 60, title 8, header 10, lines 5):
// its name shown, the table made and placed.
TEST_F(AreatablShipped, ATableOfAShippedType) {
  std::string out;
  const std::string rec = run("type 1\ntype 1\nsnapshot type\ntype P1\ntype P2\nkey 5\ntype 100\ntype 200\nkey 5\n", &out);
  EXPECT_NE(out.find("recv 1: 2 bytes: 00 00"), std::string::npos) << out;
  EXPECT_EQ(rec.find(u8s(u8"型式が登録されていません")), std::string::npos) << rec;
  EXPECT_NE(rec.find(u8s(u8"標準座標表")), std::string::npos) << rec;
  const std::vector<Piece> p = pieces();
  ASSERT_EQ(p.size(), 1u) << rec;
  EXPECT_EQ(p[0].list_no, 1);
  EXPECT_EQ(p[0].first(), 1);
  EXPECT_EQ(p[0].last(), 2);
  EXPECT_DOUBLE_EQ(p[0].x1, 100);
  EXPECT_DOUBLE_EQ(p[0].x2, 700);
  EXPECT_DOUBLE_EQ(p[0].y1, 200 - 280);
  EXPECT_EQ(placed_ids(1), pts({1, 2}));
}

// The element kinds of point entry: 測点, 路線, 観測網, 画地 in this order
// in the kind window.
TEST_F(AreatablE2e, CollectionFromLotsRoutesCurvesAndPicks) {
  struct Case {
    const char* what;
    std::string script;
    std::vector<int32_t> want;
  };
  const std::vector<Case> cases = {
      {"a closed lot gives each corner once", "click 2 1\nclick 3 2\ntype LOT\n", pts({4, 5, 6})},
      {"a route gives its points", "click 2 1\nclick 1 2\ntype R1\n", pts({1, 2, 3})},
      {"a range of names walks its points", "key 18\ntype P2\ntype P4\n", pts({2, 3, 4})},
      {"the sort by name, ascending", "type P3\ntype P1\ntype P2\nclick 3 2\ntype 2\ntype 1\nkey 5\n",
       pts({1, 2, 3})},
      {"an unmarked line is left out", "type P1\ntype P2\nclick 4 3\n", pts({2})},
      {"a route name falls back to the curve", "click 2 1\nclick 1 2\ntype C1\n", pts({1, 3, 5})},
      {"a curve of arcs only adds nothing", "click 2 1\nclick 1 2\ntype C2\nclick 2 1\nclick 0 2\ntype P6\n",
       pts({6})},
      {"21 under the cursor offer 20", "pick 500 500 1\nkey 11\nkey 11\nkey 11\nkey 3\nkey 3\nkey 3\nkey 3\nkey 3\nkey 3\nkey 5\n",
       {}},
  };
  int32_t made = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string rec = collect_and_place(c.script);
    std::vector<int32_t> want = c.want;
    if (want.empty()) {
      want = {cluster_[19]};
      EXPECT_NE(rec.find("BUZZER"), std::string::npos);  // 20 candidates: the buzzer
    }
    EXPECT_EQ(placed_ids(0), want) << rec.substr(rec.size() > 6000 ? rec.size() - 6000 : 0);
    // 99 typed as list number is above the highest: a new list each time.
    ASSERT_EQ(STT_QSK_DATA(3), 0);
    EXPECT_EQ(MAX_QSK_DATA(), ++made);
    END_QSK_DATA();
  }
}

TEST_F(AreatablE2e, ARangeOfNamesThatDoNotFollowIsRefused) {
  const std::string rec = run("type 1\ntype 1\nkey 18\ntype P1\ntype LOT\nkey 5\nkey 7\nkey 7\n");
  EXPECT_NE(rec.find(u8s(u8"連続名称として扱えません")), std::string::npos) << rec;
}

// Pieces: a line count equal to the rest un-splits piece 1, 0 on piece 1
// is refused, an unknown type is refused, and a placed piece placed again
// is replaced with its neighbour relinked to the new record.
TEST_F(AreatablE2e, PiecesUnsplitRefuseAndRelink) {
  const std::string rec = run(
      "type 1\n"
      "type 5\n"        // not a registered type
      "key 5\n"         // the error window
      "type 1\n"
      "type P1\ntype P2\ntype P3\n"
      "key 5\n"
      "click 11 10\ntype 2\n"   // piece 1 of two lines
      "click 11 10\ntype 0\n"   // refused on piece 1
      "click 11 10\ntype 3\n"   // the rest: one table again
      "snapshot unsplit\n"
      "click 11 10\ntype 2\n"   // split again
      "type 100\ntype 200\n"
      "type 300\ntype 200\n"
      "type 1\n"                 // list 1 again: its split table
      "type 1\n"                 // piece 1
      "type 500\ntype 600\n"    // placed again
      "key 5\n");
  EXPECT_NE(rec.find(u8s(u8"型式が登録されていません")), std::string::npos);
  const size_t unsplit = rec.find("--- snapshot unsplit");
  ASSERT_NE(unsplit, std::string::npos);
  EXPECT_NE(rec.find(u8s(u8"|リストNO[   1]-[ 0]"), unsplit), std::string::npos) << rec.substr(unsplit, 600);
  EXPECT_NE(rec.find(u8s(u8"|明細行数[   3]行"), unsplit), std::string::npos) << rec.substr(unsplit, 900);
  const std::vector<Piece> p = pieces();
  ASSERT_EQ(p.size(), 2u) << rec.substr(rec.size() > 8000 ? rec.size() - 8000 : 0);
  // Items in record order; find the pieces by number.
  const Piece& a = p[0].number() == 1 ? p[0] : p[1];
  const Piece& b = p[0].number() == 1 ? p[1] : p[0];
  EXPECT_EQ(a.number(), 1);
  EXPECT_EQ(b.number(), 2);
  EXPECT_DOUBLE_EQ(a.x1, 500);
  EXPECT_DOUBLE_EQ(a.y2, 600);
  EXPECT_EQ(a.last(), 2);
  EXPECT_EQ(b.first(), 3);
  // The two pieces point at each other through their records.
  QDB_DBCB(nullptr);
  ASSERT_EQ(QDB_STT(), 0);
  std::map<int, int> rec_of;  // piece number -> record
  for (int32_t k = 1; k <= 5; ++k) {
    Piece q;
    if (QDB_HDBGET(k, &q.kind, &q.list_no, &q.sheet, &q.tag, &q.x1, &q.y1, &q.x2, &q.y2, q.desc) == 0 &&
        q.kind == 4174)
      rec_of[q.number()] = k;
  }
  QDB_END();
  EXPECT_EQ(a.next(), rec_of[2]);
  EXPECT_EQ(b.prev(), rec_of[1]);
  // The list item names the first piece's new record.
  ASSERT_EQ(STT_QSK_DATA(3), 0);
  QSK_ITEM item{};
  int32_t st = 1;
  GET_QSK_DATA(1, &item, &st);
  END_QSK_DATA();
  EXPECT_EQ(qor::ld_i32(reinterpret_cast<const uint8_t*>(&item) + 8), rec_of[1]);
  // 0 on piece 1 sounded the buzzer and changed nothing: the split was
  // taken back only by the count of the rest.
  EXPECT_NE(rec.find("BUZZER"), std::string::npos);
}

// Settings that cannot be kept in the study files (a folder stands in the
// place of the index): the error window says it and the run ends with 1.
TEST_F(AreatablE2e, SettingsThatCannotBeKeptAreSaid) {
  const fs::path index = qor::host_path("APSTUDYS.IDX").path;
  fs::remove(index);
  fs::create_directories(index / "kept");
  std::string out;
  const std::string rec = run("key 7\nsnapshot error\nkey 8\n", &out);
  EXPECT_NE(out.find("task ended with code 1"), std::string::npos) << out;
  EXPECT_NE(rec.find(reinterpret_cast<const char*>(u8"条件ファイル APSTUDYS.IDX が書き込めません。")),
            std::string::npos)
      << rec;
  EXPECT_TRUE(fs::is_directory(index / "kept"));
}

// Key 5 in the point field: nothing without entries, the placement with one.
TEST_F(AreatablE2e, EndKeyInThePointField) {
  const std::string rec = run("type 1\ntype 1\nkey 5\nsnapshot none\ntype P1\nkey 5\nsnapshot one\nkey 7\n");
  const size_t none = rec.find("--- snapshot none"), one = rec.find("--- snapshot one");
  ASSERT_NE(none, std::string::npos);
  ASSERT_NE(one, std::string::npos);
  // After the snapshot the next input: the point field again, then X.
  EXPECT_NE(rec.find("GET_STRING_SCROOL", none), std::string::npos);
  const size_t after_one = rec.find("GET_", one);
  ASSERT_NE(after_one, std::string::npos);
  EXPECT_EQ(rec.compare(after_one, 8, "GET_REAL"), 0) << rec.substr(one, 400);
}

// LOTSHIFT: intermediate positions place the piece, other statuses are
// read past, 8 completes; a LOTSHIFT that ends without a final status ends
// the move with a message.
TEST_F(AreatablE2e, MoveWithLotshift) {
  const std::string script =
      "type 1\ntype 1\ntype P1\ntype P2\nkey 5\n" + u8s(u8"popup \"移動量入力\"\n") + "key 5\nkey 5\nkey 7\n";
  const fs::path ini = qor::Workspace::settings_dir() / "lotshift.ini";
  std::ofstream(ini) << "[LOTSHIFT]\nreplies=150 250 0; 1 1 3; 170 270 8\n";
  std::string rec = run(script);
  std::vector<Piece> p = pieces();
  ASSERT_EQ(p.size(), 1u) << rec.substr(rec.size() > 6000 ? rec.size() - 6000 : 0);
  EXPECT_DOUBLE_EQ(p[0].x1, 150);
  EXPECT_DOUBLE_EQ(p[0].y2, 250);
  const std::string log = qortest::read_file(qor::Workspace::run_dir() / "LOTSHIFT.LOG");
  EXPECT_NE(log.find("status 3"), std::string::npos) << log;
  EXPECT_NE(log.find("status 8"), std::string::npos) << log;

  std::ofstream(ini, std::ios::trunc) << "[LOTSHIFT]\nreplies=150 250 0\n";
  rec = run("type 2\ntype 1\ntype P3\nkey 5\n" + u8s(u8"popup \"移動量入力\"\n") + "key 5\nkey 7\nkey 7\n");
  EXPECT_NE(rec.find(u8s(u8"移動プログラムが応答しません")), std::string::npos)
      << rec.substr(rec.size() > 6000 ? rec.size() - 6000 : 0);
}

// The selection service: the survey points of the selector information
// are added, a lot there does not pass the kind filter of survey points.
TEST_F(AreatablE2e, ElementsOfTheSelectionService) {
  std::vector<int32_t> ops;
  for (int32_t eid : {points_[5], lot_, points_[1]}) {
    std::string r(42, '\0');
    qor::st_i32(r.data() + 3, eid);
    ops.push_back(oplogsrv::add_record(r));
  }
  oplogsrv::fill_selection(1, ops);
  collect_and_place("popup 3\n");
  EXPECT_EQ(placed_ids(0), pts({6, 2}));
}

// A piece whose point sheet cannot be opened is not placed: no item names
// a sheet without its points.
TEST_F(AreatablE2e, APieceWithoutItsSheetIsNotPlaced) {
  std::ofstream(qor::Workspace::settings_dir() / "shtdbmgr.ini", std::ios::app) << "[test]\nfailopens=CRDLSHT1\n";
  const std::string rec = run("type 1\ntype 1\ntype P1\nkey 5\ntype 100\ntype 200\nkey 5\nkey 7\nkey 7\n");
  EXPECT_NE(rec.find(u8s(u8"ワークシートが開けません [0002]")), std::string::npos)
      << rec.substr(rec.size() > 5000 ? rec.size() - 5000 : 0);
  EXPECT_TRUE(pieces().empty());
  ASSERT_EQ(STT_QSK_DATA(3), 0);
  EXPECT_EQ(MAX_QSK_DATA(), 0);
  END_QSK_DATA();
}

// Without a drawing the tool does not run: nothing is opened, no files are
// written, no settings stored, and the parent still gets 0.
TEST_F(AreatablE2e, WithoutADrawingOnlyTheAnswer) {
  const auto s = host_.write("none.txt", "type 1\n");
  auto r = host_.host({"run", "A:AREATABL.EXE", "--recv", "2", "--timeout", "20000"},
                      {{"QOR_LENT_DRAWING", "B:\\DRAW\\NONE.DRW"}, {"QOR_CONSOLE_SCRIPT", s.string()}});
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("recv 1: 2 bytes: 00 00"), std::string::npos) << r.out;
  EXPECT_FALSE(fs::exists(qor::host_path("SEIKAWRK.QLY").path));
  EXPECT_FALSE(fs::exists(qor::host_path("SEIKAWRK.ZTL").path));
  EXPECT_FALSE(fs::exists(qor::host_path("SEIKAWRK.KH3").path));
}

// The same kind of session typed in tmux through the terminal front end.
TEST_F(AreatablE2e, TypedInTmux) {
  if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
  Tmux t;
  std::vector<std::string> cmd{"new-session", "-d", "-s", "s", "-x", "100", "-y", "32", "-e", "LC_ALL=C.UTF-8",
                               "-e", "TERM=xterm", "-e", std::string("QOR_LENT_DRAWING=") + kDrawing};
  for (auto& a : host_.argv({"run", "A:AREATABL.EXE", "--recv", "2", "--tty"})) cmd.push_back(a);
  ASSERT_EQ(t.run(cmd), 0);
  t.run({"set-option", "-t", "s", "remain-on-exit", "on"});
  ASSERT_TRUE(t.shows(u8s(u8"座標リスト"))) << t.pane();
  // The corner boxes and the sort button read as their stand-ins.
  EXPECT_EQ(t.pane().find(u8s(u8"＊")), std::string::npos) << t.pane();
  EXPECT_NE(t.pane().find(u8s(u8"並替")), std::string::npos) << t.pane();
  for (const char* typed : {"1", "1", "P1", "P2", "P3"}) {
    t.keys(typed);
    t.key("Enter");
  }
  ASSERT_TRUE(t.shows("P3")) << t.pane();
  t.key("F5");  // to the placement point
  for (const char* typed : {"100", "200"}) {
    t.keys(typed);
    t.key("Enter");
  }
  t.key("F5");  // end in the list-number field
  EXPECT_TRUE(t.shows("task ended with code 0")) << t.pane();
  EXPECT_TRUE(t.shows("00 00")) << t.pane();
  const std::vector<Piece> p = pieces();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].number(), 0);
  EXPECT_EQ(p[0].last(), 3);
  EXPECT_DOUBLE_EQ(p[0].x1, 100);
}

// The list screen of twelve table types in tmux: ten to a page, page down
// to the last three, a type chosen from the list.
TEST_F(AreatablE2e, ListScreenTypedInTmux) {
  if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
  ASSERT_EQ(STT_QSEK(), 0);
  for (int no = 2; no <= 12; ++no) {
    QSEK_ENTRY e{};
    qor::pstr_set(e.qsek_name, "TYPE" + std::to_string(no), 16);
    e.qsek_kind = 13;
    int32_t st = 1;
    PUT_QSEK_1DATA(no, &e, &st);
    ASSERT_EQ(st, 0);
  }
  END_QSEK();
  Tmux t;
  std::vector<std::string> cmd{"new-session", "-d", "-s", "s", "-x", "100", "-y", "32", "-e", "LC_ALL=C.UTF-8",
                               "-e", "TERM=xterm", "-e", std::string("QOR_LENT_DRAWING=") + kDrawing};
  for (auto& a : host_.argv({"run", "A:AREATABL.EXE", "--recv", "2", "--tty"})) cmd.push_back(a);
  ASSERT_EQ(t.run(cmd), 0);
  t.run({"set-option", "-t", "s", "remain-on-exit", "on"});
  ASSERT_TRUE(t.shows(u8s(u8"座標リスト"))) << t.pane();
  t.keys("1");
  t.key("Enter");
  t.key("F10");  // the popup of the type field: its one item
  t.keys("1");
  ASSERT_TRUE(t.shows("TYPE10")) << t.pane();
  EXPECT_FALSE(t.pane().find("TYPE11") != std::string::npos) << t.pane();
  t.key("PageDown");
  ASSERT_TRUE(t.shows("TYPE12")) << t.pane();
  EXPECT_EQ(t.pane().find("TYPE9 "), std::string::npos) << t.pane();
  t.key("F5");  // cancelled: no type
  t.key("Escape");
  EXPECT_TRUE(t.shows("task ended with code 0")) << t.pane();
}

}  // namespace
