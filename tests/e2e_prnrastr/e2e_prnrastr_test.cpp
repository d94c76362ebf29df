// PRNRASTR end to end: a drawing with Japanese texts in three pen colours
// becomes a print database through PRNDBMAK; PRNRASTR draws the texts into
// a blank page bitmap made here. The glyph pixels must lie inside the
// texts' boxes and carry their pens' colours; python3-pil must open the
// page, and a PNG of it is left in the workspace to be looked at.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dfaccess/dfaccess.h"
#include "drawfix/drawfix.h"
#include "prntools/bitmap.h"
#include "prntools/stop_state.h"
#include "run.h"
#include "qcore/paths.h"
#include "qcore/process.h"
#include "qcore/record.h"
#include "qcore/settings.h"
#include "qortest/run.h"
#include "qortest/tempdir.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kPpm = 11811;  // 300 dpi
constexpr double kMmPerPixel = 1000.0 / kPpm;

struct Text {
  double x, y, size;
  const char* text;  // code page 932
  int16_t pen;
  uint8_t rgb[3];
  int16_t font = -1;  // -1: the outline face registered in the drawing
};
const Text kTexts[] = {
    {5, 5, 6, "測量基準点", 1, {255, 0, 0}},
    {10, 30, 4, "道路中心線", 2, {0, 160, 0}},
    {40, 50, 5, "境界杭", 3, {0, 0, 255}},
};

void save(const char* suite, const std::string& bytes) {
  std::ofstream f(qor::host_path(suite).path, std::ios::binary);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The programs where the print system looks for them ("A:"), the device
// ledger of device 12001.
void install(const qortest::TempWorkspace& ws) {
  fs::create_directories(ws.drive('A'));
  fs::create_directories(ws.drive('C') / "TEMP");
  for (const char* p : {"DFKEEPER", "DFCHECKR"}) fs::create_symlink(qortest::bin_program(p), ws.drive('A') / p);
  std::string idx(12, '\0');
  int32_t id = 12001;
  std::memcpy(&idx[0], &id, 4);
  for (int k = 0; k < 4; ++k) idx[4 + 2 * k] = 1;
  save("A:\\TQDMACHI.IDX", idx);
  for (const char* f : {"A:\\TQDMACHI.COM", "A:\\TQDMACHI.PRM", "A:\\TQDMACHI.PEN", "A:\\TQDMACHI.FON"})
    save(f, std::string(512, '\0'));
}

// Three texts in pens 1, 2, 3 of their colours, drawn with an outline face.
void make_drawing(const char* path, const std::vector<Text>& texts = {std::begin(kTexts), std::end(kTexts)}) {
  drawfix::Builder b(path);
  ASSERT_TRUE(b.ok());
  int16_t font = db_putqorfontinfomation(&b.cb(), "ゴシック", "ＭＳ ゴシック");
  ASSERT_GT(font, 0);
  for (int16_t c = 1; c <= 3; ++c) {
    const Text& t = kTexts[c - 1];
    db_put_colorinfo(&b.cb(), c, uint32_t(t.rgb[0]) | uint32_t(t.rgb[1]) << 8 | uint32_t(t.rgb[2]) << 16);
    db_put_peninfo(&b.cb(), c, 1, c);
  }
  for (const Text& t : texts) {
    size_t n = std::strlen(t.text);
    db_element_ex r = drawfix::text_rec(t.x, t.y, t.x + t.size * double(n) / 2, t.y, t.size, t.pen);
    qor::st_i16(reinterpret_cast<uint8_t*>(&r) + 8, t.font < 0 ? font : t.font);
    uint8_t item[82] = {};
    qor::st_i16(item, int16_t(n));
    std::memcpy(item + 2, t.text, n);
    ASSERT_GT(b.add(r, item, sizeof item), 0);
  }
  b.close();
}

// A printing sheet: raster text on, full colour, device 12001, one rank
// term (any layer, any pen: rank 1) and rank 1 enabled.
void make_sheet(const char* path) {
  std::string s(2048, '\0');
  s[364] = 1;
  s[465] = 1;
  int32_t id = 12001;
  std::memcpy(&s[536], &id, 4);
  s[220] = 0x02;
  s[762] = 1;
  s[762 + 4] = 1;
  save(path, s);
}

void make_page(const char* path, int32_t w, int32_t h) {
  TqdBmpDesc d{};
  d.header = {40, w, h, 1, 24, 0, 0, kPpm, kPpm, 0, 0};
  TqdMemBitmap* m = nullptr;
  ASSERT_EQ(TqdBmp_CreateMem(&d, &m), 0);
  TqdBmp_FillMem(m, 255, 255, 255);
  ASSERT_EQ(TqdBmp_WriteFile(&m->desc, m->bits, path), 0);
  TqdBmp_DeleteMem(m);
}

int run(const std::string& prog, std::vector<std::string> args) {
  args.insert(args.begin(), qortest::bin_program(prog));
  return qor::proc::run(args);
}

bool have_pil() { return qor::proc::run({"/usr/bin/python3", "-c", "import PIL.Image"}) == 0; }

// Ink pixels of a 24-bit page outside the texts' boxes (the base line,
// one character height up, two pixels of slack around); `painted` gets
// each text's pixels of its own colour inside its box.
int ink_outside_boxes(const char* page, const std::vector<Text>& texts, std::vector<int>* painted) {
  uint8_t* px = nullptr;
  TqdBmpDesc d{};
  if (TqdBmp_ReadWhole(page, &px, &d) != 0 || d.header.bit_count != 24) return -1;
  const int64_t row = TqdBmp_RowBytes(d.header.width, 24);
  painted->assign(texts.size(), 0);
  int outside = 0;
  for (int32_t y = 0; y < d.header.height; ++y)
    for (int32_t x = 0; x < d.header.width; ++x) {
      const uint8_t* p = px + y * row + x * 3;
      if (p[0] == 255 && p[1] == 255 && p[2] == 255) continue;
      const double mx = (x + 0.5) * kMmPerPixel, my = (y + 0.5) * kMmPerPixel, slack = 2 * kMmPerPixel;
      bool inside = false;
      for (size_t k = 0; k < texts.size(); ++k) {
        const Text& t = texts[k];
        double len = t.size * double(std::strlen(t.text)) / 2;
        if (mx >= t.x - slack && mx <= t.x + len + slack && my >= t.y - slack && my <= t.y + t.size + slack) {
          inside = true;
          if (p[2] == t.rgb[0] && p[1] == t.rgb[1] && p[0] == t.rgb[2]) ++(*painted)[k];
        }
      }
      if (!inside) ++outside;
    }
  TqdBmp_Free(px);
  return outside;
}

}  // namespace

