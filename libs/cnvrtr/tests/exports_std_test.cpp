// The standard build's exports: the checks of a run in their order and the
// log entries of the runs on the host's drawing, names too long for the
// export, the free-space rule, readers that fail leaving the target as it
// was, and drawings through TUF and DXF from and into the host's drawing
// (lent through the drawing server registered in this process).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "cnvrtr/cnvrtr_std.h"
#include "core/drawclass.h"
#include "core/entry.h"
#include "core/logfile.h"
#include "core/result_codes.h"
#include "dxf_readers.h"
#include "dxfin/blktable.h"
#include "exports_support.h"
#include "qcore/paths.h"
#include "qortest/tempdir.h"
#include "y4conlib/console.h"
#include "y4dbcal/layerdata.h"
#include "y4dbcal/server.h"
#include "y4nubexd/nubex.h"

namespace {

using namespace cnvrtr;
using cnvtest::host;

// A DXF of one line from (0, 0) to (5, 5), without header or extents.
const char kLineDxf[] =
    "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n0\r\n 20\r\n0\r\n"
    " 11\r\n5\r\n 21\r\n5\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n";

class ExportsStd : public cnvtest::ExportsDrawing {
 protected:
  void SetUp() override {
    ExportsDrawing::SetUp();
    std::filesystem::create_directories(ws.root() / "drives" / "E");
  }
  void TearDown() override {
    if (lent_) {
      DB_CLOSE(hostcb);
      nubex::unregister_server(y4dbcal::kServerName);
      nubex::reset_process_state();
      ::unsetenv("QOR_LENT_DRAWING");
    }
    qor::con::reset();
    ExportsDrawing::TearDown();
  }
  // Lends a copy of the fixture drawing (or an empty drawing) at `path` as
  // the host's drawing and opens it into `hostcb`.
  void lend(const char* path, bool empty = false) {
    if (lent_) {
      DB_CLOSE(hostcb);
      nubex::unregister_server(y4dbcal::kServerName);
    }
    std::filesystem::create_directories(host(path).parent_path());
    if (empty) {
      drawfix::Builder b(path);
      ASSERT_TRUE(b.ok());
    } else {
      std::filesystem::copy_file(host(kPath), host(path), std::filesystem::copy_options::overwrite_existing);
    }
    ::setenv("QOR_LENT_DRAWING", path, 1);
    nubex::register_server(y4dbcal::kServerName, y4dbcal::make_server());
    lent_ = true;
    ASSERT_EQ(DB_OPEN(hostcb, "********"), 0);
  }
  void drives(const std::string& free_marks) {
    qortest::write_file(ws.root() / "settings" / "drives.ini", "[PROTECT]\nD=1\n[FREE]\n" + free_marks);
  }
  std::string log() { return qortest::read_file(host(log_name())); }
  void clear_log() { std::filesystem::remove(host(log_name())); }
  // Files of drive B, for "nothing made".
  std::map<std::string, uintmax_t> drive_b() {
    std::map<std::string, uintmax_t> files;
    for (auto& e : std::filesystem::recursive_directory_iterator(host("B:\\")))
      if (e.is_regular_file()) files[e.path().string()] = e.file_size();
    return files;
  }

