// The registration of new kind-111 reference points behind the inputs of
// y4appkit/ref_measure.h: the coordinate window "座標入力" and the range
// dialog that hands its run to it. Not exported.
//
// Figure pointers stand for the points registered: the first and the last
// of a run (0 when none).
#pragma once

#include <cstdint>

#include "y4appkit/nmrec.h"
#include "y4conlib/y4conlib.h"

extern "C" {

// The range dialog "連続座標入力" of GET_REF_EPNM whose run goes to
// KIJ_MNG_EPNM.
void KIJ_GET_REF_EPNM(void* edb, int32_t unused, NMREC* rec, uint8_t* start, uint8_t* end,
                      int32_t* key);
// Registers the run from `first` to `last` (one point: the same record
// twice) as points of kind 111 through ZHY_INPUT.
void KIJ_MNG_EPNM(void* edb, uint8_t spare, const NMREC* first, const NMREC* last,
                  int32_t* fip1, int32_t* fip2, uint8_t* done);
// Registers every point of a run: points with coordinates are taken as
// they are; with on-screen button 3 on the others get a reserved figure
// point, else their coordinates are asked in "座標入力". Mode is the
// number/name sense of the run (0 and 3 by name, 1 by number, 2 both).
void ZHY_INPUT(void* edb, int32_t jk, int32_t mode, int32_t first_no, int32_t last_no,
               const uint8_t* first_name, const uint8_t* last_name, int32_t* fip1,
               int32_t* fip2, uint8_t* done);

// The window of ZHY_INPUT: marked not yet open, opened once after the mark
// (drawn for the mode, its boxes set and woken), closed when it was opened.
void ZHY_WND_INIT_KIJUN(void);
void ZHY_WND_OPEN_KIJUN(int32_t mode, CCB* ccb);
void ZHY_WND_CLOSE_KIJUN(int32_t mode, CCB* ccb);

}  // extern "C"
