/*
 * Exercises the service through its raw request blocks, calling flsvc::serve in the test's own
 * process instead of going through a server session. A test fills a zeroed block with a request
 * code and fields at fixed offsets, runs it, and reads the reply from the same bytes. State such
 * as folders, forms, search position and cabinet lives outside the block and carries over from one
 * request to the next, so the order of lines within a test matters. Each test therefore creates a
 * TempWorkspace before its first request.
 */
#include "flsvc/flsvc.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <set>
#include <vector>

#include "qcore/paths.h"
#include "qcore/process.h"
#include "qcore/record.h"
#include "qortest/tempdir.h"
#include "shtdbmgr/shtdbmgr.h"

namespace {

// One request and its reply in the same buffer. Fields a test does not set go out as 0, and the
// setters return the block itself so a request can be built, run and read in one expression.
struct Blk {
  uint8_t b[flsvc::kBlockSize] = {};
  explicit Blk(int16_t code) { qor::st_i16(b, code); }
  Blk& i16(size_t off, int v) { qor::st_i16(b + off, int16_t(v)); return *this; }
  // Stores a length byte followed by the characters, with no terminator. The caller keeps the text
  // within 255 bytes and inside the block.
  Blk& text(size_t off, const std::string& s) {
    b[off] = uint8_t(s.size());
    std::memcpy(b + off + 1, s.data(), s.size());
    return *this;
  }
  Blk& run() { flsvc::serve(b); return *this; }
  int16_t r16(size_t off) const { return qor::ld_i16(b + off); }
  std::string rtext(size_t off) const { return std::string(reinterpret_cast<const char*>(b + off + 1), b[off]); }
};

TEST(Flsvc, FoldersByKind) {
  qortest::TempWorkspace ws;
  EXPECT_EQ(Blk(92).i16(2, 1).i16(4, 16).run().rtext(6), "B:\\FLSVC\\K16");
  Blk(90).i16(2, 1).i16(4, 16).text(6, "B:\\WORK").run();
  EXPECT_EQ(Blk(92).i16(2, 1).i16(4, 16).run().rtext(6), "B:\\WORK");
  EXPECT_EQ(Blk(91).i16(2, 1).i16(4, 16).run().rtext(6), "B:\\WORK");
  // These two codes carry no kind, so the text starts at offset 2 instead of 6.
  Blk(-6).text(2, std::string(41, 'R')).run();
  EXPECT_EQ(Blk(-5).run().rtext(2), std::string(41, 'R'));
}

TEST(Flsvc, FormsAndTheirParts) {
  qortest::TempWorkspace ws;
  flsvc::Form f;
  f.ftap = 6;
  f.app_name = "M8861FOM";
  f.form_name = "座標面積計算書";
  // Too large for 16 bits, so the reply must carry the full 32-bit value.
  f.fpsa1 = 70000;
  f.fpsa2 = -2;
  f.data_name = "DATA.DAT";
  f.parts = {"hdtHEAD.HDT", "X"};
  flsvc::put_form(3, f);
  // The same form under a second number gives the name search two hits, 3 and then 9.
  flsvc::put_form(9, f);
  EXPECT_EQ(Blk(500).i16(2, 3).run().r16(4), 6);
  EXPECT_EQ(Blk(502).i16(2, 3).run().rtext(4), "M8861FOM");
  EXPECT_EQ(Blk(504).i16(2, 3).run().rtext(4), "座標面積計算書");
  Blk fpsa(506);
  fpsa.i16(2, 3).run();
  EXPECT_EQ(qor::ld_i32(fpsa.b + 4), 70000);
  EXPECT_EQ(qor::ld_i32(fpsa.b + 8), -2);
  EXPECT_EQ(Blk(508).i16(2, 3).run().rtext(4), "DATA.DAT");
  EXPECT_EQ(Blk(513).i16(2, 3).run().r16(4), 2);
  EXPECT_EQ(Blk(511).i16(2, 3).i16(4, 1).run().rtext(6), "hdtHEAD.HDT");
  // Parts count from 1, so 3 is one past the last of the two.
  EXPECT_EQ(Blk(511).i16(2, 3).i16(4, 3).run().rtext(6), "");
  // Searches by application name: the first, the next, then none.
  EXPECT_EQ(Blk(802).text(2, "M8861FOM").run().r16(11), 3);
  // The block carries only the name, so the service itself remembers where the 802 search stopped.
  // The number comes back at 11, just after the name field: offset 2, one length byte, 8
  // characters.
  EXPECT_EQ(Blk(805).text(2, "M8861FOM").run().r16(11), 9);
  EXPECT_EQ(Blk(805).text(2, "M8861FOM").run().r16(11), 0);
  EXPECT_EQ(Blk(808).text(2, "NOSUCH").run().r16(11), 0);
  // A form nobody registered answers zeros and empty texts.
  EXPECT_EQ(Blk(502).i16(2, 4).run().rtext(4), "");
}

// Numbers of stored sheets the cabinet does not list (shipped with the
// workspace, or opened by their number) are passed over by a new sheet,
// and those sheets stay as they were.
TEST(Flsvc, NewSheetPassesOverStoredSheets) {
  qortest::TempWorkspace ws;
  for (int32_t n : {1, 2, 4}) {
    shtdbmgr::Sheet stored = shtdbmgr::new_sheet(shtdbmgr::default_form("TRVIN"));
    stored.number = n;
    ASSERT_TRUE(shtdbmgr::store_sheet(stored));
  }
  const std::string before = qortest::read_file(shtdbmgr::sheet_file(2));
  EXPECT_EQ(Blk(46).i16(2, 1).i16(4, 0).run().r16(6), 3);
  // 3 is now taken and 4 is stored, so the next free number is 5.
  EXPECT_EQ(Blk(46).i16(2, 1).i16(4, 0).run().r16(6), 5);
  EXPECT_EQ(qortest::read_file(shtdbmgr::sheet_file(2)), before);
}

TEST(Flsvc, SheetsAndTheirFileLists) {
  qortest::TempWorkspace ws;
  // Set before the first new sheet, because 46 files it at this position; 43 and 45 read the same
  // 2 and 5 back below.
  flsvc::set_position(2, 5);
  int16_t s = Blk(46).i16(2, 1).i16(4, 3).run().r16(6);
  ASSERT_GT(s, 0);
  // This second sheet stays in the cabinet, which is why the count below is 2, and 1 after the
  // removal.
  EXPECT_NE(Blk(46).i16(2, 1).i16(4, 0).run().r16(6), s) << "each new sheet has its own number";
  EXPECT_EQ(Blk(614).i16(2, s).run().r16(4), 3);
  Blk(601).i16(2, s).i16(4, 12).run();
  Blk(603).i16(2, s).text(4, "  user  ").run();
  Blk(605).i16(2, s).text(4, "note").run();
  Blk(609).i16(2, s).text(4, "SUB\\A.DWG").run();
  EXPECT_EQ(Blk(600).i16(2, s).run().r16(4), 12);
  EXPECT_EQ(Blk(602).i16(2, s).run().rtext(4), "  user  ");
  EXPECT_EQ(Blk(604).i16(2, s).run().rtext(4), "note");
  EXPECT_EQ(Blk(608).i16(2, s).run().rtext(4), "SUB\\A.DWG");
  for (auto name : {"hdtA", "dupB", "hdtC"}) Blk(611).i16(2, s).text(4, name).run();
  EXPECT_EQ(Blk(613).i16(2, s).run().r16(4), 3);
  Blk(612).i16(2, s).i16(4, 1).run();
  EXPECT_EQ(Blk(613).i16(2, s).run().r16(4), 2);
  EXPECT_EQ(Blk(610).i16(2, s).i16(4, 1).run().rtext(6), "dupB") << "later items move up";
  EXPECT_EQ(Blk(610).i16(2, s).i16(4, 2).run().rtext(6), "hdtC");
  Blk(616).i16(2, s).i16(4, -7).run();
  EXPECT_EQ(Blk(615).i16(2, s).run().r16(4), -7);

  // The cabinet place of the new sheet, and its removal.
  EXPECT_EQ(Blk(43).i16(2, 1).run().r16(4), 2);
  EXPECT_EQ(Blk(45).i16(2, 1).i16(4, 2).run().r16(6), 5);
  EXPECT_EQ(Blk(23).i16(2, 1).i16(4, 2).i16(6, 5).run().r16(8), 2);
  EXPECT_EQ(Blk(38).i16(2, 1).i16(4, 2).i16(6, 5).i16(8, 1).run().r16(10), s);
  // The reverse lookup: from a sheet number to its two-part position and its index there.
  Blk sch(47);
  sch.i16(2, 1).i16(4, s).run();
  EXPECT_EQ(sch.r16(6), 2);
  EXPECT_EQ(sch.r16(8), 5);
  EXPECT_EQ(sch.r16(10), 1);
  // Removing the cabinet entry also deletes the sheet itself.
  Blk(20).i16(2, 1).i16(4, 2).i16(6, 5).i16(8, 1).run();
  EXPECT_FALSE(flsvc::has_sheet(s));
  EXPECT_EQ(Blk(23).i16(2, 1).i16(4, 2).i16(6, 5).run().r16(8), 1);
  // Sets on a sheet that does not exist make none.
  Blk(603).i16(2, 999).text(4, "x").run();
  EXPECT_FALSE(flsvc::has_sheet(999));
}

TEST(Flsvc, FileDeletionStaysInsideTheServiceFolders) {
  qortest::TempWorkspace ws;
  flsvc::set_folder(6, "B:\\FORM6");
  auto dir = ws.drive('B') / "FORM6";
  qortest::write_file(dir / "ABCD0001.HAN", "x");
  qortest::write_file(ws.drive('B') / "KEEP.TXT", "x");
  // Offset 2 holds 0 going in and the result coming out: 0 when deleted, -1 when not.
  auto del = [](const std::string& path) {
    return Blk(3002).i16(2, 0).text(4, path).run().r16(2);
  };
  EXPECT_EQ(del("B:\\FORM6\\ABCD0001.HAN"), 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "ABCD0001.HAN"));
  EXPECT_EQ(del("B:\\FORM6\\ABCD0001.HAN"), -1) << "already gone";
  // Begins with the service folder but resolves to KEEP.TXT one level above it.
  EXPECT_EQ(del("B:\\FORM6\\..\\KEEP.TXT"), -1);
  EXPECT_EQ(del("B:\\KEEP.TXT"), -1) << "outside every folder of the service";
  EXPECT_EQ(del("B:\\FORM6\\"), -1);
  EXPECT_TRUE(std::filesystem::exists(ws.drive('B') / "KEEP.TXT"));
}

