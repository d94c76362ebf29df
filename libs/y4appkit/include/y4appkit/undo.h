// Undo blocks of Y4APPKIT: one set brackets the changes of the entity and
// figure databases (on the caller's EDB block), one the changes of the
// drawing database (on the caller's DBCB). Undoable changes lie between a
// block start and a block end, with a step mark before each step.
#pragma once

extern "C" {

// Entity side: only the figure database takes changes back.
void STT_EDB_UNDO(void* edb);
void DEF_EDB_UNDO(void* edb);  // marks a step; not on its first call after the start
void END_EDB_UNDO(void* edb);
void RECOVER_EDB(void* edb);   // back to the last step mark

// Drawing side.
void STT_DB_UNDO(void* dbcb);  // prepares a block; calls nothing
void SET_DB_UNDO(void* dbcb);  // opens the block on its first call, then marks steps
void RECOVER_DB(void* dbcb);   // back by one step
void END_DB_UNDO(void* dbcb);  // closes the block when one was opened

}  // extern "C"
