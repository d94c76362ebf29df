// The enhanced-metafile writer, its Windows-metafile form and the
// placeable file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>

#include "metafile/dump.h"
#include "metafile/emf.h"
#include "metafile/player.h"
#include "metafile/wmf.h"
#include "mf_test_util.h"
#include "qcore/record.h"
#include "qortest/tempdir.h"

namespace {

using namespace metafile;

// The record count takes in the header and the end record: with the two drawing records that makes
// 4. One handle without any object is the reserved index 0.
TEST(EmfWriter, HeaderHoldsFrameDeviceDescriptionAndCounts) {
  RefDevice dev;
  EmfWriter w(dev, 0, 0, 21000, 29700, u"Tessara:GDIMeta");
  w.move_to({10, 20});
  w.line_to({110, 220});
  const std::string b = w.finish();
  const auto d = dump_emf(b);
  ASSERT_EQ(d.size(), 4u);
  EXPECT_EQ(d[0], "HEADER bounds 10 20 110 220 frame 0 0 21000 29700 device 1920 1080 mm 508 286 bytes " +
                      std::to_string(b.size()) + " records 4 handles 1 \"Tessara:GDIMeta\"");
  EXPECT_EQ(d[1], "MOVETOEX 10 20");
  EXPECT_EQ(d[2], "LINETO 110 220");
  EXPECT_EQ(d[3], "EOF 0 16 20");
}

// Pens and brushes share one numbering, which starts at 1 because index 0 stands for the metafile
// itself. handles() covers index 0 up to the highest one, 4, so reusing the deleted index 1 adds
// nothing.
TEST(EmfWriter, ObjectIndicesReuseTheLowestFree) {
  EmfWriter w(RefDevice{}, 0, 0, 100, 100, u"x");
  EXPECT_EQ(w.create_pen(0, 1, 0), 1u);
  EXPECT_EQ(w.create_brush(0, 0, 0), 2u);
  EXPECT_EQ(w.create_pen(0, 2, 0), 3u);
  w.delete_object(1);
  EXPECT_EQ(w.create_pen(0, 3, 0), 1u);
  EXPECT_EQ(w.create_pen(0, 4, 0), 4u);
  EXPECT_EQ(w.handles(), 5u);
}

TEST(EmfWriter, TextIsWideAndComesBackAsCodePage932) {
  EmfWriter w(RefDevice{}, 0, 0, 100, 100, u"x");
  w.text_out({5, 6}, cp932_to_utf16("測点A"), {10, 10, 5});
  const auto d = dump_emf(w.finish());
  EXPECT_EQ(mftest::lines_of(d, "EXTTEXTOUTW").at(0), "EXTTEXTOUTW 5 6 \"" + mftest::u8s(u8"測点A") + "\"");
}

// The bounds of a text record and of the picture hold the character
// cells: along the baseline by the advances, across it by the font's
// height on the side the alignment names, turned with the font, through
// the mapping to the device.
TEST(EmfWriter, TextBoundsHoldTheCharacterCells) {
  // The bounds are left, top, right, bottom. The advances add up to 250 and the font is 100 high:
  // bottom left spans 377 to 627 and 417 to 517, while centring starts at 377 - 125 = 252. On the
  // baseline the box takes the full height both above and below it.
  struct Case {
    const char* what;
    // Tenths of a degree, anticlockwise: at 900 the text climbs from 517 to 517 - 250 = 267.
    int32_t escapement;
    uint32_t align;
    bool mapped;  // logical units a tenth of the device's, y up
    std::array<int32_t, 4> bounds;
  } cases[] = {
      {"bottom left", 0, 8, false, {377, 417, 627, 517}},
      {"turned a quarter", 900, 8, false, {277, 267, 377, 517}},
      {"top left", 0, 0, false, {377, 517, 627, 617}},
      {"baseline centre", 0, 24 | 6, false, {252, 417, 502, 617}},
      {"right", 0, 8 | 2, false, {127, 417, 377, 517}},
      {"through the mapping", 0, 8, true, {377, 473, 402, 483}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EmfWriter w(RefDevice{}, 0, 0, 100, 100, u"x");
    Point at{377, 517};
    if (c.mapped) {
      // Mode 8 is anisotropic and has to be set before the extents count. x 3770 maps to 377, and
      // y 5170 to 1000 - 517 = 483, the bottom edge; the height of 100 shrinks to 10, so the top
      // is 473.
      w.set_map_mode(8);
      w.set_window_ext(10, 10);
      w.set_viewport_ext(1, -1);
      w.set_viewport_org(0, 1000);
      at = {3770, 5170};
    }
    Font f;
    f.height = 100;
    f.escapement = f.orientation = c.escapement;
    w.select_object(w.create_font(f));
    w.set_text_align(c.align);
    w.text_out(at, cp932_to_utf16("測点A"), {100, 100, 50});
    const auto b = mftest::text_bounds(w.finish());
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[1], c.bounds) << "the record";
    EXPECT_EQ(b[0], c.bounds) << "the picture";
  }
}

// A writer that streams to a file writes the bytes the one in memory
// answers: a picture of one piece, and one of several (the header written
// last at the start).
TEST(EmfWriter, StreamedToAFileTheSameBytes) {
  for (int lines : {3, 200000}) {
    SCOPED_TRACE(lines);
    auto draw = [&](EmfWriter& w) {
      w.create_pen(0, 1, rgb(1, 2, 3));
      for (int i = 0; i < lines; ++i) {
        w.move_to({i, -i});
        w.line_to({i + 7, 3 * i});
      }
      w.text_out({5, 5}, u"end", {10, 10, 10});
    };
    EmfWriter memory(RefDevice{}, 0, 0, 21000, 29700, u"Tessara:GDIMeta");
    draw(memory);
    const std::string want = memory.finish();
    qortest::TempDir dir;
    const auto file = dir.path() / "s.emf";
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    EmfWriter streamed(RefDevice{}, 0, 0, 21000, 29700, u"Tessara:GDIMeta");
    // Set before the first drawing call; finish then returns an empty string, and bytes() gives
    // the length instead.
    streamed.stream_to(fd);
    draw(streamed);
    EXPECT_TRUE(streamed.finish().empty());
    EXPECT_EQ(streamed.bytes(), want.size());
    EXPECT_TRUE(streamed.stream_ok());
    ::close(fd);
    // Makes sure the long picture really spans several pieces, otherwise the late writing of the
    // header would go untested.
    if (lines > 3) {
      EXPECT_GT(want.size(), 2 * EmfWriter::kStreamPiece);
    }
    EXPECT_TRUE(qortest::read_file(file) == want);
  }
}

TEST(Placeable, FrameOnTheDeviceKeyAndChecksum) {
  RefDevice dev;
  dev.horzres = 378, dev.horzsize = 100, dev.vertres = 378, dev.vertsize = 100;  // 3.78 pixels a mm
  // The frame is in hundredths of a millimetre: 210 mm * 3.78 = 793.8, rounded to 794, and 297 *
  // 3.78 = 1122.66, rounded to 1123.
  const std::string h = placeable_header(dev, 0, 0, 21000, 29700, 96);
  ASSERT_EQ(h.size(), 22u);
  EXPECT_EQ(qor::ld_u32(h.data()), kPlaceableKey);
  EXPECT_EQ(qor::ld_i16(h.data() + 6), 0);
  EXPECT_EQ(qor::ld_i16(h.data() + 8), 0);
  EXPECT_EQ(qor::ld_i16(h.data() + 10), 794);
  EXPECT_EQ(qor::ld_i16(h.data() + 12), 1123);
  EXPECT_EQ(qor::ld_u16(h.data() + 14), 96);
  uint16_t x = 0;
  // The checksum is the XOR of the ten 16-bit words before it, bytes 0 to 19.
  for (int k = 0; k < 10; ++k) x ^= qor::ld_u16(h.data() + 2 * k);
  EXPECT_EQ(qor::ld_u16(h.data() + 20), x);
}

TEST(Placeable, WrittenFileReadsBackThroughTheWindowsMetafileReader) {
  qortest::TempWorkspace ws;
  EmfWriter w(RefDevice{}, 0, 0, 10000, 5000, u"x");
  w.set_map_mode(gdi::MM_ISOTROPIC);
  w.set_window_ext(265, 265);
  w.set_viewport_ext(10, 10);
  const uint32_t pen = w.create_pen(0, 1, 0);
  w.select_object(pen);
  w.move_to({0, 0});
  w.line_to({1000, 500});
  const Point pts[] = {{0, 0}, {100, 0}, {100, 100}};
  w.polyline_to(pts, 3);
  const std::string emf = w.finish();
  ASSERT_TRUE(write_placeable(emf, "B:\\OUT.WMF"));
  std::string bytes;
  ASSERT_TRUE(read_file("B:\\OUT.WMF", bytes));
  const auto d = dump_wmf(bytes);
  EXPECT_EQ(d.at(0).substr(0, 9), "PLACEABLE");
  EXPECT_NE(d.at(0).find("checksum-ok"), std::string::npos);
  EXPECT_EQ(mftest::count_of(d, "SETWINDOWEXT"), 1u);
  Meta m;
  ASSERT_TRUE(parse_wmf(bytes, m));
  ASSERT_EQ(m.shapes.size(), 2u);  // the line, the polyline
  // The reader gives back logical units, untouched by the window and viewport extents.
  EXPECT_EQ(m.shapes[0].pts.back(), (std::pair<double, double>{1000, 500}));
  EXPECT_EQ(m.shapes[1].pts.size(), 4u);  // from the current position
}

TEST(Placeable, NoFileForWhatIsNoMetafileOrCannotBeWritten) {
  qortest::TempWorkspace ws;
  EXPECT_FALSE(write_placeable("not a metafile", "B:\\OUT.WMF"));
  EXPECT_FALSE(qor::fs::exists(qor::host_path("B:\\OUT.WMF").path));
  EmfWriter w(RefDevice{}, 0, 0, 100, 100, u"x");
  // A missing directory is an error, not something to create; an empty path fails too.
  EXPECT_FALSE(write_placeable(w.finish(), "B:\\NO\\SUCH\\OUT.WMF"));
  EXPECT_FALSE(write_placeable(EmfWriter(RefDevice{}, 0, 0, 1, 1, u"").finish(), ""));
}

TEST(Dump, ARecordThatLiesAboutItsSizeEndsTheDump) {
  EmfWriter w(RefDevice{}, 0, 0, 100, 100, u"x");
  w.line_to({1, 1});
  std::string b = w.finish();
  // Bytes 4 to 7 of the header hold its length, so this finds the second record and overwrites its
  // size field. The value is a multiple of 4, so an alignment check alone would accept it.
  qor::st_u32(b.data() + qor::ld_u32(b.data() + 4) + 4, 0x7FFFFFF0);
  const auto d = dump_emf(b);
  EXPECT_EQ(d.back().substr(0, 3), "BAD");
  EXPECT_TRUE(emf_to_wmf(b).size() > 0);  // the records before it convert
  // 40 bytes do not even hold the fixed part of an enhanced-metafile header.
  EXPECT_TRUE(emf_to_wmf(b.substr(0, 40)).empty());
}

}  // namespace
