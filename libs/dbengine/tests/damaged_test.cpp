// The engine's open on damaged drawing files: it reports its conditions and
// never crashes or hangs, whatever the header, map or directory hold.
#include <gtest/gtest.h>

#include <cstring>

#include "drawfile/format.h"
#include "engine.h"
#include "fixture.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"

using namespace dbeng;
using namespace dbeng::testing;

namespace {

struct Damaged : ::testing::Test {
  qortest::TempWorkspace ws;

  void cmd(Engine& eng, Block& blk, int16_t c) {
    blk.code(c);
    eng.dbx_control(&blk.redrawn, &blk.copy_back, blk.b);
  }

  // A drawing with a few elements, a layer, an attribute and a view field.
  std::vector<uint8_t> good() {
    Engine eng{SlotConfig{3, false, false}};
    Block blk;
    write_file(ws.drive('B') / "GOOD.DWG", new_drawing());
    qor::PStr n("B:\\GOOD.DWG");
    eng.zumen_open_long(n.raw(), blk.dbcb());
    cmd(eng, blk, 9);
    for (int i = 0; i < 140; ++i) {
      cmd(eng, blk, 13);
      auto e = element(1, 3, 40 + i % 7, uint8_t(i));
      qor::st_u16(blk.at(286), uint16_t(e.size()));
      std::memcpy(blk.at(288), e.data(), e.size());
      cmd(eng, blk, 18);
      cmd(eng, blk, 12);
    }
    cmd(eng, blk, -107);
    cmd(eng, blk, 10);
    eng.zumen_close(blk.dbcb());
    return read_file(ws.drive('B') / "GOOD.DWG");
  }

  void open(Engine& eng, Block& blk, const std::vector<uint8_t>& img) {
    write_file(ws.drive('B') / "BAD.DWG", img);
    open_again(eng, blk);
  }
  // Opens the drawing as an earlier step left it.
  void open_again(Engine& eng, Block& blk) {
    qor::PStr n("B:\\BAD.DWG");
    eng.zumen_open_long(n.raw(), blk.dbcb());
    cmd(eng, blk, 9);
  }

  // Opens a damaged image and runs the reading commands, a save and a close.
  void exercise(const std::vector<uint8_t>& img) {
    Engine eng{SlotConfig{3, false, false}};
    Block blk;
    open(eng, blk, img);
    cmd(eng, blk, 12);
    for (int i = 0; i < 400 && blk.rtn1() == 0; ++i) {
      qor::st_u16(blk.at(286), 448);
      cmd(eng, blk, 17);
      cmd(eng, blk, 14);
    }
    for (int16_t c : {60, 65, 57, 51, 82, 84, 112, 121, 22}) {
      std::memset(blk.at(286), 0, 450);
      qor::st_i16(blk.at(286), 1);
      cmd(eng, blk, c);
    }
    for (int16_t c : {32, 34, 36, 38, 40, 42, 1400, 1462, 1505, 141}) {
      std::memset(blk.at(286), 0, 450);
      qor::st_i16(blk.at(286), 1);
      cmd(eng, blk, c);
    }
    cmd(eng, blk, 13);
    auto e = element(1, 3, 40, 1);
    qor::st_u16(blk.at(286), uint16_t(e.size()));
    std::memcpy(blk.at(288), e.data(), e.size());
    cmd(eng, blk, 18);
    cmd(eng, blk, 12);
    cmd(eng, blk, -107);
    cmd(eng, blk, 10);
    eng.zumen_close(blk.dbcb());
  }
};

}  // namespace

TEST_F(Damaged, TruncatedFiles) {
  auto img = good();
  for (size_t len : {size_t(0), size_t(100), size_t(2048), size_t(2048 * 5 + 7), size_t(2048 * 12),
                     img.size() - 2048, img.size() - 1}) {
    SCOPED_TRACE(len);
    exercise(std::vector<uint8_t>(img.begin(), img.begin() + std::min(len, img.size())));
  }
}

