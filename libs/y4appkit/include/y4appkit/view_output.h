// Temporary figures on the view of the kept drawing (module APVO_SRV and
// the DSP_VO_ figures): the output state of the process (draw or erase,
// colour, line kind and the line attribute registered for them) and the
// figures, each drawn through the view-output buffer (Y4VOBUFF) inside the
// colour or erase bracket the state asks for. Points are COD_REC (X and Y
// used).
#pragma once

#include <cstdint>

#include "y4appkit/records.h"

extern "C" {

// Starts view output: the buffer, the line attribute of colour 1, line
// kind 0, the colour bracket, draw mode; the display-range tracking starts
// afresh (view_range.h).
void VO_LNK(void);
void VO_UNLNK(void);
// The bracket the state asks for: erase in erase mode, else the colour
// bracket while the default colour is on, else none.
void STT_VO_CLR(void);
void END_VO_CLR(void);
// Output mode: 0 draw, any other value erase.
void SET_VO_MODE(uint8_t mode);
uint8_t CUR_VO_MODE(void);
// 0: back to the colour bracket (nothing registered); else that colour
// without a bracket, registered as a new line attribute.
void SET_VO_CLR(int32_t colour);
// Line kind and its three values, registered as a new line attribute.
void SET_VO_LK(int32_t kind, double a, double b, double c);
// The low 16 bits of the line attribute id in use.
int16_t CUR_VOL_ID(void);
// Erases every temporary figure.
void AP_VO_CLEAR(void);

void DSP_VO_LINE(const COD_REC* p1, const COD_REC* p2);
void DSP_VO_ARCH(const COD_REC* p1, const COD_REC* p2, const COD_REC* p3);
void DSP_VO_ARC2(const COD_REC* p1, const COD_REC* p2, double radius, uint8_t major);
void DSP_VO_ARC3(const COD_REC* a, const COD_REC* b, const COD_REC* c, uint8_t side);
void DSP_VO_CIRC(const COD_REC* p, double radius);
void DSP_VO_CLOTHOID(double param, const COD_REC* start, double sr, double sw, const COD_REC* end, double er,
                     double ew);
// A symbol text from p1 towards p2 of attribute value v, through the
// drawing interface's view (not the buffer); `name` as in rubber_band.h.
void DSP_VO_SYMB(const COD_REC* p1, const COD_REC* p2, double v, const uint8_t* name);

}  // extern "C"

namespace appkit {

// The line attribute id in use, whole (CUR_VOL_ID answers its low half);
// tests set it to see the answer.
int32_t vo_line_id();
void set_vo_line_id(int32_t id);

}  // namespace appkit