TEST(Flsvc, TextsAreCutToTheirCapacity) {
  qortest::TempWorkspace ws;
  flsvc::Sheet sh;
  // 16 characters, of which the field keeps the first 12.
  sh.data_name = "ABCDEFGHIJKLMNOP";
  flsvc::put_sheet(1, sh);
  EXPECT_EQ(Blk(608).i16(2, 1).run().rtext(4), "ABCDEFGHIJKL");
  // A sheet number -1 is sheet 65535.
  flsvc::put_sheet(-1, sh);
  // i16 narrows 0xFFFF to -1, the number used in put_sheet.
  EXPECT_EQ(Blk(608).i16(2, 0xFFFF).run().rtext(4), "ABCDEFGHIJKL");
}

}  // namespace

namespace {

// Clients in several processes making sheets at once: every sheet gets a
// number of its own and a place in the cabinet.
TEST(Flsvc, ConcurrentClientsInSeveralProcessesGetSheetsOfTheirOwn) {
  qortest::TempWorkspace ws;
  constexpr int kProcs = 3, kEach = 8;
  std::vector<pid_t> pids;
  for (int p = 0; p < kProcs; ++p) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child leaves through _exit so that the destructors of the workspace it shares with the
    // parent do not run in it.
    if (pid == 0) {
      for (int i = 0; i < kEach; ++i) Blk(46).i16(4, 3).run();
      ::_exit(0);
    }
    pids.push_back(pid);
  }
  for (pid_t pid : pids) {
    int code = qor::proc::wait(pid, 60000);
    // A negative code means no normal exit was seen, so the child is stopped before the cabinet is
    // counted.
    if (code < 0) qor::proc::terminate(pid);
    EXPECT_EQ(code, 0);
  }
  Blk top(43);
  top.run();
  Blk inner(45);
  inner.run();
  Blk count(23);
  count.i16(4, top.r16(4)).i16(6, inner.r16(6)).run();
  EXPECT_EQ(count.r16(8), kProcs * kEach);
  std::set<int> sheets;
  // The set drops duplicates, so it reaches 3 * 8 = 24 only if no two entries share a sheet
  // number.
  for (int i = 1; i <= kProcs * kEach; ++i) sheets.insert(Blk(38).i16(4, top.r16(4)).i16(6, inner.r16(6)).i16(8, i).run().r16(10));
  EXPECT_EQ(sheets.size(), size_t(kProcs * kEach));
}

}  // namespace
