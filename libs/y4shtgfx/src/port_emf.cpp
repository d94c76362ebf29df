// The page-metafile port: every call as records of our EMF writer.
// Metafiles played are carried over record by record, bitmaps as
// stretched device-independent bitmaps; a bitmap too large for that leaves
// a comment record naming it.
#include <cmath>
#include <map>
#include <optional>

#include "measure.h"
#include "meta_play.h"
#include "metafile/emf.h"
#include "y4shtgfx/port.h"

namespace shtgfx {

namespace {
// Not a key of the index table, whose handles count from 1; select() turns it into the stock null
// brush.
constexpr uint32_t kNullBrush = 0x80000001u;
// Stock objects as EMF numbers them.
constexpr uint32_t kStockNullBrush = 0x80000005u;
}  // namespace

// The port gives out its own handles and maps them to the writer's. Once finish() has set done,
// drawing calls write no more records and create calls return 0.
struct EmfPort::Impl {
  std::optional<metafile::EmfWriter> w;
  std::map<uint32_t, uint32_t> index;  // our handle -> the writer's index
  // Kept beside the writer's fonts because text() needs the specification to work out the advance.
  std::map<uint32_t, FontSpec> fonts;
  uint32_t next = 1, font = 0;
  int32_t rop = kR2CopyPen;
  bool done = false;
};

EmfPort::EmfPort(int32_t frame_w, int32_t frame_h) : d_(std::make_unique<Impl>()) {
  d_->w.emplace(metafile::RefDevice::current(), 0, 0, frame_w, frame_h, u"Y4SHTGFX");
}
EmfPort::~EmfPort() = default;

uint32_t EmfPort::create_pen(int32_t style, int32_t width, uint32_t colour) {
  if (d_->done) return 0;
  d_->index[d_->next] = d_->w->create_pen(uint32_t(style), width, colour);
  return d_->next++;
}

uint32_t EmfPort::create_solid_brush(uint32_t colour) {
  if (d_->done) return 0;
  d_->index[d_->next] = d_->w->create_brush(metafile::gdi::BS_SOLID, colour, 0);
  return d_->next++;
}

uint32_t EmfPort::null_brush() { return kNullBrush; }

uint32_t EmfPort::create_pattern_brush(const uint32_t rgb[64]) {
  if (d_->done) return 0;
  d_->index[d_->next] = d_->w->create_pattern_brush(rgb);
  return d_->next++;
}

uint32_t EmfPort::create_font(const FontSpec& f) {
  if (d_->done) return 0;
  metafile::Font mf;
  // The orientation follows the escapement, so the characters turn together with their line.
  mf.height = f.height, mf.width = f.width, mf.escapement = f.escapement, mf.orientation = f.escapement;
  mf.weight = f.weight, mf.italic = f.italic, mf.underline = f.underline, mf.strike_out = f.strike;
  mf.charset = metafile::gdi::SHIFTJIS_CHARSET, mf.pitch_family = metafile::gdi::FIXED_PITCH;
  mf.face = metafile::cp932_to_utf16(f.face);
  // The face name field of a logical font holds 32 UTF-16 units including the closing zero.
  if (mf.face.size() > 31) mf.face.resize(31);
  d_->index[d_->next] = d_->w->create_font(mf);
  d_->fonts[d_->next] = f;
  return d_->next++;
}

// The result is 0 in every case, not the previous handle as with the cairo port. An unknown handle
// writes no record.
uint32_t EmfPort::select(uint32_t handle) {
  if (d_->done) return 0;
  if (handle == kNullBrush) {
    d_->w->select_object(kStockNullBrush);
    return 0;
  }
  auto it = d_->index.find(handle);
  if (it == d_->index.end()) return 0;
  // Remembered for text(), which measures with the font selected last.
  if (d_->fonts.count(handle)) d_->font = handle;
  d_->w->select_object(it->second);
  return 0;
}

void EmfPort::delete_object(uint32_t handle) {
  auto it = d_->index.find(handle);
  if (d_->done || it == d_->index.end()) return;
  d_->w->delete_object(it->second);
  d_->index.erase(it);
  d_->fonts.erase(handle);
  // Without a selected font, text() writes an advance of 0.
  if (d_->font == handle) d_->font = 0;
}

void EmfPort::set_text_colour(uint32_t colour) {
  if (!d_->done) d_->w->set_text_color(colour);
}
void EmfPort::set_bk_transparent(bool transparent) {
  if (!d_->done) d_->w->set_bk_mode(transparent ? uint32_t(metafile::gdi::TRANSPARENT) : 2u);
}
int32_t EmfPort::set_rop2(int32_t rop) {
  // The operation is tracked here so that the old value can be returned without asking the writer.
  int32_t old = d_->rop;
  d_->rop = rop;
  if (!d_->done) d_->w->set_rop2(uint32_t(rop));
  return old;
}
void EmfPort::move_to(int32_t x, int32_t y) {
  if (!d_->done) d_->w->move_to({x, y});
}
void EmfPort::line_to(int32_t x, int32_t y) {
  if (!d_->done) d_->w->line_to({x, y});
}
void EmfPort::rectangle(int32_t l, int32_t t, int32_t r, int32_t b) {
  // Right and bottom are exclusive, as in the cairo port: 0, 0, 10, 10 gives corners at 0 and 9.
  if (d_->done) return;
  // the writer has no rectangle record of its own: a closed polygon
  metafile::Point p[4] = {{l, t}, {r - 1, t}, {r - 1, b - 1}, {l, b - 1}};
  d_->w->polygon(p, 4);
}
void EmfPort::ellipse(int32_t l, int32_t t, int32_t r, int32_t b) {
  if (!d_->done) d_->w->ellipse(l, t, r, b);
}
void EmfPort::polygon(const int32_t* xy, size_t n) {
  if (d_->done || n < 2) return;
  std::vector<metafile::Point> pts(n);
  // xy holds x and y in turn, so point i lies at 2 * i and 2 * i + 1.
  for (size_t i = 0; i < n; ++i) pts[i] = {xy[2 * i], xy[2 * i + 1]};
  d_->w->polygon(pts.data(), n);
}
void EmfPort::fill_rect(int32_t l, int32_t t, int32_t r, int32_t b, uint32_t colour) {
  if (d_->done) return;
  // These two tools are made directly in the writer and get no handle of the port, so they have to
  // be deleted again below.
  uint32_t br = d_->w->create_brush(metafile::gdi::BS_SOLID, colour, 0);
  uint32_t pen = d_->w->create_pen(metafile::gdi::PS_NULL, 0, 0);
  d_->w->select_object(br);
  d_->w->select_object(pen);
  // The corners are not drawn in by one as in rectangle(): with no outline the fill itself stops
  // short of r and b.
  metafile::Point p[4] = {{l, t}, {r, t}, {r, b}, {l, b}};
  d_->w->polygon(p, 4);
  // Stock objects are selected first because an object must not be deleted while it is selected.
  d_->w->select_object(kStockNullBrush);
  d_->w->select_object(0x80000007u);  // the black stock pen
  d_->w->delete_object(br);
  d_->w->delete_object(pen);
  // the previous pen and brush come back with the next selection of the
  // tool set, which selects before every drawing call
}
void EmfPort::text(int32_t x, int32_t y, std::string_view ch) {
  if (d_->done || ch.empty()) return;
  auto it = d_->fonts.find(d_->font);
  // The spacing array gets this single entry, so a call carries one character. The advance is
  // rounded to whole units, 9.6 to 10, as records hold integers.
  int32_t adv = it == d_->fonts.end() ? 0 : int32_t(std::lround(char_advance(it->second, ch)));
  d_->w->text_out({x, y}, metafile::cp932_to_utf16(ch), {adv});
}
void EmfPort::stretch_image(int32_t l, int32_t t, int32_t r, int32_t b, const uint32_t* argb, int32_t w,
                            int32_t h) {
  if (d_->done || d_->w->stretch_dib(l, t, r, b, argb, w, h)) return;
  char buf[96];
  // The text always fits: "image " takes 6 characters, six numbers at most 11 each and the
  // separators 5, together 77 of the 96 bytes.
  int n = std::snprintf(buf, sizeof buf, "image %d %d %d %d %dx%d", l, t, r, b, w, h);
  d_->w->comment(buf, size_t(n));
}
void EmfPort::play_metafile(int32_t l, int32_t t, int32_t r, int32_t b, const std::string& bytes) {
  if (!d_->done) play_on_port(*this, l, t, r, b, bytes);
}

// Hands the metafile over once; a second call gives an empty string. Tools may still be deleted
// afterwards, since delete_object() then writes nothing.
std::string EmfPort::finish() {
  if (d_->done) return {};
  d_->done = true;
  return d_->w->finish();
}

}  // namespace shtgfx