TEST_F(Damaged, HeaderFields) {
  auto base = good();
  struct Case {
    size_t off;
    int width;
    int64_t value;
  } cases[] = {
      {512, 2, 0},          {512, 2, 1},          {512, 2, 65535},      {512, 2, 40000},
      {550, 2, 0},          {550, 2, 60000},      {552, 2, 65535},      {554, 4, 0x7fffffff},
      {554, 4, -5},         {558, 2, 65535},      {560, 2, 0},          {560, 2, 65535},
      {514, 2, 65535},      {518, 4, 0x7fffffff}, {526, 2, 65535},      {530, 4, 0x7fffffff},
      {538, 2, 65535},      {542, 4, 0x7fffffff}, {528, 2, 65535},      {540, 2, 65535},
      {516, 2, 65535},      {562, 2, 65535},      {562, 2, 30},         {578, 2, 65535},
      {594, 2, 65535},      {596, 2, 65535},      {598, 4, 0x7fffffff}, {602, 2, 65535},
      {590, 4, 0x7fffffff}, {590, 4, -7},         {586, 2, 65535},      {526, 2, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.off << "=" << c.value);
    auto img = base;
    if (c.off >= 594) set_stamp(img, drawfile::kStampCurrent, "STEP");
    if (c.width == 2) qor::st_u16(img.data() + c.off, uint16_t(c.value));
    else qor::st_i32(img.data() + c.off, int32_t(c.value));
    exercise(img);
  }
}

TEST_F(Damaged, MapAndDirectoryPages) {
  auto base = good();
  auto elem = qor::ld_rec<drawfile::AreaDesc>(base.data() + 550);
  size_t dir = size_t(elem.first) * 2048;
  std::vector<std::vector<uint8_t>> imgs;
  {  // every map entry points at an area's page far beyond the file
    auto img = base;
    for (size_t i = 0; i < 512; ++i) {
      img[2048 + i * 4 + 1] = 3;
      qor::st_u16(img.data() + 2048 + i * 4 + 2, uint16_t(60000 - i));
    }
    imgs.push_back(img);
  }
  {  // map entries with areas above 7
    auto img = base;
    for (size_t i = 0; i < 512; ++i) img[2048 + i * 4 + 1] = uint8_t(200 + i % 50);
    imgs.push_back(img);
  }
  {  // directory entries with huge lengths and pages
    auto img = base;
    for (int k = 0; k < 127; ++k) {
      uint8_t* e = img.data() + dir + size_t(k) * 16;
      qor::st_u16(e + 4, uint16_t(65535 - k));
      qor::st_u16(e + 6, 2048);
      qor::st_u16(e + 8, 65535);
    }
    imgs.push_back(img);
  }
  {  // link slot pointing outside the file, and at itself
    auto img = base;
    qor::st_u16(img.data() + dir + 2032 + 4, 65535);
    imgs.push_back(img);
    img = base;
    qor::st_u16(img.data() + dir + 2032 + 4, elem.first);
    qor::st_u16(img.data() + 552, 1);
    qor::st_i32(img.data() + 554, 0x7fffffff);
    imgs.push_back(img);
  }
  for (size_t i = 0; i < imgs.size(); ++i) {
    SCOPED_TRACE(i);
    exercise(imgs[i]);
  }
}

TEST_F(Damaged, ScatteredBytes) {
  auto base = good();
  uint32_t s = 12345;
  auto rnd = [&] { return s = s * 1103515245u + 12345u, (s >> 8); };
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE(round);
    auto img = base;
    for (int k = 0; k < 40; ++k) {
      size_t at = rnd() % (round % 2 ? 2048 * 24 : 2048);
      img[at] = uint8_t(rnd());
    }
    exercise(img);
  }
}

