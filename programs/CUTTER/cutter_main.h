// CUTTER's main module, console window and input: the object field, the
// cutting-line field, the cut mode kept between runs, back skip, next
// candidate, the undo list as a selection and step undo. The cut itself
// (CUTTER_CALC) runs on what these collect in the selection
// buffer (pidbuf.h) and the cutting-line store.
#pragma once

#include <cstdint>

#include "y4conlib/y4conlib.h"

namespace cutter {

// The command's control block and the main module's state.
extern CMCB cmcb;
extern bool exec_flg;  // set by 8, cleared by 7: FINISH cuts what was entered
extern int16_t mode;   // the cut mode, kept in the command-input store

inline constexpr int16_t MODE_NEW = 0;  // each selection replaces the last, then the cutting line
inline constexpr int16_t MODE_ADD = 1;  // selections accumulate until 5

// Codes of the command's own hit boxes and of the mode change of the host.
inline constexpr int32_t ORD_PIC1 = -601;  // the object field
inline constexpr int32_t ORD_PIC2 = -602;  // the cutting-line field
inline constexpr int32_t ORD_MODE = -611;  // the cut-mode button
inline constexpr int32_t kModeChanged = 511;

// Console window (DISPLAY).
void DISP_SCREEN_INIT(CMCB* cmcb);
void DISP_SCREEN_FINISH(CMCB* cmcb);
void DISP_MODE_STRING(CMCB* cmcb, int16_t mode);

// Main loop and fields (CUT_INP, INP_SRV).
void CUTTER_INP_MAIN(CMCB* cmcb, int16_t* mode, bool* exec_flg);
void CUTTER_INIT(CMCB* cmcb);
void SET_MODE_STRING(CMCB* cmcb, int16_t mode);
// The pick of a field (ORD_PIC1 the object field, ORD_PIC2 the
// cutting-line field): position, radius and the code that ended it.
void PICK_PRIMITIVE_POSITION(CMCB* cmcb, int32_t kind, double* x, double* y, double* r, int32_t* code);
void INPUT_PRIMITIVE_GET(CMCB* cmcb, int16_t mode, int32_t* code);
void INPUT_CUTTER_LINE(CMCB* cmcb, int32_t* code);
void INPUT_PRIMITIVE_CHANG(CMCB* cmcb, int32_t code);
void DISPOS_STEP_UNDO(CMCB* cmcb, bool* done);
void UNDO_POP(CMCB* cmcb, int16_t mode);

// The cut of the selection by the cutting line (CUT_RUN): nothing when
// either is empty; an element the stores cannot cut whole is left as it
// is and signalled (154).
void CUTTER_CALC(uint8_t* dbcb);

}  // namespace cutter

// Main module (CUTTER): the command's own start and end, apart from the
// other commands' of these names.
namespace cutter {

void INIT(bool* flag);
void FINISH(bool flag);

}  // namespace cutter