TEST(Prnrastr, DrawsThePrintDatabasesTextsIntoThePage) {
  qortest::TempWorkspace ws;
  install(ws);
  make_drawing("B:\\DRAW.001");
  make_sheet("B:\\SHEET.DAT");
  const int32_t w = 1000, h = 800;
  save("B:\\PARAM.TXT", "B:\\PAGE.BMP\n0 0\n0\n");
  // Source kind 1 makes a database of the measured layout, 0 one of the
  // cell layout.
  for (const char* kind : {"1", "0"}) {
    SCOPED_TRACE(kind);
    ASSERT_EQ(run("PRNDBMAK", {"B:\\DRAW.001", "B:\\P.PDB", kind, "/D0"}), 0);
    make_page("B:\\PAGE.BMP", w, h);
    ASSERT_EQ(run("PRNRASTR", {"B:\\P.PDB", "B:\\PARAM.TXT", "B:\\SHEET.DAT"}), 0);

    std::vector<int> painted;
    EXPECT_EQ(ink_outside_boxes("B:\\PAGE.BMP", {std::begin(kTexts), std::end(kTexts)}, &painted), 0);
    for (int k = 0; k < 3; ++k) EXPECT_GT(painted[k], 200) << "text " << k;

    if (!have_pil()) GTEST_SKIP() << "python3-pil is not installed";
    const std::string page = qor::host_path("B:\\PAGE.BMP").path.string();
    const std::string png = (ws.drive('B') / "PAGE.png").string();
    ASSERT_EQ(qor::proc::run({"/usr/bin/python3", "-c",
                              "import sys; from PIL import Image; im = Image.open(sys.argv[1]); "
                              "assert im.size == (1000, 800), im.size; im.save(sys.argv[2])",
                              page, png}),
              0);
    // QOR_PRNRASTR_PNG=prefix keeps the pictures (prefix1.png, prefix0.png).
    if (const char* keep = std::getenv("QOR_PRNRASTR_PNG"))
      fs::copy_file(png, std::string(keep) + kind + ".png", fs::copy_options::overwrite_existing);
  }
}

