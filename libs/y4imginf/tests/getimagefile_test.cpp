// GETIMAGEFILE over pictures made by PIL in a workspace: the resolution
// rule for each kind, the bitmap fields behind a "BMP"/"bmp" name, the
// assumed bitmap resolutions, and files that answer 0.
#include <y4imginf/y4imginf.h>

#include <gtest/gtest.h>
#include <qcore/process.h>
#include <qortest/tempdir.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Checks the exported functions from end to end on real files. Each test has PIL write small
// pictures into a temporary drive B, sometimes patches or cuts their bytes, then measures them
// through their "B:\\" paths. The fixture skips the tests when PIL cannot be imported. Measured
// gathers the results of one call so that tables of cases can be compared field by field.
bool have_pil() { return qor::proc::run({"/usr/bin/python3", "-c", "import PIL.Image"}) == 0; }

// 40 x 30 pictures saved by PIL in one run: file, PIL mode, format and
// the keyword arguments of save.
struct Picture {
  fs::path file;
  std::string mode, format, args;
};

// Builds one script with a line for each picture, so Python starts once. File names travel as
// arguments and need no quoting; mode, format and args are pasted in as Python source.
void pil_save(const std::vector<Picture>& pictures) {
  std::string script = "from PIL import Image\n";
  std::vector<std::string> argv = {"/usr/bin/python3", "-c", ""};
  for (size_t i = 0; i < pictures.size(); ++i) {
    const Picture& p = pictures[i];
    fs::create_directories(p.file.parent_path());
    // Under -c, sys.argv[0] is "-c" itself, so picture 0 is argv[1].
    script += "Image.new('" + p.mode + "', (40, 30)).save(__import__('sys').argv[" + std::to_string(i + 1) + "], '" +
              p.format + "'" + (p.args.empty() ? "" : ", " + p.args) + ")\n";
    argv.push_back(p.file.string());
  }
  argv[2] = script;
  ASSERT_EQ(qor::proc::run(argv), 0) << script;
}

// A bitmap saved by PIL given its two resolution fields.
void set_resolution(const fs::path& file, int32_t xres, int32_t yres) {
  // Offsets 38 and 42 are the two pixels-per-metre fields of the bitmap header; the memcpy writes
  // them in the host's byte order, which must be little-endian.
  std::string bytes = qortest::read_file(file);
  std::memcpy(bytes.data() + 38, &xres, 4);
  std::memcpy(bytes.data() + 42, &yres, 4);
  qortest::write_file(file, bytes);
}

struct Measured {
  uint8_t ok = 0;
  int32_t bits = 0;
  // No successful call gives a flag of -1, so a flag left unwritten shows.
  double flag = -1, height = 0, width = 0, vertical = 0, horizontal = 0;
};

Measured measure(const std::string& path) {
  Measured m;
  m.ok = GETIMAGEFILE2(&m.bits, &m.flag, &m.height, &m.width, &m.vertical, &m.horizontal, path.c_str());
  return m;
}

constexpr double kPerInch = 0.03937007874015748;

class ImageFile : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!have_pil()) GTEST_SKIP() << "python3-pil is not installed";
  }
  qortest::TempWorkspace ws;
  // Declared after ws because its initialiser uses it.
  fs::path b = ws.drive('B');
};

TEST_F(ImageFile, JpegTiffAndPngGiveTheirResolutionInPixelsPerMetre) {
  // The TIFF's two resolutions differ so that swapped axes would fail.
  pil_save({{b / "P300.JPG", "RGB", "JPEG", "dpi=(300, 300)"},
            {b / "SCAN.TIF", "L", "TIFF", "dpi=(200, 400)"},
            {b / "P150.PNG", "RGB", "PNG", "dpi=(150, 150)"},
            {b / "NONE.PNG", "RGB", "PNG", ""}});
  struct Case {
    const char* path;
    int32_t bits;
    double vertical, horizontal;
  } cases[] = {
      {"B:\\P300.JPG", 24, 300000 * kPerInch, 300000 * kPerInch},
      {"B:\\SCAN.TIF", 8, 400000 * kPerInch, 200000 * kPerInch},
      // 5906 pixels per metre in the file: 150 whole dots per inch.
      {"B:\\P150.PNG", 24, 150000 * kPerInch, 150000 * kPerInch},
      {"B:\\NONE.PNG", 24, 0, 0},
  };
  for (const Case& c : cases) {
    const Measured m = measure(c.path);
    ASSERT_EQ(m.ok, 1) << c.path;
    EXPECT_EQ(m.flag, 1.0) << c.path;
    EXPECT_EQ(m.width, 40.0) << c.path;
    EXPECT_EQ(m.height, 30.0) << c.path;
    EXPECT_EQ(m.bits, c.bits) << c.path;
    EXPECT_DOUBLE_EQ(m.vertical, c.vertical) << c.path;
    EXPECT_DOUBLE_EQ(m.horizontal, c.horizontal) << c.path;
  }
  // A literal figure, so the check does not rest on kPerInch alone: 300000 x 0.03937007874 =
  // 11811.0236.
  EXPECT_NEAR(measure("B:\\P300.JPG").horizontal, 11811.0236, 1e-4);
}

