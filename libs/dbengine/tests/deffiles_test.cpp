// Definition files, colour, pen and width tables, links and cross
// references, element search, layer-group names, shared memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine.h"
#include "fixture.h"
#include "open_drawing.h"
#include "outside.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/settings.h"
#include "qcore/text.h"
#include "qortest/file_limit.h"
#include "qortest/file_limit.h"
#include "qortest/tempdir.h"
#include "y4nubexd/y4nubexd.h"

using namespace dbeng;
using namespace dbeng::testing;

namespace {

void text_file(const std::filesystem::path& p, const std::string& s) {
  write_file(p, std::vector<uint8_t>(s.begin(), s.end()));
}

struct Defs : ::testing::Test, OpenDrawing {
  void folders() {
    for (auto [no, name] : {std::pair{200, "DEF"}, {22, "DAT"}, {3, "F3"}, {6, "F6"}}) {
      std::filesystem::create_directories(ws.drive('C') / name);
      qor::reg::set_string(qor::reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorDRIVE", "FOLDER" + std::to_string(no),
                           std::string("C:\\") + name + "\\");
    }
  }
  std::filesystem::path dat(const char* f) { return ws.drive('C') / "DAT" / f; }
  std::filesystem::path def(const char* f) { return ws.drive('C') / "DEF" / f; }

  void append(const std::vector<uint8_t>& e) {
    cmd(13);
    qor::st_u16(blk.at(286), uint16_t(e.size()));
    std::memcpy(blk.at(288), e.data(), e.size());
    cmd(18);
    cmd(12);
  }
  std::array<uint8_t, 4> colour(int16_t n) {
    s16(286, n);
    cmd(1432);
    return {blk.at(288)[0], blk.at(288)[1], blk.at(288)[2], blk.at(288)[3]};
  }
  std::pair<int16_t, int16_t> pen(int16_t p) {
    s16(286, p);
    cmd(1430);
    return {i16(288), i16(290)};
  }
  float width(int16_t n) {
    s16(286, n);
    cmd(1437);
    return qor::ld_f32(blk.at(288));
  }
};

// ---------------------------------------------------- definition files

TEST_F(Defs, TextFilesLoadANewDrawingAndBinaryFilesAppear) {
  folders();
  text_file(dat("EXDCOLOR.DAT"), "1 255 0 0 0 R RED\r\n2 0 255 0 0 G GREEN\r\n3 1 2 3 4 X ANY\r\n");
  text_file(dat("EXDPEN.DAT"), "PEN TABLE\r\n1 3 1\r\n2 2 1\r\n");
  text_file(dat("EXDLWIDE.DAT"), "# widths\r\n1 13\r\n2 35\r\n#3 99\r\n3 70\r\n");
  text_file(dat("EXDFONT.DAT"), "FONTS\r\n5 0:MINCHO          :FONT NAME FIVE  \r\n");
  text_file(ws.drive('C') / "F6" / "HPCPAINT.CLR", "1 9 8 7\r\n2 6 5 4\r\n");
  open(new_drawing());
  EXPECT_EQ(colour(1), (std::array<uint8_t, 4>{255, 0, 0, 0}));
  EXPECT_EQ(colour(3), (std::array<uint8_t, 4>{1, 2, 3, 4}));
  EXPECT_EQ(colour(257), (std::array<uint8_t, 4>{9, 8, 7, 0}));
  EXPECT_EQ(pen(1).first, 3);
  EXPECT_EQ(pen(2).first, 2);
  EXPECT_EQ(pen(11).second, 2);  // 10 colours a row, second width
  cmd(1478);
  EXPECT_EQ(i16(286), 3);
  EXPECT_NEAR(width(1), 0.13f, 1e-6);
  EXPECT_NEAR(width(3), 0.70f, 1e-6);
  // The font record by key, its name in the name table.
  s16(286, 9);
  s16(288, -2);
  s16(290, 5);
  s16(690, 23);
  cmd(1400);
  ASSERT_EQ(i16(694), 1);
  EXPECT_EQ(blk.at(294)[0], 6);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(blk.at(295)), 6), "MINCHO");
  s16(544, i16(292));
  cmd(1462);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(blk.at(286)), 14), "FONT NAME FIVE");
  for (const char* f : {"EXDCOLOR.DEF", "EXDPEN.DEF", "EXDLWIDE.DEF", "EXDFONT.DEF"})
    EXPECT_TRUE(std::filesystem::exists(def(f))) << f;
  EXPECT_EQ(std::filesystem::file_size(def("EXDCOLOR.DEF")), 512u * 4);
  EXPECT_EQ(std::filesystem::file_size(def("EXDPEN.DEF")), 256u * 4);
  EXPECT_EQ(std::filesystem::file_size(def("EXDLWIDE.DEF")), 3u * 5);
  EXPECT_EQ(std::filesystem::file_size(def("EXDFONT.DEF")), 279u);
  // The colours written: undefined ones grey.
  auto c = read_file(def("EXDCOLOR.DEF"));
  EXPECT_EQ(c[3 * 4 + 0], 127);
  EXPECT_EQ(c[3 * 4 + 3], 0);
  // The tables live in the drawing: after a save and reopen (the text
  // files gone) they are the same.
  cmd(-107);
  std::filesystem::remove_all(ws.drive('C') / "DAT");
  std::filesystem::remove_all(ws.drive('C') / "DEF");
  reopen();
  EXPECT_EQ(colour(1), (std::array<uint8_t, 4>{255, 0, 0, 0}));
  EXPECT_EQ(pen(1).first, 3);
  cmd(1478);
  EXPECT_EQ(i16(286), 3);
  for (const auto& m : eng.messages()) EXPECT_NE(m, "属性定義ﾌｧｲﾙがありません");
}

