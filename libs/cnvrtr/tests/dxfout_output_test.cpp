// The DXF writer's output layer: group text, handles, look-ups, the block
// table and the memory of a failed write.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/logfile.h"
#include "core/workfile.h"
#include "dxfout/blockstore.h"
#include "dxfout/join.h"
#include "dxfout/output.h"
#include "fixture.h"
#include "qortest/tempdir.h"

namespace {

using namespace cnvrtr;
using namespace cnvrtr::dxfout;

class DxfOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    DXF_BUFF_INIT();
    cond_base() = Base{kAC1012, 6};
    capture(&out);
  }
  void TearDown() override {
    capture(nullptr);
    DXF_BUFF_FINISH();
  }
  std::string out;
  qortest::TempWorkspace ws;
};

TEST_F(DxfOutput, GroupsAreCodeInThreeValueAndCrLf) {
  int32_t rtn = -1;
  put_str(rtn, 0, "SECTION");
  put_int(rtn, 70, 64);
  put_real(rtn, 10, 0.5);
  put_str(rtn, 999, "x");
  EXPECT_EQ(rtn, 0);
  EXPECT_EQ(out, "  0\r\nSECTION\r\n 70\r\n    64\r\n 10\r\n0.500000\r\n999\r\nx\r\n");
  cond_base().Keta = 3;
  EXPECT_EQ(real_str(-1.23456), "-1.235");
  EXPECT_EQ(real_str(-0.0001), "0.000");
  // printf's widths: right-aligned, never cut.
  EXPECT_EQ(GRPSTR3(5), "  5");
  EXPECT_EQ(GRPSTR3(1071), "1071");
  EXPECT_EQ(GRPSTR3(-1), " -1");
  EXPECT_EQ(GRPSTR6(-5), "    -5");
  EXPECT_EQ(GRPSTR6(1234567), "1234567");
  EXPECT_EQ(GRPSTR6(INT32_MIN), "-2147483648");
}

// A block work file read back gives the pairs as written, a value holding
// a CR or LF of its own included: only CR LF ends a line.
TEST_F(DxfOutput, BlockWorkFileLinesEndInCrLfOnly) {
  MAKEWORKDIRECTORY();
  BlockStore store("ODDLINES.WFP");
  store.remove();
  BlockText b;
  b.line(1, "a\rb");
  b.line(1, "c\r");
  b.line(1, "d\ne");
  b.line(1, "");
  store.append(b);
  BlockText more;
  more.line(2, "NEXT");
  store.append(more);  // through the file left open
  store.get_init();
  EXPECT_EQ(store.line_count(), 10);
  std::string g, d;
  std::vector<std::string> got;
  while (store.get(g, d)) got.push_back(g + "|" + d);
  EXPECT_EQ(got, (std::vector<std::string>{"  1|a\rb", "  1|c\r", "  1|d\ne", "  1|", "  2|NEXT"}));
  store.get_finish();
  EXPECT_EQ(store.names(), std::vector<std::string>{});
  store.remove();
  DELWORKDIRECTORY();
}

// The work file is read back 256 KB at a time: a CR as the last byte held
// ends a line only when an LF comes next.
TEST_F(DxfOutput, BlockWorkFileLinesAcrossTheReadBuffer) {
  MAKEWORKDIRECTORY();
  const std::string xs(262138, 'x');  // "  1" CR LF and these: the next byte is the 262,144th
  for (const std::string& value : {xs, xs + "\rz"}) {
    BlockStore store("BIGLINES.WFP");
    store.remove();
    BlockText b;
    b.line(1, value);
    b.line(2, "NEXT");
    store.append(b);
    store.get_init();
    EXPECT_EQ(store.line_count(), 4);
    std::string g, d;
    std::vector<std::string> got;
    while (store.get(g, d)) got.push_back(g + "|" + d);
    EXPECT_EQ(got, (std::vector<std::string>{"  1|" + value, "  2|NEXT"}));
    store.remove();
  }
  DELWORKDIRECTORY();
}

