// The metafile server: headers of enhanced and Windows metafiles, the size
// rule on a device, and the player checked by pixels.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "qcore/record.h"
#include "qortest/tempdir.h"
#include "y4mfserv/y4mfserv.h"
#include "y4newosg/y4newosg.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu, kGrey = 0xFF808080u;

// Records of an enhanced metafile after its header.
struct Emf {
  std::string body;
  int records = 1;
  void rec(uint32_t type, const std::vector<int32_t>& v) {
    std::string r(8 + 4 * v.size(), '\0');
    qor::st_u32(r.data(), type);
    qor::st_u32(r.data() + 4, uint32_t(r.size()));
    for (size_t k = 0; k < v.size(); ++k) qor::st_i32(r.data() + 8 + 4 * k, v[k]);
    body += r;
    ++records;
  }
  // Reference device 1000 x 500 pixels, 250 x 125 mm (4 pixels a mm);
  // frame 0..2475 x 0..1225 hundredths of a mm: logical 0..99 x 0..49.
  std::string bytes() const {
    std::string h(88, '\0');
    char* p = h.data();
    const int32_t v[] = {1, 88, 0, 0, 99, 49, 0, 0, 2475, 1225};
    for (int k = 0; k < 10; ++k) qor::st_i32(p + 4 * k, v[k]);
    qor::st_u32(p + 40, 0x464D4520);
    qor::st_u32(p + 44, 0x10000);
    qor::st_u32(p + 48, uint32_t(88 + body.size() + 20));
    qor::st_u32(p + 52, uint32_t(records + 1));
    qor::st_i32(p + 72, 1000);
    qor::st_i32(p + 76, 500);
    qor::st_i32(p + 80, 250);
    qor::st_i32(p + 84, 125);
    std::string eof(20, '\0');
    qor::st_u32(eof.data(), 14);
    qor::st_u32(eof.data() + 4, 20);
    return h + body + eof;
  }
};

// A Windows metafile: optional placeable header, 18-byte header, records of
// 16-bit parameters.
struct Wmf {
  std::string body;
  void rec(uint16_t fn, const std::vector<int16_t>& v) {
    std::string r(6 + 2 * v.size(), '\0');
    qor::st_u32(r.data(), uint32_t(r.size() / 2));
    qor::st_u16(r.data() + 4, fn);
    for (size_t k = 0; k < v.size(); ++k) qor::st_i16(r.data() + 6 + 2 * k, v[k]);
    body += r;
  }
  std::string bytes(bool placeable, int16_t right = 1000, int16_t bottom = 500, uint16_t inch = 1000) const {
    std::string out;
    if (placeable) {
      std::string p(22, '\0');
      qor::st_u32(p.data(), 0x9AC6CDD7u);
      qor::st_i16(p.data() + 10, right);
      qor::st_i16(p.data() + 12, bottom);
      qor::st_u16(p.data() + 14, inch);
      out += p;
    }
    std::string h(18, '\0');
    qor::st_u16(h.data(), 1);
    qor::st_u16(h.data() + 2, 9);
    qor::st_u16(h.data() + 4, 0x300);
    out += h + body;
    std::string eof(6, '\0');
    qor::st_u32(eof.data(), 3);
    return out + eof;
  }
};

class Mfs : public ::testing::Test {
 protected:
  void SetUp() override { osgw_reset(); }
  void TearDown() override { osgw_reset(); }
  std::string put(const std::string& name, const std::string& bytes) {
    qortest::write_file(ws.drive('B') / name, bytes);
    return "B:\\" + name;
  }
  int32_t grey_surface(int32_t w, int32_t h) {
    const int32_t s = osgw_surface_create(w, h);
    std::vector<uint32_t> px(size_t(w) * size_t(h), kGrey);
    osgw_surface_put_argb(s, 0, 0, w, h, px.data(), w);
    return s;
  }
  qortest::TempWorkspace ws;
};

