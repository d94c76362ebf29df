// Rubber band and drag: the figure the input would make, shown in the
// view-output buffer (Y4VOBUFF) of the kept drawing and following the
// moving point, never written into the drawing. Points are COD_REC (X and
// Y used); the moving point of the rubber band is RABX, RABY (SET_RABX,
// SET_RABY, blocks.h). Symbol names are length-prefixed texts of which the
// first 80 bytes are handed on (never a split double-byte character).
#pragma once

#include <cstdint>

#include "y4appkit/records.h"

extern "C" {

// ---------------------------------------------------------- rubber band
void RBR_LNK(void);    // does nothing
void STT_RBR(void);    // starts the rubber band
void END_RBR(void);    // ends it
void CLR_RBR(void);    // removes the figure shown
void RBR_UNLNK(void);  // the same as CLR_RBR

// From p to the moving point.
void SET_RBR_LINE(const COD_REC* p);
// Rectangle with corners p and the moving point; k is handed on as it is.
void SET_RBR_KKEI(const COD_REC* p, double k);
// Circle about p through the moving point; r is not used.
void SET_RBR_CIRC(const COD_REC* p, double r);
// Arc from p1 through the moving point to p2.
void SET_RBR_ARCH(const COD_REC* p1, const COD_REC* p2);
// The symbol "poipoi" of attribute value v at p taken through the view
// frame (TRANSFORMZ_3TO2).
void SET_RBR_SYMB(const COD_REC* p, double v);
// Converts p and r as the view frame asks and shows nothing.
void SET_RBR_ARC2(const COD_REC* p, double r);

void DSP_RBR_LINE(const COD_REC* p1, const COD_REC* p2);
void DSP_RBR_ARCH(const COD_REC* p1, const COD_REC* p2, const COD_REC* p3);
// Arc from p1 to p2 of the radius given (the major arc when `major` is not
// 0); note the radius before the flag.
void DSP_RBR_ARC2(const COD_REC* p1, const COD_REC* p2, double radius, uint8_t major);
// Arc from a to b about the centre c, on the side bit 0 of `side` picks.
void DSP_RBR_ARC3(const COD_REC* a, const COD_REC* b, const COD_REC* c, uint8_t side);

// ------------------------------------------------------------------ drag
void DRG_LNK(void);                // drag mode 0
void SET_DRG_MODE(uint8_t mode);   // 0, 1 or 2; any other value sets 0
void STT_DRG(const COD_REC* base); // starts the drag at the base point
void END_DRG(void);                // clears and ends
void DRG_UNLNK(void);              // clears

void SET_DRG_LINE(const COD_REC* p1, const COD_REC* p2);
void SET_DRG_KKEI(const COD_REC* p1, const COD_REC* p2);
void SET_DRG_CIRC(const COD_REC* p, double radius);
void SET_DRG_ARCH(const COD_REC* p1, const COD_REC* p2, const COD_REC* p3);
// Note the flag before the radius.
void SET_DRG_ARC2(const COD_REC* p1, const COD_REC* p2, uint8_t major, double radius);
void SET_DRG_SYMB(const COD_REC* p1, const COD_REC* p2, double v, double w, const uint8_t* name);
void SET_DRG_CSYM(const COD_REC* p, double v, double w, const uint8_t* name);

}  // extern "C"