// A text that ends between a pair's code and its value: the next text
// brings the value, and the block's name is noted all the same.
TEST_F(DxfOutput, BlockNamesOfAPairSplitBetweenTexts) {
  MAKEWORKDIRECTORY();
  BlockStore store("SPLIT.WFP");
  store.remove();
  BlockText a, b, c;
  a.text = "  0\r\n";
  b.text = "BLOCK\r\n  2\r\n";
  c.text = "B\r3\r\n  0\r\nENDBLK\r\n";
  for (const BlockText* t : {&a, &b, &c}) store.append(*t);
  EXPECT_EQ(store.names(), std::vector<std::string>{"B\r3"});
  store.remove();
  DELWORKDIRECTORY();
}

// Blocks go into the DXF pair by pair, each pair one line of at most 253
// bytes before its line end: a file of such pairs is copied as it stands,
// one with a longer pair is cut pair by pair; the names are the same.
TEST_F(DxfOutput, BlockWorkFileCopiedIntoTheDxf) {
  MAKEWORKDIRECTORY();
  for (const size_t length : {size_t(10), size_t(300)}) {
    BlockStore store("COPYOUT.WFP");
    store.remove();
    BlockText b;
    b.begin("B1", 0, "0.0", "0.0");
    b.line(1, std::string(length, 'v'));
    b.end();
    store.append(b);
    BlockText c;
    c.begin("B2", 0, "1.0", "1.0");
    c.end();
    store.append(c);
    EXPECT_EQ(store.names(), (std::vector<std::string>{"B1", "B2"})) << length;
    out.clear();
    int32_t rtn = 0;
    store.copy_out(rtn);
    std::string want = b.text + c.text;
    if (length > 253) {
      const std::string pair = "  1\r\n" + std::string(length, 'v') + "\r\n";
      want.replace(want.find(pair), pair.size(), "  1\r\n" + std::string(248, 'v') + "\r\n");
    }
    EXPECT_EQ(out, want) << length;
    store.remove();
  }
  DELWORKDIRECTORY();
}

// Blocks held in memory and blocks that went into the work file (room for
// both, for one, for none) give the same names, pairs and copy, with a
// pair too long for an output line too; once read back the work file holds
// them all, and once the store is removed there is none.
TEST_F(DxfOutput, BlocksHeldOrWrittenReadTheSame) {
  MAKEWORKDIRECTORY();
  BlockText b1, b2;
  b1.begin("B1", 0, "0.0", "0.0");
  b1.end();
  for (const size_t length : {size_t(10), size_t(300)}) {
    b2 = BlockText();
    b2.begin("B2", 0, "1.0", "1.0");
    b2.line(1, std::string(length, 'v'));
    b2.end();
    const std::string all = b1.text + b2.text;
    std::string want_copy = all;
    if (length > 253) {
      const std::string pair = "  1\r\n" + std::string(length, 'v') + "\r\n";
      want_copy.replace(want_copy.find(pair), pair.size(), "  1\r\n" + std::string(248, 'v') + "\r\n");
    }
    for (const size_t room : {all.size(), b1.text.size(), size_t(0)}) {
      SCOPED_TRACE(std::to_string(length) + " " + std::to_string(room));
      BlockStore store("HELD.WFP", room);
      store.remove();
      store.append(b1);
      store.append(b2);
      EXPECT_EQ(store.names(), (std::vector<std::string>{"B1", "B2"}));
      out.clear();
      int32_t rtn = 0;
      store.copy_out(rtn);
      EXPECT_EQ(rtn, 0);
      EXPECT_EQ(out, want_copy);
      store.get_init();
      EXPECT_EQ(store.line_count(), int32_t(std::count(all.begin(), all.end(), '\n')));
      std::string g, d, text;
      while (store.get(g, d)) text += g + "\r\n" + d + "\r\n";
      store.get_finish();
      EXPECT_EQ(text, all);
      const std::filesystem::path host = qor::host_path(store.path()).path;
      EXPECT_EQ(std::filesystem::file_size(host), all.size());
      store.remove();
      EXPECT_FALSE(std::filesystem::exists(host));
    }
  }
  DELWORKDIRECTORY();
}

