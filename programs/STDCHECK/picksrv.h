// PICKSRV: the element field of the edit window and its pick state. The
// command's own routines of these names take the window's console block
// and the command's drawing apart (the template's take one CMCB); they
// are the command's own and live in its namespace, apart from the
// template's.
#pragma once
#include <cstdint>

#include "y4conlib/y4conlib.h"

namespace stdcheck {

// Cursor patterns: kind 1 gives 1, 2, 4; 2 gives 3, 3, 3; 3 gives 5, 5, 5
// (the template's kind 5 is this kind 3).
void PTN_CUR_SET(CCB* ccb, int32_t kind);

void PICK_PRIMITIVE_INIT(void);
int32_t PICK_OBJECT_PRIMITIVE_GET(void);
void PICK_PRIMITIVE_POSITION(CCB* ccb, uint8_t* dbcb, int32_t row, int32_t column, double* x, double* y,
                             double* r, int32_t* code);
void PICK_PRIMITIVE_SET(CCB* ccb, uint8_t* dbcb, double x, double y, double r, int32_t* pid);
void MOVE_PRIMITIVE_NEXT(CCB* ccb, uint8_t* dbcb, int32_t* pid);
void AREA_PRIMITIVE_SET(CCB* ccb, uint8_t* dbcb, double x0, double y0, double x1, double y1, int32_t* pid);
// The element field: picks and areas get the layer and the attributes
// that are not -1; an incoming code -115 starts in area input.
void INPUT_CHANGE_PRIMITIVE(CCB* ccb, uint8_t* dbcb, int32_t row, int32_t column, int32_t layer,
                            int32_t colour, int32_t width, int32_t line_kind, int32_t* code);
void INPUT_PRIMITIVE_CHANG(CCB* ccb, uint8_t* dbcb, int32_t layer, int32_t colour, int32_t width,
                           int32_t line_kind, int32_t code);

}  // namespace stdcheck
