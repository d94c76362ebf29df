// Blocks of user symbols ("QOR-SYMBOL<n>", from the symbol sheet) and of
// plot marks ("QOR-PLOTMK<n>", the figures of the mark library at size 1
// around the origin), written into BLOCKS by the section join for every
// entry of the block table.
#pragma once

#include <cstdint>
#include <string>

namespace cnvrtr::dxfout {

// The default symbol sheet opened for reading / closed.
void USYMBOL_INIT();
void USYMBOL_FINISH();
// The sheet holds the symbol.
bool USYMBOL_FOUND(int symbno);

// The mark library develops the mark into at least one figure.
bool PLOTMARK_FOUND(int mkno);

// The block pass of the join: sheet open, CR LF line ends / sheet closed.
void BLOCK_ENTITIES_PUT_INIT();
void BLOCK_ENTITIES_PUT_FINISH();
// One block into the open output file; nothing for a symbol the sheet
// lacks or a mark that develops into no figure.
void USYMBOL_BLOCK_PUT(uint8_t* dbcb, const std::string& name, int symbno, int32_t& rtn);
void PLOTMARK_BLOCK_PUT(uint8_t* dbcb, const std::string& name, int mkno, int32_t& rtn);
// Every entry of the block table: user symbols and marks 1 to 15.
void symbol_blocks_put(uint8_t* dbcb, int32_t& rtn);

}  // namespace cnvrtr::dxfout