TEST_F(Defs, BinaryFilesWrittenAndReadBack) {
  folders();
  open(new_drawing());
  // No definition files: the message, the defaults stay.
  ASSERT_FALSE(eng.messages().empty());
  EXPECT_NE(std::find(eng.messages().begin(), eng.messages().end(), "属性定義ﾌｧｲﾙがありません"),
            eng.messages().end());
  uint8_t red[4] = {200, 10, 20, 0};
  s16(286, 7);
  std::memcpy(blk.at(288), red, 4);
  cmd(1433);
  // A font whose name is not in the name table is written as "--".
  uint8_t font[23] = {};
  qor::st_i16(font, 4);
  qor::st_i16(font + 2, 999);
  font[4] = 2;
  font[5] = 'F';
  font[6] = 'N';
  s16(286, 9);
  s16(288, -2);
  std::memcpy(blk.at(290), font, 23);
  s16(690, 23);
  cmd(1401);
  s16(286, 0);
  qor::pstr_set(blk.at(288), "C:\\OUT\\COLOURS.BIN", 255);
  s16(286, 1);
  cmd(1427);
  s16(286, 9);
  qor::pstr_set(blk.at(288), "C:\\OUT\\FONTS.BIN", 255);
  cmd(1427);
  auto f = read_file(ws.drive('C') / "OUT" / "FONTS.BIN");
  ASSERT_EQ(f.size(), 279u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(f.data() + 2), 2), "--");
  EXPECT_EQ(qor::ld_u16(f.data() + 258), 254);
  // Change the colour, load the file back.
  uint8_t blue[4] = {0, 0, 255, 0};
  s16(286, 7);
  std::memcpy(blk.at(288), blue, 4);
  cmd(1433);
  s16(286, 1);
  qor::pstr_set(blk.at(288), "C:\\OUT\\COLOURS.BIN", 255);
  cmd(1428);
  EXPECT_EQ(colour(7), (std::array<uint8_t, 4>{200, 10, 20, 0}));
  // A named file that is missing.
  size_t before = eng.messages().size();
  qor::pstr_set(blk.at(288), "C:\\OUT\\NONE.BIN", 255);
  cmd(1428);
  EXPECT_EQ(eng.messages().size(), before + 1);
  EXPECT_EQ(colour(7), (std::array<uint8_t, 4>{200, 10, 20, 0}));
}