// Directory counts far beyond the directory pages of the file are cut back
// at open: walks end, and new entries land where they are kept.
TEST_F(Damaged, CountsBeyondTheDirectoryAreCutBack) {
  auto base = good();
  auto img = base;
  for (size_t off : {518, 530, 542, 554, 598}) qor::st_i32(img.data() + off, 0x7fffffff);
  {
    Engine eng{SlotConfig{3, false, false}};
    Block blk;
    open(eng, blk, img);
    EXPECT_EQ(eng.max_id(), 5 * 128 - 1);  // the five pages of the first run
    EXPECT_EQ(eng.atr_max_id(), 255);
    // The empty last slot is taken first; the next element needs the
    // directory page after the run.
    for (int32_t id : {639, 641}) {
      cmd(eng, blk, 13);
      EXPECT_EQ(blk.id(), id);
      auto e = element(1, 3, 20, uint8_t(id));
      qor::st_u16(blk.at(286), uint16_t(e.size()));
      std::memcpy(blk.at(288), e.data(), e.size());
      cmd(eng, blk, 18);
      cmd(eng, blk, 12);
    }
    std::memset(blk.at(286), 0, 100);
    qor::st_i16(blk.at(286), 7);
    qor::PStr name("SEVEN");
    std::memcpy(blk.at(288), name.raw(), 17);
    cmd(eng, blk, 62);
    cmd(eng, blk, -107);
    EXPECT_EQ(blk.at(286)[0], 1);
    cmd(eng, blk, 10);
    eng.zumen_close(blk.dbcb());
  }
  Engine eng{SlotConfig{3, false, false}};
  Block blk;
  open_again(eng, blk);
  for (int32_t id : {639, 641}) {
    qor::st_i32(blk.at(286), Engine::id_conv(id, 2));
    cmd(eng, blk, 11);
    EXPECT_EQ(blk.rtn1(), 0);
    EXPECT_EQ(blk.id(), id);
    qor::st_u16(blk.at(286), 28);
    cmd(eng, blk, 17);
    EXPECT_EQ(blk.at(288 + 8)[0], uint8_t(id));
  }
  qor::st_i16(blk.at(286), 7);
  cmd(eng, blk, 64);
  EXPECT_NE(qor::ld_i16(blk.at(381)), 1);  // the layer was kept
  cmd(eng, blk, 10);
  eng.zumen_close(blk.dbcb());
}

// A header whose directory runs name pages past the end of the file (and
// whose page capacity lets them be used) is cut back to the pages the file
// holds: such pages read as zeros and hold no entry, and walking them made
// a small damaged file take long.
TEST_F(Damaged, DirectoriesEndWithTheFile) {
  auto img = good();
  const int32_t pages = int32_t(img.size() / 2048);
  qor::st_u16(img.data() + 512, 65000);  // capacity
  for (size_t run : {528, 540, 552}) {   // layer, attribute and element directories
    qor::st_u16(img.data() + run, 30000);
    qor::st_i32(img.data() + run + 2, 0x7fffffff);
  }
  Engine eng{SlotConfig{3, false, false}};
  Block blk;
  open(eng, blk, img);
  EXPECT_GE(eng.max_id(), 140);
  EXPECT_LT(eng.max_id(), pages * 128);
  EXPECT_LT(eng.atr_max_id(), pages * 256);
  cmd(eng, blk, 12);
  int32_t live = 0;
  for (int i = 0; i < 400 && blk.rtn1() == 0; ++i) {
    cmd(eng, blk, 14);
    if (blk.rtn1() == 0) ++live;
  }
  EXPECT_GE(live, 140) << "the elements of the file are still found";
  cmd(eng, blk, 10);
  eng.zumen_close(blk.dbcb());
}

