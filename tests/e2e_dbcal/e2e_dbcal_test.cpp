// The sample task DBCALSMP started by qorhost writes a line, an arc, a text
// and a set into the host's drawing; the host keeps them, and takes them
// back as one undo block.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "dfaccess/dfaccess.h"
#include "drawfix/drawfix.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qortest/host.h"
#include "y4dbcal/server.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/nubex.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using Elements = drawfix::Elements;

const char* kDrawing = "B:\\DRAW\\HOST.DRW";

std::string sheet_rec() {
  std::string s = "hex";
  for (int i = 0; i < 28; ++i) s += " 00";
  return s + "\n";
}

class DbcalE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    auto init = host_.init();
    ASSERT_EQ(init.code, 0) << init.out;
    ASSERT_TRUE(host_.open());
    fs::create_directories(qor::Workspace::drive_root('B') / "DRAW");
    drawfix::Builder b(kDrawing);
    ASSERT_TRUE(b.ok());
    b.line(0, 0, 10, 10);
    b.close();
  }

  qortest::Env env(bool lent) { return {{"QOR_LENT_DRAWING", lent ? kDrawing : ""}}; }

  // A host that serves the drawing until the test ends.
  bool serve() { return host_.serve({y4dbcal::kServerName}, env(true)); }

  qortest::Run run_task(bool lent = true, const std::string& task = "A:DBCALSMP.EXE") {
    fs::path msgs = host_.write("send.msg", "text8 CAL_AP\n" + sheet_rec() + sheet_rec());
    return host_.host({"run", task, "--send", msgs.string(), "--recv", "1", "--timeout", "10000"}, env(lent));
  }

  qortest::HostWorkspace host_;
};

TEST_F(DbcalE2e, TaskWritesIntoTheHostsDrawing) {
  Elements before = drawfix::read_elements(kDrawing);
  ASSERT_EQ(before.size(), 1u);

  qortest::Run r = run_task();
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("recv 1: 1 byte: 04"), std::string::npos) << r.out;

  Elements after = drawfix::read_elements(kDrawing);
  ASSERT_EQ(after.size(), 5u);
  EXPECT_EQ(after[1], before[1]);
  std::vector<int16_t> kinds;
  for (auto& [id, b] : after) kinds.push_back(qor::ld_i16(b.data()));
  EXPECT_EQ(kinds, (std::vector<int16_t>{2, 2, 3, 7, 13}));
  // The line as written.
  ASSERT_EQ(after[2].size(), 40u);
  EXPECT_EQ(qor::ld_f64(after[2].data() + 24), 100.0);
  // The text: 50 bytes, then its bytes.
  const Bytes& text = after[4];
  ASSERT_EQ(text.size(), 54u);
  EXPECT_EQ(qor::ld_i16(text.data() + 48), 4);
  EXPECT_EQ(std::string(text.begin() + 50, text.end()), "測点");
  // Their attribute numbers name the task's values in the drawing's tables.
  dfa_dbcb cb{};
  ASSERT_EQ(db_open_long(&cb, kDrawing), 0);
  int16_t pen = 0, kind = 0, font = 0;
  double a, b, c, size = 0;
  get_att_line(&cb, qor::ld_i16(after[2].data() + 6), &pen, &kind, &a, &b, &c);
  EXPECT_EQ(pen, 1);
  EXPECT_EQ(kind, 1);
  get_att_symb(&cb, qor::ld_i16(text.data() + 6), &pen, &font, &size);
  EXPECT_EQ(font, 10);
  EXPECT_EQ(size, 2.5);
  db_close(&cb);
  // The set lists the three members.
  const Bytes& set = after[5];
  ASSERT_EQ(set.size(), 60u + 12u);
  EXPECT_EQ(std::string(set.begin() + 4, set.begin() + 20), "SAMPLE          ");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(qor::ld_i32(set.data() + 60 + 4 * i), 2 + i);
}

TEST_F(DbcalE2e, WithoutALentDrawingTheTaskAnswersZero) {
  qortest::Run r = run_task(false);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("recv 1: 1 byte: 00"), std::string::npos) << r.out;
  EXPECT_EQ(drawfix::read_elements(kDrawing).size(), 1u);
}

