// The exports of one slot library. Compiled once per slot with DBENG_SLOT
// set to the slot number; every name carries the slot suffix.
#include "dbengine/dbengine.h"
#include "engine.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>

#include "qcore/text.h"

#ifndef DBENG_SLOT
#error DBENG_SLOT must give the slot number
#endif

// The extra step lets DBENG_SLOT turn into its number before the tokens are pasted; pasting
// directly would glue on the word DBENG_SLOT itself. In slot 3, X(VO_OPEN) first forms VO_OPEN_X
// and then VO_OPEN_X3.
#define DBENG_CAT2(a, b) a##b
#define DBENG_CAT(a, b) DBENG_CAT2(a, b)
#define X(name) DBENG_CAT(name##_X, DBENG_SLOT)
// C linkage keeps the pasted name unmangled, and default visibility exports it even when the
// library is built with hidden symbols.
#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr int kSlot = DBENG_SLOT;
// The two flags are independent: slot 7 has both, slots 2 and 4 only this one, slot 8 only
// kDbOnly. The kDbOnly slots are also the ones the preprocessor tests further down exclude by
// number, so a change here has to be made there too.
constexpr bool kReduced = kSlot == 2 || kSlot == 4 || kSlot == 7;
constexpr bool kDbOnly = kSlot == 7 || kSlot == 8;

// The slot's engine, made at its first use. Once made it is reached
// through `made`, so that a call (two for each element appended) pays no
// more than a load and a test for it.
std::atomic<dbeng::Engine*> made{nullptr};
// Kept out of line and marked cold so that the construction code is not inlined into each export.
[[gnu::noinline, gnu::cold]] dbeng::Engine& engine_made() {
  // A function-local static is constructed once even when several threads make the first call
  // together; the others wait here until it is complete.
  static dbeng::Engine e(dbeng::SlotConfig{kSlot, kReduced, kDbOnly});
  // The release store pairs with the acquire load in engine(): a thread that sees the pointer also
  // sees the finished engine behind it.
  made.store(&e, std::memory_order_release);
  return e;
}
[[gnu::always_inline]] inline dbeng::Engine& engine() {
  // A null here only means the pointer is not yet visible to this thread. engine_made() then
  // returns the same static object, so losing the race costs time but never gives a second engine.
  dbeng::Engine* e = made.load(std::memory_order_acquire);
  return e ? *e : engine_made();
}

}  // namespace

EXPORT void X(DBX_CONTROL)(uint8_t* redrawn, int32_t* copy_back, uint8_t* block) {
  engine().dbx_control(redrawn, copy_back, block);
}
EXPORT void X(ZUMEN_OPEN_LONG)(const uint8_t* file_name, uint8_t* dbcb) { engine().zumen_open_long(file_name, dbcb); }
EXPORT void X(ZUMEN_CLOSE)(uint8_t* dbcb) { engine().zumen_close(dbcb); }
// The two save exports differ only in the last argument, which must match the form of the name
// passed: true for name16, false for name80.
EXPORT void X(DB_SAVE)(uint8_t* name16, uint8_t* dbcb) { engine().db_save_temp(dbcb, name16, true); }
EXPORT void X(DB_SAVE_LONG)(uint8_t* name80, uint8_t* dbcb) { engine().db_save_temp(dbcb, name80, false); }
EXPORT void X(DB_OPEN0)(uint8_t* dbcb) { engine().db_open0(dbcb, false); }
EXPORT void X(DB_CLOSE0)(uint8_t* dbcb) { engine().db_close0(dbcb); }
// The exports take count first and offset last, the engine the other way round. Both are int32_t,
// so a swapped pair would still compile.
EXPORT void X(GET_MODE_INF)(int32_t count, void* buffer, int32_t offset, uint8_t*) {
  engine().mode_inf_get(offset, buffer, count);
}
EXPORT void X(PUT_MODE_INF)(int32_t count, const void* buffer, int32_t offset, uint8_t*) {
  engine().mode_inf_put(offset, buffer, count);
}
EXPORT void X(DB_ORGFNM_REP)(uint8_t* name80, uint8_t*) { engine().orgfnm_rep(name80); }
EXPORT void X(DB_ORGFNM_DEF)(const uint8_t* name, uint8_t*) { engine().orgfnm_def(name); }

