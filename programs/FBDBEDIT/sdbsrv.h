// The sheet record service of the editor (module SDBSRV): the layer
// between the sheet, which works with entity names and element ids, and the
// field-book tables, which store point numbers. It starts and ends what the
// editor needs behind the sheet, keeps the two counts the sheet shows and
// notes whether the editor changed anything (the drawing view is refreshed
// once at the end when it did).
//
// Names are 41-byte length-prefixed buffers (up to 40 characters).
#pragma once

#include <cstdint>

#include "rdbsrv.h"

namespace fbdbedit {

// Links the entity database, the element-name services and the operation
// records, hands the blocks to the library, opens the tables and the record
// list, takes both counts and opens the server's write batch. `status` (may
// be null): 0, or the status of a field-book table that could not be made
// or opened.
void SDB_INIT(int32_t* status = nullptr);
void SDB_FINI();

int32_t SDB_DSPMAX();  // lines in the filtered list
int32_t SDB_DATMAX();  // lines in the field book
bool SDB_MODIFIED();
void SDB_REFRESH();
void SDB_CLEAR();

// The 2-byte mark of a stake kind (two blanks for an unknown kind).
void GET_PROT_MARK(int32_t stake, uint8_t* mark2);

// The n-th line of the list as names and values; `site81` gets the site
// attribute text, `mark2` the stake-kind mark. Outputs are cleared first.
void SDB_READ(int32_t n, uint8_t* backsight41, uint8_t* instrument41, uint8_t* target41,
              double* horizontal, double* vertical, double* slope, uint8_t* site81,
              uint8_t* mark2);
void SDB_RSEK(int32_t backsight_id, int32_t instrument_id, int32_t target_id, int32_t* status);
void SDB_RGET(YACYOU_REC* rec);
void SDB_RADD(const uint8_t* backsight41, const uint8_t* instrument41, const uint8_t* target41,
              const YACYOU_REC* rec);
void SDB_RCHG(const uint8_t* backsight41, const uint8_t* instrument41, const uint8_t* target41,
              const YACYOU_REC* rec);
void SDB_DEL_START();
void SDB_DEL_END();
void SDB_RDEL();
void SDB_RTOP(int32_t* status);
void SDB_RSKP(int32_t n, int32_t* status);
// Renames the element of an id; nothing when the id cannot be positioned.
void SDB_NAM_PUT(int32_t id, const uint8_t* name41);
void SDB_KNOFROM(int32_t a, int32_t b);
void SDB_BNOFROM(const uint8_t* instrument41, int32_t a, int32_t b);
void SDB_SNOFROM(const uint8_t* instrument41, const uint8_t* backsight41, int32_t a, int32_t b);

// The backsight list of the target's point: the chosen line's backsight and
// instrument as element ids (0 for a point without an entity) and, when
// the buffers are given, as entity names (the number form for a point
// without an entity, empty for number 0). `status` 0 when a line was chosen.
void SDB_BS_LIST(int32_t* backsight_id, int32_t* instrument_id, int32_t target_id,
                 int32_t* status, uint8_t* backsight41 = nullptr,
                 uint8_t* instrument41 = nullptr);

// Operations the sheet does not call.
void EDB_PUT_SUB(const uint8_t* name41);
void SDB_RDBEID_GET(int32_t* backsight_id, int32_t* instrument_id, int32_t* target_id);
// Deletes, for an instrument and backsight, the line of the target or, with
// an empty target name, every line of the pair (at most the number memo's
// 25000 per call).
void SDB_RDEL2(const uint8_t* backsight41, const uint8_t* instrument41, const uint8_t* target41);
void SDB_TENBAN_CHENG(uint8_t* old_backsight41, uint8_t* old_instrument41,
                      uint8_t* old_target41, const uint8_t* new_backsight41,
                      const uint8_t* new_instrument41, const uint8_t* new_target41);
void SDB_D_COUNT_CLEA();

}  // namespace fbdbedit
