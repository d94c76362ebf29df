// The position table of a list screen (position n holds the key of the
// record shown there, its selection flag and three sort values) and the
// dictionary selection popup of a coded item.
//
// Positions count from 1 up to 100,000 (100 pages of 1000, made when first
// needed). TBL_POS_STT starts a table afresh, freeing the pages a table
// started before holds; TBL_POS_END frees them. Positions outside
// 1..count are refused (nothing written, 0 read).
#pragma once

#include <cstdint>

#include "y4listct/records.h"

extern "C" {

void TBL_POS_STT(TBL_POS_TABLE* table);
void TBL_POS_END(TBL_POS_TABLE* table);
// Appends the key (sort values and flag 0): TBL_POS_ADD only when no
// position holds it yet, TBL_POS_ADD2 always. LISTCT_FULL past 100,000.
int32_t TBL_POS_ADD(TBL_POS_TABLE* table, int32_t key);
int32_t TBL_POS_ADD2(TBL_POS_TABLE* table, int32_t key);
// Key and sort values of a position (its flag stays).
void TBL_POS_PUT(TBL_POS_TABLE* table, int32_t position, int32_t key, int32_t sort1,
                 int32_t sort2, int32_t sort3);
int32_t TBL_POS_GET(const TBL_POS_TABLE* table, int32_t position);
// Removes a position, the following ones moving up.
void TBL_POS_DEL(TBL_POS_TABLE* table, int32_t position);
int32_t TBL_POS_MAX_GET(const TBL_POS_TABLE* table);

// ------------------------------------------------ used by the list screens

int32_t TBL_POS_SEK(const TBL_POS_TABLE* table, int32_t key);  // lowest position, 0 none
void TBL_POS_ACT_FLG_ON(TBL_POS_TABLE* table, int32_t position);
void TBL_POS_ACT_FLG_OFF(TBL_POS_TABLE* table, int32_t position);
void TBL_POS_ACT_FLG_PUT(TBL_POS_TABLE* table, int32_t position, int32_t flag);
int32_t TBL_POS_ACT_FLG_GET(const TBL_POS_TABLE* table, int32_t position);
void TBL_POS_ACT_FLG_ALL_OFF(TBL_POS_TABLE* table);
int32_t TBL_POS_ACT_MAX_GET(const TBL_POS_TABLE* table);
void TBL_POS_GET_CBN(const TBL_POS_TABLE* table, int32_t position, int32_t* sort1,
                     int32_t* sort2, int32_t* sort3);
// The sort values of every position from the names of the keys' entities
// of the kind (the entity library's three numbers of each name), asked 50
// keys at a time.
void TBL_POS_NAME_MAKE(uint8_t* edb, TBL_POS_TABLE* table, int32_t entity_kind);

// The popup "一覧選択" of a K item's dictionary entries: an entry picked or
// a code of the item's range typed gives true and the code; the end key 7
// false (code unchanged). A code outside the range sounds the buzzer and
// the popup asks again.
bool POP_SEL(const FORM_TABLE* form, int32_t item, int32_t* code);

}  // extern "C"

#include <functional>

namespace y4listct {

// One batch of TBL_POS_NAME_MAKE: the sort values of `count` keys (at most
// 50).
using NameBatch = std::function<void(int32_t count, const int32_t* keys, int32_t* sort1,
                                     int32_t* sort2, int32_t* sort3)>;
void name_make(TBL_POS_TABLE* table, const NameBatch& batch);

// Removes every position whose flag is 1, the others moving up in their
// order: what TBL_POS_DEL of each of them from the last to the first
// leaves, in one pass.
void remove_flagged(TBL_POS_TABLE* table);

}  // namespace y4listct
