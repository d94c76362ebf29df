// Inserted pictures: short names, sizing to the printable area, the
// reading failure, the picture-size command, SHELLHST and the cabinet.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "fake_runner.h"
#include "fake_ui.h"
#include "page_fixture.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/settings.h"
#include "shteditr_core/pictures.h"
#include "y4shtgfx/y4shtgfx.h"

using namespace shted;

namespace {

namespace fs = std::filesystem;

// A 24-bit bitmap of w x h dots at `ppm` dots per metre.
std::string bitmap(int32_t w, int32_t h, int32_t ppm) {
  // Bitmap rows are padded to a multiple of four bytes: 200 dots need 600 and stay so, while 1 dot
  // needs 3 and takes 4.
  const int32_t row = (w * 3 + 3) / 4 * 4;
  // The 54 bytes are the file header of 14 and the information header of 40. Everything starts as
  // zero, so fields not set below stay 0 and the picture is black.
  std::string b(54 + size_t(row) * h, '\0');
  auto* p = reinterpret_cast<uint8_t*>(b.data());
  p[0] = 'B', p[1] = 'M';
  qor::st_u32(p + 2, uint32_t(b.size()));
  qor::st_u32(p + 10, 54);
  qor::st_u32(p + 14, 40);
  qor::st_i32(p + 18, w);
  qor::st_i32(p + 22, h);
  qor::st_u16(p + 26, 1);
  qor::st_u16(p + 28, 24);
  qor::st_u32(p + 34, uint32_t(row * h));
  qor::st_i32(p + 38, ppm);
  qor::st_i32(p + 42, ppm);
  return b;
}

// Ties the graphics context to a scope, so it is released even when an ASSERT leaves the test
// early.
struct Gfx {
  GfxContext* ctx = nullptr;
  Gfx() { SHTGFX_Init(&ctx); }
  ~Gfx() { SHTGFX_Term(ctx); }
};

CdaInsFigureRec read_item(CdaDoc* doc, uint16_t entry, std::string* path = nullptr) {
  CdaInsFigureRec rec{};
  char p[256] = {};
  EXPECT_EQ(CdaGetInsFigure(doc, entry, &rec, p), 0);
  if (path) *path = p;
  return rec;
}

}  // namespace

// Lengths count bytes, with two for a kanji. A stem of up to eight bytes is kept in capitals; a
// longer one is cut to six and gets "~1". In "abc平面図" the second kanji would end at byte 7, so the
// cut falls after 平, at 5. Blanks and inner points are dropped, and dropping a point brings the
// "~1" even to a short stem.
TEST(Pictures, ShortNamesFitTheRecord) {
  const struct {
    const char* name;
    const char* short_name;
  } cases[] = {{"a.bmp", "A.BMP"},
               {"plan.001", "PLAN.001"},
               {"LONGNAME.BMP", "LONGNAME.BMP"},
               {"longer name.jpeg", "LONGER~1.JPE"},
               {"平面図の写真.bmp", "平面図~1.BMP"},
               {"a平面図.emf", "A平面図.EMF"},
               {"abc平面図.emf", "ABC平~1.EMF"},
               {"a.b.c.wmf", "ABC~1.WMF"},
               {"noext_verylong", "NOEXT_~1"}};
  for (const auto& c : cases) {
    const std::string s = ShortFileName(c.name);
    EXPECT_EQ(s, c.short_name) << c.name;
    // Eight bytes, the point and three for the extension make 12.
    EXPECT_LE(s.size(), 12u);
  }
}

TEST(Pictures, FrameShrunkToThePrintableAreaWithItsProportions) {
  CdaInsFigureRec rec{};
  // The width decides here: 10000 * 1900 / 20000 = 950. The natural size stays in the record
  // although the frame shrinks.
  FitPictureFrame(20000, 10000, 1900, 2770, rec);
  EXPECT_EQ(rec.natural_width, 20000);
  EXPECT_EQ(rec.right, 1900);
  EXPECT_EQ(rec.bottom, 950);
  FitPictureFrame(800, 600, 1900, 2770, rec);  // smaller: natural size
  EXPECT_EQ(rec.right, 800);
  EXPECT_EQ(rec.bottom, 600);
  FitPictureFrame(1000, 4000, 1900, 2770, rec);  // too tall only
  // The height decides: 1000 * 2770 / 4000 = 692.5, and the fraction is dropped.
  EXPECT_EQ(rec.right, 692);
  EXPECT_EQ(rec.bottom, 2770);
  FitPictureFrame(0, 0, 1900, 2770, rec);  // no size: nothing to divide by
  EXPECT_EQ(rec.right, 0);
}

