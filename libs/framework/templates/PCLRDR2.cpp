// Parcel-entity reader template: receives the tag, the entity id and a
// sheet record, opens the drawing the parent has open, hands the blocks
// over, runs READ_ENTITY and answers one byte.
#include "framework/framework.h"
#include "framework/outside.h"

extern "C" void MAIN() {
  TCB tcb{};
  char tag[8];
  int32_t entity = 0;
  uint8_t rec[kSheetRecSize];
  fw::call_log("CTSKOPN");
  CTSKOPN(&tcb);
  fw::call_log("C_RECV", "8");
  C_RECV(&tcb, tag, 8);
  fw::call_log("C_RECV", "4");
  C_RECV(&tcb, &entity, 4);
  fw::call_log("C_RECV", "28");
  C_RECV(&tcb, rec, kSheetRecSize);

  fw::outside::db_open(DBCB, "********");
  if (qor::ld_i16(DBCB + kDbcbDbId) >= 0) fw::outside::db_open_skl(DBCB);
  fw::outside::set_dbcb(DBCB);
  OPRC_LNK(&PROGRAM_OCB);
  fw::outside::set_ocb(&PROGRAM_OCB);
  fw::outside::efadb_lnk(EDB);
  fw::outside::set_edb(EDB);
  fw::outside::sdbm_lnk(SDBM);
  fw::outside::set_sdbm(SDBM);

  int32_t result = 0;
  READ_ENTITY(entity, rec, &result);
  fw::send_answer(&tcb, result);
}

extern "C" void CANCELAF() {
  PGM_END();
  fw::outside::sdbm_unlnk(SDBM);
  fw::outside::efadb_unlnk(EDB);
  OPRC_UNLNK(&PROGRAM_OCB);
  fw::outside::del_ocb(&PROGRAM_OCB);
}