// The element calls: each runs what DBX_CONTROL runs for its command, the
// conditions it finds reported once at its end.
namespace {
// Turns an engine method into a plain function whose address fits the call table. Fn is fixed at
// compile time and A lists the parameters after dbcb, so batched<&Engine::prm_read, void*,
// int32_t> is a void function of (uint8_t*, void*, int32_t). A result returned by Fn is dropped;
// calls that must return one have their own wrapper below.
template <auto Fn, typename... A>
void batched(uint8_t* dbcb, A... a) {
  // The batch needs a name: an unnamed temporary would end at the semicolon, before the engine
  // call it has to cover.
  dbeng::Engine::ReportBatch r(engine());
  (engine().*Fn)(dbcb, a...);
}
int16_t el_current(uint8_t* dbcb, int32_t* number) {
  dbeng::Engine::ReportBatch r(engine());
  // Starts at 0 so that the caller gets a defined number even if the engine leaves it unset.
  int32_t n = 0;
  const int16_t rc = engine().prm_current_id(dbcb, n);
  *number = n;
  return rc;
}
// The pointers are dereferenced without a test, so the caller must supply all six. Only changed
// goes through a local, because the engine reports it as a bool and the table hands out a byte.
void el_status(int32_t number, uint16_t* length, uint8_t* deleted, uint8_t* changed, int16_t* kind, int16_t* layer,
               int16_t* vfno) {
  dbeng::Engine::ReportBatch r(engine());
  bool ch = false;
  engine().prm_info_get(number, *length, *deleted, ch, *kind, *layer, *vfno);
  *changed = ch ? 1 : 0;
}
void el_remaining(uint8_t* dbcb, int32_t* count) {
  dbeng::Engine::ReportBatch r(engine());
  int32_t n = 0;
  engine().prm_remaining(dbcb, n);
  *count = n;
}
void el_mode_get(int32_t offset, void* buf, int32_t count) {
  dbeng::Engine::ReportBatch r(engine());
  engine().mode_inf_get(offset, buf, count);
}
int16_t el_att_pnt(int16_t no) {
  dbeng::Engine::ReportBatch r(engine());
  // The result is evaluated before r is destroyed, so the reporting at the end of the batch comes
  // after the engine call here and in the wrappers like it.
  return engine().atr_get_pnt(no);
}
void el_att_face(int16_t no, int16_t* pen, int16_t* pattern) {
  dbeng::Engine::ReportBatch r(engine());
  engine().atr_get_face(no, *pen, *pattern);
}
void el_att_mark(int16_t no, int16_t* pen, int16_t* mark, double* size) {
  dbeng::Engine::ReportBatch r(engine());
  engine().atr_get_mark(no, *pen, *mark, *size);
}
void el_att_line_detail(int16_t no, int16_t* pen, int16_t* kind, int16_t* nseg, float* segs10, uint8_t* name) {
  dbeng::Engine::ReportBatch r(engine());
  std::string text;
  engine().atr_get_line_detail(no, *pen, *kind, *nseg, segs10, text);
  // The engine fills a std::string, which is then stored in the caller's buffer with a limit of
  // 255, so that buffer must have room for a string of this size.
  qor::pstr_set(name, text, 255);
}
void el_att_symb_detail(int16_t no, int16_t* pen, int16_t* font, double* size, double* ratio, double* slant,
                        uint8_t* base, double* spacing) {
  dbeng::Engine::ReportBatch r(engine());
  // The engine writes an int through a reference, so the byte in the table's signature needs this
  // local in between.
  int b = 0;
  engine().atr_get_symb_detail(no, *pen, *font, *size, *ratio, *slant, b, *spacing);
  *base = uint8_t(b);
}
void el_att_arrow_ex(int16_t no, int16_t* kind2, int16_t* pos2, double* size2) {
  dbeng::Engine::ReportBatch r(engine());
  engine().atr_get_arrow(no, kind2, pos2, size2);
}
// The text need not end in a zero, since length bounds it. A negative length is raised to 0 before
// the conversion to size_t, where -1 would become a huge count. With 100 single-byte characters
// only the first 80 are measured.
double el_string_length(int16_t font, double dir, double size, double ratio, const char* text, int32_t length) {
  dbeng::Engine::ReportBatch r(engine());
  // As the command's text field holds it: at most 80 bytes, no character cut.
  std::string_view t(text, size_t(std::max<int32_t>(length, 0)));
  t = t.substr(0, qor::safe_cut(t, 80));
  return engine().fnt_string_length(font, dir, size, ratio, t);
}
int16_t el_att_pnt_def(int16_t pen) {
  dbeng::Engine::ReportBatch r(engine());
  return engine().atr_pnt_def(pen);
}
int16_t el_att_face_def(int16_t pen, int16_t pattern) {
  dbeng::Engine::ReportBatch r(engine());
  return engine().atr_face_def(pen, pattern);
}
int16_t el_att_symb_def(int16_t pen, int16_t font, double size) {
  dbeng::Engine::ReportBatch r(engine());
  // The short form fixes what el_att_symb_detail_def lets the caller choose: ratio 1.0, slant 0.0,
  // base 0 and spacing 0.0.
  return engine().atr_symb_def(pen, font, size, 1.0, 0.0, 0, 0.0);
}
int16_t el_att_mark_def(int16_t pen, int16_t mark, double size) {
  dbeng::Engine::ReportBatch r(engine());
  return engine().atr_mark_def(pen, mark, size);
}
int16_t el_att_arrow_def(int16_t kind, int16_t code, double size) {
  dbeng::Engine::ReportBatch r(engine());
  return engine().atr_arrow_def1(kind, code, size);
}
int16_t el_att_line_detail_def(int16_t pen, int16_t kind, int16_t nseg, const float* segs10, const uint8_t* name) {
  dbeng::Engine::ReportBatch r(engine());
  float s[10] = {};
  // All ten floats are read whatever nseg says, so a caller with fewer segments must still pass a
  // full array. A null pointer stands for ten zeros, and a null name for an empty one.
  if (segs10) std::memcpy(s, segs10, sizeof s);
  return engine().atr_line_detail_def(pen, kind, nseg, s, name ? qor::pstr_view(name) : std::string_view());
}
int16_t el_att_symb_detail_def(int16_t pen, int16_t font, double size, double ratio, double slant, uint8_t base,
                               double spacing) {
  dbeng::Engine::ReportBatch r(engine());
  return engine().atr_symb_detail_def(pen, font, size, ratio, slant, base, spacing);
}
int16_t el_att_arrow_ex_def(int16_t kind1, int16_t pos1, double size1, int16_t kind2, int16_t pos2, double size2) {
  dbeng::Engine::ReportBatch r(engine());
  // Entry 0 of each array belongs to the first arrow and entry 1 to the second; the three arrays
  // must keep the same order.
  const int16_t k[2] = {kind1, kind2}, p[2] = {pos1, pos2};
  const double s[2] = {size1, size2};
  return engine().atr_arrow_def2(k, p, s);
}
uint8_t el_font_halfwidth(int16_t font) {
  dbeng::Engine::ReportBatch r(engine());
  return engine().fnt_halfwidth_ok(font) ? 1 : 0;
}
using dbeng::Engine;
// The entries are matched to the members of ElementCalls by position alone. Several neighbours
// share a signature, such as prm_rtn, prm_end and prm_skp, so the compiler would not notice two of
// them exchanged.
constexpr dbeng::ElementCalls kElementCalls{batched<&Engine::prm_seek, int32_t>,
                                            batched<&Engine::prm_rtn>,
                                            batched<&Engine::prm_end>,
                                            batched<&Engine::prm_skp>,
                                            batched<&Engine::prm_skp_update>,
                                            batched<&Engine::prm_read, void*, int32_t>,
                                            batched<&Engine::element_put, const void*, int32_t>,
                                            el_current,
                                            el_status,
                                            el_remaining,
                                            el_mode_get,
                                            el_att_pnt,
                                            el_att_face,
                                            el_att_mark,
                                            el_att_line_detail,
                                            el_att_symb_detail,
                                            el_att_arrow_ex,
                                            el_string_length,
                                            el_att_pnt_def,
                                            el_att_face_def,
                                            el_att_symb_def,
                                            el_att_mark_def,
                                            el_att_arrow_def,
                                            el_att_line_detail_def,
                                            el_att_symb_detail_def,
                                            el_att_arrow_ex_def,
                                            el_font_halfwidth};
}  // namespace

