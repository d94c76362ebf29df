// The recording port: one line per call, the log tests compare.
#include <cstdio>

#include "y4shtgfx/port.h"

namespace shtgfx {

namespace {

// Output longer than 255 characters is cut by snprintf, so text of unknown length is joined on by
// the callers instead of passing through here.
std::string fmt(const char* f, auto... v) {
  char buf[256];
  std::snprintf(buf, sizeof buf, f, v...);
  return buf;
}

}  // namespace

// Pens, brushes and fonts draw their handles from the one counter next_, so the numbers in the log
// follow creation order across all kinds. The colour is padded to six hex digits, but a value
// above 24 bits prints longer.
uint32_t RecordPort::create_pen(int32_t style, int32_t width, uint32_t colour) {
  uint32_t h = next_++;
  put(fmt("create_pen %d %d %06x -> %u", style, width, colour, h));
  return h;
}

uint32_t RecordPort::create_solid_brush(uint32_t colour) {
  uint32_t h = next_++;
  put(fmt("create_brush %06x -> %u", colour, h));
  return h;
}

// A fixed handle that takes no number from next_ and writes no line, so asking for it leaves later
// handles unchanged. select recognises the same value.
uint32_t RecordPort::null_brush() { return 0x80000001u; }

uint32_t RecordPort::create_pattern_brush(const uint32_t rgb[64]) {
  uint32_t h = next_++;
  std::string s = "create_pattern_brush";
  for (int y = 0; y < 8; ++y) {
    s += ' ';
    // Eight groups of eight marks, one group per row. Only white or not white is kept, with the
    // top byte ignored, so two patterns differing in colour alone log the same.
    for (int x = 0; x < 8; ++x) s += (rgb[y * 8 + x] & 0xFFFFFF) == 0xFFFFFF ? '.' : '#';
  }
  put(s + fmt(" -> %u", h));
  return h;
}

uint32_t RecordPort::create_font(const FontSpec& f) {
  uint32_t h = next_++;
  // The face is joined outside fmt, so a long name cannot push the numbers out of the buffer.
  put("create_font \"" + f.face + "\"" +
      fmt(" %d %d %d %d %d%d%d -> %u", f.height, f.width, f.escapement, f.weight, int(f.italic),
          int(f.underline), int(f.strike), h));
  return h;
}

// The result is 0 whatever was selected before; no previous handle is tracked.
uint32_t RecordPort::select(uint32_t handle) {
  if (handle == 0x80000001u) put("select null_brush");
  else put(fmt("select %u", handle));
  return 0;
}

void RecordPort::delete_object(uint32_t handle) { put(fmt("delete %u", handle)); }
void RecordPort::set_text_colour(uint32_t colour) { put(fmt("text_colour %06x", colour)); }
void RecordPort::set_bk_transparent(bool transparent) { put(fmt("bk_transparent %d", int(transparent))); }

// Hands back the mode set before, so a caller can restore it with a second call, which is logged
// too.
int32_t RecordPort::set_rop2(int32_t rop) {
  int32_t old = rop_;
  rop_ = rop;
  put(fmt("rop2 %d", rop));
  return old;
}

void RecordPort::move_to(int32_t x, int32_t y) { put(fmt("move_to %d %d", x, y)); }
void RecordPort::line_to(int32_t x, int32_t y) { put(fmt("line_to %d %d", x, y)); }
void RecordPort::rectangle(int32_t l, int32_t t, int32_t r, int32_t b) {
  put(fmt("rectangle %d %d %d %d", l, t, r, b));
}
void RecordPort::ellipse(int32_t l, int32_t t, int32_t r, int32_t b) {
  put(fmt("ellipse %d %d %d %d", l, t, r, b));
}
void RecordPort::polygon(const int32_t* xy, size_t n) {
  std::string s = fmt("polygon %zu", n);
  // The full count is logged but at most eight points, so polygons that differ only from the ninth
  // point on give equal lines.
  for (size_t i = 0; i < n && i < 8; ++i) s += fmt(" %d,%d", xy[2 * i], xy[2 * i + 1]);
  put(s);
}
void RecordPort::fill_rect(int32_t l, int32_t t, int32_t r, int32_t b, uint32_t colour) {
  put(fmt("fill_rect %d %d %d %d %06x", l, t, r, b, colour));
}
void RecordPort::text(int32_t x, int32_t y, std::string_view ch) {
  put(fmt("text %d %d ", x, y) + std::string(ch));
}
// The pixels are not recorded, only the target rectangle and the source size.
void RecordPort::stretch_image(int32_t l, int32_t t, int32_t r, int32_t b, const uint32_t*, int32_t w,
                               int32_t h) {
  put(fmt("stretch_image %d %d %d %d %dx%d", l, t, r, b, w, h));
}
void RecordPort::play_metafile(int32_t l, int32_t t, int32_t r, int32_t b, const std::string& bytes) {
  put(fmt("play_metafile %d %d %d %d %zu", l, t, r, b, bytes.size()));
}

}  // namespace shtgfx
