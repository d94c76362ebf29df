// Drawing and entity coordinates of the open drawing: conversions of
// points, lengths and angles through the coordinate library Y4SKLACS, and
// the drawing's current view frame.
#pragma once

#include <cstdint>

#include "y4appkit/records.h"

extern "C" {

// Drawing to entity (ZE) and entity to drawing (EZ) through view frame
// `frame` (0: the drawing's current one). With no drawing kept open
// (CHK_DBCB) points and angles come back unchanged; the length conversions
// ask the coordinate library in any case.
void TRNS_ZE_COD(uint8_t* dbcb, int32_t frame, double x, double y, double* ox, double* oy);
void TRNS_ZE_LNG(uint8_t* dbcb, int32_t frame, double length, double* out);
void TRNS_ZE_ANG(uint8_t* dbcb, int32_t frame, double angle, double* out);
void TRNS_ZE_ALF(uint8_t* dbcb, int32_t frame, double angle, double* out);
void TRNS_EZ_COD(uint8_t* dbcb, int32_t frame, double x, double y, double* ox, double* oy);
void TRNS_EZ_LNG(uint8_t* dbcb, int32_t frame, double length, double* out);
void TRNS_EZ_ANG(uint8_t* dbcb, int32_t frame, double angle, double* out);
void TRNS_EZ_ALF(uint8_t* dbcb, int32_t frame, double angle, double* out);

// The same on the kept drawing, current view frame: X and Y converted,
// height and flag copied.
void CHG_Z_ZTOE(const COD_REC* in, COD_REC* out);
void CHG_Z_ETOZ(const COD_REC* in, COD_REC* out);
void CHG_R_ZTOE(double length, double* out);
void CHG_R_ETOZ(double length, double* out);

// The current view frame of the kept drawing (its mode information at
// 514); CUR_VFNO answers 0 and SET_VFNO does nothing when no drawing is open.
void SET_VFNO(int16_t frame);
int16_t CUR_VFNO(void);

}  // extern "C"