TEST(Prnrastr, ExitCodesOfBadRuns) {
  qortest::TempWorkspace ws;
  install(ws);
  EXPECT_EQ(run("PRNRASTR", {"B:\\P.PDB", "B:\\PARAM.TXT"}), 1);
  EXPECT_EQ(run("PRNRASTR", {"B:\\P.PDB", "B:\\PARAM.TXT", "B:\\SHEET.DAT"}), 2);
  save("B:\\P.PDB", std::string(40960, '\0'));
  make_sheet("B:\\SHEET.DAT");
  save("B:\\PARAM.TXT", "B:\\NONE.BMP\n");
  EXPECT_EQ(run("PRNRASTR", {"B:\\P.PDB", "B:\\PARAM.TXT", "B:\\SHEET.DAT"}), 3);
  // A print database whose page bitmap cannot be read ends before drawing.
  make_drawing("B:\\DRAW.001");
  ASSERT_EQ(run("PRNDBMAK", {"B:\\DRAW.001", "B:\\Q.PDB", "1", "/D0"}), 0);
  EXPECT_EQ(run("PRNRASTR", {"B:\\Q.PDB", "B:\\PARAM.TXT", "B:\\SHEET.DAT"}), 4);
  // A device the ledger does not hold.
  std::string s(2048, '\0');
  s[364] = 1;
  save("B:\\OTHER.DAT", s);
  EXPECT_EQ(run("PRNRASTR", {"B:\\Q.PDB", "B:\\PARAM.TXT", "B:\\OTHER.DAT"}), -1 & 0xFF);
  // A page bitmap that is one of the files read, under another name: refused,
  // every file as it was.
  const std::string pdb = qortest::read_file(qor::host_path("B:\\Q.PDB").path);
  for (const char* bitmap : {"B:\\Q.PDB", "b:\\q.pdb", "B:\\SUB\\..\\Q.PDB", "B:\\PARAM.TXT", "B:\\sheet.dat"}) {
    SCOPED_TRACE(bitmap);
    save("B:\\PARAM.TXT", std::string(bitmap) + "\n");
    const std::string params = qortest::read_file(qor::host_path("B:\\PARAM.TXT").path);
    const std::string sheet = qortest::read_file(qor::host_path("B:\\SHEET.DAT").path);
    EXPECT_EQ(run("PRNRASTR", {"B:\\Q.PDB", "B:\\PARAM.TXT", "B:\\SHEET.DAT"}), 6);
    EXPECT_EQ(qortest::read_file(qor::host_path("B:\\Q.PDB").path), pdb);
    EXPECT_EQ(qortest::read_file(qor::host_path("B:\\PARAM.TXT").path), params);
    EXPECT_EQ(qortest::read_file(qor::host_path("B:\\SHEET.DAT").path), sheet);
  }
}

namespace {

// Non-white pixels of a 24-bit page left and right of column `split`.
void count_ink(const char* page, int32_t split, int* left, int* right) {
  uint8_t* px = nullptr;
  TqdBmpDesc d{};
  ASSERT_EQ(TqdBmp_ReadWhole(page, &px, &d), 0);
  const int64_t row = TqdBmp_RowBytes(d.header.width, 24);
  *left = *right = 0;
  for (int32_t y = 0; y < d.header.height; ++y)
    for (int32_t x = 0; x < d.header.width; ++x) {
      const uint8_t* p = px + y * row + x * 3;
      if (p[0] != 255 || p[1] != 255 || p[2] != 255) ++(x < split ? *left : *right);
    }
  TqdBmp_Free(px);
}

// Asks device `device` to stop through the shared stop state, as the
// print system does.
void stop_device(int32_t device) {
  uint8_t* b = TqdState_Alloc();
  ASSERT_NE(b, nullptr);
  std::memset(b + prnstate::kFirstSlot, 0, prnstate::kSlotSize * prnstate::kSlots);
  std::memcpy(b + prnstate::kFirstSlot + 2 * prnstate::kSlotSize, &device, 4);
  b[prnstate::kFirstSlot + 2 * prnstate::kSlotSize + prnstate::kStopByte] = 1;
  TqdState_Release();
}

}  // namespace

