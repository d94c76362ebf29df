// The exported OSG_ calls: each builds its call with every argument and
// hands it to the back ends.
#include <cmath>
#include <cstring>

#include "internal.h"

namespace osg {

// Appends a block of n raw bytes as one argument. The bytes are copied with their count, so zero
// bytes inside survive and the call does not depend on the caller's buffer afterwards. A null p
// still appends an argument, an empty one, which keeps the positions of the later arguments
// unchanged; back ends read arguments by index.
Call& Call::b(const void* p, size_t n) {
  Arg a{Arg::Bytes, 0, 0, {}};
  if (p) a.s.assign(static_cast<const char*>(p), n);
  args.push_back(std::move(a));
  return *this;
}

namespace {

// Text with its length in the first byte: at most 255 bytes, and zero bytes inside it are kept.
// Null gives an empty text, so a missing text alone does not stop a call.
std::string pstr(const uint8_t* t) {
  if (!t) return {};
  return std::string(reinterpret_cast<const char*>(t + 1), t[0]);
}
// Text up to its first zero byte. The scan stops after 4096 bytes, so a text without a terminator
// in that range is cut there.
std::string zstr(const char* t) {
  if (!t) return {};
  return std::string(t, strnlen(t, 4096));
}
// Common last step of the calls that take a record: it attaches the caller's record and hands the
// call to dispatch. The record is passed by pointer, not copied, so changes made to it before this
// step are what the back ends see. A null record is not tested here.
void go(Call& c, OsgRecord* rec) {
  c.rec = rec;
  dispatch(c);
}
// For calls that concern no drawing record, such as palettes, or that name their surfaces among
// the arguments, such as OSG_BITBLT3.
void go(Call& c) { dispatch(c); }

// OSG_CURRENT_DBID_SET with a device log open, apart from the call's short
// way, which then needs no room for a call record.
[[gnu::noinline]] void dbid_set_logged(int32_t dbid) {
  Call c(Op::DbidSet, "OSG_CURRENT_DBID_SET");
  c.i(dbid);
  go(c);
}

}  // namespace

}  // namespace osg

using osg::Call;
using osg::Op;

