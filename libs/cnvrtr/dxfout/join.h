// The section join: what can only be written once the drawing was walked
// (the LTYPE table at the head of TABLES, the BLOCK_RECORD table, the
// BLOCKS section), then the work files copied between their section frames
// into the final DXF file.
#pragma once

#include <cstdint>
#include <string>

namespace cnvrtr::dxfout {

// Builds `fnam` (a suite path) from the section work files. rtn: 0, or the
// first failure met (a work file that cannot be read or written, the final
// file that cannot be made, written or closed).
void DXF_FILE_SECTION_CAT(uint8_t* dbcb, const std::string& fnam, int32_t& rtn);

// The section frames, written into the open file.
void SECTION_START(int section, int32_t& rtn);
void SECTION_END(int section, int32_t& rtn);

}  // namespace cnvrtr::dxfout
