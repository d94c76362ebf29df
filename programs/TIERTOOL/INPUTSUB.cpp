// INPUTSUB: one layer input of the layer table dialogue: a typed number, a
// pick on the drawing, the next or previous layer, a line of the table, or
// the two ends of a range.
#include "laybuff.h"
#include "laydlg.h"
#include "laytable.h"
#include "qcore/record.h"
#include "tiertool.h"
#include "y4dbcal/pick.h"
#include "y4dbcal/y4dbcal.h"

namespace tiertool {

int32_t INP_KIND = NOT_RANGE;

}  // namespace tiertool

namespace {

using namespace tiertool;

constexpr int16_t kSetParameter = 13;  // an element that lies on no layer

int32_t I_LAYNO = 0;
// The ending key of the input in progress, and whether INPUTRANGE ended it.
int32_t range_rtn = 0;
bool range_done = false;

CCB* ccb() { return &cmcb.ccb; }

bool in_range_input() { return INP_KIND == START_LAY || INP_KIND == FINISH_LAY; }

}  // namespace

extern "C" {

int32_t GETINPKIND(void) { return INP_KIND; }

void SETINPKIND(void) { INP_KIND = INP_KIND == NOT_RANGE ? START_LAY : NOT_RANGE; }

void INPUTRANGE(int32_t count) {
  if (!LAY_EXIST(LAYCOUNT_TO_LAYNO(count))) return;  // the input goes on
  SETLAYCOUNTRANGE(INP_KIND == START_LAY, count);
  if (INP_KIND == START_LAY) {
    range_rtn = FUN_START_LAY;
    INP_KIND = FINISH_LAY;
  } else {
    range_rtn = FUN_FINISH_LAY;
    INP_KIND = NOT_RANGE;
  }
  range_done = true;
}

void INP_WORK_LAYNO(int32_t* work_layno, int32_t* rtn) {
  PTN_CUR_SET(ccb(), 2);
  for (;;) {
    GET_INTEGER(ccb(), GET_WINDOW_H(), 7, 3, &I_LAYNO, rtn);
    range_done = false;
    // An entry offered to the range whose layer is not in the catalogue
    // keeps the input going.
    auto to_range = [&](int32_t count) {
      INPUTRANGE(count);
      return !range_done;
    };
    bool keep_going = false;
    switch (*rtn) {
      case NON_Function:
        if (in_range_input()) INPUTRANGE(LAYNO_TO_LAYCOUNT(I_LAYNO));
        break;
      case READ_KEY: {
        int32_t layno = 0;
        if (COMMODE == 0 && PICK_LAYNO(&layno)) {
          if (in_range_input()) {
            keep_going = to_range(LAYNO_TO_LAYCOUNT(layno));
          } else {
            *rtn = 0;
            I_LAYNO = layno;
          }
        }
        break;
      }
      case JIKOUHO:
      case MAEKOUHO: {
        const int32_t count = LAYNO_TO_LAYCOUNT(*work_layno) + (*rtn == JIKOUHO ? 1 : -1);
        if (count >= 1) {
          I_LAYNO = LAYCOUNT_TO_LAYNO(count);
          *rtn = 0;
        }
        break;
      }
      default:
        if (*rtn >= -10 && *rtn <= -1) {
          if (!in_range_input()) return;  // a line of the table: the dialogue toggles it
          keep_going = to_range(HITPOS_TO_LAYCOUNT(*rtn));
        } else if (*rtn / -100 == 1) {
          const int32_t count = HITPOS_TO_LAYCOUNT(*rtn + 100);
          if (in_range_input()) {
            keep_going = to_range(count);
          } else {
            I_LAYNO = LAYCOUNT_TO_LAYNO(count);
            *rtn = 0;
          }
        }
        break;
    }
    if (range_done) {
      *rtn = range_rtn;
      return;
    }
    if (keep_going) continue;
    if (*rtn != 0) return;
    if (I_LAYNO == 0) {
      *work_layno = 0;
      return;
    }
    if (I_LAYNO > 0) {
      if (LAY_EXIST(I_LAYNO)) {
        *work_layno = I_LAYNO;
        return;
      }
      ERROR(ccb(), LAY_NOT_DEF_ERROR);  // every number of 1000 or more too
    }
    // A negative number is read again without a message.
  }
}

bool PICK_LAYNO(int32_t* layno) {
  uint8_t* dbcb = cmcb.dbcb;
  int32_t id = -1;
  PIC_PRM(dbcb, READ_X, READ_Y, READ_R, &id);
  if (id == -1) return false;
  DB_SEEK(dbcb, id);
  int32_t number = 0;
  if (DB_RTN(dbcb, &number) != 0) return false;
  uint8_t head[4] = {};
  DB_GET(dbcb, head, 4);
  if (qor::ld_i16(head) == kSetParameter) return false;
  *layno = qor::ld_i16(head + 2);
  return true;
}

void GET_WORK_LAYNO(int32_t* layno) {
  uint8_t v[2] = {};
  GET_MODE_INF(COMDBCB, 512, v, 2);
  *layno = qor::ld_i16(v);
}

}  // extern "C"
