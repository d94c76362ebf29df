// The steps the sub-task templates share around the work procedure: the
// blocks handed to Y4APPKIT, undone at the end, and the answer byte.
#include "framework/framework.h"
#include "framework/outside.h"
#include "qcore/text.h"
#include "y4appkit/console.h"
#include "y4appkit/free_list.h"

namespace fw {

void cal_link_blocks() {
  outside::db_open(DBCB, "********");
  if (qor::ld_i16(DBCB + kDbcbDbId) >= 0) outside::db_open_skl(DBCB);
  outside::set_dbcb(DBCB);
  OPRC_LNK(&PROGRAM_OCB);
  outside::set_ocb(&PROGRAM_OCB);
  outside::sdbm_lnk(SDBM);
  outside::set_sdbm(SDBM);
  outside::efadb_lnk(EDB);
  outside::set_edb(EDB);
}

void cancel_blocks() {
  PGM_END();
  outside::efadb_unlnk(EDB);
  outside::sdbm_unlnk(SDBM);
  OPRC_UNLNK(&PROGRAM_OCB);
  outside::del_ocb(&PROGRAM_OCB);
}

void send_answer(TCB* tcb, int32_t result) {
  // A list that lost lines is no result the parent may print: the person
  // is told, and the work answers a failure.
  if (FREE_ST_LOST()) {
    APERROR(1, qor::PStr(kListNotWritten).raw());
    if (result == 0) result = 1;
  }
  uint8_t answer = FW_ANSWER_BYTE(result);
  call_log("C_SEND", "1");
  C_SEND(tcb, &answer, 1);
}

}  // namespace fw
