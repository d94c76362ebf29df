// The get face: metafiles made by the put face and by hand read back as
// shapes, clipboard text as strings, and the hand-over of the worker.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "clipboard/clipboard.h"
#include "metafile/emf.h"
#include "metafile/wmf.h"
#include "qcore/process.h"
#include "qcore/record.h"
#include "qcore/settings.h"
#include "qortest/tempdir.h"
#include "y4mfserv/get.h"
#include "y4mfserv/put.h"

namespace {

// Colour records: pen colours 1 red, 2 green, 3 blue after black; paint
// colours 0 white, 1 red, 2 green.
const uint8_t kPen[4 + 4 * 3] = {4, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 255, 0, 255, 0, 0};
const uint8_t kPaint[4 + 3 * 3] = {3, 0, 0, 0, 255, 255, 255, 0, 0, 255, 0, 255, 0};

struct Shape {
  int16_t kind = 0;
  std::vector<uint8_t> bytes;
  std::vector<std::vector<uint8_t>> items;
  int32_t at(int o) const { return qor::ld_i32(bytes.data() + o); }
};

// Every shape of a get sequence, with the items of those that have them.
std::vector<Shape> read_all(const char* name, std::vector<int32_t>* results = nullptr) {
  std::vector<Shape> out;
  if (CLIPBOARDGETINIT_EX(name, kPen, kPaint, 0, 0, 0, 0, 0) != 0) return out;
  for (int guard = 0; guard < 10000; ++guard) {
    Shape s;
    s.bytes.assign(340, 0);
    const int32_t rc = CLIPBOARDSHAPEGET_EX(s.bytes.data());
    if (results) results->push_back(rc);
    if (rc < 0) break;
    s.kind = qor::ld_i16(s.bytes.data());
    int32_t (*pull)(uint8_t*) = s.kind == 6 ? CLIPBOARDPOLYMGET : s.kind == 31 ? CLIPBOARDBEZIERMGET
                               : s.kind == 16 ? CLIPBOARDFILLMGET : nullptr;
    const size_t size = s.kind == 6 ? 8 : s.kind == 31 ? 32 : 34;
    while (pull) {
      std::vector<uint8_t> item(size);
      const int32_t r = pull(item.data());
      if (r < 0) break;
      s.items.push_back(item);
      if (r == 1) break;
    }
    out.push_back(s);
  }
  CLIPBOARDGETFINISH();
  return out;
}

std::vector<Shape> drawn(const std::vector<Shape>& all) {
  std::vector<Shape> out;
  for (const Shape& s : all)
    if (s.kind) out.push_back(s);
  return out;
}

// A record of `type` with 32-bit values after its head.
std::string rec(uint32_t type, std::initializer_list<int32_t> v) {
  std::string r(8 + 4 * v.size(), '\0');
  qor::st_u32(r.data(), type);
  qor::st_u32(r.data() + 4, uint32_t(r.size()));
  size_t at = 8;
  for (int32_t x : v) qor::st_i32(r.data() + at, x), at += 4;
  return r;
}

// A 16-bit poly record (bounds, count, points).
std::string poly16(uint32_t type, std::initializer_list<int16_t> xy) {
  std::string r(28 + 2 * xy.size(), '\0');
  qor::st_u32(r.data(), type);
  qor::st_u32(r.data() + 4, uint32_t(r.size()));
  qor::st_u32(r.data() + 24, uint32_t(xy.size() / 2));
  size_t at = 28;
  for (int16_t v : xy) qor::st_i16(r.data() + at, v), at += 2;
  while (r.size() % 4) r.push_back('\0');
  qor::st_u32(r.data() + 4, uint32_t(r.size()));
  return r;
}

// `emf` with `records` put before its end record, the header's byte and
// record counts made right.
std::string with_records(std::string emf, const std::vector<std::string>& records) {
  size_t at = qor::ld_u32(emf.data() + 4), last = at;
  while (at + 8 <= emf.size()) {
    last = at;
    at += qor::ld_u32(emf.data() + at + 4);
  }
  std::string add;
  for (const std::string& r : records) add += r;
  emf.insert(last, add);
  qor::st_u32(emf.data() + 48, uint32_t(emf.size()));
  qor::st_u32(emf.data() + 52, qor::ld_u32(emf.data() + 52) + uint32_t(records.size()));
  return emf;
}

// A metafile in MM_TEXT on the default device holding `records`.
std::string plain_emf(const std::vector<std::string>& records, metafile::RefDevice dev = {}) {
  metafile::EmfWriter w(dev, 0, 0, 10000, 10000, u"test");
  return with_records(w.finish(), records);
}

void write(const char* name, const std::string& bytes) {
  ASSERT_TRUE(metafile::write_whole(name, bytes));
}

TEST(GetFace, PutFaceMetafilesComeBackAsTheirShapes) {
  qortest::TempWorkspace ws;
  ASSERT_EQ(CLIPBOARDPUTINIT_EX("", kPen, kPaint, 0, 0, 20000, 10000, 0, 0), 0);
  GDILINE(2, 0, 1000, 2000, 5000, 8000);
  GDIPAINTSTART(2, 7);
  GDILINE(2, 0, 0, 0, 4000, 0);
  GDILINE(2, 0, 4000, 0, 4000, 3000);
  GDILINE(2, 0, 4000, 3000, 0, 0);
  GDIPAINTEND();
  GDISTRING(3, "QOR-FONT12", 500, 0, 3000, 4000, "AB");
  GDIPOLYLINES(1, 0);
  GDIPOLYLINEM(0, 0);
  GDIPOLYLINEM(1000, 0);
  GDIPOLYLINEM(1000, 1000);
  GDIPOLYLINEE();
  ASSERT_EQ(CLIPBOARDPUTFINISH(0), 0);

  std::vector<int32_t> rc;
  const auto all = read_all("", &rc);
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all.front().kind, 0);  // the header makes no shape
  EXPECT_EQ(rc.back(), -1);
  for (size_t i = 1; i + 1 < rc.size(); ++i) EXPECT_GE(rc[i], rc[i - 1]);
  const auto shapes = drawn(all);
  ASSERT_EQ(shapes.size(), 4u);

