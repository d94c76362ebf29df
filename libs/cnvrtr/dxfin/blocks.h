// Blocks and inserts of the DXF reader. The drawing has no block
// definitions, so every "INSERT" is flattened into primitives: the BLOCKS
// section is copied block by block into work files "BLKnnnnn.WFP" in DXF
// form, inserts inside a definition expanded into it at once (transformed
// into the block's own coordinates); an insert of a block defined later is
// left as a placeholder insert and expanded by a second pass once the
// section is read (rebuilding one block at a time through "BLCKWORK.WFP").
// In the ENTITIES section an insert replays its block's work file through
// the entity conversion with the insert transform; the blocks this suite's
// own writer makes for user symbols and plot marks come back as those.
//
// Transformed values are written with the full precision of a double, so
// nesting does not round coordinates level by level.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dxfin/blktable.h"
#include "dxfin/pairs.h"

namespace cnvrtr::dxfin {

inline constexpr int32_t DXFIN_ERROR_BLOCK_FORMAT = 1201;
inline constexpr int32_t DXFIN_ERROR_BLOCK_OVER = 1202;

// A block work file being written (suite path). A name of plain ASCII
// characters (the names this module makes) is held in memory while there
// is room (block_text_create, dxfin/pairs.h); any other is a file.
class BlockOut {
 public:
  BlockOut() = default;
  ~BlockOut() { close(); }
  BlockOut(const BlockOut&) = delete;
  BlockOut& operator=(const BlockOut&) = delete;
  bool open(const std::string& path);
  bool is_open() const { return fp_ != nullptr || text_ >= 0; }
  // The group-code line and its value line, each ended by CR LF.
  void pair(std::string_view code, std::string_view value);
  // Bytes as they stand (a whole text copied).
  void raw(std::string_view bytes);
  // False when a raw write or the close of a file failed.
  bool close();

 private:
  std::FILE* fp_ = nullptr;
  int32_t text_ = -1;  // a held text (block_text_create)
  bool failed_ = false;
};

// Reads the BLOCKS section of the DXF file into block work files, then runs
// the second pass and sorts the table. RTN: 1201 or 1202 on a block error
// (the run is stopped and the log tells which).
void GET_BLOCKS_SECTION(uint8_t* dbcb, int32_t* RTN);
// Block work files made by this run (BLOCKS_BUFF_FINISH deletes them).
int32_t BLOCK_FILES_MADE();

// Writes the content of block `ip.block_name` into `out`, transformed by the
// insert (a placeholder insert when the block is not known yet). ins_ari:
// something copied is an insert still to be expanded.
void INSERT_ENTITY_PUT(BlockOut& out, const InsertParams& ip, bool* ins_ari, int32_t* RTN);
// One pair of an entity copied by INSERT_ENTITY_PUT, transformed.
void ENTITY_BLOCK_PUT(BlockOut& out, int32_t entity, const DxfPair& p, int32_t* RTN);
// A placeholder insert; rotation in radians (written in degrees, as DXF).
void INS_DUMMY_PUT(BlockOut& out, const std::string& name, double x, double y, double sx, double sy, double rot,
                   int32_t* RTN);
// The second pass: every block that still holds inserts is rebuilt after
// the blocks it inserts. A reference to no block, or a cycle, stops the run
// with 1201.
void INSERT_ENTITY_REPUT(int32_t* RTN);

// ENTITIES section: the block of the insert converted into primitives
// (RTN -1 when its work file does not open).
void INSERT_BLOCK_PUT(uint8_t* dbcb, const InsertParams& ip, int32_t* RTN);
// "QOR-DIMARC<n>": the first arc of the block, placed by the insert, as an
// arc dimension; the rest of the block is not drawn.
void INSERT_AMEASURE_PUT(uint8_t* dbcb, const InsertParams& ip, int32_t* RTN);
// "QOR-SYMBOL<n>" gives user symbol n, "QOR-PLOTMK<n>" mark n.
void INSERT_SYMMARK_PUT(uint8_t* dbcb, const InsertParams& ip, int32_t* RTN);

}  // namespace cnvrtr::dxfin
