// Print conditions: the eight pages and the mark, kept in the drawing file
// where the drawing-file access library finds them, and the other way round.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dfaccess/dfaccess.h"
#include "engine.h"
#include "fixture.h"
#include "open_drawing.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"

using namespace dbeng;
using namespace dbeng::testing;

namespace {

struct Prt : ::testing::Test, OpenDrawing {
  bool mark() {
    cmd(971);
    return blk.at(286)[0] != 0;
  }
  void write(int page, int off, const std::string& s) {
    blk.at(287)[0] = uint8_t(page);
    qor::st_u16(blk.at(288), uint16_t(off));
    qor::st_u16(blk.at(290), uint16_t(s.size()));
    std::memcpy(blk.at(292), s.data(), s.size());
    cmd(973);
  }
  std::string read(int page, int off, int len) {
    std::memset(blk.at(292), '?', size_t(len));
    blk.at(287)[0] = uint8_t(page);
    qor::st_u16(blk.at(288), uint16_t(off));
    qor::st_u16(blk.at(290), uint16_t(len));
    cmd(974);
    return std::string(reinterpret_cast<char*>(blk.at(292)), size_t(len));
  }
};

std::string lib_read(dfa_dbcb* cb, int page, int off, int len) {
  std::string s(size_t(len), '?');
  EXPECT_EQ(prtjkn_infrep(cb, int16_t(page), int16_t(off), s.data(), int16_t(len)), 0);
  return s;
}

TEST_F(Prt, PagesAndMarkSharedWithTheAccessLibrary) {
  open(new_drawing());
  EXPECT_FALSE(mark());  // the block is made, the mark not set
  EXPECT_EQ(read(4, 0, 8), std::string(8, '\0'));
  cmd(972);
  EXPECT_TRUE(mark());
  write(2, 2000, std::string(48, 'x'));  // ends at the page's last byte
  write(2, 2000, std::string(49, 'y'));  // beyond it: ignored
  EXPECT_EQ(read(2, 2000, 48), std::string(48, 'x'));
  write(3, 0, "PAGE3");
  write(1, 10, "ONE");  // page 3 goes back to the file; page 1 stays held
  cmd(-107);
  ASSERT_EQ(blk.at(286)[0], 1);

  // A save writes the held page too: the file has everything written.
  dfa_dbcb cb{};
  ASSERT_EQ(db_open_long(&cb, "B:\\PLAN.DWG"), 0);
  EXPECT_EQ(prtjkn_chkrep(&cb), 1);
  EXPECT_EQ(lib_read(&cb, 1, 10, 3), "ONE");
  EXPECT_EQ(lib_read(&cb, 2, 2000, 48), std::string(48, 'x'));
  EXPECT_EQ(lib_read(&cb, 3, 0, 5), "PAGE3");
  db_not_update();
  db_close(&cb);

  eng.zumen_close(blk.dbcb());
  ASSERT_EQ(db_open_long(&cb, "B:\\PLAN.DWG"), 0);
  EXPECT_EQ(prtjkn_infdef(&cb, 8, 2040, "LIBRARY!", 8), 0);
  prtjkn_chkclr(&cb);
  db_close(&cb);
  open_file();
  EXPECT_FALSE(mark());
  EXPECT_EQ(read(8, 2040, 8), "LIBRARY!");
  EXPECT_EQ(read(3, 0, 5), "PAGE3");
}

TEST_F(Prt, RequestsOutsideThePagesChangeNothing) {
  open(new_drawing());
  write(1, 0, "KEEP");
  struct Case {
    int page, off, len;
  } cases[] = {{0, 0, 4}, {9, 0, 4}, {1, 2045, 4}, {1, 0, 445}};
  for (const auto& c : cases) {
    blk.at(287)[0] = uint8_t(c.page);
    qor::st_u16(blk.at(288), uint16_t(c.off));
    qor::st_u16(blk.at(290), uint16_t(c.len));
    std::memset(blk.at(292), 'Z', 444);
    cmd(973);
    std::memset(blk.at(292), '?', 4);
    cmd(974);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(blk.at(292)), 4), "????") << c.page << " " << c.len;
  }
  EXPECT_EQ(read(1, 0, 4), "KEEP");
  EXPECT_EQ(read(1, 2044, 4), std::string(4, '\0'));
}

// A header that does not describe a block (page count 7) is not used: the
// first command makes a new block after it.
TEST_F(Prt, ADamagedHeaderGetsANewBlock) {
  auto img = new_drawing();
  qor::st_u16(img.data() + 578, 5);
  qor::st_u16(img.data() + 580, 7);
  qor::st_i32(img.data() + 582, 4096);
  open(img);
  write(1, 0, "NEW");
  cmd(-107);
  auto saved = read_file(ws.drive('B') / "PLAN.DWG");
  EXPECT_GT(qor::ld_u16(saved.data() + 578), 5);
  EXPECT_EQ(qor::ld_u16(saved.data() + 580), 8);
  EXPECT_EQ(qor::ld_i32(saved.data() + 582), 4096);
}

}  // namespace