TEST(Pictures, InsertSizesFromThePictureOrLeavesTenMillimetres) {
  shtedtest::Page page;
  shtedtest::NotingUi ui;
  Gfx gfx;
  const auto b = page.ws.drive('B');
  qortest::write_file(b / "PIC" / "Large Photo.BMP", bitmap(200, 100, 100));
  qortest::write_file(b / "PIC" / "BROKEN.BMP", "not a bitmap");
  // Both the process's folder and the suite's folder for drive B are noted, to be compared after
  // the inserts and resizes.
  const std::string cwd = fs::current_path().string();
  const std::string suite_cwd = qor::current_folder('B');

  uint16_t entry = 0;
  ASSERT_EQ(InsertPicture(&page.doc, gfx.ctx, ui, "B:\\PIC\\Large Photo.BMP", entry), 0);
  std::string path;
  CdaInsFigureRec rec = read_item(&page.doc, entry, &path);
  // The record gets the short name, with the blank dropped and the stem cut to six bytes; the full
  // path is kept beside it in small letters.
  EXPECT_STREQ(rec.name, "LARGEP~1.BMP");
  EXPECT_EQ(path, "b:\\pic\\large photo.bmp");
  // 200 dots at 100 per metre are 2 m, or 20000 tenths of a millimetre.
  EXPECT_EQ(rec.natural_width, 20000);
  EXPECT_EQ(rec.natural_height, 10000);
  EXPECT_EQ(rec.right, 1900);  // A4 less two margins of 10 mm
  EXPECT_EQ(rec.bottom, 950);
  EXPECT_TRUE(ui.shown.empty());

  // An unreadable picture returns 2 but still becomes an item, with a frame of 100 by 100, and the
  // user is told once.
  ASSERT_EQ(InsertPicture(&page.doc, gfx.ctx, ui, "B:\\PIC\\BROKEN.BMP", entry), 2);
  rec = read_item(&page.doc, entry);
  EXPECT_EQ(rec.right - rec.left, 100);
  EXPECT_EQ(rec.bottom - rec.top, 100);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0], "図形データの読み込みに失敗しました");
  EXPECT_EQ(ui.beeps, 1);

  // The picture-size command; one wholly off the paper moves back.
  ASSERT_EQ(ResizePicture(&page.doc, entry, 300, 400), 0);
  rec = read_item(&page.doc, entry);
  EXPECT_EQ(rec.right, 400);
  EXPECT_EQ(rec.bottom, 300);
  // The position is written directly to put the item left of the paper. With a width of 400 it
  // would reach from -700 to -300, still beyond the 100 of margin, so the command moves it to 0.
  rec.left = -700, rec.right = -500;
  ASSERT_EQ(CdaPutInsFigure(&page.doc, entry, &rec), 0);
  ASSERT_EQ(ResizePicture(&page.doc, entry, 300, 400), 0);
  rec = read_item(&page.doc, entry);
  EXPECT_EQ(rec.left, 0);
  EXPECT_EQ(rec.right, 400);

  // Nothing changed the current folders.
  EXPECT_EQ(fs::current_path().string(), cwd);
  EXPECT_EQ(qor::current_folder('B'), suite_cwd);
}