// The store takes a block text made by the writers from what they noted,
// any other text line by line: the two give the same names and copy, a
// pair longer than a line (253 and 254 bytes), a value holding a CR LF of
// its own, a name outside a block head and a text after a pending code
// line among them.
TEST_F(DxfOutput, BlockTextsOfTheWritersReadAsTheirLines) {
  MAKEWORKDIRECTORY();
  struct Case {
    const char* what;
    std::function<void(BlockText&)> make;
  } cases[] = {
      {"plain", [](BlockText& b) { b.begin("P1", 0, "0.0", "0.0"); b.end(); }},
      {"pair of 253", [](BlockText& b) { b.begin("P2", 0, "0.0", "0.0"); b.line(1, std::string(248, 'v')); b.end(); }},
      {"pair of 254", [](BlockText& b) { b.begin("P3", 0, "0.0", "0.0"); b.line(1, std::string(249, 'v')); b.end(); }},
      {"line end in a value", [](BlockText& b) { b.begin("P4", 0, "0.0", "0.0"); b.line(1, "x\r\n  2"); b.line(7, "Q"); b.end(); }},
      {"name outside a head", [](BlockText& b) {
         b.begin("P5", 0, "0.0", "0.0");
         b.entity("INSERT");
         b.line(2, "NOT-A-BLOCK");
         b.integer(70, 1);
         b.end();
         b.begin("P6", 1, "0.0", "0.0");
         b.real(10, 2.5);
         b.end();
       }},
  };
  for (const bool pending : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (pending ? " after a code line" : ""));
      BlockText made;
      c.make(made);
      BlockText lines;
      lines.text = made.text;
      BlockText code;
      code.text = "  0\r\n";
      std::vector<std::string> names[2];
      std::string copies[2];
      for (int k = 0; k < 2; ++k) {
        BlockStore store("NOTED.WFP");
        store.remove();
        if (pending) store.append(code);
        store.append(k == 0 ? made : lines);
        names[k] = store.names();
        out.clear();
        int32_t rtn = 0;
        store.copy_out(rtn);
        copies[k] = out;
        store.remove();
      }
      EXPECT_EQ(names[0], names[1]);
      EXPECT_EQ(copies[0], copies[1]);
      if (!pending && std::string(c.what) == "name outside a head") {
        EXPECT_EQ(names[0], (std::vector<std::string>{"P5", "P6"}));
      }
    }
  }
  DELWORKDIRECTORY();
}

TEST_F(DxfOutput, HandlesAreHexadecimalAndAc1009WritesNone) {
  EXPECT_EQ(HANDLENOTO16STR(0), "");
  EXPECT_EQ(HANDLENOTO16STR(-1), "");
  EXPECT_EQ(HANDLENOTO16STR(101), "65");
  EXPECT_EQ(HANDLENOTO16STR(0xABC), "ABC");
  EXPECT_EQ(HANDLENOTO16STR(-2), "FFFFFFFE");

  set_handle_no(100);
  int32_t rtn = 0;
  for (int i = 0; i < 10; ++i) HANDLENOPUT(rtn);
  EXPECT_EQ(out.substr(0, 9), "  5\r\n65\r\n");
  out.clear();
  SECTION_START(HEADERS, rtn);
  EXPECT_NE(out.find("  9\r\n$HANDSEED\r\n  5\r\n6F\r\n"), std::string::npos) << out;

  cond_base().Version = kAC1009;
  out.clear();
  HANDLENOPUT(rtn);
  EXPECT_EQ(out, "");
  EXPECT_EQ(NOWHANDLENOGET(), 110);
}

