// The layout database: sheets, their pages and attached figures, the
// directory values, damaged files left as they are, and the sheet frames
// drawn into the drawing as named sets.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "../src/zkaku_internal.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "seikaset/seikaset.h"
#include "y4dbcal/elements.h"
#include "y4dbcal/y4dbcal.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Runs the layout database through its public calls and then reads the raw file, so that both the
// answers and the stored pages are checked. The Layout fixture keeps a database open around each
// test, and a test closes it before it looks at the file and opens it again afterwards. Frames
// adds a drawing on top, where walk collects the elements and set_of finds a sheet's set by name.
// The file consists of 512-byte pages with the directory first, so page p starts at byte 512 x p.
std::string ztl() { return qortest::read_file(qor::host_path("SEIKAWRK.ZTL").path); }

ZKAKU_DIR dir_of(const std::string& file) {
  ZKAKU_DIR d{};
  // A file shorter than one page gives a directory of zeros instead of a read past its end.
  if (file.size() >= 512) std::memcpy(&d, file.data(), 512);
  return d;
}

// Plain byte arrays leave no padding between the members, so two sheets can be compared with one
// memcmp.
struct Sheet {
  uint8_t frame[ZKAKU_FRAME] = {};
  uint8_t extra[ZKAKU_EXTRA] = {};
  uint8_t place[ZKAKU_PLACE] = {};
};

// A sheet of paper w x h with margins mx, my, placed at (x, y).
Sheet sheet(double w, double h, double mx, double my, double x, double y, double angle, double scale) {
  Sheet s;
  qor::st_f64(s.frame + 2, w);
  qor::st_f64(s.frame + 10, h);
  qor::st_f64(s.frame + 18, mx);
  qor::st_f64(s.frame + 26, my);
  // A nonzero byte in the otherwise empty block shows up in the comparison if the block is not
  // stored.
  s.extra[0] = 0x5A;
  qor::st_f64(s.place + 16, x);
  qor::st_f64(s.place + 24, y);
  qor::st_f64(s.place + 32, angle);
  qor::st_f64(s.place + 40, scale);
  return s;
}

// TearDown closes the database while the temporary folder ws_ still exists, because members are
// destroyed after it.
class Layout : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(STT_MKDRAFT(), 0); }
  void TearDown() override { END_MKDRAFT(); }
  int32_t put(int32_t z, const Sheet& s = sheet(420, 297, 10, 10, 0, 0, 0, 500)) {
    // -9 is a status no test expects, so a call that leaves st unset is noticed.
    int32_t st = -9;
    PUT_ZUKAKU_INF(z, s.frame, s.extra, s.place, &st);
    return st;
  }
  int32_t get(int32_t z, Sheet* out = nullptr) {
    Sheet s;
    int32_t st = -9;
    GET_MKF_ZUK_INF(z, s.frame, s.extra, s.place, &st);
    if (out) *out = s;
    return st;
  }
  int32_t del(int32_t z) {
    int32_t st = -9;
    DEL_ZUKAKU_INF(z, &st);
    return st;
  }
  qortest::TempWorkspace ws_;
};

TEST_F(Layout, NewDatabaseIsOneDirectoryPage) {
  EXPECT_EQ(ztl().size(), 512u);
  EXPECT_EQ(GET_MKF_ZUK_MAX(), 0);
  int32_t shown = -1;
  GET_MKF_MTR_INF(&shown);
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(get(1), ZKAKU_NO_SHEET);
  ZKAKU_RANGAI m{};
  GET_MKF_RAN_INF(&m);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(m.sw[i], 1);
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  EXPECT_EQ(m.date, seika_era_date(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday));
  // The year counts from 1988: 1999 gives 11, and 11 x 10000 + 4 x 100 + 1 = 110401.
  EXPECT_EQ(seika_era_date(1999, 4, 1), 110401);
  // The application name comes back only when it fills eight columns.
  uint8_t name[9] = {};
  qor::pstr_set(name, "AREA", 8);
  PUT_MKF_ANM_INF(name);
  GET_MKF_ANM_INF(name);
  EXPECT_EQ(qor::pstr_view(name), "        ");
  // Four double-byte characters fill the eight columns; the four letters of AREA do not, and
  // blanks come back.
  qor::pstr_set(name, "面積計算", 8);
  PUT_MKF_ANM_INF(name);
  GET_MKF_ANM_INF(name);
  EXPECT_EQ(qor::pstr_view(name), "面積計算");
}

