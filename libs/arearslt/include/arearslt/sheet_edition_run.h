// The task run the sheet editions of the area results tables share
// (ARRSDMSH, ARRSLDSH): every picked parcel gets an output sheet of its
// own, formatted by the edition's layout, filled, computed and closed
// (which outputs it), and its number stored as 座面積ST of the parcel in
// the area table 面積ＤＢ.
#pragma once

#include <cstdint>

#include "arearslt/list_print.h"
#include "shtdbmgr/records.h"
#include "y4rdbhea/y4rdbhea.h"

namespace arearslt {

struct SheetEdition {
  const char* title;        // title before the parcel's display name
  bool only_kinds_2_and_7;  // other selection kinds give nothing
  // LAYOUT_CHANGE: the item formats of the output sheet from the digit
  // counts of condition page 3; run inside the sheet's macro bracket.
  void (*layout)(const SHEET_REC* sheet, const ListDigits& digits);
  // CAL_AP of the sheet-output build, writing the area through `area_db`;
  // false when the parcel was refused (nothing computed).
  bool (*compute)(void* edb, const SHEET_REC* sheet, RDB_TABLE_BLOCK* area_db, int32_t* result);
};

// MPE_AP of the two programs: `kind` the selection buffer, `form_id` the
// output form. The area table is opened once for the run and every write
// of the run goes through that one handle. The result is that of the last
// call that set it.
void SHEET_EDITION_RUN(int32_t kind, int32_t form_id, int32_t* result, const SheetEdition& edition);

}  // namespace arearslt
