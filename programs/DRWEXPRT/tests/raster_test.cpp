// Copying the rasters linked to a written drawing: what is copied, what is
// left out with the note, the stops, and the thinned-image test.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "console_support.h"
#include "drawfix/drawfix.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qortest/tempdir.h"
#include "raster.h"
#include "y4conlib/console.h"
#include "y4dbcal/layerdata.h"
#include "y4dbcal/y4dbcal.h"

namespace {

namespace fs = std::filesystem;

// A bitmap element of `length` bytes after its kind, its path at byte 70.
std::string pasted(const std::string& path, size_t length = 200) {
  // The buffer starts zero-filled, so the path copied to byte 70 is always followed by a zero as
  // long as the record is longer than 70 bytes plus the path. A `length` of 90 gives a record of
  // 92 bytes with 22 left for the path.
  std::string r(2 + length, '\0');
  const int16_t kind = 20;
  std::memcpy(r.data(), &kind, 2);
  std::memcpy(r.data() + 70, path.data(), path.size());
  return r;
}

// Counts log lines, not occurrences within a line, and covers everything logged since the last
// reset of the console.
int count_shown(const char* cp932) {
  const std::string want = contest::shown(cp932);
  int n = 0;
  for (auto& l : qor::con::call_log())
    if (l.find(want) != std::string::npos) ++n;
  return n;
}

class RasterCopyTest : public contest::ConsoleTest {
 protected:
  void SetUp() override {
    contest::ConsoleTest::SetUp();
    for (char d : {'C', 'D', 'E', 'V'}) fs::create_directories(ws.root() / "drives" / std::string(1, d));
    fs::create_directories(ws.root() / "drives" / "E" / "OUT");
  }
  void TearDown() override {
    // `opened` keeps a test that never opened the work file, or closed it itself, from closing the
    // control block here.
    if (opened) DB_CLOSE(dbcb);
    contest::ConsoleTest::TearDown();
  }
  void image(const char* suite, size_t bytes = 3000) { qortest::write_suite_file(suite, std::string(bytes, 'i')); }
  // The work file with these elements (raw records) and background image.
  void drawing(const std::vector<std::string>& elements, int16_t pasted_count, const std::string& background = "") {
    // A test may call this twice. The control block must be closed before the second call, as
    // `Stops` does.
    fs::remove(qor::host_path("C:\\TEMP\\W.WF").path);
    {
      // The inner block ends the builder's life before the same file is opened below.
      drawfix::Builder b("C:\\TEMP\\W.WF");
      for (auto& e : elements) b.raw(e.data(), e.size());
    }
    // A failed ASSERT leaves only this helper, not the calling test, and `opened` then stays
    // false.
    ASSERT_EQ(DB_OPEN_LONG(dbcb, "C:\\TEMP\\W.WF"), 0);
    opened = true;
    // The count is given separately from the elements, so a test can store one that differs from
    // the real number.
    DB_PASTIMG_COUNT_PUT(dbcb, pasted_count);
    if (!background.empty()) DB_BACKIMG_PUT(dbcb, background.c_str(), 100, 80, 0, 0, 0, 0);
  }
  int32_t copy(const char* folder = "E:\\OUT\\", int32_t size_kb = 10) {
    const qor::PStr f(folder);
    int32_t result = 99;
    LNK_IMAGE_COPY(dbcb, size_kb, f.raw(), &result);
    return result;
  }
  // Each element's record as stored.
  std::vector<std::string> records() {
    std::vector<std::string> out;
    int32_t id = 0;
    DB_HEAD(dbcb);
    while (DB_RTN(dbcb, &id) == 0) {
      // 400 bytes hold the largest record built here, 202 bytes. A test with longer elements needs
      // a bigger buffer.
      uint8_t rec[400] = {};
      int16_t rest = 0;
      DB_REST_RECORD(dbcb, &rest);
      DB_GET(dbcb, rec, rest);
      // Built with the stored length, so zero bytes inside a record survive and whole records can
      // be compared.
      out.emplace_back(reinterpret_cast<char*>(rec), static_cast<size_t>(rest));
      DB_SKP(dbcb);
    }
    return out;
  }
  std::string background() {
    DBCAL_IMAGEINF info{};
    DB_IMAGEINF_GET4(dbcb, &info);
    return info.path;
  }
  qortest::TempWorkspace ws;
  uint8_t dbcb[kDbcalDbcbSize] = {};
  bool opened = false;
};

// A plain image and the background are copied and relinked; images on V:,
// thinned images and images already in the destination folder stay as they
// are, and the note about the left-out ones comes once.
TEST_F(RasterCopyTest, CopiesAndLeavesOut) {
  image("D:\\IMG\\A.BMP");
  image("D:\\IMG\\BG.BMP");
  image("V:\\CAB\\B.BMP");
  image("D:\\IMG\\C.BMP");
  // The 0 stands in another section and the -1 in the section that counts, so C.BMP is taken as
  // thinned.
  qortest::write_suite_file("D:\\IMG\\EA_DBASE\\C.BMP", "[FILE]\r\nPICXLATE_RC=0\r\n[DATA_ATTRIBUTES]\r\npicxlate_rc = -1\r\n");
  image("E:\\OUT\\D.BMP");
  // A short record of A, followed by a neighbour whose bytes must survive.
  const std::string neighbour = pasted("E:\\OUT\\D.BMP", 120);
  drawing({pasted("D:\\IMG\\A.BMP", 90), neighbour, pasted("V:\\CAB\\B.BMP"), pasted("d:\\img\\c.bmp")}, 4,
          "D:\\IMG\\BG.BMP");
  // B.BMP and C.BMP are left out, yet the result is still the normal one.
  EXPECT_EQ(copy(), kImgDone);
  EXPECT_TRUE(fs::exists(ws.root() / "drives" / "E" / "OUT" / "A.BMP"));
  EXPECT_TRUE(fs::exists(ws.root() / "drives" / "E" / "OUT" / "BG.BMP"));
  EXPECT_FALSE(fs::exists(ws.root() / "drives" / "E" / "OUT" / "B.BMP"));
  EXPECT_FALSE(fs::exists(ws.root() / "drives" / "E" / "OUT" / "C.BMP"));
  EXPECT_EQ(background(), "E:\\OUT\\BG.BMP");
  const auto recs = records();
  ASSERT_EQ(recs.size(), 4u);
  EXPECT_EQ(recs[0].size(), 92u);
  EXPECT_STREQ(recs[0].c_str() + 70, "E:\\OUT\\A.BMP");
  // The neighbour is compared whole: a new path written past the 92 bytes of the first record
  // would show here.
  EXPECT_EQ(recs[1], neighbour);
  EXPECT_STREQ(recs[2].c_str() + 70, "V:\\CAB\\B.BMP");
  EXPECT_STREQ(recs[3].c_str() + 70, "d:\\img\\c.bmp");
  EXPECT_EQ(count_shown("Dolvanキャビネットのラスターが連結されていました"), 1);
}

TEST_F(RasterCopyTest, Stops) {
  image("D:\\IMG\\A.BMP", 4000);
  drawing({pasted("D:\\IMG\\A.BMP"), pasted("D:\\IMG\\MISSING.BMP")}, 2);
  EXPECT_EQ(copy(), kImgMissing);
  EXPECT_EQ(count_shown("ラスタデータが見つかりません"), 1);
  // A.BMP comes before the missing image and is still not copied, so a missing raster has to be
  // found before the first copy starts.
  EXPECT_FALSE(fs::exists(ws.root() / "drives" / "E" / "OUT" / "A.BMP"));
  DB_CLOSE(dbcb);
  // Cleared at once, so that TearDown does not close a second time if the reopening below fails.
  opened = false;

  qor::con::reset();
  drawing({pasted("D:\\IMG\\A.BMP")}, 1);
  qortest::write_file(ws.root() / "settings" / "drives.ini", "[FREE]\nE=13\n");
  EXPECT_EQ(copy("E:\\OUT\\", 10), kImgNoSpace);  // 10 KB of drawing and 4 KB of image
  EXPECT_EQ(count_shown("登録先の残量が不足しています"), 1);
  // 4,000 bytes count as 4 KB: 10 + 4 = 14 is more than the 13 free, while 9 + 4 = 13 just fits.
  EXPECT_EQ(copy("E:\\OUT\\", 9), kImgDone);
}

TEST_F(RasterCopyTest, AtMost256BitmapsPerDrawing) {
  std::vector<std::string> elements;
  for (int i = 0; i < 257; ++i) {
    const std::string path = "D:\\IMG\\P" + std::to_string(i) + ".BMP";
    image(path.c_str(), 10);
    elements.push_back(pasted(path));
  }
  // The stored count of 10 is far below the 257 elements, yet P255 is copied, so that count does
  // not limit the copying.
  drawing(elements, 10);
  EXPECT_EQ(copy(), kImgDone);
  EXPECT_TRUE(fs::exists(ws.root() / "drives" / "E" / "OUT" / "P255.BMP"));
  EXPECT_FALSE(fs::exists(ws.root() / "drives" / "E" / "OUT" / "P256.BMP"));
  // Index 256 is the 257th element. It keeps its old link and the copy still ends normally.
  EXPECT_STREQ(records()[256].c_str() + 70, "D:\\IMG\\P256.BMP");
}

TEST(RasterThinned, AttributeFile) {
  struct {
    const char* what;
    const char* file;  // nullptr: no attribute file
    bool thinned;
  } cases[] = {
      {"value -1 in its section", "[DATA_ATTRIBUTES]\r\nPICXLATE_RC=-1\r\n", true},
      {"lower case, blanks", "[ data_attributes ]\r\n  picxlate_rc =  -1\r\n", true},
      {"value 0", "[DATA_ATTRIBUTES]\r\nPICXLATE_RC=0\r\n", false},
      {"only in another section", "[OTHER]\r\nPICXLATE_RC=-1\r\n", false},
      {"after its section", "[DATA_ATTRIBUTES]\r\nX=1\r\n[OTHER]\r\nPICXLATE_RC=-1\r\n", false},
      {"no attribute file", nullptr, false},
  };
  qortest::TempWorkspace ws;
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The workspace is shared by all cases, so an attribute file of the previous case must go,
    // above all before the case without one.
    fs::remove_all(ws.root() / "drives" / "D");
    qortest::write_suite_file("D:\\IMG\\A.TIF", "x");
    // Without an attribute file the EA_DBASE folder is still created, so that case tests a missing
    // file and not a missing folder.
    if (c.file) qortest::write_suite_file("D:\\IMG\\EA_DBASE\\A.TIF", c.file);
    else fs::create_directories(qor::host_path("D:\\IMG\\EA_DBASE").path);
    const qor::PStr folder("D:\\IMG"), name("A.TIF");
    EXPECT_EQ(IS_MABIKI_IMG(folder.raw(), name.raw()), c.thinned);
  }
}

}  // namespace
