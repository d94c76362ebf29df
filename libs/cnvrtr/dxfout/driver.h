// The DXF writer's driver: one open drawing into a DXF file, or a DWG file
// through the configured converter program (core/dwg_convert.h).
//
// DXFOUTCONVERTMAIN (export, include/cnvrtr/cnvrtr.h) writes the DXF into
// "########.DXF" of the run's own work folder, turns it into DWG when
// asked, and copies the result to the target when the target's drive has
// room for it (else 1102). The temporary files are deleted on every path.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>

#include "cnvrtr/left_out.h"

namespace cnvrtr::dxfout {

// The block that counts elements left out of the file (kinds whose writers
// this writer does not have, fills before AC1014) is cnvrtr/left_out.h.
using cnvrtr::kLogKindsLeftOut;

// Writes the complete DXF file `fnam` (suite path) of the drawing. rtn: 0,
// or the first failure of the run.
void DXFOUTCONVERTSUB(uint8_t* dbcb, const std::string& fnam, int32_t coord_mode, int32_t& rtn);

// The layers whose elements are written: every existing layer, or, for a
// conversion of the drawing open in the host, only the displayed ones.
std::bitset<1000> YUUKOU_LAYER_SET(uint8_t* dbcb);

// The temporary DXF name of the run: work folder + "########.DXF".
std::string temp_dxf_name();

}  // namespace cnvrtr::dxfout
