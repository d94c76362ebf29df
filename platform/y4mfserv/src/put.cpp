// The put face: one metafile in the making per process.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "clipboard/clipboard.h"
#include "colors.h"
#include "metafile/painter.h"
#include "metafile/wmf.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/settings.h"
#include "y1stqd/y1stqd.h"
#include "y4mfserv/put.h"

namespace mfs {

namespace {

// Builds one metafile at a time behind C entry points that share the state in g_put. An init call
// opens it with a new Painter, the drawing calls forward to that painter, and the finish call
// takes the bytes, writes the file if one was named and puts them on the clipboard. The monochrome
// and 16-bit switches live outside g_put and are copied into the painter's setup at opening, so
// they must be set before the init call. With nothing open, the drawing calls do nothing and
// answer 0.
enum class Mode { Clipboard, Emf, Wmf };

struct Put {
  // Null means that no metafile is open.
  std::unique_ptr<metafile::Painter> painter;
  std::string out;
  Mode mode = Mode::Clipboard;
};

bool g_mono = false;
uint8_t g_switch16 = 0;
Put g_put;

metafile::Painter* painter() { return g_put.painter.get(); }

std::vector<metafile::Pattern> patterns() {
  std::string dir = qor::reg::get_string(qor::reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorFONT", "QOR_PAINT_PATTERN")
                        .value_or("");
  // The cut comes before the file name is joined on, so only the folder is limited. The name is
  // appended as it is, so the folder must end in its own separator, as the default does.
  if (dir.size() > 260) dir.resize(260);
  if (dir.empty()) dir = "K:\\KZT\\DAT\\";
  return metafile::parse_patterns(metafile::read_suite_file(dir + "PPATTERN.FIL"));
}

// Opens the metafile: 0, or -5 for a name that names no metafile file.
int32_t open(const char* out, int32_t l, int32_t t, int32_t r, int32_t b, const metafile::ColorTable& pen,
             const metafile::ColorTable& paint) {
  // Drops an unfinished metafile before the name is checked, so after -5 nothing is open.
  g_put = Put{};
  // Null and "" both mean clipboard only.
  const std::string name = out ? std::string(out).substr(0, 256) : "";
  Mode mode = Mode::Clipboard;
  if (!name.empty()) {
    // The match is case-sensitive and may fall anywhere in the name, with .WMF tried first:
    // "A.EMF.WMF" is Wmf, while "a.emf" gives -5.
    if (name.find(".WMF") != std::string::npos) mode = Mode::Wmf;
    else if (name.find(".EMF") != std::string::npos) mode = Mode::Emf;
    else return -5;
  }
  metafile::PainterSetup s;
  s.form = metafile::Form::PutFace;
  s.device = metafile::RefDevice::current();
  s.left = l, s.top = t, s.right = r, s.bottom = b;
  s.switch16 = g_switch16 != 0;
  s.pen = pen, s.paint = paint;
  s.patterns = patterns();
  s.pattern_source = [](int32_t n, uint16_t rows[8]) {
    const VelmarBitmap* bm = Velmar_MakeBetaPatHBM(n);
    // The rows buffer holds exactly eight entries, so a bitmap of another size is refused and rows
    // stays untouched.
    if (!bm || bm->width != 8 || bm->height != 8) return false;
    std::memcpy(rows, bm->rows, sizeof bm->rows);
    return true;
  };
  s.monochrome = g_mono;
  g_put.painter = std::make_unique<metafile::Painter>(s);
  g_put.out = name;
  g_put.mode = mode;
  return 0;
}

}  // namespace

}  // namespace mfs

using mfs::painter;

extern "C" {

int32_t CLIPBOARDPUTINIT(const char* out, const char* pen_file, const char* paint_file, int32_t left, int32_t top,
                         int32_t right, int32_t bottom, int32_t, int32_t) {
  const std::string pen = metafile::read_suite_file(pen_file ? pen_file : "");
  const std::string paint = metafile::read_suite_file(paint_file ? paint_file : "");
  const int32_t rc = mfs::open(out, left, top, right, bottom, metafile::parse_gpalet(pen), metafile::parse_hpcpaint(paint));
  if (rc) return rc;
  auto readable = [](const char* name) {
    if (!name || !*name) return false;
    const qor::HostPath hp = qor::host_path(name);
    std::error_code ec;
    return hp.ok() && qor::fs::is_regular_file(hp.path, ec);
  };
  // The metafile is already open here, so after -3 drawing and finishing still work; -5 from the
  // opening takes precedence.
  return readable(pen_file) && readable(paint_file) ? 0 : -3;
}

int32_t CLIPBOARDPUTINIT_EX(const char* out, const uint8_t* pen_colors, const uint8_t* paint_colors, int32_t left,
                            int32_t top, int32_t right, int32_t bottom, int32_t, int32_t) {
  return mfs::open(out, left, top, right, bottom, mfs::from_record(pen_colors, true),
                   mfs::from_record(paint_colors, false));
}

int32_t CLIPBOARDPUTWCLRTYPE(int32_t type) {
  // Any type other than 2 switches monochrome off again. A painter already open keeps the value it
  // was made with.
  mfs::g_mono = type == 2;
  return 1;
}

int32_t CLIPBOARD32BITTO16BITSET(int32_t on) {
  // Only the low byte counts: 256 stores 0 and leaves the switch off, 257 stores 1.
  mfs::g_switch16 = uint8_t(on & 0xFF);
  return mfs::g_switch16;
}

int32_t CLIPBOARDSETCADDISPMODE(int32_t mode) {
  // Acts on the open painter only; a mode set before the init call is not remembered.
  if (painter()) painter()->set_display_mode(mode);
  return 0;
}

int32_t CLIPBOARDPUTFINISH(int32_t owner_choice) {
  (void)owner_choice;  // no window of the session owns the clipboard here
  if (!painter()) return -1;
  const std::string emf = painter()->finish();
  // Taking the state out first means each return below leaves nothing open, so a second finish
  // answers -1.
  const mfs::Put put = std::move(mfs::g_put);
  mfs::g_put = mfs::Put{};
  // A failed file write returns before the clipboard is touched, so its old contents stay.
  if (put.mode == mfs::Mode::Emf && !metafile::write_whole(put.out.c_str(), emf)) return -4;
  // Only the file is converted; the clipboard gets the enhanced bytes in every mode.
  if (put.mode == mfs::Mode::Wmf && !metafile::write_placeable(emf, put.out.c_str())) return -4;
  if (!qor_clip_open(0)) return -1;
  const bool put_ok = qor_clip_empty() && qor_clip_set(QOR_CF_ENHMETAFILE, emf.data(), emf.size());
  // The close stands first so that it runs even when emptying or setting failed.
  return qor_clip_close() && put_ok ? 0 : -1;
}

int32_t CLIPBOARDACCESS() {
  for (uint32_t f = qor_clip_enum(0); f; f = qor_clip_enum(f))
    if (f == QOR_CF_ENHMETAFILE) return 1;
  return 0;
}

int32_t GDIPAINTSTART(int32_t color, int32_t pattern) {
  if (painter()) painter()->paint_start(0, color, pattern, false);
  return 0;
}

int32_t GDIPAINTSTART_ARROW(int32_t color) {
  if (painter()) painter()->paint_start(0, color, painter()->first_bitmap_pattern(), true);
  return 0;
}

int32_t GDIPAINTEND() {
  if (painter()) painter()->paint_end();
  return 0;
}

int32_t GDILINE(int32_t color, int32_t t, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (painter()) painter()->line(0, color, t, nullptr, x1, y1, x2, y2);
  return 0;
}

int32_t GDILINE_EX(int32_t color, const LINEATTR* attr, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  // A null attr is skipped, because passing it on would look the same as GDILINE with t 0.
  if (painter() && attr) painter()->line(0, color, 0, attr, x1, y1, x2, y2);
  return 0;
}

int32_t GDIPOINTARC(int32_t color, int32_t t, int32_t cx, int32_t cy, int32_t r, int32_t sx, int32_t sy, int32_t ex,
                    int32_t ey, int32_t dir) {
  if (painter()) painter()->point_arc(0, color, t, nullptr, cx, cy, r, sx, sy, ex, ey, dir);
  return 0;
}

int32_t GDIRECTARC(int32_t color, int32_t t, int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy,
                   int32_t ex, int32_t ey, int32_t dir) {
  if (painter()) painter()->rect_arc(0, color, t, nullptr, x, y, w, h, sx, sy, ex, ey, dir);
  return 0;
}

int32_t GDIRECTARC_EX(int32_t color, const LINEATTR* attr, int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx,
                      int32_t sy, int32_t ex, int32_t ey, int32_t dir) {
  if (painter() && attr) painter()->rect_arc(0, color, 0, attr, x, y, w, h, sx, sy, ex, ey, dir);
  return 0;
}

int32_t GDIFULLARC(int32_t color, int32_t t, int32_t cx, int32_t cy, int32_t r) {
  if (painter()) painter()->full_arc(0, color, t, nullptr, cx, cy, r);
  return 0;
}

int32_t GDIFULLARC_EX(int32_t color, const LINEATTR* attr, int32_t cx, int32_t cy, int32_t r) {
  if (painter() && attr) painter()->full_arc(0, color, 0, attr, cx, cy, r);
  return 0;
}

int32_t GDIPOLYLINES(int32_t color, int32_t t) {
  // Points follow through GDIPOLYLINEM, and GDIPOLYLINEE ends the run.
  if (painter()) painter()->polyline_start(0, color, t, nullptr);
  return 0;
}

int32_t GDIPOLYLINES_EX(int32_t color, const LINEATTR* attr) {
  if (painter() && attr) painter()->polyline_start(0, color, 0, attr);
  return 0;
}

int32_t GDIPOLYLINEM(int32_t x, int32_t y) {
  if (painter()) painter()->polyline_point(x, y);
  return 0;
}

int32_t GDIPOLYLINEM_EX(int32_t x, int32_t y) { return GDIPOLYLINEM(x, y); }

int32_t GDIPOLYLINEE() {
  if (painter()) painter()->polyline_end();
  return 0;
}

int32_t GDIPOLYLINEE_EX() { return GDIPOLYLINEE(); }

int32_t GDISTRING(int32_t color, const char* face, int32_t height, int32_t angle, int32_t x, int32_t y,
                  const char* text) {
  if (painter()) painter()->string(0, color, face, height, 1000, false, angle, x, y, text, false);
  return 0;
}

int32_t GDISTRING_EX(int32_t color, const char* font, int32_t height, int32_t ratio, int32_t italic, int32_t angle,
                     int32_t x, int32_t y, const char* text) {
  // the face is the first 32 bytes of the record
  char face[33] = {};
  // At most 32 bytes are read, so a face that fills the field needs no terminator; the zeroed 33rd
  // byte ends it.
  if (font) std::memcpy(face, font, strnlen(font, 32));
  if (painter()) painter()->string(0, color, face, height, ratio, (italic & 0xFF) != 0, angle, x, y, text, true);
  return 0;
}

int32_t GDIMARKER(int32_t color, int32_t x, int32_t y) {
  // Unlike the other drawing calls, this one hands back the painter's own result.
  return painter() ? painter()->marker(0, color, x, y) : 0;
}

}  // extern "C"