TEST(Pictures, DoubleClickStartsShellhstOnlyForDrawings) {
  shtedtest::Page page;
  const auto c = page.ws.drive('C');
  qortest::write_file(c / "TESSARA" / "SHELLHST", "#!/bin/sh\n");
  fs::permissions(c / "TESSARA" / "SHELLHST", fs::perms::owner_all);
  // The program is looked up through this registry value, which must name the folder in the
  // workspace where the file was just written.
  ASSERT_TRUE(qor::reg::set_string(qor::reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorSYS", "TESSARA", "C:\\TESSARA"));
  CdaInsFigureRec rec{};
  std::strcpy(rec.name, "PLAN.001");
  rec.right = rec.bottom = 100;
  uint16_t drawing = 0, bitmap_item = 0;
  ASSERT_EQ(CdaAddInsFigure(&page.doc, &rec, "b:\\zu\\plan.001", &drawing), 0);
  std::strcpy(rec.name, "A.BMP");
  ASSERT_EQ(CdaAddInsFigure(&page.doc, &rec, "b:\\a.bmp", &bitmap_item), 0);
  const std::string cwd = fs::current_path().string();

  shtedtest::FakeRunner runner;
  // A bitmap also returns 0, so that result does not mean a program was started; the runner's list
  // shows that.
  EXPECT_EQ(OpenDrawing(&page.doc, bitmap_item, runner), 0);
  EXPECT_TRUE(runner.started.empty());
  EXPECT_EQ(OpenDrawing(&page.doc, drawing, runner), 0);
  ASSERT_EQ(runner.started.size(), 1u);
  // The program is passed as a path of the host system, the drawing as stored in the document,
  // with its drive letter.
  EXPECT_EQ(runner.started[0][0], (c / "TESSARA" / "SHELLHST").string());
  EXPECT_EQ(runner.started[0][1], "b:\\zu\\plan.001");
  EXPECT_EQ(fs::current_path().string(), cwd);
  // Without the program the double click reports it.
  fs::remove(c / "TESSARA" / "SHELLHST");
  EXPECT_EQ(OpenDrawing(&page.doc, drawing, runner), 1);
}

TEST(Pictures, CabinetAbsentWarnsAndPresentStartsWhereTheLastChoiceWas) {
  qortest::TempWorkspace ws;
  shtedtest::NotingUi ui;
  std::string path;
  {
    // Tried before the library is linked into the workspace. The later part uses a new selector,
    // and the message shown here stays in the count checked at the end.
    CabinetSelector none;
    EXPECT_FALSE(none.CabinetSelect(ui, nullptr, path));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0], "現在の環境にはｷｬﾋﾞﾈｯﾄが在りません");
    EXPECT_EQ(ui.beeps, 1);
  }
  // Installed in the program folder.
  const char* bin = std::getenv("QOR_BIN");
  // A null pointer must not reach the path constructor below.
  ASSERT_NE(bin, nullptr);
  fs::create_symlink(fs::path(bin).parent_path() / "lib" / "liby0cdg32c.so", ws.drive('A') / "liby0cdg32c.so");
  const std::string key = "SOFTWARE\\Qor\\INSTALL_DRIVE";
  // These two folders return as the DEFAULT_DIR lines of the first call, and D, the first of them,
  // as its default drive.
  ASSERT_TRUE(qor::reg::set_string(qor::reg::Hive::LocalMachine, key, "INSTALL_NET_DRV", "D:\\"));
  ASSERT_TRUE(qor::reg::set_string(qor::reg::Hive::LocalMachine, key, "INSTALL_DATA_DRV", "B:\\"));
  // Scripts the dialog's answers: one choice, which the first call uses up.
  qortest::write_file(ws.root() / "settings" / "cabinet.ini", "[SELECT]\r\nFILES=B:\\写真\\A.BMP\r\n");
  CabinetSelector cabinet;
  ASSERT_TRUE(cabinet.CabinetSelect(ui, nullptr, path));
  EXPECT_EQ(path, "B:\\写真\\A.BMP");
  EXPECT_EQ(cabinet.LastFolder(), "B:\\写真\\");
  // Read before the second call, so that it holds the settings of the first call alone.
  const std::string first = qortest::read_file(ws.root() / "run" / "y0cdg32c.txt");
  EXPECT_EQ(first,
            "USE_GENERAL_DRIVE  WITHIN  FLOPPY  REMOVABLE  DATA_CABINET\n"
            "DEFAULT_DIR D:\\ ... 100\nDEFAULT_DIR B:\\ ... 100\nDEFAULT_DRIVE D\nOPTICAL_ROOT_SELECT ON\n"
            "FOLDER_DSP_FILTER   {9,=,\"1*\"}||{9,=,\"2*\"}\n"
            "FILENAME_FILTER     *.BMP *.TIF *.JPG *.0* *.EMF *.WMF\n"
            "DLG_TITLE           ﾌｧｲﾙ選択\nOK_BUTTON_TEXT      選択\n");
  // The script ran out: cancelled, and the dialog started in the last folder.
  EXPECT_FALSE(cabinet.CabinetSelect(ui, nullptr, path));
  const std::string second = qortest::read_file(ws.root() / "run" / "y0cdg32c.txt");
  EXPECT_NE(second.find("DEFAULT_DIR D:\\ ... 100\nDEFAULT_DIR B:\\写真\\\nDEFAULT_DRIVE B\n"), std::string::npos)
      << second;
  // Cancelling is silent: the one message is still the warning from the start.
  EXPECT_EQ(ui.shown.size(), 1u);
}
