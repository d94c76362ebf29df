// Calls of the family picking: the element picks at a point and in an area
// and their continuation, the point snap, the fill pick level, the sets
// holding a picked element. The
// dimension switches are answered by the interface (code 0): they set the
// control block's include-all byte that the set search reads.
#pragma once

#define Y4DBCAL_CALLS_PICK(X)                                                             \
  X(PIC_PRM, 409) X(FA_PIC_PRM, 411) X(PIC_NEXT, 412) X(PIC_NEXT_SP, 412) X(PIC_PNT, 410)  \
  X(PRMPIC_FILL_SET2, 404) X(PICSET_DIM_ON, 0) X(PICSET_DIM_OFF, 0) X(PIC_SET, 413) X(PIC_SNEXT, 414)
