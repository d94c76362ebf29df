// The list sort: the offered items and the chosen keys (module tables of
// the library's process, rebuilt at the start of every list screen), the
// sort settings screen and the quicksort of a position table by the keys.
#pragma once

#include <cstdint>
#include <functional>

#include "y4listct/records.h"

namespace y4listct {

inline constexpr int kSortEntries = 64;

// Sort kinds: 0 by value, 1 a point or parcel by its entity number, 2 by
// its name (the three sort values of the position table).
enum SortKind : int16_t { SORT_BY_VALUE = 0, SORT_BY_NUMBER = 1, SORT_BY_NAME = 2 };

void SORT_TBL_STT(const FORM_TABLE* form);
void SORT_TBL_END();
int32_t SORT_TBL_MAX_GET();
void SORT_TBL_ADD(int16_t item, int16_t kind);
void SORT_TBL_GET(int32_t i, int16_t* item, int16_t* kind, bool* ascending);
bool SORT_TBL_EXIST(int16_t item, int16_t kind);
void SORT_TBL_DEL(int32_t i);
bool SORT_TBL_SYOKO_CHG(int32_t i, bool ascending);
int32_t KOU_TBL_MAX_GET();
void KOU_TBL_ADD(int16_t item, int16_t kind);
void KOU_TBL_GET(int32_t i, int16_t* item, int16_t* kind);
void KOU_TBL_DEL(int32_t i);
void KOU_TBL_FUKKI(int32_t index, int16_t item, int16_t kind);

// The sort settings screen "並替項目設定": true when ended with 5 or 8 and
// at least one key is chosen.
bool SORT_TBL_EDIT(FORM_TABLE* form);

void SORT_INIT(TBL_POS_TABLE* positions, RDB_ACS_BLOCK* access, const FORM_TABLE* form);
void KOU_SORT_SP_NEW2(uint8_t* edb, TBL_POS_TABLE* positions, RDB_ACS_BLOCK* access,
                      const FORM_TABLE* form, int32_t first, int32_t last);
void SORT_END(RDB_ACS_BLOCK* access, const FORM_TABLE* form);
// The record of a key; one that cannot be read is the unset values with
// the key in slot 1.
void TBL_GET_SP(RDB_ACS_BLOCK* access, const FORM_TABLE* form, int32_t key, ITEM_VALUES* record);

// What the quicksort reads through: the record of a key, the making of
// every position's name values (once, on the first by-name comparison) and
// a watch on every position it reads (may be empty).
struct SortSource {
  std::function<void(int32_t key, ITEM_VALUES* record)> record;
  std::function<void()> make_names;
  std::function<void(int32_t position)> reading;
};
// Positions first..last ordered by the chosen keys.
void sort_positions(TBL_POS_TABLE* positions, const FORM_TABLE* form, int32_t first,
                    int32_t last, const SortSource& source);

}  // namespace y4listct
