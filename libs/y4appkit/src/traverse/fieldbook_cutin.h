// The field-book cut-in window "野帳入力" of the traverse point entry and
// the buffer of the observations it lists. Neither is exported.
//
// The list buffer holds at most kBsCapacity records: the observations of a
// point past that number are not listed (they stay in the tables and can
// still be reached by typing their points).
#pragma once

#include <cstdint>

#include "qcore/record.h"
#include "y4rdbhea/y4rdbhea.h"

namespace appkit {

// One listed observation. β and θ as stored (packed DDD.MMSS), s in table
// units. mark 1: it stands in the angle table (or is a cleared slot).
struct QOR_PACKED BS_REC {
  uint8_t mark;
  int32_t recno;
  int32_t instrument, backsight, sighted;
  double beta, theta, s;
};
QOR_RECORD(BS_REC, 41);
QOR_OFFSET(BS_REC, instrument, 5);
QOR_OFFSET(BS_REC, beta, 17);

inline constexpr int kBsCapacity = 128;

// ------------------------------------------------------------ the buffer

void BS_INIT(const RDB_TABLE_BLOCK* angle, const RDB_TABLE_BLOCK* dist, int32_t* result);
void BS_FINI();
// 1: list by sighted point; 2: by instrument point.
void BS_CHENG(int32_t mode);
int16_t BS_COUNT();
void BS_REC_CLR(int32_t index);
void BS_REP(BS_REC* rec, int32_t index);
// The 15-character angle-table key (length-prefixed, 16 bytes at least).
void BS_KEY_MAKE(int32_t instrument, int32_t backsight, int32_t sighted, uint8_t* key);
void BS_KEY_REP(const uint8_t* instrument, const uint8_t* backsight, const uint8_t* sighted,
                BS_REC* rec);
void BS_MAKE(const uint8_t* instrument, const uint8_t* sighted);
void BS_DEF(const BS_REC* rec);

// ------------------------------------------------------------ the window

void YDB_CUTIN_STT(RDB_TABLE_BLOCK* angle, RDB_TABLE_BLOCK* dist, int32_t unused1,
                   int32_t unused2, int32_t* result);
// Names are entity names (length-prefixed, up to 40). result 0, or -1 when
// cancelled (keys 7 and 8).
void YDB_CUTIN_MDL(bool editable, uint8_t* instrument, uint8_t* backsight, uint8_t* sighted,
                   int32_t* result);
void YDB_CUTIN_END();

// The next field from `field` for key `key` (angle mode 0 skips θ).
int32_t GET_POSSTION(int32_t key, int32_t field);

}  // namespace appkit