TEST_F(ImageFile, BitmapNamesTakeTheHeaderFieldsOrTheAssumedResolution) {
  // Not bitmap names: "Bmp", and a folder with a dot before the name's.
  const struct {
    fs::path file;
    const char* mode;
    int32_t xres, yres;
  } files[] = {{b / "OWN.BMP", "RGB", 3780, 3780}, {b / "ZERO.bmp", "RGB", 0, 0},
               {b / "HALF.BMP", "RGB", 3780, 0},   {b / "MONO.BMP", "1", 0, 0},
               {b / "GREY.BMP", "L", 0, 0},         {b / "MIXED.Bmp", "RGB", 0, 0},
               {b / "IMG.V2" / "SCAN.BMP", "RGB", 0, 0}, {b / "OWN.Bmp", "RGB", 3780, 3780}};
  std::vector<Picture> pictures;
  for (const auto& f : files) pictures.push_back({f.file, f.mode, "BMP", ""});
  pil_save(pictures);
  // Overwrites whatever resolution PIL stored, so each case starts from known fields.
  for (const auto& f : files) set_resolution(f.file, f.xres, f.yres);
  struct Case {
    const char* path;
    double flag, resolution;
  } cases[] = {
      {"B:\\OWN.BMP", 1.0, 3780},
      {"B:\\ZERO.bmp", 0.0, 2953},
      {"B:\\HALF.BMP", 0.0, 2953},
      {"B:\\MONO.BMP", 0.0, 11811},
      {"B:\\GREY.BMP", 0.0, 11811},
      {"B:\\MIXED.Bmp", 1.0, 0},
      {"B:\\IMG.V2\\SCAN.BMP", 1.0, 0},
  };
  for (const Case& c : cases) {
    const Measured m = measure(c.path);
    ASSERT_EQ(m.ok, 1) << c.path;
    EXPECT_EQ(m.flag, c.flag) << c.path;
    EXPECT_EQ(m.horizontal, c.resolution) << c.path;
    EXPECT_EQ(m.vertical, c.resolution) << c.path;
    EXPECT_EQ(m.width, 40.0) << c.path;
  }
  // Not a bitmap name: the header's 3780 as whole dots per inch (96).
  EXPECT_DOUBLE_EQ(measure("B:\\OWN.Bmp").horizontal, 96000 * kPerInch);
  double flag = 0, h = 0, w = 0, v = 0, x = 0;
  EXPECT_EQ(GETIMAGEFILE(&flag, &h, &w, &v, &x, "B:\\OWN.BMP"), 1);
  EXPECT_EQ(x, 3780.0);
}

TEST_F(ImageFile, TruncatedLyingAndMissingFilesAnswerZero) {
  pil_save({{b / "WHOLE.JPG", "RGB", "JPEG", "dpi=(300, 300)"},
            {b / "WHOLE.PNG", "RGB", "PNG", "dpi=(150, 150)"},
            {b / "WHOLE.TIF", "RGB", "TIFF", "dpi=(150, 150)"},
            {b / "WHOLE.BMP", "RGB", "BMP", ""}});
  for (const char* name : {"WHOLE.JPG", "WHOLE.PNG", "WHOLE.TIF", "WHOLE.BMP"}) {
    const std::string bytes = qortest::read_file(b / name);
    // Keeps the extension, so the cut bitmap still has a bitmap name.
    const std::string cut = std::string("CUT") + std::strchr(name, '.');
    // 20 bytes keep each signature but end inside the headers; the PNG stops just after its width.
    qortest::write_file(b / cut, bytes.substr(0, 20));
    EXPECT_EQ(measure(std::string("B:\\") + cut).ok, 0) << cut;
  }
  // A bitmap whose rows are missing, one whose information header is
  // short, and a JPEG named as a bitmap.
  std::string bmp = qortest::read_file(b / "WHOLE.BMP");
  qortest::write_file(b / "ROWS.BMP", bmp.substr(0, bmp.size() - 10));
  std::string short_info = bmp;
  // Byte 14 is the low byte of the information header's size, which becomes 12.
  short_info[14] = 12;
  qortest::write_file(b / "INFO.BMP", short_info);
  // The JPEG header itself can be measured, but the name then demands bitmap fields, and these
  // bytes have none.
  fs::copy_file(b / "WHOLE.JPG", b / "JPEG.BMP");
  qortest::write_file(b / "TEXT.PNG", "not a picture at all");
  for (const char* path : {"B:\\ROWS.BMP", "B:\\INFO.BMP", "B:\\JPEG.BMP", "B:\\TEXT.PNG", "B:\\NONE.JPG"})
    EXPECT_EQ(measure(path).ok, 0) << path;
  // The file is good; the null results alone make the answer 0.
  EXPECT_EQ(GETIMAGEFILE(nullptr, nullptr, nullptr, nullptr, nullptr, "B:\\WHOLE.JPG"), 0);
}

}  // namespace