// A page of 9001 × 120 pixels is three tiles across (the last one pixel
// wide); a text across the first tiles' seam is drawn on both sides of it.
// Asked to stop, the run writes no tile; a stop for another device does
// not stop it.
TEST(Prnrastr, TilesAndTheStopByte) {
  qortest::TempWorkspace ws;
  install(ws);
  const Text seam{378, 3, 5, "境界杭", 1, {255, 0, 0}};  // 4465 .. 4553 pixels
  make_drawing("B:\\DRAW.001", {seam});
  ASSERT_EQ(run("PRNDBMAK", {"B:\\DRAW.001", "B:\\P.PDB", "1", "/D0"}), 0);
  make_sheet("B:\\SHEET.DAT");
  save("B:\\PARAM.TXT", "B:\\PAGE.BMP\n0 0\n0\n");
  const std::vector<std::string> args = {"B:\\P.PDB", "B:\\PARAM.TXT", "B:\\SHEET.DAT"};

  make_page("B:\\PAGE.BMP", 9001, 120);
  ASSERT_EQ(run("PRNRASTR", args), 0);
  int left = 0, right = 0;
  count_ink("B:\\PAGE.BMP", 4500, &left, &right);
  EXPECT_GT(left, 100);
  EXPECT_GT(right, 100);

  stop_device(12001);
  make_page("B:\\PAGE.BMP", 9001, 120);
  ASSERT_EQ(run("PRNRASTR", args), 0);
  count_ink("B:\\PAGE.BMP", 4500, &left, &right);
  EXPECT_EQ(left + right, 0);

  stop_device(4242);  // a device in no slot never stops
  ASSERT_EQ(run("PRNRASTR", args), 0);
  count_ink("B:\\PAGE.BMP", 4500, &left, &right);
  EXPECT_GT(left, 100);
}

namespace {

// Large texts drawn into every tile, to make a tile take long.
constexpr int kLargeTexts = 16;

// Ink of a 24-bit page file seen through a mapping of its own, as another
// process sees the rasteriser's pastes while they happen.
struct PageView {
  int fd = -1;
  const uint8_t* p = nullptr;
  size_t size = 0;
  explicit PageView(const char* suite) {
    fd = ::open(qor::host_path(suite).path.c_str(), O_RDONLY);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) return;
    size = static_cast<size_t>(st.st_size);
    void* m = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
    if (m != MAP_FAILED) p = static_cast<const uint8_t*>(m);
  }
  ~PageView() {
    if (p) ::munmap(const_cast<uint8_t*>(p), size);
    if (fd >= 0) ::close(fd);
  }
  // Any ink in rows [y0, y1) (from the bottom) and columns [x0, x1).
  bool ink(int32_t width, int32_t y0, int32_t y1, int32_t x0, int32_t x1) const {
    if (p == nullptr) return false;
    const int64_t row = TqdBmp_RowBytes(width, 24);
    for (int32_t y = y0; y < y1; ++y) {
      const uint8_t* r = p + 54 + y * row;
      for (int64_t b = 3 * x0; b < 3 * x1; ++b)
        if (r[b] != 255) return true;
    }
    return false;
  }
};

}  // namespace

// The print system asks for the stop while the rasteriser runs: a second
// process (this test) watches the page, and once the first tile's ink is
// there sets the device's stop byte. The tiles after it are not written,
// and the run still ends with 0. Every tile draws the same large texts, so
// the second tile takes far longer than the watcher needs to react.
TEST(Prnrastr, StopSetByAnotherProcessBetweenTiles) {
  qortest::TempWorkspace ws;
  install(ws);
  std::vector<Text> texts = {{5, 40, 5, "境界杭", 1, {255, 0, 0}}};  // first tile only
  for (int k = 0; k < kLargeTexts; ++k)  // second and third tiles
    texts.push_back({390, 2.0 - 20 * k, 60, "道路中心線道路中心線道路中心線", 1, {255, 0, 0}});
  make_drawing("B:\\DRAW.001", texts);
  ASSERT_EQ(run("PRNDBMAK", {"B:\\DRAW.001", "B:\\P.PDB", "1", "/D0"}), 0);
  make_sheet("B:\\SHEET.DAT");
  save("B:\\PARAM.TXT", "B:\\PAGE.BMP\n0 0\n0\n");
  const int32_t w = 9001, h = 600;
  const std::string prog = qortest::bin_program("PRNRASTR");
  const std::vector<std::string> args = {prog, "B:\\P.PDB", "B:\\PARAM.TXT", "B:\\SHEET.DAT"};
  struct ClearStop {
    ~ClearStop() { stop_device(4242); }
  } clear_stop;

  // Without a stop all three tiles get ink.
  make_page("B:\\PAGE.BMP", w, h);
  ASSERT_EQ(qor::proc::run(args), 0);
  {
    PageView v("B:\\PAGE.BMP");
    EXPECT_TRUE(v.ink(w, 0, h, 0, 4500));
    EXPECT_TRUE(v.ink(w, 0, h, 4500, 9000));
    EXPECT_TRUE(v.ink(w, 0, h, 9000, 9001));
  }

  stop_device(4242);  // the block exists, our device in no slot
  make_page("B:\\PAGE.BMP", w, h);
  PageView v("B:\\PAGE.BMP");
  const pid_t pid = qor::proc::spawn(args);
  ASSERT_GT(pid, 0);
  // The first text's rows (40 to 45 mm up) and columns.
  bool seen = false;
  for (int k = 0; k < 20000 && !seen; ++k) {
    seen = v.ink(w, 460, 540, 0, 300);
    if (!seen) ::usleep(500);
  }
  if (seen) stop_device(12001);
  EXPECT_EQ(qor::proc::wait(pid, 15000), 0);
  ASSERT_TRUE(seen);
  EXPECT_FALSE(v.ink(w, 0, h, 4500, 9001));
}