TEST_F(Layout, SheetCountFollowsTheHighestSheet) {
  const Sheet s5 = sheet(594, 420, 20, 15, 1000, 2000, 0.5, 250);
  ASSERT_EQ(put(5, s5), 0);
  EXPECT_EQ(GET_MKF_ZUK_MAX(), 5);
  for (int z = 1; z <= 4; ++z) EXPECT_EQ(get(z), ZKAKU_NO_SHEET) << z;
  // Sheet numbers end at 99.
  EXPECT_EQ(put(100), ZKAKU_NO_SHEET);
  uint8_t n[21] = {}, t[61] = {};
  int32_t st = 0;
  qor::pstr_set(n, "第五葉", 20);
  qor::pstr_set(t, "地積測量図", 60);
  PUT_ZKNAME_INF(5, n, t, &st);
  ASSERT_EQ(st, 0);
  PUT_MKF_MTR_INF(5);

  // Everything survives closing and opening again.
  ASSERT_EQ(END_MKDRAFT(), 0);
  ASSERT_EQ(STT_MKDRAFT(), 0);
  Sheet back;
  ASSERT_EQ(get(5, &back), 0);
  EXPECT_EQ(std::memcmp(&back, &s5, sizeof back), 0);
  std::memset(n, 0, sizeof n);
  GET_ZKNAME_INF(5, n, t, &st);
  EXPECT_EQ(qor::pstr_view(n), "第五葉");
  EXPECT_EQ(qor::pstr_view(t), "地積測量図");
  int32_t shown = 0;
  GET_MKF_MTR_INF(&shown);
  EXPECT_EQ(shown, 5);

  EXPECT_EQ(del(5), 0);
  // Sheets 1 to 4 were never stored, so the count falls from 5 straight to 0.
  EXPECT_EQ(GET_MKF_ZUK_MAX(), 0);
  EXPECT_EQ(del(5), ZKAKU_NO_SHEET);
  EXPECT_EQ(get(5), ZKAKU_NO_SHEET);
}

TEST_F(Layout, FreedPagesAreReusedLastFreedFirst) {
  ASSERT_EQ(put(1), 0);
  ASSERT_EQ(put(2), 0);
  ASSERT_EQ(put(3), 0);
  ASSERT_EQ(END_MKDRAFT(), 0);
  const ZKAKU_DIR before = dir_of(ztl());
  ASSERT_EQ(before.page_count, 3);
  ASSERT_EQ(STT_MKDRAFT(), 0);
  EXPECT_EQ(del(1), 0);
  EXPECT_EQ(del(3), 0);  // sheet 3's page is freed last
  EXPECT_EQ(GET_MKF_ZUK_MAX(), 2);
  ASSERT_EQ(put(7), 0);
  ASSERT_EQ(put(8), 0);
  ASSERT_EQ(put(9), 0);
  ASSERT_EQ(END_MKDRAFT(), 0);
  const ZKAKU_DIR after = dir_of(ztl());
  // Entry z - 1 of sheet_page belongs to sheet z. The free list held sheet 3's page and then sheet
  // 1's, so sheet 7 gets the first and sheet 8 the second.
  EXPECT_EQ(after.sheet_page[6], before.sheet_page[2]);
  EXPECT_EQ(after.sheet_page[7], before.sheet_page[0]);
  EXPECT_EQ(after.sheet_page[8], 4);  // the list was used up: a new page
  EXPECT_EQ(after.free_head, 0);
  ASSERT_EQ(STT_MKDRAFT(), 0);
}

