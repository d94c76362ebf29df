// The field-book printout (module PRN_SRV): the print conditions confirmed
// in their window, the matching lines written into a work text file under a
// heading, with horizontal distances from slope distance and vertical
// angle, and the file handed to the print system (module TQDSRV).
#pragma once

#include <cstdint>

#include "y4rdbhea/y4rdbhea.h"

namespace fbdbedit {

// The printout from the editor's angle table.
void DATA_PRINTING();
void YDB_PRINT(const RDB_TABLE_BLOCK* angle);
// The vertical-angle kind of the calculation conditions (2: from the
// zenith, any other: from the horizon).
int32_t TRV_VRT_KUBUN();
// The horizontal distance of a slope distance at a packed D.MMSS vertical
// angle.
double SUIHEI_KYORI_CALC(int32_t kind, double vertical, double slope);
// Hands a text file (suite path) to the print system; the print system's
// result (0 taken).
int32_t PRNSPOOL_AP_TEXTTHROW2(const char* title, const char* file);

}  // namespace fbdbedit