// The table is constant and lives as long as the library is loaded; the caller must not free it.
// Fetching it does not create the engine, which happens at the first call through it.
EXPORT const dbeng::ElementCalls* X(DBX_ELEMENT_CALLS)() { return &kElementCalls; }

// Direct entries of the tables: each fills a command block and runs the
// operation of the command named beside it.
namespace {
// A command block on the stack, zeroed first, so fields that an entry does not set read as 0. The
// control block is copied in, so changes a command makes to it stay in the copy and do not reach
// the caller. A null dbcb leaves that area zero.
struct Blk {
  uint8_t b[dbeng::kBlockSize] = {};
  explicit Blk(const uint8_t* dbcb) {
    if (dbcb) std::memcpy(b + dbeng::kDbcbOff, dbcb, dbeng::kDbcbSize);
  }
};
// Runs one of four point transformations. The parameters put y before x, while the block stores x
// first. The number is narrowed to 16 bits, so only values in the int16_t range arrive unchanged.
void trn(int16_t code, double* y_out, double* x_out, double y, double x, int32_t number) {
  Blk k(nullptr);
  bool to_sheet = code == 133 || code == 67;
  qor::st_i16(k.b + 286, int16_t(number));
  // The layer commands use the same offsets in both directions: the point goes in at 288 and 296
  // and comes back at 304 and 312.
  if (code == 66 || code == 67) {
    qor::st_f64(k.b + 288, x);
    qor::st_f64(k.b + 296, y);
    engine().lay_command(code, k.b);
    *x_out = qor::ld_f64(k.b + 304);
    *y_out = qor::ld_f64(k.b + 312);
    return;
  }
  // The other two commands share a pair of points at 381 and 397, and the direction decides which
  // is input. Code 133 reads x and y at 381 and 389 and writes 397 and 405; code 132 does the
  // reverse.
  int in = to_sheet ? 381 : 397, out = to_sheet ? 397 : 381;
  qor::st_f64(k.b + in, x);
  qor::st_f64(k.b + in + 8, y);
  engine().vf_command(code, k.b);
  *x_out = qor::ld_f64(k.b + out);
  *y_out = qor::ld_f64(k.b + out + 8);
}
}  // namespace