TEST_F(Layout, AttachedFiguresOnTheLoadedSheet) {
  int32_t st = 0;
  uint8_t map[ZKAKU_MAP], back[ZKAKU_MARK] = {};
  std::memset(map, 0x33, sizeof map);
  // The figure calls name no sheet; they work on the one loaded by STT_LAYOUT_INF.
  PUT_KAKUDAIZU_INF(1, map, &st);
  EXPECT_EQ(st, ZKAKU_NO_SHEET);  // no sheet loaded
  ASSERT_EQ(put(2), 0);
  STT_LAYOUT_INF(2, &st);
  ASSERT_EQ(st, 0);
  PUT_KAKUDAIZU_INF(3, map, &st);
  ASSERT_EQ(st, 0);
  GET_KAKUDAIZU_INF(1, back, &st);
  EXPECT_EQ(st, ZKAKU_NO_SHEET);  // inside the count but never put
  GET_KAKUDAIZU_INF(3, back, &st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(std::memcmp(back, map, sizeof map), 0);
  uint8_t mark[ZKAKU_MARK];
  std::memset(mark, 0x44, sizeof mark);
  // A sheet has ten title boxes, so 11 is refused and 10 is the last one accepted.
  PUT_TITLEBOX_INF(11, mark, &st);
  EXPECT_EQ(st, ZKAKU_NO_SHEET);
  PUT_TITLEBOX_INF(10, mark, &st);
  EXPECT_EQ(st, 0);
  PUT_SYOZAIZU_INF(mark, &st);
  EXPECT_EQ(st, 0);
  END_LAYOUT_INF();
  ASSERT_EQ(END_MKDRAFT(), 0);
  // One page each for the sheet, enlarged map 3, title box 10 and the SYOZAIZU figure; the empty
  // map places 1 and 2 take none.
  EXPECT_EQ(dir_of(ztl()).page_count, 4);

  ASSERT_EQ(STT_MKDRAFT(), 0);
  STT_LAYOUT_INF(2, &st);
  ASSERT_EQ(st, 0);
  GET_TITLEBOX_INF(10, back, &st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(std::memcmp(back, mark, sizeof mark), 0);
  DEL_KAKUDAIZU_INF(3, &st);
  EXPECT_EQ(st, 0);
  GET_KAKUDAIZU_INF(3, back, &st);
  EXPECT_EQ(st, ZKAKU_NO_SHEET);  // the count went back to 0
  // Deleting the sheet gives back its page and every figure page.
  EXPECT_EQ(del(2), 0);
  int16_t lot = 0;
  PUT_MKF_CBN_INF(77, &st);
  ASSERT_EQ(st, 0);
  GET_MKF_CBN_INF(&lot, &st);
  EXPECT_EQ(lot, 77);
  ASSERT_EQ(END_MKDRAFT(), 0);
  const ZKAKU_DIR d = dir_of(ztl());
  EXPECT_EQ(d.page_count, 4);  // the lot-number page came from the free list
  // Four pages were freed and the lot number took one, so the list still has a head.
  EXPECT_NE(d.free_head, 0);
  ASSERT_EQ(STT_MKDRAFT(), 0);
}

// Damaged databases are not opened and stay as they were.
TEST_F(Layout, DamagedDatabasesAreRefusedAndLeftAlone) {
  ASSERT_EQ(put(1), 0);
  ASSERT_EQ(put(2), 0);
  ASSERT_EQ(del(1), 0);  // page 1 heads the free list
  ASSERT_EQ(END_MKDRAFT(), 0);
  const std::string good = ztl();
  ASSERT_EQ(good.size(), 3u * 512);
  // Overwrites one 16-bit value of the intact file. In the directory the sheet count is at 0, the
  // page count at 2, the free head at 4 and the sheet pages from 6 on, so 6 + 2 is sheet 2. Byte
  // 512 is the link of free page 1, and the value 1 there makes it point to itself.
  auto with = [&](size_t at, int16_t v) {
    std::string b = good;
    qor::st_i16(b.data() + at, v);
    return b;
  };
  std::string layout_page = good;  // sheet 2's page (3) claims 51 enlarged maps
  qor::st_i16(layout_page.data() + 2 * 512 + 4, 51);
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"cut inside a page", good.substr(0, 700)},
      {"free list loops", with(512, 1)},
      {"free list past the end", with(512, 9)},
      {"free head past the end", with(4, 3000)},
      {"sheet page past the end", with(6 + 2, 40)},
      {"sheet count past 99", with(0, 120)},
      {"page count past the file", with(2, 7)},
      {"attached-figure count past its table", layout_page},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    qortest::write_suite_file("SEIKAWRK.ZTL", c.bytes);
    int32_t st = -9;
    // Damage may be found on opening or only when sheet 2 is reached. Both count as refusal,
    // provided that reading and writing the sheet fail and the file keeps its bytes.
    if (STT_MKDRAFT() == 0) {
      Sheet s;
      GET_MKF_ZUK_INF(2, s.frame, s.extra, s.place, &st);
      EXPECT_EQ(st, -1);
      PUT_ZUKAKU_INF(2, s.frame, s.extra, s.place, &st);
      EXPECT_EQ(st, -1);
      END_MKDRAFT();
      // Only the directory is written back, as it was read.
    } else {
      EXPECT_EQ(GET_MKF_ZUK_MAX(), 0);
      GET_MKF_ZUK_INF(2, nullptr, nullptr, nullptr, &st);
      EXPECT_EQ(st, ZKAKU_NO_SHEET);
      END_MKDRAFT();
    }
    EXPECT_EQ(ztl(), c.bytes);
  }
  qortest::write_suite_file("SEIKAWRK.ZTL", good);
  ASSERT_EQ(STT_MKDRAFT(), 0);
}

