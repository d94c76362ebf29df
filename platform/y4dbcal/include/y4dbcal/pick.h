// Y4DBCAL: picking drawing elements. Every call takes the caller's control
// block DBCB first (y4dbcal.h). Element numbers are the drawing's element
// numbers; -1 is "nothing (more) hit".
#pragma once

#include <cstdint>

#include "qcore/record.h"

extern "C" {

// The area of an area pick (42 bytes): kind 0, the lower-left corner, the
// width and height, the angle (radians) about the corner.
struct QOR_PACKED DBCAL_PICK_AREA {
  int16_t kind;
  double x0, y0, w, h, angle;
};
QOR_RECORD(DBCAL_PICK_AREA, 42);

// The newest element within `radius` of (x, y); PIC_NEXT and PIC_NEXT_SP
// then give the next older ones, -1 at the end. The same drawing's next
// pick (any block or copy of it) starts a new walk.
void PIC_PRM(uint8_t* dbcb, double x, double y, double radius, int32_t* number);
// The newest element that meets the area; PIC_NEXT_SP walks the rest.
void FA_PIC_PRM(uint8_t* dbcb, const DBCAL_PICK_AREA* area, int32_t* number);
void PIC_NEXT(uint8_t* dbcb, int32_t* number);
void PIC_NEXT_SP(uint8_t* dbcb, int32_t* number);
// The point snap: (x_out, y_out) becomes the end point, vertex, crossing,
// or nearest defining point of an element near (x, y); `number` gets that
// element, -1 when nothing is near (the point stays).
void PIC_PNT(uint8_t* dbcb, double x, double y, double radius, int32_t* number, double* x_out, double* y_out);
// The point snap of the second pick correction: here the snap of PIC_PNT.
void PIC_PNT0(uint8_t* dbcb, double x, double y, double radius, int32_t* number, double* x_out, double* y_out);
// Fill pick level: 0 fills are never picked, 1 fills, 2 also the fills
// bounded by a set.
void PRMPIC_FILL_SET2(uint8_t* dbcb, int16_t level);
// Dimension and leader sets are found by the set searches (SCH_SET, ...)
// of this block and its copies after ON, skipped again after OFF (the
// block's byte 175).
void PICSET_DIM_ON(uint8_t* dbcb);
void PICSET_DIM_OFF(uint8_t* dbcb);
// The sets holding a picked element: PIC_SET replaces the element number
// by the first set that lists it as a member, PIC_SNEXT a set by the next
// set holding the element of this drawing's last PIC_SET; -1 when there is
// none (more) or the drawing is not open. Dimension and leader sets count
// only after PICSET_DIM_ON.
void PIC_SET(uint8_t* dbcb, int32_t* number);
void PIC_SNEXT(uint8_t* dbcb, int32_t* number);

}  // extern "C"