EXPORT void X(MAX_LAYER)(int16_t* result, uint8_t*) { *result = engine().lay_max(); }
EXPORT void X(REP_LAYER)(int16_t* status, double* transform, int16_t* v2, int16_t* v1, uint8_t* name, int32_t number,
                         uint8_t* dbcb) {
  Blk k(dbcb);
  qor::st_i16(k.b + 286, int16_t(number));
  engine().lay_command(64, k.b);
  *status = qor::ld_i16(k.b + 381);
  // The other outputs are written only for status 0; otherwise the caller's variables keep their
  // old contents, so status must be tested first.
  if (*status == 0) {
    std::memcpy(name, k.b + 288, 17);
    *v1 = qor::ld_i16(k.b + 305);
    *v2 = qor::ld_i16(k.b + 307);
    // Nine doubles, 72 bytes from 309 up to the status at 381. The odd offset is not aligned for a
    // double, hence the byte copy.
    std::memcpy(transform, k.b + 309, 72);
  }
}
EXPORT void X(MAX_VFNO)(int16_t* result, uint8_t*) { *result = engine().vf_max(); }
EXPORT void X(REP_VFIELD2)(uint8_t* image, uint8_t* mark, int32_t number, uint8_t* dbcb) {
  Blk k(dbcb);
  qor::st_i16(k.b + 286, int16_t(number));
  engine().vf_command(131, k.b);
  *mark = k.b[288];
  // The caller's image must have room for 91 bytes, the block's bytes 290 to 380.
  std::memcpy(image, k.b + 290, 91);
}
// In this and the next three exports the y values come before the x values, for outputs and inputs
// alike, and trn takes them in the same order. All are doubles, so a mix-up would compile.
EXPORT void X(TRNPE)(double* y_out, double* x_out, double y, double x, int32_t number, uint8_t*) {
  trn(132, y_out, x_out, y, x, number);
}
EXPORT void X(TRNEP)(double* y_out, double* x_out, double y, double x, int32_t number, uint8_t*) {
  trn(133, y_out, x_out, y, x, number);
}
EXPORT void X(TRNPW)(double* y_out, double* x_out, double y, double x, int32_t number, uint8_t*) {
  trn(66, y_out, x_out, y, x, number);
}
EXPORT void X(TRNWP)(double* y_out, double* x_out, double y, double x, int32_t number, uint8_t*) {
  trn(67, y_out, x_out, y, x, number);
}
EXPORT void X(SETDBTRANSTYPE)(int32_t value, uint8_t*) {
  Blk k(nullptr);
  qor::st_i16(k.b + 286, int16_t(value));
  engine().vf_command(140, k.b);
}