TEST_F(Defs, PenTextFileWithTheModeCount) {
  folders();
  text_file(dat("EXDPEN.DAT"), "T\r\n1 5 1\r\n2 6 1\r\n");
  open(new_drawing());
  int16_t c32 = 32;
  eng.mode_inf_put(1536, &c32, 2);
  s16(286, 2);
  cmd(1429);
  s16(286, 2);
  qor::pstr_set(blk.at(288), "*", 255);
  cmd(1427);
  auto p = read_file(def("EXDPEN.DEF"));
  ASSERT_EQ(p.size(), 256u * 4);
  EXPECT_EQ(qor::ld_i16(p.data()), 5);
  // Pen 32 is not in the file: it keeps what the load at open (count 10)
  // gave it.
  EXPECT_EQ(qor::ld_i16(p.data() + 31 * 4), 32);
  EXPECT_EQ(qor::ld_i16(p.data() + 32 * 4), 33);  // pens 33.. become their own number
  EXPECT_EQ(qor::ld_i16(p.data() + 255 * 4), 256);
  // A count of 12 is taken as 10.
  int16_t c12 = 12;
  eng.mode_inf_put(1536, &c12, 2);
  s16(286, 2);
  cmd(1429);
  int16_t now = 0;
  eng.mode_inf_get(1536, &now, 2);
  EXPECT_EQ(now, 10);
  EXPECT_EQ(pen(11).first, 5);  // column 1 again with 10 a row
}

// A save that cannot be written whole (the file-size limit stops it after
// 100 bytes) leaves the file it would replace as it was, not cut short.
TEST_F(Defs, ASaveThatCannotBeWrittenWholeLeavesTheFileAsItWas) {
  folders();
  open(new_drawing());
  text_file(def("EXDPEN.DEF"), "OLD");
  EXPECT_EQ(qortest::with_file_size_limit(100, [&] {
              s16(286, 2);
              qor::pstr_set(blk.at(288), "*", 255);
              cmd(1427);
              return 0;
            }),
            0);
  auto f = read_file(def("EXDPEN.DEF"));
  EXPECT_EQ(std::string(f.begin(), f.end()), "OLD");
  // With room the same save replaces it whole.
  s16(286, 2);
  qor::pstr_set(blk.at(288), "*", 255);
  cmd(1427);
  EXPECT_EQ(read_file(def("EXDPEN.DEF")).size(), 256u * 4);
}

// The extended mode file made for a drawing that has none is made whole
// or not at all (the file-size limit stops it after 100 bytes): no torn
// file stays to be read short; the next refresh makes it.
TEST_F(Defs, AModeFileThatCannotBeMadeWholeIsNotLeft) {
  open(new_drawing());
  const auto h = qor::host_path(out::folder_path(0) + "MODEINFX.BIN");
  ASSERT_TRUE(h.ok());
  std::filesystem::remove(h.path);
  EXPECT_EQ(qortest::with_file_size_limit(100, [&] { cmd(811); return 0; }), 0);
  EXPECT_FALSE(std::filesystem::exists(h.path));
  cmd(811);
  EXPECT_EQ(std::filesystem::file_size(h.path), 8u * 128);
}

TEST_F(Defs, ExtendedPaletteFile) {
  folders();
  text_file(dat("EXDEXCLR.DAT"), "1 10 20 30 40 a x\r\n2 1 2 3 4 b y\r\n");
  open(new_drawing());
  auto d = read_file(def("EXDEXCLR.DEF"));
  ASSERT_EQ(d.size(), 1024u);
  EXPECT_EQ(d[0], 10);
  EXPECT_EQ(d[7], 4);
  EXPECT_TRUE(std::filesystem::exists(ws.drive('C') / "F3" / "EXDEXCLR.DEF"));
}

// ------------------------------------------------------------ colour tables

