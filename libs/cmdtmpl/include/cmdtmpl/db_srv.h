// Drawing of an edit command (module DB_SRV) and the undo list as a
// selection (module UNDO_POP). The whole command is one edit block of the
// drawing, opened by its first step; each later step sets a break point.
#pragma once

#include <cstdint>

#include "y4conlib/y4conlib.h"

extern "C" {

// Opens the host's drawing "********" into the command's block.
void DATA_BASE_INIT(CMCB* cmcb);
// Ends the edit block when one was opened, then closes the drawing.
void DATA_BASE_FINISH(CMCB* cmcb);
// Before the first write of a user step: opens the block or sets a break
// point.
void DATA_BASE_BREAK_POINT(uint8_t* dbcb);
// Takes the drawing back to the last break point (nothing before a step).
void DATA_BASE_STEP_RECOVER(uint8_t* dbcb);
// The same, telling whether there was a block to take back (CUTTER's form).
void DATA_BASE_STEP_RECOVER2(uint8_t* dbcb, bool* done);
// Whether the command has opened its edit block.
bool DATA_BASE_BLOCK_OPEN(void);
// Ends the edit block when one is open, so that the next step opens a new
// one (commands whose every operation is an undo step of its own).
void DATA_BASE_BLOCK_END(uint8_t* dbcb);

// The undo list is started once per command: the first UNDO_LIST_GET after
// UNDO_POP_INIT starts it; every call gives the next id, -1 or -2 at the end.
void UNDO_POP_INIT(void);
void UNDO_LIST_GET(uint8_t* dbcb, int32_t* pid);

}  // extern "C"