  // the line: y up again, its length within the rounding of the
  // reference device (the picture is placed about its own bounds)
  const Shape& l = shapes[0];
  ASSERT_EQ(l.kind, 2);
  EXPECT_EQ(l.at(2), 2);  // colour: the pen palette's green
  EXPECT_NEAR(l.at(14), 1000, 60);
  EXPECT_NEAR(l.at(22) - l.at(14), 4000, 20);
  EXPECT_NEAR(l.at(26) - l.at(18), 6000, 20);

  // the fill: pattern 7 from the paint comment, its outline as line items
  const Shape& f = shapes[1];
  ASSERT_EQ(f.kind, 16);
  EXPECT_EQ(qor::ld_i16(f.bytes.data() + 2), 0);  // fill only
  EXPECT_EQ(f.at(8), 7);
  EXPECT_EQ(f.at(16), int32_t(f.items.size()));
  ASSERT_GE(f.items.size(), 3u);
  for (const auto& it : f.items) EXPECT_EQ(qor::ld_i16(it.data()), 2);

  // the string: the suite's face from the font comment
  const Shape& t = shapes[2];
  ASSERT_EQ(t.kind, 7);
  EXPECT_STREQ(reinterpret_cast<const char*>(t.bytes.data() + 6), "QOR-FONT12");
  EXPECT_STREQ(reinterpret_cast<const char*>(t.bytes.data() + 83), "AB");
  EXPECT_EQ(t.at(2), 3);
  EXPECT_NEAR(t.at(38), 500, 10);
  EXPECT_NEAR(t.at(51), 3000, 60);

  // the polyline: drawn from the current position, which is its first
  // point, so that point comes twice
  const Shape& p = shapes[3];
  ASSERT_EQ(p.kind, 6);
  EXPECT_EQ(p.at(14), 4);
  ASSERT_EQ(p.items.size(), 4u);
  EXPECT_EQ(p.items[0], p.items[1]);
  EXPECT_NEAR(qor::ld_i32(p.items[3].data()) - qor::ld_i32(p.items[1].data()), 1000, 5);
  EXPECT_NEAR(qor::ld_i32(p.items[3].data() + 4) - qor::ld_i32(p.items[1].data() + 4), 1000, 5);
}

