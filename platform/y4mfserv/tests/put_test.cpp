// The put face: metafiles onto the clipboard and into files.
#include <gtest/gtest.h>

#include <string>

#include "clipboard/clipboard.h"
#include "metafile/dump.h"
#include "metafile/wmf.h"
#include "qcore/record.h"
#include "qortest/tempdir.h"
#include "y4mfserv/put.h"

namespace {

// Drives the put face through init, drawing calls and finish, then inspects what arrived on the
// clipboard and in files. The tests cover the accepted file names and failure codes, the scaling
// for 16-bit coordinates, and the colour records. Contents are mostly checked through the text
// lines of the metafile dump.
std::string clipboard_emf() {
  if (!qor_clip_open(0)) return {};
  const int64_t n = qor_clip_get(QOR_CF_ENHMETAFILE, nullptr, 0);
  std::string s(n > 0 ? size_t(n) : 0, '\0');
  if (n > 0) qor_clip_get(QOR_CF_ENHMETAFILE, s.data(), s.size());
  qor_clip_close();
  return s;
}

// The space after the name keeps longer record names with the same beginning out. Callers use
// at(0), which throws and fails the test when no such record exists.
std::vector<std::string> lines_of(const std::vector<std::string>& d, const std::string& name) {
  std::vector<std::string> out;
  for (const std::string& l : d)
    if (l.rfind(name + " ", 0) == 0) out.push_back(l);
  return out;
}

TEST(PutFace, OutputNames) {
  qortest::TempWorkspace ws;
  // Extensions are case-sensitive: .emf is refused just like .TXT, and a refused init leaves
  // nothing open.
  EXPECT_EQ(CLIPBOARDPUTINIT_EX("B:\\A.emf", nullptr, nullptr, 0, 0, 1000, 1000, 0, 0), -5);
  EXPECT_EQ(CLIPBOARDPUTINIT_EX("B:\\A.TXT", nullptr, nullptr, 0, 0, 1000, 1000, 0, 0), -5);
  EXPECT_EQ(CLIPBOARDPUTFINISH(0), -1);  // nothing open

  ASSERT_EQ(CLIPBOARDPUTINIT_EX("B:\\A.EMF", nullptr, nullptr, 0, 0, 1000, 1000, 0, 0), 0);
  GDILINE(1, 0, 0, 0, 1000, 1000);
  EXPECT_EQ(CLIPBOARDPUTFINISH(0), 0);
  const std::string file = qortest::read_file(qor::host_path("B:\\A.EMF").path);
  EXPECT_FALSE(file.empty());
  EXPECT_EQ(clipboard_emf(), file);  // the same metafile on the clipboard
  ASSERT_EQ(qor_clip_open(0), 1);
  EXPECT_EQ(CLIPBOARDACCESS(), 1);
  qor_clip_close();

  ASSERT_EQ(CLIPBOARDPUTINIT_EX("", nullptr, nullptr, 0, 0, 500, 500, 0, 0), 0);  // the clipboard only
  GDILINE(1, 0, 0, 0, 500, 500);
  EXPECT_EQ(CLIPBOARDPUTFINISH(0), 0);
  EXPECT_NE(clipboard_emf(), file);
  // Still one entry, A.EMF: the put with an empty name made no file.
  EXPECT_EQ(std::distance(qor::fs::directory_iterator(qor::host_path("B:\\").path), {}), 1);

  ASSERT_EQ(CLIPBOARDPUTINIT_EX("B:\\A.EMF.WMF", nullptr, nullptr, 0, 0, 500, 500, 0, 0), 0);  // .WMF wins
  EXPECT_EQ(CLIPBOARDPUTFINISH(0), 0);
  const std::string wmf = qortest::read_file(qor::host_path("B:\\A.EMF.WMF").path);
  ASSERT_GE(wmf.size(), 22u);
  EXPECT_EQ(qor::ld_u32(wmf.data()), metafile::kPlaceableKey);

  // Init accepts a path whose directory is missing; the failure only shows at the finish, as -4.
  ASSERT_EQ(CLIPBOARDPUTINIT_EX("B:\\NO\\SUCH\\A.EMF", nullptr, nullptr, 0, 0, 500, 500, 0, 0), 0);
  const std::string before = clipboard_emf();
  EXPECT_EQ(CLIPBOARDPUTFINISH(0), -4);
  EXPECT_EQ(clipboard_emf(), before);  // untouched
}

TEST(PutFace, SixteenBitSwitchAndFrame) {
  qortest::TempWorkspace ws;
  // The answer is the new state as 0 or 1, not the value passed in.
  EXPECT_EQ(CLIPBOARD32BITTO16BITSET(0x101), 1);
  ASSERT_EQ(CLIPBOARDPUTINIT_EX("", nullptr, nullptr, 0, 0, 50000, 30000, 0, 0), 0);
  GDILINE(1, 0, 0, 0, 50000, 0);
  CLIPBOARDPUTFINISH(0);
  auto d = metafile::dump_emf(clipboard_emf());
  // The longer side is brought to 32000: 32000 / 50000 = 0.64, and the usual extent 265 x 0.64 =
  // 169.6 is cut to 169.
  EXPECT_EQ(lines_of(d, "SETWINDOWEXTEX").at(0), "SETWINDOWEXTEX 169 169");  // s = 0.64
  EXPECT_EQ(lines_of(d, "LINETO").at(0), "LINETO 32000 19217");          // y 30000 x ky, then x 0.64
  // The frame is not scaled by 0.64; it keeps the drawing's units with 100 added on each side.
  EXPECT_NE(d.at(0).find("frame -100 -100 50100 30126"), std::string::npos) << d.at(0);
  EXPECT_EQ(CLIPBOARD32BITTO16BITSET(0), 0);
  ASSERT_EQ(CLIPBOARDPUTINIT_EX("", nullptr, nullptr, 0, 0, 32000, 32000, 0, 0), 0);
  CLIPBOARDPUTFINISH(0);
  d = metafile::dump_emf(clipboard_emf());
  EXPECT_EQ(lines_of(d, "SETWINDOWEXTEX").at(0), "SETWINDOWEXTEX 265 265");
}

TEST(PutFace, ColourFilesAndRecords) {
  qortest::TempWorkspace ws;
  EXPECT_EQ(CLIPBOARDPUTINIT("", "B:\\GPALET.FIL", "B:\\HPCPAINT.CLR", 0, 0, 100, 100, 0, 0), -3);
  EXPECT_EQ(CLIPBOARDPUTFINISH(0), 0);  // still open after -3
  // records: pen entries 0.. become colours 1.. after black
  uint8_t pen[4 + 3 * 3] = {3, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  // Both records hold a 32-bit entry count, low byte first, then three bytes an entry in the order
  // blue, green, red.
  uint8_t paint[4 + 3] = {1, 0, 0, 0, 30, 20, 10};
  ASSERT_EQ(CLIPBOARDPUTINIT_EX("", pen, paint, 0, 0, 100, 100, 0, 0), 0);
  GDILINE(2, 0, 0, 0, 10, 10);
  GDIPAINTSTART(0, 0);
  GDIPAINTEND();
  CLIPBOARDPUTFINISH(0);
  const auto d = metafile::dump_emf(clipboard_emf());
  EXPECT_EQ(lines_of(d, "SETBKCOLOR").at(0), "SETBKCOLOR " + std::to_string(0x1E140A));  // blue 30, red 10
  bool found = false;
  // The colour is the last field of the line, in decimal: 0x040506 reads 263430. All pens are
  // searched, so the order of their creation does not matter.
  for (const std::string& l : lines_of(d, "CREATEPEN")) found |= l.substr(l.rfind(' ') + 1) == std::to_string(0x040506);
  EXPECT_TRUE(found) << "pen colour 2: the record's second entry";
}

}  // namespace
