// Metafiles of the drawing core through the outside converters: every
// enhanced metafile converts with emf2svg-conv and every Windows metafile
// with wmf2svg, and the pictures hold the expected paths.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>

#include "metafile/painter.h"
#include "metafile/wmf.h"
#include "mf_test_util.h"
#include "qcore/record.h"
#include "qortest/run.h"
#include "qortest/tempdir.h"

namespace {

using namespace metafile;

// Draws one sample page with the Painter, passes it to an outside converter and counts the shapes
// in the SVG that comes back. The enhanced metafile goes to its converter as written, in both
// forms, while the Windows metafile is first made from the page by write_placeable. Both tests
// expect the same count, so a shape lost on either way shows up. These conditions pass colours and
// widths through unchanged and select the style mode in which the page's dashed line is cut into
// separate strokes. A test is skipped when its converter is not installed.
struct Dashes : Conditions {
  int32_t style_mode() const override { return 1; }
  int32_t width_mode() const override { return 1; }
  uint32_t pen_color(int32_t, int32_t, uint32_t c) const override { return c; }
  uint32_t paint_color(int32_t, int32_t, uint32_t c) const override { return c; }
  int32_t pen_width(int32_t, int32_t, int32_t w) const override { return w; }
};

bool have(const char* tool) {
  // Only these two directories are looked at, not the PATH.
  for (const char* dir : {"/usr/bin/", "/usr/local/bin/"})
    if (::access((std::string(dir) + tool).c_str(), X_OK) == 0) return true;
  return false;
}

// Runs a converter quietly; its exit code.
int convert(const std::vector<std::string>& argv, const qor::fs::path& log) {
  qortest::RunOptions o;
  o.err = qortest::Err::Merge;
  o.limit_ms = -1;
  const qortest::Run r = qortest::run_program(argv, o);
  // The log is written whatever the exit code, so a failed assertion can print it.
  qortest::write_file(log, r.out);
  return r.code;
}

// The shapes of a picture: paths, lines, polylines, polygons, ellipses.
size_t shapes_in(const std::string& svg) {
  size_t n = 0;
  // The bracket and the blank belong to the match: "<line " finds neither a polyline nor a
  // linearGradient.
  for (const char* tag : {"<path ", "<line ", "<polyline ", "<polygon ", "<ellipse "})
    for (size_t at = svg.find(tag); at != std::string::npos; at = svg.find(tag, at + 1)) ++n;
  return n;
}

// A sample page: lines, a dashed line, arcs, a circle, a hatched face
// and Japanese text.
std::string sample_page(Form form) {
  // The setup keeps only a pointer to the conditions, so they must outlive the painter.
  static const Dashes dashes;
  PainterSetup s;
  s.form = form;
  s.width = 21000, s.height = 14850;
  s.right = 21000, s.bottom = 14850;
  s.conditions = &dashes;
  s.pen.count = 3, s.pen.rgb[0] = rgb(0, 0, 0), s.pen.rgb[1] = rgb(200, 0, 0), s.pen.rgb[2] = rgb(0, 0, 200);
  s.paint.count = 3, s.paint.rgb[2] = rgb(0, 150, 0);
  std::string pat(25, '\0');
  // A pattern record is 25 bytes, with the angle in radians after its first byte; 0.7854 is 45
  // degrees.
  pat[0] = 2, qor::st_f64(pat.data() + 1, 0.7854);
  s.patterns = parse_patterns(pat);
  Painter p(s);
  p.line(0, 1, 0, nullptr, 1000, 1000, 20000, 1000);
  p.line(0, 1, 0, nullptr, 1000, 1000, 1000, 13850);
  LINEATTR a{};
  a.widthReal = 0.35, a.lno = 1;
  // The 1750 units hold ten periods of 175, a dash of 25 and a gap of 150. The last dash starts at
  // 3575, and an eleventh would start just at the end.
  p.line(1, 2, 0, &a, 2000, 3000, 3750, 3000);  // ten dashes
  p.point_arc(0, 3, 0, nullptr, 6000, 8000, 3000, 9000, 8000, 6000, 11000, 1);
  p.rect_arc(0, 3, 0, nullptr, 10000, 11000, 4000, 3000, 14000, 9500, 12000, 11000, 1);
  p.full_arc(0, 1, 0, nullptr, 17000, 8000, 1500);
  // The four lines up to paint_end form the outline of one face, so they count as one shape and
  // not as four.
  p.paint_start(0, 2, 1, false);
  p.line(0, 1, 0, nullptr, 2000, 4000, 8000, 4000);
  p.line(0, 1, 0, nullptr, 8000, 4000, 8000, 6500);
  p.line(0, 1, 0, nullptr, 8000, 6500, 2000, 6500);
  p.line(0, 1, 0, nullptr, 2000, 6500, 2000, 4000);
  p.paint_end();
  p.string(0, 1, "ＭＳ ゴシック", 600, 1000, false, 0, 11000, 4500, "測量図 No.1", true);
  return p.finish();
}

TEST(Converters, EnhancedMetafilesConvertWithEmf2svg) {
  if (!have("emf2svg-conv")) GTEST_SKIP() << "emf2svg-conv is not installed (scripts/deps.sh)";
  qortest::TempDir dir;
  for (Form form : {Form::GdiMeta, Form::PutFace}) {
    const qor::fs::path emf = dir.path() / "page.emf", svg = dir.path() / "page.svg";
    qortest::write_file(emf, sample_page(form));
    ASSERT_EQ(convert({"emf2svg-conv", "-i", emf.string(), "-o", svg.string()}, dir.path() / "log"), 0)
        << qortest::read_file(dir.path() / "log");
    const std::string text = qortest::read_file(svg);
    // two lines, ten dashes, two arcs, the circle, the face
    EXPECT_EQ(shapes_in(text), 16u) << text.substr(0, 4000);
    EXPECT_NE(text.find(mftest::u8s(u8"測量図")), std::string::npos);
  }
}

TEST(Converters, WindowsMetafilesConvertWithWmf2svg) {
  if (!have("wmf2svg")) GTEST_SKIP() << "wmf2svg is not installed (scripts/deps.sh)";
  qortest::TempWorkspace ws;
  const qor::fs::path svg = ws.root() / "page.svg";
  ASSERT_TRUE(write_placeable(sample_page(Form::GdiMeta), "B:\\PAGE.WMF"));
  // The writer takes a drive path, but the converter is a host program and needs the host's path.
  const qor::fs::path wmf = qor::host_path("B:\\PAGE.WMF").path;
  ASSERT_EQ(convert({"wmf2svg", "-o", svg.string(), wmf.string()}, ws.root() / "log"), 0)
      << qortest::read_file(ws.root() / "log");
  const std::string text = qortest::read_file(svg);
  EXPECT_GT(text.size(), 0u);
  EXPECT_EQ(shapes_in(text), 16u) << text.substr(0, 4000);
}

}  // namespace