// A directory entry or a control block whose data offset lies outside its
// page moves no bytes: the walk reads zeros, and nothing runs past the
// command block.
TEST_F(Damaged, OffsetsOutsideThePage) {
  auto img = good();
  auto elem = qor::ld_rec<drawfile::AreaDesc>(img.data() + 550);
  uint8_t* e2 = img.data() + size_t(elem.first) * 2048 + 16;  // entry of id 2
  qor::st_u16(e2 + 6, 21020);
  Engine eng{SlotConfig{3, false, false}};
  Block blk;
  open(eng, blk, img);
  cmd(eng, blk, 12);
  cmd(eng, blk, 14);  // the walk takes entries as they are
  ASSERT_EQ(blk.id(), 2);
  std::memset(blk.at(288), 0x55, 448);
  qor::st_u16(blk.at(286), 448);
  cmd(eng, blk, 17);
  EXPECT_EQ(blk.at(288)[0], 0);
  EXPECT_EQ(blk.at(288 + 40)[0], 0);
  // A caller's block with its position out of the page.
  for (int16_t bad : {int16_t(0), int16_t(-5), int16_t(4000)}) {
    qor::st_i32(blk.at(286), 3);
    cmd(eng, blk, 11);
    ASSERT_EQ(blk.rtn1(), 0);
    qor::st_i16(blk.dbcb() + kCbOff + 12, bad);  // offset of the cursor
    qor::st_u16(blk.at(286), 448);
    cmd(eng, blk, 17);
    qor::st_i32(blk.at(286), 3);
    cmd(eng, blk, 11);
    qor::st_i16(blk.dbcb() + kCbOff + 12, bad);
    qor::st_u16(blk.at(286), 40);
    std::memset(blk.at(288), 0x77, 40);
    cmd(eng, blk, 18);
  }
  // Element 3 keeps its bytes.
  qor::st_i32(blk.at(286), 3);
  cmd(eng, blk, 11);
  qor::st_u16(blk.at(286), 9);
  cmd(eng, blk, 17);
  EXPECT_EQ(blk.at(288 + 8)[0], uint8_t(2));
  cmd(eng, blk, 10);
  eng.zumen_close(blk.dbcb());
}

// A directory page whose link leads back into its own chain ends the chain:
// counts are cut back to the pages before it and new entries get a fresh
// page.
TEST_F(Damaged, LinksBackIntoTheChain) {
  auto img = good();
  auto elem = qor::ld_rec<drawfile::AreaDesc>(img.data() + 550);
  auto lay = qor::ld_rec<drawfile::AreaDesc>(img.data() + 526);
  qor::st_u16(img.data() + size_t(elem.first + elem.run - 1) * 2048 + 2032 + 4, elem.first);
  qor::st_i32(img.data() + 554, 0x7fffffff);
  uint8_t* ll = img.data() + size_t(lay.first) * 2048 + 2040;
  qor::st_i16(ll, 1960);
  qor::st_i16(ll + 2, 10);
  qor::st_u16(ll + 4, lay.first);
  qor::st_i16(ll + 6, 1);
  qor::st_i32(img.data() + 530, 0x7fffffff);
  Engine eng{SlotConfig{3, false, false}};
  Block blk;
  open(eng, blk, img);
  EXPECT_EQ(eng.max_id(), int32_t(elem.run) * 128 - 1);
  cmd(eng, blk, 141);  // walks every entry
  for (int16_t n : {int16_t(7), int16_t(8)}) {
    std::memset(blk.at(286), 0, 100);
    qor::st_i16(blk.at(286), n);
    qor::PStr name("LAYER");
    std::memcpy(blk.at(288), name.raw(), 6);
    cmd(eng, blk, 62);
  }
  qor::st_i16(blk.at(286), 8);
  cmd(eng, blk, 64);
  EXPECT_EQ(qor::ld_i16(blk.at(381)), 0);
  cmd(eng, blk, 10);
  eng.zumen_close(blk.dbcb());
}

