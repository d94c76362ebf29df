// The drawing-mode state of a road program: its own pen, line kind and
// pitches, font, character size, symbol kind, angle, arrow and layer,
// apart from the CAD's current modes, turned into attribute ids of the
// drawing database (ATT_PNT, ATT_LINE, ATT_FACE, ATT_SYMB, ATT_ARROW on the
// framework's DBCB) only when they changed since the last request.
//
// The condition units differ by program: SDJKN_IO (the field-book input,
// converter and sheet programs; the default) and DBMASTRR (earthwork and
// bench-mark programs), chosen with use_condition_unit.
#pragma once

#include <cstdint>

namespace road {

enum class ConditionUnit { Sdjkn, Dbmastrr };
void use_condition_unit(ConditionUnit unit);

void DZUMEN_OPEN_MAIN(bool with_conditions, bool with_stop_reset);
void DZUMEN_OPEN();   // (true, true)
void DZUMEN_OPEN2();  // (false, true)
void DZUMEN_OPEN3();  // (true, false)
void DZUMEN_DONE();

void NEWPNO(int32_t pen);
void NEWPNO2(int32_t pen);
void NEWLKND(uint8_t kind, double p1, double p2, double p3);
// Fonts 3, 4 and 5 become 10, 11 and 12.
void NEWFONT(uint8_t font);
void NEWMSIZ(double size);
void NEWSKND(uint8_t kind);
void GETSKND(uint8_t& kind);
void NEWMANG(double angle);
void GETMANG(double& angle);
void DARROW_HOUKOU(bool direction);
bool NOW_ARROW();
void NEWARROW(int32_t kind, int32_t type, double size);
int16_t GET_AP_PENNO();
void GET_AP_LKIND(int32_t& kind, double& p1, double& p2, double& p3);
int16_t NOW_AP_FONT();
double NOW_MOJISIZE();
void GET_AP_ARROW(int32_t& kind, int32_t& type, double& size);
// The CAD's arrow (mode item 768): kind, type 3, size in tenths.
void GET_NOW_ARROW(int32_t& kind, int32_t& type, double& size);

int16_t GET_POINT_AID();
int16_t GET_LINE_AID();
int16_t GET_FACE_AID();
int16_t GET_SYMBOL_AID();
int16_t GET_ARROW_AID();

// Changed: by the current kind a (0, 1: b differs; 2: b is not 2 or the
// first two pitches differ; 3..5: b differs or any pitch; other: never).
bool LKIND_CHECK(int32_t a, int32_t b, double a1, double a2, double a3, double b1, double b2,
                 double b3);
bool ARROW_CHECK(int32_t kind_a, int32_t kind_b, int32_t type_a, int32_t type_b, double size_a,
                 double size_b);

// One undo step for a group of drawing writes.
void UNDO_START();
void UNDO_END();
bool undo_block_open();

// The condition routines of the unit in use.
void JKN_SUNPO_SET();
void JKN_ARROW_SET();

namespace dbmastrr {
// A pen of 0 is the CAD's current pen.
void NEWPENNO(int32_t pen);
// The dimension and arrow conditions: byte 2 of mode item 768, the 16-bit
// value at its bytes 6..7 (kept whole) and its half.
struct Conditions {
  uint8_t kind = 0;
  float size = 0, half = 0;
};
const Conditions& dimension_conditions();
const Conditions& arrow_conditions();
}  // namespace dbmastrr

}  // namespace road