// Every live element of the drawing by number, as its bytes.
std::map<int32_t, Bytes> walk(uint8_t* dbcb) {
  std::map<int32_t, Bytes> out;
  DB_HEAD(dbcb);
  int32_t id = 0;
  while (DB_RTN(dbcb, &id) == 0) {
    int16_t rest = 0;
    DB_REST_RECORD(dbcb, &rest);
    Bytes b(static_cast<size_t>(rest), 0);
    // An element without further bytes is still entered, as an empty vector, so the size of the
    // map is the number of elements.
    if (rest > 0) DB_GET(dbcb, b.data(), rest);
    out[id] = b;
    DB_SKP(dbcb);
  }
  return out;
}

// The drawing is handed over before the layout opens and withdrawn before it is closed, so the
// library does not keep a pointer to a closed drawing.
class Frames : public Layout {
 protected:
  void SetUp() override {
    ASSERT_EQ(DB_OPEN(dbcb_, "B:\\FRAMES.DRW"), 0);
    QDB_DBCB(dbcb_);
    Layout::SetUp();
  }
  void TearDown() override {
    Layout::TearDown();
    QDB_DBCB(nullptr);
    DB_CLOSE(dbcb_);
  }
  int32_t set_of(int32_t z) {
    uint8_t name[17] = {};
    MKD_PNAME_FM_ZNO(z, name);
    // Stays -1 when no set has the name, which the tests take as "not drawn".
    int32_t n = -1;
    SCH_SET_NAME(dbcb_, name, &n);
    return n;
  }
  uint8_t dbcb_[kDbcalDbcbSize] = {};
};

