// DRW2META run as a program: a fixture drawing of every kind the painter
// knows into an enhanced metafile and a placeable Windows metafile, read
// back through the record dump and the outside converters; the command
// line's failures; two runs at once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "dfaccess/dfaccess.h"
#include "drawfix/drawfix.h"
#include "metafile/dump.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/settings.h"
#include "qortest/run.h"
#include "qortest/tempdir.h"
#include "symbseat/lsymseat.h"
#include "symbseat/symbseat.h"
#include "y4dir_lo/y4dir_lo.h"

namespace {

namespace fs = std::filesystem;

// QOR_SOURCE has to be in the environment when the program starts, since the string is built
// during static initialisation and cannot be made from a null pointer.
const std::string kGolden = std::string(std::getenv("QOR_SOURCE")) + "/tests/e2e_drw2meta/golden/";

// Byte view of the record, for fields addressed by their offset from its start.
uint8_t* raw(db_element_ex& r) { return reinterpret_cast<uint8_t*>(&r); }

// Value-initialised, so whatever a caller does not set stays zero. Offset 8 starts at 1; several
// kinds in make_plan store something else there afterwards.
db_element_ex rec(int16_t kind, int16_t pen = 1) {
  db_element_ex r{};
  r.kind = kind;
  r.layno = 1;
  qor::st_i16(raw(r) + 6, pen);
  qor::st_i16(raw(r) + 8, 1);
  return r;
}

// Stores the values 8 bytes apart: three of them at 38 go to 38, 46 and 54.
void reals(db_element_ex& r, int at, std::initializer_list<double> v) {
  for (double d : v) {
    qor::st_f64(raw(r) + at, d);
    at += 8;
  }
}

// The bytes that follow a record: each row takes `size` bytes with its reals at the front and the
// rest zero, so a row may hold at most size / 8 values. Three rows of 16 give 48 bytes.
std::string items(std::initializer_list<std::initializer_list<double>> rows, size_t size) {
  std::string b;
  for (const auto& row : rows) {
    std::string item(size, '\0');
    size_t at = 0;
    for (double d : row) {
      qor::st_f64(&item[at], d);
      at += 8;
    }
    b += item;
  }
  return b;
}

// One outline piece of a fill, 50 bytes whatever its kind: a 2-byte kind, then room for six reals
// (2 + 6 * 8). An arc fills it exactly; a line's four reals leave bytes 34 to 49 zero.
std::string figure(int16_t kind, std::initializer_list<double> v) {
  std::string f(50, '\0');
  qor::st_i16(&f[0], kind);
  size_t at = 2;
  for (double d : v) {
    qor::st_f64(&f[at], d);
    at += 8;
  }
  return f;
}

int32_t add(drawfix::Builder& b, const db_element_ex& r, const std::string& data = {}) {
  return b.add(r, data.data(), data.size());
}

// The plan: one element of each kind, shifted by `dx` (so that two plans
// differ), and one damaged line.
void make_plan(const std::string& path, double dx) {
  drawfix::Builder b(path);
  ASSERT_TRUE(b.ok());
  set_pframe(&b.cb(), 0, 0, 210, 148);
  // A fill with its extent first, then a square.
  auto f = rec(16);
  qor::st_i16(raw(f) + 307, 3);
  qor::st_i16(raw(f) + 309, 1);
  // The circle of radius 25 about (40, 35) passes through all four corners: each lies 20 across
  // and 15 up or down, and 20² + 15² = 25². The pieces after it form a closed outline, each
  // starting where the last one ended, with an arc over the top through (40, 58).
  add(b, f,
      figure(4, {40 + dx, 35, 25}) + figure(2, {20 + dx, 20, 60 + dx, 20}) + figure(2, {60 + dx, 20, 60 + dx, 50}) +
          figure(3, {60 + dx, 50, 40 + dx, 58, 20 + dx, 50}) + figure(2, {20 + dx, 50, 20 + dx, 20}));
  b.add(drawfix::point_rec(10 + dx, 10));
  b.add(drawfix::line_rec(10 + dx, 140, 200, 140));
  // The three points lie on a half circle of radius 15 about (90, 30).
  b.add(drawfix::arc_rec(105 + dx, 30, 90 + dx, 45, 75 + dx, 30));
  b.add(drawfix::circle_rec(130 + dx, 30, 12));
  b.add(drawfix::circle_rec(130 + dx, 30, 1.5));
  b.polyline({{10 + dx, 60}, {40 + dx, 80}, {70 + dx, 60}, {100 + dx, 80}});
  {
    auto t = rec(7);
    qor::st_i16(raw(t) + 8, 2);
    reals(t, 10, {6, 1, 0});
    reals(t, 38, {110 + dx, 60, 152 + dx, 60, 0});
    // A text block is 82 bytes: a 2-byte length, then 80 for the characters. The length counts
    // bytes, so a double-byte character counts as two.
    std::string s(82, '\0');
    std::string text = "PLAN 図面";
    qor::st_i16(&s[0], int16_t(text.size()));
    std::memcpy(&s[2], text.data(), text.size());
    add(b, t, s);
  }
  {
    auto c = rec(8);
    qor::st_i16(raw(c) + 8, 5);
    reals(c, 10, {12, 1, 0});
    reals(c, 38, {185 + dx, 70, 0});
    std::string s(82, '\0');
    // Setting the low byte is enough for the length: the block starts out zeroed and 2 fits in one
    // byte.
    s[0] = 2;
    s[2] = 'A';
    s[3] = '1';
    add(b, c, s);
  }
  b.mark(20 + dx, 100, 4, 5);
  {
    auto l = rec(10);
    qor::st_i16(raw(l) + 307, 14);
    qor::st_i16(raw(l) + 309, 1);
    reals(l, 311, {4});
    add(b, l, items({{40 + dx, 100}, {60 + dx, 110}, {80 + dx, 110}}, 16));
  }
  {
    // Two groups of the same shape, each two 16-bit numbers and a real, 12 bytes in all: the first
    // at 307, the second at 319. The points therefore begin at 331.
    auto d = rec(11);
    qor::st_i16(raw(d) + 307, 14);
    qor::st_i16(raw(d) + 309, 1);
    reals(d, 311, {3});
    qor::st_i16(raw(d) + 319, 14);
    qor::st_i16(raw(d) + 321, 1);
    reals(d, 323, {3});
    reals(d, 331, {100 + dx, 100, 190, 100});
    add(b, d);
  }
  {
    // Same layout as kind 11, but with three points from 331 on instead of two.
    auto d = rec(12);
    qor::st_i16(raw(d) + 307, 3);
    qor::st_i16(raw(d) + 309, 1);
    reals(d, 311, {3});
    qor::st_i16(raw(d) + 319, 3);
    qor::st_i16(raw(d) + 321, 1);
    reals(d, 323, {3});
    reals(d, 331, {100 + dx, 115, 145 + dx, 125, 190, 115});
    add(b, d);
  }
  // These vertices carry four reals, hence 32 bytes against 16 for x and y alone. The third real
  // is given once positive and once negative.
  add(b, rec(17), items({{10 + dx, 120, 0, 0}, {30 + dx, 130, 0.5, 0}, {50 + dx, 120, -0.5, 0}}, 32));
  {
    auto c = rec(18);
    // Thirteen reals reach from 307 to 410, further than any other record filled by hand here.
    reals(c, 307, {30, 150 + dx, 5, 0, 0, 190, 15, 40, 0, 0, 0, 0, 0});
    add(b, c);
  }
  {
    auto s = rec(19);
    // This real covers offsets 8 to 15 and so replaces the 1 that rec() put at 8. The 5 after it
    // is the number make_sheets gives to SYMBSEATADD.
    reals(s, 8, {2});
    qor::st_i16(raw(s) + 16, 5);
    reals(s, 18, {60 + dx, 130, 0.3});
    add(b, s);
  }
  {
    auto e = rec(26);
    // A whole ellipse, from 0 to 2π. The seven reals end at 362, so the flag byte at 363 follows
    // directly.
    reals(e, 307, {175 + dx, 85, 20, 8, 0.3, 0, 2 * M_PI});
    raw(e)[363] = 1;
    add(b, e);
  }
  {
    auto z = rec(27);
    // The count has to agree with the number of rows appended below.
    qor::st_i32(raw(z) + 307, 4);
    add(b, z, items({{110 + dx, 5}, {120 + dx, 25}, {135 + dx, 0}, {145 + dx, 15}}, 16));
  }
  {
    auto l = drawfix::line_rec(10 + dx, 90, 90 + dx, 90);
    // The 3 is the number make_sheets gives to LSYMSEATADD, here negated.
    qor::st_i16(raw(l) + 8, -3);
    b.add(l);
  }
  {
    // A fill bounded by an ellipse (a block of one member).
    auto p = rec(29);
    qor::st_i16(raw(p) + 307, 5);
    qor::st_i16(raw(p) + 309, 2);
    // The id is taken at the end of the drawing before the record is written there; the block
    // below needs it to name the fill it belongs to.
    db_eof(&b.cb());
    int32_t paint = 0;
    db_rtn(&b.cb(), &paint);
    db_write_ex2(&b.cb(), &p);
    cut_skp(&b.cb());
    // The 1 is the number of members announced, matched by the single ellipse put before the block
    // is ended.
    ASSERT_EQ(db_put_expaint_area_start(&b.cb(), paint, 1), 0);
    auto e = rec(26);
    reals(e, 307, {170 + dx, 125, 12, 6, 0, 0, 2 * M_PI});
    raw(e)[363] = 1;
    db_put_expaint_areaprm(&b.cb(), &e);
    EXPECT_EQ(db_put_expaint_area_end(&b.cb()), 0);
  }
  // A NaN coordinate makes this the element the converter has to skip; the run still succeeds and
  // reports one skipped element.
  b.add(drawfix::line_rec(std::nan(""), 0, 10, 10));
  b.close();
}

// The symbol sheets, written through the sheet libraries into B:\SHEETS\.
void make_sheets() {
  // Folder 3 points at the sheets only while they are written.
  qor::dirs::set_folder(3, "B:\\SHEETS\\");
  fs::create_directories(qor::host_path("B:\\SHEETS\\").path);
  SEAT_CURSOR c{};
  // Names are length-prefixed: 5 and then CROSS here, 1 and then the asterisk for the sheet.
  uint8_t name[9] = {5, 'C', 'R', 'O', 'S', 'S'};
  uint8_t sheet[2] = {1, '*'};
  // One cursor carries the state through the calls: open the sheet, add a symbol, put its
  // primitives, end the symbol, end the sheet. It is used again for the line symbols only after
  // the first sheet has ended.
  SYMBSEAT(&c, sheet, 2);
  SYMBSEATADD(&c, 5, name, 0, 0);
  auto prm = [](int16_t k, std::initializer_list<float> v) {
    PRM_REC p{};
    p.prm_kind = k;
    int i = 0;
    for (float f : v) p.v[i++] = f;
    return p;
  };
  // The kinds are numbered as in figure(): 2 is a line, 3 an arc, 4 a circle. The result is a
  // cross with a circle of radius 2, an arc and a point.
  for (const PRM_REC& p : {prm(2, {-3, 0, 3, 0}), prm(2, {0, -3, 0, 3}), prm(4, {0, 0, 2}), prm(3, {2, 2, 0, 3, -2, 2}),
                           prm(1, {0, 0})})
    SYMBSEATPUTPRM(&c, &p);
  SYMBSEATADDEND(&c);
  SYMBSEATEND(&c);
  LSYMSEAT(&c, sheet, 2);
  LSYMSEATADD(&c, 3, name, 6, 1);
  for (const PRM_REC& p : {prm(2, {0, 0, 3, 0}), prm(4, {4.5, 0, 1})}) LSYMSEATPUTPRM(&c, &p);
  LSYMSEATADDEND(&c);
  LSYMSEATEND(&c);
  // From here on folder 3 is the work folder that expect_no_work_files looks through; the sheets
  // are named by the setting below instead.
  qor::dirs::set_folder(3, "B:\\WORK\\");
  fs::create_directories(qor::host_path("B:\\WORK\\").path);
  qor::reg::set_string(qor::reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorFONT", "Qor_SYMBOL_D", "B:\\SHEETS\\");
}

// DRW2META with `args`, its standard output and error caught.
std::vector<std::string> drw2meta_argv(std::vector<std::string> args) {
  args.insert(args.begin(), qortest::bin_program("DRW2META"));
  return args;
}
// Standard error is captured because the tests look for messages in it.
qortest::RunOptions caught() {
  qortest::RunOptions o;
  o.err = qortest::Err::Capture;
  o.limit_ms = -1;
  return o;
}
qortest::Run drw2meta(const std::vector<std::string>& args) {
  return qortest::run_program(drw2meta_argv(args), caught());
}

std::string suite_file(const std::string& suite_path) { return qortest::read_file(qor::host_path(suite_path).path); }
bool suite_exists(const std::string& suite_path) { return fs::exists(qor::host_path(suite_path).path); }

// Record names and counts in the order they first appear.
std::string summary(const std::vector<std::string>& dump) {
  // The map alone would sort by name, so the order of first appearance is kept apart. LINETO, ARC,
  // LINETO gives "LINETO 2" and then "ARC 1".
  std::vector<std::string> order;
  std::map<std::string, int> n;
  for (const auto& line : dump) {
    // A line without a space is taken whole, since find then returns npos.
    std::string name = line.substr(0, line.find(' '));
    if (n[name]++ == 0) order.push_back(name);
  }
  std::string s;
  for (const auto& name : order) s += name + " " + std::to_string(n[name]) + "\n";
  return s;
}

// Looks in these two folders only, not along PATH.
bool have(const char* tool) {
  for (const char* dir : {"/usr/bin/", "/usr/local/bin/"})
    if (::access((std::string(dir) + tool).c_str(), X_OK) == 0) return true;
  return false;
}

int tool(const std::vector<std::string>& argv) {
  qortest::RunOptions o;
  o.err = qortest::Err::Discard;
  o.limit_ms = -1;
  return qortest::run_program(argv, o).code;
}

// The converted picture, kept to be looked at when QOR_DRW2META_PICTURES
// names a folder.
void keep_picture(const fs::path& svg, const char* name) {
  // The folder has to exist already: copy_file creates none and throws when it fails.
  if (const char* keep = std::getenv("QOR_DRW2META_PICTURES"))
    fs::copy_file(svg, fs::path(keep) / name, fs::copy_options::overwrite_existing);
}

// No work file of a run is left in the work folders.
void expect_no_work_files() {
  for (const char* folder : {"B:\\WORK\\", "C:\\TEMP\\"}) {
    auto h = qor::host_path(folder);
    // Iterating over a folder that does not exist would throw, and a run need not have created it.
    if (!fs::exists(h.path)) continue;
    for (const auto& e : fs::directory_iterator(h.path)) {
      // The drawing-file library's own work folder.
      if (e.path().filename() != "xDBw") ADD_FAILURE() << "left: " << e.path();
    }
  }
}

// Every test gets a workspace of its own, with the sheets, the plan and the conditions file made
// afresh. make_sheets runs first, so folder 3 is already the work folder when the plan is built.
class Drw2Meta : public ::testing::Test {
 protected:
  void SetUp() override {
    make_sheets();
    make_plan("B:\\PLAN.DRF", 0);
    qortest::write_suite_file("B:\\COND.INI", "[モード]\n色=1\n");
  }
  qortest::TempWorkspace ws;
};

TEST_F(Drw2Meta, EveryKindIntoAnEnhancedMetafile) {
  qortest::Run r = drw2meta({"B:\\PLAN.DRF", "/O", "B:\\OUT.EMF", "/S", "B:\\COND.INI"});
  ASSERT_EQ(r.code, 0) << r.err;
  // The u8 literal keeps the expected text UTF-8 whatever encoding plain literals have. The whole
  // output is compared, padding included.
  EXPECT_EQ(r.out, reinterpret_cast<const char*>(u8" CAD図面             [B:\\PLAN.DRF]\n"));
  EXPECT_NE(r.err.find("1 element(s) skipped"), std::string::npos) << r.err;
  std::string emf = suite_file("B:\\OUT.EMF");
  auto dump = metafile::dump_emf(emf);
  // Compares record names, their counts and their order of first appearance, not the records'
  // contents.
  EXPECT_EQ(summary(dump), qortest::read_file(kGolden + "plan.emf.txt"));
  // The fills of the fill pass come before every other drawing record.
  size_t fills = 0, first_other = dump.size(), last_fill = 0;
  for (size_t i = 0; i < dump.size(); ++i) {
    const std::string& d = dump[i];
    // Only the first two FILLPATH records move last_fill; later ones are merely counted.
    if (d.rfind("FILLPATH", 0) == 0 && ++fills <= 2) last_fill = i;
    // rfind at position 0 tests for a prefix, so longer names that begin with one of these match
    // too.
    bool drawing = d.rfind("LINETO", 0) == 0 || d.rfind("POLYLINE", 0) == 0 || d.rfind("ARC", 0) == 0 ||
                   d.rfind("ELLIPSE", 0) == 0 || d.rfind("EXTTEXTOUTW", 0) == 0;
    if (drawing && fills >= 2 && first_other == dump.size() && i > last_fill) first_other = i;
  }
  EXPECT_GE(fills, 2u);
  EXPECT_LT(last_fill, first_other);
  expect_no_work_files();
  // GTEST_SKIP leaves the test, so the checks that need no converter stand above it.
  if (!have("emf2svg-conv")) GTEST_SKIP() << "emf2svg-conv is not installed (scripts/deps.sh)";
  qortest::TempDir tmp;
  qortest::write_file(tmp.path() / "plan.emf", emf);
  EXPECT_EQ(tool({"emf2svg-conv", "-i", (tmp.path() / "plan.emf").string(), "-o", (tmp.path() / "plan.svg").string()}),
            0);
  EXPECT_NE(qortest::read_file(tmp.path() / "plan.svg").find("<path"), std::string::npos);
  keep_picture(tmp.path() / "plan.svg", "plan-emf.svg");
}

TEST_F(Drw2Meta, APlaceableWindowsMetafileWithW) {
  // Without /O the output takes the drawing's name and folder: PLAN.DRF becomes PLAN.WMF.
  qortest::Run r = drw2meta({"B:\\PLAN.DRF", "/W"});
  ASSERT_EQ(r.code, 0) << r.err;
  ASSERT_TRUE(suite_exists("B:\\PLAN.WMF"));
  std::string wmf = suite_file("B:\\PLAN.WMF");
  auto dump = metafile::dump_wmf(wmf);
  // Has to stop the test when empty, as dump[0] is read next.
  ASSERT_FALSE(dump.empty());
  EXPECT_EQ(dump[0].rfind("PLACEABLE", 0), 0u);
  EXPECT_NE(dump[0].find("checksum-ok"), std::string::npos);
  EXPECT_EQ(summary(dump), qortest::read_file(kGolden + "plan.wmf.txt"));
  if (!have("wmf2svg")) GTEST_SKIP() << "wmf2svg is not installed (scripts/deps.sh)";
  qortest::TempDir tmp;
  qortest::write_file(tmp.path() / "plan.wmf", wmf);
  EXPECT_EQ(tool({"wmf2svg", "-o", (tmp.path() / "plan.svg").string(), (tmp.path() / "plan.wmf").string()}), 0);
  EXPECT_NE(qortest::read_file(tmp.path() / "plan.svg").find("<"), std::string::npos);
  keep_picture(tmp.path() / "plan.svg", "plan-wmf.svg");
}

TEST_F(Drw2Meta, FailuresExitNonZeroWithoutOutput) {
  EXPECT_EQ(drw2meta({}).code, 255);
  EXPECT_EQ(drw2meta({"B:\\NONE.DRF"}).code, 255);
  // A file the checker does not take for a drawing.
  qortest::write_suite_file("B:\\JUNK.DRF", std::string(600, 'x'));
  EXPECT_EQ(drw2meta({"B:\\JUNK.DRF"}).code, 2);
  EXPECT_FALSE(suite_exists("B:\\JUNK.EMF"));
  // The checker told to reject.
  qor::ini::write_string(qor::Workspace::settings_dir() / "calctasks.ini", "DFCHECKR", "reject", "1");
  // The path may follow /O in the same argument, as here, or be an argument of its own, as further
  // down.
  EXPECT_EQ(drw2meta({"B:\\PLAN.DRF", "/OB:\\R.EMF"}).code, 2);
  EXPECT_FALSE(suite_exists("B:\\R.EMF"));
  // Taken back so that the next run gets past the checker and fails on its output, with 3 instead
  // of 2.
  qor::ini::write_string(qor::Workspace::settings_dir() / "calctasks.ini", "DFCHECKR", "reject", "0");
  // An output that cannot be written.
  EXPECT_EQ(drw2meta({"B:\\PLAN.DRF", "/O", "B:\\NO\\SUCH\\FOLDER\\X.EMF"}).code, 3);
  expect_no_work_files();
}

// An output that is the drawing or the conditions file under another name
// (case, "..", a link, the name derived from a drawing called .EMF):
// refused with both names on standard error, every input as it was.
TEST_F(Drw2Meta, AnOutputThatIsAnInputIsRefused) {
  const std::string plan = suite_file("B:\\PLAN.DRF"), cond = suite_file("B:\\COND.INI");
  fs::create_symlink(qor::host_path("B:\\PLAN.DRF").path, qor::host_path("B:\\LINK.EMF").path);
  // The same bytes under the extension .EMF, so that the derived output name is the input itself;
  // this is why PIC.EMF is compared with `plan` below.
  fs::copy_file(qor::host_path("B:\\PLAN.DRF").path, qor::host_path("B:\\PIC.EMF").path);
  const struct {
    std::vector<std::string> args;
    // The spelling of the input that the message has to contain. In four of the cases it differs
    // from the output's, so finding it shows that the input itself was named.
    const char* input;
  } cases[] = {
      {{"B:\\PLAN.DRF", "/E", "/O", "B:\\PLAN.DRF"}, "B:\\PLAN.DRF"},
      {{"B:\\PLAN.DRF", "/O", "b:\\plan.drf"}, "B:\\PLAN.DRF"},
      {{"B:\\PLAN.DRF", "/O", "B:\\SUB\\..\\PLAN.DRF"}, "B:\\PLAN.DRF"},
      {{"B:\\PLAN.DRF", "/O", "B:\\LINK.EMF"}, "B:\\PLAN.DRF"},
      {{"B:\\PLAN.DRF", "/O", "B:\\cond.ini", "/S", "B:\\COND.INI"}, "B:\\COND.INI"},
      {{"B:\\PIC.EMF"}, "B:\\PIC.EMF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    qortest::Run r = drw2meta(c.args);
    EXPECT_EQ(r.code, 4);
    EXPECT_NE(r.err.find(c.input), std::string::npos) << r.err;
    EXPECT_EQ(suite_file("B:\\PLAN.DRF"), plan);
    EXPECT_EQ(suite_file("B:\\PIC.EMF"), plan);
    EXPECT_EQ(suite_file("B:\\COND.INI"), cond);
  }
  expect_no_work_files();
}

// A drawing cut short (the first half of one whose directory lies in its
// first pages), an empty, a binary and a foreign file: refused with a
// message, no output.
TEST_F(Drw2Meta, CutAndForeignDrawingsAreRefused) {
  const std::vector<drawfix::BadDrawing> inputs = drawfix::bad_drawings("B:\\BIG.DRF");
  // Shows that the whole drawing is acceptable, so that refusing its first half is down to the
  // cut.
  ASSERT_EQ(drw2meta({"B:\\BIG.DRF", "/OB:\\BIG.EMF"}).code, 0) << "the whole drawing converts";
  for (const auto& in : inputs) {
    SCOPED_TRACE(in.what);
    qortest::write_suite_file("B:\\BAD.DRF", in.bytes);
    qortest::Run r = drw2meta({"B:\\BAD.DRF", "/OB:\\BAD.EMF"});
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.err.find("B:\\BAD.DRF"), std::string::npos) << r.err;
    EXPECT_FALSE(suite_exists("B:\\BAD.EMF"));
    EXPECT_EQ(suite_file("B:\\BAD.DRF"), in.bytes);
  }
  expect_no_work_files();
}

TEST_F(Drw2Meta, TwoRunsAtOnceEachMakeTheirOwnPicture) {
  // The space in the folder name also tests that the path arrives as one argument.
  fs::create_directories(qor::host_path("B:\\MY PLANS\\").path);
  make_plan("B:\\MY PLANS\\SHIFTED.DRF", 5);
  // Each drawing is first converted alone, to have a picture to compare with.
  qortest::Run one = drw2meta({"B:\\PLAN.DRF", "/OB:\\ONE.EMF"});
  ASSERT_EQ(one.code, 0);
  qortest::Run two = drw2meta({"B:\\MY PLANS\\SHIFTED.DRF", "/OB:\\TWO.EMF"});
  ASSERT_EQ(two.code, 0);
  std::string a = suite_file("B:\\ONE.EMF"), b = suite_file("B:\\TWO.EMF");
  // If the two pictures were equal, a mix-up between the runs could not be noticed; the shift of 5
  // keeps them apart.
  ASSERT_NE(a, b);
  // Both are started before either is waited for, so that they can overlap.
  qortest::Started p1(drw2meta_argv({"B:\\PLAN.DRF", "/OB:\\A.EMF"}), caught());
  qortest::Started p2(drw2meta_argv({"B:\\MY PLANS\\SHIFTED.DRF", "/OB:\\B.EMF"}), caught());
  EXPECT_EQ(p1.finish(-1).code, 0);
  EXPECT_EQ(p2.finish(-1).code, 0);
  EXPECT_EQ(suite_file("B:\\A.EMF"), a);
  EXPECT_EQ(suite_file("B:\\B.EMF"), b);
  expect_no_work_files();
}

}  // namespace
