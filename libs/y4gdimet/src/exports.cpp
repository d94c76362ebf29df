// The library's exports over one metafile in the making.
#include <unistd.h>

#include <memory>
#include <string>

#include "conditions.h"
#include "metafile/lookup.h"
#include "metafile/painter.h"
#include "metafile/wmf.h"
#include "qcore/file_replace.h"
#include "qcore/paths.h"
#include "y4gdimet/y4gdimet.h"

namespace gdimet {

namespace {

// All exports work on this one object. The painter exists only between a successful start and the
// finish, and a null painter is how the other exports know that there is nothing to draw into. The
// conditions are not tied to a picture and carry over from one to the next.
struct State {
  DrawingConditions conditions;
  std::unique_ptr<metafile::Painter> painter;
  std::string out;
  // An enhanced metafile goes to its file as it is drawn (the records do
  // not pile up in memory): into the replacement's temporary, put in place
  // whole when the picture is finished.
  std::unique_ptr<qor::FileReplacement> stream;
};

// Built at the first call and kept until the process ends, so every export sees the same picture
// and the same conditions.
State& state() {
  static State s;
  return s;
}

metafile::Painter* painter() { return state().painter.get(); }

// The folder must exist already, while the file need not. The error code overload makes a failed
// look-up count as no folder instead of throwing out through the C interface.
bool can_be_file(const char* name) {
  if (!name || !*name) return false;
  const qor::HostPath hp = qor::host_path(name);
  std::error_code ec;
  return hp.ok() && !hp.path.filename().empty() && qor::fs::is_directory(hp.path.parent_path(), ec);
}

// Needs a painter, so callers test for one first. 0 selects the pen table and any other value the
// paint table; the reference is good only as long as the painter lives.
metafile::ColorTable& table(int32_t which) {
  return which == 0 ? painter()->resources().pen_table() : painter()->resources().paint_table();
}

}  // namespace

}  // namespace gdimet

using gdimet::painter;
using gdimet::state;

