// The engine's layers seen through one Engine instance: storage areas,
// element directory, element cursor, mode and drawing information.
#include <gtest/gtest.h>

#include <cstring>

#include "dbengine/dbengine.h"
#include "engine.h"
#include "fixture.h"
#include "open_drawing.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/settings.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"

using namespace dbeng;
using namespace dbeng::testing;

namespace {

struct Fresh : ::testing::Test, OpenDrawing {
  void write(const std::vector<uint8_t>& bytes) {
    qor::st_u16(blk.at(286), uint16_t(bytes.size()));
    std::memcpy(blk.at(288), bytes.data(), bytes.size());
    cmd(18);
  }
  std::vector<uint8_t> read(uint16_t n) {
    qor::st_u16(blk.at(286), n);
    cmd(17);
    return std::vector<uint8_t>(blk.at(288), blk.at(288) + n);
  }
  void seek(int32_t ext) {
    qor::st_i32(blk.at(286), ext);
    cmd(11);
  }
  // Appends a whole element and moves on, fixing its length.
  void append(const std::vector<uint8_t>& e) {
    cmd(13);
    write(e);
    cmd(12);
  }
  Engine::Entry entry(int32_t id) {
    Engine::Entry e{};
    eng.prm_entry_get(id, e);
    return e;
  }
};

}  // namespace

TEST(EngineNumbers, ExternalAndInternalIds) {
  struct {
    int32_t ext, in;
  } cases[] = {{127, 127}, {128, 129}, {254, 255}, {255, 257}, {1, 1}, {0, 0}, {-3, -3}};
  for (auto c : cases) {
    EXPECT_EQ(Engine::id_conv(c.ext, 1), c.in) << c.ext;
    EXPECT_EQ(Engine::id_conv(c.in, 2), c.ext) << c.in;
  }
}

