// Lines drawn with a line symbol of the line-symbol sheet: the symbol's
// points, lines, arcs and circles laid along the line from its start every
// symbol width and cut at the line across the line's end.
#pragma once

#include <cstdint>

#include "core/shape.h"

namespace cnvrtr::dxfout {

// A line symbol whose width would never advance (log; nothing written).
inline constexpr int32_t kLogLsymbolWidth = 30131;

// The default line-symbol sheet opened for reading / closed (one writer run).
void LSYMBOL_INIT();
void LSYMBOL_FINISH();
// The sheet holds the line symbol.
bool LSYMBOL_FOUND(int symbno);
// The line as repetitions of the line symbol |lno| into the ENTITIES file;
// nothing when the sheet lacks it.
void CHANGE_PKD_LSYMBOL(uint8_t* dbcb, const line_rec& r, int32_t& rtn);
// A line of a negative line kind the conditions do not map: drawn out with
// its line symbol, or solid when the sheet lacks the symbol. False for
// every other element.
bool write_lsymbol_line(uint8_t* dbcb, const shape& w, int32_t& rtn);

}  // namespace cnvrtr::dxfout