// A print database without outline-font texts opens, draws nothing and
// leaves the page as it was.
TEST(Prnrastr, NoTextsWritesNoTile) {
  qortest::TempWorkspace ws;
  install(ws);
  {
    drawfix::Builder b("B:\\DRAW.001");
    ASSERT_TRUE(b.ok());
    b.line(0, 0, 10, 10);
    b.close();
  }
  ASSERT_EQ(run("PRNDBMAK", {"B:\\DRAW.001", "B:\\P.PDB", "1", "/D0"}), 0);
  make_sheet("B:\\SHEET.DAT");
  make_page("B:\\PAGE.BMP", 300, 200);
  save("B:\\PARAM.TXT", "B:\\PAGE.BMP\n0 0\n0\n");
  const auto before = fs::last_write_time(qor::host_path("B:\\PAGE.BMP").path);
  ASSERT_EQ(run("PRNRASTR", {"B:\\P.PDB", "B:\\PARAM.TXT", "B:\\SHEET.DAT"}), 0);
  int left = 0, right = 0;
  count_ink("B:\\PAGE.BMP", 150, &left, &right);
  EXPECT_EQ(left + right, 0);
  EXPECT_EQ(fs::last_write_time(qor::host_path("B:\\PAGE.BMP").path), before);
}

// Colour-separated output: each tile, with its margin of 10 pixels, goes
// through COLRSPLT; the inks land where direct output puts them and no
// temporary is left.
TEST(Prnrastr, ColourSeparatedOutputLandsWhereDirectOutputDoes) {
  qortest::TempWorkspace ws;
  install(ws);
  make_drawing("B:\\DRAW.001");
  ASSERT_EQ(run("PRNDBMAK", {"B:\\DRAW.001", "B:\\P.PDB", "1", "/D0"}), 0);
  make_sheet("B:\\SHEET.DAT");
  const std::vector<std::string> args = {"B:\\P.PDB", "B:\\PARAM.TXT", "B:\\SHEET.DAT"};
  make_page("B:\\DIRECT.BMP", 1000, 800);
  save("B:\\PARAM.TXT", "B:\\DIRECT.BMP\n0 0\n0\n");
  ASSERT_EQ(run("PRNRASTR", args), 0);
  make_page("B:\\SPLIT.BMP", 1000, 800);
  save("B:\\PARAM.TXT", "B:\\SPLIT.BMP\n0 0\n1, A , 2,,B,3,4,5,C,6\n");
  ASSERT_EQ(run("PRNRASTR", args), 0);

  uint8_t *a = nullptr, *b = nullptr;
  TqdBmpDesc da{}, db{};
  ASSERT_EQ(TqdBmp_ReadWhole("B:\\DIRECT.BMP", &a, &da), 0);
  ASSERT_EQ(TqdBmp_ReadWhole("B:\\SPLIT.BMP", &b, &db), 0);
  const int64_t row = TqdBmp_RowBytes(1000, 24);
  int inked = 0, moved = 0;
  for (int32_t y = 0; y < 800; ++y)
    for (int32_t x = 0; x < 1000; ++x) {
      const uint8_t* p = a + y * row + x * 3;
      const uint8_t* q = b + y * row + x * 3;
      bool ink_a = p[0] != 255 || p[1] != 255 || p[2] != 255;
      bool ink_b = q[0] != 255 || q[1] != 255 || q[2] != 255;
      inked += ink_b;
      moved += ink_a != ink_b;
    }
  TqdBmp_Free(a);
  TqdBmp_Free(b);
  EXPECT_GT(inked, 600);
  EXPECT_EQ(moved, 0);
  // No tile, SRC, CMY or parameter file is left (DFACCESS keeps its own
  // work folder there).
  for (const auto& e : fs::directory_iterator(ws.drive('C') / "TEMP"))
    if (e.path().filename() != "xDBw") ADD_FAILURE() << "left: " << e.path();
}