TEST_F(Mfs, EnhancedMetafilePlaysItsLinesAndShapes) {
  Emf e;
  e.rec(27, {10, 5});                 // move to
  e.rec(54, {90, 5});                 // line to
  e.rec(37, {7});                     // select object: skipped
  e.rec(43, {20, 20, 60, 40});        // rectangle
  // polyline16: bounds, count 3, then 16-bit points packed two a value
  e.rec(87, {0, 0, 0, 0, 3, 70 | 10 << 16, 90 | 10 << 16, 90 | 30 << 16});
  const std::string name = put("PLAN.EMF", e.bytes());
  const int32_t h = mfs_enh_open(name.c_str());
  ASSERT_NE(h, 0);
  uint8_t hd[88];
  ASSERT_TRUE(mfs_enh_header(h, hd));
  EXPECT_EQ(qor::ld_i32(hd + 32), 2475);
  EXPECT_EQ(qor::ld_i32(hd + 72), 1000);
  const int32_t s = grey_surface(100, 50);
  ASSERT_TRUE(mfs_enh_play(h, s, 0, 0, 99, 49));
  EXPECT_EQ(mfs_enh_drawn(h), 3);
  EXPECT_EQ(mfs_enh_skipped(h), 1);
  EXPECT_EQ(osgw_pixel(s, 10, 5), kBlack);
  EXPECT_EQ(osgw_pixel(s, 50, 5), kBlack);
  EXPECT_EQ(osgw_pixel(s, 50, 6), kGrey);
  EXPECT_EQ(osgw_pixel(s, 20, 30), kBlack);  // rectangle sides
  EXPECT_EQ(osgw_pixel(s, 40, 40), kBlack);
  EXPECT_EQ(osgw_pixel(s, 40, 30), kWhite);  // its inside takes the default brush
  EXPECT_EQ(osgw_pixel(s, 10, 30), kGrey);
  EXPECT_EQ(osgw_pixel(s, 90, 20), kBlack);  // polyline
  mfs_enh_delete(h);
  EXPECT_FALSE(mfs_enh_header(h, hd));
  // Played at half size into a part of the surface.
  const int32_t h2 = mfs_enh_open(name.c_str());
  const int32_t s2 = grey_surface(100, 50);
  ASSERT_TRUE(mfs_enh_play(h2, s2, 50, 25, 99, 49));
  EXPECT_EQ(osgw_pixel(s2, 55, 27), kBlack);  // the line at half size: (5, 2.5) + (50, 25)
  EXPECT_EQ(osgw_pixel(s2, 55, 10), kGrey);
  mfs_enh_delete(h2);
}

// A record that runs past the end stops the reading; what came before is
// kept. Files that are no metafiles give no handle.
TEST_F(Mfs, DamagedFilesAreReadNoFurtherThanTheyHold) {
  Emf e;
  e.rec(43, {20, 20, 60, 40});
  e.rec(43, {0, 0, 10, 10});
  std::string b = e.bytes();
  qor::st_u32(b.data() + 88 + 24 + 4, 4000);  // second record's size
  const int32_t h = mfs_enh_open(put("CUT.EMF", b).c_str());
  ASSERT_NE(h, 0);
  const int32_t s = grey_surface(100, 50);
  mfs_enh_play(h, s, 0, 0, 99, 49);
  EXPECT_EQ(mfs_enh_drawn(h), 1);
  EXPECT_EQ(osgw_pixel(s, 5, 5), kGrey);
  mfs_enh_delete(h);
  Emf huge;
  huge.rec(87, {0, 0, 0, 0, 0x7FFFFFFF});  // a point count far beyond the record
  const int32_t h2 = mfs_enh_open(put("HUGE.EMF", huge.bytes()).c_str());
  ASSERT_NE(h2, 0);
  ASSERT_TRUE(mfs_enh_play(h2, s, 0, 0, 99, 49));
  EXPECT_EQ(mfs_enh_drawn(h2), 0);
  EXPECT_EQ(mfs_enh_skipped(h2), 1);
  mfs_enh_delete(h2);
  int32_t handle = -1;
  EXPECT_EQ(GETEMFHANDLEFROMWMF(put("JUNK.WMF", "not a metafile at all").c_str(), &handle), 0);
  EXPECT_EQ(handle, 0);
  EXPECT_EQ(GETEMFHANDLEFROMWMF("B:\\NONE.WMF", &handle), 0);
  EXPECT_EQ(mfs_enh_open(put("JUNK.EMF", std::string(100, 'x')).c_str()), 0);
  EXPECT_FALSE(mfs_enh_play(12345, s, 0, 0, 9, 9));
}