// Negative directory counts in a damaged header count as empty tables: new
// layers, names and elements are stored from the first entry on.
TEST_F(Damaged, NegativeCountsAreEmptyTables) {
  auto img = good();
  qor::st_i32(img.data() + 530, -20);         // layers
  qor::st_i32(img.data() + 542, -1);          // attributes
  qor::st_i32(img.data() + 554, -3);          // elements
  qor::st_i32(img.data() + 598, -150000000);  // extended data
  {
    Engine eng{SlotConfig{3, false, false}};
    Block blk;
    open(eng, blk, img);
    EXPECT_LE(eng.max_id(), 1);  // at most the fresh append slot
    std::memset(blk.at(286), 0, 100);
    qor::st_i16(blk.at(286), 5);
    qor::pstr_set(blk.at(288), "FIVE", 16);
    cmd(eng, blk, 62);
    cmd(eng, blk, 13);
    EXPECT_EQ(blk.id(), 1);
    auto e = element(1, 5, 20, 0x31);
    qor::st_u16(blk.at(286), uint16_t(e.size()));
    std::memcpy(blk.at(288), e.data(), e.size());
    cmd(eng, blk, 18);
    cmd(eng, blk, 12);
    cmd(eng, blk, -107);
    EXPECT_EQ(blk.at(286)[0], 1);
    cmd(eng, blk, 10);
    eng.zumen_close(blk.dbcb());
  }
  Engine eng{SlotConfig{3, false, false}};
  Block blk;
  open_again(eng, blk);
  qor::st_i16(blk.at(286), 5);
  cmd(eng, blk, 64);
  EXPECT_EQ(qor::ld_i16(blk.at(381)), 0);
  EXPECT_EQ(qor::pstr_view(blk.at(288)), "FIVE");
  cmd(eng, blk, 12);
  ASSERT_EQ(blk.rtn1(), 0);
  qor::st_u16(blk.at(286), 9);
  cmd(eng, blk, 17);
  EXPECT_EQ(blk.at(288 + 8)[0], 0x31);
  cmd(eng, blk, 10);
  eng.zumen_close(blk.dbcb());
}

namespace {

// The map entries of a drawing image: page i's at page i / 512 + 1.
uint8_t* map_entry(std::vector<uint8_t>& img, uint32_t i) {
  return img.data() + size_t(i / 512 + 1) * 2048 + (i % 512) * 4;
}

}  // namespace

// A map that claims link pages it does not hold and has no page free: a
// link set stops at the first page of the table it cannot have and says so
// (condition 3) with the table as it was, where it took a walk over the
// whole map for every entry and answered nothing; a header whose link count
// runs past the table's pages (or below none) is cut back at open, so that
// the walks over the table end with it.
TEST_F(Damaged, LinkWalksEndWithTheTablesPages) {
  // LNK_ENTRY_SET of element n, and the walk of the table for a key.
  auto set_link = [&](Engine& eng, Block& blk, int32_t n, int32_t key, int32_t value) {
    qor::st_i32(blk.at(286), n);
    qor::st_i32(blk.at(290), key);
    qor::st_i32(blk.at(294), value);
    cmd(eng, blk, 47);
  };
  auto next_link = [&](Engine& eng, Block& blk, int32_t key) {
    qor::st_i32(blk.at(286), 0);
    qor::st_i32(blk.at(290), key);
    qor::st_i32(blk.at(298), 0);
    cmd(eng, blk, 954);
    return qor::ld_i32(blk.at(286));
  };
  auto img = good();
  const uint16_t capacity = qor::ld_u16(img.data() + 512);
  for (uint32_t i = 1; i <= capacity; ++i) {
    uint8_t* e = map_entry(img, i);
    if (e[1] != drawfile::kAreaFree) continue;
    e[1] = drawfile::kAreaLink;
    qor::st_u16(e + 2, 60000);
  }
  {
    Engine eng{SlotConfig{3, false, false}};
    Block blk;
    open(eng, blk, img);
    ASSERT_EQ(eng.last_db_error(), 0);
    set_link(eng, blk, 100, 9, 3);
    EXPECT_EQ(eng.last_db_error(), 3);
    EXPECT_EQ(next_link(eng, blk, 9), -1) << "no link was set";
    cmd(eng, blk, 10);
    eng.zumen_close(blk.dbcb());
  }
  for (int32_t high : {0x7fffffff, -5}) {
    SCOPED_TRACE(high);
    auto counted = good();
    qor::st_i32(counted.data() + 590, high);
    Engine eng{SlotConfig{3, false, false}};
    Block blk;
    open(eng, blk, counted);
    EXPECT_EQ(next_link(eng, blk, 9), -1);
    // A link set after it lands where it is kept.
    set_link(eng, blk, 12, 9, 3);
    EXPECT_EQ(eng.last_db_error(), 0);
    EXPECT_EQ(next_link(eng, blk, 9), 12);
    cmd(eng, blk, 10);
    eng.zumen_close(blk.dbcb());
  }
}