TEST_F(Defs, PensColoursAndWidths) {
  open(new_drawing());
  // 10 colours a row and 3 widths.
  for (float w : {0.2f, 0.3f}) {
    qor::st_f32(blk.at(286), w);
    blk.at(290)[0] = 1;
    cmd(1479);
  }
  EXPECT_EQ(i16(291), 3);
  s16(286, 1);
  s16(288, 42);
  cmd(1431);
  EXPECT_EQ(pen(11), (std::pair<int16_t, int16_t>{42, 2}));
  EXPECT_EQ(pen(31), (std::pair<int16_t, int16_t>{42, 1}));
  s16(286, 0);
  cmd(1430);
  EXPECT_EQ(blk.at(292)[0], 0);
  // Encoding with 16 colours a row.
  int16_t c16 = 16;
  eng.mode_inf_put(1536, &c16, 2);
  eng.extable_open();  // takes the count from the mode information
  for (float w : {0.2f}) {
    qor::st_f32(blk.at(286), w);
    blk.at(290)[0] = 1;
    cmd(1479);
  }
  s16(286, 4);
  s16(288, 77);
  cmd(1431);
  s16(286, 77);
  s16(288, 2);
  cmd(1481);
  EXPECT_EQ(i16(290), 20);
  s16(286, 78);
  cmd(1481);
  EXPECT_EQ(i16(290), -1);
  // Nearest colour: the first exact match.
  uint8_t same[4] = {10, 20, 30, 0};
  for (int16_t n : {2, 5}) {
    s16(286, n);
    std::memcpy(blk.at(288), same, 4);
    cmd(1433);
  }
  blk.at(286)[0] = 10;
  blk.at(287)[0] = 20;
  blk.at(288)[0] = 30;
  cmd(1434);
  EXPECT_EQ(i16(289), 2);
  blk.at(286)[0] = 12;
  cmd(1434);
  EXPECT_EQ(i16(289), 2);
  // Widths: 16 at most; the last one cannot be deleted.
  for (int i = 0; i < 20; ++i) {
    qor::st_f32(blk.at(286), 0.5f);
    cmd(1479);
  }
  EXPECT_EQ(i16(291), 0);
  cmd(1478);
  EXPECT_EQ(i16(286), 16);
  for (int i = 0; i < 15; ++i) {
    s16(286, 1);
    cmd(1480);
    EXPECT_EQ(blk.at(288)[0], 1);
  }
  s16(286, 1);
  cmd(1480);
  EXPECT_EQ(blk.at(288)[0], 0);
  // Palette colours.
  uint8_t pal[4] = {1, 2, 3, 0};
  s16(286, 255);
  std::memcpy(blk.at(288), pal, 4);
  cmd(1483);
  EXPECT_EQ(colour(512), (std::array<uint8_t, 4>{1, 2, 3, 0}));
  s16(286, 256);
  cmd(1482);
  EXPECT_EQ(blk.at(292)[0], 0);
  // The tables are stored with the drawing and come back.
  cmd(-107);
  reopen();
  EXPECT_EQ(colour(5), (std::array<uint8_t, 4>{10, 20, 30, 0}));
  cmd(1478);
  EXPECT_EQ(i16(286), 1);
}

// ------------------------------------------------------- links and xref