TEST(GetFace, ASingleLineComesBackWhereItWasDrawn) {
  qortest::TempWorkspace ws;
  ASSERT_EQ(CLIPBOARDPUTINIT_EX("", kPen, kPaint, 0, 0, 20000, 10000, 0, 0), 0);
  GDILINE(1, 0, 1000, 2000, 5000, 8000);
  ASSERT_EQ(CLIPBOARDPUTFINISH(0), 0);
  const auto all = read_all("");
  std::vector<int16_t> kinds;
  for (const Shape& s : all) kinds.push_back(s.kind);
  const auto shapes = drawn(all);
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(kinds.front(), 0);
  EXPECT_EQ(kinds.back(), 0);
  const int32_t want[] = {1000, 2000, 5000, 8000};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(shapes[0].at(14 + 4 * i), want[i], 60) << i;
}

TEST(GetFace, WindowsMetafilesAreReadAsEnhancedOnes) {
  qortest::TempWorkspace ws;
  ASSERT_EQ(CLIPBOARDPUTINIT_EX("B:\\PUT.WMF", kPen, kPaint, 0, 0, 20000, 10000, 0, 0), 0);
  GDILINE(2, 0, 1000, 2000, 5000, 8000);
  GDISTRING(3, "QOR-FONT12", 500, 0, 3000, 4000, "AB");
  ASSERT_EQ(CLIPBOARDPUTFINISH(0), 0);
  std::string emf;
  ASSERT_EQ(qor_clip_open(0), 1);
  emf.resize(size_t(qor_clip_get(QOR_CF_ENHMETAFILE, nullptr, 0)));
  qor_clip_get(QOR_CF_ENHMETAFILE, emf.data(), emf.size());
  qor_clip_close();
  write("B:\\PLAIN.WMF", metafile::emf_to_wmf(emf));
  for (const char* name : {"B:\\PUT.WMF", "B:\\PLAIN.WMF"}) {
    SCOPED_TRACE(name);
    const auto shapes = drawn(read_all(name));
    ASSERT_EQ(shapes.size(), 2u);
    ASSERT_EQ(shapes[0].kind, 2);
    EXPECT_EQ(shapes[0].at(2), 2);
    // a placeable file keeps its size; a plain one takes its logical
    // units for pixels of the reference screen, so only its shape stays
    const double dx = shapes[0].at(22) - shapes[0].at(14), dy = shapes[0].at(26) - shapes[0].at(18);
    if (std::string(name) == "B:\\PUT.WMF") {
      EXPECT_NEAR(dx, 4000, 40);
    }
    EXPECT_NEAR(dy / dx, 1.5, 0.01);
    ASSERT_EQ(shapes[1].kind, 7);
    EXPECT_STREQ(reinterpret_cast<const char*>(shapes[1].bytes.data() + 6), "QOR-FONT12");
    EXPECT_STREQ(reinterpret_cast<const char*>(shapes[1].bytes.data() + 83), "AB");
  }
}

TEST(GetFace, PointPullsAndTheCompactForm) {
  qortest::TempWorkspace ws;
  write("B:\\P.EMF", plain_emf({poly16(metafile::emr::Polyline16, {0, 0, 10, 0, 10, 10}), rec(27, {5, 5}),
                                 rec(54, {20, 5})}));
  ASSERT_EQ(CLIPBOARDGETINIT_EX("B:\\p.emf", kPen, kPaint, 0, 0, 0, 0, 0), 0);
  uint8_t b[340];
  int32_t rc = 0;
  do rc = CLIPBOARDSHAPEGET(b);
  while (rc >= 0 && qor::ld_i16(b) == 0);
  ASSERT_EQ(qor::ld_i16(b), 6);
  EXPECT_EQ(qor::ld_i32(b + 10), 3);  // compact: kind, colour, line type, count
  uint8_t pt[8];
  EXPECT_EQ(CLIPBOARDPOLYMGET(pt), 0);
  EXPECT_EQ(CLIPBOARDPOLYMGET(pt), 0);
  EXPECT_EQ(CLIPBOARDPOLYMGET(pt), 1);
  EXPECT_EQ(CLIPBOARDPOLYMGET(pt), -1);
  do rc = CLIPBOARDSHAPEGET(b);
  while (rc >= 0 && qor::ld_i16(b) == 0);
  ASSERT_EQ(qor::ld_i16(b), 2);  // a line without its width: x1 y1 x2 y2 from 10
  EXPECT_NEAR(qor::ld_i32(b + 18) - qor::ld_i32(b + 10), 15 * 2540 / 96.0, 1);
  EXPECT_EQ(qor::ld_i32(b + 14), qor::ld_i32(b + 22));
  EXPECT_EQ(CLIPBOARDGETFINISH(), 0);
}