extern "C" {

int32_t CLIPBOARDPUTINIT2(const char* out, const char*, const char*, int32_t direct, int32_t switch16, int32_t,
                          int32_t, int32_t width, int32_t height) {
  // A picture that was never finished is dropped here, even when this start then fails. The
  // painter goes before the stream because its writer may still be set to the stream's descriptor.
  state().painter.reset();
  state().stream.reset();
  state().out.clear();
  if (!gdimet::can_be_file(out)) return 0;
  metafile::PainterSetup s;
  s.form = metafile::Form::GdiMeta;
  s.device = metafile::RefDevice::current();
  s.width = width, s.height = height;
  // Only the low byte of the flag is looked at: 0x100 counts as off, 0x101 as on.
  s.switch16 = (switch16 & 0xFF) != 0;
  const std::string pat = metafile::pattern_folder();
  s.patterns = metafile::parse_patterns(metafile::read_suite_file(pat + "PPATTERN.FIL"));
  s.paint = metafile::parse_hpcpaint(metafile::read_suite_file(pat + "HPCPAINT.CLR"));
  s.pen = metafile::parse_gpalet(metafile::read_suite_file(metafile::palette_folder() + "GPALET.FIL"));
  s.pattern_source = gdimet::library_pattern;
  // The painter is handed the address of the shared conditions. They belong to the static state
  // and so outlive every painter.
  s.conditions = &state().conditions;
  state().painter = std::make_unique<metafile::Painter>(s);
  state().out = std::string(out).substr(0, 256);
  if (direct & 0xFF) {
    auto rep = std::make_unique<qor::FileReplacement>();
    // If the temporary cannot be opened, no stream is kept and the start still succeeds; the
    // finish then writes the metafile from memory.
    if (rep->begin(qor::host_path(state().out).path, ".mftmp")) {
      painter()->writer().stream_to(rep->fd());
      // Moving the pointer leaves the replacement object where it is, so the descriptor given to
      // the writer stays valid.
      state().stream = std::move(rep);
    }
  }
  return 1;
}

// The flag here is independent of the one given at the start, which makes four cases: a streamed
// picture is put in place or converted, and one held in memory is written whole or converted. The
// result is 0 in each of them.
int32_t CLIPBOARDPUTFINISH2(int32_t direct) {
  if (!painter()) return 0;
  std::string emf = painter()->finish();
  // Asked after finish(), so that the last records count too, and before the painter that owns the
  // writer is released.
  const bool streamed_ok = painter()->writer().stream_ok();
  state().painter.reset();
  // The local pointer takes the stream over, so the shared state is empty again and the
  // replacement is destroyed on return, whichever branch runs.
  auto stream = std::move(state().stream);
  if (stream && (direct & 0xFF)) {
    if (streamed_ok) stream->commit();  // a failed write leaves the old file (the replacement drops its temporary)
  } else if (stream) {
    // Drawn as an enhanced metafile and asked for as a placeable one: the
    // metafile is read back from the temporary for the conversion.
    emf.clear();
    if (streamed_ok) {
      // The end position gives the size. pread then reads from offset 0 regardless of the file
      // position, and a short read empties the string so that no partial metafile is converted.
      emf.resize(size_t(::lseek(stream->fd(), 0, SEEK_END)));
      if (::pread(stream->fd(), emf.data(), emf.size(), 0) != ssize_t(emf.size())) emf.clear();
    }
    // The temporary is given up only after its bytes are in memory, and before the placeable file
    // is written under the output name.
    stream->abandon();
    if (!emf.empty()) metafile::write_placeable(emf, state().out.c_str());
  } else if (direct & 0xFF) {
    metafile::write_whole(state().out.c_str(), emf);
  } else {
    metafile::write_placeable(emf, state().out.c_str());
  }
  state().out.clear();
  return 0;
}

// A count outside 1 to 256 changes nothing, and the count in force is returned: after 4, asking
// for 257 gives 4. Without a painter the argument comes back as it was.
int32_t GDISETPALETTECOLORCNT(int32_t which, int32_t count) {
  if (!painter()) return count;
  metafile::ColorTable& t = gdimet::table(which);
  if (count >= 1 && count <= 256) t.count = count;
  return t.count;
}

int32_t GDISETPALETTECOLOR(int32_t which, int32_t index, uint32_t color) {
  if (!painter()) return 0;
  metafile::ColorTable& t = gdimet::table(which);
  // The index starts at 0 and must lie below the current count, so the count has to be set first.
  // The top byte of the colour is cleared.
  if (index >= 0 && index < t.count) t.rgb[index] = color & 0xFFFFFF;
  return 0;
}

// The plain drawing calls pass a line type and no attribute block; their unnamed parameters are
// accepted and ignored.
int32_t GDILINE(int32_t layer, int32_t color, int32_t t, int32_t, int32_t, int32_t, int32_t x1, int32_t y1,
                int32_t x2, int32_t y2) {
  if (painter()) painter()->line(layer, color, t, nullptr, x1, y1, x2, y2);
  return 0;
}

// The _EX calls pass the attribute block with a line type of 0. Without a block nothing is drawn.
int32_t GDILINE_EX(int32_t layer, int32_t color, const LINEATTR* attr, int32_t x1, int32_t y1, int32_t x2,
                   int32_t y2) {
  if (painter() && attr) painter()->line(layer, color, 0, attr, x1, y1, x2, y2);
  return 0;
}

int32_t GDIPOINTARC(int32_t layer, int32_t color, int32_t t, int32_t, int32_t, int32_t, int32_t cx, int32_t cy,
                    int32_t r, int32_t sx, int32_t sy, int32_t ex, int32_t ey, int32_t dir) {
  if (painter()) painter()->point_arc(layer, color, t, nullptr, cx, cy, r, sx, sy, ex, ey, dir);
  return 0;
}

int32_t GDIPOINTARC_EX(int32_t layer, int32_t color, const LINEATTR* attr, int32_t cx, int32_t cy, int32_t r,
                       int32_t sx, int32_t sy, int32_t ex, int32_t ey, int32_t dir) {
  if (painter() && attr) painter()->point_arc(layer, color, 0, attr, cx, cy, r, sx, sy, ex, ey, dir);
  return 0;
}

int32_t GDIRECTARC(int32_t layer, int32_t color, int32_t t, int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx,
                   int32_t sy, int32_t ex, int32_t ey, int32_t dir) {
  if (painter()) painter()->rect_arc(layer, color, t, nullptr, x, y, w, h, sx, sy, ex, ey, dir);
  return 0;
}

int32_t GDIRECTARC_EX(int32_t layer, int32_t color, const LINEATTR* attr, int32_t x, int32_t y, int32_t w,
                      int32_t h, int32_t sx, int32_t sy, int32_t ex, int32_t ey, int32_t dir) {
  if (painter() && attr) painter()->rect_arc(layer, color, 0, attr, x, y, w, h, sx, sy, ex, ey, dir);
  return 0;
}

int32_t GDIFULLARC(int32_t layer, int32_t color, int32_t t, int32_t, int32_t, int32_t, int32_t cx, int32_t cy,
                   int32_t r) {
  if (painter()) painter()->full_arc(layer, color, t, nullptr, cx, cy, r);
  return 0;
}

int32_t GDIFULLARC_EX(int32_t layer, int32_t color, const LINEATTR* attr, int32_t cx, int32_t cy, int32_t r) {
  if (painter() && attr) painter()->full_arc(layer, color, 0, attr, cx, cy, r);
  return 0;
}

// A polyline is a start, any number of points and an end; the painter keeps the open line between
// these calls.
int32_t GDIPOLYLINES(int32_t layer, int32_t color, int32_t t, int32_t, int32_t, int32_t) {
  if (painter()) painter()->polyline_start(layer, color, t, nullptr);
  return 0;
}

int32_t GDIPOLYLINES_EX(int32_t layer, int32_t color, const LINEATTR* attr) {
  if (painter() && attr) painter()->polyline_start(layer, color, 0, attr);
  return 0;
}

int32_t GDIPOLYLINEM(int32_t x, int32_t y) {
  if (painter()) painter()->polyline_point(x, y);
  return 0;
}

// Only the start differs between the two forms, so points and end simply forward to the plain
// calls.
int32_t GDIPOLYLINEM_EX(int32_t x, int32_t y) { return GDIPOLYLINEM(x, y); }

int32_t GDIPOLYLINEE() {
  if (painter()) painter()->polyline_end();
  return 0;
}

int32_t GDIPOLYLINEE_EX() { return GDIPOLYLINEE(); }

// Uses a fixed ratio of 1000 and no italics. The closing false tells the painter that this is the
// plain form, where GDISTRING_EX passes true.
int32_t GDISTRING(int32_t layer, int32_t color, const char* face, int32_t height, int32_t angle, int32_t x,
                  int32_t y, const char* text) {
  if (painter()) painter()->string(layer, color, face, height, 1000, false, angle, x, y, text, false);
  return 0;
}

int32_t GDISTRING_EX(int32_t layer, int32_t color, const char* face, int32_t height, int32_t ratio, int32_t italic,
                     int32_t angle, int32_t x, int32_t y, const char* text) {
  if (painter()) painter()->string(layer, color, face, height, ratio, (italic & 0xFF) != 0, angle, x, y, text, true);
  return 0;
}

int32_t GDIMARKER(int32_t layer, int32_t color, int32_t x, int32_t y) {
  if (painter()) painter()->marker(layer, color, x, y);
  return 0;
}

int32_t GDIPAINTSTART(int32_t layer, int32_t color, int32_t pattern) {
  if (painter()) painter()->paint_start(layer, color, pattern, false);
  return 0;
}

// Differs from GDIPAINTSTART only in the last argument to the painter. Both are closed by
// GDIPAINTEND.
int32_t GDIPAINTSTART_POINT(int32_t layer, int32_t pen_color, int32_t pattern) {
  if (painter()) painter()->paint_start(layer, pen_color, pattern, true);
  return 0;
}

int32_t GDIPAINTEND() {
  if (painter()) painter()->paint_end();
  return 0;
}

// Needs no painter, so it can be called before the picture is started. What it reads stays in
// force for later pictures until the next call.
int32_t jken_ini_read(const char* file) {
  state().conditions.read(file);
  return 0;
}

int32_t jken_color_mode() { return state().conditions.color_mode(); }
int32_t jken_style_mode() { return state().conditions.style_mode(); }
int32_t jken_width_mode() { return state().conditions.width_mode(); }

}  // extern "C"
