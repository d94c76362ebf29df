// Target selection of the kind screens: a pick, an area or the elements of
// the last undo step, filtered by the screen's target category and the
// object-selection conditions, gathered in the pick buffer (module PIDBUF
// with its heap storage HEAP_MEM); the next candidate and the step undo.
#pragma once

#include <cstdint>

#include "taskwin/taskwin.h"
#include "y4conlib/y4conlib.h"

namespace attrchng {

// Target categories of the element rows.
inline constexpr int32_t kTargetLine = 1;
inline constexpr int32_t kTargetString = 2;
inline constexpr int32_t kTargetMark = 3;
inline constexpr int32_t kTargetSymbol = 4;
inline constexpr int32_t kTargetArrow = 5;
inline constexpr int32_t kTargetPaint = 6;
inline constexpr int32_t kTargetSpecialLine = 7;

// The primitive kinds a category takes and the console error shown when a
// selection found none of them.
PrimKinds target_kinds(int32_t category);
int32_t target_error(int32_t category);

// Pick buffer limits: ids kept, and ids one selection may change.
inline constexpr int32_t kPickBufferMax = 31000;
inline constexpr int32_t kPickBufferFixed = 1000;
inline constexpr int32_t kSelectionMax = 20000;
inline constexpr int32_t kPutBlockMax = 256;

}  // namespace attrchng

extern "C" {

// ---------------------------------------------------------- selection
// The selection at the element row (row, column) of a kind screen: picks
// and areas until elements are selected (code 0; the pick buffer holds 1
// to 20000 primitives) or another code ends it (5, 7, 8 in the pick
// state, field moves, popup codes, ...), which is returned.
void TARGET_INPUT(CMCB* cmcb, int32_t category, int32_t row, int32_t column, int32_t* code);
// One function at the element row: code and the pick position and radius.
void TARGET_PICK_READ(CMCB* cmcb, int32_t row, int32_t column, int32_t* code, double* x,
                      double* y, double* r);
// Puts the accepted candidates of one source (1 pick, 2 area, 3 undo list)
// into the open buffer block; found tells whether one was put.
void COLLECT_TARGETS(CMCB* cmcb, int32_t source, int32_t first_id, bool* found);
// Function 29: the last change taken back and the buffer refilled with the
// next candidate at the last pick position (done true when there is one,
// the kind module then applies its change again).
void NEXT_CANDIDATE(CMCB* cmcb, bool* done);
// Function -700: back to the last break point.
void STEP_UNDO(CMCB* cmcb);
// Function 30: the elements of the last undo step into the buffer, one
// put block.
void UNDO_POP(CMCB* cmcb);
// The category of the element row being selected (kept for the candidate
// walk of a pick).
void TARGET_CATEGORY_SET(int32_t category);

// --------------------------------------------------------- pick buffer
void PRMID_BUFF_INIT(void);
void PRMID_BUFF_START(void);
// Puts an element: an id already held is skipped, a set (kind 13) is put
// as its members that pass the object selection; refused once full.
void PRMID_BUFF_PUT(uint8_t* dbcb, bool area, int32_t pid, bool* done);
void PRMID_BUFF_END(void);
// Primitives to change, and primitive i (1-based).
int32_t PRMID_BUFF_CNT(void);
int32_t PRMID_BUFF_GET(int32_t index);
// Ids as put (sets not expanded), their put blocks, the overflow flag.
int32_t PRMID_PUT_CNT(void);
int32_t PRMID_PUT_GET(int32_t index);
int32_t PRMID_BLOCK_CNT(void);
bool PRMID_BUFF_OVERFLOW(void);
// The heap storage's life: program start and end.
void PRMID_BUFF_HEAP_START(void);
void PRMID_BUFF_HEAP_END(void);

}  // extern "C"