TEST(GetFace, RecordsMadeByHand) {
  qortest::TempWorkspace ws;
  namespace emr = metafile::emr;
  const std::string bez1 = poly16(85, {0, 0, 10, 10, 20, 10, 30, 0, 40, -10, 50, -10, 60, 0});
  const std::string bez2 = poly16(85, {0, 100, 10, 110, 20, 110, 30, 100});
  write("B:\\H.EMF", plain_emf({
                         rec(emr::SelectObject, {int32_t(0x80000005)}),  // the null brush
                         poly16(emr::Polygon, {}),                       // no points: nothing
                         rec(emr::Polygon, {0, 0, 0, 0, 4, 0, 0, 100, 0, 100, 100, 0, 100}),
                         bez1, bez2,
                         rec(emr::Arc, {0, 0, 200, 200, 300, 100, 300, 100}),  // start = end
                         rec(emr::Arc, {0, 0, 200, 200, 300, 100, 100, 300}),
                     }));
  const auto shapes = drawn(read_all("B:\\H.EMF"));
  ASSERT_EQ(shapes.size(), 5u);
  EXPECT_EQ(shapes[0].kind, 6);  // a hollow polygon of 4 points: a closed polyline of 5
  EXPECT_EQ(shapes[0].items.size(), 5u);
  EXPECT_EQ(shapes[0].items.front(), shapes[0].items.back());
  ASSERT_EQ(shapes[1].kind, 31);
  EXPECT_EQ(shapes[1].items.size(), 2u);  // each Bezier record only its own segments
  ASSERT_EQ(shapes[2].kind, 31);
  EXPECT_EQ(shapes[2].items.size(), 1u);
  EXPECT_EQ(qor::ld_i32(shapes[1].items[1].data()), qor::ld_i32(shapes[1].items[0].data() + 24));  // chained
  EXPECT_EQ(shapes[3].kind, 17);  // the arc whose ends meet is an ellipse
  EXPECT_EQ(shapes[3].at(22), shapes[3].at(26));
  ASSERT_EQ(shapes[4].kind, 3);
  EXPECT_EQ(shapes[4].at(42), 1);  // counter-clockwise, as the records left the direction
}

TEST(GetFace, EachMetafileIsScaledWithItsOwnHeader) {
  qortest::TempWorkspace ws;
  const std::vector<std::string> line = {rec(27, {0, 0}), rec(54, {1000, 0})};
  write("B:\\A.EMF", plain_emf(line));
  metafile::RefDevice coarse;
  coarse.horzres = 2000, coarse.horzsize = 1000, coarse.vertres = 1000, coarse.vertsize = 500;  // 50.8 dpi
  write("B:\\B.EMF", plain_emf(line, coarse));
  auto length = [](const char* name) {
    const auto s = drawn(read_all(name));
    return s.size() == 1 ? s[0].at(22) - s[0].at(14) : -1;
  };
  EXPECT_NEAR(length("B:\\A.EMF"), 1000 * 2540 / 96, 1);  // 96 dpi
  EXPECT_NEAR(length("B:\\B.EMF"), 1000 * 2540 / 50.8, 1);
  EXPECT_NEAR(length("B:\\A.EMF"), 1000 * 2540 / 96, 1);
}

TEST(GetFace, ClipboardTextBecomesStrings) {
  qortest::TempWorkspace ws;
  ASSERT_EQ(qor_clip_open(0), 1);
  ASSERT_EQ(qor_clip_empty(), 1);
  const std::string text = std::string("AB\nCD\r\n\tx\x01y\r", 12) + std::string(300, 'z');
  ASSERT_EQ(qor_clip_set(QOR_CF_TEXT, text.c_str(), text.size() + 1), 1);
  ASSERT_EQ(qor_clip_close(), 1);
  ASSERT_EQ(CLIPBOARDGETINIT_EX("", kPen, kPaint, 0, 0, 0, 0, 0), 0);
  struct Want {
    std::string text;
    int32_t y;
  };
  const Want want[] = {{"AB", 0}, {"CD", -550}, {" x?y", -1100}, {std::string(254, 'z'), -1650}};
  for (const Want& w : want) {
    uint8_t b[340];
    std::memset(b, 0x55, sizeof b);
    ASSERT_GT(CLIPBOARDSHAPEGET_EX(b), 0) << w.text;
    EXPECT_EQ(qor::ld_i16(b), 7);
    EXPECT_EQ(qor::ld_i32(b + 2), 0x55555555);  // the colour is left alone
    EXPECT_EQ(qor::ld_i32(b + 38), 500);
    EXPECT_EQ(qor::ld_i32(b + 55), w.y);
    EXPECT_EQ(qor::ld_i32(b + 79), 24);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b + 83)), w.text);
  }
  uint8_t b[340];
  EXPECT_EQ(CLIPBOARDSHAPEGET_EX(b), 100);
  EXPECT_EQ(CLIPBOARDSHAPEGET_EX(b), -1);
  CLIPBOARDGETFINISH();
}

