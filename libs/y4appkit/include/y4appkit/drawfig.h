// Survey figures of the figure database drawn as drawing primitives, on
// layer 1 "手入力" of group 0 "基本図形", with fixed attributes per part:
// points as marks (pen 1, mark 2, size 5), straight lines (pen 2), arcs
// (pen 3), circles (pen 4) and clothoids (pen 5), all of line kind 0.
//
// "block" is the 512-byte figure-database block (offset 512 of the EDB),
// copied on entry: reading a figure never moves the caller's walk.
// Figure kinds drawn: 1 point, 5 line, 10 D-line, 26 clothoid, 29 curve,
// 35 triangle, 37 face, 38 triangle surface; other kinds draw nothing, and
// nothing is drawn from a record that cannot be read. A D-line or curve
// that (through its members) refers back to itself is not entered again.
#pragma once

#include <cstdint>

#include "y4appkit/figures.h"

extern "C" {

void WRT_DB_FID(uint8_t* dbcb, uint8_t* edb, int32_t kind, int32_t number);
void WRT_DB2FID(uint8_t* dbcb, const uint8_t* block, int32_t kind, int32_t number);
// The steps: one point, line, arc (side by the sign of the centre number),
// circle and clothoid.
void W_DB_PLOT(uint8_t* dbcb, const uint8_t* block, int32_t point);
void W_DB_LINE(uint8_t* dbcb, const uint8_t* block, int32_t start, int32_t end);
void W_DB_ARCH(uint8_t* dbcb, const uint8_t* block, int32_t start, int32_t end, int32_t centre);
void W_DB_CIRC(uint8_t* dbcb, const uint8_t* block, int32_t centre, double radius);
void W_DB_QLINE(uint8_t* dbcb, const uint8_t* block, const QLN_REC* q);
// Entry points that do nothing.
void W_DB_CONTA_S(int32_t unused);
void W_DB_CONTA_M(uint8_t* dbcb, const uint8_t* block, int32_t unused);
void W_DB_CONTA_E(int32_t unused);
void STT_DB_FID(int32_t unused);
void END_DB_FID(int32_t unused);

}  // extern "C"