// The frame of a Windows metafile: the placeable header's extent × 2540 /
// units per inch; without it the window extent as screen pixels.
TEST_F(Mfs, WindowsMetafileFrames) {
  struct Case { bool placeable; int16_t right, bottom; uint16_t inch; bool ext; int32_t fw, fh; };
  for (Case c : {Case{true, 1000, 500, 1000, false, 2540, 1270}, Case{true, 1440, 720, 1440, false, 2540, 1270},
                 Case{false, 0, 0, 0, true, 5292, 2648}}) {
    SCOPED_TRACE(c.fw);
    Wmf w;
    if (c.ext) w.rec(0x020C, {100, 200});  // window extent (y, x)
    w.rec(0x0214, {0, 0});                 // move to (y, x)
    w.rec(0x0213, {50, 100});              // line to
    int32_t h = 0;
    ASSERT_EQ(GETEMFHANDLEFROMWMF(put("F.WMF", w.bytes(c.placeable, c.right, c.bottom, c.inch)).c_str(), &h), 1);
    uint8_t hd[88];
    ASSERT_TRUE(mfs_enh_header(h, hd));
    EXPECT_EQ(qor::ld_u32(hd + 40), 0x464D4520u);
    EXPECT_EQ(qor::ld_i32(hd + 32), c.fw);
    EXPECT_EQ(qor::ld_i32(hd + 36), c.fh);
    EXPECT_EQ(qor::ld_i32(hd + 72), y4mfserv::kScreenPx[0]);
    EXPECT_EQ(qor::ld_i32(hd + 84), y4mfserv::kScreenMm[1]);
    mfs_enh_delete(h);
  }
  // A placeable header of 0 units per inch is refused.
  Wmf w;
  int32_t h = 0;
  EXPECT_EQ(GETEMFHANDLEFROMWMF(put("Z.WMF", w.bytes(true, 10, 10, 0)).c_str(), &h), 0);
}

TEST_F(Mfs, WindowsMetafilePlaysAcrossItsBoundingBox) {
  Wmf w;
  w.rec(0x0214, {0, 0});
  w.rec(0x0213, {500, 1000});                  // diagonal to the far corner
  w.rec(0x0418, {500, 1000, 250, 500});        // ellipse (bottom, right, top, left)
  w.rec(0x0324, {3, 0, 500, 100, 500, 0, 400});  // polygon of 3 points
  w.rec(0x02FC, {0, 0, 0});                    // create brush: skipped
  int32_t h = 0;
  ASSERT_EQ(GETEMFHANDLEFROMWMF(put("D.WMF", w.bytes(true)).c_str(), &h), 1);
  const int32_t s = grey_surface(101, 51);
  ASSERT_TRUE(mfs_enh_play(h, s, 0, 0, 100, 50));
  EXPECT_EQ(mfs_enh_drawn(h), 3);
  EXPECT_EQ(mfs_enh_skipped(h), 1);
  EXPECT_EQ(osgw_pixel(s, 0, 0), kBlack);
  EXPECT_EQ(osgw_pixel(s, 20, 10), kBlack);
  EXPECT_EQ(osgw_pixel(s, 100, 50), kBlack);
  EXPECT_EQ(osgw_pixel(s, 80, 37), kWhite);    // inside the ellipse (its fill covers the diagonal)
  EXPECT_EQ(osgw_pixel(s, 75, 25), kBlack);    // its top
  EXPECT_EQ(osgw_pixel(s, 90, 10), kGrey);
  mfs_enh_delete(h);
}

// The size rule: reference pixels square within 0.01, or one of the listed
// screen sizes, scales to the device's 96 dots per inch; others stay.
TEST_F(Mfs, SizeOnDevice) {
  struct Case { int32_t px, py, mx, my, w, h, want_w, want_h; };
  for (Case c : {Case{1024, 768, 320, 240, 1000, 500, 847, 423},     // 3.2 px/mm, square
                 Case{1000, 500, 100, 100, 1000, 500, 1000, 500},    // 10 by 5 px/mm: unchanged
                 Case{640, 480, 200, 100, 1000, 500, 847, 635},      // listed size, not square
                 Case{1000, 995, 100, 100, 378, 378, 1000, 995},     // 10 by 9.95: within 0.01
                 Case{1000, 500, 0, 100, 7, 9, 7, 9}}) {             // no millimetres: unchanged
    SCOPED_TRACE(testing::Message() << c.px << "x" << c.py);
    int32_t w = c.w, h = c.h;
    EXPECT_EQ(GETMETASIZEONDEVICE(0, c.px, c.py, c.mx, c.my, &w, &h), 0);
    EXPECT_EQ(w, c.want_w);
    EXPECT_EQ(h, c.want_h);
  }
}

}  // namespace
