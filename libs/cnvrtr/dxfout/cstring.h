// Blocks of centred strings ("QOR-CSTRNG<n>", numbered from 0 in every
// conversion): each holds the string as TEXT laid out on the base line the
// string metrics give, and a circle of the string's size as diameter
// around its centre. The blocks gather in the work file "CSTBLOCK.WFP"
// while the entities are written; the section join copies them into
// BLOCKS and their names into BLOCK_RECORD.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/shape.h"

namespace cnvrtr::dxfout {

// A conversion starts: the count from -1, the work file deleted.
void CSTRINGBLOCKINIT();
// Appends the block of one centred string (text up to 80 bytes); answers
// its name.
std::string CSTRING_BLOCK_PUT(uint8_t* dbcb, const cstring_rec& r, std::string_view moji);
// Reading the work file back as group pairs.
void CSTRINGBLOCKGETINIT();
bool CSTRINGBLOCKGET(std::string& groupe, std::string& data);
int32_t CSTRINGBLOCKGETLINECOUNT();
void CSTRINGBLOCKGETFINISH();
// The conversion ends: the work file deleted.
void CSTRINGBLOCKFINISH();
// The names of the blocks made so far, in order (BLOCK_RECORD).
std::vector<std::string> cstring_block_names();
// Copies the blocks into the open output file (BLOCKS).
void cstring_blocks_put(int32_t& rtn);
// The work file's suite name.
std::string cstring_block_file();

}  // namespace cnvrtr::dxfout
