// The image face and the window look-up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "clipboard/clipboard.h"
#include "metafile/device.h"
#include "metafile/size.h"
#include "metafile/wmf.h"
#include "qcore/record.h"
#include "qcore/run_log.h"
#include "qortest/tempdir.h"
#include "y4mfserv/image.h"
#include "y4mfserv/put.h"

namespace {

// Checks the image face against metafiles the put face has just made. One test puts a drawing on
// the clipboard, works out the expected size from that metafile's own header, and compares it with
// the shape record read back, then repeats the round with files. The other looks up windows by
// title. A get session runs init, shape, finish.
std::string clipboard_emf() {
  if (!qor_clip_open(0)) return {};
  const int64_t n = qor_clip_get(QOR_CF_ENHMETAFILE, nullptr, 0);
  std::string s(n > 0 ? size_t(n) : 0, '\0');
  if (n > 0) qor_clip_get(QOR_CF_ENHMETAFILE, s.data(), s.size());
  qor_clip_close();
  return s;
}

// The size the image face gives a header's frame.
void expected(const std::string& emf, int32_t& w, int32_t& h) {
  // Frame edges lie at byte 24 to 36 of the header, in hundredths of a millimetre; w and h start
  // as the frame's extents and then go through the device rule.
  const char* p = emf.data();
  w = std::abs(qor::ld_i32(p + 32) - qor::ld_i32(p + 24));
  h = std::abs(qor::ld_i32(p + 36) - qor::ld_i32(p + 28));
  metafile::size_on_device(metafile::RefDevice::current().logpixelsy, qor::ld_i32(p + 72), qor::ld_i32(p + 76),
                           qor::ld_i32(p + 80), qor::ld_i32(p + 84), w, h);
}

TEST(ImageFace, ClipboardFileAndWindowsMetafile) {
  qortest::TempWorkspace ws;
  uint8_t shape[18];
  EXPECT_EQ(CLIPBOARDGETINITFORIMAGE(""), -1);  // an empty clipboard
  EXPECT_EQ(CLIPBOARDSHAPEGETFORIMAGE_EX(shape), -1);

  ASSERT_EQ(CLIPBOARDPUTINIT_EX("", nullptr, nullptr, 0, 0, 21000, 29700, 0, 0), 0);
  GDILINE(1, 0, 0, 0, 21000, 29700);
  ASSERT_EQ(CLIPBOARDPUTFINISH(0), 0);
  const std::string emf = clipboard_emf();
  int32_t w = 0, h = 0;
  expected(emf, w, h);

  ASSERT_EQ(CLIPBOARDGETINITFORIMAGE(""), 0);
  ASSERT_EQ(CLIPBOARDSHAPEGETFORIMAGE(shape), 0);
  // The record is packed: a 16-bit kind, then four 32-bit values at 2, 6, 10 and 14, which makes
  // up the 18 bytes of shape.
  EXPECT_EQ(qor::ld_i16(shape), 20);
  EXPECT_EQ(qor::ld_i32(shape + 2), 0);
  EXPECT_EQ(qor::ld_i32(shape + 6), 0);
  EXPECT_EQ(qor::ld_i32(shape + 10), w);
  EXPECT_EQ(qor::ld_i32(shape + 14), h);
  // The put face widens the frame by about 100 on each side, so 21000 becomes roughly 21200.
  EXPECT_NEAR(w, 21200, 300);
  // the clipboard's metafile is copied out whole at the finish
  EXPECT_EQ(CLIPBOARDGETFINISHFORIMAGE("B:\\COPY.EMF"), 0);
  EXPECT_EQ(qortest::read_file(qor::host_path("B:\\COPY.EMF").path), emf);
  EXPECT_EQ(CLIPBOARDSHAPEGETFORIMAGE_EX(shape), -1);

  // the same file by name; a copy asked of a file-opened image writes nothing
  ASSERT_EQ(CLIPBOARDGETINITFORIMAGE("B:\\copy.emf"), 0);
  // The lower-case name opens the file written as COPY.EMF.
  ASSERT_EQ(CLIPBOARDSHAPEGETFORIMAGE_EX(shape), 0);
  EXPECT_EQ(qor::ld_i32(shape + 10), w);
  EXPECT_EQ(CLIPBOARDGETFINISHFORIMAGE("B:\\NOT.EMF"), 0);
  EXPECT_FALSE(qor::fs::exists(qor::host_path("B:\\NOT.EMF").path));

  // a Windows metafile, placeable or not
  ASSERT_TRUE(metafile::write_placeable(emf, "B:\\P.WMF"));
  ASSERT_TRUE(metafile::write_whole("B:\\PLAIN.WMF", metafile::emf_to_wmf(emf)));
  for (const char* name : {"B:\\P.WMF", "B:\\PLAIN.WMF"}) {
    ASSERT_EQ(CLIPBOARDGETINITFORIMAGE(name), 0) << name;
    // Only positive sizes are asked here, as the conversion may round the extents.
    ASSERT_EQ(CLIPBOARDSHAPEGETFORIMAGE_EX(shape), 0);
    EXPECT_GT(qor::ld_i32(shape + 10), 0) << name;
    EXPECT_GT(qor::ld_i32(shape + 14), 0) << name;
    EXPECT_EQ(CLIPBOARDGETFINISHFORIMAGE(""), 0);
  }
  EXPECT_EQ(CLIPBOARDGETINITFORIMAGE("B:\\NONE.EMF"), -1);
  // The extension alone is not enough: the content has to be a metafile too.
  ASSERT_TRUE(metafile::write_whole("B:\\JUNK.EMF", "not a metafile"));
  EXPECT_EQ(CLIPBOARDGETINITFORIMAGE("B:\\JUNK.EMF"), -1);
}

TEST(ImageFace, WindowsOfTheSessionByTitle) {
  qortest::TempWorkspace ws;
  ::unsetenv("QOR_LENT_DRAWING");
  // Starts non-zero, so the 0 below shows that a failed look-up writes it.
  int32_t hwnd = 7;
  EXPECT_EQ(GetHwndByTitle("DRAFT", &hwnd), 0);
  EXPECT_EQ(hwnd, 0);
  ::setenv("QOR_LENT_DRAWING", "M:\\LENT.0A1", 1);
  qor::append_run_log("windows.lst", "M:\\DRAFT.0A1");
  qor::append_run_log("windows.lst", "M:\\OTHER.0A1");
  EXPECT_EQ(GetHwndByTitle("OTHER", &hwnd), 1);
  // The lent drawing counts as window 1 and the listed ones follow in order, so DRAFT is 2 and
  // OTHER 3.
  EXPECT_EQ(hwnd, 3);
  EXPECT_EQ(GetHwndByTitle("LENT", &hwnd), 1);
  EXPECT_EQ(hwnd, 1);
  EXPECT_EQ(GetHwndByTitle("NOWHERE", &hwnd), 0);
  EXPECT_EQ(hwnd, 0);
  ::unsetenv("QOR_LENT_DRAWING");
}

}  // namespace
