// The drawing of an edit command: opened at the start, one edit block for
// the whole command (opened by the first step, ended once at the close), a
// break point before every later step, and the step taken back on request.
#include "cmdtmpl/db_srv.h"

#include "y4dbcal/y4dbcal.h"

namespace {

bool block_flag = false;  // the command's edit block is open

}  // namespace

extern "C" {

void DATA_BASE_INIT(CMCB* cmcb) {
  DB_OPEN(cmcb->dbcb, "********");
  block_flag = false;
}

void DATA_BASE_FINISH(CMCB* cmcb) {
  if (block_flag) DB_BLOCK_END(cmcb->dbcb);
  DB_CLOSE(cmcb->dbcb);
}

void DATA_BASE_BREAK_POINT(uint8_t* dbcb) {
  if (block_flag)
    DEF_BREAK_POINT(dbcb);
  else
    DB_BLOCK_START(dbcb);
  block_flag = true;
}

void DATA_BASE_STEP_RECOVER(uint8_t* dbcb) {
  if (block_flag) DB_STEP_RECOVER(dbcb);
}

void DATA_BASE_STEP_RECOVER2(uint8_t* dbcb, bool* done) {
  DATA_BASE_STEP_RECOVER(dbcb);
  if (done) *done = block_flag;
}

bool DATA_BASE_BLOCK_OPEN(void) { return block_flag; }

void DATA_BASE_BLOCK_END(uint8_t* dbcb) {
  if (block_flag) DB_BLOCK_END(dbcb);
  block_flag = false;
}

}  // extern "C"