TEST(GetFace, Refusals) {
  qortest::TempWorkspace ws;
  // the palette files of the debug start come from the settings' folder
  qor::reg::set_string(qor::reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorSYS", "KZT_DAT", "B:\\PAL");
  EXPECT_EQ(CLIPBOARDGETINITDEBUG("", 0, 0, 0, 0, 0), -1);
  qor::fs::create_directories(qor::host_path("B:\\PAL").path);
  ASSERT_TRUE(metafile::write_whole("B:\\PAL\\GPALET.FIL", std::string(772, '\0')));
  ASSERT_TRUE(metafile::write_whole("B:\\PAL\\HPCPAINT.CLR", "000 255 255 255\n"));
  write("B:\\D.EMF", plain_emf({rec(27, {0, 0}), rec(54, {10, 0})}));
  EXPECT_EQ(CLIPBOARDGETINITDEBUG("B:\\D.EMF", 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(CLIPBOARDGETFINISH(), 0);
  EXPECT_EQ(CLIPBOARDGETINIT("", "B:\\GPALET.FIL", "B:\\HPCPAINT.CLR", 0, 0, 0, 0, 0), -1);
  EXPECT_EQ(CLIPBOARDGETINIT_EX("B:\\NONE.EMF", kPen, kPaint, 0, 0, 0, 0, 0), -1);
  EXPECT_EQ(CLIPBOARDGETINIT_EX("", kPen, kPaint, 0, 0, 0, 0, 0), -1);  // an empty clipboard
  std::string none = plain_emf({});
  qor::st_u32(none.data() + 52, 0);
  write("B:\\NONE.EMF", none);
  EXPECT_EQ(CLIPBOARDGETINIT_EX("B:\\NONE.EMF", kPen, kPaint, 0, 0, 0, 0, 0), -1);
  uint8_t b[340];
  EXPECT_EQ(CLIPBOARDSHAPEGET_EX(b), -1);  // nothing open
  EXPECT_EQ(CLIPBOARDPOLYMGET(b), -1);

  // a record that claims more bytes than the file holds ends the sequence
  std::string lying = plain_emf({rec(27, {0, 0}), rec(54, {10, 0}), rec(54, {20, 0})});
  const size_t third = lying.size() - 20 - 16;
  qor::st_u32(lying.data() + third + 4, 4000);
  write("B:\\LIE.EMF", lying);
  const auto shapes = drawn(read_all("B:\\LIE.EMF"));
  EXPECT_EQ(shapes.size(), 1u);
}

TEST(GetFace, TwoProcessesAtOnceEachReadTheirOwnShapes) {
  qortest::TempWorkspace ws;
  const std::string tool = std::string(std::getenv("QOR_BIN") ? std::getenv("QOR_BIN") : "") + "/mfsround";
  const pid_t a = qor::proc::spawn({tool, "B:\\A.EMF", "1000", "20"});
  const pid_t b = qor::proc::spawn({tool, "B:\\B.EMF", "9000", "20"});
  EXPECT_EQ(qor::proc::wait(a, 10000), 0);
  EXPECT_EQ(qor::proc::wait(b, 10000), 0);
}

TEST(GetFace, AFinishBeforeTheEndReleasesTheWorker) {
  qortest::TempWorkspace ws;
  write("B:\\P.EMF", plain_emf({poly16(metafile::emr::Polyline16, {0, 0, 10, 0, 10, 10}), rec(54, {20, 5})}));
  for (int round = 0; round < 50; ++round) {
    ASSERT_EQ(CLIPBOARDGETINIT_EX("B:\\P.EMF", kPen, kPaint, 0, 0, 0, 0, 0), 0);
    uint8_t b[340];
    for (int i = 0; i < round % 5; ++i) CLIPBOARDSHAPEGET_EX(b);  // stops anywhere, items unpulled
    EXPECT_EQ(CLIPBOARDGETFINISH(), 0);
  }
}

}  // namespace