TEST_F(Defs, LinkTableAndCrossReference) {
  qor::reg::set_string(qor::reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorSYS", "VARNOK", "1");
  open(new_drawing(), "B:\\P.012");
  for (int i = 0; i < 310; ++i) append(element(1, 1, 8, uint8_t(i)));
  auto link = [&](int32_t n, int32_t key, int32_t value) {
    s32(286, n);
    s32(290, key);
    s32(294, value);
    cmd(47);
  };
  auto walk = [&](int32_t key) {
    std::vector<int32_t> r;
    int32_t prev = 0;
    for (int i = 0; i < 50; ++i) {
      s32(290, key);
      s32(298, prev);
      s16(302, 0);
      cmd(50);
      r.push_back(i32(286));
      if (r.back() < 0) break;
      prev = r.back();
    }
    return r;
  };
  link(300, 3, 33);
  s32(286, 300);
  cmd(48);
  EXPECT_EQ(i32(290), 3);
  cmd(49);
  EXPECT_EQ(i32(294), 33);
  s32(286, 301);
  cmd(48);
  EXPECT_EQ(i32(290), 0);
  s32(286, 150);
  cmd(48);
  EXPECT_EQ(i32(290), 0);
  // Element numbers beyond the drawing's elements are not linked.
  s32(286, 5000);
  s32(290, 3);
  cmd(47);
  s32(286, 5000);
  cmd(48);
  EXPECT_EQ(i32(290), 0);
  for (int32_t e : {5, 9, 12}) link(e, 7, 0);
  EXPECT_EQ(walk(7), (std::vector<int32_t>{5, 9, 12, -1}));
  s16(286, 0);
  s32(288, 7);
  s32(292, 0);
  cmd(135);
  EXPECT_EQ(i16(296), 4);
  EXPECT_EQ(i32(298 + 12), -1);
  // Twelve elements of one key; the tree is written when another key is
  // needed and read back.
  for (int32_t e = 1; e <= 12; ++e) link(e, 8, 0);
  EXPECT_EQ(walk(7).size(), 4u);
  auto w8 = walk(8);
  ASSERT_EQ(w8.size(), 13u);
  EXPECT_EQ(w8[11], 12);
  // Dropping a key.
  s32(290, 7);
  cmd(951);
  EXPECT_EQ(walk(7), (std::vector<int32_t>{-1}));
  // Kept in the work files beside the drawing across close and open.
  cmd(-107);
  reopen("B:\\P.012");
  EXPECT_TRUE(std::filesystem::exists(ws.drive('B') / "P.0NO"));
  EXPECT_EQ(walk(8).size(), 13u);
  EXPECT_EQ(walk(3), (std::vector<int32_t>{300, -1}));
  // Rebuilt from the link table when the files are gone.
  eng.zumen_close(blk.dbcb());
  std::filesystem::remove(ws.drive('B') / "P.0NO");
  std::filesystem::remove(ws.drive('B') / "P.0ON");
  reopen("B:\\P.012");
  EXPECT_EQ(walk(3), (std::vector<int32_t>{300, -1}));
  EXPECT_EQ(walk(8).size(), 13u);
  // A cross reference that cannot be written back (a folder stands in the
  // place of its second file) is dropped, not left torn: the next open
  // builds it again from the link table, the new link with it.
  cmd(-107);
  std::filesystem::remove(ws.drive('B') / "P.0ON");
  std::filesystem::create_directory(ws.drive('B') / "P.0ON");
  reopen("B:\\P.012");
  link(20, 9, 0);
  cmd(-107);
  EXPECT_FALSE(std::filesystem::is_regular_file(ws.drive('B') / "P.0NO"));
  std::filesystem::remove(ws.drive('B') / "P.0ON");
  reopen("B:\\P.012");
  EXPECT_EQ(walk(9), (std::vector<int32_t>{20, -1}));
  EXPECT_EQ(walk(3), (std::vector<int32_t>{300, -1}));
  EXPECT_EQ(walk(8).size(), 13u);
}

// Command 954 reads the link table itself: also where no cross reference
// is kept, across table pages, and never under a key an element has left.
TEST_F(Defs, LinkTableWalkedByKey) {
  open(new_drawing(), "B:\\W.DRW");
  for (int i = 0; i < 300; ++i) append(element(1, 1, 8, uint8_t(i)));
  auto link = [&](int32_t n, int32_t key) {
    s32(286, n);
    s32(290, key);
    s32(294, 0);
    cmd(47);
  };
  auto walk = [&](int32_t key) {
    std::vector<int32_t> r;
    for (int32_t prev = 0; r.size() < 10;) {
      s32(290, key);
      s32(298, prev);
      cmd(954);
      r.push_back(i32(286));
      if (r.back() < 0) break;
      prev = r.back();
    }
    return r;
  };
  link(5, 4);
  link(256, 4);
  link(257, 4);
  link(299, 3);
  link(7, 4);
  link(7, 3);
  EXPECT_EQ(walk(4), (std::vector<int32_t>{5, 256, 257, -1}));
  EXPECT_EQ(walk(3), (std::vector<int32_t>{7, 299, -1}));
  EXPECT_EQ(walk(9), (std::vector<int32_t>{-1}));
  EXPECT_EQ(walk(0), (std::vector<int32_t>{-1}));
  // A walk asked to go on from the last element there can be ends there.
  s32(290, 4);
  s32(298, INT32_MAX);
  cmd(954);
  EXPECT_EQ(i32(286), -1);
}

TEST_F(Defs, ReducedSlotsAnswerFixedLinkValues) {
  Engine e4{SlotConfig{4, true, false}};
  write_file(ws.drive('B') / "R.DWG", new_drawing());
  qor::PStr n("B:\\R.DWG");
  e4.zumen_open_long(n.raw(), blk.dbcb());
  auto run = [&](int16_t c) {
    blk.code(c);
    e4.dbx_control(&blk.redrawn, &blk.copy_back, blk.b);
  };
  s32(286, 5);
  s32(290, 7);
  run(47);
  s32(286, 5);
  run(48);
  EXPECT_EQ(i32(290), 0);
  s32(290, 7);
  run(50);
  EXPECT_EQ(i32(286), -1);
  s32(286, 0);
  run(954);
  EXPECT_EQ(i32(286), -1);
}

// ---------------------------------------------------------------- search

std::vector<uint8_t> set_element(const char* name, std::initializer_list<int32_t> members) {
  std::vector<uint8_t> e(60 + 4 * members.size(), 0);
  qor::st_i16(e.data(), 13);
  qor::st_i16(e.data() + 2, 1);
  qor::put_fixed(reinterpret_cast<char*>(e.data() + 4), 16, name);
  std::memset(e.data() + 20, ' ', 40);
  size_t i = 0;
  for (int32_t m : members) qor::st_i32(e.data() + 60 + 4 * i++, m);
  return e;
}

TEST_F(Defs, SetSearch) {
  open(new_drawing());
  append(element(1, 1, 8, 0));                     // 1
  append(set_element("寸法線", {1}));               // 2
  append(set_element("GROUP-A", {1, 5}));          // 3
  append(set_element("GROUP-B", {7}));             // 4
  auto first_named = [&](const char* name, uint8_t all) {
    blk.dbcb()[175] = all;
    qor::pstr_set(blk.at(288), name, 16);
    cmd(417);
    return i32(303);
  };
  EXPECT_EQ(first_named("寸法線", 0), -1);
  EXPECT_EQ(first_named("寸法線", 1), 2);
  EXPECT_EQ(first_named("GROUP-B", 0), 4);
  blk.dbcb()[175] = 0;
  s32(286, 5);
  cmd(413);
  EXPECT_EQ(i32(290), 3);
  s32(286, 5);
  s32(290, 3);
  cmd(414);
  EXPECT_EQ(i32(290), -1);
  // Names beginning with a text.
  s32(286, 0);
  qor::pstr_set(blk.at(288), "GROUP", 16);
  cmd(424);
  EXPECT_EQ(i16(307), 2);
  EXPECT_EQ(i32(309), 3);
  EXPECT_EQ(i32(313), 4);
  // By range: all ranges 0 give the next element of the kind on layers
  // 0..999 and view fields 0..99.
  append(element(1, 1200, 8, 0));  // 5: beyond the default layer range
  append(element(1, 30, 8, 0));    // 6
  s32(286, 1);
  std::memset(blk.at(290), 0, 8);
  s16(302, 1);
  cmd(432);
  EXPECT_EQ(i32(298), 6);
  EXPECT_EQ(i16(290), 30);
  s32(286, 0);
  s16(290, 1000);
  s16(292, 1300);
  s16(294, 0);
  s16(296, 0);
  s16(302, 1);
  cmd(432);
  EXPECT_EQ(i32(298), 5);
  s32(286, 100);
  s16(302, 0);
  cmd(432);
  EXPECT_EQ(i32(298), -1);
}

// Collecting names beginning with a text takes only the lower half of its
// start number: where the drawing's numbers run past 65535 a start that may
// stand for a larger number is refused, never taken wrapped.
TEST_F(Defs, CollectRefusesAStartItCannotTellFromAWrappedOne) {
  open(new_drawing());
  append(set_element("GROUP-A", {}));  // 1
  append(set_element("GROUP-B", {}));  // 2
  auto collect = [&](int32_t start) {
    s32(286, start);
    qor::pstr_set(blk.at(288), "GROUP", 16);
    cmd(424);
    return i16(307);
  };
  EXPECT_EQ(collect(1), 1) << "a small drawing: every start fits";
  for (int i = 3; i <= 65537; ++i) append(element(1, 1, 0, 0));
  struct {
    int32_t start;
    int16_t count;
  } cases[] = {{0, -1}, {1, -1}, {2, 0}, {65535, 0}};
  for (auto c : cases) EXPECT_EQ(collect(c.start), c.count) << c.start;
}

// ------------------------------------------------------ layer groups

TEST_F(Defs, LongLayerGroupNames) {
  open(new_drawing());
  std::string longname = "A GROUP NAME LONGER THAN SIXTEEN";
  s16(286, 3);
  qor::pstr_set(blk.at(288), longname, 255);
  s16(544, 42);
  cmd(1487);
  s16(286, 3);
  cmd(94);
  EXPECT_EQ(qor::pstr_view(blk.at(288)), "A GROUP NAME LON");
  s16(286, 3);
  cmd(1488);
  EXPECT_EQ(qor::pstr_view(blk.at(288)), longname);
  EXPECT_EQ(i16(544), 42);
  EXPECT_EQ(blk.at(546)[0], 1);
  s16(286, 3);
  cmd(1455);
  EXPECT_EQ(qor::pstr_view(blk.at(288)), longname);
  // Without a number; a group beyond the eleven fields.
  s16(286, 20);
  qor::pstr_set(blk.at(288), "TWENTY", 255);
  cmd(1454);
  s16(286, 20);
  cmd(1488);
  EXPECT_EQ(qor::pstr_view(blk.at(288)), "TWENTY");
  EXPECT_EQ(i16(544), -1);
  s16(286, 30);
  cmd(1455);
  EXPECT_EQ(blk.at(544)[0], 0);
  // Command 93 keeps the extended table in step.
  s16(286, 4);
  qor::pstr_set(blk.at(288), "FOUR", 16);
  cmd(93);
  s16(286, 4);
  cmd(1455);
  EXPECT_EQ(qor::pstr_view(blk.at(288)), "FOUR");
}

// ---------------------------------------------------------- shared memory

TEST_F(Defs, EditManagerBlocks) {
  open(new_drawing());
  void* p = nullptr;
  ASSERT_EQ(GETSHRSEG("VARNOK_ELMSRV_E_BUFF2", &p, 0), 0);
  auto* b2 = static_cast<uint8_t*>(p);
  b2[20006] = 1;  // object 160001: bit 0 of block 2
  ASSERT_EQ(GETSHRSEG("VARNOK_ELMSRV_E_BUFF1", &p, 0), 0);
  auto* b1 = static_cast<uint8_t*>(p);
  b1[4] = 1;
  cmd(201);
  EXPECT_EQ(eng.emem_state(), 1);
  EXPECT_TRUE(eng.emem_bit(160001));
  EXPECT_FALSE(eng.emem_bit(160002));
  EXPECT_FALSE(eng.emem_bit(1));
  cmd(202);
  EXPECT_EQ(eng.emem_state(), 0);
  EXPECT_FALSE(eng.emem_bit(160001));
  FREESEG(b1);
  FREESEG(b2);
}

}  // namespace