  uint8_t hostcb[kDbcalDbcbSize] = {};
  bool lent_ = false;
};

// The checks of the run table in their order, with what each export does
// after a failed check: no file made, the runs on the host's drawing
// logging theirs, no work file left.
TEST_F(ExportsStd, ChecksInTheirOrderAndNothingMade) {
  ASSERT_NO_FATAL_FAILURE(lend("B:\\HOST.DRW"));
  const std::string long_name = "B:\\" + std::string(77, 'L') + ".TUF";  // 84 characters
  enum Export { ToTuf, FromTuf, ToDxf, FromDxf, CurToTuf, TufToCur, CurToDxf, DxfToCur };
  struct Case {
    const char* what;
    Export ex;
    std::string source, target;
    int32_t rtn;
    bool logged;
  } cases[] = {
      {"target drive missing, source missing too", ToTuf, "B:\\NONE.DRW", "Q:\\X.TUF", 1100, false},
      {"target drive missing (new drawing)", FromDxf, "B:\\NONE.DXF", "Q:\\X.DRW", 1100, false},
      {"target drive missing (host to TUF)", CurToTuf, "", "Q:\\X.TUF", 1100, false},
      {"target drive missing (host to DXF)", CurToDxf, "", "Q:\\X.DXF", 1100, true},
      {"source drive missing", FromTuf, "Q:\\X.TUF", "B:\\X.DRW", 1100, false},
      {"source drive missing (DXF into host)", DxfToCur, "Q:\\X.DXF", "", 1100, true},
      {"read-only target, source missing", ToTuf, "B:\\NONE.DRW", "D:\\X.TUF", 1101, false},
      {"read-only target (new drawing)", FromDxf, "B:\\NONE.DXF", "D:\\X.DRW", 1101, false},
      {"read-only target (host to DXF)", CurToDxf, "", "D:\\X.DXF", 1101, true},
      {"read-only target (host to TUF)", CurToTuf, "", "D:\\X.TUF", 1101, false},
      {"missing source to TUF", ToTuf, "B:\\NONE.DRW", "B:\\X.TUF", 1103, false},
      {"missing source to DXF", ToDxf, "B:\\NONE.DRW", "B:\\X.DXF", 1103, false},
      {"missing TUF", FromTuf, "B:\\NONE.TUF", "B:\\X.DRW", 1103, false},
      {"missing DXF", FromDxf, "B:\\NONE.DXF", "B:\\X.DRW", 1103, false},
      {"missing TUF (into host)", TufToCur, "B:\\NONE.TUF", "", 1103, false},
      {"missing DXF (into host)", DxfToCur, "B:\\NONE.DXF", "", 1103, true},
      // A name the export cannot hold is refused, never cut to another name.
      {"target name too long", ToTuf, kPath, long_name, 1103, true},
      {"source name too long", FromTuf, long_name, "B:\\X.DRW", 1103, true},
      {"target name too long (host to DXF)", CurToDxf, "", long_name, 1103, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_log();
    const auto before = drive_b();
    const qor::PStr src(c.source), dst(c.target);
    // The names as the caller hands them, past 80 characters too.
    uint8_t s[256] = {}, d[256] = {};
    s[0] = uint8_t(c.source.size()), d[0] = uint8_t(c.target.size());
    c.source.copy(reinterpret_cast<char*>(s + 1), c.source.size());
    c.target.copy(reinterpret_cast<char*>(d + 1), c.target.size());
    int32_t rtn = 0;
    switch (c.ex) {
      case ToTuf: EXTDRAFT2TUFCONVERT(s, d, true, &rtn); break;
      case FromTuf: TUF2NEWDRAFTCONVERT(s, d, true, &rtn); break;
      case ToDxf: EXTDRAFT2DXFCONVERT(s, d, 0, false, true, &rtn); break;
      case FromDxf: DXF2NEWDRAFTCONVERT(s, d, true, 297, 420, 0, false, 1.0, false, true, &rtn); break;
      case CurToTuf: CURDRAFT2TUFCONVERT(hostcb, d, true, &rtn); break;
      case TufToCur: TUF2CURDRAFTCONVERT(hostcb, s, true, &rtn); break;
      case CurToDxf: CURDRAFT2DXFCONVERT(hostcb, d, 0, false, true, &rtn); break;
      case DxfToCur: DXF2CURDRAFTCONVERT(hostcb, s, 0, false, 1.0, false, true, &rtn); break;
    }
    EXPECT_EQ(rtn, c.rtn);
    EXPECT_EQ(drive_b(), before);
    if (c.logged) {
      const std::string l = log();
      EXPECT_NE(l.find("####,S080,DXF/DWG converter error logfile\r\nCODE,S080," + std::to_string(c.rtn) +
                       "\r\nMSGS,S080,"),
                std::string::npos)
          << l;
    } else {
      EXPECT_FALSE(std::filesystem::exists(host(log_name())));
    }
    expect_clean();
  }
  EXPECT_EQ(kinds_of(hostcb), fixture_kinds());
  EXPECT_FALSE(GET_ZUMEN_UPDATE_FLG(hostcb));
}

// A new drawing file is written when the free units of its drive, with
// those of the file it replaces, hold it; otherwise 1102 and the old file
// stays as it was.
TEST_F(ExportsStd, FreeSpaceRuleForNewDrawings) {
  const qor::PStr drw(kPath), tuf("B:\\OUT.TUF"), ref("B:\\REF.DRW"), target("E:\\NEW.DRW");
  int32_t rtn = -1;
  EXTDRAFT2TUFCONVERT(&drw.len, &tuf.len, false, &rtn);
  ASSERT_EQ(rtn, 0);
  TUF2NEWDRAFTCONVERT(&tuf.len, &ref.len, false, &rtn);
  ASSERT_EQ(rtn, 0);
  const int units = int((std::filesystem::file_size(host("B:\\REF.DRW")) + 1023) / 1024);
  ASSERT_GT(units, 5);

  drives("E=" + std::to_string(units - 1) + "\n");
  TUF2NEWDRAFTCONVERT(&tuf.len, &target.len, false, &rtn);
  EXPECT_EQ(rtn, ERROR_DISK_FREE_SIZE);
  EXPECT_FALSE(std::filesystem::exists(host("E:\\NEW.DRW")));
  expect_clean();

  // An old file of 4,000 bytes counts its 4 units as free.
  const std::string old(4000, 'o');
  qortest::write_file(host("E:\\NEW.DRW"), old);
  drives("E=" + std::to_string(units - 5) + "\n");
  TUF2NEWDRAFTCONVERT(&tuf.len, &target.len, false, &rtn);
  EXPECT_EQ(rtn, ERROR_DISK_FREE_SIZE);
  EXPECT_EQ(qortest::read_file(host("E:\\NEW.DRW")), old);
  drives("E=" + std::to_string(units - 4) + "\n");
  TUF2NEWDRAFTCONVERT(&tuf.len, &target.len, false, &rtn);
  EXPECT_EQ(rtn, 0);
  EXPECT_EQ(kinds("E:\\NEW.DRW"), fixture_kinds());
  expect_clean();
}

// A reader that fails keeps its code and leaves the target file as it was.
TEST_F(ExportsStd, FailedReaderLeavesTheTarget) {
  qortest::write_file(host("B:\\V2.TUF"), "VER,2.0\r\nPEN,3\r\n");
  std::string blocks = "  0\r\nSECTION\r\n  2\r\nBLOCKS\r\n";
  for (int i = 0; i <= dxfin::kBlockMax; ++i)
    blocks += "  0\r\nBLOCK\r\n  2\r\nB" + std::to_string(i) + "\r\n 10\r\n0\r\n 20\r\n0\r\n  0\r\nENDBLK\r\n";
  qortest::write_file(host("B:\\FULL.DXF"), blocks + "  0\r\nENDSEC\r\n" + std::string(kLineDxf));
  const std::string old = "an older drawing";
  const qor::PStr v2("B:\\V2.TUF"), full("B:\\FULL.DXF"), target("B:\\OLD.DRW"), fresh("B:\\FRESH.DRW");
  struct Case {
    const char* what;
    std::function<void(const qor::PStr&, int32_t*)> run;
    int32_t rtn;
  } cases[] = {
      {"TUF of version 2.0", [&](const qor::PStr& t, int32_t* r) { TUF2NEWDRAFTCONVERT(&v2.len, &t.len, false, r); },
       ERROR_OUTOFSUPPORT_VER},
      {"DXF with too many blocks",
       [&](const qor::PStr& t, int32_t* r) {
         DXF2NEWDRAFTCONVERT(&full.len, &t.len, false, 297, 420, 0, false, 1.0, false, false, r);
       },
       DXFIN_ERROR_BLOCK_OVER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qortest::write_file(host("B:\\OLD.DRW"), old);
    int32_t rtn = 0;
    c.run(target, &rtn);
    EXPECT_EQ(rtn, c.rtn);
    EXPECT_EQ(qortest::read_file(host("B:\\OLD.DRW")), old);
    c.run(fresh, &rtn);
    EXPECT_EQ(rtn, c.rtn);
    EXPECT_FALSE(std::filesystem::exists(host("B:\\FRESH.DRW")));
    expect_clean();
  }
}

// The capacity a drawing file was made with (the first word of its area
// table).
int capacity_of(const std::filesystem::path& file) {
  const std::string head = qortest::read_file(file).substr(0, 514);
  return head.size() < 514 ? -1 : uint8_t(head[512]) | uint8_t(head[513]) << 8;
}

// A new drawing takes the size class its DXF file needs: a small file the
// smallest; a file of short lines, which the estimate from its size puts
// in the smallest class, fills that and is read again into the next class,
// every line kept and no log of the attempt left; a file that even the
// largest class cannot hold is refused before it is read (a sparse file
// of zeros: read, it would be no DXF), with its size in the log.
TEST_F(ExportsStd, NewDrawingTakesTheClassItsDxfNeeds) {
  qortest::write_file(host("B:\\LINE.DXF"), kLineDxf);
  constexpr int kLines = 200000;
  std::string lines = "  0\nSECTION\n  2\nENTITIES\n";
  lines.reserve(size_t(kLines) * 40);
  for (int i = 0; i < kLines; ++i)
    lines += "0\nLINE\n8\n0\n10\n" + std::to_string(i % 1000) + "\n20\n" + std::to_string(i / 1000) +
             "\n11\n-1\n21\n-1\n";
  qortest::write_file(host("B:\\LINES.DXF"), lines + "  0\nENDSEC\n  0\nEOF\n");
  ASSERT_EQ(dxf_capacity(int64_t(lines.size())), 4000);
  const std::filesystem::path huge = host("B:\\HUGE.DXF");
  qortest::write_file(huge, "");
  std::filesystem::resize_file(huge, uintmax_t{32000} * 32768 + 1);
  const qor::PStr line("B:\\LINE.DXF"), many("B:\\LINES.DXF"), big("B:\\HUGE.DXF"), out("B:\\NEW.DRW");
  struct Case {
    const qor::PStr& dxf;
    int32_t rtn;
    int capacity;  // of the drawing made; 0: none made
    int lines;
  } cases[] = {{line, 0, 4000, 1}, {many, 0, 8000, kLines}, {big, ERROR_DISK_FREE_SIZE, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dxf.str());
    clear_log();
    std::filesystem::remove(host("B:\\NEW.DRW"));
    int32_t rtn = -1;
    DXF2NEWDRAFTCONVERT(&c.dxf.len, &out.len, false, 297, 420, 0, false, 1.0, false, false, &rtn);
    EXPECT_EQ(rtn, c.rtn);
    expect_clean();
    if (c.capacity == 0) {
      EXPECT_FALSE(std::filesystem::exists(host("B:\\NEW.DRW")));
      EXPECT_NE(log().find(qor::PStr("ＤＸＦファイルが大きすぎて図面に入りません（1048576001バイト）").str()),
                std::string::npos);
      continue;
    }
    EXPECT_EQ(capacity_of(host("B:\\NEW.DRW")), c.capacity);
    EXPECT_EQ(kinds("B:\\NEW.DRW"), (std::map<int, int>{{PKD_Line, c.lines}}));
    EXPECT_EQ(log().find(qor::PStr("図面に空きがない").str()), std::string::npos);
  }
}

// A drawing file that does not open as a drawing runs no writer.
TEST_F(ExportsStd, DrawingThatDoesNotOpenRunsNoDriver) {
  // Every drawing slot of the process taken: the copy does not open.
  std::vector<std::array<uint8_t, kDbcalDbcbSize>> held;
  for (int i = 0; i < 64; ++i) {
    std::array<uint8_t, kDbcalDbcbSize> cb{};
    const std::string name = "B:\\HELD" + std::to_string(i) + ".DRW";
    if (DB_OPEN_LONG(cb.data(), name.c_str()) != 0) break;
    held.push_back(cb);
  }
  ASSERT_LT(held.size(), 64u);
  const qor::PStr drw(kPath), tuf("B:\\OUT.TUF"), dxf("B:\\OUT.DXF");
  int32_t rtn = 0;
  EXTDRAFT2TUFCONVERT(&drw.len, &tuf.len, false, &rtn);
  EXPECT_NE(rtn, 0);
  EXTDRAFT2DXFCONVERT(&drw.len, &dxf.len, 0, false, false, &rtn);
  EXPECT_NE(rtn, 0);
  EXPECT_FALSE(std::filesystem::exists(host("B:\\OUT.TUF")));
  EXPECT_FALSE(std::filesystem::exists(host("B:\\OUT.DXF")));
  for (auto& cb : held) DB_CLOSE(cb.data());
  // A host's control block with no drawing behind it saves nothing: no
  // copy, no DXF.
  uint8_t none[kDbcalDbcbSize] = {};
  qor::st_i16(none + kDbcalDbIdOffset, -1);
  CURDRAFT2DXFCONVERT(none, &dxf.len, 0, false, false, &rtn);
  EXPECT_EQ(rtn, ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(std::filesystem::exists(host("B:\\OUT.DXF")));
  expect_clean();
}

// The host's drawing through TUF and DXF into new drawings and into
// another host drawing; the paper of new drawings from DXF.
TEST_F(ExportsStd, HostDrawingThroughTufAndDxf) {
  ASSERT_NO_FATAL_FAILURE(lend("B:\\HOST.DRW"));
  // A name of 80 characters, the longest an export takes.
  const std::string tuf_name = "B:\\" + std::string(73, 'T') + ".TUF";
  ASSERT_EQ(tuf_name.size(), 80u);
  const qor::PStr tuf(tuf_name), dxf("B:\\OUT.DXF"), from_tuf("B:\\TUF.DRW"), from_dxf("B:\\DXF.DRW");
  int32_t rtn = -1;
  CURDRAFT2TUFCONVERT(hostcb, &tuf.len, true, &rtn);
  ASSERT_EQ(rtn, 0);
  expect_clean();
  CURDRAFT2DXFCONVERT(hostcb, &dxf.len, 0, false, true, &rtn);
  ASSERT_EQ(rtn, 0);
  cnvtest::expect_read_whole(host("B:\\OUT.DXF"));
  expect_clean();
  TUF2NEWDRAFTCONVERT(&tuf.len, &from_tuf.len, true, &rtn);
  ASSERT_EQ(rtn, 0);
  EXPECT_EQ(kinds("B:\\TUF.DRW"), fixture_kinds());
  DXF2NEWDRAFTCONVERT(&dxf.len, &from_dxf.len, false, 297, 420, 0, false, 1.0, false, true, &rtn);
  ASSERT_EQ(rtn, 0);
  expect_clean();
  EXPECT_EQ(kinds("B:\\DXF.DRW"), fixture_kinds());
  EXPECT_EQ(paper("B:\\DXF.DRW"), std::make_pair(420.0, 297.0));  // A3 landscape

  // Into an empty host drawing, which keeps its own paper.
  ASSERT_NO_FATAL_FAILURE(lend("B:\\EMPTY1.DRW", true));
  SET_PSIZE(hostcb, 0, 0, 594, 420);
  TUF2CURDRAFTCONVERT(hostcb, &tuf.len, true, &rtn);
  ASSERT_EQ(rtn, 0);
  expect_clean();
  EXPECT_EQ(kinds_of(hostcb), fixture_kinds());
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  GET_PSIZE(hostcb, &x1, &y1, &x2, &y2);
  EXPECT_EQ(std::make_pair(x2 - x1, y2 - y1), std::make_pair(594.0, 420.0));
  ASSERT_NO_FATAL_FAILURE(lend("B:\\EMPTY2.DRW", true));
  rtn = 7;
  DXF2CURDRAFTCONVERT(hostcb, &dxf.len, 0, false, 1.0, false, true, &rtn);
  ASSERT_EQ(rtn, 0);
  expect_clean();
  EXPECT_EQ(kinds_of(hostcb), fixture_kinds());
}

// AutoSize starts from A0 landscape whatever SizH and SizW say; a DXF
// without extents keeps that paper.
TEST_F(ExportsStd, AutoSizeStartsFromA0) {
  qortest::write_file(host("B:\\LINE.DXF"), kLineDxf);
  const qor::PStr dxf("B:\\LINE.DXF"), a("B:\\AUTO.DRW"), b("B:\\A3.DRW");
  int32_t rtn = -1;
  DXF2NEWDRAFTCONVERT(&dxf.len, &a.len, true, 297, 420, 0, false, 1.0, false, false, &rtn);
  ASSERT_EQ(rtn, 0);
  EXPECT_EQ(paper("B:\\AUTO.DRW"), std::make_pair(1189.0, 841.0));
  DXF2NEWDRAFTCONVERT(&dxf.len, &b.len, false, 297, 420, 0, false, 1.0, false, false, &rtn);
  ASSERT_EQ(rtn, 0);
  EXPECT_EQ(paper("B:\\A3.DRW"), std::make_pair(420.0, 297.0));
  EXPECT_EQ(kinds("B:\\A3.DRW"), (std::map<int, int>{{PKD_Line, 1}}));
  expect_clean();
}

// The host's drawing with changes not yet saved, on a long path: the DXF
// holds them, the drawing stays marked changed with its elements as they
// were, and a hidden layer is not written.
TEST_F(ExportsStd, HostDrawingToDxfKeepsItsState) {
  ASSERT_NO_FATAL_FAILURE(lend("B:\\HOSTS\\DRAWINGS OF THE ROAD\\HOST.DRW"));
  const qor::PStr three("");
  uint8_t block72[72] = {};
  DEF_LAYER(hostcb, 3, &three.len, 0, 0, block72);
  cnvrtr::shape s = cnvtest::record(PKD_Circle);
  s.circle.layno = 3;
  s.circle.X = 50, s.circle.y = 50, s.circle.R = 5;
  DB_EOF(hostcb);
  ASSERT_EQ(cnvrtr::DB_WRITE_EX(hostcb, &s), 0);
  DB_SKP(hostcb);
  ASSERT_TRUE(GET_ZUMEN_UPDATE_FLG(hostcb));
  std::map<int, int> want = fixture_kinds();
  ++want[PKD_Circle];
  auto circles = [&](const char* name) {
    const std::vector<std::string> p = cnvtest::pairs(qortest::read_file(host(name)));
    return std::count(p.begin(), p.end(), "0=CIRCLE");
  };

  const qor::PStr shown("B:\\SHOWN.DXF"), hidden("B:\\HIDDEN.DXF");
  int32_t rtn = -1;
  CURDRAFT2DXFCONVERT(hostcb, &shown.len, 0, false, false, &rtn);
  ASSERT_EQ(rtn, 0);
  EXPECT_EQ(circles("B:\\SHOWN.DXF"), 2);
  cnvtest::expect_read_whole(host("B:\\SHOWN.DXF"));
  EXPECT_TRUE(GET_ZUMEN_UPDATE_FLG(hostcb));
  EXPECT_EQ(kinds_of(hostcb), want);

  LAY_DISP(hostcb, 3, 0);
  CURDRAFT2DXFCONVERT(hostcb, &hidden.len, 0, false, false, &rtn);
  ASSERT_EQ(rtn, 0);
  EXPECT_EQ(circles("B:\\HIDDEN.DXF"), 1);
  cnvtest::expect_read_whole(host("B:\\HIDDEN.DXF"));
  EXPECT_EQ(kinds_of(hostcb), want);
  expect_clean();
}

// The condition exports: the call-out leaves rtn as the caller put it; the
// screen for a new drawing answers -1 when it is left, with the values as
// they came and no drawing left behind.
TEST_F(ExportsStd, ConditionExports) {
  ASSERT_NO_FATAL_FAILURE(lend("B:\\HOST.DRW"));
  qor::con::use_script("key cancel\nkey cancel\nkey cancel\n");
  const qor::PStr dxf("B:\\OUT.DXF");
  int32_t rtn = 1234;
  DXFINOUTCNVJKNSET(hostcb, 0, &dxf.len, &rtn);
  EXPECT_EQ(rtn, 1234);

  bool auto_size = false, auto_scale = true;
  double w = 420, h = 297, scale = 2.5;
  int32_t kei = 1;
  rtn = 5;
  DXF2NEWDRAFTJOKEN(&auto_size, &w, &h, &auto_scale, &scale, &kei, &rtn);
  EXPECT_EQ(rtn, -1);
  EXPECT_FALSE(auto_size);
  EXPECT_TRUE(auto_scale);
  EXPECT_EQ(w, 420);
  EXPECT_EQ(h, 297);
  EXPECT_EQ(scale, 2.5);
  EXPECT_EQ(kei, 1);
  expect_clean();

  // The screen for a drawing file runs after the checks of a run on it.
  const qor::PStr missing("B:\\NONE.DRW"), drw(kPath);
  EXTDRAFT2DXFJOKEN(&missing.len, &kei, &rtn);
  EXPECT_EQ(rtn, ERROR_FILE_NOT_FOUND);
  rtn = 5;
  EXTDRAFT2DXFJOKEN(&drw.len, &kei, &rtn);
  EXPECT_EQ(rtn, -1);
  EXPECT_EQ(kei, 1);
  expect_clean();
}

}  // namespace