#if DBENG_SLOT != 7 && DBENG_SLOT != 8
// Returns 1 when the pen could be decoded. Both outputs are written either way, starting from 0.
// The engine takes colour before width, the reverse of this parameter list.
EXPORT uint8_t X(DB_GET_PENINFO)(int16_t* width, int16_t* colour, int32_t pen, uint8_t*) {
  int16_t c = 0, w = 0;
  bool ok = engine().pen_decode(pen, c, w);
  *colour = c;
  *width = w;
  return ok ? 1 : 0;
}
EXPORT uint8_t X(DB_GET_LWIDTHINFO)(uint8_t* unit, float* width, int32_t number, uint8_t* dbcb) {
  Blk k(dbcb);
  qor::st_i16(k.b + 286, int16_t(number));
  engine().colour_command(1437, k.b);
  *width = qor::ld_f32(k.b + 288);
  *unit = k.b[292];
  return k.b[293];
}
EXPORT int16_t X(DB_REP_LWIDTHMAX)(uint8_t* dbcb) {
  Blk k(dbcb);
  engine().colour_command(1478, k.b);
  // This command answers in the field at 286, where the other entries place their number.
  return qor::ld_i16(k.b + 286);
}
EXPORT void X(DB_REP_PENNUMBER)(int16_t* pen, int32_t width, int32_t colour, uint8_t*) {
  *pen = engine().pen_encode(int16_t(colour), int16_t(width));
}
EXPORT void X(MODE_INF_REFRESH)(uint8_t*) { engine().mode_inf_refresh(); }
EXPORT void X(DSP_COLOR)(int32_t mode, uint8_t*) { engine().colour_source_set(mode); }
EXPORT void X(PALET_GET)(int16_t* colour, int32_t attr_pen, int32_t element_pen) {
  *colour = engine().vo_color_get(int16_t(element_pen), int16_t(attr_pen));
}
EXPORT void X(VO_OPEN)(uint8_t* dbcb) { engine().vo_open(dbcb); }
EXPORT void X(VO_CLOSE)(uint8_t* dbcb) { engine().vo_close(dbcb); }
EXPORT void X(SET_VO_WMATRIX)(const uint8_t* record, int32_t) { engine().vo_wmatrix_set(record); }
// The corners are passed on as the view holds them, and y0 may be the larger y; vo_refresh sorts
// them with fmin and fmax before comparing windows.
EXPORT void X(GETDISP)(double* y1, double* x1, double* y0, double* x0, uint8_t*) {
  engine().vo_disp_get(*x0, *y0, *x1, *y1);
}
EXPORT uint8_t X(VO_GRAPHIC_DRAWF_TEST)() { return engine().vo_drawn_test() ? 1 : 0; }
// The same redraw as commands 1001 and 1005; the first argument is ignored. It returns without
// drawing when no view is open or no drawing is loaded.
EXPORT void X(VO_REFRESH)(uint8_t, uint8_t* dbcb) { engine().vo_refresh(dbcb); }
EXPORT void X(VO_RASTERLAYERREMAKING)(int32_t) { engine().raster_refresh(0); }
// The last raster error and its text (a string of up to 80 characters), then cleared.
EXPORT int16_t X(GETRASTERLASTERROR)(uint8_t* text) { return engine().raster_last_error(text); }
EXPORT void X(GET_PSIZE)(double* y2, double* x2, double* y1, double* x1, uint8_t*) {
  double v[4];
  engine().psize_get(v);
  *x1 = v[0];
  *y1 = v[1];
  *x2 = v[2];
  *y2 = v[3];
}
#endif

#if DBENG_SLOT != 6 && DBENG_SLOT != 7 && DBENG_SLOT != 8
// Slot 6 has the view exports above but not this one, so it needs a condition of its own.
EXPORT void X(SET_ZUMEN_UPDATE_FLG)(uint8_t*) { engine().set_changed(); }
#endif

#if DBENG_SLOT == 1
// The one export without a slot suffix. Only slot 1 defines it, so the name stays unique when
// several slot libraries are loaded together.
EXPORT void SYSTEM64M() {}
#endif
