// Test task of the entity field: takes the entity kind (i16), the figure
// kind (u8), the input mode (i32) and the name shown first (pstr) from its
// starter, runs EDB_PIC_NAM once on the lent drawing and the session's
// entity database, and answers 64 bytes of text:
//   JID <id> KEY <key> ENM <name>
// blank padded (the name in code page 932).
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "qcore/text.h"
#include "qcore/usage.h"
#include "y4appkit/blocks.h"
#include "y4appkit/entity_input.h"
#include "y4conlib/y4conlib.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/y4nubexd.h"

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("EDBPICK",
                                      "a test task of the entity field: one entity pick on the lent drawing.",
                                      "Reads: the drawing and the entity database.")))
    return 0;
  TCB tcb;
  if (CTSKOPN(&tcb) != 0) return 2;
  int16_t jk = 0;
  uint8_t fk = 0;
  int32_t mode = 0;
  uint8_t enm[256] = {};
  C_RECV(&tcb, &jk, sizeof jk);
  C_RECV(&tcb, &fk, sizeof fk);
  C_RECV(&tcb, &mode, sizeof mode);
  C_RECV(&tcb, enm, sizeof enm);
  if (enm[0] > 40) enm[0] = 40;

  uint8_t dbcb[284] = {};
  alignas(8) uint8_t edb[1536] = {};
  DB_OPEN(dbcb, "********");
  SET_DBCB(dbcb);
  EFADB_LNK(edb);
  SET_EDB(edb);
  CUT_EDB_STT();

  CCB ccb{};
  CON_OPEN(&ccb, 30, 3);
  DSP_TITLE(&ccb, qor::PStr("測点").raw());
  int32_t jid = 0, key = 0;
  EDB_PIC_NAM(&ccb, dbcb, edb, 1, 2, jk, fk, mode, &jid, enm, &key);
  CON_CLOSE(&ccb);

  CUT_EDB_END();
  EFADB_UNLNK(edb);
  DB_CLOSE(dbcb);

  char text[65];
  std::snprintf(text, sizeof text, "JID %d KEY %d ENM ", jid, key);
  std::string answer = text;
  answer.append(reinterpret_cast<const char*>(enm + 1), enm[0]);
  answer.resize(64, ' ');
  C_SEND(&tcb, answer.data(), 64);
  return 0;
}
