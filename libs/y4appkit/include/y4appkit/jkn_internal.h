// Internal routines of the calculation conditions: the requests to the
// condition server (JKN_SRV), the item tables of the page kinds, and the
// loaded page of the process (JYOKEN).
#pragma once

#include <cstdint>

#include "jkn_srv/records.h"

namespace appkit::jkn {

// JKN_ITEM_TBL: byte 0 the value length of the page kind, byte i the value
// offset of item i.
inline constexpr int kTableSize = 41;

// Sets the entries 0 to the item count of `table` for the page kind;
// false (table untouched) for a page outside 0 to 8.
bool FST_JKN_MODE2(int32_t page, uint8_t* table);
// The number of items of the page kind (0 outside 0 to 8).
int32_t item_count(int32_t page);

// The four requests. Each answers 0 when the server was reached and did
// the request, -1 otherwise; on -1 nothing the caller passed is written.
// GET_JKN_DATA also builds the item table of the page into `table`.
int16_t GET_JKN_DATA(int32_t page, int32_t* sub_page, JKN_PAGE* data, uint8_t* table);
int16_t PUT_JKN_DATA(int32_t page, int8_t sub_page, const JKN_PAGE* data);
int16_t GET_JKN_CRNT_PAGE(int32_t page, int32_t* sub_page);
int16_t PUT_JKN_CRNT_PAGE(int32_t page, int8_t sub_page);

// Fetches a page into the process's loaded page (page number, sub-page,
// page, item table all replaced) or, on failure, changes nothing.
bool load_page(int32_t page, int32_t sub_page);

}  // namespace appkit::jkn