TEST_F(DbcalE2e, HostTakesTheTasksBlockBack) {
  ASSERT_TRUE(serve());
  Elements before = drawfix::read_elements(kDrawing);
  qortest::Run r = run_task();
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(drawfix::read_elements(kDrawing).size(), before.size() + 4);

  // The host's side: the block the task closed is taken back.
  uint8_t dbcb[kDbcalDbcbSize] = {};
  ASSERT_EQ(DB_OPEN(dbcb, "********"), 0);
  DB_STEP_RECOVER(dbcb);
  DB_CLOSE(dbcb);
  EXPECT_EQ(drawfix::read_elements(kDrawing), before);
}

// The task DBCALGRP writes through every family of calls and reads each
// back itself; the saved drawing holds what it wrote.
TEST_F(DbcalE2e, TaskWritesThroughEveryFamilyOfCalls) {
  qortest::Run r = run_task(true, "A:DBCALGRP.EXE");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("recv 1: 1 byte: 09"), std::string::npos) << r.out;

  Elements after = drawfix::read_elements(kDrawing);
  ASSERT_EQ(after.size(), 4u);
  // The polyline (2), the contour (3) and the Bezier curve (4).
  const Bytes& poly = after[2];
  ASSERT_EQ(poly.size(), 10u + 3 * 16);
  EXPECT_EQ(qor::ld_i16(poly.data()), 6);
  EXPECT_EQ(qor::ld_f64(poly.data() + 10 + 32), 102.0);
  EXPECT_EQ(qor::ld_f64(poly.data() + 10 + 40), 196.0);
  const Bytes& conta = after[3];
  ASSERT_EQ(conta.size(), 8u + 2 * 32);
  EXPECT_EQ(qor::ld_f64(conta.data() + 8 + 32), 5.0);
  EXPECT_EQ(qor::ld_f64(conta.data() + 8 + 48), 1.25);
  const Bytes& bezi = after[4];
  ASSERT_EQ(bezi.size(), 17u + 64);
  EXPECT_EQ(qor::ld_i16(bezi.data()), 27);
  EXPECT_EQ(qor::ld_f64(bezi.data() + 17 + 48), 4.0);

  dfa_dbcb cb{};
  ASSERT_EQ(db_open_long(&cb, kDrawing), 0);
  // The attribute copied to the highest number is the polyline's.
  int16_t pen = 0, kind = 0, att = qor::ld_i16(poly.data() + 6), top = 0;
  double a, b, c;
  get_att_line(&cb, att, &pen, &kind, &a, &b, &c);
  EXPECT_EQ(pen, 3);
  EXPECT_EQ(kind, 2);
  for (int16_t n = int16_t(att + 1); n < 600; ++n) {
    int16_t p = 0, k = 0;
    get_att_line(&cb, n, &p, &k, &a, &b, &c);
    if (p == 3 && k == 2) top = n;
  }
  EXPECT_GT(top, att);
  char note[258] = {};
  rep_layer_note(&cb, 5, note);
  EXPECT_EQ(std::string(note), "道路中心線");
  char path[258] = {};
  int32_t w = 0, h = 0;
  uint8_t flags[4] = {};
  EXPECT_TRUE(db_backimg_get(&cb, path, &w, &h, flags));
  EXPECT_EQ(std::string(path), "B:\\IMG\\BACK.BMP");
  EXPECT_EQ(w, 640);
  EXPECT_EQ(db_pastimg_count_get(&cb), 3);
  EXPECT_TRUE(prtjkn_chkrep(&cb));
  uint8_t page[2048] = {};
  prtjkn_infrep(&cb, 2, 0, page, 2048);
  EXPECT_EQ(page[1], 7);
  EXPECT_EQ(page[2047], uint8_t(2047 * 7));
  uint8_t font_kind = 0;
  char short_name[19] = {}, face[81] = {};
  bool found = false;
  for (int16_t f = 102; f < 300 && !found; ++f)
    found = db_getqorfontinfomation(&cb, f, &font_kind, short_name, face) && std::string(short_name) == "GRPFONT";
  EXPECT_TRUE(found);
  EXPECT_EQ(std::string(face), "GRP Sample Font");
  db_close(&cb);

  // The links are part of the saved drawing.
  uint8_t dbcb[kDbcalDbcbSize] = {};
  ASSERT_EQ(DB_OPEN_LONG(dbcb, kDrawing), 0);
  int32_t entity = 0, fkind = 0, fnumber = 0;
  LNK_PTOE(dbcb, 2, &entity);
  LNK_PTOF(dbcb, 2, &fkind, &fnumber);
  EXPECT_EQ(entity, 77);
  EXPECT_EQ(fkind, 5);
  EXPECT_EQ(fnumber, 12);
  DB_CLOSE(dbcb);
}

}  // namespace
