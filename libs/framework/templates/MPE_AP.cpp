// Sheet and list template: receives the tag, the selection kind and the
// sheet-form id, opens the drawing the parent has open, hands the blocks
// over, runs MPE_AP and answers one byte.
#include "framework/framework.h"
#include "framework/outside.h"

extern "C" void MAIN() {
  TCB tcb{};
  char tag[8];
  int8_t kind = 0;
  int32_t form_id = 0;
  fw::call_log("CTSKOPN");
  CTSKOPN(&tcb);
  fw::call_log("C_RECV", "8");
  C_RECV(&tcb, tag, 8);
  fw::call_log("C_RECV", "1");
  C_RECV(&tcb, &kind, 1);
  fw::call_log("C_RECV", "4");
  C_RECV(&tcb, &form_id, 4);

  fw::outside::db_open(DBCB, "********");
  if (qor::ld_i16(DBCB + kDbcbDbId) >= 0) fw::outside::db_open_skl(DBCB);
  fw::outside::set_dbcb(DBCB);
  fw::outside::sdbm_lnk(SDBM);
  fw::outside::set_sdbm(SDBM);
  fw::outside::efadb_lnk(EDB);
  fw::outside::set_edb(EDB);
  OPRC_LNK(&PROGRAM_OCB);
  fw::outside::set_ocb(&PROGRAM_OCB);

  int32_t result = 0;
  MPE_AP(kind, form_id, &result);
  fw::send_answer(&tcb, result);
}

extern "C" void CANCELAF() { fw::cancel_blocks(); }
