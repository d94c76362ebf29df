// Repair of linked raster paths: paths made absolute against the drawing's
// folder, the folder corrections of one run, the dialog and its file dialog.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "load_support.h"
#include "drwload/cvimglnk.h"
#include "drwload/filseldg.h"
#include "drawfix/drawfix.h"
#include "qcore/paths.h"
#include "qortest/tempdir.h"
#include "y4conlib/console.h"
#include "y4dbcal/y4dbcal.h"

namespace {

// A pasted image (kind 20) of `length` bytes after its kind, its path at
// byte 70.
std::string pasted(const std::string& path, size_t length = 200) {
  std::string r(2 + length, '\0');
  int16_t kind = 20;
  std::memcpy(r.data(), &kind, 2);
  std::memcpy(r.data() + 70, path.data(), path.size());
  return r;
}

class RasterTest : public contest::ConsoleTest {
 protected:
  void SetUp() override {
    contest::ConsoleTest::SetUp();
    for (char d : {'C', 'D', 'E'}) std::filesystem::create_directories(ws.root() / "drives" / std::string(1, d));
    RASTER_TABLE_ALLOC();
  }
  void TearDown() override {
    RASTER_TABLE_FREE();
    contest::ConsoleTest::TearDown();
  }
  void file(const char* suite) { qortest::write_suite_file(suite, "image"); }
  // A drawing at `path` with these pasted images and background image.
  void drawing(const char* path, const std::vector<std::string>& images, const std::string& background = "") {
    std::filesystem::create_directories(qor::host_path(path).path.parent_path());
    {
      drawfix::Builder b(path);
      for (auto& i : images) b.raw(i.data(), i.size());
    }
    open(path);
    DB_PASTIMG_COUNT_PUT(dbcb, static_cast<int16_t>(images.size()));
    if (!background.empty()) DB_BACKIMG_PUT(dbcb, background.c_str(), 100, 80, 0, 0, 0, 0);
  }
  void open(const char* path) {
    if (opened) DB_CLOSE(dbcb);
    ASSERT_EQ(DB_OPEN_LONG(dbcb, path), 0);
    opened = true;
  }
  // The path of each pasted image, in order.
  std::vector<std::string> pasted_paths() {
    std::vector<std::string> out;
    int32_t id = 0;
    DB_HEAD(dbcb);
    while (DB_RTN(dbcb, &id) == 0) {
      uint8_t rec[400] = {};
      int16_t rest = 0;
      DB_REST_RECORD(dbcb, &rest);
      DB_GET(dbcb, rec, rest);
      if (qor::ld_i16(rec) == 20) out.emplace_back(reinterpret_cast<char*>(rec + 70));
      DB_SKP(dbcb);
    }
    return out;
  }
  // The background image's path; its width in `width` when asked.
  std::string background(int32_t* width = nullptr) {
    char bg[258] = {};
    int32_t w = 0, h = 0;
    uint8_t m = 0, r = 0, g = 0, b = 0;
    DB_BACKIMG_GET(dbcb, bg, &w, &h, &m, &r, &g, &b);
    if (width) *width = w;
    return bg;
  }
  int32_t repair(const char* folder) {
    int32_t result = -1;
    REPAIR_RASTER_LINKS(dbcb, folder, &result);
    return result;
  }
  static int count_shown(const char* cp932) { return drwopenr_test::count_shown(cp932); }
  ~RasterTest() override {
    if (opened) DB_CLOSE(dbcb);
  }
  qortest::TempWorkspace ws;
  uint8_t dbcb[kDbcalDbcbSize] = {};
  bool opened = false;
};

TEST_F(RasterTest, MakeAbsolute) {
  struct {
    const char* path;
    const char* folder;
    const char* want;
  } cases[] = {
      {"IMG\\A.BMP", "C:\\WORK\\", "C:\\WORK\\IMG\\A.BMP"},
      {"..\\RASTER\\B.TIF", "C:\\P\\Q\\", "C:\\P\\RASTER\\B.TIF"},
      {".\\C.JPG", "C:\\P\\", "C:\\P\\C.JPG"},
      {"\\SUB\\D.BMP", "C:\\P", "C:\\P\\SUB\\D.BMP"},
      {"..\\..\\..\\E.BMP", "C:\\P\\", "..\\..\\..\\E.BMP"},  // above the drive: left alone
      // Folders ending in a double-byte character whose second byte is that
      // of "\" (表), and in one whose second byte is a first byte (ャ).
      {"IMG\\A.BMP", "C:\\表", "C:\\表\\IMG\\A.BMP"},
      {"..\\A.BMP", "C:\\表\\ャ\\", "C:\\表\\A.BMP"},
  };
  for (auto& c : cases) {
    char p[256];
    std::snprintf(p, sizeof p, "%s", c.path);
    EXPECT_FALSE(IS_ABSOLUTE(p)) << c.path;
    MAKE_ABSOLUTE(p, c.folder);
    EXPECT_STREQ(p, c.want) << c.path;
  }
  EXPECT_TRUE(IS_ABSOLUTE("C:\\X\\A.BMP"));
  EXPECT_TRUE(IS_ABSOLUTE("\\\\SERVER\\X\\A.BMP"));
}

TEST_F(RasterTest, RelativeAndFolderLessPathsAreWrittenBack) {
  file("C:\\WORK\\IMG\\A.BMP");
  file("C:\\WORK\\F.BMP");
  file("C:\\P\\RASTER\\B.TIF");
  drawing("C:\\P\\Q\\D.001", {pasted("IMG\\A.BMP"), pasted("F.BMP")});
  // The drawing lies in C:\WORK as far as the repair is told.
  EXPECT_EQ(repair("C:\\WORK"), 0);
  EXPECT_EQ(pasted_paths(), (std::vector<std::string>{"C:\\WORK\\IMG\\A.BMP", "C:\\WORK\\F.BMP"}));

  drawing("C:\\P\\Q\\E.001", {}, "..\\RASTER\\B.TIF");
  EXPECT_EQ(repair("C:\\P\\Q\\"), 0);
  int32_t w = 0;
  EXPECT_EQ(background(&w), "C:\\P\\RASTER\\B.TIF");
  EXPECT_EQ(w, 100);
  EXPECT_EQ(qor::con::snapshots().size(), 0u);
}

TEST_F(RasterTest, RememberedCorrection) {
  file("E:\\NEW\\1.BMP");
  file("E:\\NEW\\2.BMP");
  drawing("C:\\D.001", {pasted("D:\\OLD\\1.BMP"), pasted("D:\\OLD\\2.BMP")});
  // One dialog: browse, choose E:\NEW\1.BMP, accept with the mark set.
  qor::con::use_script("snapshot\nclick 3 42\ntype E:\\NEW\\1.BMP\nsnapshot\nkey 5\n");
  EXPECT_EQ(repair("C:\\"), 0);
  // The dialog as it asks, and again with the chosen file.
  contest::expect_golden("missing_raster.txt", qor::con::snapshots().at(0) + qor::con::snapshots().at(1));
  EXPECT_EQ(pasted_paths(), (std::vector<std::string>{"E:\\NEW\\1.BMP", "E:\\NEW\\2.BMP"}));
  // One dialog on the old folder (shown again with the new one).
  EXPECT_EQ(count_shown("連結ﾊﾟｽ>D:\\\\OLD"), 1);
  // The pasted image may be chosen as EMF.
  EXPECT_EQ(count_shown("*.EMF"), 1);
}

TEST_F(RasterTest, BackgroundDialogOffersNoEmfAndCancelKeepsThePath) {
  drawing("C:\\D.001", {}, "D:\\OLD\\BG.BMP");
  qor::con::use_script("click 3 42\nkey 7\nkey 7\nkey 5\n");
  EXPECT_EQ(repair("C:\\"), 9);
  EXPECT_EQ(count_shown("*.EMF"), 0);
  EXPECT_EQ(count_shown("*.BMP"), 1);
  EXPECT_EQ(background(), "D:\\OLD\\BG.BMP");
}

TEST_F(RasterTest, SixtyFifthCorrectionIsNotRemembered) {
  // 65 folders, each corrected once through the dialog with the mark set.
  std::string script;
  for (int i = 1; i <= 65; ++i) {
    char p[64];
    std::snprintf(p, sizeof p, "E:\\N%d\\1.BMP", i);
    file(p);
    std::snprintf(p, sizeof p, "E:\\N%d\\2.BMP", i);
    file(p);
    script += "click 3 42\ntype E:\\N" + std::to_string(i) + "\\1.BMP\nkey 5\n";
  }
  qor::con::use_script(script + "key 7\nkey 5\n");
  for (int i = 1; i <= 65; ++i) {
    char p[256];
    std::snprintf(p, sizeof p, "D:\\O%d\\1.BMP", i);
    bool changed = false;
    ASSERT_TRUE(RESOLVE_LINK(false, "C:\\", p, &changed)) << i;
  }
  // The 64th folder is known, the 65th asks again (and is left as it is).
  char p[256] = "D:\\O64\\2.BMP";
  bool changed = false;
  EXPECT_TRUE(RESOLVE_LINK(false, "C:\\", p, &changed));
  EXPECT_STREQ(p, "E:\\N64\\2.BMP");
  std::snprintf(p, sizeof p, "D:\\O65\\2.BMP");
  EXPECT_FALSE(RESOLVE_LINK(false, "C:\\", p, &changed));
  EXPECT_EQ(count_shown("連結ﾊﾟｽ>D:\\\\O"), 66);
}

// The file dialog starts in the folder given and answers folder and name
// apart; "表" ends in the byte 0x5C, which is no separator.
TEST_F(RasterTest, FileDialogKeepsAFolderEndingInByte5C) {
  file("B:\\表\\A.BMP");
  char folder[256] = "B:\\表", name[256] = "X.BMP";
  qor::con::use_script("type A.BMP\n");
  ASSERT_TRUE(SELECT_RASTER_FILE(false, folder, name));
  EXPECT_STREQ(folder, "B:\\表");
  EXPECT_STREQ(name, "A.BMP");
}

TEST_F(RasterTest, CorrectedPathLongerThanItsFieldIsRefused) {
  std::string deep = "E:\\" + std::string(60, 'X') + "\\1.BMP";
  file(deep.c_str());
  // A record of 90 bytes leaves 21 bytes for its path.
  drawing("C:\\D.001", {pasted("D:\\OLD\\1.BMP", 90)});
  qor::con::use_script("click 3 42\ntype " + deep + "\nkey 5\nkey 5\n");
  EXPECT_EQ(repair("C:\\"), 0);
  EXPECT_EQ(count_shown("フォルダの階層が深すぎます"), 1);
  EXPECT_EQ(pasted_paths(), (std::vector<std::string>{"D:\\OLD\\1.BMP"}));
}

}  // namespace