TEST_F(DxfOutput, PenColours) {
  Pclr& p = cond_pclr();
  p.Pcnt = 0;
  for (int i = 0; i < kPenMax; ++i) p.tbl[i] = PenTbl{static_cast<int16_t>(100 + i), static_cast<int16_t>(200 + i)};
  EXPECT_EQ(GETPENCOLORNO(true, 23), 102);   // entry 3
  EXPECT_EQ(GETPENCOLORNO(true, 20), 109);   // 0 becomes entry 10
  EXPECT_EQ(GETPENCOLORNO(true, -3), 106);   // wraps, never before the table
  EXPECT_EQ(GETPENCOLORNO(false, 300), 300);
  EXPECT_EQ(GETPENCOLORNO(false, 2), 201);
  p.Pcnt = 7;
  EXPECT_EQ(GETPENCOLORNO(true, 256), 355);
}

TEST_F(DxfOutput, StyleNamesAreRewritten) {
  const struct {
    const char* in;
    const char* want;
  } cases[] = {
      {"MSｺﾞｼｯｸ", "MSゴシック"},
      {"@MS 明朝", "aMS_明朝"},
      {"ﾎﾟｯﾌﾟ体", "ポップ体"},
      {"ｱﾞ ｱﾟ", "ｱ__ｱ_"},
      {"表示", "表示"},  // double-byte characters stay whole
  };
  for (const auto& c : cases) {
    std::string s = c.in;
    REPSTYLENAME(s);
    EXPECT_EQ(s, c.want) << c.in;
  }
}

TEST_F(DxfOutput, TrueTypeFontsTakeTheStandardStyleInAc1009Only) {
  Font& f = cond_font();
  f = Font{};
  f.TblMax = 2;
  f.tbl[0].font = 0;
  qor::pstr_set(f.tbl[0].Styl, "STANDARD", 32);
  qor::pstr_set(f.tbl[0].Han, "TXT", 32);
  f.tbl[1].font = 5;
  qor::pstr_set(f.tbl[1].Styl, "MINCHO", 32);
  qor::pstr_set(f.tbl[1].Han, "msmincho.ttf", 32);
  f.tbl[1].Ritu = 0.8;
  EXPECT_EQ(GETFONTSTYLE(5).Styl, "MINCHO");
  EXPECT_EQ(GETFONTSTYLE(9).Styl, "STANDARD");  // unknown font: the first entry
  cond_base().Version = kAC1009;
  const FontStyle s = GETFONTSTYLE(5);
  EXPECT_EQ(s.Styl, "STANDARD");
  EXPECT_EQ(s.Han, "TXT");
  EXPECT_DOUBLE_EQ(s.Ritu, 0.8);
}

TEST_F(DxfOutput, BlockNamesAndAFullTable) {
  EXPECT_EQ(MAKE_BLOCK_NAME(1, 12), "QOR-SYMBOL12");
  EXPECT_EQ(MAKE_BLOCK_NAME(2, 3), "QOR-PLOTMK3");
  EXPECT_EQ(BLOCK_BUFF_PUT(1, 12), "QOR-SYMBOL12");
  EXPECT_EQ(BLOCK_BUFF_PUT(1, 12), "QOR-SYMBOL12");
  EXPECT_EQ(SERCH_BLOCK_DATA(2, 12), "");
  for (int i = 0; i < kBlockMax; ++i) BLOCK_BUFF_PUT(2, i);
  EXPECT_EQ(block_count(), kBlockMax);
  EXPECT_EQ(BLOCK_BUFF_PUT(1, 99), "");
  EXPECT_EQ(BLOCK_BUFF_PUT(2, 0), "QOR-PLOTMK0");  // known names still answer
  const std::string log = qortest::read_file(cnvtest::host(log_name()));
  EXPECT_NE(log.find("block table full"), std::string::npos);
}