TEST_F(Fresh, AreaTransfersCrossPageEnds) {
  open_new();
  uint8_t ten[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  int32_t p = 3, o = 2045;
  eng.area_write(p, o, 10, ten, 0);
  EXPECT_EQ(p, 4);
  EXPECT_EQ(o, 7);
  uint8_t back[10] = {};
  p = 3, o = 2045;
  eng.area_read(p, o, 10, back, 0);
  EXPECT_EQ(0, std::memcmp(ten, back, 10));
  // A run that ends on the page's last byte moves to the next page; an
  // empty transfer leaves the cursor alone.
  p = 5, o = 2039;
  eng.area_write(p, o, 10, ten, 0);
  EXPECT_EQ(p, 6);
  EXPECT_EQ(o, 1);
  eng.area_write(p, o, 0, ten, 0);
  EXPECT_EQ(p, 6);
  EXPECT_EQ(o, 1);
  // Writes behind the high-water mark leave it where it was: the next
  // element still starts after the furthest byte.
  p = 1, o = 2000;
  eng.area_write(p, o, 4, ten, 0);
  p = 1, o = 1;
  Engine::area_skip(p, o, 2048 * 2 + 5);
  EXPECT_EQ(p, 3);
  EXPECT_EQ(o, 6);
}

TEST_F(Fresh, CursorAppendFixesLengthAtTheNextMove) {
  open_new();
  EXPECT_EQ(blk.rtn1(), 1);  // empty drawing: a fresh slot with id 1
  EXPECT_EQ(blk.id(), 1);
  cmd(13);
  write(element(1, 5, 92, 0));
  write(std::vector<uint8_t>(50, 7));
  EXPECT_EQ(blk.rtn1(), 2);
  EXPECT_EQ(blk.pos(), 151);
  EXPECT_EQ(entry(1).len, 0);
  cmd(12);
  auto e = entry(1);
  EXPECT_EQ(e.len, 150);
  EXPECT_EQ(e.kind, 1);  // the directory copies follow the element header
  EXPECT_EQ(e.layer, 5);
  EXPECT_EQ(blk.rtn1(), 0);
  EXPECT_EQ(blk.id(), 1);
  // Two moves to the end take the same empty slot.
  cmd(13);
  int32_t slot = blk.id();
  cmd(13);
  EXPECT_EQ(blk.id(), slot);
  EXPECT_EQ(eng.max_id(), 2);
  EXPECT_EQ(eng.prm_last_id(), 1);
}

// A copy of the control block taken right after the open still holds the
// empty new slot; moving it on must not cut the element another block has
// since written into that slot.
TEST_F(Fresh, StaleCopyOfTheFreshSlotLeavesAWrittenElementAlone) {
  open_new();
  Block early = blk;
  const auto first = element(1, 5, 92, 0), second = element(1, 6, 60, 0);
  append(first);
  append(second);
  ASSERT_EQ(entry(1).len, first.size());
  blk = early;
  seek(1);
  EXPECT_EQ(blk.rtn1(), 0);
  EXPECT_EQ(entry(1).len, first.size());
  EXPECT_EQ(entry(2).len, second.size());
  EXPECT_EQ(read(uint16_t(first.size())), first);
}

TEST_F(Fresh, CursorRewritesInPlaceOrMovesTheElement) {
  open_new();
  append(element(1, 1, 12, 0));  // 20 bytes
  seek(1);
  read(4);
  write(std::vector<uint8_t>(10, 0xAA));
  EXPECT_EQ(blk.state(), PUT_CALL);
  EXPECT_EQ(blk.rtn1(), 0);
  auto before = entry(1);
  seek(1);
  read(4);
  write(std::vector<uint8_t>(20, 0xBB));  // outgrows the element
  EXPECT_EQ(blk.state(), SINKI);
  cmd(14);
  auto after = entry(1);
  EXPECT_EQ(after.len, 24);
  EXPECT_NE(after.off + 2048 * after.page, before.off + 2048 * before.page);
  seek(1);
  auto got = read(24);
  auto want = element(1, 1, 12, 0);
  EXPECT_EQ(0, std::memcmp(got.data(), want.data(), 4));
  // The view field of the header (bytes 4-5) is cleared when the element
  // is drawn again; the rest is as written.
  EXPECT_EQ(qor::ld_i16(got.data() + 4), 0);
  for (int i = 6; i < 24; ++i) EXPECT_EQ(got[size_t(i)], 0xBB) << i;
}

TEST_F(Fresh, CursorReadsShortAndRefusesAfterwards) {
  open_new();
  append(element(1, 1, 112, 0));  // 120 bytes
  seek(1);
  read(90);
  auto r = read(100);
  EXPECT_EQ(blk.rtn1(), 2);
  EXPECT_EQ(blk.pos(), 121);
  EXPECT_EQ(r[0], uint8_t(90 - 8));
  read(10);
  EXPECT_EQ(blk.pos(), 121);
}

TEST_F(Fresh, SkipWithUpdateCutsTheElement) {
  open_new();
  append(element(1, 1, 22, 0));  // 30 bytes
  append(element(1, 1, 22, 0));
  seek(1);
  read(10);
  cmd(15);
  EXPECT_EQ(entry(1).len, 10);
  EXPECT_EQ(blk.id(), 2);
  seek(2);
  read(30);
  cmd(15);
  EXPECT_EQ(entry(2).len, 30);
}

TEST_F(Fresh, SeekDeletedAndOutOfRange) {
  open_new();
  append(element(1, 1, 8, 0));
  append(element(2, 1, 8, 0));
  qor::st_i32(blk.at(286), 1);
  cmd(21);
  seek(1);
  EXPECT_EQ(blk.rtn1(), 3);
  EXPECT_EQ(blk.id(), 1);
  read(4);
  EXPECT_EQ(blk.pos(), 1);  // refused
  seek(2);
  seek(0);
  EXPECT_EQ(blk.rtn1(), 3);
  EXPECT_EQ(blk.id(), 2);  // the cursor stays where it was
  cmd(12);
  EXPECT_EQ(blk.id(), 2);  // the first live element
  // Element information of a deleted, a live and a missing element.
  qor::st_i32(blk.at(286), 1);
  cmd(25);
  EXPECT_EQ(blk.at(292)[0], 1);
  qor::st_i32(blk.at(286), 2);
  cmd(25);
  EXPECT_EQ(qor::ld_u16(blk.at(290)), 16);
  EXPECT_EQ(blk.at(292)[0], 0);
  EXPECT_EQ(qor::ld_i16(blk.at(294)), 2);
  qor::st_i32(blk.at(286), 9);
  cmd(25);
  EXPECT_EQ(qor::ld_u16(blk.at(290)), 0);
  EXPECT_EQ(blk.at(292)[0], 1);
}

// The entry an append finished last is kept back from its directory page
// for a while: every read of it, the save and the file see it all the same.
TEST_F(Fresh, TheEntryFinishedLastReachesTheSavedFile) {
  open_new();
  const auto first = element(1, 5, 92, 0), second = element(2, 6, 60, 0);
  append(first);
  append(second);  // its length and kind were written by the rewind
  auto mem = entry(2);
  EXPECT_EQ(mem.len, second.size());
  EXPECT_EQ(mem.kind, 2);
  EXPECT_EQ(mem.layer, 6);
  qor::st_i32(blk.at(286), 2);
  cmd(25);
  EXPECT_EQ(qor::ld_u16(blk.at(290)), second.size());
  cmd(-107);
  ASSERT_EQ(blk.at(286)[0], 1);
  auto bytes = read_file(qor::host_path(kPlan).path);
  drawfile::PageStore st;
  st.load(bytes.data(), bytes.size());
  auto at = qor::ld_rec<drawfile::AreaTable>(st.peek(0) + drawfile::kAreaTableOff);
  drawfile::PageMap m;
  m.open(&st, at.capacity);
  drawfile::Directory d;
  d.open(&st, &m, at.elem, drawfile::kElemDir);
  for (int32_t id : {1, 2}) {
    Engine::Entry disk{};
    ASSERT_TRUE(d.read(id, &disk)) << id;
    auto in = entry(id);
    EXPECT_EQ(0, std::memcmp(&disk, &in, sizeof disk)) << id;
  }
  // A walk after the save reads both elements whole.
  reopen();
  cmd(12);
  EXPECT_EQ(read(uint16_t(first.size())), first);
  cmd(14);
  EXPECT_EQ(read(uint16_t(second.size())), second);
}

// Deletes change nothing but directory entries: those written after a
// save (into a page written in place before it) still make the next save
// write the file.
TEST_F(Fresh, DeletesAfterASaveReachTheNextSave) {
  open_new();
  for (int i = 0; i < 6; ++i) append(element(1, 1, 8, uint8_t(i)));
  cmd(12);
  cmd(-107);
  reopen();
  auto del = [&](std::initializer_list<int32_t> ids) {
    for (int32_t id : ids) {
      s32(286, id);
      cmd(21);
    }
    cmd(-107);
    ASSERT_EQ(blk.at(286)[0], 1);
  };
  del({1, 2, 3});
  del({4, 5});
  reopen();
  for (int32_t id = 1; id <= 6; ++id) EXPECT_EQ(entry(id).deleted & 1, id <= 5 ? 1 : 0) << id;
}

TEST_F(Fresh, DirectoryGrowsBeforeTheIdThatNeedsIt) {
  open_new();
  for (int i = 0; i < 127; ++i) append(element(1, 1, 0, 0));
  EXPECT_EQ(eng.max_id(), 127);
  append(element(1, 1, 0, 0));
  EXPECT_EQ(eng.max_id(), 129);  // 128 is the link slot
  EXPECT_EQ(entry(129).len, 8);
  EXPECT_EQ(entry(256).page, 0);
  int32_t ext = 0;
  cmd(22);
  ext = qor::ld_i32(blk.at(286));
  EXPECT_EQ(ext, 1);
  seek(128);
  EXPECT_EQ(blk.id(), 129);
}

// Elements appended one after another (13, then 18, as a converter
// appends them), or each closed by a skip (13, 18, 14), leave the very
// drawing that appends each followed by a rewind (13, 18, 12) leaves:
// entries, directory pages and elements alike, past the ends of directory
// pages, with elements of a view field to clear or too short for a header,
// and with the first element deleted. (The slot the last skip made is
// dropped at close.)
TEST_F(Fresh, AppendsInARowLeaveTheDrawingOfAppendsWithRewinds) {
  auto nth = [](int i) {
    std::vector<uint8_t> e = element(int16_t(i % 3 == 0 ? 13 : 1 + i % 2), int16_t(1 + i % 4), size_t(i % 50), uint8_t(i));
    if (i % 7 == 0) qor::st_i16(e.data() + 4, 3);  // a view field
    if (i % 61 == 0) e.resize(5);                    // no whole header
    return e;
  };
  struct {
    const char* what;
    bool first_deleted;
    int count;
  } cases[] = {{"a few", false, 5}, {"past two directory pages", false, 300}, {"first deleted", true, 140}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    enum { kInARow, kRewind, kSkip, kCutSkip };
    std::vector<uint8_t> saved[4];
    for (int way : {kInARow, kRewind, kSkip, kCutSkip}) {
      open_new();
      append(nth(0));
      if (c.first_deleted) {
        s32(286, 1);
        cmd(21);
      }
      for (int i = 1; i <= c.count; ++i) {
        cmd(13);
        write(nth(i));
        if (way != kInARow) cmd(way == kRewind ? 12 : way == kSkip ? 14 : 15);
      }
      cmd(12);
      cmd(-107);
      ASSERT_EQ(blk.at(286)[0], 1);
      eng.zumen_close(blk.dbcb());
      saved[way] = read_file(qor::host_path(kPlan).path);
    }
    EXPECT_TRUE(saved[kInARow] == saved[kRewind]);
    EXPECT_TRUE(saved[kSkip] == saved[kCutSkip]);
  }
}

TEST_F(Fresh, DamagedEntryIsRepairedAndReported) {
  open_new();
  append(element(1, 1, 8, 0));
  append(element(1, 1, 8, 0));
  auto e = entry(2);
  e.id = 77;
  eng.prm_entry_put(2, e);
  auto r = entry(2);
  EXPECT_EQ(r.id, 2);
  EXPECT_EQ(r.deleted, 1);
  EXPECT_EQ(r.page, 0);
  EXPECT_EQ(eng.last_db_error(), 1);
}

TEST_F(Fresh, MaxIdDecrementKeepsTheFirstIdOfAPage) {
  open_new();
  append(element(1, 1, 0, 0));
  ASSERT_EQ(eng.max_id(), 1);
  eng.prm_maxid_dec();
  EXPECT_EQ(eng.max_id(), 0);
  while (eng.max_id() < 130) append(element(1, 1, 0, 0));
  eng.prm_maxid_dec();
  EXPECT_EQ(eng.max_id(), 129);
  eng.prm_maxid_dec();
  EXPECT_EQ(eng.max_id(), 129);
}

TEST_F(Fresh, StoreCapacityConditions) {
  auto img = new_drawing();
  qor::st_u16(img.data() + 512, 3000);
  open(img);
  uint8_t b[4] = {1, 2, 3, 4}, back[4] = {9, 9, 9, 9};
  // Pages are only reached chunk by chunk: fill the chunks up to 2991.
  for (int32_t p = 30; p <= 2990; p += 30) eng.page_put(p, 1, 4, b);
  eng.page_put(2991, 1, 4, b);
  EXPECT_EQ(eng.last_db_error(), 2);
  EXPECT_TRUE(eng.page_get(2991, 1, 4, back));
  EXPECT_EQ(back[3], 4);
  eng.page_put(3001, 1, 4, b);
  EXPECT_EQ(eng.last_db_error(), 3);
  EXPECT_FALSE(eng.page_get(3001, 1, 4, back));
  EXPECT_EQ(back[0], 0);
}

// The conditions of the pages near the capacity follow the drawing open: a
// file of the same size in a smaller class, opened after a larger one,
// reports its last pages again.
TEST_F(Fresh, CapacityConditionsFollowTheDrawingOpened) {
  auto big = new_drawing();
  big.resize(size_t(3000) * 2048);
  auto small = big;
  qor::st_u16(big.data() + 512, 8000);
  qor::st_u16(small.data() + 512, 3000);
  uint8_t back[4];
  open(big, "B:\\BIG.DWG");
  const int before = eng.last_db_error();
  EXPECT_TRUE(eng.page_get(2991, 1, 4, back));
  EXPECT_EQ(eng.last_db_error(), before);
  eng.zumen_close(blk.dbcb());
  open(small, "B:\\SMALL.DWG");
  EXPECT_TRUE(eng.page_get(2991, 1, 4, back));
  EXPECT_EQ(eng.last_db_error(), 2);
}

TEST_F(Fresh, PageBeyondTheNextChunkIsRefused) {
  open_new();
  uint8_t b[4] = {1, 2, 3, 4};
  eng.page_put(200, 1, 4, b);
  EXPECT_EQ(eng.last_db_error(), 1);
}

TEST_F(Fresh, ModeInformationDefaultsAndRoundTrip) {
  auto img = new_drawing();
  int16_t mode_page = qor::ld_u16(img.data() + 512 + 50);
  ASSERT_NE(mode_page, 0);
  uint8_t* m = img.data() + 2048 * mode_page;
  qor::st_i16(m + 1536, 24);
  m[1285] = 2;
  qor::st_i16(m + 1286, 60);
  qor::st_i16(m + 770, 2);
  open(img);
  int16_t v = 0;
  eng.mode_inf_get(1536, &v, 2);
  EXPECT_EQ(v, 10);
  eng.mode_inf_get(1286 + 2, &v, 2);
  EXPECT_EQ(v, 15);  // the default dash table
  eng.mode_inf_get(774, &v, 2);
  EXPECT_EQ(v, 25);  // arrow kind 2: 250 tenths
  double a = 0;
  eng.mode_inf_get(896, &a, 8);
  EXPECT_DOUBLE_EQ(a, 0.463648);
  eng.mode_inf_get(1308 + 8, &v, 2);  // fine group of 580
  // Through the commands: write and read back.
  qor::st_u16(blk.at(286), 100);
  qor::st_u16(blk.at(288), 2);
  qor::st_i16(blk.at(290), 1234);
  cmd(122);
  qor::st_i16(blk.at(290), 0);
  cmd(121);
  EXPECT_EQ(qor::ld_i16(blk.at(290)), 1234);
  // A count past the block is cut, not copied past it.
  qor::st_u16(blk.at(286), 0);
  qor::st_u16(blk.at(288), 60000);
  cmd(121);
  EXPECT_EQ(blk.copy_back, 736);
  ASSERT_TRUE(eng.save_in_place());
  auto saved = read_file(ws.drive('B') / "PLAN.DWG");
  EXPECT_EQ(qor::ld_i16(saved.data() + 2048 * mode_page + 1536), 10);
  EXPECT_EQ(qor::ld_i16(saved.data() + 2048 * mode_page + 100), 1234);
}

TEST_F(Fresh, DrawingInformationFields) {
  open_new();
  qor::pstr_set(blk.at(286), "ABC");
  qor::st_i16(blk.at(303), 7);
  cmd(83);
  std::memset(blk.at(286), 0, 40);
  cmd(84);
  EXPECT_EQ(qor::pstr_view(blk.at(286)), "ABC");
  EXPECT_EQ(qor::ld_i16(blk.at(303)), 7);
  // Layer-group names 0..10; others refused.
  qor::st_i16(blk.at(286), 10);
  qor::pstr_set(blk.at(288), "\x8C\x9A\x95\xA8");
  cmd(93);
  cmd(94);
  EXPECT_EQ(qor::pstr_view(blk.at(288)), "\x8C\x9A\x95\xA8");
  // Page counts: used (the header page with them) plus free are the pages
  // of the capacity.
  blk.at(286)[0] = 1;
  cmd(112);
  int used = qor::ld_u16(blk.at(287));
  blk.at(286)[0] = 0;
  cmd(112);
  int freep = qor::ld_u16(blk.at(287));
  EXPECT_GT(used, 1);
  EXPECT_EQ(used + freep, 4000 + 1);
  // Source file name.
  qor::pstr_set(blk.at(286), "A:\\SRC\\ORIGIN.SFC");
  cmd(-35);
  std::memset(blk.at(286), 0, 100);
  cmd(-36);
  EXPECT_EQ(qor::pstr_view(blk.at(286)), "A:\\SRC\\ORIGIN.SFC");
  // The changed flag.
  cmd(110);
  EXPECT_EQ(blk.at(286)[0], 0);
  cmd(111);
  cmd(110);
  EXPECT_EQ(blk.at(286)[0], 1);
  // Raster listing without images ends at once.
  blk.at(546)[0] = 1;
  cmd(-73);
  EXPECT_EQ(qor::ld_i32(blk.at(286)), -1);
}

TEST_F(Fresh, VersionOfALargeDrawingIsPinned) {
  auto img = new_drawing(1);  // 8000 pages: not above 8000
  qor::st_u16(img.data() + 512, 8001);
  open(img);
  qor::st_i16(blk.at(286), 5);
  cmd(81);
  qor::st_i16(blk.at(286), 0);
  ASSERT_TRUE(eng.save_in_place());
  auto saved = read_file(ws.drive('B') / "PLAN.DWG");
  EXPECT_EQ(qor::ld_i16(saved.data()), 260);
}

TEST_F(Fresh, CopyBackLengthsAndQuietCodes) {
  open_new();
  struct {
    int16_t code;
    int32_t len;
  } cases[] = {{-141, 736}, {5001, 0}, {1004, 2}, {1300, 736}, {1517, 736}, {1518, 0}, {1000, 0}, {870, 736}};
  for (auto c : cases) {
    std::memset(blk.at(286), 0x5A, 450);
    cmd(c.code);
    EXPECT_EQ(blk.copy_back, c.len) << c.code;
    EXPECT_EQ(blk.redrawn, c.code == 1004 ? 1 : 0) << c.code;  // the redraw of linked drawings redraws
    EXPECT_EQ(blk.at(735)[0], 0x5A);
  }
}

TEST_F(Fresh, WorkFileOfTheRestOfAnElement) {
  open_new();
  qor::set_current_drive('B');
  append(element(1, 1, 32, 0));  // 40 bytes
  seek(1);
  cmd(854);
  EXPECT_EQ(qor::pstr_view(blk.at(286)), "DB_POLY.WF");
  auto f = read_file(ws.drive('B') / "DB_POLY.WF");
  ASSERT_EQ(f.size(), 32u);
  EXPECT_EQ(f[8], 0);
  seek(1);
  read(30);
  cmd(854);
  EXPECT_FALSE(std::filesystem::exists(ws.drive('B') / "DB_POLY.WF"));
  EXPECT_EQ(qor::pstr_view(blk.at(286)), "DB_POLY.WF");
}

// A work file that cannot be made (its folder is gone) or written (the disk
// is full) answers an empty name and leaves no file.
TEST_F(Fresh, WorkFileThatCannotBeWrittenAnswersNoName) {
  namespace fs = std::filesystem;
  open_new();
  qor::set_current_drive('B');
  append(element(1, 1, 32, 0));
  fs::create_directories(ws.drive('B') / "GONE");
  ASSERT_TRUE(qor::set_current_folder('B', "\\GONE\\"));
  fs::remove(ws.drive('B') / "GONE");
  seek(1);
  cmd(854);
  EXPECT_EQ(qor::pstr_view(blk.at(286)), "") << "missing folder";

  ASSERT_TRUE(qor::set_current_folder('B', "\\"));
  if (fs::exists("/dev/full")) {
    fs::create_symlink("/dev/full", ws.drive('B') / "DB_SET.WF");
    seek(1);
    cmd(855);
    EXPECT_EQ(qor::pstr_view(blk.at(286)), "") << "failed write";
    EXPECT_FALSE(fs::exists(fs::symlink_status(ws.drive('B') / "DB_SET.WF")));
  }
}

TEST(EngineText, CountAndCut) {
  qor::PStr t("abc\x8C\x9A"), r;
  str_left_dbcs(t.raw(), 4, r.raw());
  EXPECT_EQ(r.view(), "abc");
  str_left_dbcs(t.raw(), 5, r.raw());
  EXPECT_EQ(r.view(), "abc\x8C\x9A");
  qor::PStr cut("ab\x8C");
  str_left_dbcs(cut.raw(), 999, r.raw());
  EXPECT_EQ(r.view(), "ab");
  qor::PStr two("\x8C\x9A\x95\xA8x");
  EXPECT_EQ(str_char_count(two.raw()), 3);
  double a = 1, b = 2;
  real_swap(&a, &b);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
}

TEST(EngineText, FolderFromSettings) {
  qortest::TempWorkspace ws;
  qor::reg::set_string(qor::reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorSYS", "BMPDIR", "C:\\IMG");
  qor::reg::set_string(qor::reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorSYS", "TIFDIR", "C:\\TIF\\");
  qor::PStr sec("QorSYS"), k1("BMPDIR"), k2("TIFDIR"), k3("NONE"), def("D:\\DEF"), empty(""), out;
  ini_dir_get(sec.raw(), k1.raw(), def.raw(), out.raw());
  EXPECT_EQ(out.view(), "C:\\IMG\\");
  ini_dir_get(sec.raw(), k2.raw(), def.raw(), out.raw());
  EXPECT_EQ(out.view(), "C:\\TIF\\");
  ini_dir_get(sec.raw(), k3.raw(), def.raw(), out.raw());
  EXPECT_EQ(out.view(), "D:\\DEF\\");
  ini_dir_get(sec.raw(), k3.raw(), empty.raw(), out.raw());
  EXPECT_EQ(out.view(), "");
}

TEST_F(Fresh, ReducedSlotAnswersLinkCommandsAndKeepsTheLinkField) {
  Engine reduced{SlotConfig{4, true, false}};
  for (int32_t mark : {-601001, 0}) {
    auto img = new_drawing();
    qor::st_i32(img.data() + 512 + 62, mark);
    qor::st_i32(img.data() + 512 + 78, 12345);
    write_file(ws.drive('B') / "L.DWG", img);
    qor::PStr n("B:\\L.DWG");
    reduced.zumen_open_long(n.raw(), blk.dbcb());
    auto run = [&](int16_t c) {
      blk.code(c);
      reduced.dbx_control(&blk.redrawn, &blk.copy_back, blk.b);
    };
    for (int32_t arg : {0, 1, 77}) {
      qor::st_i32(blk.at(286), arg);
      qor::st_i32(blk.at(290), arg);
      run(50);
      EXPECT_EQ(qor::ld_i32(blk.at(286)), -1);
      qor::st_i32(blk.at(290), 55);
      run(48);
      EXPECT_EQ(qor::ld_i32(blk.at(290)), 0);
    }
    qor::st_i32(blk.at(286), 1);
    run(9);
    run(13);
    qor::st_u16(blk.at(286), 8);
    std::memcpy(blk.at(288), element(1, 1, 0, 0).data(), 8);
    run(18);
    run(12);
    ASSERT_TRUE(reduced.save_in_place());
    auto saved = read_file(ws.drive('B') / "L.DWG");
    // Without the marker the field is taken as 0; with it, kept.
    EXPECT_EQ(qor::ld_i32(saved.data() + 512 + 78), mark == -601001 ? 12345 : 0);
    EXPECT_EQ(qor::ld_i32(saved.data() + 512 + 62), -601001);
    reduced.zumen_close(blk.dbcb());
  }
}

TEST_F(Fresh, BackgroundImageRecordAndItsSizeInDrawingUnits) {
  open_new();
  uint8_t rec[300] = {};
  rec[0] = 1;
  std::memcpy(rec + 1, "B:\\MAP.BMP", 10);
  qor::st_i32(rec + 258, 2000);
  qor::st_i32(rec + 262, 1000);
  qor::st_i32(rec + 288, 4000);
  qor::st_i32(rec + 292, 0);
  qor::st_i32(rec + 296, 19960410);
  std::memcpy(blk.at(287), rec, 300);
  cmd(-70);
  cmd(-40);
  EXPECT_EQ(blk.at(286)[0], 1);
  EXPECT_EQ(qor::pstr_view(blk.at(287)), "B:\\MAP.BMP");
  EXPECT_DOUBLE_EQ(qor::ld_f64(blk.at(545)), 500.0);
  EXPECT_DOUBLE_EQ(qor::ld_f64(blk.at(553)), 0.0);
  EXPECT_EQ(qor::ld_i32(blk.at(561)), 1);  // no valid value stored
  cmd(-71);
  EXPECT_EQ(0, std::memcmp(blk.at(287), rec, 300));
  cmd(110);
  EXPECT_EQ(blk.at(286)[0], 1);
  // The listing answers the background image first, then the end.
  blk.at(546)[0] = 1;
  cmd(-73);
  EXPECT_EQ(qor::ld_i32(blk.at(286)), 0);
  EXPECT_EQ(qor::pstr_view(blk.at(290)), "B:\\MAP.BMP");
  blk.at(546)[0] = 0;
  cmd(-73);
  EXPECT_EQ(qor::ld_i32(blk.at(286)), -1);
}

TEST_F(Fresh, OlderBackgroundRecordIsConvertedAtOpen) {
  auto img = new_drawing();
  uint8_t* bg = img.data() + 1620;
  bg[0] = 1;
  qor::st_i32(bg + 272 + 9, 3780);  // x resolution in the older place
  open(img);
  cmd(-71);
  EXPECT_EQ(qor::ld_i32(blk.at(287) + 288), 3780);
  EXPECT_EQ(qor::ld_i32(blk.at(287) + 296), 19960410);
  EXPECT_EQ(qor::ld_i32(blk.at(287) + 279), 0);
}

TEST_F(Fresh, DiscardedChangesAreNotWrittenAtClose) {
  open_new();
  auto before = read_file(ws.drive('B') / "PLAN.DWG");
  append(element(1, 1, 8, 0));
  cmd(970);
  eng.zumen_close(blk.dbcb());
  EXPECT_EQ(read_file(ws.drive('B') / "PLAN.DWG"), before);
}

TEST_F(Fresh, CreationDateOutsideItsRangeTakesTheEditDate) {
  auto img = new_drawing();
  qor::st_i16(img.data() + 70, 1970);
  qor::st_i16(img.data() + 72, 4);
  qor::st_i16(img.data() + 74, 1);
  open(img);
  qor::pstr_set(blk.at(286), "MSG");
  cmd(91);
  ASSERT_TRUE(eng.save_in_place());
  auto saved = read_file(ws.drive('B') / "PLAN.DWG");
  int16_t y = qor::ld_i16(saved.data() + 70);
  EXPECT_GE(y, 2020);
  EXPECT_EQ(y, qor::ld_i16(saved.data() + 76));
  cmd(96);
  EXPECT_EQ(qor::ld_i16(blk.at(286)), y % 100);
}

TEST_F(Fresh, StartViewFieldIsCopiedUnlessTheMarkerFileExists) {
  for (bool marker : {false, true}) {
    auto img = new_drawing();
    int16_t mode_page = qor::ld_u16(img.data() + 512 + 50);
    qor::st_i16(img.data() + 2048 * mode_page + 512, 4);
    qor::st_i16(img.data() + 2048 * mode_page + 514, 9);
    qor::set_current_drive('B');
    qor::set_current_folder('B', "\\");
    if (marker) write_file(ws.drive('B') / "CADVok.CNV", {});
    open(img);
    cmd(23);
    EXPECT_EQ(qor::ld_i16(blk.at(286)), marker ? 9 : 4);
    eng.zumen_close(blk.dbcb());
  }
}

TEST_F(Fresh, OlderSystemDropsTheCrossReferenceFilesOfADrawingWithoutLinks) {
  qor::reg::set_string(qor::reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorSYS", "VARNOK", "1");
  for (int32_t link : {0, 5}) {
    for (const char* f : {"P.0NO", "P.0ON"}) write_file(ws.drive('B') / f, {1});
    auto img = new_drawing();
    qor::st_i32(img.data() + 512 + 62, -601001);
    qor::st_i32(img.data() + 512 + 78, link);
    open(img, "B:\\P.012");
    EXPECT_EQ(std::filesystem::exists(ws.drive('B') / "P.0NO"), link != 0);
    EXPECT_EQ(std::filesystem::exists(ws.drive('B') / "P.0ON"), link != 0);
    EXPECT_TRUE(std::filesystem::exists(ws.drive('B') / "P.012"));
    eng.zumen_close(blk.dbcb());
  }
}

TEST_F(Fresh, MapEntriesOfExtendedDataAndNewPages) {
  auto img = new_drawing();
  set_stamp(img, drawfile::kStampCurrent, "STEP");  // no conversion at open
  uint32_t pages = uint32_t(img.size() / 2048);
  auto put_map = [&](uint32_t page, uint8_t used, uint8_t kind, uint16_t logical) {
    uint8_t* e = img.data() + 2048 * (1 + page / 512) + (page % 512) * 4;
    e[0] = used;
    e[1] = kind;
    qor::st_u16(e + 2, logical);
  };
  put_map(pages, 0xFF, 4, 5);      // extended data, logical page 5
  put_map(pages + 1, 0xFF, 7, 6);  // the same, stored with its own kind
  img.resize(img.size() + 2 * 2048);
  img[2048 * pages] = 0x55;
  open(img);
  int32_t phys = 0;
  eng.page_map(7, 5, phys);
  EXPECT_EQ(phys, int32_t(pages));
  eng.page_map(7, 6, phys);
  EXPECT_EQ(phys, int32_t(pages + 1));
  // A new page of an area takes the first free page; it is written, with
  // its map entry, at the next save.
  eng.page_map(0, 1, phys);
  EXPECT_EQ(phys, int32_t(pages + 2));
  uint8_t b[4] = {1, 2, 3, 4};
  eng.page_put(phys, 1, 4, b);
  ASSERT_TRUE(eng.save_in_place());
  auto saved = read_file(ws.drive('B') / "PLAN.DWG");
  ASSERT_EQ(saved.size(), size_t(pages + 3) * 2048);
  EXPECT_EQ(saved[2048 * (pages + 2) + 3], 4);
  const uint8_t* e = saved.data() + 2048 * (1 + (pages + 2) / 512) + ((pages + 2) % 512) * 4;
  EXPECT_EQ(e[0], 0xFF);
  EXPECT_EQ(e[1], 0);
  EXPECT_EQ(qor::ld_u16(e + 2), 1);
  const uint8_t* e7 = saved.data() + 2048 * (1 + (pages + 1) / 512) + ((pages + 1) % 512) * 4;
  EXPECT_EQ(e7[1], 4);  // kind 7 is stored as 4
}