TEST_F(Frames, SheetFramesAreNamedSets) {
  uint8_t name[17] = {};
  MKD_PNAME_FM_ZNO(3, name);
  // The name is padded with blanks to 16 bytes: four for the two characters, four for the number
  // in brackets and eight blanks.
  EXPECT_EQ(qor::pstr_view(name), "図郭[03]        ");
  EXPECT_EQ(MKD_ZNO_FM_PNAME(name), 3);
  EXPECT_EQ(MKD_ZNO_FM_PNAME(qor::PStr("Z[03]").raw()), -1);

  // Paper 420 x 297 less margins 10 and 15 at 1:500: 200 x 133.5 on the ground.
  const Sheet s = sheet(420, 297, 10, 15, 100, 200, 0, 500);
  // Margins count on both sides and paper millimetres become metres: (420 - 2 x 10) x 500 / 1000 =
  // 200 and (297 - 2 x 15) x 500 / 1000 = 133.5.
  ASSERT_EQ(PUT_MKF_ZUK_INF(3, s.frame, s.extra, s.place), 0);
  const int32_t set = set_of(3);
  ASSERT_GT(set, 0);
  auto el = walk(dbcb_);
  // The set itself, its frame and its label; the set's record holds the numbers of the other two
  // at bytes 60 and 64.
  ASSERT_EQ(el.size(), 3u);
  const Bytes& head = el[set];
  ASSERT_GE(head.size(), 68u);
  EXPECT_EQ(qor::ld_i16(head.data()), 13);
  const int32_t frame = qor::ld_i32(head.data() + 60), label = qor::ld_i32(head.data() + 64);
  ASSERT_TRUE(el.count(frame) && el.count(label));
  const Bytes& f = el[frame];
  EXPECT_EQ(qor::ld_i16(f.data()), 6);
  EXPECT_EQ(qor::ld_i16(f.data() + 2), 2000);
  // A 10-byte head and five points of two doubles; the fifth repeats the first to close the
  // outline.
  ASSERT_EQ(f.size(), 10u + 5 * 16);
  const double want[5][2] = {{100, 200}, {300, 200}, {300, 333.5}, {100, 333.5}, {100, 200}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(qor::ld_f64(f.data() + 10 + 16 * i), want[i][0], 1e-9) << i;
    EXPECT_NEAR(qor::ld_f64(f.data() + 18 + 16 * i), want[i][1], 1e-9) << i;
  }
  const Bytes& t = el[label];
  EXPECT_EQ(qor::ld_i16(t.data()), 7);
  EXPECT_EQ(std::string(t.end() - 5, t.end()), "Z[03]");
  // The label starts 1.0 from the lower left corner at angle 0.7, height 20.
  EXPECT_NEAR(qor::ld_f64(t.data() + 8), 100 + std::cos(0.7), 1e-9);
  EXPECT_NEAR(qor::ld_f64(t.data() + 16), 200 + std::sin(0.7), 1e-9);
  EXPECT_NEAR(qor::ld_f64(t.data() + 24), 100 + std::cos(0.7) + 100, 1e-9);

  // Drawn again, the set keeps its elements; the frames of the whole
  // layout are removed and drawn again from the database.
  const Sheet wider = sheet(620, 297, 10, 15, 100, 200, 0, 500);
  ASSERT_EQ(PUT_MKF_ZUK_INF(3, wider.frame, wider.extra, wider.place), 0);
  el = walk(dbcb_);
  ASSERT_EQ(el.size(), 3u);
  // Byte 26 is the x of the second corner: 100 + (620 - 20) x 500 / 1000 = 400. It is looked up
  // under the old frame number, so the element was rewritten in place.
  EXPECT_NEAR(qor::ld_f64(el[frame].data() + 26), 400, 1e-9);
  ASSERT_EQ(PUT_MKF_ZUK_INF2(4, s.frame, s.extra, s.place), 0);  // stored, not drawn
  EXPECT_EQ(set_of(4), -1);
  END_MKDRAFT();
  DSP_ZUKAKU_ALL(false);
  EXPECT_TRUE(walk(dbcb_).empty());
  DSP_ZUKAKU_ALL(true);
  EXPECT_GT(set_of(3), 0);
  EXPECT_GT(set_of(4), 0);
  // Three elements for each of the sheets 3 and 4; sheet 4 was only stored before and is drawn
  // here for the first time.
  EXPECT_EQ(walk(dbcb_).size(), 6u);
  ASSERT_EQ(STT_MKDRAFT(), 0);
  // This form removes the stored sheet and its drawn set together, and the count drops to 3, the
  // highest sheet left.
  EXPECT_EQ(DEL_MKF_ZUK_INF(4), 0);
  EXPECT_EQ(set_of(4), -1);
  EXPECT_EQ(GET_MKF_ZUK_MAX(), 3);
}

}  // namespace
