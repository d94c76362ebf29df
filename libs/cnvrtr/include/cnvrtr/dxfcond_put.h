// The X build's DXF condition writers: its condition exports write the
// condition files themselves instead of starting the condition programs.
#pragma once

#include <cstdint>

#include "cnvrtr/dxf_cond.h"

namespace cnvrtr {

// The record of the input-condition writer: the font for the next DXF input.
struct QOR_PACKED DxfInJoken {
  int16_t Font;
};
QOR_RECORD(DxfInJoken, 2);

// Writes "DXFIN.XXX" with empty tables and keeps the font for the next load
// (DXFINCONVERTDATARESET).
void PUTDXFINCONVJOKEN(const DxfInJoken* rec);
// Writes "DXFOUT.XXX" from the six values (DXFOUTCONVERTDATASAVE).
void PUTDXFOUTCONVJOKEN(const dxfout::Param* rec);

}  // namespace cnvrtr