TEST_F(DxfOutput, LayerNamesOfTheConditions) {
  Layr& l = cond_layr();
  l.TblMax = 1;
  l.tbl[0].Lay = 4;
  qor::pstr_set(l.tbl[0].Gasou, "道路", 16);
  EXPECT_EQ(GETLAYERGASOUNAME(4), "道路");
  EXPECT_EQ(GETLAYERGASOUNAME(7), "LAYER007");
  EXPECT_EQ(GETLAYERGASOUNAME(0), "HOJOSO");
}

// A group line holds 253 bytes before its line end: a longer value is cut
// there, never inside a double-byte character. Groups and raw copies of any
// size reach the file in the order written, across the output buffer, as
// they reach a capture.
TEST_F(DxfOutput, GroupsReachTheFileWholeAndInOrder) {
  const std::string dbcs = "\x82\xa0";
  struct Cut {
    std::string value, kept;
  } cuts[] = {
      {std::string(248, 'a'), std::string(248, 'a')},       // 5 + 248: the whole line
      {std::string(249, 'b'), std::string(248, 'b')},
      {std::string(247, 'c') + dbcs, std::string(247, 'c')},  // the character would end at 254
      {std::string(246, 'd') + dbcs + "e", std::string(246, 'd') + dbcs},
  };
  for (const Cut& c : cuts) {
    out.clear();
    int32_t rtn = -1;
    put_str(rtn, 1, c.value);
    EXPECT_EQ(rtn, 0);
    EXPECT_EQ(out, "  1\r\n" + c.kept + "\r\n") << c.value.size();
  }
  auto script = [&] {
    int32_t rtn = 0;
    for (int i = 0; i < 20000; ++i) {
      put_str(rtn, 0, "LINE");
      put_int(rtn, 70, i);
      put_point(rtn, 10, 20, i * 0.5, -i * 0.25);
      put_real(rtn, 40, 1e20 + i);  // the long form of a number text
      if (i % 5000 == 0) DXF_FILE_WRITE_RAW(rtn, std::string(size_t(300000 + i), char('A' + i % 26)));
      put_str(rtn, 1, cuts[i % 4].value);
    }
    return rtn;
  };
  out.clear();
  script();
  const std::string want = out;
  ASSERT_GT(want.size(), size_t(3) << 20);
  capture(nullptr);
  MAKEWORKDIRECTORY();
  int32_t rtn = -1;
  DXF_FILE_WRITE_START(rtn, 2, "B:\\ORDER.DXF");
  ASSERT_EQ(rtn, 0);
  EXPECT_EQ(script(), 0);
  DXF_FILE_WRITE_END(rtn);
  EXPECT_EQ(rtn, 0);
  EXPECT_TRUE(qortest::read_file(cnvtest::host("B:\\ORDER.DXF")) == want);
  DELWORKDIRECTORY();
}

// A write that fails (the device is full) is what the close answers, even
// though the close itself succeeds.
TEST_F(DxfOutput, ALostWriteIsNotHiddenByTheClose) {
  capture(nullptr);
  const auto full = cnvtest::host("B:\\FULL.DXF");
  std::filesystem::create_directories(full.parent_path());
  std::filesystem::create_symlink("/dev/full", full);
  int32_t rtn = -1;
  DXF_FILE_WRITE_START(rtn, 3, "B:\\FULL.DXF");
  ASSERT_EQ(rtn, 0);
  for (int i = 0; i < 2000; ++i) DXF_FILE_WRITE(rtn, "  0\r\nLINE");
  DXF_FILE_WRITE_END(rtn);
  EXPECT_NE(rtn, 0);

  // A file that never opened: every later write and the end report it.
  DXF_FILE_WRITE_START(rtn, 1, "B:\\MISSING.WFP");
  const int32_t open = rtn;
  EXPECT_NE(open, 0);
  DXF_FILE_WRITE(rtn, "x");
  DXF_FILE_WRITE_END(rtn);
  EXPECT_EQ(rtn, open);
}

}  // namespace
