// Unit DZMNPROC with its condition units SDJKN_IO and DBMASTRR.
#include "roadcmn/drawing_mode.h"

#include <cmath>

#include "framework/framework.h"
#include "qcore/record.h"
#include "roadcmn/cad_modes.h"
#include "roadcmn/conditions.h"
#include "roadcmn/context.h"
#include "y4dbcal/elements.h"
#include "y4dbcal/y4dbcal.h"
#include "y4roadap/y4roadap.h"

namespace road {
namespace {

// Holds the current pen, line, font, size and arrow settings in g and turns them into attribute
// numbers. DZUMEN_OPEN_MAIN resets g and loads the drawing's settings, the NEW* functions change
// them there, and the GET_*_AID functions compare them with the key of their last request and call
// ATT_* only when something differs. Sizes and pitches within kSame count as equal. The unit given
// to use_condition_unit decides which conditions an opening reads, so it must be chosen before.
constexpr double kSame = 0.00001;

// The -1 defaults differ from any pen or kind of 0 and up, so the first comparison after a reset
// reports a change.
struct LineKey {
  int32_t pen = -1, kind = -1;
  double p[3] = {0, 0, 0};
};

struct State {
  bool arrow_direction = false;
  int32_t pen = 0, line_kind = 0;
  double pitch[3] = {0, 0, 0};
  int32_t font = 0;
  double size = 0;
  uint8_t symbol_kind = 2;
  double angle = 0;
  int32_t arrow_kind = 0, arrow_type = 3;
  double arrow_size = 0;
  bool undo_open = false;
  int32_t layer = 0;
  int32_t point_id = 1, line_id = 1, face_id = 1, symbol_id = 1, arrow_id = 1;
  int32_t point_key = -1;
  LineKey line_key;
  int32_t face_key = -1;
  LineKey symbol_key;
  int32_t symbol_font_key = -1;
  double symbol_size_key = -0.1;
  int32_t arrow_kind_key = -1, arrow_type_key = -1;
  double arrow_size_key = 0;
};

State g;
ConditionUnit g_unit = ConditionUnit::Sdjkn;
dbmastrr::Conditions g_dimension, g_arrow;

int16_t s16(int32_t v) { return static_cast<int16_t>(v); }

bool line_changed(const LineKey& key) {
  return key.pen != g.pen || LKIND_CHECK(g.line_kind, key.kind, g.pitch[0], g.pitch[1], g.pitch[2], key.p[0],
                                         key.p[1], key.p[2]);
}

void keep_line(LineKey& key) {
  key.pen = g.pen;
  key.kind = g.line_kind;
  for (int i = 0; i < 3; ++i) key.p[i] = g.pitch[i];
}

// Takes the size word unscaled, where GET_NOW_ARROW divides the same word by 10: 25 gives size 25
// and half 12.5 here, but 2.5 there.
dbmastrr::Conditions from_item_768() {
  uint8_t item[126] = {};
  GET_MODE_INF(DBCB, 768, item, 126);
  dbmastrr::Conditions c;
  c.kind = item[2];
  // The 16-bit value whole (values above 127 too).
  c.size = static_cast<float>(qor::ld_i16(item + 6));
  c.half = c.size / 2.0f;
  return c;
}

void drop_survey_kind0() {
  uint8_t r[kSJknSize] = {};
  r[0] = 0;
  RCL_JKN(r);
}

}  // namespace

void use_condition_unit(ConditionUnit unit) { g_unit = unit; }

// g_dimension is filled for the Dbmastrr unit alone; with Sdjkn it keeps what it held.
void JKN_SUNPO_SET() {
  VARNOK_ROAD_START();
  if (g_unit == ConditionUnit::Dbmastrr) {
    if (!RSYSTEM_ID_CHK()) CSYS_END();
    ZUMEN_CHK();
    g_dimension = from_item_768();
  } else {
    drop_survey_kind0();
    ZUMEN_CHK();
  }
}

void JKN_ARROW_SET() {
  if (g_unit == ConditionUnit::Dbmastrr)
    g_arrow = from_item_768();
  else
    drop_survey_kind0();
}

void DZUMEN_OPEN_MAIN(bool with_conditions, bool with_stop_reset) {
  // Resetting g also clears the keys, so attribute numbers obtained before the opening are not
  // reused. g_dimension and g_arrow lie outside State and survive when with_conditions is false.
  g = State{};
  if (with_conditions) {
    JKN_SUNPO_SET();
    JKN_ARROW_SET();
  }
  int32_t layer = 0;
  GET_NOW_LAYNO(layer);
  g.layer = layer;
  SET_LAYNO(s16(layer));
  GET_NOW_PENNO(g.pen);
  GET_NOW_LKIND(g.line_kind, g.pitch[0], g.pitch[1], g.pitch[2]);
  GET_NOW_SYMBOL(g.font, g.size);
  GET_NOW_ARROW(g.arrow_kind, g.arrow_type, g.arrow_size);
  g.undo_open = false;
  g.symbol_kind = 2;
  g.angle = 0.0;
  if (with_stop_reset) STOP_INIT();
}

void DZUMEN_OPEN() { DZUMEN_OPEN_MAIN(true, true); }
void DZUMEN_OPEN2() { DZUMEN_OPEN_MAIN(false, true); }
void DZUMEN_OPEN3() { DZUMEN_OPEN_MAIN(true, false); }
void DZUMEN_DONE() {}

void NEWPNO(int32_t pen) { g.pen = pen; }
void NEWPNO2(int32_t pen) { g.pen = pen; }

// The old kind decides what counts as a change: going from 2 to 2 with only p3 new is ignored, and
// pitch[2] keeps its old value.
void NEWLKND(uint8_t kind, double p1, double p2, double p3) {
  if (!LKIND_CHECK(g.line_kind, kind, g.pitch[0], g.pitch[1], g.pitch[2], p1, p2, p3)) return;
  g.line_kind = kind;
  g.pitch[0] = p1, g.pitch[1] = p2, g.pitch[2] = p3;
}

void NEWFONT(uint8_t font) {
  if (g.font != font) g.font = font;
  // Fonts 3..5 are held as 10..12, so NEWFONT(4) gives 11. The test runs on the stored font, so a
  // 4 loaded on opening is also shifted by the next NEWFONT(4).
  if (g.font >= 3 && g.font <= 5) g.font += 7;
}

void NEWMSIZ(double size) {
  if (std::fabs(g.size - size) > kSame) g.size = size;
}

void NEWSKND(uint8_t kind) { g.symbol_kind = kind; }
void GETSKND(uint8_t& kind) { kind = g.symbol_kind; }
// The angle is not part of the symbol's key, so a new angle does not lead to a new attribute
// number.
void NEWMANG(double angle) { g.angle = angle; }
void GETMANG(double& angle) { angle = g.angle; }
void DARROW_HOUKOU(bool direction) { g.arrow_direction = direction; }
bool NOW_ARROW() { return g.arrow_direction; }

void NEWARROW(int32_t kind, int32_t type, double size) {
  if (!ARROW_CHECK(g.arrow_kind, kind, g.arrow_type, type, g.arrow_size, size)) return;
  g.arrow_kind = kind, g.arrow_type = type, g.arrow_size = size;
}

int16_t GET_AP_PENNO() { return s16(g.pen); }

void GET_AP_LKIND(int32_t& kind, double& p1, double& p2, double& p3) {
  kind = g.line_kind;
  p1 = g.pitch[0], p2 = g.pitch[1], p3 = g.pitch[2];
}

int16_t NOW_AP_FONT() { return s16(g.font); }
double NOW_MOJISIZE() { return g.size; }

void GET_AP_ARROW(int32_t& kind, int32_t& type, double& size) {
  kind = g.arrow_kind, type = g.arrow_type, size = g.arrow_size;
}

// The size word counts tenths: 25 gives 2.5. The type is not read but fixed at 3.
void GET_NOW_ARROW(int32_t& kind, int32_t& type, double& size) {
  uint8_t item[8] = {};
  GET_MODE_INF(DBCB, 768, item, 8);
  kind = qor::ld_i16(item + 2);
  type = 3;
  size = qor::ld_i16(item + 6) / 10.0;
}

int16_t GET_POINT_AID() {
  if (g.point_key != g.pen) {
    g.point_id = ATT_PNT(DBCB, s16(g.pen));
    g.point_key = g.pen;
  }
  return s16(g.point_id);
}

// The key is renewed together with the number, so further calls skip ATT_LINE until the pen, the
// kind or a pitch that counts changes.
int16_t GET_LINE_AID() {
  if (line_changed(g.line_key)) {
    g.line_id = ATT_LINE(DBCB, s16(g.pen), s16(g.line_kind), g.pitch[0], g.pitch[1], g.pitch[2]);
    keep_line(g.line_key);
  }
  return s16(g.line_id);
}

int16_t GET_FACE_AID() {
  if (g.face_key != g.pen) {
    g.face_id = ATT_FACE(DBCB, s16(g.pen), 0);
    g.face_key = g.pen;
  }
  return s16(g.face_id);
}

int16_t GET_SYMBOL_AID() {
  // The line kind and pitches are compared too, though ATT_SYMB gets only pen, font and size, so a
  // new line kind asks again.
  if (line_changed(g.symbol_key) || g.symbol_font_key != g.font ||
      std::fabs(g.symbol_size_key - g.size) > kSame) {
    g.symbol_id = ATT_SYMB(DBCB, s16(g.pen), s16(g.font), g.size);
    keep_line(g.symbol_key);
    g.symbol_font_key = g.font;
    g.symbol_size_key = g.size;
  }
  return s16(g.symbol_id);
}

int16_t GET_ARROW_AID() {
  if (ARROW_CHECK(g.arrow_kind, g.arrow_kind_key, g.arrow_type, g.arrow_type_key, g.arrow_size,
                  g.arrow_size_key)) {
    g.arrow_id = ATT_ARROW(DBCB, s16(g.arrow_kind), s16(g.arrow_type), g.arrow_size);
    g.arrow_kind_key = g.arrow_kind;
    g.arrow_type_key = g.arrow_type;
    g.arrow_size_key = g.arrow_size;
  }
  return s16(g.arrow_id);
}

// The first kind, a, chooses the test: 0 and 1 compare no pitch, 2 compares two, 3..5 all three.
// An a outside 0..5 gives false whatever b is, so the two sides are not interchangeable.
bool LKIND_CHECK(int32_t a, int32_t b, double a1, double a2, double a3, double b1, double b2,
                 double b3) {
  switch (a) {
    case 0:
    case 1: return b != a;
    case 2: return b != 2 || std::fabs(a1 - b1) > kSame || std::fabs(a2 - b2) > kSame;
    case 3:
    case 4:
    case 5:
      return b != a || std::fabs(a1 - b1) > kSame || std::fabs(a2 - b2) > kSame ||
             std::fabs(a3 - b3) > kSame;
    default: return false;
  }
}

bool ARROW_CHECK(int32_t kind_a, int32_t kind_b, int32_t type_a, int32_t type_b, double size_a,
                 double size_b) {
  return kind_a != kind_b || type_a != type_b || std::fabs(size_a - size_b) > kSame;
}

// The flag goes up after the buffer has started and comes down in UNDO_END before it ends, so
// undo_block_open() is true only in between.
void UNDO_START() {
  DEF_BREAK_POINT(DBCB);
  DB_BUFFER_START(DBCB);
  g.undo_open = true;
}

void UNDO_END() {
  g.undo_open = false;
  DB_BUFFER_END(DBCB);
}

bool undo_block_open() { return g.undo_open; }

namespace dbmastrr {

void NEWPENNO(int32_t pen) {
  // Pen 0 stands for the drawing's current pen here; NEWPNO would store the 0 itself.
  if (pen == 0) GET_NOW_PENNO(pen);
  NEWPNO(pen);
}

const Conditions& dimension_conditions() { return g_dimension; }
const Conditions& arrow_conditions() { return g_arrow; }

}  // namespace dbmastrr
}  // namespace road
