// The record replay: objects, coordinates mapped through the window and
// viewport onto the target, texts by character, paths and damaged input.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "metafile/replay.h"
#include "metafile/wmf.h"

namespace {

using namespace metafile;

// Turns each callback into one line of text, with coordinates rounded to whole target units, so a
// test can state an expected call as an exact string.
struct Log : ReplayTarget {
  std::vector<std::string> lines;
  // The arguments pass through C varargs: each must match its format specifier, and a std::string
  // cannot be handed over. Lines beyond 159 characters are cut.
  void put(const char* f, auto... v) {
    char b[160];
    std::snprintf(b, sizeof b, f, v...);
    lines.push_back(b);
  }
  void pen(uint32_t s, double w, uint32_t c) override { put("pen %u %.0f %06x", s, w, c); }
  // Index 9 is row 1, column 1 of an 8 x 8 pattern (1 * 8 + 1), so a pattern must hold at least
  // ten pixels; null logs as 0.
  void brush(uint32_t s, uint32_t c, const uint32_t* pattern) override {
    put("brush %u %06x %06x", s, c, pattern ? pattern[9] : 0u);
  }
  void font(const Font& f) override { put("font %d %d %zu", f.height, f.escapement, f.face.size()); }
  void text_colour(uint32_t c) override { put("text_colour %06x", c); }
  void polyline(const std::vector<PointF>& p) override {
    put("polyline %zu %.0f,%.0f %.0f,%.0f", p.size(), p[0].first, p[0].second, p.back().first, p.back().second);
  }
  void polygon(const std::vector<PointF>& p, bool fill_only) override { put("polygon %zu %d", p.size(), int(fill_only)); }
  void rectangle(double l, double t, double r, double b) override { put("rectangle %.0f %.0f %.0f %.0f", l, t, r, b); }
  void ellipse(double l, double t, double r, double b) override { put("ellipse %.0f %.0f %.0f %.0f", l, t, r, b); }
  void text(double x, double y, std::u16string_view ch) override { put("text %.0f %.0f %04x", x, y, unsigned(ch[0])); }
  void image(double l, double t, double r, double b, const std::vector<uint32_t>& px, int32_t w, int32_t h) override {
    put("image %.0f %.0f %.0f %.0f %dx%d %08x %08x", l, t, r, b, w, h, px.front(), px.back());
  }
  // Compares whole lines; neither the order of the calls nor repeats matter.
  bool has(const std::string& l) const {
    for (const auto& s : lines)
      if (s == l) return true;
    return false;
  }
};

// A metafile whose frame is 100 x 50 reference pixels, drawn in logical
// units ten times finer through the window and viewport.
std::string sample() {
  RefDevice dev;
  // The frame is in hundredths of a millimetre: pixels divided by pixels per millimetre, times
  // 100, with 0.5 added so the cast rounds to nearest.
  const int32_t fw = int32_t(100 / dev.px_per_mm_x() * 100 + 0.5), fh = int32_t(50 / dev.px_per_mm_y() * 100 + 0.5);
  EmfWriter w(dev, 0, 0, fw, fh, u"t");
  // The mode comes first because GDI ignores extents set in a fixed-scale mode; afterwards 1000
  // logical units span 100 pixels.
  w.set_map_mode(gdi::MM_ANISOTROPIC);
  w.set_window_ext(1000, 500);
  w.set_viewport_ext(100, 50);
  w.select_object(w.create_pen(gdi::PS_SOLID, 20, 0x0000FF));
  uint32_t pattern[64];
  for (int k = 0; k < 64; ++k) pattern[k] = k == 9 ? 0x0000FF : 0xFFFFFF;
  w.select_object(w.create_pattern_brush(pattern));
  w.select_object(w.create_brush(gdi::BS_SOLID, 0x00FF00, 0));
  w.move_to({0, 0});
  w.line_to({1000, 500});
  w.ellipse(100, 100, 300, 300);
  Point tri[3] = {{0, 0}, {500, 0}, {0, 500}};
  w.polygon(tri, 3);
  Font f;
  f.height = -100, f.face = u"IPAGothic";
  w.select_object(w.create_font(f));
  w.set_text_color(0x123456);
  w.text_out({200, 200}, u"AB", {50, 50});
  // Lines between begin_path and end_path build the path instead of being drawn; fill_path needs
  // the path already ended.
  w.begin_path();
  w.move_to({0, 0});
  w.line_to({100, 0});
  w.line_to({100, 100});
  w.close_figure();
  w.end_path();
  w.fill_path();
  const uint32_t px[6] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF000000u, 0xFFFFFFFFu, 0xFF123456u};
  // The four numbers are corners, not a size: x 500 to 800 lands at 50 * 2 + 10 = 110 and 80 * 2 +
  // 10 = 170.
  w.stretch_dib(500, 0, 800, 200, px, 3, 2);
  return w.finish();
}

}  // namespace

TEST(Replay, ObjectsCoordinatesAndTexts) {
  Log log;
  ReplayStats st;
  // the frame onto a target twice its size, moved by (10, 20)
  ASSERT_TRUE(replay(sample(), 10, 20, 210, 120, log, &st));
  EXPECT_EQ(st.skipped, 0);
  EXPECT_TRUE(log.has("pen 0 4 0000ff"));  // 20 logical = 2 pixels = 4 target units
  EXPECT_TRUE(log.has("brush 0 00ff00 000000"));
  EXPECT_TRUE(log.has("brush 3 000000 0000ff"));  // the colour pattern's pixel (1, 1)
  EXPECT_TRUE(log.has("polyline 2 10,20 210,120"));
  // 100 logical units are 10 pixels or 20 target units: x 30 and y 40 after the offsets 10 and 20.
  EXPECT_TRUE(log.has("ellipse 30 40 70 80"));
  EXPECT_TRUE(log.has("polygon 3 0"));
  EXPECT_TRUE(log.has("font -20 0 9"));
  EXPECT_TRUE(log.has("text_colour 123456"));
  EXPECT_TRUE(log.has("text 50 60 0041"));
  EXPECT_TRUE(log.has("text 60 60 0042"));  // the advance of 50 logical units
  EXPECT_TRUE(log.has("polygon 3 1"));      // the path, filled without outline
  EXPECT_TRUE(log.has("image 110 20 170 60 3x2 ffff0000 ff123456"));
}

TEST(Replay, WindowsMetafilesAndDamagedBytes) {
  Log log;
  ASSERT_TRUE(replay(emf_to_wmf(sample()), 0, 0, 100, 50, log));
  bool lines = false;
  for (const auto& l : log.lines) lines |= l.rfind("polyline", 0) == 0;
  EXPECT_TRUE(lines);
  Log none;
  EXPECT_FALSE(replay("not a metafile", 0, 0, 10, 10, none));
  EXPECT_TRUE(none.lines.empty());
  // cut anywhere: replays what is whole, never more
  const std::string s = sample();
  // The step of 7 is odd, so cuts fall at every offset within the 4-byte units of a metafile; n =
  // 0 tries empty input.
  for (size_t n = 0; n < s.size(); n += 7) {
    Log cut;
    replay(s.substr(0, n), 0, 0, 100, 50, cut);
  }
}