extern "C" {

// Fills the record from scratch: everything is zeroed first, so nothing from an earlier use
// remains, then the two surfaces, the open mark and window mode are set. The database id is a
// snapshot: with 7 current at this point, a later OSG_CURRENT_DBID_SET(9) leaves this record at 7.
void OSG_ACCESS_STT(int32_t first, int32_t second, OsgRecord* rec) {
  Call c(Op::AccessStt, "OSG_ACCESS_STT");
  c.i(first).i(second);
  // The surfaces are added before this test, so the call passed to log_skip already carries them.
  if (!rec) return osg::log_skip(c, "no record");
  std::memset(rec, 0, sizeof *rec);
  rec->surface = first;
  rec->other = second;
  rec->open = 1;
  rec->mode = 1;
  rec->dbid = osg::lib().dbid.load(std::memory_order_relaxed);
  // The record is complete by now and is not attached to the call; the surfaces travel as
  // arguments.
  osg::go(c, nullptr);
}
// The mode is stored before the dispatch, so the back ends find the new value in the record. Only
// the mode changes here; the surface fields stay as they are. With a null record the call is still
// dispatched.
void OSG_ACCESS_WDRWSET(int16_t mode, OsgRecord* rec) {
  Call c(Op::AccessWdrwset, "OSG_ACCESS_WDRWSET");
  c.i(mode);
  if (rec) rec->mode = mode;
  osg::go(c, rec);
}
void OSG_ACCESS_END(OsgRecord* rec) {
  Call c(Op::AccessEnd, "OSG_ACCESS_END");
  // Only the open mark is cleared; surfaces, mode and database id stay readable in the record
  // after the end.
  if (rec) rec->open = 0;
  osg::go(c, rec);
}
void OSG_ERASE(OsgRecord* rec) {
  Call c(Op::Erase, "OSG_ERASE");
  osg::go(c, rec);
}
// Takes no record, since source and target are both given by number. Sizes and positions are
// passed on unchecked from here.
void OSG_BITBLT3(int32_t src, int32_t dst, int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t dx,
                 int32_t dy) {
  Call c(Op::Bitblt3, "OSG_BITBLT3");
  c.i(src).i(dst).i(sx).i(sy).i(w).i(h).i(dx).i(dy);
  osg::go(c);
}
// OSG_BITBLT, OSG_BITBLT2, OSG_BITBLTCOLOR and the plane colour: bitblt.cpp

void OSG_CURRENT_DBID_SET(int32_t dbid) {
  // The engine sets the number for every element it appends: without a
  // device log there is nothing to write, and the pen takes it here as the
  // raster back end would, without the lock.
  osg::Library& l = osg::lib();
  if (!l.logging.load(std::memory_order_acquire)) {
    // Relaxed order is enough because the number stands alone: no other data is published with it,
    // and OSG_ACCESS_STT loads it the same way.
    l.dbid.store(dbid, std::memory_order_relaxed);
    return;
  }
  osg::dbid_set_logged(dbid);
}
// The entries are copied as one block of count x stride bytes, so the stride has to travel along
// for the block to be taken apart again. 256 entries of 4 bytes make 1024 bytes; the limits allow
// at most 256 x 16 = 4096.
void OSG_COLOR_PALET_SET(int32_t n, int32_t count, int32_t stride, const uint8_t* entries) {
  Call c(Op::PaletSet, "OSG_COLOR_PALET_SET");
  c.i(n).i(count).i(stride);
  // Tested before the multiplication below, where a negative count cast to size_t would become a
  // huge length.
  if (!entries || count < 0 || count > 256 || stride < 3 || stride > 16)
    return osg::log_skip(c, "bad palette");
  c.b(entries, size_t(count) * size_t(stride));
  osg::go(c);
}
void OSG_SET_LINE_TYPE(int16_t unit, double width, const OsgLineType* type, OsgRecord* rec) {
  Call c(Op::SetLineType, "OSG_SET_LINE_TYPE");
  c.i(unit).r(width);
  if (!type) return osg::log_skip(c, "no line type");
  c.i(type->number).i(type->count);
  // All ten lengths are added whatever the count says, so the call has a fixed layout: unit,
  // width, number, count, then length k at position 4 + k. The count itself is not limited here.
  for (int k = 0; k < 10; ++k) c.r(double(type->segs[k]));
  osg::go(c, rec);
}
void OSG_SET_DISP_DETAIL(int32_t level) {
  Call c(Op::SetDispDetail, "OSG_SET_DISP_DETAIL");
  c.i(level);
  osg::go(c);
}
void OSG_SET_VIEW_MODE(const double m[6], int16_t mode, OsgRecord* rec) {
  Call c(Op::SetViewMode, "OSG_SET_VIEW_MODE");
  // The matrix is required even when mode is 0 and the transform is being switched off.
  if (!m) return osg::log_skip(c, "no matrix");
  for (int k = 0; k < 6; ++k) c.r(m[k]);
  c.i(mode);
  osg::go(c, rec);
}
void OSG_ARROW_ANG(double angle) {
  Call c(Op::ArrowAng, "OSG_ARROW_ANG");
  c.r(angle);
  osg::go(c);
}
void OSG_DSP_SCALE_READ(void) {
  Call c(Op::DspScaleRead, "OSG_DSP_SCALE_READ");
  osg::go(c);
}

// The pattern of the primitives: arguments are added in parameter order, then the call is
// dispatched. Reals that are not finite are not caught at this level; the functions here stop
// early only when a pointer or count would keep the call from being built.
void OSG_POINT(double x, double y, int16_t colour, OsgRecord* rec) {
  Call c(Op::Point, "OSG_POINT");
  c.r(x).r(y).i(colour);
  osg::go(c, rec);
}
void OSG_LINE(double xs, double ys, double xe, double ye, int16_t style, int16_t colour, OsgRecord* rec) {
  Call c(Op::Line, "OSG_LINE");
  c.r(xs).r(ys).r(xe).r(ye).i(style).i(colour);
  osg::go(c, rec);
}
void OSG_ARC(double xs, double ys, double xt, double yt, double xe, double ye, int16_t style, int16_t colour,
             OsgRecord* rec) {
  Call c(Op::Arc, "OSG_ARC");
  c.r(xs).r(ys).r(xt).r(yt).r(xe).r(ye).i(style).i(colour);
  osg::go(c, rec);
}
void OSG_ARC2(double cx, double cy, double r, double a0, double a1, int16_t style, int16_t colour,
              OsgRecord* rec) {
  Call c(Op::Arc2, "OSG_ARC2");
  c.r(cx).r(cy).r(r).r(a0).r(a1).i(style).i(colour);
  osg::go(c, rec);
}
void OSG_CIRCLE(double cx, double cy, double r, int16_t style, int16_t colour, OsgRecord* rec) {
  Call c(Op::Circle, "OSG_CIRCLE");
  c.r(cx).r(cy).r(r).i(style).i(colour);
  osg::go(c, rec);
}
void OSG_ELLIPSE(double cx, double cy, double a, double b, double rot, double a0, double a1, int16_t style,
                 int16_t colour, OsgRecord* rec) {
  Call c(Op::Ellipse, "OSG_ELLIPSE");
  c.r(cx).r(cy).r(a).r(b).r(rot).r(a0).r(a1).i(style).i(colour);
  osg::go(c, rec);
}
void OSG_BEZIER(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3,
                int16_t style, int16_t colour, OsgRecord* rec) {
  Call c(Op::Bezier, "OSG_BEZIER");
  c.r(x0).r(y0).r(x1).r(y1).r(x2).r(y2).r(x3).r(y3).i(style).i(colour);
  osg::go(c, rec);
}
// The nine values become separate reals at positions 0 to 8, with style and colour at 9 and 10.
void OSG_CLOTHOID(const double v[9], int16_t style, int16_t colour, OsgRecord* rec) {
  Call c(Op::Clothoid, "OSG_CLOTHOID");
  if (!v) return osg::log_skip(c, "no values");
  for (int k = 0; k < 9; ++k) c.r(v[k]);
  c.i(style).i(colour);
  osg::go(c, rec);
}
// The layout depends on n: the count, 5 x n reals, then style and colour. With n = 2 the reals
// take positions 1 to 10, style is 11 and colour 12.
void OSG_CONTA(int32_t n, const double* v, int16_t style, int16_t colour, OsgRecord* rec) {
  Call c(Op::Conta, "OSG_CONTA");
  c.i(n);
  // A null v is accepted when n is 0, as nothing is read from it. The upper limit bounds the copy
  // at 500000 reals and keeps 5 * n well inside 32 bits.
  if (n < 0 || n > 100000 || (n > 0 && !v)) return osg::log_skip(c, "bad vertex count");
  for (int32_t k = 0; k < 5 * n; ++k) c.r(v[k]);
  c.i(style).i(colour);
  osg::go(c, rec);
}

namespace {
// Shared by the two start-to-end string calls, which differ only in their operation and in how the
// text was read. The font record is copied whole as one 75-byte argument, so it may change once
// the call returns. Without a font the call is skipped, whereas an empty text goes through.
void text_call(Call& c, std::string text, double x0, double y0, double x1, double y1, double dir, double size,
               bool italic, double ratio, const OsgFont* font, int16_t colour, OsgRecord* rec) {
  c.t(std::move(text)).r(x0).r(y0).r(x1).r(y1).r(dir).r(size).i(italic ? 1 : 0).r(ratio);
  if (!font) return osg::log_skip(c, "no font record");
  c.b(font, sizeof *font).i(colour);
  osg::go(c, rec);
}
// The counterpart for centred strings. Ratio comes before italic here, while text_call has italic
// first; code reading the arguments by position must keep the two layouts apart.
void ctext_call(Call& c, std::string text, double x, double y, double angle, double size, double ratio,
                bool italic, const OsgFont* font, int16_t colour, OsgRecord* rec) {
  c.t(std::move(text)).r(x).r(y).r(angle).r(size).r(ratio).i(italic ? 1 : 0);
  if (!font) return osg::log_skip(c, "no font record");
  c.b(font, sizeof *font).i(colour);
  osg::go(c, rec);
}
}  // namespace

void OSG_SYMB_EX(const uint8_t* text, double x0, double y0, double x1, double y1, double dir, double size,
                 bool italic, double ratio, const OsgFont* font, int16_t colour, OsgRecord* rec) {
  Call c(Op::SymbEx, "OSG_SYMB_EX");
  text_call(c, osg::pstr(text), x0, y0, x1, y1, dir, size, italic, ratio, font, colour, rec);
}
void OSG_SYMB_SP_EX(const char* text, double x0, double y0, double x1, double y1, double dir, double size,
                    bool italic, double ratio, const OsgFont* font, int16_t colour, OsgRecord* rec) {
  Call c(Op::SymbSpEx, "OSG_SYMB_SP_EX");
  text_call(c, osg::zstr(text), x0, y0, x1, y1, dir, size, italic, ratio, font, colour, rec);
}
void OSG_CSYMB_EX(const uint8_t* text, double x, double y, double angle, double size, double ratio,
                  bool italic, const OsgFont* font, int16_t colour, OsgRecord* rec) {
  Call c(Op::CsymbEx, "OSG_CSYMB_EX");
  ctext_call(c, osg::pstr(text), x, y, angle, size, ratio, italic, font, colour, rec);
}
void OSG_CSYMB_SP_EX(const char* text, double x, double y, double angle, double size, double ratio,
                     bool italic, const OsgFont* font, int16_t colour, OsgRecord* rec) {
  Call c(Op::CsymbSpEx, "OSG_CSYMB_SP_EX");
  ctext_call(c, osg::zstr(text), x, y, angle, size, ratio, italic, font, colour, rec);
}
void OSG_MARK(double x, double y, double size, int16_t mark, int16_t colour, OsgRecord* rec) {
  Call c(Op::Mark, "OSG_MARK");
  c.r(x).r(y).r(size).i(mark).i(colour);
  osg::go(c, rec);
}
void OSG_MARK_SP(double x, double y, double size, int16_t mark, int16_t colour, OsgRecord* rec) {
  Call c(Op::MarkSp, "OSG_MARK_SP");
  c.r(x).r(y).r(size).i(mark).i(colour);
  osg::go(c, rec);
}
void OSG_MARK_SYSPLOT(double x, double y, int16_t mark, int16_t colour, OsgRecord* rec) {
  Call c(Op::MarkSysplot, "OSG_MARK_SYSPLOT");
  c.r(x).r(y).i(mark).i(colour);
  osg::go(c, rec);
}
void OSG_USYMBOL(int16_t number, double x, double y, double angle, double size, int16_t colour,
                 OsgRecord* rec) {
  Call c(Op::Usymbol, "OSG_USYMBOL");
  c.i(number).r(x).r(y).r(angle).r(size).i(colour);
  osg::go(c, rec);
}

// Each end stays together as kind, size and head angle, the first at positions 4 to 6 and the
// second at 7 to 9. A negative kind is passed on with its sign, which carries meaning.
void OSG_DIM_LINE(double xs, double ys, double xe, double ye, int16_t k1, double s1, double a1, int16_t k2,
                  double s2, double a2, int16_t style, int16_t colour, OsgRecord* rec) {
  Call c(Op::DimLine, "OSG_DIM_LINE");
  c.r(xs).r(ys).r(xe).r(ye).i(k1).r(s1).r(a1).i(k2).r(s2).r(a2).i(style).i(colour);
  osg::go(c, rec);
}
void OSG_DIM_ARC(double cx, double cy, double r, double a0, double a1, int16_t k1, double s1, double g1,
                 int16_t k2, double s2, double g2, int16_t style, int16_t colour, OsgRecord* rec) {
  Call c(Op::DimArc, "OSG_DIM_ARC");
  c.r(cx).r(cy).r(r).r(a0).r(a1).i(k1).r(s1).r(g1).i(k2).r(s2).r(g2).i(style).i(colour);
  osg::go(c, rec);
}

// One call per point; nothing is collected in this function. Style and colour are not known yet,
// as they arrive with the draw call.
void OSG_POLY_SET(double x, double y, OsgRecord* rec) {
  Call c(Op::PolySet, "OSG_POLY_SET");
  c.r(x).r(y);
  osg::go(c, rec);
}
void OSG_POLY_DRAW(int16_t style, int16_t colour, OsgRecord* rec) {
  Call c(Op::PolyDraw, "OSG_POLY_DRAW");
  c.i(style).i(colour);
  osg::go(c, rec);
}
void OSG_POLY_DRAW2(int16_t k1, double s1, double a1, int16_t k2, double s2, double a2, int16_t style,
                    int16_t colour, OsgRecord* rec) {
  Call c(Op::PolyDraw2, "OSG_POLY_DRAW2");
  c.i(k1).r(s1).r(a1).i(k2).r(s2).r(a2).i(style).i(colour);
  osg::go(c, rec);
}

// Unlike the polylines, a fill gets its pattern and colours at the start, so the corner and end
// calls carry none.
void OSG_FILL_START(int16_t pattern, int16_t fill_colour, int16_t outline_colour, OsgRecord* rec) {
  Call c(Op::FillStart, "OSG_FILL_START");
  c.i(pattern).i(fill_colour).i(outline_colour);
  osg::go(c, rec);
}
void OSG_FILL_MIDLE(double x, double y, OsgRecord* rec) {
  Call c(Op::FillMidle, "OSG_FILL_MIDLE");
  c.r(x).r(y);
  osg::go(c, rec);
}
void OSG_FILL_END(OsgRecord* rec) {
  Call c(Op::FillEnd, "OSG_FILL_END");
  osg::go(c, rec);
}
void OSG_FILL_START_RGN(int16_t pattern, int16_t fill_colour, int16_t outline_colour, int16_t line_type,
                        OsgRecord* rec) {
  Call c(Op::FillStartRgn, "OSG_FILL_START_RGN");
  c.i(pattern).i(fill_colour).i(outline_colour).i(line_type);
  osg::go(c, rec);
}
void OSG_FILL_END_RGN(OsgRecord* rec) {
  Call c(Op::FillEndRgn, "OSG_FILL_END_RGN");
  osg::go(c, rec);
}
// Copies three tables whose sizes are not passed in but worked out from their own leading words.
// The caller must provide 26 bytes at bound, and at least 4 at geometry whatever its kind, because
// that is the shortest length copied.
void OSG_HATCH_PATTERN_SET(const uint8_t* bound, const uint8_t* styles, const uint8_t* geometry,
                           OsgRecord* rec) {
  Call c(Op::HatchSet, "OSG_HATCH_PATTERN_SET");
  if (!bound || !styles || !geometry) return osg::log_skip(c, "no tables");
  // The tables' lengths follow from their counts (layouts in the notes).
  int16_t n = qor::ld_i16(styles);
  int16_t kind = qor::ld_i16(geometry);
  if (n < 0 || n > 16) return osg::log_skip(c, "bad family count");
  // Kind 2 takes 32 bytes for each family after a 4-byte head, so 2 families give 68 bytes; a
  // negative count is treated as 0. Kind 3 has the fixed length 76, and other kinds copy just the
  // head.
  size_t glen = kind == 2 ? 4 + 32 * size_t(qor::ld_i16(geometry + 2) < 0 ? 0 : qor::ld_i16(geometry + 2))
                          : kind == 3 ? 4 + 16 + 56 : 4;
  // The length above is only arithmetic so far; this test comes before the copy and holds the
  // geometry to 4 + 32 x 16 = 516 bytes.
  if (kind == 2 && qor::ld_i16(geometry + 2) > 16) return osg::log_skip(c, "bad family count");
  // With n = 2 the style table is 2 + 55 x 2 = 112 bytes, its count word included.
  c.b(bound, 26).b(styles, 2 + 55 * size_t(n)).b(geometry, glen);
  osg::go(c, rec);
}
void OSG_HATCH_PATTERN_RELEASE(OsgRecord* rec) {
  Call c(Op::HatchRelease, "OSG_HATCH_PATTERN_RELEASE");
  osg::go(c, rec);
}
void OSG_FILL_SHAPE_S(OsgRecord* rec) {
  Call c(Op::ShapeS, "OSG_FILL_SHAPE_S");
  osg::go(c, rec);
}
// The kind word at the front decides how much is copied, so it is read before anything else. For
// kinds other than 26 and 27 the full 50 bytes are read, and the caller's buffer must be that long
// even if the part uses fewer.
void OSG_FILL_SHAPE_M(const uint8_t* part, OsgRecord* rec) {
  Call c(Op::ShapeM, "OSG_FILL_SHAPE_M");
  if (!part) return osg::log_skip(c, "no part");
  int16_t kind = qor::ld_i16(part);
  // Elliptic arcs and Bezier segments carry more than a 50-byte record
  // holds: 57 and 64 bytes after the kind word.
  size_t n = kind == 26 ? 59 : kind == 27 ? 66 : 50;
  c.b(part, n);
  osg::go(c, rec);
}
// This end and OSG_FILL_SHAPE_E_NUKI carry no arguments: whether the shape is a border or a hole
// is told by the operation alone.
void OSG_FILL_SHAPE_E_FLAME(OsgRecord* rec) {
  Call c(Op::ShapeEFlame, "OSG_FILL_SHAPE_E_FLAME");
  osg::go(c, rec);
}
void OSG_FILL_SHAPE_E_NUKI(OsgRecord* rec) {
  Call c(Op::ShapeENuki, "OSG_FILL_SHAPE_E_NUKI");
  osg::go(c, rec);
}
void OSG_GRID_DSP(double x0, double y0, double px, double py, int16_t colour, OsgRecord* rec) {
  Call c(Op::GridDsp, "OSG_GRID_DSP");
  c.r(x0).r(y0).r(px).r(py).i(colour);
  osg::go(c, rec);
}

}  // extern "C"
