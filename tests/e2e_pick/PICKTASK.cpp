// Test task that picks in the host's drawing: the line under a point, then
// the end of the walk; an element it writes and links to an entity leads
// back to that entity. It answers one byte, a bit for each answer as
// expected: 1 the pick found element 1, 2 the walk then ended (-1), 4 the
// written element's entity is 41.
#include <cstdint>
#include <cstring>

#include "qcore/record.h"
#include "qcore/usage.h"
#include "y4dbcal/server.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/y4nubexd.h"

namespace {

constexpr int32_t kEntity = 41;

uint8_t picks(uint8_t* dbcb) {
  uint8_t bits = 0;
  int32_t n = 0;
  PIC_PRM(dbcb, 5, 0.1, 0.5, &n);
  if (n == 1) bits |= 1;
  PIC_NEXT_SP(dbcb, &n);
  if (n == -1) bits |= 2;

  // a line of the entity, linked as the host links it (command 47)
  uint8_t line[40] = {};
  qor::st_i16(line, 2);
  qor::st_i16(line + 2, 1);
  qor::st_i16(line + 6, 1);
  for (int i = 0; i < 4; ++i) qor::st_f64(line + 8 + 8 * i, 20.0 + i);
  DB_EOF(dbcb);
  DB_PUT(dbcb, line, sizeof line);
  int32_t element = 0;
  DB_RTN(dbcb, &element);
  DB_SKP(dbcb);
  uint8_t block[736] = {};
  qor::st_i16(block, 47);
  qor::st_i32(block + 286, element);
  qor::st_i32(block + 290, kEntity);
  qor::st_i32(block + 294, 5 * 0x1000000 + 8);
  y4dbcal::control(dbcb, block);
  int32_t entity = 0;
  LNK_PTOE(dbcb, element, &entity);
  if (entity == kEntity) bits |= 4;
  return bits;
}

}  // namespace

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("PICKTASK",
                                      "a test task that picks in the host's drawing.",
                                      "Reads and writes: the host's drawing.")))
    return 0;
  TCB tcb;
  if (CTSKOPN(&tcb) != 0) return 2;
  uint8_t dbcb[284] = {};
  uint8_t answer = 0;
  if (DB_OPEN(dbcb, "********") == 0) {
    answer = picks(dbcb);
    DB_CLOSE(dbcb);
  }
  C_SEND(&tcb, &answer, 1);
  return 0;
}
