// TIERRENO, the layer-number change: moves picked elements, elements in an
// area or those of the last operation to the layer the user enters; the
// entered layer becomes the current layer of the drafting mode when the
// command ends normally.
#pragma once

#include <cstdint>

#include "cmdtmpl/pick.h"
#include "y4conlib/y4conlib.h"

namespace tierreno {

// The command's control block and the main module's state.
extern CMCB cmcb;
extern bool exec_flg;   // cleared when the user leaves with cancel (7)
extern int32_t layno;   // the target layer; starts as the current layer
extern int32_t LAYMODE; // the drafting mode's line mode at the start

// Selection kinds of the change: the element field's.
inline constexpr int32_t kDeletePickMode = cmdtmpl::kSelectPick;
inline constexpr int32_t kDeleteAreaMode = cmdtmpl::kSelectArea;
inline constexpr int32_t kDeleteUndoMode = cmdtmpl::kSelectUndoList;

// Codes of the command's own menu item and hit boxes.
inline constexpr int32_t kNextCandidate = 29;
inline constexpr int32_t kNumberField = -100;
inline constexpr int32_t kElementField = -101;
inline constexpr int32_t kModeChanged = 501;

}  // namespace tierreno

// The command's own start and end and its console window's, apart from the
// other commands' of these names.
namespace tierreno {

// Main module.
void INIT(bool* flag);
void FINISH(bool flag);
// Console window.
void DISP_SCREEN_INIT(CMCB* cmcb);
void DISP_SCREEN_FINISH(CMCB* cmcb);

}  // namespace tierreno

extern "C" {

// Console window.
void DISP_COMMAND_TITLE(CMCB* cmcb);
void SET_PULLDOWN_MENU(CMCB* cmcb);

// Main loop and the number field.
void CHANGE_INP_MAIN(CMCB* cmcb, int32_t* layno, bool* exec_flg);
void CHANGE_INIT(CMCB* cmcb, int32_t layno);
void DISP_CHANGE_NO(CMCB* cmcb, int32_t number);
void DISP_LAYNO(CMCB* cmcb, int32_t line, int32_t column, int32_t number);
void INPUT_CHANGE_NO(CMCB* cmcb, int32_t* layno, int32_t* code);
void INP_LAYNO(CMCB* cmcb, int32_t line, int32_t column, int32_t* number, int32_t* code);
void DISPOS_STEP_UNDO(CMCB* cmcb);

// The change and its element tests.
void CHANGE_ATTRIB_DB(uint8_t* dbcb, int32_t pid, int32_t delmd, int32_t number, bool* done);
bool IS_INCLUDE_LAYNO_PKD(uint8_t* dbcb, int32_t pid);
bool IS_INCLUDE_LAYNO_PKD2(uint8_t* dbcb, int32_t pid);
bool IS_INCLUDE_INSERT_PKD(uint8_t* dbcb, int32_t pid);

}  // extern "C"
