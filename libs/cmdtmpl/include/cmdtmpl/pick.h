// Element picking and area selection of the edit commands: the element
// field's input loop (a pick, or an area entered in the area window), the
// candidate walk at a pick position (module PIDSET), the area window and its
// two corner fields (modules ADISPLAY, AREAINP, AINP_SRV) and the rubber
// bands (module VO_SRV).
//
// What a command does with the chosen elements, and which elements its
// picks accept, are the program's: it hands them in once with
// cmdtmpl::set_pick_program before its input loop runs.
#pragma once

#include <cstdint>

#include "y4conlib/y4conlib.h"

namespace cmdtmpl {

// Selection kinds handed to the program's action.
inline constexpr int32_t kSelectPick = 1;
inline constexpr int32_t kSelectArea = 2;
inline constexpr int32_t kSelectUndoList = 3;

// Input kinds of the element field (TIERRENO's numbers).
inline constexpr int32_t kKindPick = -101;
inline constexpr int32_t kKindArea = -651;

struct PickProgram {
  // The program's element test of the candidate walk: true when the
  // command takes the element. A set (kind 13) is offered without asking.
  // Null takes every element.
  bool (*accepts)(uint8_t* dbcb, int32_t pid) = nullptr;
  // The program's action on a selection: the picked element (pick), the
  // first element of the area's pick list (area, walk the rest with
  // PIC_NEXT_SP) or -1 (undo list, walk it with UNDO_LIST_GET); `arg` is
  // the program argument of INPUT_PRIMITIVE_GET (TIERRENO: the layer).
  // Answers whether anything was changed; a pick or an area that changed
  // nothing gets message 100.
  bool (*action)(CMCB* cmcb, int32_t pid, int32_t delmd, int32_t arg) = nullptr;
  // The code of the menu item "next candidate" (TIERRENO 29).
  int32_t next_code = 29;
  // Where the pick cursor waits: the element field.
  int32_t pick_line = 1;
  int32_t pick_column = 8;
};

void set_pick_program(const PickProgram& program);
const PickProgram& pick_program();

}  // namespace cmdtmpl

extern "C" {

// ------------------------------------------------------------ PIDSET
// The candidate state of the last pick: the candidate now offered, the
// first one accepted, the cursor mode, position and radius of the pick.
void PICK_PRIMITIVE_INIT(void);
int32_t PICK_OBJECT_PRIMITIVE_GET(void);
// The first element at (x, y) within r that the program accepts (a set
// always), walking the candidates once round; -1 when there is none.
void PICK_PRIMITIVE_SET(CMCB* cmcb, double x, double y, double r, int32_t* pid);
// The next accepted candidate at the last pick position; it wraps round to
// the first accepted one and gives -1 only when the walk comes back to
// where it started.
void MOVE_PRIMITIVE_NEXT(CMCB* cmcb, int32_t* pid);
// Starts the area pick of the rectangle (any two opposite corners); pid
// gets its first element or -1, PIC_NEXT_SP the others.
void AREA_PRIMITIVE_SET(CMCB* cmcb, double x0, double y0, double x1, double y1, int32_t* pid);

// -------------------------------------------------- element field loop
// Waits in the element field for a pick: the three reals are the pick's
// position and radius.
void PICK_PRIMITIVE_POSITION(CMCB* cmcb, int32_t kind, double* x, double* y, double* r, int32_t* code);
// The element field: picks and areas until an end key (5, 7, 8) or any
// code the caller handles (field moves, menu items, mode changes), which is
// returned.
void INPUT_PRIMITIVE_GET(CMCB* cmcb, int32_t arg, int32_t* code);
// Next candidate (the program's next_code): the last step is taken back
// and the action runs on the next candidate instead. Other codes: nothing.
void INPUT_PRIMITIVE_CHANG(CMCB* cmcb, int32_t arg, int32_t code);

// -------------------------------------------------------- area input
// The area window: two corners; code 6 when both were entered, else the
// end key (5, 7, 8) that left it. With def_xy the area starts at the
// cursor position of the code that opened it (951).
void PICK_AREA_POSITION(CMCB* cmcb, bool def_xy, double* x0, double* y0, double* x1, double* y1,
                        int32_t* code);
// The corner fields, on the area window's block.
void INPUT_AREA_START(CMCB* area, double* x0, double* y0, int32_t* code);
// The second corner with a rubber-band rectangle from the first; a corner
// equal to the first is asked again.
void INPUT_AREA_END(CMCB* area, double x0, double y0, double* x1, double* y1, int32_t* code);

// ------------------------------------------------------ area window
// (ADISPLAY; the window is second window kind 1)
void AREA_WINDOW_INIT(void);
void AREA_WINDOW_FINISH(void);
void AREA_WINDOW_OPEN(CMCB* area);
void AREA_WINDOW_CLOSE(void);

// ------------------------------------------------------ rubber bands
// (VO_SRV, over Y4RABDRG)
void RABER_DRAG_INIT(uint8_t* dbcb);
void RABER_DRAG_FINISH(uint8_t* dbcb);
void RABER_DRAG_NON(uint8_t* dbcb, int32_t band, double x, double y);
void RABER_DRAG_MOVE(uint8_t* dbcb, int32_t band, double x, double y);
// A band carrying a pair of points with the cursor (a segment whose both
// ends move, such as a computed last leader segment): the two points'
// parameters, each following the cursor.
void RABER_DRAG_MOVE2(uint8_t* dbcb, int32_t band, double x1, double y1, double x2, double y2);
void RABER_RECT_START(uint8_t* dbcb, double x0, double y0);
void RABER_RECT_END(uint8_t* dbcb);

}  // extern "C"