// Texts without a face stored in the print database: a font number from
// 100 takes name B of the outline font list (a face without single-byte
// characters of its own draws them full-width at half width); a plotter
// font kind takes the faces the printing sheet names in the font table.
TEST(Prnrastr, FacesFromTheOutlineFontListAndTheSubstitutionTable) {
  qortest::TempWorkspace ws;
  install(ws);
  save("A:\\QORFONTN.TXT", "101 0 ABCDEFGHIJKLMNOPQR ＭＳ 明朝\n103 1 ABCDEFGHIJKLMNOPQR ＭＳ ゴシック\n");
  save("A:\\fontbmp.tbl", "ＭＳ ゴシック\n");
  const std::vector<Text> texts = {
      {5, 5, 6, "AB12", 1, {255, 0, 0}, 101},
      {5, 30, 5, "境界Ａ", 2, {0, 160, 0}, 1},
      {5, 50, 5, "未登録", 3, {0, 0, 255}, 102},  // listed nowhere: not drawn
      {5, 15, 5, "AB測12", 3, {0, 0, 255}, 103},  // its own single-byte characters
  };
  make_drawing("B:\\DRAW.001", texts);
  make_sheet("B:\\SHEET.DAT");
  {
    std::ifstream in(qor::host_path("B:\\SHEET.DAT").path, std::ios::binary);
    std::string sheet((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const int16_t line1 = -1;
    std::memcpy(&sheet[1636], &line1, 2);  // font kind 1, both classes
    std::memcpy(&sheet[1638], &line1, 2);
    save("B:\\SHEET.DAT", sheet);
  }
  save("B:\\PARAM.TXT", "B:\\PAGE.BMP\n0 0\n0\n");
  // The measured layout (source kind 1) and the cell layout (0). The cell
  // layout gives the single bytes of a face without its own (font 101) a
  // whole cell each, so on a base line made for half-width characters
  // "AB12" closes up.
  for (const char* kind : {"1", "0"}) {
    SCOPED_TRACE(kind);
    ASSERT_EQ(run("PRNDBMAK", {"B:\\DRAW.001", "B:\\P.PDB", kind, "/D0"}), 0);
    make_page("B:\\PAGE.BMP", 600, 700);
    ASSERT_EQ(run("PRNRASTR", {"B:\\P.PDB", "B:\\PARAM.TXT", "B:\\SHEET.DAT"}), 0);
    std::vector<int> painted;
    EXPECT_EQ(ink_outside_boxes("B:\\PAGE.BMP", texts, &painted), 0);
    EXPECT_GT(painted[0], 200);
    EXPECT_GT(painted[1], 200);
    EXPECT_EQ(painted[2], 0);
    EXPECT_GT(painted[3], 200);
    // QOR_PRNRASTR_FACES_PNG=prefix keeps the pictures (prefix1.png,
    // prefix0.png) to look at.
    if (const char* keep = std::getenv("QOR_PRNRASTR_FACES_PNG"); keep && have_pil())
      qor::proc::run({"/usr/bin/python3", "-c",
                      "import sys; from PIL import Image; Image.open(sys.argv[1]).save(sys.argv[2])",
                      qor::host_path("B:\\PAGE.BMP").path.string(), std::string(keep) + kind + ".png"});
  }
}

// 15-colour output: every text of rank 1 takes the colour number of pen
// index 1 in the device's colour table; one colour makes one-bit tiles.
TEST(Prnrastr, FifteenColourOutputTakesTheDevicesTable) {
  qortest::TempWorkspace ws;
  install(ws);
  save("A:\\12001.CLR", " 1 0 0 0\n 2 200 0 200\n");
  make_drawing("B:\\DRAW.001");
  ASSERT_EQ(run("PRNDBMAK", {"B:\\DRAW.001", "B:\\P.PDB", "1", "/D0"}), 0);
  make_sheet("B:\\SHEET.DAT");
  {
    std::ifstream in(qor::host_path("B:\\SHEET.DAT").path, std::ios::binary);
    std::string sheet((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    sheet[465] = 0;
    const int16_t colour_no = 2;
    std::memcpy(&sheet[787 + 6], &colour_no, 2);
    save("B:\\SHEET.DAT", sheet);
  }
  make_page("B:\\PAGE.BMP", 1000, 800);
  save("B:\\PARAM.TXT", "B:\\PAGE.BMP\n0 0\n0\n");
  ASSERT_EQ(run("PRNRASTR", {"B:\\P.PDB", "B:\\PARAM.TXT", "B:\\SHEET.DAT"}), 0);
  std::vector<Text> texts(std::begin(kTexts), std::end(kTexts));
  for (Text& t : texts) {
    t.rgb[0] = 200;
    t.rgb[1] = 0;
    t.rgb[2] = 200;
  }
  std::vector<int> painted;
  EXPECT_EQ(ink_outside_boxes("B:\\PAGE.BMP", texts, &painted), 0);
  for (int k = 0; k < 3; ++k) EXPECT_GT(painted[k], 200) << "text " << k;
}

// A tile's used and important colour counts are n + 1 at every depth,
// the 24-bit tile of more than 255 colours included.
TEST(Prnrastr, TileColourCountsAreTheColoursAndWhite) {
  struct Case {
    int32_t n, bits;
  } cases[] = {{0, 1}, {1, 1}, {3, 8}, {255, 8}, {300, 24}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    prnrastr::RasterJob job;
    job.page.size = 40;
    job.page.width = job.page.height = 100;
    job.page.planes = 1;
    job.page.bit_count = 24;
    job.tile.width = job.tile.height = 20;
    job.tile.bits = c.bits;
    job.colours = TqdClr_TableCreate(0);
    TqdMemBitmap* tile = prnrastr::make_tile(job, c.n);
    ASSERT_NE(tile, nullptr);
    const uint32_t k = static_cast<uint32_t>((c.n < 1 ? 1 : c.n) + 1);
    EXPECT_EQ(tile->desc.header.bit_count, c.bits);
    EXPECT_EQ(tile->desc.header.clr_used, k);
    EXPECT_EQ(tile->desc.header.clr_important, k);
    TqdBmp_DeleteMem(tile);
    TqdClr_TableFree(job.colours);
  }
}

// The full-colour settings lie in the suite's cabinet place 2; an
// installation that names none gets the box that says so, and the settings
// file is then made in the current folder.
TEST(Prnrastr, FullColourSettingsInTheCabinetOrTheBoxThatSaysItIsMissing) {
  qortest::TempWorkspace ws;
  install(ws);
  make_drawing("B:\\DRAW.001");
  make_sheet("B:\\SHEET.DAT");
  save("B:\\PARAM.TXT", "B:\\PAGE.BMP\n0 0\n0\n");
  ASSERT_EQ(run("PRNDBMAK", {"B:\\DRAW.001", "B:\\P.PDB", "1", "/D0"}), 0);
  auto raster = [&] {
    make_page("B:\\PAGE.BMP", 1000, 800);
    qortest::RunOptions o;
    o.err = qortest::Err::Capture;
    return qortest::run_program({qortest::bin_program("PRNRASTR"), "B:\\P.PDB", "B:\\PARAM.TXT", "B:\\SHEET.DAT"}, o);
  };
  const std::string box = reinterpret_cast<const char*>(u8"環境情報取得失敗: キャビネット場所記述情報の取得に失敗しました。");
  qortest::Run r = raster();
  ASSERT_EQ(r.code, 0);
  EXPECT_NE(r.err.find(box), std::string::npos) << r.err;
  fs::create_directories(ws.drive('C') / "CLR");
  ASSERT_TRUE(qor::reg::set_string(qor::reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorTQD", "CABINET2", "C:\\CLR"));
  r = raster();
  ASSERT_EQ(r.code, 0);
  EXPECT_EQ(r.err.find(box), std::string::npos) << r.err;
  EXPECT_TRUE(fs::exists(ws.drive('C') / "CLR" / "H12001.CLR"));
}
