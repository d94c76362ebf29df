// PRNDBMAK as a program: a fixture drawing into a print database through
// the manager DFKEEPER (started by the client from the print system's
// folder), read back with DFACCESS and the extension reader; dash
// expansion on and off, a nested placement, a hatched fill; the trace
// lines caught on the monitor pipe.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "dfaccess/dfaccess.h"
#include "drawfix/composite.h"
#include "drawfix/drawfix.h"
#include "drawfix/stored.h"
#include "prntools/pipe.h"
#include "qcore/clock.h"
#include "qcore/owner.h"
#include "qcore/paths.h"
#include "qcore/process.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qcore/writer_lock.h"
#include "qortest/file_limit.h"
#include "qortest/run.h"
#include "qortest/tempdir.h"
#include "y1cpdb/layout.h"

namespace {

namespace fs = std::filesystem;

const std::string kGolden = std::string(std::getenv("QOR_SOURCE")) + "/tests/e2e_prndbmak/golden/";

uint8_t* raw(db_element_ex& r) { return reinterpret_cast<uint8_t*>(&r); }

// The trace lines of the run, caught on the monitor pipe.
class Monitor {
 public:
  Monitor() {
    fd_ = prntools::pipe_listen("\\PIPE\\DBGPRT\\TQDMON");
    thread_ = std::thread([this] {
      for (;;) {
        int c = prntools::pipe_accept(fd_);
        if (c < 0 || stop_) {
          if (c >= 0) prntools::pipe_close(c);
          return;
        }
        char buf[300];
        long n = prntools::pipe_read(c, buf, sizeof buf);
        prntools::pipe_close(c);
        std::lock_guard<std::mutex> l(m_);
        if (n > 0) lines_.emplace_back(buf, strnlen(buf, static_cast<size_t>(n)));
      }
    });
  }
  ~Monitor() {
    // QOR_PRNDBMAK_TRACE=1 shows the run's trace lines.
    if (std::getenv("QOR_PRNDBMAK_TRACE"))
      for (const auto& l : lines_) std::fprintf(stderr, "%s\n", qor::cp932_to_utf8(l).c_str());
    stop_ = true;
    prntools::pipe_close(prntools::pipe_open("\\PIPE\\DBGPRT\\TQDMON"));
    thread_.join();
    prntools::pipe_unlisten(fd_, "\\PIPE\\DBGPRT\\TQDMON");
  }
  // Lines still queued on the pipe are waited for, up to 3 s.
  bool saw(const std::string& part) {
    for (int i = 0; i < 300; ++i) {
      {
        std::lock_guard<std::mutex> l(m_);
        for (const auto& s : lines_)
          if (s.find(part) != std::string::npos) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

 private:
  int fd_ = -1;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex m_;
  std::vector<std::string> lines_;
};

// The programs where the print system looks for them ("A:").
void install_programs(const qortest::TempWorkspace& ws) {
  const std::string bin = std::getenv("QOR_BIN");
  fs::create_directories(ws.drive('A'));
  for (const char* p : {"DFKEEPER", "DFCHECKR"}) fs::create_symlink(bin + "/" + p, ws.drive('A') / p);
}

// No time limit; the standard error caught.
qortest::RunOptions stderr_caught() {
  qortest::RunOptions o;
  o.err = qortest::Err::Capture;
  o.limit_ms = -1;
  return o;
}

int prndbmak(std::vector<std::string> args) {
  args.insert(args.begin(), std::string(std::getenv("QOR_BIN")) + "/PRNDBMAK");
  return qor::proc::run(args);
}

db_element_ex line_kind6(double x1, double y1, double x2, double y2) {
  db_element_ex r = drawfix::line_rec(x1, y1, x2, y2, 2);
  qor::st_i16(raw(r) + DFA_EX_LKIND, 6);
  raw(r)[DFA_EX_SEGCNT] = 2;
  float segs[2] = {2, 1};
  std::memcpy(raw(r) + DFA_EX_SEGS, segs, sizeof segs);
  return r;
}

// A drawing of the kinds the builder writes, a dashed line, a placement
// inside a placement and a hatched fill.
void make_drawing(const char* path) {
  drawfix::Builder b(path);
  ASSERT_TRUE(b.ok());
  b.point(1, 2);
  b.line(0, 0, 10, 0);
  b.add(line_kind6(0, 5, 10, 5));
  b.circle(5, 5, 2);
  b.polyline({{0, 0}, {3, 4}, {6, 0}});
  b.text(1, 1, "図面");
  int32_t inner = drawfix::add_block(b, {drawfix::member_line(b, 0, 0, 1, 0)});
  drawfix::Stored nested = drawfix::insert_rec(4, att_pnt(&b.cb(), 1), inner, 10, 0, 0, 1, 1);
  qor::st_i16(nested.bytes.data(), 75);
  int32_t outer = drawfix::add_block(b, {nested});
  drawfix::add_insert(b, outer, 100, 50, 0, 2, 2, 3);
  db_element_ex fill = drawfix::line_rec(0, 0, 0, 0);
  fill.kind = 16;
  qor::st_i16(raw(fill) + DFA_EX_FACE1, 5);
  qor::st_i16(raw(fill) + DFA_EX_FACE2, static_cast<int16_t>(0x8001));
  std::vector<uint8_t> recs(100, 0);
  qor::st_i16(&recs[0], 4);
  qor::st_i16(&recs[50], 4);
  for (int k = 0; k < 2; ++k) {
    qor::st_f64(&recs[50 * k + 2], 5);
    qor::st_f64(&recs[50 * k + 10], 5);
    qor::st_f64(&recs[50 * k + 18], 3);
  }
  b.add(fill, recs.data(), recs.size());
  // A dashed leader with arrows at both ends, an ellipse and a Bezier curve.
  db_element_ex leader = line_kind6(0, 0, 0, 0);
  leader.kind = 10;
  std::memset(raw(leader) + 307, 0, sizeof leader - 307);
  qor::st_i16(raw(leader) + DFA_EX_FACE1, 1);
  qor::st_i16(raw(leader) + DFA_EX_FACE2, 3);
  qor::st_f64(raw(leader) + DFA_EX_ASIZE, 2.5);
  const double leader_pts[6] = {0, 20, 10, 20, 10, 30};
  b.add(leader, leader_pts, sizeof leader_pts);
  db_element_ex ellipse = drawfix::line_rec(0, 0, 0, 0);
  ellipse.kind = 26;
  const double e[7] = {50, 50, 4, 2, 0.5, 0, 0};
  std::memcpy(raw(ellipse) + 307, e, sizeof e);
  raw(ellipse)[363] = 1;
  b.add(ellipse);
  db_element_ex bezier = drawfix::line_rec(0, 0, 0, 0);
  bezier.kind = 27;
  std::memset(raw(bezier) + 307, 0, 9);
  const double bz[8] = {0, 40, 3, 44, 7, 44, 10, 40};
  b.add(bezier, bz, sizeof bz);
  // A fill area bounded by a square with a triangular hole, and one whose
  // pattern (201) is skipped.
  uint8_t name[17] = {4, 'A', 'R', 'E', 'A'};
  db_put_parts_prm_start(&b.cb(), name);
  for (auto l : {drawfix::line_rec(20, 0, 30, 0), drawfix::line_rec(30, 0, 30, 10), drawfix::line_rec(30, 10, 20, 10),
                 drawfix::line_rec(20, 10, 20, 0)})
    db_put_parts_prm(&b.cb(), &l);
  int32_t square = db_put_parts_prm_end(&b.cb());
  name[1] = 'H';
  db_put_parts_prm_start(&b.cb(), name);
  auto tri = drawfix::polyline_rec();
  db_put_parts_prm(&b.cb(), &tri);
  const double tri_pts[8] = {22, 2, 26, 2, 24, 6, 22, 2};
  db_put_parts_prm_data(&b.cb(), tri_pts, sizeof tri_pts);
  int32_t hole = db_put_parts_prm_end(&b.cb());
  drawfix::PaintArea area;
  area.boundaries = {square, -hole};
  area.cx = 25;
  area.cy = 5;
  area.r = 8;
  area.ink = 3;
  area.pattern = 5;
  drawfix::add_paint_area(b, area);
  area.pattern = 201;
  drawfix::add_paint_area(b, area);
  b.close();
}

// One line per element of the print database: kind, layer, pen, line
// kind, the first reals of its values and the length of its data.
std::string dump_elements(const char* path) {
  std::string s;
  dfa_dbcb cb{};
  if (db_open_ex(&cb, path, 2, 1) != 0) return "not a drawing\n";
  db_head(&cb);
  for (;;) {
    int32_t n = 0;
    if (db_rtn(&cb, &n) == 1) break;
    int16_t kind = 0;
    db_get(&cb, &kind, 2);
    db_seek(&cb, n);
    db_element_ex e{};
    db_read_ex2(&cb, &e);
    const uint8_t* r = raw(e);
    int base = (kind < 0 ? -kind : kind) % 50;
    int at = base == 1 ? 8 : base == 7 ? 38 : base == 9 ? 18 : base == 5 ? 311 : base == 11 || base == 12 ? 331 : 307;
    char line[256];
    int k = std::snprintf(line, sizeof line, "%d kind %d layer %d pen %d lkind %d", n, kind, e.layno,
                          qor::ld_i16(r + 6), qor::ld_i16(r + 8));
    for (int i = 0; i < 4 && base != 6 && base != 16 && base != 13; ++i)
      k += std::snprintf(line + k, sizeof line - static_cast<size_t>(k), " %.3f", qor::ld_f64(r + at + 8 * i));
    int16_t rest = 0;
    db_seek(&cb, n);
    db_get(&cb, &kind, 2);
    db_rest_record(&cb, &rest);
    std::snprintf(line + k, sizeof line - static_cast<size_t>(k), " bytes %d\n", rest);
    s += line;
    db_seek(&cb, n);
    db_skp(&cb);
  }
  db_not_update();
  db_close(&cb);
  return s;
}

std::string extension_dump(const char* path) {
  y1cpdb::Extension e;
  if (!y1cpdb::read_extension(path, true, &e)) return "no extension\n";
  return y1cpdb::dump(e);
}

std::string golden(const std::string& name, const std::string& got) {
  std::string file = kGolden + name;
  if (std::getenv("QOR_UPDATE_GOLDEN")) {
    FILE* f = std::fopen(file.c_str(), "wb");
    std::fwrite(got.data(), 1, got.size(), f);
    std::fclose(f);
  }
  return qortest::read_file(file);
}

TEST(Prndbmak, ConvertsADrawingThroughTheManager) {
  qortest::TempWorkspace ws;
  install_programs(ws);
  Monitor monitor;
  make_drawing("B:\\DRAW.001");

  ASSERT_EQ(prndbmak({"B:\\DRAW.001", "B:\\OUT0.PDB", "1", "/D0"}), 0);
  std::string got = dump_elements("B:\\OUT0.PDB") + extension_dump("B:\\OUT0.PDB");
  EXPECT_EQ(got, golden("d0.txt", got));
  // No extension file is left behind; the manager has ended.
  EXPECT_FALSE(fs::exists(qor::host_path("B:\\OUT0.F01").path));
  EXPECT_TRUE(monitor.saw("ハッチング  pid["));
  EXPECT_TRUE(monitor.saw("PRNDBMAK.EXE 処理タイム表示"));

  ASSERT_EQ(prndbmak({"B:\\DRAW.001", "B:\\OUT1.PDB", "1", "/d1"}), 0);
  std::string got1 = dump_elements("B:\\OUT1.PDB") + extension_dump("B:\\OUT1.PDB");
  EXPECT_EQ(got1, golden("d1.txt", got1));
  // Dash expansion: polylines of the dashes, no pattern; the dashed
  // leader's arrows as dimension stubs 0.1 long.
  EXPECT_EQ(got1.find("pattern "), std::string::npos);
  EXPECT_NE(got1.find("kind 11 layer 1 pen 2 lkind 0 0.000 20.000 0.100 20.000"), std::string::npos);
  EXPECT_NE(got1.find("kind 11 layer 1 pen 2 lkind 0 10.000 30.000 10.000 29.900"), std::string::npos);
  EXPECT_NE(got.find("pattern "), std::string::npos);

  // Level 1: the drawing copied, the dashed line written again as its
  // dashes and its copy deleted.
  qortest::write_suite_file("B:\\COND.TXT", "DownLevel1 0\ndownlevel 1\n");
  ASSERT_EQ(prndbmak({"B:\\DRAW.001", "B:\\OUT2.PDB", "1", "B:\\COND.TXT", "/D1"}), 0);
  std::string got2 = dump_elements("B:\\OUT2.PDB") + extension_dump("B:\\OUT2.PDB");
  EXPECT_EQ(got2, golden("level1.txt", got2));

  // A print database is copied through unchanged.
  fs::copy_file(qor::host_path("B:\\OUT0.PDB").path, qor::host_path("B:\\PRINTED.002").path);
  ASSERT_EQ(prndbmak({"B:\\PRINTED.002", "B:\\COPY.PDB", "1"}), 0);
  EXPECT_EQ(qortest::read_file(qor::host_path("B:\\COPY.PDB").path),
            qortest::read_file(qor::host_path("B:\\OUT0.PDB").path));
}

// Strings and circled strings whose attributes carry extras (ratio, slant,
// spacing), under a vertical and a horizontal font, and plain ones: their
// elements, the extras named by the new elements and the fonts.
TEST(Prndbmak, StringsWithExtrasUnderVerticalAndHorizontalFonts) {
  qortest::TempWorkspace ws;
  install_programs(ws);
  {
    drawfix::Builder b("B:\\TEXTS.001");
    ASSERT_TRUE(b.ok());
    const int16_t upright = db_putqorfontinfomation(&b.cb(), "IPAGothic", "IPAGothic");
    const int16_t vertical = db_putqorfontinfomation(&b.cb(), "@IPAMincho", "@IPA明朝");
    ASSERT_GT(upright, 0);
    ASSERT_GT(vertical, 0);
    struct Text {
      int16_t kind, font;
      double size, ratio, slant, spacing;
    } texts[] = {
        {7, vertical, 4.0, 0.5, 10.0, 0.0}, {7, upright, 3.0, 1.0, 0.0, 1.5}, {7, vertical, 2.5, 1.0, 0.0, 0.0},
        {8, vertical, 5.0, 2.0, 0.0, 0.0},  {8, upright, 3.5, 1.0, 0.0, 0.0},
    };
    double y = 0;
    for (const Text& t : texts) {
      const int16_t att = att_symb_detail(&b.cb(), 3, t.font, t.size, t.ratio, t.slant, 0, t.spacing);
      ASSERT_GT(att, 0);
      // kind, layer, view field, attribute; the placing values; the text.
      std::vector<uint8_t> rec(t.kind == 7 ? 48 : 32, 0);
      qor::st_i16(&rec[0], t.kind);
      qor::st_i16(&rec[2], 1);
      qor::st_i16(&rec[6], att);
      qor::st_f64(&rec[8], 1);
      qor::st_f64(&rec[16], y += 10);
      if (t.kind == 7) {
        qor::st_f64(&rec[24], 20);
        qor::st_f64(&rec[32], y);
        qor::st_f64(&rec[40], 0.25);
      } else {
        qor::st_f64(&rec[24], 0.5);
      }
      const std::string text = "文字ABC";
      qor::st_i16(&rec[rec.size() - 2], static_cast<int16_t>(text.size()));
      rec.insert(rec.end(), text.begin(), text.end());
      ASSERT_GT(b.raw(rec.data(), rec.size()), 0);
    }
  }
  ASSERT_EQ(prndbmak({"B:\\TEXTS.001", "B:\\TEXTS.PDB", "1", "/D0"}), 0);
  std::string got = dump_elements("B:\\TEXTS.PDB") + extension_dump("B:\\TEXTS.PDB");
  EXPECT_EQ(got, golden("strings.txt", got));
}

TEST(Prndbmak, RefusesBadInput) {
  qortest::TempWorkspace ws;
  install_programs(ws);
  EXPECT_EQ(prndbmak({"B:\\DRAW.001", "B:\\OUT.PDB"}), 1);
  EXPECT_EQ(prndbmak({"B:\\NONE.DRW", "B:\\OUT.PDB", "1"}), 2);
  qortest::write_suite_file("B:\\SMALL.DRW", std::string(40958, '\0'));
  EXPECT_EQ(prndbmak({"B:\\SMALL.DRW", "B:\\OUT.PDB", "1"}), 3);
  make_drawing("B:\\DRAW.001");
  for (int i = 1; i <= 99; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "B:\\OUT.F%02d", i);
    qortest::write_suite_file(name, "");
  }
  EXPECT_EQ(prndbmak({"B:\\DRAW.001", "B:\\OUT.PDB", "1"}), 4);
  EXPECT_FALSE(fs::exists(qor::host_path("B:\\OUT.PDB").path));
  // Without the manager the pass fails to open the database, and the
  // failed pass leaves no extension file.
  fs::remove(qor::host_path("B:\\OUT.F01").path);
  fs::remove(ws.drive('A') / "DFKEEPER");
  EXPECT_EQ(prndbmak({"B:\\DRAW.001", "B:\\OUT.PDB", "1"}), 21);
  EXPECT_FALSE(fs::exists(qor::host_path("B:\\OUT.F01").path));
}

// Names in a suite folder, sorted ("" when it does not exist).
std::vector<std::string> listing(const char* folder) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(qor::host_path(folder).path, ec)) out.push_back(e.path().filename());
  std::sort(out.begin(), out.end());
  return out;
}

// What the run writes besides the database: nothing left in the temporary
// folders (the drawing library's own folder may stay, empty).
void expect_no_debris() {
  for (const std::string& n : listing("C:\\TEMP\\"))
    if (n != "xDBw") ADD_FAILURE() << "left in C:\\TEMP: " << n;
  for (const std::string& n : listing("C:\\TEMP\\xDBw\\")) ADD_FAILURE() << "left in xDBw: " << n;
}

// A database that is the drawing or the condition file (through another
// case, "..", a link): refused before anything is written, with both
// names on standard error, the inputs as they were.
TEST(Prndbmak, ADatabaseThatIsAnInputIsRefused) {
  qortest::TempWorkspace ws;
  install_programs(ws);
  fs::create_directories(ws.drive('B') / "IN");
  make_drawing("B:\\IN\\GOOD.DRW");
  qortest::write_suite_file("B:\\IN\\COND.TXT", "DownLevel 0\n");
  fs::create_symlink(qor::host_path("B:\\IN\\GOOD.DRW").path, qor::host_path("B:\\IN\\LINK.PDB").path);
  const std::string drawing = qortest::read_file(qor::host_path("B:\\IN\\GOOD.DRW").path);
  const struct {
    std::vector<std::string> args;
    const char* input;
  } cases[] = {
      {{"B:\\IN\\GOOD.DRW", "B:\\IN\\GOOD.DRW", "0"}, "B:\\IN\\GOOD.DRW"},
      {{"B:\\IN\\GOOD.DRW", "b:\\in\\good.drw", "0"}, "B:\\IN\\GOOD.DRW"},
      {{"B:\\IN\\GOOD.DRW", "B:\\OUT\\..\\IN\\GOOD.DRW", "0"}, "B:\\IN\\GOOD.DRW"},
      {{"B:\\IN\\GOOD.DRW", "B:\\IN\\LINK.PDB", "0"}, "B:\\IN\\GOOD.DRW"},
      {{"B:\\IN\\GOOD.DRW", "B:\\in\\cond.txt", "1", "B:\\IN\\COND.TXT"}, "B:\\IN\\COND.TXT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[1]);
    std::vector<std::string> argv = c.args;
    argv.insert(argv.begin(), std::string(std::getenv("QOR_BIN")) + "/PRNDBMAK");
    const qortest::Run r = qortest::run_program(argv, stderr_caught());
    EXPECT_EQ(r.code, 6);
    const std::string& err = r.err;
    EXPECT_NE(err.find(c.input), std::string::npos) << err;
    EXPECT_EQ(qortest::read_file(qor::host_path("B:\\IN\\GOOD.DRW").path), drawing);
    EXPECT_EQ(qortest::read_file(qor::host_path("B:\\IN\\COND.TXT").path), "DownLevel 0\n");
    EXPECT_EQ(listing("B:\\IN\\"), (std::vector<std::string>{"COND.TXT", "GOOD.DRW", "LINK.PDB"}));
  }
}

// A drawing cut short, an empty, a binary and a foreign file (under a
// drawing's name, which the builder takes by its extension alone): refused
// with a message, the old database kept, nothing left.
TEST(Prndbmak, CutAndForeignDrawingsAreRefused) {
  qortest::TempWorkspace ws;
  install_programs(ws);
  fs::create_directories(ws.drive('B') / "OUT");
  const std::vector<drawfix::BadDrawing> inputs = drawfix::bad_drawings("B:\\BIG.001");
  qortest::write_suite_file("B:\\OUT\\T.PDB", "old database");
  for (const auto& in : inputs) {
    SCOPED_TRACE(in.what);
    qortest::write_suite_file("B:\\BAD.001", in.bytes);
    const qortest::Run r = qortest::run_program(
        {std::string(std::getenv("QOR_BIN")) + "/PRNDBMAK", "B:\\BAD.001", "B:\\OUT\\T.PDB", "1"}, stderr_caught());
    EXPECT_NE(r.code, 0);
    const std::string& err = r.err;
    EXPECT_NE(err.find("B:\\BAD.001"), std::string::npos) << err;
    EXPECT_EQ(qortest::read_file(qor::host_path("B:\\OUT\\T.PDB").path), "old database");
    EXPECT_EQ(listing("B:\\OUT\\"), std::vector<std::string>{"T.PDB"});
    EXPECT_EQ(qortest::read_file(qor::host_path("B:\\BAD.001").path), in.bytes);
    expect_no_debris();
  }
}

// Runs killed at moments spread over a whole run, over an existing
// database, the manager of an earlier run mostly still alive: each time the
// old database byte for byte or the whole new one; the next run builds the
// whole database and leaves nothing beside it or in the temporary folders.
// QOR_PRNDBMAK_KILLS sets the number of kills (8 by default).
TEST(Prndbmak, AKilledRunKeepsTheOldDatabaseAndLeavesNothing) {
  qortest::TempWorkspace ws;
  install_programs(ws);
  fs::create_directories(ws.drive('B') / "OUT");
  make_drawing("B:\\DRAW.001");
  const std::string bin = std::string(std::getenv("QOR_BIN")) + "/PRNDBMAK";
  ASSERT_EQ(prndbmak({"B:\\DRAW.001", "B:\\OUT\\NEW.PDB", "1"}), 0);
  const std::string whole = dump_elements("B:\\OUT\\NEW.PDB") + extension_dump("B:\\OUT\\NEW.PDB");
  fs::remove(qor::host_path("B:\\OUT\\NEW.PDB").path);
  // The old database: another drawing's.
  {
    drawfix::Builder b("B:\\OLD.001");
    b.line(0, 0, 1, 1);
  }
  ASSERT_EQ(prndbmak({"B:\\OLD.001", "B:\\OUT\\T.PDB", "1"}), 0);
  const std::string old = qortest::read_file(qor::host_path("B:\\OUT\\T.PDB").path);
  // How long a whole run takes.
  const int64_t t0 = qor::now_ns();
  ASSERT_EQ(prndbmak({"B:\\DRAW.001", "B:\\OUT\\TIMED.PDB", "1"}), 0);
  const int64_t run_us = (qor::now_ns() - t0) / 1000;
  fs::remove(qor::host_path("B:\\OUT\\TIMED.PDB").path);

  const char* env = std::getenv("QOR_PRNDBMAK_KILLS");
  const int kills = env ? std::atoi(env) : 8;
  int old_kept = 0, new_whole = 0;
  for (int k = 0; k < kills; ++k) {
    SCOPED_TRACE(k);
    const pid_t pid = qor::proc::spawn({bin, "B:\\DRAW.001", "B:\\OUT\\T.PDB", "1"});
    ASSERT_GT(pid, 0);
    ::usleep(useconds_t(run_us * (k % 10 + 1) / 11));
    ::kill(pid, SIGKILL);
    qor::proc::wait(pid);
    const std::string now = qortest::read_file(qor::host_path("B:\\OUT\\T.PDB").path);
    if (now == old) {
      ++old_kept;
    } else {
      EXPECT_EQ(dump_elements("B:\\OUT\\T.PDB") + extension_dump("B:\\OUT\\T.PDB"), whole) << "neither old nor whole";
      ++new_whole;
      // Back to the old one for the next kill.
      qortest::write_file(qor::host_path("B:\\OUT\\T.PDB").path, old);
    }
  }
  std::printf("%d kills: %d kept the old database, %d found the new one whole\n", kills, old_kept, new_whole);
  ASSERT_EQ(prndbmak({"B:\\DRAW.001", "B:\\OUT\\T.PDB", "1"}), 0);
  EXPECT_EQ(dump_elements("B:\\OUT\\T.PDB") + extension_dump("B:\\OUT\\T.PDB"), whole);
  EXPECT_EQ(listing("B:\\OUT\\"), std::vector<std::string>{"T.PDB"});
  // The checkers the killed runs started end by themselves; what they made
  // goes with the next run after them.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ASSERT_EQ(prndbmak({"B:\\DRAW.001", "B:\\OUT\\T.PDB", "1"}), 0);
  EXPECT_EQ(listing("B:\\OUT\\"), std::vector<std::string>{"T.PDB"});
  expect_no_debris();
}

// An extension file that cannot be written (the file-size limit stops its
// head) ends the run with 34; the old database stays as it was and the run
// leaves nothing beside it.
TEST(Prndbmak, AnExtensionFileThatCannotBeWrittenEndsTheRun) {
  qortest::TempWorkspace ws;
  install_programs(ws);
  fs::create_directories(ws.drive('B') / "OUT");
  make_drawing("B:\\DRAW.001");
  ASSERT_EQ(prndbmak({"B:\\DRAW.001", "B:\\OUT\\T.PDB", "1"}), 0);
  const std::string old = qortest::read_file(qor::host_path("B:\\OUT\\T.PDB").path);
  EXPECT_EQ(qortest::with_file_size_limit(8, [] { return prndbmak({"B:\\DRAW.001", "B:\\OUT\\T.PDB", "1"}); }), 34);
  EXPECT_EQ(qortest::read_file(qor::host_path("B:\\OUT\\T.PDB").path), old);
  EXPECT_EQ(listing("B:\\OUT\\"), std::vector<std::string>{"T.PDB"});
}

// A manager that ends without ever listening: the client stops waiting
// when it ends and says that it does not answer.
TEST(Prndbmak, AManagerThatDoesNotAnswerIsTold) {
  qortest::TempWorkspace ws;
  install_programs(ws);
  make_drawing("B:\\DRAW.001");
  fs::remove(ws.drive('A') / "DFKEEPER");
  qortest::write_file(ws.drive('A') / "DFKEEPER", "#!/bin/sh\nexit 0\n");
  fs::permissions(ws.drive('A') / "DFKEEPER", fs::perms::owner_all);
  qortest::TempDir tmp;
  qor::proc::SpawnOptions o;
  o.stderr_fd = ::open((tmp.path() / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  EXPECT_EQ(qor::proc::run({std::string(std::getenv("QOR_BIN")) + "/PRNDBMAK", "B:\\DRAW.001", "B:\\OUT.PDB", "1"}, o),
            21);
  ::close(o.stderr_fd);
  const std::string err = qortest::read_file(tmp.path() / "err");
  EXPECT_NE(err.find(qor::cp932_to_utf8("DFKEEPER.EXE が応答しません")), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(qor::host_path("B:\\OUT.PDB").path));
}

// After more than 99 killed runs, each of which left its extension file,
// the target's name is still taken: the next run removes what dead runs
// left.
TEST(Prndbmak, ExtensionFilesOfKilledRunsDoNotUseUpTheNames) {
  qortest::TempWorkspace ws;
  install_programs(ws);
  make_drawing("B:\\DRAW.001");
  // Extension files noted by a run that has ended: a child that notes them
  // and exits stands for the killed runs.
  const pid_t child = ::fork();
  if (child == 0) {
    for (int i = 1; i <= 99; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "B:\\OUT.F%02d", i);
      qor::own_path(qor::host_path(name).path);
      qortest::write_suite_file(name, "");
    }
    ::_exit(0);
  }
  ASSERT_EQ(qor::proc::wait(child), 0);
  ASSERT_EQ(prndbmak({"B:\\DRAW.001", "B:\\OUT.PDB", "1"}), 0);
  EXPECT_FALSE(fs::exists(qor::host_path("B:\\OUT.F01").path));
  EXPECT_FALSE(fs::exists(qor::host_path("B:\\OUT.F99").path));
}

}  // namespace

// A manager that misbehaves at the first element put: it closes the
// connection halfway through its reply, or answers with another code.
class BadManager {
 public:
  explicit BadManager(bool close_mid_reply) : close_(close_mid_reply) {
    fd_ = prntools::pipe_listen("\\PIPE\\DBMAN");
    thread_ = std::thread([this] {
      for (;;) {
        int c = prntools::pipe_accept(fd_);
        if (c < 0 || stop_) {
          if (c >= 0) prntools::pipe_close(c);
          return;
        }
        uint8_t r[740];
        while (prntools::pipe_read(c, r, sizeof r) == 740) {
          if (qor::ld_i16(r) == 27) {
            if (close_) {
              prntools::pipe_write(c, r, 300);
              break;
            }
            qor::st_i16(r, 28);
          }
          if (qor::ld_i16(r) == -109) qor::st_i32(r + 550, 0);
          if (!prntools::pipe_write(c, r, sizeof r)) break;
        }
        prntools::pipe_close(c);
      }
    });
  }
  ~BadManager() {
    stop_ = true;
    prntools::pipe_close(prntools::pipe_open("\\PIPE\\DBMAN"));
    thread_.join();
    prntools::pipe_unlisten(fd_, "\\PIPE\\DBMAN");
  }

 private:
  bool close_;
  int fd_ = -1;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

TEST(Prndbmak, AManagerFailureEndsTheRunWithItsCode) {
  for (bool close_mid_reply : {true, false}) {
    qortest::TempWorkspace ws;
    Monitor monitor;
    make_drawing("B:\\DRAW.001");
    BadManager manager(close_mid_reply);
    EXPECT_EQ(prndbmak({"B:\\DRAW.001", "B:\\OUT.PDB", "1"}), 21) << close_mid_reply;
    EXPECT_TRUE(monitor.saw(close_mid_reply ? "dbcal.lib  Error! Client_Receive()" : "dbcal.lib  Error! reply code[28]"));
    EXPECT_TRUE(monitor.saw("Make_PDB_GetPut_Main() rtn[21]"));
    EXPECT_FALSE(fs::exists(qor::host_path("B:\\OUT.F01").path));
  }
}

// Elements of every kind cut short after their layer and view field and a
// definition that places itself: each is traced and the run goes on to the
// last, sound element.
TEST(Prndbmak, DamagedElementsAreTracedNotFatal) {
  qortest::TempWorkspace ws;
  install_programs(ws);
  Monitor monitor;
  {
    drawfix::Builder b("B:\\CUT.001");
    ASSERT_TRUE(b.ok());
    for (int16_t kind = 1; kind <= 29; ++kind) {
      uint8_t bytes[6] = {};
      qor::st_i16(bytes, kind);
      qor::st_i16(bytes + 2, 1);
      b.raw(bytes, sizeof bytes);
    }
    // A definition that places itself (member 30 places block 31).
    drawfix::Stored self = drawfix::insert_rec(1, att_pnt(&b.cb(), 1), 31, 1, 0, 0, 1, 1);
    qor::st_i16(self.bytes.data(), 75);
    ASSERT_EQ(drawfix::add_block(b, {self}), 31);
    drawfix::add_insert(b, 31, 0, 0, 0, 1, 1);
    b.point(1, 1);
    b.close();
  }
  EXPECT_EQ(prndbmak({"B:\\CUT.001", "B:\\CUT.PDB", "1", "/D1"}), 0);
  EXPECT_TRUE(monitor.saw("Make_PDB_GetPut_Main() rtn[-1] pid[2] pkd[2]"));
  EXPECT_TRUE(monitor.saw("Make_PDB_GetPut_Main() rtn[-1] pid[29] pkd[29]"));
  EXPECT_TRUE(monitor.saw("配置が自身を含みます pid[30] def[31]"));
  EXPECT_NE(dump_elements("B:\\CUT.PDB").find("kind 1 layer 1 pen 1 lkind 0 1.000 1.000"), std::string::npos);
}

namespace {

// A drawing of `lines` lines and a text: a run of a few tenths of a second.
void make_lines(const char* path, int lines) {
  drawfix::Builder b(path);
  ASSERT_TRUE(b.ok());
  for (int i = 0; i < lines; ++i) b.line(i % 100, i / 100, i % 100 + 1, i / 100 + 1);
  b.text(1, 1, "線");
}

std::string whole_dump(const char* database) { return dump_elements(database) + extension_dump(database); }

// The runs started together; their exit codes and standard errors.
struct Together {
  std::vector<int> codes;
  std::vector<std::string> errs;
};
Together run_together(const std::vector<std::vector<std::string>>& runs) {
  qortest::TempDir tmp;
  std::vector<pid_t> pids;
  for (size_t i = 0; i < runs.size(); ++i) {
    std::vector<std::string> argv = runs[i];
    argv.insert(argv.begin(), std::string(std::getenv("QOR_BIN")) + "/PRNDBMAK");
    qor::proc::SpawnOptions o;
    o.stderr_fd = ::open((tmp.path() / std::to_string(i)).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    pids.push_back(qor::proc::spawn(argv, o));
    ::close(o.stderr_fd);
  }
  Together t;
  for (size_t i = 0; i < pids.size(); ++i) {
    t.codes.push_back(pids[i] > 0 ? qor::proc::wait(pids[i]) : -1);
    t.errs.push_back(qortest::read_file(tmp.path() / std::to_string(i)));
  }
  return t;
}

}  // namespace

// Two builds at once in one workspace, of drawings of other sizes, with the
// manager not yet running and then running: both complete, each database
// the one a run alone makes. The second waits while the manager serves
// the first one's database.
TEST(Prndbmak, TwoRunsAtOnceBothComplete) {
  qortest::TempWorkspace ws;
  install_programs(ws);
  fs::create_directories(ws.drive('B') / "OUT");
  make_drawing("B:\\DRAW.001");
  make_lines("B:\\LINES.001", 3000);
  const std::vector<std::vector<std::string>> pair = {{"B:\\DRAW.001", "B:\\OUT\\A.PDB", "1"},
                                                      {"B:\\LINES.001", "B:\\OUT\\B.PDB", "1"}};
  std::vector<std::string> got[2];
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    // Round 0 starts the manager; the later ones find it running, the
    // order of the starts swapped.
    auto runs = pair;
    if (round == 2) std::swap(runs[0], runs[1]);
    Together t = run_together(runs);
    for (size_t i = 0; i < t.codes.size(); ++i) EXPECT_EQ(t.codes[i], 0) << t.errs[i];
    got[0].push_back(whole_dump("B:\\OUT\\A.PDB"));
    got[1].push_back(whole_dump("B:\\OUT\\B.PDB"));
  }
  // Each alone.
  ASSERT_EQ(prndbmak({"B:\\DRAW.001", "B:\\OUT\\A1.PDB", "1"}), 0);
  ASSERT_EQ(prndbmak({"B:\\LINES.001", "B:\\OUT\\B1.PDB", "1"}), 0);
  for (const std::string& g : got[0]) EXPECT_EQ(g, whole_dump("B:\\OUT\\A1.PDB"));
  for (const std::string& g : got[1]) EXPECT_EQ(g, whole_dump("B:\\OUT\\B1.PDB"));
  EXPECT_EQ(listing("B:\\OUT\\"), (std::vector<std::string>{"A.PDB", "A1.PDB", "B.PDB", "B1.PDB"}));
  expect_no_debris();
}

// Two builds of one database at once: the database is whole, one run's;
// a run that finds another building it is refused (35) with a line naming
// it, the database left to the other run.
TEST(Prndbmak, TwoRunsOfOneDatabaseLeaveOneWholeResult) {
  qortest::TempWorkspace ws;
  install_programs(ws);
  fs::create_directories(ws.drive('B') / "OUT");
  make_drawing("B:\\DRAW.001");
  make_lines("B:\\LINES.001", 3000);
  ASSERT_EQ(prndbmak({"B:\\DRAW.001", "B:\\OUT\\A.PDB", "1"}), 0);
  ASSERT_EQ(prndbmak({"B:\\LINES.001", "B:\\OUT\\B.PDB", "1"}), 0);
  const std::string a = whole_dump("B:\\OUT\\A.PDB"), b = whole_dump("B:\\OUT\\B.PDB");
  const std::string refused = qor::cp932_to_utf8("は別の実行 (プロセス ");
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    Together t = run_together({{"B:\\LINES.001", "B:\\OUT\\T.PDB", "1"}, {"B:\\DRAW.001", "b:\\out\\t.pdb", "1"}});
    int done = 0;
    for (size_t i = 0; i < 2; ++i) {
      if (t.codes[i] == 0) {
        ++done;
        continue;
      }
      EXPECT_EQ(t.codes[i], 35) << t.errs[i];
      EXPECT_NE(t.errs[i].find(refused), std::string::npos) << t.errs[i];
    }
    EXPECT_GE(done, 1);
    const std::string now = whole_dump("B:\\OUT\\T.PDB");
    EXPECT_TRUE(now == a || now == b) << now;
  }
  // A run while the database is being built elsewhere (held here) is
  // refused before anything is written. (The runs above made it under
  // either spelling; here it is held under its name in capitals.)
  const fs::path made = qor::host_path("B:\\OUT\\T.PDB").path;
  fs::rename(made, made.parent_path() / "T.PDB");
  const std::string before = qortest::read_file(qor::host_path("B:\\OUT\\T.PDB").path);
  ASSERT_TRUE(qor::claim_for_writing(qor::host_path("B:\\OUT\\T.PDB").path));
  const qortest::Run r = qortest::run_program(
      {std::string(std::getenv("QOR_BIN")) + "/PRNDBMAK", "B:\\DRAW.001", "b:\\Out\\t.pdb", "1"}, stderr_caught());
  qor::release_writing(qor::host_path("B:\\OUT\\T.PDB").path);
  EXPECT_EQ(r.code, 35) << r.err;
  EXPECT_NE(r.err.find(refused), std::string::npos) << r.err;
  EXPECT_EQ(qortest::read_file(qor::host_path("B:\\OUT\\T.PDB").path), before);
  EXPECT_EQ(listing("B:\\OUT\\"), (std::vector<std::string>{"A.PDB", "B.PDB", "T.PDB"}));
  expect_no_debris();
}

